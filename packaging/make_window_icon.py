"""Makes the window's icon from the hero's picture, drawn as the desktop icons
are, as a C++ source file that holds it as a PNG file, so that the program
carries its own icon wherever it is run from.

usage: make_window_icon.py HERO_PNG OUT_CPP SIZE
"""
import io
import sys
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent))
from make_icons import hero, icon  # noqa: E402

BYTES_A_LINE = 16


def main():
    if len(sys.argv) != 4:
        raise SystemExit(__doc__)
    png = io.BytesIO()
    icon(hero(sys.argv[1]), int(sys.argv[3])).save(png, format="PNG", optimize=True)
    data = png.getvalue()
    lines = []
    for start in range(0, len(data), BYTES_A_LINE):
        lines.append("    " + ", ".join(f"0x{b:02x}" for b in data[start:start + BYTES_A_LINE]) + ",")
    Path(sys.argv[2]).write_text(
        "// Made by packaging/make_window_icon.py from the hero's picture.\n"
        '#include "platform/sdl/window/window_icon_png.h"\n\n'
        "namespace ostravik {\n"
        "namespace {\n\n"
        "constexpr unsigned char Png[] = {\n" + "\n".join(lines) + "\n};\n\n"
        "}  // namespace\n\n"
        "std::span<const unsigned char> WindowIconPng() { return Png; }\n\n"
        "}  // namespace ostravik\n",
        encoding="utf-8")


if __name__ == "__main__":
    main()
