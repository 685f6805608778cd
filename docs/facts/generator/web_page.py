"""The page's keys panel: every key of the keyboard, and what each part of
the game asks, filled into the page's template."""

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
    # The others name the site's files; packaging/web/make_site.py fills them.
    return re.sub(r"@(\w+)@", lambda m: fields.get(m.group(1), m.group(0)), template)
