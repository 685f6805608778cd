"""Makes the Windows icon (one .ico holding every size) from the hero's
picture, drawn as the desktop icons are.

usage: make_ico.py HERO_PNG OUT_ICO
"""
import sys
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent.parent))
from make_icons import hero, icon  # noqa: E402

SIZES = (16, 24, 32, 48, 64, 128, 256)


def main():
    if len(sys.argv) != 3:
        raise SystemExit(__doc__)
    figure = hero(sys.argv[1])
    pictures = [icon(figure, size) for size in SIZES]
    largest = pictures[-1]
    largest.save(sys.argv[2], format="ICO", sizes=[(s, s) for s in SIZES],
                 append_images=pictures[:-1])


if __name__ == "__main__":
    main()
