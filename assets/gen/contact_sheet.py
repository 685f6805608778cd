"""One picture showing every picture of the pack, shrunk, with its name, for review."""
from pathlib import Path

from PIL import Image

from .paint import Layer
from .palette import WHITE

TILE_W, TILE_H, LABEL = 200, 154, 22
COLUMNS = 8


def _checker(w, h):
    tile = Image.new("RGBA", (w, h), (150, 150, 160, 255))
    dark = Image.new("RGBA", (8, 8), (120, 120, 130, 255))
    for y in range(0, h, 16):
        for x in range(0, w, 16):
            tile.paste(dark, (x, y))
            tile.paste(dark, (x + 8, y + 8))
    return tile


def _thumbnail(path):
    image = Image.open(path)
    if path.suffix.lower() == ".gif":
        image.seek(0)
    image = image.convert("RGBA")
    if path.suffix.lower() == ".bmp":
        # show the green key as transparent, as the game does
        data = [(0, 0, 0, 0) if p[:3] == (0, 255, 0) else p for p in image.getdata()]
        image.putdata(data)
    scale = min(TILE_W / image.width, (TILE_H - LABEL) / image.height)
    size = (max(1, int(image.width * scale)), max(1, int(image.height * scale)))
    return image.resize(size, Image.BOX)


def contact_sheet(root, names):
    rows = (len(names) + COLUMNS - 1) // COLUMNS
    sheet = Image.new("RGBA", (COLUMNS * TILE_W, rows * TILE_H), (60, 60, 70, 255))
    for i, name in enumerate(names):
        x, y = (i % COLUMNS) * TILE_W, (i // COLUMNS) * TILE_H
        thumb = _thumbnail(Path(root) / name)
        cell = _checker(thumb.width, thumb.height)
        cell.alpha_composite(thumb)
        sheet.paste(cell, (x + (TILE_W - thumb.width) // 2, y))
        label = Layer(TILE_W, LABEL, background=(30, 30, 40, 255), ss=1)
        label.text(TILE_W / 2, 3, name[4:], 13, WHITE, anchor="mt")
        sheet.paste(label.finish(), (x, y + TILE_H - LABEL))
    return sheet.convert("RGB")
