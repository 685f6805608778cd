"""The facts the program itself holds, as C++: the option table with --help's
text, and the keyboard's default layout with its lines."""

from plain_text import help_body, keyboard_help

HEAD = "// Made by docs/facts/generator from docs/facts at build time; edit those.\n"


def literal(text):
    """A C++ string literal of text, one source line per line of text."""
    def quoted(line):
        escaped = line.replace("\\", "\\\\").replace('"', '\\"').replace("\n", "\\n")
        return '"' + escaped + '"'
    return "\n    ".join(quoted(line) for line in text.splitlines(keepends=True))


def option_table(facts, system):
    rows = "".join(f'    {{"{o.name}", "{o.value}"}},\n' for o in facts.options)
    return (HEAD + '#include "frame/app/option_table.h"\n\n#include <array>\n\n'
            "namespace ostravik {\n\nnamespace {\n\n"
            f"constexpr std::array<OptionInfo, {len(facts.options)}> Options = {{{{\n{rows}}}}};\n\n"
            "}  // namespace\n\n"
            "std::span<const OptionInfo> OptionTable() { return Options; }\n\n"
            "std::string_view HelpBody() {\n"
            f"  return {literal(help_body(facts, system))};\n"
            "}\n\n}  // namespace ostravik\n")


def control_name(control):
    """'button 3' is KeyControl::Button3, 'up' KeyControl::Up."""
    return "KeyControl::" + control.title().replace(" ", "")


def default_keys(facts, system):
    bindings = [(code, control) for key in facts.keys
                for code, control in zip(key.scancodes, key.controls)]
    rows = "".join(f"    {{SDL_SCANCODE_{code}, {control_name(control)}}},\n"
                   for code, control in bindings)
    return (HEAD + '#include "platform/sdl/input/default_keys.h"\n\n#include <array>\n\n'
            "namespace ostravik {\n\nnamespace {\n\n"
            f"constexpr std::array<DefaultKey, {len(bindings)}> Keys = {{{{\n{rows}}}}};\n\n"
            "}  // namespace\n\n"
            "std::span<const DefaultKey> DefaultKeys() { return Keys; }\n\n"
            "std::string_view KeyboardHelpText() {\n"
            f"  return {literal(keyboard_help(facts, system))};\n"
            "}\n\n}  // namespace ostravik\n")
