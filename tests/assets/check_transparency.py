"""Checks that the pack's pictures keep the colour keys where they belong.

Several pictures are loaded under the green key (0, 255, 0) and again under the
black key (0, 0, 0), so a visible pixel of either colour would turn into a hole.
Pictures listed as "alpha" must carry their own transparency; "key" pictures
(BMP) mark their holes with pure green and have no half-green fringe; opaque
pictures stay clear of both key colours, JPEGs by a margin that survives any
decoder's rounding.

    check_transparency.py MANIFEST PACK_DIR
"""
import sys
from pathlib import Path

import numpy as np
from PIL import Image

KEYS = np.array([[0, 0, 0], [0, 255, 0]])
JPEG_MARGIN = 8


def read_manifest(path):
    for line in Path(path).read_text(encoding="utf-8").splitlines():
        fields = line.split()
        if fields and not fields[0].startswith("#") and fields[0].startswith("gra/"):
            yield fields[0], fields[4]


def key_pixels(rgb, margin=0):
    """How many pixels lie within `margin` of a key colour (largest channel difference)."""
    count = 0
    for key in KEYS:
        count += int(np.count_nonzero(np.max(np.abs(rgb.astype(int) - key), axis=-1) <= margin))
    return count


def check_gif(image):
    if "transparency" not in image.info:
        return ["no transparent index"]
    hole = image.info["transparency"]
    used = np.bincount(np.asarray(image).ravel(), minlength=256)
    palette = np.array(image.getpalette()[:768]).reshape(-1, 3)
    visible = [i for i in range(256) if used[i] and i != hole]
    problems = [] if used[hole] else ["no transparent pixel"]
    if key_pixels(palette[visible]):
        problems.append("a visible colour is a key colour")
    return problems


def check(path, transparency):
    image = Image.open(path)
    if image.format == "GIF":
        return check_gif(image) if transparency == "alpha" else ["a GIF must be transparent"]
    has_alpha = image.mode in ("RGBA", "LA") or "transparency" in image.info
    rgba = np.asarray(image.convert("RGBA"))
    alpha = rgba[..., 3]
    visible = rgba[..., :3][alpha > 0]
    problems = []
    if transparency == "alpha":
        if not has_alpha or not np.any(alpha == 0):
            problems.append("no transparent pixel")
        if key_pixels(visible):
            problems.append("visible pixels of a key colour")
    elif transparency == "key":
        rgb = rgba[..., :3]
        exact = np.all(rgb == (0, 255, 0), axis=-1)
        if not np.any(exact):
            problems.append("no pure green holes")
        near_green = (np.max(np.abs(rgb.astype(int) - (0, 255, 0)), axis=-1) <= 60) & ~exact
        if np.any(near_green):
            problems.append(f"{int(np.count_nonzero(near_green))} nearly green pixels would fringe the holes")
    else:
        if np.any(alpha < 255):
            problems.append("not opaque")
        margin = JPEG_MARGIN if image.format == "JPEG" else 0
        if key_pixels(visible, margin):
            problems.append("pixels of a key colour")
    return problems


def main(manifest, pack):
    failures = 0
    for name, transparency in read_manifest(manifest):
        path = Path(pack) / name
        problems = check(path, transparency) if path.is_file() else ["missing"]
        for problem in problems:
            print(f"{name}: {problem}")
        failures += len(problems)
    print(f"{failures} problem(s)")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main(*sys.argv[1:3]))
