"""The facts as a terminal shows them: --help and the keyboard's lines."""

import textwrap

from facts import for_system

WIDTH = 79
LABEL = 20  # the column where what an option does begins, after the indent
KEY_LABEL = 18  # the same for a key


def wrap(text, width=WIDTH, indent=""):
    return textwrap.wrap(text, width, initial_indent=indent, subsequent_indent=indent,
                         break_long_words=False, break_on_hyphens=False)


def labelled(label, text, column=LABEL, indent="  ", width=WIDTH):
    """'  label    text', the text wrapped under itself; a long label gets a
    line of its own."""
    lines = wrap(text, width - len(indent) - column)
    head = indent + label.ljust(column)
    if len(label) >= column:
        return [indent + label] + [indent + " " * column + line for line in lines]
    return [head + lines[0]] + [indent + " " * column + line for line in lines[1:]]


def option_label(option):
    return f"{option.name} {option.value}" if option.value else option.name


def option_lines(facts, system):
    lines = []
    for option in facts.options:
        lines += labelled(option_label(option), for_system(option.does, system, facts))
    return lines


def exit_status_sentence(facts, system):
    said = [f"{s.status} {for_system(s.when, system, facts)}"
            for s in facts.exit_statuses if system in s.systems]
    return "Exit status: " + ", ".join(said[:-1]) + " and " + said[-1] + "."


def part_lines(facts):
    lines = []
    for part in facts.parts:
        lines += labelled(part.name, part.pad)
        lines += labelled("", "keyboard: " + part.keys)
    return lines


def key_does(key, facts):
    """What a row of the keyboard does: its control's meaning on the pad,
    and what the row adds."""
    controls = set(key.controls)
    if len(controls) == 1 and key.controls[0].startswith("button "):
        number = int(key.controls[0].split()[1])
        said = f"{key.controls[0]} ({facts.button(number).pad})"
        return f"{said}; {key.does}" if key.does else said
    return key.does


def keys_on(facts, system):
    return [key for key in facts.keys if system in key.systems]


def keyboard_lines(facts, system):
    lines = ["Keyboard (drives controller 1):"]
    for key in keys_on(facts, system):
        lines += labelled(key.keys, key_does(key, facts), KEY_LABEL)
    lines += wrap("Keys of controller 1 can be moved to other controls in settings.ini.")
    return lines


def help_body(facts, system):
    """--help up to the keyboard, which the kit adds."""
    lines = ["Usage: ostravik [options]", "", "Options:"] + option_lines(facts, system)
    lines += [""] + wrap(exit_status_sentence(facts, system))
    lines += ["", "Controls (on a pad, and on the keyboard):"] + part_lines(facts)
    return "\n".join(lines) + "\n\n"


def keyboard_help(facts, system):
    return "\n".join(keyboard_lines(facts, system)) + "\n"


def help_text(facts, system):
    return help_body(facts, system) + keyboard_help(facts, system)
