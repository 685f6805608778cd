"""README.txt of the Windows zip: its template with the facts filled in, as
Windows' own Notepad reads it (CRLF line ends)."""

import re

from plain_text import key_does, keys_on, labelled, wrap

WIDTH = 76


def paragraph(text):
    return "\n".join(wrap(text, WIDTH))


def listing(rows, column):
    return "\n".join(line for label, text in rows
                     for line in labelled(label, text, column, indent="", width=WIDTH))


def windows_readme(facts, template):
    fields = {
        "ABOUT": paragraph(facts.description.about),
        "PLAY": paragraph(facts.description.play),
        "CONTROLS": listing([(p.name, f"{p.pad}; keyboard: {p.keys}") for p in facts.parts], 19),
        "KEYBOARD": listing([(k.keys, key_does(k, facts)) for k in keys_on(facts, "windows")], 19),
    }
    text = re.sub(r"@(\w+)@", lambda m: fields[m.group(1)], template)
    return text.replace("\r\n", "\n").replace("\n", "\r\n")
