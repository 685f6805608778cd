"""The hero's, the bandits' and Sena's poses, and their sprite sheets."""
from PIL import Image

from . import figure
from .figure import Figure, sword, club, axe
from .paint import Layer
from .palette import HERO, BANDIT, BOSS, SENA, GOLD, CREAM, LEAF_LIGHT, LEAF

CELL = 96


def _herbs(fig, hand, angle):
    """The bundle of healing herbs the hero carries home: it stands upright in
    his fist whichever way the arm swings."""
    fig._cap(hand, figure._along(hand, 0, 5.0, 1), 1.2, LEAF)
    for spread in (-25, 0, 25):
        fig._cap(hand, figure._along(hand, 180 + spread, 12.0, 1), 2.2, LEAF_LIGHT)


RUN = [
    dict(lean=16, hip=(0, -31), legs=((-32, 55), (38, 12)), arms=((55, 70), (-45, 60)), tails=250),
    dict(lean=14, hip=(0, -33.5), legs=((-6, 12), (8, 85)), arms=((15, 85), (-10, 80)), tails=235),
    dict(lean=18, hip=(0, -32), legs=((-45, 80), (50, 38)), arms=((-50, 55), (60, 70)), tails=255),
]


def run_pose(i, determined=False):
    pose = dict(RUN[i])
    pose["face"] = "angry" if determined else "normal"
    if determined:
        pose["item"] = _herbs
    return pose


SWIM = [
    dict(hip=(-14, -27), lean=72, legs=((-95, 10), (-80, 5)), arms=((-40, 20), (165, 10)), tilt=-8),
    dict(hip=(-14, -27), lean=72, legs=((-80, 5), (-95, 10)), arms=((200, 30), (95, 20)), tilt=-8),
    dict(hip=(-14, -27), lean=72, legs=((-95, 10), (-80, 5)), arms=((150, 20), (30, 30)), tilt=-8),
]


def _glow(fig, hip, shoulder, neck):
    x, y = fig._s((hip[0], hip[1] - 12))
    for r, a in ((40, 60), (32, 90), (24, 120)):
        fig.layer.ellipse(x, y, r * fig.k, r * fig.k * 1.1, GOLD + (a,))


def _swoosh(fig, hip, shoulder, neck):
    layer = fig.layer
    cx, cy = fig._s((shoulder[0] + 6, shoulder[1] + 4))
    for r, a in ((40, 110), (34, 160)):
        box = [(cx - r) * layer.ss, (cy - r) * layer.ss, (cx + r) * layer.ss, (cy + r) * layer.ss]
        start, end = (-80, 60) if fig.f > 0 else (120, 260)
        layer.draw.arc(box, start, end, fill=CREAM + (a,), width=int(5 * layer.ss))


BATTLE = [
    dict(legs=((-14, 10), (16, 12)), arms=((-12, 35), (20, 50)), item=sword(-40)),
    dict(hip=(0, -40), legs=((15, 100), (60, 95)), arms=((130, 30), (110, 30)), item=sword(-20),
         tails=290),
    dict(lean=6, legs=((-25, 20), (25, 25)), arms=((-20, 40), (60, 30)), item=sword(-70)),
    dict(lean=24, hip=(2, -29), legs=((-45, 10), (52, 40)), arms=((-40, 30), (92, 0)),
         item=sword(0), face="angry", behind=_swoosh, tails=260),
    dict(hip=(0, -34), legs=((-6, 15), (8, 20)), arms=((125, 15), (130, 10)), item=sword(20),
         face="fierce", behind=_glow, tails=190),
    dict(legs=((-10, 5), (10, 5)), arms=((-25, 100), (178, 0)), item=sword(-30), face="happy"),
    dict(hip=(0, -24), legs=((-40, 110), (55, 100)), arms=((30, 60), (60, 80)), item=sword(-90)),
    dict(lean=-26, hip=(-4, -30), legs=((-25, 30), (30, 10)), arms=((-120, 20), (-70, 30)),
         face="hurt", item=sword(-60), tails=160),
]

BANDIT_POSES = [
    dict(legs=((-14, 12), (16, 14)), arms=((-10, 40), (25, 60)), face="angry"),
    dict(lean=-10, legs=((-20, 15), (22, 18)), arms=((-20, 40), (-140, 30)), face="angry"),
    dict(lean=20, legs=((-35, 10), (40, 30)), arms=((-30, 30), (85, 5)), face="fierce"),
    dict(lean=12, legs=((-25, 10), (30, 25)), arms=((-20, 40), (25, 10)), face="normal"),
    dict(lean=-24, hip=(-4, -30), legs=((-25, 30), (30, 10)), arms=((-110, 20), (-60, 40)),
         face="hurt"),
]
BANDIT_ITEM = [club(-60), club(-30), club(0), club(-20), club(-100)]
BOSS_ITEM = [axe(-60), axe(-30), axe(0), axe(-20), axe(-100)]


def draw_pose(layer, style, kind, pose, x, y, k=1.0, facing=1):
    Figure(layer, style, kind, x, y, k, facing).draw(pose)


def cell(style, kind, pose, facing=1, k=1.0, feet_y=95.0):
    layer = Layer(CELL, CELL)
    draw_pose(layer, style, kind, pose, CELL / 2, feet_y, k, facing)
    return layer.finish()


def swim_cell(pose):
    # the reference point (48, 64) lies on the sea's surface
    layer = Layer(CELL, CELL)
    draw_pose(layer, HERO, "hero", pose, CELL / 2 + 6, 90.0, 1.12, 1)
    return layer.finish()


def sheet(cells):
    out = Image.new("RGBA", (CELL * len(cells), CELL), (0, 0, 0, 0))
    for i, c in enumerate(cells):
        out.alpha_composite(c, (i * CELL, 0))
    return out


def hero_run_sheet(determined=False):
    return sheet([cell(HERO, "hero", run_pose(i, determined)) for i in range(3)])


def hero_swim_sheet():
    return sheet([swim_cell(p) for p in SWIM])


def hero_battle_sheet():
    return sheet([cell(HERO, "hero", p) for p in BATTLE])


def bandit_sheet(boss):
    cells = []
    for i, p in enumerate(BANDIT_POSES):
        pose = dict(p, item=(BOSS_ITEM if boss else BANDIT_ITEM)[i])
        if boss:
            cells.append(cell(BOSS, "boss", pose, facing=-1, k=1.1))
        else:
            cells.append(cell(BANDIT, "bandit", pose, facing=-1, k=0.95))
    return sheet(cells)


# the herbs are held out at chest height, clear of his face
HERO_STANDING = dict(legs=((-8, 4), (10, 4)), arms=((-15, 30), (55, 15)), face="happy", item=_herbs)
SENA_STANDING = dict(legs=((-4, 2), (4, 2)), arms=((100, 50), (110, 40)), face="happy")


def hero_standing():
    return cell(HERO, "hero", HERO_STANDING)


def sena_standing(facing=-1):
    return cell(SENA, "sena", SENA_STANDING, facing=facing)
