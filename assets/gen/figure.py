"""One jointed figure drawn from a pose: the hero, the bandits, the boss and
Sena all come from here, so they share proportions and line.

A pose gives the hip position (feet line at y 0, y growing downwards), the
torso lean, and thigh/knee and upper-arm/elbow angles in degrees, measured from
straight down, positive towards the way the figure faces."""
import math

from .palette import INK, WHITE, STONE_LIGHT, BARK, GOLD

THIGH, SHIN, TORSO, UPPER_ARM, FOREARM, HEAD_R = 15.0, 15.0, 20.0, 11.5, 11.0, 10.0
LINE = 1.4


def _dir(angle, facing):
    r = math.radians(angle)
    return math.sin(r) * facing, math.cos(r)


def _along(p, angle, length, facing):
    dx, dy = _dir(angle, facing)
    return p[0] + dx * length, p[1] + dy * length


class Figure:
    """Draws onto a Layer with the figure's feet line at (x, y) and `k` pixels per unit."""

    def __init__(self, layer, style, kind, x, y, k=1.0, facing=1):
        self.layer, self.style, self.kind = layer, style, kind
        self.x, self.y, self.k, self.f = x, y, k, facing

    def _s(self, p):
        return self.x + p[0] * self.k * self.f, self.y + p[1] * self.k

    def _cap(self, a, b, r, color):
        self.layer.capsule(self._s(a), self._s(b), r * self.k, color, INK, LINE * self.k)

    def _ell(self, p, rx, ry, color, outline=True):
        x, y = self._s(p)
        self.layer.ellipse(x, y, rx * self.k, ry * self.k, color, INK if outline else None,
                           LINE * self.k if outline else 0)

    def _poly(self, points, color, outline=True):
        pts = [self._s(p) for p in points]
        self.layer.polygon(pts, color, INK if outline else None, LINE * self.k * 0.5 if outline else 0)

    # Local geometry works with facing 1; _s mirrors for facing -1.
    def draw(self, pose):
        hip = pose.get("hip", (0.0, -31.0))
        lean = pose.get("lean", 0.0)
        neck = _along(hip, 180 - lean, TORSO, 1)
        shoulder = _along(hip, 180 - lean, TORSO - 3.5, 1)
        legs = pose.get("legs", ((0, 0), (0, 0)))
        arms = pose.get("arms", ((0, 0), (0, 0)))
        behind = pose.get("behind")
        if behind:
            behind(self, hip, shoulder, neck)
        self._arm(shoulder, arms[0], dark=True, item=pose.get("item_back"))
        self._leg(hip, legs[0], dark=True)
        self._torso(hip, shoulder, neck, lean)
        self._leg(hip, legs[1], dark=False)
        if self.kind == "healer":
            self._robe(hip, shoulder)
        head = _along(neck, 180 - lean - pose.get("tilt", 0.0), HEAD_R - 1.0, 1)
        self._head(head, pose.get("face", "normal"), pose.get("tails", 200.0))
        self._arm(shoulder, arms[1], dark=False, item=pose.get("item"))

    def _shade(self, color, dark):
        return tuple(int(c * 0.78) for c in color) if dark else color

    def _leg(self, hip, leg, dark):
        st = self.style
        thigh, knee = leg
        k = _along(hip, thigh, THIGH, 1)
        ankle = _along(k, thigh - knee, SHIN, 1)
        toe = _along(ankle, thigh - knee + 90, 6.0, 1)
        pants = self._shade(st["pants"], dark)
        self._cap(hip, k, 4.4, pants)
        self._cap(k, ankle, 3.9, pants)
        boot_top = _along(ankle, thigh - knee + 180, 5.0, 1)
        self._cap(boot_top, ankle, 4.0, self._shade(st["boots"], dark))
        self._cap(ankle, toe, 3.6, self._shade(st["boots"], dark))

    def _arm(self, shoulder, arm, dark, item=None):
        st = self.style
        upper, elbow = arm
        e = _along(shoulder, upper, UPPER_ARM, 1)
        hand = _along(e, upper + elbow, FOREARM, 1)
        if item:
            item(self, hand, upper + elbow)
        self._cap(shoulder, e, 3.8, self._shade(st["tunic"], dark))
        self._cap(e, hand, 3.1, self._shade(st["skin"], dark))
        self._ell(hand, 3.6, 3.6, self._shade(st["skin"], dark))

    def _torso(self, hip, shoulder, neck, lean):
        st = self.style
        if self.kind == "sena":
            skirt = [(hip[0] - 4, hip[1] - 8), (hip[0] + 6, hip[1] - 8), (hip[0] + 12, hip[1] + 12),
                     (hip[0] - 12, hip[1] + 12)]
            self._poly(skirt, st["pants"])
        width = 9.5 if self.kind == "boss" else 8.0
        self._cap(hip, shoulder, width, st["tunic"])
        bx, by = _along(hip, 180 - lean, 3.0, 1)
        self._poly([(bx - width + 0.6, by - 1.8), (bx + width - 0.6, by - 1.8),
                    (bx + width - 0.6, by + 1.8), (bx - width + 0.6, by + 1.8)], st["belt"], outline=False)
        if self.kind == "hero":
            # the courier's satchel strap
            self._poly([(shoulder[0] - 5, shoulder[1] - 2), (shoulder[0] - 2, shoulder[1] - 3),
                        (hip[0] + 6, hip[1] - 2), (hip[0] + 3, hip[1] - 1)], GOLD, outline=False)

    def _robe(self, hip, shoulder):
        """The healer's long robe, falling over her legs to the ankles."""
        st = self.style
        hx, hy = hip
        self._poly([(shoulder[0] - 7, shoulder[1] + 2), (shoulder[0] + 7, shoulder[1] + 2),
                    (hx + 14, hy + 29), (hx - 14, hy + 29)], st["tunic"])
        self._poly([(hx + 1, hy - 2), (hx + 4, hy - 2), (hx + 7, hy + 28), (hx + 2, hy + 28)],
                   st["tunic_dark"], outline=False)
        bx, by = hx, hy - 3
        self._poly([(bx - 8, by - 1.8), (bx + 8, by - 1.8), (bx + 8.5, by + 1.8), (bx - 8.5, by + 1.8)],
                   st["belt"], outline=False)

    def _head(self, c, face, tails):
        st, kind = self.style, self.kind
        cx, cy = c
        r = HEAD_R
        if kind == "hero":
            # headband tails stream behind
            t1 = _along((cx - 8, cy - 3), tails, 10.0, 1)
            t2 = _along((cx - 8, cy - 3), tails + 22, 8.0, 1)
            self._cap((cx - 8, cy - 3), t1, 1.8, st["band"])
            self._cap((cx - 8, cy - 3), t2, 1.6, st["band"])
        if kind == "sena":
            self._poly([(cx - 9, cy - 6), (cx + 2, cy - 9), (cx - 2, cy + 18), (cx - 13, cy + 16)],
                       st["hair"])
        if kind == "boss":
            r = 10.5
        if kind == "healer":
            # the hood falls behind her shoulders
            self._poly([(cx + 6, cy - 12), (cx - 6, cy - 14), (cx - 14, cy - 4), (cx - 15, cy + 14),
                        (cx - 4, cy + 16)], st["tunic"])
        self._ell((cx, cy), r, r, st["skin"])
        if kind == "hero":
            self._poly([(cx + 10, cy - 2), (cx + 9, cy - 8), (cx + 4, cy - 11), (cx + 6, cy - 15),
                        (cx - 1, cy - 12), (cx - 3, cy - 17), (cx - 6, cy - 11), (cx - 12, cy - 13),
                        (cx - 10, cy - 7), (cx - 15, cy - 5), (cx - 10, cy - 2), (cx - 12, cy + 3),
                        (cx - 8, cy + 4), (cx - 3, cy - 4), (cx + 4, cy - 5)], st["hair"])
            self._poly([(cx - 9.5, cy - 5.5), (cx + 9.8, cy - 6.5), (cx + 10, cy - 3.2),
                        (cx - 9.8, cy - 2.2)], st["band"])
        elif kind == "bandit":
            self._poly([(cx + 10, cy - 2), (cx + 8, cy - 8), (cx, cy - 11.5), (cx - 8, cy - 9),
                        (cx - 11, cy - 2), (cx - 15, cy - 1), (cx - 16, cy + 4), (cx - 10, cy + 1),
                        (cx - 9, cy - 2)], st["band"])
            self._poly([(cx - 2, cy - 2.5), (cx + 10.2, cy - 3), (cx + 10.5, cy + 1.5),
                        (cx - 2, cy + 2)], (46, 36, 52), outline=False)
        elif kind == "boss":
            self._poly([(cx + 8, cy + 1), (cx + 12, cy + 8), (cx + 6, cy + 15), (cx - 2, cy + 13),
                        (cx - 5, cy + 5), (cx + 2, cy + 4)], st["hair"])
            self._poly([(cx - 11, cy - 1), (cx - 10, cy - 8), (cx - 3, cy - 12.5), (cx + 5, cy - 12),
                        (cx + 11, cy - 6), (cx + 11.5, cy - 1)], STONE_LIGHT)
            self._poly([(cx - 6, cy - 9), (cx - 12, cy - 20), (cx - 1, cy - 12)], WHITE)
            self._poly([(cx + 4, cy - 11), (cx + 9, cy - 22), (cx + 9, cy - 9)], WHITE)
        elif kind == "healer":
            self._poly([(cx + 9, cy - 4), (cx + 5, cy - 9), (cx - 2, cy - 10), (cx - 8, cy - 6),
                        (cx - 4, cy - 5), (cx + 3, cy - 6)], st["hair"])
            self._poly([(cx + 10, cy - 6), (cx + 4, cy - 13), (cx - 6, cy - 13.5), (cx - 12, cy - 5),
                        (cx - 9, cy - 4), (cx - 4, cy - 10), (cx + 4, cy - 10)], st["tunic"])
            self._line([(cx + 2, cy - 2.5), (cx + 4, cy - 2.1)], 0.3)  # a line of age
        elif kind == "sena":
            self._poly([(cx + 10, cy - 1), (cx + 8, cy - 9), (cx, cy - 12), (cx - 9, cy - 9),
                        (cx - 11, cy + 2), (cx - 5, cy - 4), (cx + 4, cy - 6)], st["hair"])
            self._ell((cx - 7, cy - 9), 3.5, 2.5, st["band"])
        self._face(cx, cy, face)

    def _line(self, points, r):
        """A fine ink stroke of the face: no outline, so it stays a line at
        every size instead of swelling into a blot."""
        width = max(2 * r * self.k, 0.9)
        self.layer.line([self._s(p) for p in points], INK, width)

    def _face(self, cx, cy, face):
        eye_color = self.style["eye"]
        ex, ey = cx + 5.0, cy + 0.5
        if face == "hurt":
            self._line([(ex - 1.6, ey - 1.6), (ex + 1.6, ey + 1.6)], 0.45)
            self._line([(ex - 1.6, ey + 1.6), (ex + 1.6, ey - 1.6)], 0.45)
            self._ell((cx + 6.5, cy + 6), 1.6, 1.2, (120, 40, 50), outline=False)
            return
        if face == "sick":
            # eyes shut tight under a troubled brow, flushed cheeks, a small
            # open mouth: feverish
            self._line([(ex - 1.9, ey - 0.2), (ex - 0.6, ey + 0.7), (ex + 0.9, ey + 0.7),
                        (ex + 2.0, ey - 0.1)], 0.4)
            self._line([(ex - 2.4, ey - 3.0), (ex + 2.2, ey - 4.4)], 0.4)
            self._ell((cx + 1.0, cy + 3.6), 2.6, 1.5, (236, 110, 110), outline=False)
            self._ell((cx + 6.2, cy + 6.4), 1.2, 0.9, (150, 60, 66), outline=False)
            return
        if face == "happy":
            # a closed, smiling eye: an arch
            self._line([(ex - 1.8, ey + 0.6), (ex - 0.9, ey - 0.7), (ex, ey - 1.1),
                        (ex + 0.9, ey - 0.7), (ex + 1.8, ey + 0.6)], 0.4)
        else:
            self._ell((ex, ey), 1.3, 2.1, eye_color, outline=False)
            self._ell((ex + 0.4, ey - 0.8), 0.5, 0.5, WHITE, outline=False)
        if face in ("angry", "fierce"):
            self._line([(ex - 2.5, ey - 4.5), (ex + 2.5, ey - 2.5)], 0.5)
        if face == "fierce":
            self._poly([(cx + 3, cy + 5), (cx + 9, cy + 5), (cx + 8, cy + 7.5), (cx + 4, cy + 7.5)],
                       WHITE)
        elif face == "happy":
            # a blush on the cheek and an open smile under it
            self._ell((cx + 1.5, cy + 3.5), 2.0, 1.2, (244, 150, 140), outline=False)
            self._poly([(cx + 4.2, cy + 5.0), (cx + 9.0, cy + 4.6), (cx + 8.2, cy + 6.6),
                        (cx + 6.4, cy + 7.4), (cx + 5.0, cy + 6.6)], (176, 60, 60), outline=False)
        else:
            self._line([(cx + 4.5, cy + 6), (cx + 7.5, cy + 5.6)], 0.4)


# Items held in the front hand: called with the figure, the hand position and
# the forearm's angle.
def sword(extra):
    def draw(fig, hand, angle):
        tip = _along(hand, angle + extra, 26.0, 1)
        guard_a = _along(hand, angle + extra + 90, 4.0, 1)
        guard_b = _along(hand, angle + extra - 90, 4.0, 1)
        fig._cap(hand, tip, 1.9, (222, 230, 240))
        fig._cap(guard_a, guard_b, 1.3, GOLD)
    return draw


def club(extra):
    def draw(fig, hand, angle):
        end = _along(hand, angle + extra, 22.0, 1)
        mid = _along(hand, angle + extra, 12.0, 1)
        fig._cap(hand, mid, 2.2, BARK)
        fig._cap(mid, end, 3.6, BARK)
    return draw


def axe(extra):
    def draw(fig, hand, angle):
        a = angle + extra
        end = _along(hand, a, 24.0, 1)
        back = _along(hand, a + 180, 4.0, 1)
        fig._cap(back, end, 1.8, BARK)
        blade_root = _along(hand, a, 17.0, 1)
        b1 = _along(blade_root, a + 90, 9.0, 1)
        b2 = _along(end, a + 90, 10.0, 1)
        fig._poly([blade_root, b1, _along(b1, a, 4.0, 1), b2, end], STONE_LIGHT)
    return draw
