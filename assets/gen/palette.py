"""The pack's shared colours. No colour here is either colour key: pure black
(0, 0, 0) and pure green (0, 255, 0) stay reserved for transparency."""

INK = (34, 26, 44)          # outlines and dark text
WHITE = (252, 250, 242)
CREAM = (255, 244, 218)
PAPER = (244, 232, 204)
PAPER_DARK = (214, 194, 156)
GOLD = (250, 206, 72)
ORANGE = (240, 140, 48)
RED = (214, 52, 46)
CRIMSON = (150, 30, 44)
PINK = (244, 120, 150)
PURPLE = (112, 62, 150)
NAVY = (30, 40, 86)
BLUE = (52, 112, 204)
# The sky deepens towards its top, where the time display's red digits sit.
ZENITH = (16, 22, 58)
SKY_HIGH = (40, 64, 134)
SKY_TOP = (70, 118, 196)
SKY_MID = (132, 182, 226)
SKY_LOW = (250, 216, 164)
SUNSET = (246, 150, 86)
NIGHT = (20, 24, 48)
SAND = (218, 176, 116)
SAND_DARK = (176, 128, 80)
ROCK = (150, 102, 78)
MESA = (196, 126, 92)
MESA_FAR = (206, 164, 150)
SEA = (44, 118, 178)
SEA_DEEP = (26, 68, 128)
SEA_LIGHT = (104, 180, 220)
FOAM = (232, 246, 252)
LEAF_DARK = (24, 52, 50)
LEAF = (46, 100, 72)
LEAF_LIGHT = (96, 150, 88)
GRASS = (124, 164, 84)
BARK = (92, 60, 46)
BARK_DARK = (58, 38, 36)
STONE = (126, 122, 132)
STONE_LIGHT = (176, 172, 178)
NEAR_BLACK = (10, 8, 16)

# The hero, Kadori: red headband, blue tunic, gold belt.
HERO = dict(skin=(244, 200, 158), hair=(86, 52, 42), band=RED, tunic=BLUE,
            tunic_dark=(36, 80, 156), belt=GOLD, pants=(66, 60, 96), boots=(144, 86, 48),
            eye=INK)
# Ordinary bandits: purple bandana, brown vest, club.
BANDIT = dict(skin=(206, 152, 112), hair=(60, 44, 36), band=PURPLE, tunic=(132, 98, 62),
              tunic_dark=(98, 70, 46), belt=(80, 60, 40), pants=(92, 86, 64), boots=(64, 50, 42),
              eye=INK)
# The boss: crimson coat, horned steel helmet, red beard, axe.
BOSS = dict(skin=(196, 136, 98), hair=(176, 64, 40), band=STONE_LIGHT, tunic=CRIMSON,
            tunic_dark=(104, 20, 36), belt=GOLD, pants=(56, 46, 60), boots=(48, 40, 44),
            eye=(250, 230, 90))
# The healer of the far town: an old woman in a green hooded robe.
HEALER = dict(skin=(232, 192, 160), hair=(222, 222, 228), band=(222, 222, 228), tunic=(64, 112, 92),
              tunic_dark=(44, 82, 66), belt=(236, 206, 140), pants=(64, 112, 92), boots=(96, 72, 60),
              eye=INK)
# Sena, the hero's sister.
SENA = dict(skin=(246, 206, 168), hair=(120, 62, 48), band=PINK, tunic=(250, 236, 200),
            tunic_dark=(220, 196, 150), belt=PINK, pants=(220, 120, 140), boots=(150, 90, 70),
            eye=INK)
