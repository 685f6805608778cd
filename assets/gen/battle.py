"""Pictures of the bandit battle (the awakening's sheets are in awakening.py)."""
import math

import numpy as np
from PIL import Image

from . import characters, scenery
from .paint import Layer, vertical_gradient
from .palette import (INK, WHITE, CREAM, GOLD, RED, CRIMSON, STONE, STONE_LIGHT, LEAF, LEAF_LIGHT,
                      NEAR_BLACK, HERO)

# The rage fill box, in the frame's own coordinates (the frame is drawn at (20, 5)).
FILL_LEFT, FILL_TOP, FILL_RIGHT, FILL_BOTTOM = 3, 3, 140, 30


def block():
    layer = Layer(32, 32)
    layer.rect(1, 1, 31, 31, STONE, (60, 56, 70), 1, radius=3)
    layer.rect(3, 3, 29, 12, STONE_LIGHT, radius=2)
    layer.rect(1, 1, 31, 7, LEAF, radius=3)
    for x in (5, 13, 22):
        layer.ellipse(x, 7, 3, 2.5, LEAF_LIGHT)
    layer.line([(8, 20), (16, 24), (14, 29)], (90, 86, 100), 1)
    return layer.finish()


def gauge_frame():
    """Frame of the rage gauge; its window lets the fill show through."""
    layer = Layer(212, 34)
    layer.rect(0, 0, 144, 34, (120, 86, 60), INK, 0, radius=4)
    layer.rect(FILL_LEFT, FILL_TOP, FILL_RIGHT, FILL_BOTTOM, (0, 0, 0, 0))
    layer.rect(146, 2, 210, 32, CRIMSON, INK, 1.5, radius=6)
    layer.text(178, 11, "怒り", 14, GOLD, anchor="mm", stroke=1)
    layer.text(178, 25.5, "RAGE", 12, WHITE, anchor="mm")
    img = layer.finish()
    a = np.array(img)
    a[FILL_TOP:FILL_BOTTOM, FILL_LEFT:FILL_RIGHT, 3] = 0
    return Image.fromarray(a, "RGBA")


def rage_cells():
    """Thirty cells of the full gauge: flames running along a gold bar."""
    sheet = Image.new("RGBA", (750, 180), (0, 0, 0, 0))
    xs = np.arange(150)[None, :]
    ys = np.arange(30)[:, None]
    for i in range(30):
        t = i / 30.0
        flame = 0.5 + 0.5 * np.sin(2 * np.pi * (xs / 25.0 - t * 2) + ys / 6.0)
        glow = np.clip(1.0 - np.abs(ys - 15) / 15.0, 0, 1)
        heat = np.clip(0.35 + 0.65 * flame * glow, 0, 1)
        rgb = np.stack([np.full_like(heat, 250), 70 + 170 * heat, 40 + 60 * heat ** 3], axis=-1)
        a = np.zeros((30, 150, 4), np.uint8)
        a[..., :3] = np.clip(rgb, 1, 254).astype(np.uint8)
        a[..., 3] = 255
        cell = Image.fromarray(a, "RGBA")
        # white on a dark plate, so the word reads over the flames; the
        # plate's rim glows with the flames' beat
        layer = Layer(150, 30)
        glow = 0.5 + 0.5 * math.sin(2 * math.pi * t)
        rim = tuple(int(a + (b - a) * glow) for a, b in zip(GOLD, WHITE))
        layer.rect(40, 6, 106, 27, INK + (235,), rim, 1.5, radius=6)
        layer.text(73, 16.5, "MAX", 18, WHITE, anchor="mm")
        cell.alpha_composite(layer.finish())
        sheet.paste(cell, ((i % 5) * 150, (i // 5) * 30))
    return sheet


def rage_picture():
    """Shown behind the black cover while the hero's rage takes hold."""
    img = vertical_gradient(640, 480, [(0, (60, 6, 14)), (0.5, CRIMSON), (1.0, (70, 8, 18))])
    layer = Layer(640, 480, ss=2)
    for i in range(36):
        a = math.radians(i * 10)
        layer.polygon([(320, 240), (320 + 700 * math.cos(a - 0.05), 240 + 700 * math.sin(a - 0.05)),
                       (320 + 700 * math.cos(a + 0.05), 240 + 700 * math.sin(a + 0.05))],
                      (255, 120, 60, 90 if i % 2 else 50))
    # the far fist drawn back at his side and the headband's tails streaming
    # out behind: raised behind the head, either would read as a round ear
    pose = dict(characters.BATTLE[4], arms=((-35, 70), (40, 70)), item=None, tails=245)
    characters.draw_pose(layer, HERO, "hero", pose, 330, 780, k=7.0)
    img.alpha_composite(layer.finish())
    img = _darken_edges(img)
    words = Layer(640, 480, ss=2)
    words.text(320, 80, "激怒", 96, GOLD, anchor="mm", stroke=6, stroke_fill=CRIMSON)
    words.text(320, 146, "RAGE AWAKENS", 24, WHITE, anchor="mm", stroke=2, stroke_fill=CRIMSON)
    img.alpha_composite(words.finish())
    return img


def _darken_edges(img):
    """A vignette: the rays burn out into darkness at the picture's rim."""
    a = np.array(img).astype(float)
    y, x = np.mgrid[0:480, 0:640]
    rim = np.minimum(np.minimum(x, 639 - x) / 120.0, np.minimum(y, 479 - y) / 40.0)
    a[..., :3] *= (0.25 + 0.75 * np.clip(rim, 0, 1) ** 0.7)[..., None]
    return Image.fromarray(np.rint(a).astype(np.uint8), "RGBA")


def black_cover():
    return Image.new("RGBA", (640, 480), NEAR_BLACK + (255,))


def explanation():
    layer = Layer(440, 300, ss=2)
    layer.rect(4, 4, 436, 296, (36, 30, 60, 235), GOLD, 3, radius=16)
    layer.text(220, 40, "山賊をたおせ！", 34, GOLD, anchor="mm", stroke=2)
    layer.text(220, 72, "DEFEAT THE BANDIT CHIEF", 14, WHITE, anchor="mm")
    # what each control does, with the pad's button and the keyboard's key
    rows = [("こうげき", "ATTACK", "BUTTON 3 (X) / X"), ("ジャンプ", "JUMP", "BUTTON 4 (Y) / Z"),
            ("いどう", "MOVE", "STICK ← → / ARROW KEYS"),
            ("怒りゲージ", "RAGE GAUGE", "FULL: YOU AWAKEN")]
    for i, (jp, en, control) in enumerate(rows):
        y = 104 + i * 36
        layer.text(34, y - 6, jp, 16, WHITE, anchor="lm")
        layer.text(34, y + 10, en, 12, STONE_LIGHT, anchor="lm")
        layer.text(160, y + 2, control, 15, CREAM, anchor="lm")
    layer.rect(70, 240, 370, 286, RED, INK, 2, radius=10)
    layer.text(220, 253, "ボタン3でスタート", 17, WHITE, anchor="mm")
    layer.text(220, 274, "START: BUTTON 3 (X) / X", 13, CREAM, anchor="mm")
    return layer.finish()


def pictures():
    return {
        "gra/block.png": block,
        "gra/tree.png": scenery.forest_front,
        "gra/treeback.png": scenery.forest_back,
        "gra/bar.bmp": gauge_frame,
        "gra/kadori4.png": characters.hero_battle_sheet,
        "gra/sanzoku1.png": lambda: characters.bandit_sheet(boss=False),
        "gra/sanzoku22.png": lambda: characters.bandit_sheet(boss=True),
        "gra/hunnubar.png": rage_cells,
        "gra/gekido.png": rage_picture,
        "gra/black.png": black_cover,
        "gra/explainbattle.png": explanation,
    }
