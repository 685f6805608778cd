"""Pictures of the running and swimming stages."""
import math

from . import characters, scenery, ui
from .paint import Layer
from .palette import INK, WHITE, CREAM, GOLD, RED, NAVY, SAND, FOAM, SEA_LIGHT, STONE_LIGHT

# The needle turns clockwise by this many radians per pixel-per-frame of speed.
NEEDLE_RADIANS_PER_SPEED = 2.16 / 150 * 6.28318
DIAL_HUB = (128, 128)


def mash_prompt():
    """Top-left prompt; the pulsing button icon is drawn over (120, 120)."""
    layer = Layer(420, 180)
    layer.ellipse(120, 120, 44, 44, (255, 255, 255, 120))
    layer.rect(170, 88, 410, 154, CREAM, INK, 2.5, radius=12)
    layer.text(290, 112, "連打！", 34, RED, anchor="mm", stroke=2)
    layer.text(290, 141, "MASH BUTTON 1 (A) / SPACE", 13, INK, anchor="mm")
    layer.polygon([(170, 110), (156, 121), (170, 132)], CREAM, INK, 1.2)
    return layer.finish()


def _dial_point(speed, radius):
    phi = speed * NEEDLE_RADIANS_PER_SPEED
    return DIAL_HUB[0] - radius * math.sin(phi), DIAL_HUB[1] + radius * math.cos(phi)


def gauge_dial():
    """The speed dial. Speed 0 reads straight down, where the needle points when
    unturned, and each mark sits where the needle stands at that speed.

    The hero runs behind it, so it is an open ring: a solid rim, a scale on a
    tinted band he shows through, and a clear middle under the needle."""
    layer = Layer(256, 256)
    cx, cy = DIAL_HUB
    layer.ellipse(cx, cy, 122, 122, (60, 64, 84), INK, 3)
    layer.ellipse(cx, cy, 114, 114, (0, 0, 0, 0))
    layer.ellipse(cx, cy, 114, 114, NAVY + (115,))
    layer.ellipse(cx, cy, 62, 62, INK, None)
    layer.ellipse(cx, cy, 60, 60, (0, 0, 0, 0))
    layer.ellipse(cx, cy, 60, 60, NAVY + (40,))
    steps = 120
    for i in range(steps):
        v0, v1 = 45 + 20 * i / steps, 45 + 20 * (i + 1) / steps
        a, b = _dial_point(v0, 108), _dial_point(v1, 108)
        c, d = _dial_point(v1, 96), _dial_point(v0, 96)
        layer.polygon([a, b, c, d], (220, 60, 60, 220))
    for v in range(0, 66):
        if v % 5:
            continue
        long = v % 10 == 0
        layer.capsule(_dial_point(v, 110), _dial_point(v, 94 if long else 100), 2.2 if long else 1.2,
                      WHITE, INK, 0.8)
        if long:
            x, y = _dial_point(v, 78)
            layer.text(x, y, str(v), 20, GOLD, anchor="mm", stroke=2)
    layer.rect(cx - 34, cy - 58, cx + 34, cy - 22, NAVY + (220,), INK, 1.5, radius=8)
    layer.text(cx, cy - 47, "速さ", 18, WHITE, anchor="mm")
    layer.text(cx, cy - 30, "SPEED", 13, STONE_LIGHT, anchor="mm")
    return layer.finish()


def gauge_needle():
    """Points straight down from its pivot (32, 128)."""
    layer = Layer(64, 256)
    layer.polygon([(26, 128), (32, 238), (38, 128), (32, 96)], RED, INK, 1.5)
    layer.ellipse(32, 128, 12, 12, (80, 84, 100), INK, 2)
    layer.ellipse(30, 125, 4, 4, STONE_LIGHT)
    return layer.finish()


def dust_puff():
    layer = Layer(64, 64)
    for dx, dy, r, a in ((0, 4, 26, 110), (-10, -4, 16, 150), (10, -6, 14, 150), (2, 8, 14, 170)):
        layer.ellipse(32 + dx, 32 + dy, r, r * 0.9, SAND + (a,))
    return layer.finish()


def command_sheet():
    layer = Layer(240, 24)
    for slot in range(10):
        ui.command_icon(layer, slot * 24, 0, slot)
    return layer.finish()


def command_prompt():
    """Full-screen overlay: a banner at the top and a legend on the sea, clear
    of the command row and bar over the swimmer's head."""
    layer = Layer(640, 480, ss=2)
    layer.rect(24, 28, 440, 96, CREAM, INK, 2.5, radius=14)
    layer.text(232, 52, "コマンドを入力！", 30, RED, anchor="mm", stroke=1.5)
    layer.text(232, 82, "ENTER THE COMMANDS OVER KADORI'S HEAD", 13, INK, anchor="mm")
    layer.rect(24, 422, 616, 472, (20, 40, 80, 190), None, 0, radius=10)
    # each command's icon, its pad buttons and its keys
    legend = [((4,), "BUTTON 5 / 7", "KEY A / D"), ((5,), "BUTTON 6 / 8", "KEY S / F"),
              ((6, 7, 8, 9), "D-PAD 十字キー", "ARROW KEYS")]
    x = 40
    for slots, pad, keys in legend:
        for slot in slots:
            ui.command_icon(layer, x, 435, slot)
            x += 26
        layer.text(x + 4, 438, pad, 13, WHITE, anchor="lm")
        layer.text(x + 4, 458, keys, 13, CREAM, anchor="lm")
        x += 140
    return layer.finish()


# The success sign is drawn 128 pixels left of the swimmer. Once the camera
# has caught up with him, a second or so into the stage, he is at x 100 or
# further right, and the faster he swims the further right he is: its words
# stay on the screen for as long as he does while they lie between these
# columns of the picture. (The failure sign, 50 pixels left of him, keeps its
# words left of column 46.)
SUCCESS_WORDS = (32, 124)


def success_sign():
    """A burst with the words just behind the swimmer's head, where they stay
    on the screen wherever the camera has him."""
    layer = Layer(256, 64)
    cx = sum(SUCCESS_WORDS) / 2
    for i in range(12):
        a = math.radians(i * 30)
        layer.polygon([(cx, 32), (cx + 84 * math.cos(a - 0.09), 32 + 28 * math.sin(a - 0.09)),
                       (cx + 84 * math.cos(a + 0.09), 32 + 28 * math.sin(a + 0.09))], GOLD + (150,))
    layer.text(cx, 25, "成功！", 28, GOLD, anchor="mm", stroke=2.5)
    layer.text(cx, 51, "GREAT!", 13, WHITE, anchor="mm", stroke=1.5)
    return layer.finish()


def miss_sign():
    """Hangs 50 pixels left of the swimmer: a plate in the picture's left half,
    which stays on the screen however far right the camera has him."""
    layer = Layer(100, 60)
    layer.rect(3, 8, 45, 52, (70, 80, 120), INK, 2, radius=8)
    layer.text(24, 25, "ミス", 19, WHITE, anchor="mm", stroke=1.5)
    layer.text(24, 43, "MISS", 13, (200, 210, 240), anchor="mm")
    return layer.finish()


def splash_drop():
    layer = Layer(32, 32)
    layer.ellipse(16, 17, 11, 11, SEA_LIGHT + (170,))
    layer.ellipse(16, 17, 7, 7, FOAM + (230,))
    layer.ellipse(13, 13, 3, 3, WHITE)
    return layer.finish()


def pictures():
    return {
        "gra/BG_sky.png": scenery.sky,
        "gra/荒野bk.png": scenery.wasteland_far,
        "gra/荒野.png": scenery.wasteland_near,
        "gra/kadori1.png": characters.hero_run_sheet,
        "gra/kadori5.png": lambda: characters.hero_run_sheet(determined=True),
        "gra/renda.png": mash_prompt,
        "gra/ボタン1.png": lambda: ui.button_icon(1),
        "gra/taco_base.png": gauge_dial,
        "gra/taco_pointer.png": gauge_needle,
        "gra/dust.png": dust_puff,
        "gra/kadori3.png": characters.hero_swim_sheet,
        "gra/FG_sea.png": scenery.sea_front,
        "gra/荒野bk_s.png": scenery.coast_far,
        "gra/commands.png": command_sheet,
        "gra/cmdirero.png": command_prompt,
        "gra/correct.png": success_sign,
        "gra/miss.png": miss_sign,
        "gra/splash.png": splash_drop,
    }
