"""The manual page: its template with the facts filled in, in troff."""

import re

from facts import for_system
from plain_text import key_does, keys_on


def troff(text):
    """Plain text as troff reads it: a backslash is \\e, a minus or an
    option's dashes are \\-, variables and paths are not hyphenated (\\%),
    and no line may start with a request's dot."""
    text = text.replace("\\", "\\e")
    text = re.sub(r"(?<![\w-])-+", lambda dashes: "\\-" * len(dashes.group()), text)
    # An option's name is dashes all through: --hold-to-mash.
    text = re.sub(r"(?<=\\-\\-)[\w-]+", lambda name: name.group().replace("-", "\\-"), text)
    # A variable or a path is not hyphenated.
    text = re.sub(r"(?<!\S)(?=[^\s]*[$/])", r"\\%", text)
    return "\\&" + text if text[:1] in (".", "'") else text


def sentence(text):
    return text[:1].upper() + text[1:] + ("" if text.endswith(".") else ".")


def italic_value(text, value):
    """The option's value (N, FILE) in italics wherever the text names it."""
    if not value:
        return text
    return re.sub(rf"\b{re.escape(value)}\b", rf"\\fI{value}\\fR", text)


def option_entry(option, facts):
    head = (f'.BI {troff(option.name)} " {option.value}"' if option.value
            else f".B {troff(option.name)}")
    text = italic_value(troff(sentence(for_system(option.does, "linux", facts))), option.value)
    return f".TP\n{head}\n{text}"


def options(facts):
    return "\n".join(option_entry(o, facts) for o in facts.options)


def controls(facts):
    return "\n".join(f".TP\n.B {troff(p.name)}\n{troff(sentence(p.pad))}\n"
                     f"On the keyboard: {troff(p.keys)}." for p in facts.parts)


def keyboard(facts):
    return "\n".join(f".TP\n.B {troff(k.keys)}\n{troff(sentence(key_does(k, facts)))}"
                     for k in keys_on(facts, "linux"))


def exit_statuses(facts):
    return "\n".join(f".TP\n.B {s.status}\n{troff(sentence(for_system(s.when, 'linux', facts)))}"
                     for s in facts.exit_statuses if "linux" in s.systems)


def manual_page(facts, template):
    about = facts.description
    fields = {
        "SYNOPSIS_LINE": troff(about.synopsis),
        "ABOUT": troff(about.about),
        "PLAY": troff(about.play),
        "OPTIONS": options(facts),
        "CONTROLS": controls(facts),
        "KEYBOARD": keyboard(facts),
        "EXIT_STATUS": exit_statuses(facts),
    }
    return re.sub(r"@(\w+)@", lambda m: fields[m.group(1)], template)
