"""Every string baked into the pack's pictures is legible at 1x: its capital
letters stand at least 9 pixels tall in the font the generator draws with.

The generator logs each string with the pixel size it was drawn at (one JSON
object per line); the cap height is measured here from the font itself.

    check_text.py TEXT_LOG
"""
import json
import sys
from pathlib import Path

from PIL import ImageFont

FONT_PATH = "/usr/share/fonts/opentype/ipafont-gothic/ipag.ttf"
MIN_CAP_HEIGHT = 9.0
MEASURE_SIZE = 400  # large enough that rounding to whole pixels does not matter


def cap_height_per_pixel_of_size():
    top, bottom = ImageFont.truetype(FONT_PATH, MEASURE_SIZE).getbbox("H")[1::2]
    return (bottom - top) / MEASURE_SIZE


def main(log):
    lines = [json.loads(line) for line in Path(log).read_text(encoding="utf-8").splitlines() if line]
    ratio = cap_height_per_pixel_of_size()
    small = [(entry["text"], entry["size"] * ratio) for entry in lines
             if entry["size"] * ratio < MIN_CAP_HEIGHT]
    for text, cap in small:
        print(f"{text!r}: capitals {cap:.1f} px tall")
    print(f"{len(lines)} string(s), {len(small)} below {MIN_CAP_HEIGHT:g} px")
    return 1 if small or not lines else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1]))
