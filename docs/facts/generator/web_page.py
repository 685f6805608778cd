"""The page's keys panel: every key of the keyboard, and what each part of
the game asks, filled into the page's template; and the site's licences page,
with a link to every licence text the site carries."""

import html
import re

from plain_text import key_does, keys_on


def table(caption, rows):
    """The lines of a table whose rows are headed by their first cell,
    indented as the page nests it."""
    def row(cells):
        head, *rest = (html.escape(c) for c in cells)
        return f"    <tr><th>{head}</th>" + "".join(f"<td>{c}</td>" for c in rest) + "</tr>"
    return ["<table>", f"  <caption>{html.escape(caption)}</caption>", "  <tbody>",
            *(row(cells) for cells in rows), "  </tbody>", "</table>"]


def keys_panel(facts):
    keys = table("Keys", ((k.keys, key_does(k, facts)) for k in keys_on(facts, "web")))
    parts = table("Each part of the game: the keys, and a pad",
                  ((p.name, p.keys, p.pad) for p in facts.parts))
    return "\n    ".join(keys + parts)


def web_page(facts, template):
    fields = {"KEYS_PANEL": keys_panel(facts)}
    return re.sub(r"@(\w+)@", lambda m: fields[m.group(1)], template)


def licences_table(facts):
    """A row for each thing the game carries: its licence and its texts,
    which the site keeps beside the page under the names given."""
    lines = ["<table>", "  <thead><tr><th>what</th><th>licence</th><th>its text</th></tr></thead>",
             "  <tbody>"]
    for licence in facts.licences:
        links = ", ".join(f'<a href="{html.escape(name)}">{html.escape(path.rsplit("/", 1)[-1])}</a>'
                          for path, name in licence.carried_files())
        lines.append(f"    <tr><th>{html.escape(licence.name)}</th>"
                     f"<td>{html.escape(licence.licence)}</td><td>{links}</td></tr>")
    return "\n".join(lines + ["  </tbody>", "</table>"])


def licences_page(facts, template):
    fields = {"LICENCES": licences_table(facts)}
    return re.sub(r"@(\w+)@", lambda m: fields[m.group(1)], template)


def licence_files(facts):
    """What a build copies: a line for each licence text, with its source
    package, its path there (or on the build machine) and its name in the
    site and the zip, tab-separated."""
    return "".join(f"{licence.package}\t{path}\t{name}\n"
                   for licence in facts.licences for path, name in licence.carried_files())
