"""Makes the game's icon at the hicolor sizes from the hero's picture in the
asset pack, so the icon always matches the art the game shows.

usage: make_icons.py HERO_PNG OUT_DIR ICON_NAME SIZE...
writes OUT_DIR/NxN/apps/ICON_NAME.png for every size.
"""
import sys
from pathlib import Path

from PIL import Image, ImageDraw

SKY_TOP = (92, 160, 230)
SKY_BOTTOM = (200, 230, 250)
RIM = (40, 70, 120)


def badge(size):
    """A rounded square of sky, so the hero stands out on light and dark panels."""
    sky = Image.new("RGBA", (1, 2))
    sky.putpixel((0, 0), SKY_TOP + (255,))
    sky.putpixel((0, 1), SKY_BOTTOM + (255,))
    sky = sky.resize((size, size), Image.BILINEAR)
    mask = Image.new("L", (size, size), 0)
    radius = max(2, size // 6)
    ImageDraw.Draw(mask).rounded_rectangle(
        (0, 0, size - 1, size - 1), radius=radius, fill=255)
    out = Image.new("RGBA", (size, size), (0, 0, 0, 0))
    out.paste(sky, (0, 0), mask)
    if size >= 32:
        ImageDraw.Draw(out).rounded_rectangle(
            (0, 0, size - 1, size - 1), radius=radius, outline=RIM + (255,),
            width=max(1, size // 32))
    return out


def hero(source):
    """The hero's visible pixels, cropped to their box."""
    picture = Image.open(source).convert("RGBA")
    box = picture.getchannel("A").getbbox()
    if box is None:
        raise SystemExit(f"{source}: no visible pixels")
    return picture.crop(box)


def icon(figure, size):
    if size <= 32:
        # A whole figure this small is a smudge; head and shoulders still read.
        figure = figure.crop((0, 0, figure.width, min(figure.height, figure.width)))
    out = badge(size)
    room = size - 2 * max(1, size // 10)
    scale = room / max(figure.size)
    # Whole factors keep the pixel art crisp; smaller sizes need smoothing.
    whole = int(scale)
    if whole >= 1:
        resized = figure.resize(
            (figure.width * whole, figure.height * whole), Image.NEAREST)
    else:
        resized = figure.resize(
            (max(1, round(figure.width * scale)), max(1, round(figure.height * scale))),
            Image.LANCZOS)
    x = (size - resized.width) // 2
    y = size - max(1, size // 10) - resized.height
    out.alpha_composite(resized, (x, y))
    return out


def main():
    if len(sys.argv) < 5:
        raise SystemExit(__doc__)
    source, out_dir, name = sys.argv[1], Path(sys.argv[2]), sys.argv[3]
    figure = hero(source)
    for size in (int(s) for s in sys.argv[4:]):
        folder = out_dir / f"{size}x{size}" / "apps"
        folder.mkdir(parents=True, exist_ok=True)
        icon(figure, size).save(folder / f"{name}.png", optimize=True)


if __name__ == "__main__":
    main()
