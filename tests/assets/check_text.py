"""Every string baked into the pack's pictures can be read.

size: its capital letters stand at least 9 pixels tall at 1x, in the font the
generator draws with.

edges: no string comes within 4 pixels of the screen's edge, wherever the game
places its picture. A picture placed at the screen's edge, or one that travels
with the hero, takes its place from the table below; the others lie well
inside the screen.

contrast: the captions, the small unoutlined text on the story pages, the
ending's pictures and the game over, stand out at 4.5 : 1 or better (WCAG
contrast) from the background they are printed on, as they are drawn: a thin
stroke with soft edges never reaches its full colour in most of its pixels,
so the measure is the contrast that the best quarter of the text's pixels
reach.

The generator logs each string: its pixel size, the picture it lands in, its
box there and its colours (one JSON object per line).

    check_text.py size TEXT_LOG
    check_text.py edges TEXT_LOG
    check_text.py contrast TEXT_LOG PACK_DIR
"""
import json
import math
import sys
from pathlib import Path

import numpy as np
from PIL import Image, ImageFont

FONT_PATH = "/usr/share/fonts/opentype/ipafont-gothic/ipag.ttf"
MIN_CAP_HEIGHT = 9.0
MEASURE_SIZE = 400  # large enough that rounding to whole pixels does not matter
SCREEN = (640, 480)
EDGE_MARGIN = 4
MIN_CAPTION_CONTRAST = 4.5
CAPTION_MAX_SIZE = 16

FULL_SCREEN = (0, 0, 0, 0)
# Where the game puts a picture's top-left corner: x from, x to, y from, y to.
# None on an axis that scrolls past the screen's edge (text passes it there).
PLACEMENTS = {name: FULL_SCREEN for name in
              ["gra/title.jpg", "gra/gameover.jpg", "gra/back.bmp", "gra/gekido.png",
               "gra/cmdirero.png", "gra/renda.png"]
              + [f"gra/story{n}.png" for n in range(1, 6)]
              + [f"gra/end{n}.png" for n in range(1, 4)]
              + [f"gra/kadori{n}.bmp" for n in range(5, 9)]
              + [f"gra/cheer_{n:03d}.bmp" for n in range(16)]
              + ["gra/put.png"] + [f"gra/put{n}.png" for n in range(2, 9)]}
PLACEMENTS.update({
    "gra/staff.png": (0, 0, None, None),
    # Once the camera has caught up with him the swimmer is at x 100 or
    # further right, up to the screen's edge while he is on it; the success
    # sign hangs 128 pixels left of him at y 260 to 268, the failure sign 50
    # left of him at y 260 to 289.
    "gra/correct.png": (100 - 128, 640 - 128, 260, 268),
    "gra/miss.png": (100 - 50, 640 - 50, 260, 289),
    "gra/nadero.png": (147, 167, 64, 64),
    "gra/bar.bmp": (20, 20, 5, 5),
    "gra/hunnubar.png": (20, 20, 5, 5),
})
CAPTIONED = ([f"gra/story{n}.png" for n in range(1, 6)] + [f"gra/end{n}.png" for n in range(1, 4)]
             + ["gra/gameover.jpg"])


def read_log(log):
    return [json.loads(line) for line in Path(log).read_text(encoding="utf-8").splitlines() if line]


def cap_height_per_pixel_of_size():
    top, bottom = ImageFont.truetype(FONT_PATH, MEASURE_SIZE).getbbox("H")[1::2]
    return (bottom - top) / MEASURE_SIZE


def check_size(entries, _):
    ratio = cap_height_per_pixel_of_size()
    small = [(entry["text"], entry["size"] * ratio) for entry in entries
             if entry["size"] * ratio < MIN_CAP_HEIGHT]
    for text, cap in small:
        print(f"{text!r}: capitals {cap:.1f} px tall")
    print(f"{len(entries)} string(s), {len(small)} below {MIN_CAP_HEIGHT:g} px")
    return len(small)


def edge_distance(box, placement):
    """The least distance from the text to the screen's edges, over every
    place the picture can take."""
    x1, y1, x2, y2 = box
    left, right, top, bottom = placement
    gaps = []
    if left is not None:
        gaps += [x1 + left, SCREEN[0] - (x2 + right)]
    if top is not None:
        gaps += [y1 + top, SCREEN[1] - (y2 + bottom)]
    return min(gaps)


def check_edges(entries, _):
    problems, checked = 0, 0
    for entry in entries:
        placement = PLACEMENTS.get(entry["picture"])
        if placement is None:
            continue
        checked += 1
        gap = edge_distance(entry["box"], placement)
        if gap < EDGE_MARGIN:
            problems += 1
            print(f"{entry['picture']}: {entry['text']!r} comes within {gap:.1f} px of the "
                  f"screen's edge")
    print(f"{checked} string(s) in placed pictures, {problems} closer than {EDGE_MARGIN} px "
          f"to the edge")
    return problems if checked else 1


def luminance(rgb):
    c = np.asarray(rgb, float) / 255.0
    linear = np.where(c <= 0.04045, c / 12.92, ((c + 0.055) / 1.055) ** 2.4)
    return linear @ np.array([0.2126, 0.7152, 0.0722])


def rendered_contrast(rgb, box):
    """The contrast that the best quarter of the text's pixels reach against
    the commonest colour of its box."""
    x1, y1, x2, y2 = box
    crop = rgb[max(0, math.floor(y1)):math.ceil(y2), max(0, math.floor(x1)):math.ceil(x2)]
    pixels = crop.reshape(-1, 3)
    colours, counts = np.unique(pixels, axis=0, return_counts=True)
    background = luminance(colours[np.argmax(counts)])
    lum = luminance(pixels)
    ratio = (np.maximum(lum, background) + 0.05) / (np.minimum(lum, background) + 0.05)
    ink = ratio[ratio > 1.2]
    return float(np.percentile(ink, 75)) if ink.size else 1.0


def check_contrast(entries, pack):
    problems, checked, worst = 0, 0, math.inf
    pictures = {}
    for entry in entries:
        name = entry["picture"]
        if name not in CAPTIONED or entry["stroke"] or entry["size"] > CAPTION_MAX_SIZE:
            continue
        if name not in pictures:
            pictures[name] = np.asarray(Image.open(Path(pack) / name).convert("RGB"))
        checked += 1
        ratio = rendered_contrast(pictures[name], entry["box"])
        worst = min(worst, ratio)
        if ratio < MIN_CAPTION_CONTRAST:
            problems += 1
            print(f"{name}: {entry['text']!r} reads at {ratio:.2f} : 1")
    print(f"{checked} caption(s), the weakest at {worst:.2f} : 1, {problems} below "
          f"{MIN_CAPTION_CONTRAST} : 1")
    return problems if checked else 1


def main(what, log, pack=None):
    entries = read_log(log)
    if not entries:
        print("no text logged")
        return 1
    check = {"size": check_size, "edges": check_edges, "contrast": check_contrast}[what]
    return 1 if check(entries, pack) else 0


if __name__ == "__main__":
    sys.exit(main(*sys.argv[1:4]))
