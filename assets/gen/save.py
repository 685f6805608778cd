"""Writes pictures in the format their names ask for, keeping the colour keys
out of every visible pixel."""
from pathlib import Path

import numpy as np
from PIL import Image

KEY_GREEN = (0, 255, 0)


def key_safe(image):
    """Nudges visible pixels that are exactly a key colour by one step: under a
    key they would turn into holes."""
    a = np.array(image.convert("RGBA"))
    visible = a[..., 3] > 0
    rgb = a[..., :3]
    black = visible & np.all(rgb == 0, axis=-1)
    green = visible & np.all(rgb == KEY_GREEN, axis=-1)
    a[black, 0:3] = 1
    a[green, 1] = 254
    a[a[..., 3] == 0, :3] = 0
    return Image.fromarray(a, "RGBA")


def flatten(image):
    """Opaque RGB: alpha is dropped onto a near-black ground."""
    ground = Image.new("RGBA", image.size, (8, 8, 12, 255))
    ground.alpha_composite(image.convert("RGBA"))
    return ground.convert("RGB")


def with_green_key(image):
    """RGB with pure green wherever the picture is not solid. Edges are hard, so
    no half-green fringe shows under the key."""
    a = np.array(key_safe(image))
    out = a[..., :3].copy()
    out[a[..., 3] < 128] = KEY_GREEN
    return Image.fromarray(out, "RGB")


def write_picture(root, name, image, transparency):
    path = Path(root) / name
    path.parent.mkdir(parents=True, exist_ok=True)
    suffix = path.suffix.lower()
    if transparency == "key":
        out = with_green_key(image)
    elif transparency == "alpha":
        out = key_safe(image)
    else:
        out = key_safe(flatten(image)).convert("RGB")
    if suffix == ".png":
        out.save(path, optimize=False, compress_level=6)
    elif suffix == ".jpg":
        out.convert("RGB").save(path, quality=92, subsampling=0)
    elif suffix == ".bmp":
        out.convert("RGB").save(path)
    else:
        raise ValueError(f"{name}: GIF sheets are written by their own module")
