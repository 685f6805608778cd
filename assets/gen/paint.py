"""Drawing helpers: a supersampled layer, shapes with outlines, and text.

Everything is drawn at `ss` times the final size and shrunk on `finish`, which
gives smooth edges; the shrink works on premultiplied colour so that soft edges
do not darken."""
import numpy as np
from PIL import Image, ImageDraw, ImageFont

from .palette import INK

FONT_PATH = "/usr/share/fonts/opentype/ipafont-gothic/ipag.ttf"
_fonts = {}
# Every string drawn into a picture: its pixel size, the picture it lands in
# (set by the generator while it draws that picture), its box there and its
# colours, so the pack's tests can hold small text to a legible size, keep it
# clear of the screen's edges and measure its contrast.
baked_text = []
current_picture = {"name": None}


def font(size):
    if size not in _fonts:
        _fonts[size] = ImageFont.truetype(FONT_PATH, size)
    return _fonts[size]


def rgba(color, alpha=255):
    return tuple(color[:3]) + (alpha,)


class Layer:
    """`origin` is where the layer's top-left corner lands in the finished
    picture, when it is not the picture's own corner."""

    def __init__(self, width, height, background=(0, 0, 0, 0), ss=4, origin=(0, 0)):
        self.width, self.height, self.ss = width, height, ss
        self.origin = origin
        if len(background) == 3:
            background = rgba(background)
        self.image = Image.new("RGBA", (width * ss, height * ss), background)
        self.draw = ImageDraw.Draw(self.image)

    def _p(self, points):
        return [(x * self.ss, y * self.ss) for x, y in points]

    def ellipse(self, cx, cy, rx, ry, fill, outline=None, width=0):
        s = self.ss
        if outline is not None and width > 0:
            self.draw.ellipse([(cx - rx - width) * s, (cy - ry - width) * s,
                               (cx + rx + width) * s, (cy + ry + width) * s], fill=rgba(outline))
        self.draw.ellipse([(cx - rx) * s, (cy - ry) * s, (cx + rx) * s, (cy + ry) * s],
                          fill=rgba(fill) if len(fill) == 3 else fill)

    def rect(self, x1, y1, x2, y2, fill, outline=None, width=0, radius=0):
        s = self.ss
        fill = rgba(fill) if len(fill) == 3 else fill
        if outline is not None and width > 0:
            self.draw.rounded_rectangle([(x1 - width) * s, (y1 - width) * s, (x2 + width) * s,
                                         (y2 + width) * s], radius=(radius + width) * s,
                                        fill=rgba(outline))
        self.draw.rounded_rectangle([x1 * s, y1 * s, x2 * s, y2 * s], radius=radius * s, fill=fill)

    def polygon(self, points, fill, outline=None, width=0):
        fill = rgba(fill) if len(fill) == 3 else fill
        if outline is not None and width > 0:
            self.draw.line(self._p(points + points[:1]), fill=rgba(outline),
                           width=max(1, int(width * 2 * self.ss)), joint="curve")
            for x, y in points:
                self.ellipse(x, y, width, width, outline)
        self.draw.polygon(self._p(points), fill=fill)

    def capsule(self, a, b, radius, fill, outline=None, width=0):
        """A thick segment with round ends: a limb."""
        for color, r in ((outline, radius + width), (fill, radius)):
            if color is None or r <= 0:
                continue
            self.draw.line(self._p([a, b]), fill=rgba(color) if len(color) == 3 else color,
                           width=max(1, int(2 * r * self.ss)))
            for x, y in (a, b):
                self.ellipse(x, y, r, r, color)

    def line(self, points, color, width):
        self.draw.line(self._p(points), fill=rgba(color) if len(color) == 3 else color,
                       width=max(1, int(width * self.ss)), joint="curve")

    def text(self, x, y, text, size, fill, anchor="la", stroke=0, stroke_fill=INK):
        s, face, width = self.ss, font(int(size * self.ss)), int(stroke * self.ss)
        box = self.draw.textbbox((x * s, y * s), text, font=face, anchor=anchor, stroke_width=width)
        ox, oy = self.origin
        baked_text.append({"text": text, "size": int(size * s) / s,
                           "picture": current_picture["name"],
                           "box": [round(box[0] / s + ox, 2), round(box[1] / s + oy, 2),
                                   round(box[2] / s + ox, 2), round(box[3] / s + oy, 2)],
                           "fill": list(fill[:3]),
                           "stroke": list(stroke_fill[:3]) if width else None})
        self.draw.text((x * s, y * s), text, font=face, fill=rgba(fill), anchor=anchor,
                       stroke_width=width, stroke_fill=rgba(stroke_fill))

    def finish(self):
        small = self.image.convert("RGBa").resize((self.width, self.height), Image.BOX)
        return small.convert("RGBA")


def vertical_gradient(width, height, stops):
    """An opaque RGBA picture blending between (position 0..1, colour) stops."""
    t = np.linspace(0.0, 1.0, height)[:, None]
    positions = [p for p, _ in stops]
    channels = [np.interp(t, positions, [c[i] for _, c in stops]) for i in range(3)]
    rgb = np.concatenate(channels, axis=1)
    out = np.empty((height, width, 4), np.uint8)
    out[..., :3] = np.round(rgb).astype(np.uint8)[:, None, :]
    out[..., 3] = 255
    return Image.fromarray(out, "RGBA")
