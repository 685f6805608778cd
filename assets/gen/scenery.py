"""Backdrops and scrolling layers. A layer that repeats is built from waves
whose periods divide its width and from features drawn at x and x ± width,
so its two ends meet without a seam."""
import math

import numpy as np
from PIL import Image

from .paint import Layer, vertical_gradient
from .palette import (ZENITH, SKY_HIGH, SKY_TOP, SKY_MID, SKY_LOW, SAND, SAND_DARK, ROCK, MESA, MESA_FAR, SEA,
                      SEA_DEEP, SEA_LIGHT, FOAM, GRASS, LEAF, LEAF_DARK, BARK, NIGHT, INK)


def _profile(width, base, waves):
    """Heights of a silhouette: base + sum of amp * sin(2 pi k x / width + phase)."""
    x = np.arange(width)
    y = np.full(width, float(base))
    for amp, k, phase in waves:
        y += amp * np.sin(2 * np.pi * k * x / width + phase)
    return y


def _fill_below(rgba, top, color, shade=None):
    h, w = rgba.shape[:2]
    rows = np.arange(h)[:, None]
    mask = rows >= top[None, :]
    rgba[mask, :3] = color
    rgba[mask, 3] = 255
    if shade is not None:
        edge = mask & (rows < top[None, :] + 3)
        rgba[edge, :3] = shade
    return mask


# A day sky that deepens to a dark blue overhead.
DAY_SKY = [(0, ZENITH), (0.1, SKY_HIGH), (0.3, SKY_TOP), (0.6, SKY_MID), (1.0, SKY_LOW)]


def sky(width=640, height=480):
    img = vertical_gradient(width, height, DAY_SKY)
    layer = Layer(width, height, ss=2)
    layer.ellipse(500, 110, 34, 34, (255, 236, 170, 90))
    layer.ellipse(500, 110, 24, 24, (255, 246, 206))
    for cx, cy, s in ((110, 80, 1.0), (300, 150, 0.7), (430, 60, 0.8), (600, 190, 0.6),
                      (40, 210, 0.5)):
        for dx, dy, r in ((-30, 6, 18), (-8, -6, 24), (18, 2, 20), (38, 8, 14)):
            layer.ellipse(cx + dx * s, cy + dy * s, r * s * 1.3, r * s, (255, 252, 244, 230))
    img.alpha_composite(layer.finish())
    return img


def wasteland_far(width=1024, height=480):
    """Mesas and plains at the horizon, solid from the mesas down."""
    a = np.zeros((height, width, 4), np.uint8)
    far = _profile(width, 300, [(26, 3, 0.4), (14, 7, 1.3), (6, 13, 2.0)])
    mesa = np.where(np.sin(2 * np.pi * 4 * np.arange(width) / width + 0.8) > 0.45, 230.0, 330.0)
    mesa = np.minimum(mesa + 1.5 * np.sin(2 * np.pi * 31 * np.arange(width) / width), 335)
    _fill_below(a, far, MESA_FAR)
    _fill_below(a, mesa, MESA, (226, 160, 120))
    plain = _profile(width, 360, [(4, 5, 0.2), (2, 17, 1.0)])
    _fill_below(a, plain, (206, 158, 104), (226, 184, 130))
    _fill_below(a, np.full(width, 400.0), (192, 142, 94))
    return Image.fromarray(a, "RGBA")


def _wrap_positions(x, width, margin=80):
    out = [x]
    if x < margin:
        out.append(x + width)
    if x > width - margin:
        out.append(x - width)
    return out


def wasteland_near(width=1280, height=480, ground=420):
    """The plain the hero runs on: its top edge is the feet line."""
    layer = Layer(width, height, ss=2)
    rng = np.random.RandomState(7)
    for x0 in range(0, width, 160):
        for x in _wrap_positions(x0 + 40 + rng.randint(60), width):
            kind = rng.randint(3)
            if kind == 0:  # boulder
                layer.ellipse(x, ground - 8, 34, 22, ROCK, INK, 1.5)
                layer.ellipse(x - 8, ground - 16, 14, 6, (182, 130, 100))
            elif kind == 1:  # dry bush
                for a in range(-60, 61, 20):
                    r = math.radians(a)
                    layer.capsule((x, ground), (x + 26 * math.sin(r), ground - 28 * math.cos(r)),
                                  1.6, (150, 118, 70), INK, 0.8)
            else:  # cactus
                layer.capsule((x, ground), (x, ground - 62), 7, (90, 140, 88), INK, 1.5)
                layer.capsule((x, ground - 30), (x + 16, ground - 30), 4, (90, 140, 88), INK, 1.5)
                layer.capsule((x + 16, ground - 30), (x + 16, ground - 46), 4, (90, 140, 88), INK, 1.5)
    img = layer.finish()
    a = np.array(img)
    a[ground:, :, :3] = SAND
    a[ground:, :, 3] = 255
    a[ground:ground + 3, :, :3] = SAND_DARK
    # pebbles and streaks, periodic so the ends meet
    xs = np.arange(width)
    for row, k, amp, color in ((432, 20, 3, SAND_DARK), (446, 12, 4, (196, 150, 96)),
                               (462, 28, 2, SAND_DARK)):
        ys = (row + amp * np.sin(2 * np.pi * k * xs / width)).astype(int)
        on = np.sin(2 * np.pi * k * 3 * xs / width) > 0.3
        a[ys[on], xs[on], :3] = color
        a[ys[on] + 1, xs[on], :3] = color
    return Image.fromarray(a, "RGBA")


def coast_far(width=1200, height=480):
    """The far shore seen across the strait, and the open sea up to the swimmer."""
    a = np.zeros((height, width, 4), np.uint8)
    hills = _profile(width, 262, [(30, 2, 0.3), (12, 5, 1.7), (5, 11, 0.9)])
    _fill_below(a, hills, (120, 146, 150))
    near_hills = _profile(width, 292, [(14, 3, 2.2), (6, 8, 0.4)])
    _fill_below(a, near_hills, (88, 126, 112), (110, 150, 120))
    _fill_below(a, np.full(width, 306.0), SEA_LIGHT, FOAM)
    t = np.clip((np.arange(height) - 306) / 60.0, 0, 1)[:, None]
    color = (np.array(SEA_LIGHT) * (1 - t) + np.array(SEA) * t).astype(np.uint8)
    a[308:, :, :3] = color[308:, None, :]
    xs = np.arange(width)
    for row in range(316, 350, 9):
        on = np.sin(2 * np.pi * 40 * xs / width + row) > 0.7
        a[row, xs[on], :3] = FOAM
    return Image.fromarray(a, "RGBA")


def sea_front(width=960, height=480, surface=340):
    """The sea in front of the swimmer: its surface passes his reference point."""
    a = np.zeros((height, width, 4), np.uint8)
    xs = np.arange(width)
    top = surface - 2 + 3 * np.sin(2 * np.pi * 8 * xs / width) + 1.5 * np.sin(2 * np.pi * 19 * xs / width + 1)
    rows = np.arange(height)[:, None]
    body = rows >= top[None, :]
    depth = np.clip((rows - surface) / 140.0, 0, 1)
    color = np.array(SEA) * (1 - depth) + np.array(SEA_DEEP) * depth
    a[..., :3] = np.broadcast_to(color[:, None, :], (height, width, 3)).astype(np.uint8)
    a[..., 3] = np.where(body, 255, 0)
    crest = body & (rows < top[None, :] + 3)
    a[crest, :3] = FOAM
    for row, k in ((360, 24), (384, 16), (412, 30), (440, 12), (466, 20)):
        on = np.sin(2 * np.pi * k * xs / width + row * 0.1) > 0.8
        a[row, xs[on], :3] = SEA_LIGHT
    return Image.fromarray(a, "RGBA")


def forest_back(width=640, height=480):
    """The bandits' forest at dusk: opaque."""
    img = vertical_gradient(width, height, [(0, NIGHT), (0.6, (52, 46, 90)), (1.0, (90, 60, 84))])
    layer = Layer(width, height, ss=2)
    layer.ellipse(470, 90, 40, 40, (250, 240, 200, 70))
    layer.ellipse(470, 90, 30, 30, (246, 236, 196))
    rng = np.random.RandomState(3)
    for depth, color, count in (((0.6), (40, 52, 76), 9), ((0.8), (30, 44, 60), 7)):
        for i in range(count):
            x = i * width / (count - 1) + rng.randint(-20, 20)
            h = 220 + rng.randint(80)
            top = 440 - h * depth
            layer.polygon([(x, top), (x - 50 * depth, 440), (x + 50 * depth, 440)], color)
    layer.rect(0, 436, width, height, (36, 34, 50))
    img.alpha_composite(layer.finish())
    return img


def forest_front(width=640, height=480):
    """Foreground trunks and leaves at the edges, open in the middle."""
    layer = Layer(width, height, ss=2)
    for x, w in ((22, 30), (612, 34)):
        layer.rect(x - w / 2, -10, x + w / 2, height + 10, BARK, INK, 2)
        layer.rect(x - w / 2 + 6, -10, x - w / 2 + 11, height + 10, (124, 86, 64))
    # The canopy is lit from below by the clearing, so its tops stay in shadow.
    clumps = ((0, 20, 90), (90, 0, 70), (640, 10, 100), (550, -10, 70), (320, -40, 60),
              (220, -30, 50), (420, -30, 54))
    for cx, cy, r in clumps:
        layer.ellipse(cx, cy, r * 1.2, r, CANOPY, INK, 2)
    for cx, cy, r in clumps:
        layer.ellipse(cx, cy + r * 0.45, r * 0.9, r * 0.5, LEAF_DARK)
        for dx, dy, size in ((-0.55, 0.62, 0.3), (0.02, 0.74, 0.36), (0.5, 0.6, 0.26)):
            layer.ellipse(cx + dx * r, cy + dy * r, r * size, r * size * 0.5, LEAF)
    return layer.finish()


CANOPY = (14, 30, 32)


def village(width=640, height=480, ground=420, evening=False):
    """Ostra village, where the journey ends."""
    stops = ([(0, (90, 80, 150)), (0.6, (246, 160, 110)), (1.0, (252, 214, 150))] if evening
             else [(0, SKY_TOP), (0.6, SKY_MID), (1.0, SKY_LOW)])
    img = vertical_gradient(width, height, stops)
    layer = Layer(width, height, ss=2)
    layer.ellipse(120, 300, 60, 60, (255, 214, 150, 180))
    layer.polygon([(0, 330), (160, 260), (330, 320), (520, 250), (640, 300), (640, ground), (0, ground)],
                  (120, 150, 110))
    for x, w, h, roof in ((180, 90, 70, (176, 70, 56)), (300, 70, 56, (150, 90, 60)),
                          (410, 110, 80, (176, 70, 56))):
        layer.rect(x, ground - h, x + w, ground, (232, 214, 180), INK, 1.5)
        layer.polygon([(x - 12, ground - h), (x + w / 2, ground - h - 40), (x + w + 12, ground - h)],
                      roof, INK, 1.5)
        layer.rect(x + w / 2 - 10, ground - 30, x + w / 2 + 10, ground, BARK, INK, 1)
    layer.rect(0, ground, width, height, GRASS)
    layer.rect(0, ground, width, ground + 3, (96, 132, 70))
    img.alpha_composite(layer.finish())
    return img
