"""The README's generated blocks: between `<!-- facts: NAME -->` and
`<!-- end of facts -->` stands what NAME renders, and nothing else."""

import re

from facts import FactsError, for_system
from plain_text import exit_status_sentence, key_does, option_label, wrap

BLOCK = re.compile(r"(<!-- facts: ([a-z-]+) -->\n)(.*?)(<!-- end of facts -->)", re.S)
WIDTH = 80


def paragraph(text):
    return "\n".join(wrap(text, WIDTH))


def cell(text):
    return text.replace("|", "\\|")


def table(head, rows):
    lines = ["| " + " | ".join(head) + " |", "|" + "---|" * len(head)]
    lines += ["| " + " | ".join(cell(c) for c in row) + " |" for row in rows]
    return "\n".join(lines)


def pad_table(facts):
    return table(["game button", "bit", "standard pad"],
                 [[str(b.number), b.bit, f"{b.pad} ({b.pressed})" if b.pressed else b.pad]
                  for b in facts.pad])


def parts_table(facts):
    return table(["part", "on a pad", "on the keyboard"],
                 [[p.name, p.pad, p.keys] for p in facts.parts])


def keys_table(facts):
    """Two keys a row, the first half of the keys on the left."""
    cells = [[k.keys, key_does(k, facts)] for k in facts.keys]
    half = (len(cells) + 1) // 2
    left, right = cells[:half], cells[half:] + [["", ""]] * (2 * half - len(cells))
    return table(["key", "does", "key", "does"], [a + b for a, b in zip(left, right)])


def options_table(facts):
    return table(["option", "does"],
                 [[f"`{option_label(o)}`", for_system(o.does, "linux", facts)]
                  for o in facts.options])


def credits_table(facts):
    return table(["what", "licence", "Debian source package"],
                 [[lic.name, lic.licence, f"`{lic.package}`"] for lic in facts.licences])


RENDERERS = {
    "about": lambda facts: paragraph(facts.description.about),
    "play": lambda facts: paragraph(facts.description.play),
    "pad": pad_table,
    "parts": parts_table,
    "keys": keys_table,
    "options": options_table,
    "exit-status": lambda facts: paragraph(exit_status_sentence(facts, "linux")),
    "credits": credits_table,
}


def rendered(name, facts):
    if name not in RENDERERS:
        raise FactsError(f"no block named {name}; there are {', '.join(RENDERERS)}")
    return RENDERERS[name](facts) + "\n"


def render_blocks(facts, text):
    """The text with every generated block made anew."""
    return BLOCK.sub(lambda m: m.group(1) + rendered(m.group(2), facts) + m.group(4), text)


def stale_blocks(facts, text):
    """The names of the blocks whose text differs from what they render."""
    return [m.group(2) for m in BLOCK.finditer(text) if m.group(3) != rendered(m.group(2), facts)]
