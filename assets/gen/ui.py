"""Shared on-screen furniture: the pad's button icons and the swimming stage's command icons."""
import math

from .paint import Layer
from .palette import INK, WHITE, RED, ORANGE, PURPLE

BUTTON_COLORS = {1: (226, 70, 58), 2: (244, 180, 40), 3: (60, 120, 220), 4: (60, 170, 110),
                 11: (140, 90, 200), 12: (230, 100, 170)}


# The stick presses and the keys that stand in for them.
STICK_PRESSES = {11: ("L3", "Q"), 12: ("R3", "W")}


def button_icon(number):
    """A round pad button, 200 x 200, centred on (100, 100): it is drawn
    scaled about that point."""
    if number in STICK_PRESSES:
        return stick_press_icon(number)
    layer = Layer(200, 200)
    color = BUTTON_COLORS[number]
    dark = tuple(int(c * 0.6) for c in color)
    layer.ellipse(100, 104, 92, 92, dark, INK, 5)
    layer.ellipse(100, 96, 86, 86, color)
    layer.ellipse(84, 70, 40, 26, tuple(min(255, c + 70) for c in color))
    text = str(number)
    size = 120 if number < 10 else 96
    layer.text(100, 100, text, size, WHITE, anchor="mm", stroke=7)
    return layer.finish()


def stick_press_icon(number):
    """A stick pressed in, about 90 pixels across in the middle of its 200 x 200
    picture: at its own size it stands beside the scene, and it still fills
    the screen when the task swells it five times. It names the stick press
    and the key that does it."""
    layer = Layer(200, 200)
    color = BUTTON_COLORS[number]
    dark = tuple(int(c * 0.6) for c in color)
    stick, key = STICK_PRESSES[number]
    layer.ellipse(100, 102, 41, 41, dark, INK, 3)
    layer.ellipse(100, 98, 37, 37, color)
    layer.ellipse(100, 98, 25, 25, tuple(min(255, c + 50) for c in color))
    layer.ellipse(92, 84, 12, 7, tuple(min(255, c + 100) for c in color))
    layer.text(100, 92, stick, 30, WHITE, anchor="mm", stroke=3)
    layer.rect(86, 112, 114, 134, WHITE, INK, 2, radius=5)
    layer.text(100, 123.5, key, 18, INK, anchor="mm")
    return layer.finish()


def command_icon(layer, x, y, slot):
    """One 24 x 24 command icon at (x, y); slots as the swimming stage numbers them."""
    cx, cy = x + 12, y + 12
    if slot < 4:
        color = BUTTON_COLORS[slot + 1]
        layer.ellipse(cx, cy, 10.5, 10.5, color, INK, 1.2)
        layer.text(cx, cy + 0.5, str(slot + 1), 15, WHITE, anchor="mm", stroke=1.2)
    elif slot < 6:
        color = (ORANGE, PURPLE)[slot - 4]
        layer.rect(x + 2, y + 4, x + 22, y + 20, color, INK, 1.2, radius=5)
        layer.text(cx, cy + 0.5, "LR"[slot - 4], 15, WHITE, anchor="mm", stroke=1.2)
    else:
        angle = {6: 0, 7: 180, 8: 270, 9: 90}[slot]
        layer.rect(x + 1.5, y + 1.5, x + 22.5, y + 22.5, (236, 236, 244), INK, 1.2, radius=4)
        pts = [(0, -9), (8, 1), (3, 1), (3, 8), (-3, 8), (-3, 1), (-8, 1)]
        r = math.radians(angle)
        c, s = math.cos(r), math.sin(r)
        layer.polygon([(cx + px * c - py * s, cy + px * s + py * c) for px, py in pts], RED, INK, 0.6)
