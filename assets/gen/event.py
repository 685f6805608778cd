"""Pictures of the event stage: Gonta the ox blocks the bridge."""
from . import characters, ui
from .ox import draw_ox
from .paint import Layer, vertical_gradient
from .palette import (INK, WHITE, CREAM, GOLD, RED, PINK, ORANGE, PURPLE, BLUE, ZENITH, SKY_HIGH,
                      SKY_TOP, SKY_MID, SKY_LOW, BARK, BARK_DARK, SEA, SEA_LIGHT, HERO)

# Where the stage draws its prompt, meters and icons; the pictures keep
# these places calm and the cheers keep clear of them. Below the place of the
# prompt and bars the panel shows the three tasks, the current one lit.
PANEL = (140, 54, 500, 188)
STEPS_Y = 174
STEPS = [("1", "STROKE"), ("2", "PRAISE"), ("3", "PUSH")]
STROKE_METER = (157, 104, 483, 124)
PRAISE_METER = (159, 125, 481, 145)
# Each task's prompt card (the stroking one sways 10 pixels to either side).
STROKE_CARD = (157, 64, 483, 102)
PRAISE_CARD = (159, 64, 481, 120)
PUSH_CARD = (160, 64, 480, 136)
# The push icons' centres: the picture joins them with a "together" sign.
PUSH_ICONS = (170, 470)
ICON_Y = 240
DECK = 440  # the bridge deck: the actors stand below the big push icons


def bridge_scene():
    """The bridge home."""
    img = vertical_gradient(640, 480, [(0, ZENITH), (0.1, SKY_HIGH), (0.3, SKY_TOP), (0.5, SKY_MID),
                                       (0.75, SKY_LOW), (1, SKY_LOW)])
    layer = Layer(640, 480, ss=2)
    layer.polygon([(0, 300), (140, 250), (300, 290), (470, 240), (640, 280), (640, 480), (0, 480)],
                  (134, 164, 112))
    layer.rect(0, DECK + 4, 640, 480, SEA)
    for y in (DECK + 16, DECK + 30):
        for x in range(0, 640, 80):
            layer.capsule((x + (y % 40), y), (x + 30 + (y % 40), y), 1.5, SEA_LIGHT)
    layer.rect(0, DECK - 4, 640, DECK + 12, BARK, INK, 1.5)
    for x in range(0, 640, 32):
        layer.line([(x, DECK - 3), (x, DECK + 11)], BARK_DARK, 1.2)
    for x in range(20, 640, 120):
        layer.rect(x, DECK + 12, x + 14, 480, BARK_DARK, INK, 1.5)
    layer.rect(0, DECK - 42, 640, DECK - 36, BARK, INK, 1.2)
    for x in range(10, 640, 60):
        layer.rect(x, DECK - 42, x + 8, DECK - 4, BARK, INK, 1.2)
    img.alpha_composite(layer.finish())
    return img


def _task_panel(layer, step, card, meter=None):
    """The panel of task `step`, as it rests between the prompt's fading out
    and the next task: a frame, an empty holder where the prompt card comes,
    the meter's empty scale, and the row of the three tasks with this one lit
    and a lit arrow on to the next. The prompt and the bars are drawn over it;
    nothing of it lies under their words."""
    x1, y1, x2, y2 = PANEL
    layer.rect(x1, y1, x2, y2, (30, 30, 60, 170), (200, 200, 230), 1.5, radius=12)
    left, top, right, bottom = card
    layer.rect(left + 2, top + 2, right - 2, bottom - 2, (14, 14, 34, 210), (90, 90, 130), 1,
               radius=min(12, (bottom - top) / 3))
    layer.line([(left + 14, top + 4), (right - 14, top + 4)], (8, 8, 20), 2)
    layer.line([(x1 + 12, STEPS_Y - 13), (x2 - 12, STEPS_Y - 13)], (120, 120, 160), 1)
    if meter:
        left, top, right, bottom = meter
        layer.rect(left, top, right, bottom, (20, 20, 40, 220), None, 0, radius=3)
        for i in range(1, 4):
            x = left + (right - left) * i / 4
            layer.line([(x, bottom - 6), (x, bottom - 1)], (110, 110, 150), 1.5)
    pitch = (x2 - x1) / len(STEPS)
    for i, (number, word) in enumerate(STEPS):
        cx = x1 + pitch * (i + 0.5)
        lit = i == step
        layer.ellipse(cx - 38, STEPS_Y, 8, 8, GOLD if lit else (80, 80, 120))
        layer.text(cx - 38, STEPS_Y + 0.5, number, 12, INK if lit else (200, 200, 230), anchor="mm")
        layer.text(cx - 25, STEPS_Y + 0.5, word, 13, GOLD if lit else (180, 180, 215), anchor="lm")
        if i < len(STEPS) - 1:
            ax = x1 + pitch * (i + 1) - 4
            layer.polygon([(ax, STEPS_Y - 4), (ax + 6, STEPS_Y), (ax, STEPS_Y + 4)],
                          GOLD if lit else (120, 120, 160))


def _together_sign(layer):
    """Joins the two push icons: both are pressed at the same moment."""
    left, right = PUSH_ICONS
    y = ICON_Y
    a, b = left + 52, right - 52
    layer.line([(a + 8, y), (b - 8, y)], WHITE, 4)
    layer.polygon([(a, y), (a + 14, y - 9), (a + 14, y + 9)], WHITE, INK, 1)
    layer.polygon([(b, y), (b - 14, y - 9), (b - 14, y + 9)], WHITE, INK, 1)
    layer.rect(270, y - 22, 370, y + 22, CREAM, INK, 2, radius=10)
    layer.text(320, y - 8, "同時に！", 17, RED, anchor="mm")
    layer.text(320, y + 11, "TOGETHER", 13, INK, anchor="mm")


def _scene(draw_actors, step=None, card=None, meter=None):
    img = bridge_scene()
    layer = Layer(640, 480, ss=2)
    if step is not None:
        _task_panel(layer, step, card, meter)
    draw_actors(layer)
    img.alpha_composite(layer.finish())
    return img


def stroke_scene():
    def actors(layer):
        draw_ox(layer, 380, DECK, 1.0, "lying", "grumpy", facing=-1)
        pose = dict(lean=20, hip=(0, -28), legs=((-30, 40), (40, 70)), arms=((40, 40), (100, 10)),
                    face="happy")
        characters.draw_pose(layer, HERO, "hero", pose, 200, DECK, k=1.4)
        layer.text(300, 300, "♪", 30, PINK, anchor="mm", stroke=2)
    return _scene(actors, step=0, card=STROKE_CARD, meter=STROKE_METER)


def praise_scene():
    def actors(layer):
        draw_ox(layer, 390, DECK, 1.0, "lying", "sleepy", facing=-1)
        pose = dict(legs=((-12, 5), (12, 5)), arms=((160, 30), (165, 20)), face="happy")
        characters.draw_pose(layer, HERO, "hero", pose, 150, DECK, k=1.4)
    return _scene(actors, step=1, card=PRAISE_CARD, meter=PRAISE_METER)


def push_scene():
    def actors(layer):
        _together_sign(layer)
        draw_ox(layer, 330, DECK, 1.0, "standing", "grumpy", facing=1)
        pose = dict(lean=42, hip=(0, -28), legs=((-50, 10), (30, 50)), arms=((80, 10), (85, 5)),
                    face="angry", tails=230)
        characters.draw_pose(layer, HERO, "hero", pose, 186, DECK, k=1.4)
    return _scene(actors, step=2, card=PUSH_CARD)


def closing_frame(n):
    """The ox ambles off the bridge; the last frame holds the open road."""
    img = bridge_scene()
    layer = Layer(640, 480, ss=2)
    ox_x = 330 + n * 60
    if ox_x < 820:
        draw_ox(layer, ox_x, DECK, 1.0, "standing", "happy", facing=1, step=n)
    wave = 160 if n % 2 else 140
    pose = dict(legs=((-10, 5), (10, 5)), arms=((-20, 30), (wave, 20)), face="happy")
    characters.draw_pose(layer, HERO, "hero", pose, 150, DECK, k=1.4)
    if n == 7:
        layer.rect(170, 60, 470, 150, CREAM, INK, 3, radius=16)
        layer.text(320, 96, "道があいた！", 36, RED, anchor="mm", stroke=2)
        layer.text(320, 134, "THE WAY HOME IS OPEN!", 16, INK, anchor="mm")
    img.alpha_composite(layer.finish())
    return img


def finale_scene():
    def actors(layer):
        draw_ox(layer, 330, DECK, 1.0, "standing", "happy", facing=1)
        pose = dict(legs=((-10, 5), (10, 5)), arms=((-20, 30), (150, 20)), face="happy")
        characters.draw_pose(layer, HERO, "hero", pose, 150, DECK, k=1.4)
    return _scene(actors)


CHEERS = [("いいぞ！", "NICE!", (80, 56)), ("えらい！", "GOOD OX!", (560, 80)),
          ("すごい！", "WOW!", (78, 170)), ("かわいい！", "CUTE!", (562, 190)),
          ("りっぱ！", "SPLENDID!", (84, 290)), ("さすが！", "BRAVO!", (556, 300)),
          ("がんばれ！", "GO ON!", (96, 410)), ("最高！", "THE BEST!", (544, 410)),
          ("天才！", "GENIUS!", (196, 326)), ("つよい！", "STRONG!", (444, 326)),
          ("いい子！", "GOOD BOY!", (320, 440)), ("やさしい！", "GENTLE!", (200, 440)),
          ("もう一息！", "ALMOST!", (440, 440)), ("ナイス！", "NICE ONE!", (230, 30)),
          ("ブラボー！", "BRAVO!", (410, 30)), ("ありがとう！", "THANKS!", (320, 368))]
CHEER_COLORS = [RED, ORANGE, PURPLE, BLUE, PINK, (40, 140, 90)]


def cheer(i):
    jp, en, (x, y) = CHEERS[i]
    layer = Layer(640, 480, ss=2)
    w = 16 * len(jp) + 30
    layer.ellipse(x, y, w / 2 + 6, 28, WHITE, INK, 2)
    layer.polygon([(x - 8, y + 22), (x + 10, y + 24), (x + (14 if x < 320 else -14), y + 42)], WHITE)
    layer.text(x, y - 5, jp, 17, CHEER_COLORS[i % len(CHEER_COLORS)], anchor="mm")
    layer.text(x, y + 14, en, 12, INK, anchor="mm")
    return layer.finish()


def prompt(width, height, jp, en, color):
    layer = Layer(width, height)
    layer.rect(2, 2, width - 2, height - 2, CREAM, INK, 2, radius=min(12, height / 3))
    jp_size = min(height * 0.62, 34)
    layer.text(14, height * (0.5 if height < 50 else 0.4), jp, jp_size, color, anchor="lm", stroke=1.5)
    if height < 50:
        layer.text(width - 12, height / 2, en, 12, INK, anchor="rm")
    else:
        layer.text(width / 2, height * 0.8, en, 12, INK, anchor="mm")
    return layer.finish()


def _pressed_pair(layer, x, y, labels, round_caps):
    """Two controls side by side, both pushed down at once: press marks over
    both and one bracket under the pair."""
    for i, label in enumerate(labels):
        cx = x + 17 + 34 * i
        for dx in (-6, 0, 6):
            layer.line([(cx + dx, y - 15), (cx + dx, y - 10)], INK, 1.5)
        if round_caps:
            layer.ellipse(cx, y + 2, 13, 13, BLUE, INK, 1.5)
        else:
            layer.rect(cx - 13, y - 10, cx + 13, y + 14, WHITE, INK, 1.5, radius=4)
            layer.line([(cx - 11, y + 11), (cx + 11, y + 11)], (200, 196, 186), 2)
        layer.text(cx, y + 2.5, label, 13, WHITE if round_caps else INK, anchor="mm")
    layer.line([(x + 6, y + 19), (x + 6, y + 22), (x + 62, y + 22), (x + 62, y + 19)], RED, 2)


def push_prompt():
    """Push: the stick presses, or Q and W, held down together. Pressed one
    after the other they do not count, so the prompt pictures both going down
    at the same moment, for the pad and for the keyboard."""
    layer = Layer(320, 72)
    layer.rect(2, 2, 318, 70, CREAM, INK, 2, radius=12)
    layer.text(14, 20, "同時におせ！", 24, BLUE, anchor="lm", stroke=1.5)
    _pressed_pair(layer, 170, 22, ("L3", "R3"), round_caps=True)
    layer.text(248, 24, "/", 16, INK, anchor="mm")
    _pressed_pair(layer, 252, 22, ("Q", "W"), round_caps=False)
    layer.text(160, 58, "PRESS L3 + R3 / Q + W TOGETHER", 13, INK, anchor="mm")
    return layer.finish()


def pictures():
    out = {
        "gra/kadori5.bmp": stroke_scene,
        "gra/kadori6.bmp": praise_scene,
        "gra/kadori7.bmp": push_scene,
        "gra/kadori8.bmp": finale_scene,
        "gra/nadero.png": lambda: prompt(326, 38, "なでろ！", "CIRCLE THE STICK / HOLD E", RED),
        "gra/homero.png": lambda: prompt(322, 56, "ほめろ！", "MASH BUTTONS 1-4 (A B X Y) / SPACE V X Z",
                                 ORANGE),
        "gra/ose.png": push_prompt,
    }
    for n in (2, 3, 4, 11, 12):
        out[f"gra/ボタン{n}.png"] = lambda n=n: ui.button_icon(n)
    for i in range(16):
        out[f"gra/cheer_{i:03d}.bmp"] = lambda i=i: cheer(i)
    for n in range(8):
        out["gra/put.png" if n == 0 else f"gra/put{n + 1}.png"] = lambda n=n: closing_frame(n)
    return out
