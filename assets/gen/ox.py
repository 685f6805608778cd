"""Gonta, the stubborn ox lying across the bridge home."""
from .palette import INK, CREAM, WHITE, PINK

HIDE = (156, 102, 70)
HIDE_DARK = (120, 76, 56)
HORN = (240, 228, 196)


def draw_ox(layer, x, y, k=1.0, pose="lying", mood="grumpy", facing=1, step=0):
    """Feet line at (x, y); the ox is about 200 k long and faces right when facing is 1."""
    f = facing

    def p(px, py):
        return x + px * k * f, y + py * k

    lift = 0 if pose == "lying" else 40
    body_y = -34 - lift
    if pose != "lying":
        swing = (-12, 12)[step % 2]
        for lx, s in ((-62, swing), (-40, -swing), (42, -swing), (64, swing)):
            layer.capsule(p(lx, body_y + 10), p(lx + s * 0.5, -6), 9 * k, HIDE_DARK, INK, 1.5 * k)
            layer.ellipse(*p(lx + s * 0.5, -5), 10 * k, 6 * k, (70, 56, 50), INK, 1.2 * k)
    else:
        for lx in (-50, 40):
            layer.ellipse(*p(lx, -8), 22 * k, 9 * k, HIDE_DARK, INK, 1.5 * k)
    layer.capsule(p(-96, body_y - 6), p(-112, body_y + 22), 3 * k, HIDE_DARK, INK, 1.2 * k)
    layer.ellipse(*p(-112, body_y + 26), 6 * k, 8 * k, INK)
    layer.ellipse(*p(0, body_y), 100 * k, 40 * k, HIDE, INK, 2 * k)
    layer.ellipse(*p(-30, body_y - 8), 30 * k, 20 * k, CREAM)
    layer.ellipse(*p(40, body_y + 10), 22 * k, 14 * k, CREAM)
    hx, hy = 100, body_y - 20
    for root in (-18, 6):
        layer.polygon([p(hx + root - 7, hy - 22), p(hx + root + 7, hy - 26),
                       p(hx + root - 2, hy - 44), p(hx + root - 14, hy - 54),
                       p(hx + root - 8, hy - 40)], HORN, INK, 1.2 * k)
    layer.ellipse(*p(hx, hy), 34 * k, 30 * k, HIDE, INK, 2 * k)
    layer.ellipse(*p(hx - 26, hy - 20), 14 * k, 8 * k, HIDE_DARK, INK, 1.2 * k)
    layer.ellipse(*p(hx + 20, hy + 12), 20 * k, 15 * k, (232, 170, 150), INK, 1.5 * k)
    layer.ellipse(*p(hx + 14, hy + 10), 3 * k, 4 * k, INK)
    layer.ellipse(*p(hx + 28, hy + 10), 3 * k, 4 * k, INK)
    ex, ey = p(hx + 2, hy - 8)
    if mood == "happy":
        layer.capsule((ex - 6 * k * f, ey + 2 * k), (ex, ey - 4 * k), 1.6 * k, INK)
        layer.capsule((ex, ey - 4 * k), (ex + 6 * k * f, ey + 2 * k), 1.6 * k, INK)
        layer.ellipse(ex - 8 * k * f, ey + 12 * k, 7 * k, 4 * k, PINK + (160,))
    elif mood == "sleepy":
        layer.capsule((ex - 6 * k * f, ey), (ex + 6 * k * f, ey), 1.6 * k, INK)
    else:
        layer.ellipse(ex, ey, 4 * k, 5 * k, INK)
        layer.ellipse(ex + 1 * k * f, ey - 2 * k, 1.5 * k, 1.5 * k, WHITE)
        layer.capsule((ex - 8 * k * f, ey - 10 * k), (ex + 7 * k * f, ey - 6 * k), 2 * k, INK)
