"""The awakening's two animations, written as GIF sheets with a transparent
index: an aura of flames around the hero (60 cells of 900 x 600) and a
full-screen burst (90 cells of 640 x 480). They are drawn in halftone dots,
which read as a deliberate comic-book screen at any scale."""
from pathlib import Path

import numpy as np
from PIL import Image

TRANSPARENT = 0
DOT_PITCH = 6  # the halftone's grid, in pixels


def fire_palette():
    """Index 0 is the hole; 1..255 run from deep red through gold to white."""
    t = np.linspace(0.0, 1.0, 255)
    r = np.clip(150 + 105 * t * 2, 0, 254)
    g = np.clip(30 + 225 * (t - 0.2) / 0.6, 30, 250)
    b = np.clip(30 + 220 * (t - 0.65) / 0.35, 30, 240)
    colours = np.stack([r, g, b], axis=1).astype(np.uint8)
    return [1, 1, 1] + colours.flatten().tolist()


_dot_distances = {}


def _halftone(intensity, h, w):
    """A GIF pixel is either shown or a hole, so strength becomes the size of
    round dots on a grid, as in printed comics: faint fire is small dots, full
    fire is solid."""
    if (w, h) not in _dot_distances:
        y, x = np.mgrid[0:h, 0:w]
        centre = (DOT_PITCH - 1) / 2
        _dot_distances[(w, h)] = np.hypot(x % DOT_PITCH - centre, y % DOT_PITCH - centre).astype(np.float32)
    radius = np.sqrt(np.clip(intensity, 0, 1)) * (DOT_PITCH * 0.72)
    return _dot_distances[(w, h)] < radius


def _full_size(field, h, w):
    """A smooth field worked out at half size, brought to the cell's size."""
    return np.asarray(Image.fromarray(field.astype(np.float32), "F").resize((w, h), Image.BILINEAR))


def _indices(intensity, colour, h, w):
    intensity = _full_size(intensity, h, w)
    colour = _full_size(colour, h, w)
    cell = np.zeros((h, w), np.uint8)
    shown = _halftone(intensity, h, w)
    cell[shown] = 1 + np.clip(colour[shown] * 254, 0, 254).astype(np.uint8)
    return cell


class _Field:
    """Per-pixel geometry shared by every cell of a sheet, worked out once."""

    def __init__(self, w, h, squash):
        # half size: the fields are smooth, and the dots are laid at full size
        y, x = (np.mgrid[0:h // 2, 0:w // 2].astype(np.float32) + 0.25) * 2
        self.w, self.h = w, h
        self.x, self.y = x, y
        self.dy = y - h / 2
        self.d = np.hypot(x - w / 2, self.dy * squash)
        theta = np.arctan2(self.dy, x - w / 2)
        # Everything dies away inside an ellipse well clear of the cell's
        # border, so no cut edge ever shows on screen.
        reach = np.hypot((x - w / 2) / (0.47 * w), self.dy / (0.45 * h))
        self.window = np.clip((1.0 - reach) / 0.3, 0, 1)
        self.waves = {k: (np.sin(theta * k), np.cos(theta * k)) for k in (5, 9, 16)}

    def wave(self, k, phase):
        s, c = self.waves[k]
        return s * np.float32(np.cos(phase)) + c * np.float32(np.sin(phase))


def aura_cells(count=60, w=900, h=600):
    f = _Field(w, h, 1.2)
    rise = np.clip(-f.dy / 120.0, 0, 1)
    inner = np.clip((f.d - 42) / 20.0, 0, 1)
    spark_x = np.sin(f.x[0] * 0.37) * 43.7
    spark_zone = (f.d < 260) & (f.d > 60)
    for i in range(count):
        t = i / (count - 1)
        life = min(1.0, i / 8.0) * min(1.0, (count - 1 - i) / 14.0 + 0.15)
        # flames: a ring that flickers and licks upwards
        tongues = 0.5 + 0.5 * f.wave(9, i * 0.9) * f.wave(5, -i * 0.6)
        radius = 70 + 30 * tongues + 60 * rise * tongues
        flame = np.clip(1.0 - np.abs(f.d - radius * 0.8) / (26 + 30 * rise), 0, 1) * inner
        # a shock ring running outwards
        ring = np.clip(1.0 - np.abs(f.d - (60 + 400 * t)) / 10.0, 0, 1) * (1.0 - t)
        # sparks climbing
        phase = (spark_x[None, :] + np.cos(f.y[:, :1] * 0.11 + i * 0.7) * 17.1) % 1.0
        sparks = ((phase > 0.985) & spark_zone) * np.float32(life)
        intensity = np.maximum(flame * life, np.maximum(ring, sparks)) * f.window
        colour = np.clip(0.35 + 0.65 * flame + 0.5 * ring, 0, 1)
        yield _indices(intensity, colour, h, w)


def burst_cells(count=90, w=640, h=480):
    f = _Field(w, h, 1.0)
    near = np.clip(f.d / 80.0, 0, 1)
    for i in range(count):
        t = i / (count - 1)
        flash = max(0.0, 1.0 - i / 6.0)
        rays = np.clip(f.wave(16, i * 0.15) * 1.6 - 0.8, 0, 1) * near * max(0.0, 1.0 - t * 1.6)
        ring_r = 30 + 320 * t ** 0.7
        ring = np.clip(1.0 - np.abs(f.d - ring_r) / (8 + 30 * t), 0, 1) * (1.0 - t)
        ring2_r = 10 + 260 * max(0.0, t - 0.15) ** 0.7
        ring2 = np.clip(1.0 - np.abs(f.d - ring2_r) / 6.0, 0, 1) * ((1.0 - t) * (t > 0.15))
        core = np.clip(1.0 - f.d / (60 + 200 * flash), 0, 1) * max(0.0, 1.0 - t * 2.5)
        intensity = np.maximum(np.maximum(rays * 0.8, ring), np.maximum(ring2, core))
        intensity = np.maximum(intensity, flash * 0.7 * np.clip(1.0 - f.d / 420.0, 0, 1))
        intensity *= f.window
        colour = np.clip(0.55 + 0.45 * np.maximum(core, ring), 0, 1)
        yield _indices(intensity, colour, h, w)


def write_sheet(path, cells, columns, rows, w, h):
    sheet = np.zeros((rows * h, columns * w), np.uint8)
    for n, cell in enumerate(cells):
        r, c = divmod(n, columns)
        sheet[r * h:(r + 1) * h, c * w:(c + 1) * w] = cell
    image = Image.fromarray(sheet, "P")
    image.putpalette(fire_palette())
    Path(path).parent.mkdir(parents=True, exist_ok=True)
    image.save(path, transparency=TRANSPARENT, optimize=False)
    return image


def write_all(root):
    root = Path(root)
    aura = write_sheet(root / "gra/kakusei.gif", aura_cells(), 7, 9, 900, 600)
    burst = write_sheet(root / "gra/kakusei2.gif", burst_cells(), 9, 10, 640, 480)
    return {"gra/kakusei.gif": aura, "gra/kakusei2.gif": burst}
