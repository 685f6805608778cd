#!/usr/bin/python3
"""Writes what a player reads from the facts in docs/facts: the program's
option table and --help, its default keys, the manual page, the Windows
README.txt, the page's keys panel, the site's licences page, the list of
licence texts that the site and the zip carry, the desktop files, and the
generated blocks of README.md and docs/*.md. The build runs it; the documents' blocks are
rewritten with

    docs/facts/generator/generate.py readme README.md docs/*.md
"""

import argparse
import pathlib
import sys

import cpp_source
import desktop_files
import manual_page
import markdown
import plain_text
import web_page
import windows_readme
from facts import SYSTEMS, FactsError, read_facts

HERE = pathlib.Path(__file__).resolve().parent
ROOT = HERE.parent.parent.parent
REGENERATE = "docs/facts/generator/generate.py readme README.md docs/*.md"


def write(output, text):
    if output == "-":
        sys.stdout.write(text)
        return
    path = pathlib.Path(output)
    path.parent.mkdir(parents=True, exist_ok=True)
    partial = path.with_name(path.name + ".partial")
    partial.write_bytes(text.encode("utf-8"))
    partial.replace(path)


def read(path):
    return pathlib.Path(path).read_text(encoding="utf-8")


# Each kind: its arguments before the output, and what it writes from them.
KINDS = {
    "option-table": (["system"], lambda f, a: cpp_source.option_table(f, a.system)),
    "default-keys": (["system"], lambda f, a: cpp_source.default_keys(f, a.system)),
    "help": (["system"], lambda f, a: plain_text.help_text(f, a.system)),
    "manual-page": (["template"], lambda f, a: manual_page.manual_page(f, read(a.template))),
    "windows-readme": (["template"],
                       lambda f, a: windows_readme.windows_readme(f, read(a.template))),
    "web-page": (["template"], lambda f, a: web_page.web_page(f, read(a.template))),
    "licences-page": (["template"], lambda f, a: web_page.licences_page(f, read(a.template))),
    "licence-files": ([], lambda f, a: web_page.licence_files(f)),
    "metainfo": (["template"], lambda f, a: desktop_files.metainfo(f, read(a.template))),
    "desktop-entry": (["template"], lambda f, a: desktop_files.desktop_entry(f, read(a.template))),
    "debian-description": ([], lambda f, a: desktop_files.debian_description(f)),
}


def arguments():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--facts", default=HERE.parent, help="the folder of the facts")
    parser.add_argument("--kit-options", default=ROOT / "src/platform/kit_options.h",
                        help="the header that fixes the largest --scale")
    kinds = parser.add_subparsers(dest="kind", required=True)
    for kind, (names, _) in KINDS.items():
        sub = kinds.add_parser(kind)
        for name in names:
            sub.add_argument(name, choices=SYSTEMS if name == "system" else None)
        sub.add_argument("output", help="the file to write, or - for standard output")
    readme = kinds.add_parser("readme", help="rewrite (or --check) the documents' generated blocks")
    readme.add_argument("files", nargs="+")
    readme.add_argument("--check", action="store_true")
    return parser.parse_args()


def readme(facts, args):
    """Writes the documents' blocks anew, or with --check names the stale ones."""
    stale_files = 0
    for file in args.files:
        text = read(file)
        if not args.check:
            write(file, markdown.render_blocks(facts, text))
            continue
        stale = markdown.stale_blocks(facts, text)
        if stale:
            stale_files += 1
            print(f"{file}: its blocks {', '.join(stale)} differ from docs/facts; "
                  f"to write them anew, run: {REGENERATE}", file=sys.stderr)
    return 1 if stale_files else 0


def main():
    args = arguments()
    try:
        facts = read_facts(args.facts, args.kit_options)
        if args.kind == "readme":
            return readme(facts, args)
        write(args.output, KINDS[args.kind][1](facts, args))
    except (FactsError, KeyError, OSError) as error:
        print(f"generate.py: {error}", file=sys.stderr)
        return 2
    return 0


if __name__ == "__main__":
    sys.exit(main())
