"""Checks of the asset pack that need the pictures' pixels or the sounds' frames.

transparency: the pictures keep the colour keys where they belong.

Several pictures are loaded under the green key (0, 255, 0) and again under the
black key (0, 0, 0), so a visible pixel of either colour would turn into a hole.
Pictures listed as "alpha" must carry their own transparency; "key" pictures
(BMP) mark their holes with pure green and have no half-green fringe; opaque
pictures stay clear of both key colours, JPEGs by a margin that survives any
decoder's rounding.

durations: each piece of music lasts as long as the scenes that play it allow
(30 to 90 seconds, the ending's and the game over's no longer than their
scenes), each effect under 3 seconds.

seams: the layers that the stages draw side by side again and again join
without a visible seam: their last column leads into their first no more
abruptly than most neighbouring columns inside the picture do.

    check_pack.py transparency|durations|seams MANIFEST PACK_DIR
"""
import sys
from pathlib import Path

import numpy as np
from PIL import Image

KEYS = np.array([[0, 0, 0], [0, 255, 0]])
JPEG_MARGIN = 8


def read_manifest(path, folder):
    for line in Path(path).read_text(encoding="utf-8").splitlines():
        fields = line.split()
        if fields and fields[0].startswith(folder):
            yield fields[0], fields[-1]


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


def check(path, transparency, _):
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


# MPEG audio layer III: kbps by bitrate index, Hz by rate index, for MPEG-1 and MPEG-2/2.5.
BITRATES = {1: [0, 32, 40, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320],
            2: [0, 8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160]}
RATES = {3: [44100, 48000, 32000], 2: [22050, 24000, 16000], 0: [11025, 12000, 8000]}


def mp3_seconds(path):
    """Sums the samples of every layer III frame."""
    data = Path(path).read_bytes()
    i, seconds = 0, 0.0
    if data[:3] == b"ID3":
        i = 10 + ((data[6] << 21) | (data[7] << 14) | (data[8] << 7) | data[9])
    while i + 4 <= len(data):
        b1, b2 = data[i + 1], data[i + 2]
        version = (b1 >> 3) & 3
        if data[i] != 0xFF or (b1 & 0xE0) != 0xE0 or (b1 >> 1) & 3 != 1 or version == 1:
            raise ValueError(f"no layer III frame at byte {i}")
        mpeg1 = version == 3
        kbps = BITRATES[1 if mpeg1 else 2][b2 >> 4]
        rate = RATES[version][(b2 >> 2) & 3]
        samples = 1152 if mpeg1 else 576
        i += (144000 if mpeg1 else 72000) * kbps // rate + ((b2 >> 1) & 1)
        seconds += samples / rate
    return seconds


# The ending lasts 2201 frames and the game over 601; each plays its tune once
# and would start it again if it ended early, so it must fit.
SCENE_LENGTHS = {"sound/ending.mp3": (30, 2201 / 60), "sound/gameover.mp3": (5, 601 / 60)}


def duration_limits(name, kind):
    if name in SCENE_LENGTHS:
        return SCENE_LENGTHS[name]
    return (30, 90) if kind == "music" else (0.05, 3)


def check_duration(path, kind, name):
    seconds = mp3_seconds(path)
    low, high = duration_limits(name, kind)
    return [] if low <= seconds <= high else [f"lasts {seconds:.2f} s, not {low} to {high:.2f}"]


REPEATING_LAYERS = ["gra/荒野.png", "gra/荒野bk.png", "gra/荒野bk_s.png", "gra/FG_sea.png"]


def check_seam(path, _, __):
    a = np.asarray(Image.open(path).convert("RGBA")).astype(int)
    seam = np.abs(a[:, 0] - a[:, -1]).mean()
    inside = np.percentile(np.abs(a[:, 1:] - a[:, :-1]).mean(axis=(0, 2)), 90)
    return [] if seam <= inside * 2 + 0.5 else [f"seam {seam:.1f} against {inside:.1f} inside"]


def main(what, manifest, pack):
    folder, check_one = {"transparency": ("gra/", check), "durations": ("sound/", check_duration),
                         "seams": ("gra/", check_seam)}[what]
    failures = 0
    for name, kind in read_manifest(manifest, folder):
        if what == "seams" and name not in REPEATING_LAYERS:
            continue
        path = Path(pack) / name
        problems = check_one(path, kind, name) if path.is_file() else ["missing"]
        for problem in problems:
            print(f"{name}: {problem}")
        failures += len(problems)
    print(f"{failures} problem(s)")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main(*sys.argv[1:4]))
