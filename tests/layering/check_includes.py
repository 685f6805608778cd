"""Checks every include under src/ against the table in src/README.md.

Usage: check_includes.py SRC_DIR. Prints each include the table does not
allow, and each source file no row of the table holds; exits 1 if there is any.
"""
import pathlib
import re
import sys

ROW = re.compile(r"^\|\s*`([^`]+/)`\s*\|[^|]*\|([^|]*)\|([^|]*)\|\s*$")
QUOTED = re.compile(r'^\s*#\s*include\s*"([^"]+)"', re.M)
ANGLED = re.compile(r"^\s*#\s*include\s*<([^>]+)>", re.M)


def read_table(readme):
    rows = {}
    for line in readme.read_text(encoding="utf-8").splitlines():
        match = ROW.match(line)
        if match:
            allowed = re.findall(r"`([^`]+)`", match.group(2))
            rows[match.group(1)] = (allowed, match.group(3).strip() == "any")
    return rows


def row_for(relative, rows):
    """The longest folder of the table that holds the file, with <scene> bound."""
    best = None
    for folder in rows:
        pattern = re.escape(folder).replace(re.escape("<scene>"), r"(?P<scene>[^/]+)")
        match = re.match(pattern, relative)
        if match and (best is None or len(folder) > len(best[0])):
            best = (folder, match.groupdict().get("scene"))
    return best


def allows(header, allowed, scene):
    for prefix in allowed:
        if scene:
            prefix = prefix.replace("<scene>", scene)
        if header == prefix or (prefix.endswith("/") and header.startswith(prefix)):
            return True
    return False


def main(src):
    rows = read_table(src / "README.md")
    if not rows:
        print("src/README.md has no table of folders")
        return 1
    problems = []
    for path in sorted(src.rglob("*")):
        if path.suffix not in (".h", ".cpp"):
            continue
        relative = path.relative_to(src).as_posix()
        row = row_for(relative, rows)
        if row is None:
            problems.append(f"  {relative} lies in no folder of the table")
            continue
        allowed, any_system = rows[row[0]]
        text = path.read_text(encoding="utf-8")
        for header in QUOTED.findall(text):
            if not allows(header, allowed, row[1]):
                problems.append(f'  {relative} includes "{header}"')
        if not any_system:
            for header in ANGLED.findall(text):
                # The C++ standard library's headers have no suffix and no folder.
                if "." in header or "/" in header:
                    problems.append(f"  {relative} includes <{header}>")
    if problems:
        print("includes that src/README.md does not allow:")
        print("\n".join(problems))
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main(pathlib.Path(sys.argv[1])))
