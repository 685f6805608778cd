"""The generator of what a player reads (docs/facts/generator): an option
added to the table with its one line reaches --help, the manual page and the
README with no other edit; each system's text says what is true there; a bad
row is named; and the program's --help is the generated text, whole."""

import os
import pathlib
import shutil
import subprocess
import sys
import tempfile
import unittest

ROOT = pathlib.Path(__file__).resolve().parents[2]
GENERATOR = ROOT / "docs/facts/generator/generate.py"
FACTS = ROOT / "docs/facts"


def generate(*args, facts=FACTS):
    """What the generator writes to standard output, as bytes."""
    return subprocess.run([sys.executable, "-B", GENERATOR, "--facts", facts, *args, "-"],
                          check=True, capture_output=True).stdout


class FactsTest(unittest.TestCase):
    def setUp(self):
        self.scratch = pathlib.Path(tempfile.mkdtemp(prefix="facts_test_"))
        self.addCleanup(shutil.rmtree, self.scratch)

    def facts_copy(self, **extra_lines):
        """A copy of docs/facts with lines added to some of its files."""
        copy = self.scratch / "facts"
        shutil.copytree(FACTS, copy, ignore=shutil.ignore_patterns("generator"))
        for name, line in extra_lines.items():
            with open(copy / name.replace("_tsv", ".tsv"), "a", encoding="utf-8") as out:
                out.write(line + "\n")
        return copy

    def test_a_new_option_reaches_help_manual_page_readme_and_option_table(self):
        facts = self.facts_copy(options_tsv="--warp\tN\tbegin at the title's frame N")
        self.assertIn(b"  --version           show the version\n"
                      b"  --warp N            begin at the title's frame N\n\n",
                      generate("help", "linux", facts=facts))
        self.assertIn(b'.TP\n.BI \\-\\-warp " N"\nBegin at the title\'s frame \\fIN\\fR.\n',
                      generate("manual-page", ROOT / "packaging/ostravik.6.in", facts=facts))
        self.assertIn(b'{"--warp", "N"},\n}};', generate("option-table", "linux", facts=facts))
        readme = self.scratch / "README.md"
        shutil.copy(ROOT / "README.md", readme)
        subprocess.run([sys.executable, "-B", GENERATOR, "--facts", facts, "readme", readme],
                       check=True)
        self.assertIn("| `--version` | show the version |\n"
                      "| `--warp N` | begin at the title's frame N |\n<!-- end of facts -->",
                      readme.read_text(encoding="utf-8"))

    def test_each_system_names_its_own_folders_and_signals(self):
        # Words, not lines: the text is wrapped where it falls.
        linux = " ".join(generate("help", "linux").decode().split())
        windows = " ".join(generate("help", "windows").decode().split())
        self.assertIn("$XDG_DATA_HOME/ostravik/best-run.txt", linux)
        self.assertIn("143 when SIGTERM stopped the run", linux)
        self.assertIn("%APPDATA%\\ostravik\\best-run.txt", windows)
        self.assertIn("%OSTRAVIK_DATA%", windows)
        self.assertIn("130 when Ctrl+C stopped the run", windows)
        for unknown in ("XDG_", "$", "SIGTERM", "SIGHUP", "../share"):
            self.assertNotIn(unknown, windows)

    def test_windows_readme_has_crlf_line_ends_and_the_keys(self):
        readme = generate("windows-readme", ROOT / "packaging/windows/README.txt.in")
        self.assertEqual(readme.count(b"\n"), readme.count(b"\r\n"))
        self.assertGreater(readme.count(b"\r\n"), 50)
        text = readme.decode()
        for line in ("Enter or V, held   fast-forward the story, the ending and the game over",
                     "Q                  button 11 (left stick press)",
                     "%APPDATA%\\ostravik"):
            self.assertIn(line, text)
        self.assertNotIn("@", text)

    def test_the_page_shows_every_key(self):
        page = generate("web-page", ROOT / "packaging/web/index.html.in").decode()
        for key, does in (("A", "button 5 (left shoulder)"), ("S", "button 6 (right shoulder)"),
                          ("D", "button 7 (left trigger)"), ("F", "button 8 (right trigger)"),
                          ("E", "left stick circling"), ("Q", "button 11 (left stick press)"),
                          ("W", "button 12 (right stick press)"),
                          ("Enter or V, held", "fast-forward the story")):
            self.assertIn(f"<tr><th>{key}</th><td>{does}", page)
        # The page saves no screenshot a player could find.
        self.assertNotIn("<th>F12</th>", page)

    def test_a_new_library_reaches_the_credits_the_licences_page_and_the_copy_list(self):
        facts = self.facts_copy(licences_tsv="libogg\tlibogg\tBSD 3-Clause\tCOPYING")
        readme = self.scratch / "README.md"
        shutil.copy(ROOT / "README.md", readme)
        subprocess.run([sys.executable, "-B", GENERATOR, "--facts", facts, "readme", readme],
                       check=True)
        self.assertIn("| libogg | BSD 3-Clause | `libogg` |\n<!-- end of facts -->",
                      readme.read_text(encoding="utf-8"))
        page = generate("licences-page", ROOT / "packaging/web/licences.html.in",
                        facts=facts).decode()
        self.assertIn('<tr><th>libogg</th><td>BSD 3-Clause</td>'
                      '<td><a href="libogg-COPYING.txt">COPYING</a></td></tr>', page)
        self.assertNotIn("@", page)
        copied = generate("licence-files", facts=facts).decode().splitlines()
        self.assertEqual(copied[-1], "libogg\tCOPYING\tlibogg-COPYING.txt")
        # Every text has a name of its own, and each name is linked.
        names = [line.split("\t")[2] for line in copied]
        self.assertEqual(len(set(names)), len(names))
        for name in names:
            self.assertIn(f'href="{name}"', page)

    def test_a_bad_row_is_named_with_its_line(self):
        facts = self.facts_copy(keys_tsv="K\tK\tbutton 13")
        lines = (facts / "keys.tsv").read_text(encoding="utf-8").count("\n")
        run = subprocess.run([sys.executable, "-B", GENERATOR, "--facts", facts,
                              "default-keys", "linux", "-"], capture_output=True, text=True)
        self.assertEqual(run.returncode, 2)
        self.assertIn(f"keys.tsv:{lines}: wants one control", run.stderr)

    def test_a_stale_readme_block_fails_with_the_command_that_mends_it(self):
        readme = self.scratch / "README.md"
        text = (ROOT / "README.md").read_text(encoding="utf-8")
        readme.write_text(text.replace("show the version", "print the version", 1),
                          encoding="utf-8")
        run = subprocess.run([sys.executable, "-B", GENERATOR, "readme", "--check", readme],
                             capture_output=True, text=True)
        self.assertEqual(run.returncode, 1)
        self.assertIn("its blocks options differ", run.stderr)
        self.assertIn("run: docs/facts/generator/generate.py readme README.md", run.stderr)

    def test_the_programs_help_is_the_generated_text(self):
        program = os.environ.get("OSTRAVIK_PROGRAM")
        if not program:
            self.skipTest("OSTRAVIK_PROGRAM names no program")
        shown = subprocess.run([program, "--help"], check=True, capture_output=True).stdout
        self.assertEqual(shown.decode(), generate("help", "linux").decode())


if __name__ == "__main__":
    unittest.main()
