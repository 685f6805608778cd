"""The time display reads over every stage: pure red text at (480, 0), in the
box (480, 0)-(640, 18), stands out at 3 : 1 or better (WCAG contrast) against
every colour that the pictures drawn there can put under the box.

Each stage is a stack of pictures in drawing order, each with the way it is
placed. Every colour the stack can show in the box is gathered, whatever a
scrolling layer's offset: an opaque pixel is a colour of its own, a half
transparent one is blended over every colour that can lie beneath it. The
figures, their dust and splashes and the aura that follows the hero move
through the box for a moment; they are not backdrop and are left out.

    check_contrast.py MANIFEST PACK_DIR
"""
import math
import sys
from pathlib import Path

import numpy as np
from PIL import Image

BOX = (480, 0, 640, 18)
RED = (255, 0, 0)
MIN_CONTRAST = 3.0
CLEAR = (128, 128, 128)  # the frame loop's clear colour
BLACK = (0, 0, 0)


def at(x, y):
    """Drawn with its top-left corner at (x, y)."""
    return ("pivoted", 0, 0, x, y, (1.0,))


def centred(cx, cy):
    return ("centred", cx, cy)


def pivoted(px, py, x, y, scales):
    """Its point (px, py) on (x, y), at each of the scales it is drawn at."""
    return ("pivoted", px, py, x, y, tuple(scales))


# Scrolls sideways (or follows the hero across the screen): any column can
# pass under the box, at the rows the box covers.
SCROLLING = ("scrolling",)
PUSH_SCALES = [1 + n / 5 for n in range(10)]  # the push icons swell while they fade out
PULSE_SCALES = [0.27, 0.33]

STAGES = {
    "running stage": (CLEAR, [("gra/BG_sky.png", at(0, 0)), ("gra/荒野bk.png", SCROLLING),
                              ("gra/荒野.png", SCROLLING), ("gra/renda.png", at(0, 0)),
                              ("gra/ボタン1.png", pivoted(100, 100, 120, 120, PULSE_SCALES)),
                              ("gra/taco_base.png", at(360, 220))]),
    "swimming stage": (CLEAR, [("gra/BG_sky.png", at(0, 0)), ("gra/荒野bk_s.png", SCROLLING),
                               ("gra/FG_sea.png", SCROLLING), ("gra/cmdirero.png", at(0, 0))]),
    "battle": (BLACK, [("gra/black.png", at(0, 0)), ("gra/treeback.png", at(0, 0)),
                       ("gra/tree.png", at(0, 0)), ("gra/bar.bmp", at(20, 5)),
                       ("gra/hunnubar.png", at(20, 5)), ("gra/kakusei2.gif", SCROLLING),
                       ("gra/explainbattle.png", centred(320, 240))]),
    "awakening's reveal": (BLACK, [("gra/gekido.png", centred(320, 240))]),
}
STAGES["event stage, stroking"] = (CLEAR, [("gra/kadori5.bmp", at(0, 0)),
                                           ("gra/nadero.png", at(147, 64)),
                                           ("gra/nadero.png", at(167, 64))])
STAGES["event stage, praising"] = (CLEAR, [("gra/kadori6.bmp", at(0, 0))] +
                                   [(f"gra/cheer_{i:03d}.bmp", at(0, 0)) for i in range(16)] +
                                   [("gra/homero.png", at(159, 64))] +
                                   [(f"gra/ボタン{n}.png", pivoted(100, 100, 170 + 60 * n, 240,
                                                                PULSE_SCALES)) for n in range(1, 5)])
STAGES["event stage, pushing"] = (CLEAR, [("gra/kadori7.bmp", at(0, 0)), ("gra/ose.png", at(160, 64)),
                                          ("gra/ボタン11.png", pivoted(100, 100, 170, 240, PUSH_SCALES)),
                                          ("gra/ボタン12.png", pivoted(100, 100, 470, 240, PUSH_SCALES))])
for scene in ["kadori8.bmp", "put.png"] + [f"put{n}.png" for n in range(2, 9)]:
    STAGES[f"event stage, closing ({scene})"] = (CLEAR, [(f"gra/{scene}", at(0, 0))])


def luminance(rgb):
    c = np.asarray(rgb, float) / 255.0
    linear = np.where(c <= 0.04045, c / 12.92, ((c + 0.055) / 1.055) ** 2.4)
    return linear @ np.array([0.2126, 0.7152, 0.0722])


def contrast_with_red(rgb):
    a, b = luminance(RED), luminance(rgb)
    return (np.maximum(a, b) + 0.05) / (np.minimum(a, b) + 0.05)


def read_rgba(path, transparency):
    image = Image.open(path)
    frames = np.asarray(image.convert("RGBA")).copy()
    if transparency == "key":
        frames[np.all(frames[..., :3] == (0, 255, 0), axis=-1), 3] = 0
    return frames


def cells_of(rgba, layout):
    if layout is None:
        return [rgba]
    count, columns, _, w, h = layout
    return [rgba[(n // columns) * h:(n // columns + 1) * h, (n % columns) * w:(n % columns + 1) * w]
            for n in range(count)]


def region(cell, placement):
    """The part of the picture that can lie under the box, and whether the
    box is wholly inside it."""
    h, w = cell.shape[:2]
    x1, y1, x2, y2 = BOX
    if placement[0] == "scrolling":
        return [cell[max(0, y1):min(h, y2)]], True
    if placement[0] == "centred":
        _, cx, cy = placement
        placement = ("pivoted", 0, 0, cx - w // 2, cy - h // 2, (1.0,))
    _, px, py, x, y, scales = placement
    parts, covers = [], False
    for s in scales:
        left, right = px + (x1 - x) / s, px + (x2 - x) / s
        top, bottom = py + (y1 - y) / s, py + (y2 - y) / s
        c1, c2 = max(0, math.floor(left)), min(w, math.ceil(right))
        r1, r2 = max(0, math.floor(top)), min(h, math.ceil(bottom))
        if c1 < c2 and r1 < r2:
            parts.append(cell[r1:r2, c1:c2])
            covers |= left >= 0 and top >= 0 and right <= w and bottom <= h
    return parts, covers


def colours_under_box(stack, manifest, pack):
    """{colour: the picture that brings it} for every colour the box can show."""
    base, pictures = stack
    shown = {tuple(base): "the cleared screen"}
    for name, placement in pictures:
        width, height, layout, transparency = manifest[name]
        rgba = read_rgba(Path(pack) / name, transparency)
        parts, covers = [], True
        for cell in cells_of(rgba, layout):
            cell_parts, cell_covers = region(cell, placement)
            parts += cell_parts
            covers &= cell_covers
        if not parts:
            continue
        pixels = np.unique(np.concatenate([p.reshape(-1, 4) for p in parts]), axis=0)
        alpha = pixels[:, 3]
        if covers and np.all(alpha == 255):
            shown = {}
        below = np.array(list(shown), float)
        for colour in pixels[alpha == 255, :3]:
            shown[tuple(int(c) for c in colour)] = name
        for r, g, b, a in pixels[(alpha > 0) & (alpha < 255)]:
            mix = np.rint(below * (1 - a / 255) + np.array([r, g, b]) * (a / 255)).astype(int)
            for colour in map(tuple, mix):
                shown.setdefault(colour, name)
    return shown


def read_manifest(path):
    entries = {}
    for line in Path(path).read_text(encoding="utf-8").splitlines():
        fields = line.split()
        if not fields or not fields[0].startswith("gra/"):
            continue
        name, w, h, cells, transparency = fields
        layout = None
        if cells != "-":
            count, rest = cells.split(":")
            grid, size = rest.split("@")
            layout = tuple(int(v) for v in [count, *grid.split("x"), *size.split("x")])
        entries[name] = (int(w), int(h), layout, transparency)
    return entries


def main(manifest_path, pack):
    manifest = read_manifest(manifest_path)
    failures = 0
    for stage, stack in STAGES.items():
        shown = colours_under_box(stack, manifest, pack)
        colours = np.array(list(shown))
        ratios = contrast_with_red(colours)
        worst = int(np.argmin(ratios))
        if ratios[worst] < MIN_CONTRAST:
            failures += 1
            poor = sorted({shown[tuple(c)] for c in colours[ratios < MIN_CONTRAST]})
            print(f"{stage}: red reads at {ratios[worst]:.2f} : 1 over {tuple(colours[worst])}, "
                  f"from {', '.join(poor)}")
        else:
            print(f"{stage}: at least {ratios[worst]:.2f} : 1")
    print(f"{failures} problem(s)")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main(*sys.argv[1:3]))
