"""What desktops and package managers read of the game: the AppStream
metainfo, the desktop entry and the Debian packages' description."""

import re
from xml.sax.saxutils import escape

from plain_text import wrap


def fill(template, fields):
    return re.sub(r"@(\w+)@", lambda m: fields[m.group(1)], template)


def metainfo(facts, template):
    about = facts.description
    keywords = "\n".join(f"    <keyword>{escape(k)}</keyword>" for k in about.keywords)
    return fill(template, {
        "SUMMARY": escape(about.summary),
        "ABOUT": "\n".join(wrap(escape(about.about), 86, indent="      ")),
        "KEYWORDS": keywords,
    })


def desktop_entry(facts, template):
    about = facts.description
    return fill(template, {"SUMMARY": about.summary, "KEYWORDS": ";".join(about.keywords) + ";"})


def debian_description(facts):
    """The synopsis on the first line, then the paragraph on what the game is."""
    about = facts.description
    return about.synopsis + "\n" + "\n".join(wrap(about.about, 79)) + "\n"
