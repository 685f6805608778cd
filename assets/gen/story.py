"""The title, the five story pages, the game over, and the ending with its staff roll."""
import math

from PIL import Image

from . import characters, scenery
from .figure import Figure
from .ox import draw_ox
from .paint import Layer, vertical_gradient
from .palette import (INK, WHITE, CREAM, PAPER, PAPER_DARK, GOLD, RED, CRIMSON, PINK, SUNSET,
                      SKY_TOP, SKY_MID, SKY_LOW, STONE_LIGHT, HERO, BANDIT, SENA, HEALER, LEAF,
                      LEAF_DARK, LEAF_LIGHT, SAND, SEA, SEA_LIGHT, FOAM, MESA, ROCK, BARK, BARK_DARK)

DAY_SKY = [(0, SKY_TOP), (0.6, SKY_MID), (1.0, SKY_LOW)]
SUNSET_SKY = [(0, (70, 60, 130)), (0.55, SUNSET), (1.0, (252, 214, 150))]
NIGHT_SKY = [(0, (30, 30, 70)), (0.6, (80, 50, 100)), (1.0, (120, 70, 90))]


def title():
    img = vertical_gradient(640, 480, SUNSET_SKY)
    sun = Layer(640, 480, ss=2)
    sun.ellipse(470, 300, 90, 90, (255, 220, 150, 200))
    img.alpha_composite(sun.finish())
    img.alpha_composite(scenery.wasteland_far(640), (0, 20))
    layer = Layer(640, 480, ss=2)
    layer.rect(0, 420, 640, 480, SAND)
    characters.draw_pose(layer, HERO, "hero", dict(characters.run_pose(2), face="angry"), 200, 430,
                         k=3.2)
    layer.text(420, 92, "Ostravik", 76, GOLD, anchor="mm", stroke=5, stroke_fill=CRIMSON)
    layer.text(420, 160, "走れ、カドリ！", 36, WHITE, anchor="mm", stroke=3, stroke_fill=INK)
    layer.text(420, 192, "RUN, KADORI!", 16, CREAM, anchor="mm", stroke=1.5, stroke_fill=INK)
    layer.rect(300, 400, 600, 456, (40, 30, 60, 200), GOLD, 2, radius=12)
    layer.text(450, 419, "ボタン4でスタート", 22, WHITE, anchor="mm")
    layer.text(450, 443, "START: BUTTON 4 (Y) / Z", 14, GOLD, anchor="mm")
    img.alpha_composite(layer.finish())
    return img


# Where a page's picture lands on the page.
ART_ORIGIN = (30, 24)
# The pages fade in over one another, so each caption takes the other line
# of the two from the page before it: while two pages are seen at once,
# their captions never lie over one another. A page's slot is its place in
# the drawing order, odd or even.
CAPTION_SLOTS = [(384, 409), (432, 457)]
CAPTION_INK = (66, 50, 46)


def _page(slot, jp, en, paint):
    """A storybook page: a picture in a frame above a caption of two lines."""
    img = Image.new("RGBA", (640, 480), PAPER + (255,))
    art = paint()
    art = art.crop((0, 0, 580, 330))
    img.alpha_composite(art, ART_ORIGIN)
    layer = Layer(640, 480, ss=2)
    for x1, y1, x2, y2 in ((24, 18, 616, 24), (24, 354, 616, 360), (24, 18, 30, 360), (610, 18, 616, 360)):
        layer.rect(x1, y1, x2, y2, PAPER_DARK)
    jp_y, en_y = CAPTION_SLOTS[slot % 2]
    layer.text(320, jp_y, jp, 26, INK, anchor="mm")
    layer.text(320, en_y, en, 16, CAPTION_INK, anchor="mm")
    img.alpha_composite(layer.finish())
    return img


def _art(sky, draw, ground=(150, 170, 110), horizon=300):
    def paint():
        img = vertical_gradient(640, 480, sky)
        layer = Layer(640, 480, ss=2, origin=ART_ORIGIN)
        layer.rect(0, horizon, 640, 480, ground)
        draw(layer)
        img.alpha_composite(layer.finish())
        return img
    return paint


def _sick(layer):
    """Sena in bed behind the lit window, a cold cloth on her brow; her
    brother stands outside."""
    layer.rect(140, 150, 440, 300, (232, 214, 180), INK, 2)
    layer.polygon([(120, 150), (290, 70), (460, 150)], (176, 70, 56), INK, 2)
    layer.rect(200, 178, 380, 276, (250, 230, 190), INK, 1.5)
    layer.rect(208, 222, 222, 274, BARK, INK, 1)
    layer.ellipse(250, 246, 28, 12, WHITE, INK, 1)
    sena = Figure(layer, SENA, "sena", 256, 233, k=1.6)
    sena._head((0, 0), "sick", 200.0)
    sena._poly([(-8, -9.5), (7, -10.5), (8.5, -6.5), (-8.5, -5.5)], (180, 214, 236))
    layer.rect(232, 253, 376, 276, (236, 150, 168), INK, 1.2, radius=6)
    layer.line([(250, 258), (370, 258)], (250, 200, 210), 1.5)
    for x, y in ((292, 206), (304, 198), (318, 192)):
        layer.ellipse(x, y, 2.2, 2.2, (150, 130, 120))
    characters.draw_pose(layer, HERO, "hero", dict(arms=((20, 40), (60, 70)), face="normal"),
                         470, 300, k=1.5)


def _walking_staff(fig, hand, angle):
    fig._cap((hand[0] + 2, -1), (hand[0] - 1, hand[1] - 14), 1.3, BARK)
    fig._ell((hand[0] - 1, hand[1] - 15), 2.4, 2.4, BARK)


def _medicine(layer):
    """The healer's shop in the far town: shelves of jars, drying herbs, and
    the old woman handing over the cure."""
    layer.rect(120, 60, 520, 300, (208, 178, 140), INK, 2)
    layer.polygon([(100, 64), (320, 10), (540, 64)], (120, 84, 64), INK, 2)
    for y in (110, 170):
        layer.rect(140, y, 250, y + 6, BARK, INK, 1)
        for i, x in enumerate(range(148, 246, 20)):
            colour = ((176, 210, 196), (236, 190, 120), (190, 150, 210))[i % 3]
            layer.rect(x, y - 22, x + 14, y, colour, INK, 1, radius=3)
            layer.rect(x + 3, y - 27, x + 11, y - 22, BARK_DARK, None, 0)
    for x in range(280, 500, 36):
        layer.line([(x, 70), (x, 82)], BARK_DARK, 1)
        for dx in (-5, 0, 5):
            layer.capsule((x, 82), (x + dx, 104), 2.2, LEAF_LIGHT, INK, 0.6)
    layer.rect(330, 130, 400, 190, (255, 240, 190), INK, 1.5)
    layer.line([(365, 130), (365, 190)], INK, 1.5)
    layer.line([(330, 160), (400, 160)], INK, 1.5)
    characters.draw_pose(layer, HERO, "hero", dict(legs=((-8, 4), (10, 4)), arms=((-15, 30), (55, 15)),
                                                   face="happy", item=characters._herbs),
                         280, 300, k=2.0)
    characters.draw_pose(layer, HEALER, "healer",
                         dict(lean=-8, legs=((-4, 2), (4, 2)), arms=((20, 30), (60, 30)),
                              face="happy", item_back=_walking_staff),
                         420, 300, k=1.8, facing=-1)


def _sunset(layer):
    layer.ellipse(290, 300, 90, 90, (255, 200, 120), None)
    layer.rect(0, 300, 640, 480, (120, 90, 100))
    layer.text(290, 180, "3:00", 64, WHITE, anchor="mm", stroke=4)


def _road(layer):
    """The way home as a storybook landscape: the wastes, the strait, the
    bandits' forest, and Ostra village far off on the last hill."""
    layer.polygon([(0, 230), (90, 206), (200, 222), (330, 196), (460, 214), (580, 200), (640, 210),
                   (640, 300), (0, 300)], (206, 164, 150))
    layer.rect(300, 186, 316, 200, (232, 214, 180), INK, 1)
    layer.polygon([(296, 187), (308, 178), (320, 187)], (176, 70, 56), INK, 1)
    layer.rect(320, 190, 332, 200, (232, 214, 180), INK, 1)
    layer.polygon([(317, 191), (326, 183), (335, 191)], (150, 90, 60), INK, 1)
    # the wastes: mesas with their shaded faces
    for x1, x2, top in ((0, 70, 150), (60, 150, 185), (140, 200, 210)):
        layer.polygon([(x1, 300), (x1 + 8, top), (x2 - 8, top), (x2, 300)], MESA, INK, 1.5)
        layer.polygon([(x2 - 24, top + 2), (x2 - 8, top + 2), (x2, 300), (x2 - 18, 300)], ROCK)
        layer.line([(x1 + 10, top + 16), (x2 - 26, top + 16)], (226, 160, 120), 2)
    # the strait, with its waves
    layer.polygon([(190, 300), (220, 236), (300, 226), (390, 232), (420, 300)], SEA, INK, 1.5)
    layer.polygon([(214, 250), (300, 240), (396, 246), (400, 256), (210, 262)], SEA_LIGHT)
    for x, y in ((240, 272), (300, 262), (350, 280), (270, 290), (380, 266)):
        layer.line([(x, y), (x + 8, y - 4), (x + 16, y)], FOAM, 1.6)
    # the bandits' forest
    for x, top, colour in ((430, 150, LEAF_DARK), (470, 130, LEAF_DARK), (520, 140, LEAF_DARK),
                           (560, 120, LEAF_DARK), (410, 190, LEAF), (455, 176, LEAF), (505, 186, LEAF),
                           (548, 170, LEAF), (590, 180, LEAF)):
        layer.rect(x - 3, 270, x + 3, 300, BARK_DARK)
        layer.polygon([(x, top), (x - 30, 280), (x + 30, 280)], colour, INK, 1.2)
    characters.draw_pose(layer, BANDIT, "bandit", dict(characters.BANDIT_POSES[1],
                         item=characters.BANDIT_ITEM[1]), 480, 318, k=1.2, facing=-1)
    # the road that links them, dashed as on a map
    path = [(70, 322), (150, 310), (220, 300), (300, 296), (380, 300), (430, 296), (520, 290)]
    for (x1, y1), (x2, y2) in zip(path, path[1:]):
        for t in (0.1, 0.55):
            a = (x1 + (x2 - x1) * t, y1 + (y2 - y1) * t)
            b = (x1 + (x2 - x1) * (t + 0.3), y1 + (y2 - y1) * (t + 0.3))
            layer.capsule(a, b, 1.6, CREAM, INK, 0.6)
    characters.draw_pose(layer, HERO, "hero", characters.run_pose(0), 100, 326, k=1.2)


def _dash(layer):
    for i in range(8):
        a = i * math.pi / 8
        layer.capsule((290 - 300 * math.cos(a), 170 - 300 * math.sin(a) * 0.5),
                      (290 - 120 * math.cos(a), 170 - 120 * math.sin(a) * 0.5), 3,
                      (255, 255, 255, 120))
    characters.draw_pose(layer, HERO, "hero", dict(characters.run_pose(2), face="angry"), 290, 330,
                         k=3.0)


def story_pages():
    """Sena falls ill; Kadori has the cure far from home; it must reach her by
    sunset; the way leads through the wastes, the sea and the bandits' forest.
    The pages in the order the story shows them."""
    pages = [("gra/story1.png", "村の少女セナが、重い病にたおれた。",
              "Sena, a girl of Ostra village, fell gravely ill.", _art(DAY_SKY, _sick)),
             ("gra/story2.png", "兄のカドリは遠い町で薬を手に入れた。",
              "Her brother Kadori got the cure in a far-off town.", _art(DAY_SKY, _medicine)),
             ("gra/story5.png", "薬が効くのは、日がしずむまで。",
              "The cure only works if she takes it before sunset.",
              _art(SUNSET_SKY, _sunset, ground=(120, 90, 100))),
             ("gra/story3.png", "荒野、海、山賊の森…道は遠い。",
              "Wasteland, sea, a forest full of bandits: home is far.",
              _art(DAY_SKY, _road, ground=(214, 176, 116))),
             ("gra/story4.png", "のこり三分。走れ、カドリ！", "Three minutes left. Run, Kadori!",
              _art(SUNSET_SKY, _dash, ground=(214, 176, 116)))]
    return {name: (lambda slot=slot, jp=jp, en=en, art=art: _page(slot, jp, en, art))
            for slot, (name, jp, en, art) in enumerate(pages)}


def game_over():
    """No pixel here is pure black: at a time-out black turns transparent."""
    img = vertical_gradient(640, 480, NIGHT_SKY)
    layer = Layer(640, 480, ss=2)
    layer.polygon([(0, 400), (0, 330), (90, 300), (200, 340), (330, 290), (470, 330), (560, 300),
                   (640, 320), (640, 400)], (64, 48, 80))
    layer.rect(0, 400, 640, 480, (70, 56, 72))
    pose = dict(hip=(0, -15), lean=38, legs=((75, 160), (85, 165)), arms=((25, 10), (35, 5)),
                tilt=25, face="hurt", tails=170)
    characters.draw_pose(layer, HERO, "hero", pose, 500, 410, k=2.2)
    layer.text(320, 64, "ゲームオーバー", 48, (250, 200, 200), anchor="mm", stroke=3,
               stroke_fill=(60, 30, 50))
    layer.text(320, 106, "GAME OVER", 20, CREAM, anchor="mm")
    layer.text(320, 440, "日がしずんでしまった…", 20, CREAM, anchor="mm")
    layer.text(320, 463, "The sun has set...", 14, (214, 208, 216), anchor="mm")
    img.alpha_composite(layer.finish())
    return img


def time_up_stamp():
    layer = Layer(240, 240)
    layer.ellipse(120, 120, 112, 112, RED + (235,))
    layer.ellipse(120, 120, 98, 98, (0, 0, 0, 0))
    layer.ellipse(120, 120, 92, 92, RED + (235,))
    layer.ellipse(120, 120, 84, 84, (250, 236, 226, 235))
    layer.text(120, 110, "時間切れ", 40, RED, anchor="mm")
    layer.text(120, 150, "TIME UP", 22, RED, anchor="mm")
    return layer.finish()


def ending_back():
    return scenery.village(evening=True)


def ending_picture(kind):
    if kind == "end3":
        img = scenery.village(evening=True)
        layer = Layer(640, 480, ss=2)
        characters.draw_pose(layer, HERO, "hero", dict(legs=((-10, 5), (12, 5)),
                             arms=((-15, 30), (60, 10)), face="happy", item=characters._herbs),
                             250, 470, k=3.0)
        characters.draw_pose(layer, SENA, "sena", dict(arms=((60, 40), (80, 30)), face="happy"),
                             420, 470, k=2.8, facing=-1)
        caption(layer, "まにあった！", "JUST IN TIME!")
    elif kind == "end1":
        img = vertical_gradient(640, 480, [(0, (120, 170, 230)), (1, (250, 230, 180))])
        layer = Layer(640, 480, ss=2)
        layer.rect(0, 400, 640, 480, (124, 164, 84))
        for i, x in enumerate(range(60, 640, 90)):
            layer.ellipse(x, 80 + 20 * (i % 2), 10, 10, (PINK, GOLD, WHITE)[i % 3])
        # raised arms are the far ones, so no face is hidden
        characters.draw_pose(layer, SENA, "sena", dict(legs=((-20, 30), (30, 10)),
                             arms=((-150, -10), (60, 60)), face="happy", hip=(0, -36)), 250, 420, k=2.4)
        characters.draw_pose(layer, HERO, "hero", dict(legs=((-10, 5), (12, 5)),
                             arms=((-150, -10), (40, 40)), face="happy"), 400, 420, k=2.4, facing=-1)
        caption(layer, "セナは元気になった。", "Sena got well again.")
    else:
        img = vertical_gradient(640, 480, SUNSET_SKY)
        layer = Layer(640, 480, ss=2)
        layer.ellipse(320, 330, 80, 80, (255, 220, 150, 200))
        layer.rect(0, 330, 640, 480, (96, 110, 84))
        draw_ox(layer, 470, 420, 0.8, "standing", "happy", facing=-1)
        characters.draw_pose(layer, HERO, "hero", dict(arms=((-150, -10), (-15, 30)), face="happy"),
                             200, 420, k=1.8)
        characters.draw_pose(layer, SENA, "sena", dict(arms=((160, 20), (30, 30)), face="happy"),
                             280, 420, k=1.7)
        caption(layer, "おしまい", "THE END")
    img.alpha_composite(layer.finish())
    return img


def caption(layer, jp, en):
    layer.rect(150, 20, 490, 96, CREAM + (230,), INK, 2, radius=14)
    layer.text(320, 50, jp, 30, CRIMSON, anchor="mm")
    layer.text(320, 82, en, 15, INK, anchor="mm")


STAFF = [
    ("title", "Ostravik"), ("sub", "走れ、カドリ！  RUN, KADORI!"), ("gap", ""),
    ("head", "スタッフ  STAFF"),
    ("role", "ディレクション  DIRECTION"), ("name", "The Ostravik team"),
    ("role", "ゲームデザイン  GAME DESIGN"), ("name", "The Ostravik team"),
    ("role", "プログラム  PROGRAMMING"), ("name", "The Ostravik team"),
    ("role", "グラフィック  ART"), ("name", "The Ostravik team"),
    ("role", "音楽・効果音  MUSIC AND SOUND"), ("name", "The Ostravik team"),
    ("role", "テストプレイ  PLAYTESTING"), ("name", "The Ostravik team"), ("gap", ""),
    ("head", "キャスト  CAST"),
    ("role", "カドリ"), ("name", "Kadori, the courier"),
    ("role", "セナ"), ("name", "Sena, his sister"),
    ("role", "ゴンタ"), ("name", "Gonta, the ox"),
    ("role", "山賊"), ("name", "The bandits of the dark forest"), ("gap", ""),
    ("head", "スペシャルサンクス  SPECIAL THANKS"),
    ("name", "Gonta, for leaving the bridge at last"),
    ("name", "Everyone who ran with Kadori"),
]
# The closing lines and the two of them, where the roll comes to rest: its
# last frame shows the rows from 3060 down.
CLOSING_Y = 3130


def staff_roll(height=3600):
    """A tall roll on the black of the box it sits in. It scrolls from y 657
    up to y -3060."""
    layer = Layer(640, height, background=(0, 0, 0), ss=2)
    y = 120
    sizes = {"title": 64, "sub": 22, "head": 30, "role": 22, "name": 18, "gap": 0}
    spacing = {"title": 90, "sub": 60, "head": 90, "role": 44, "name": 70, "gap": 220}
    colours = {"title": GOLD, "sub": CREAM, "head": GOLD, "role": WHITE, "name": STONE_LIGHT}
    for kind, text in STAFF:
        if text:
            layer.text(320, y, text, sizes[kind], colours[kind], anchor="mm")
        y += spacing[kind]
    layer.text(320, CLOSING_Y, "Thank you for playing!", 30, GOLD, anchor="mm")
    layer.text(320, CLOSING_Y + 50, "あそんでくれて、ありがとう！", 22, CREAM, anchor="mm")
    # drawn at twice the sprites' size, with their full detail
    characters.draw_pose(layer, HERO, "hero", characters.HERO_STANDING, 266, CLOSING_Y + 300, k=2.4)
    characters.draw_pose(layer, SENA, "sena", characters.SENA_STANDING, 374, CLOSING_Y + 300, k=2.4,
                         facing=-1)
    return layer.finish()


def pictures():
    out = {
        "gra/title.jpg": title,
        "gra/gameover.jpg": game_over,
        "gra/finish.png": time_up_stamp,
        "gra/back.bmp": ending_back,
        "gra/kadori0.png": characters.hero_standing,
        "gra/se.png": characters.sena_standing,
        "gra/end1.png": lambda: ending_picture("end1"),
        "gra/end2.png": lambda: ending_picture("end2"),
        "gra/end3.png": lambda: ending_picture("end3"),
        "gra/staff.png": staff_roll,
    }
    out.update(story_pages())
    return out
