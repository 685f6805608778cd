"""Makes the game's web site: every file named by its contents, so that a
browser may keep it for good and two releases never mix; the asset pack and
the font as one gzip file each, fetched when the game first needs them; the
font cut down to the characters the game can draw; and an index, inside the
page, of what the site delivers.

usage: make_site.py --out SITE --page INDEX_HTML --web-source DIR
         --program-js JS --program-wasm WASM --pack DIR --font TTF
         --font-path PATH --texts DIR... --hero PNG --licences-page HTML
         [--licence-texts DIR] [--licence NAME=FILE]...
"""
import argparse
import base64
import gzip
import hashlib
import html
import json
import shutil
import sys
from io import BytesIO
from pathlib import Path

from fontTools import subset

sys.path.insert(0, str(Path(__file__).resolve().parent.parent))
from make_icons import hero, icon  # noqa: E402

# Where the game finds its pack in the page's file system: laid out as an
# installation, beside the program at /bin/ostravik.
PACK_FOLDER = "/share/ostravik/data"
# The files the game reads before its first picture besides the program,
# fetched beside it from the start: what the loading bar counts. The button
# is loaded twice under two colour keys, and the second load waits for the
# first one's pixels. Any other file the game waits for before its first
# picture is added to the count as it is asked for.
TITLE_FILES = ["gra/title.jpg", "sound/title.mp3", "gra/ボタン1.png"]
# The icons a home screen asks for; the largest also as a maskable one.
ICON_SIZES = [192, 512]
SOURCE_SUFFIXES = {".cpp", ".h"}


def content_name(data, stem, suffix):
    digest = hashlib.sha256(data).hexdigest()[:16]
    return f"{stem}.{digest}{suffix}"


def packed(data):
    """gzip without a time stamp, so one input always makes the same file."""
    return gzip.compress(data, compresslevel=9, mtime=0)


def drawable_characters(folders):
    """Every character the game and the kit can draw: printable ASCII, which
    numbers and key names are made of, and every other character written in
    their sources, since all their texts are formatted from those."""
    characters = {chr(code) for code in range(0x20, 0x7F)}
    for folder in folders:
        for path in sorted(Path(folder).rglob("*")):
            if path.suffix in SOURCE_SUFFIXES:
                characters.update(c for c in path.read_text(encoding="utf-8") if ord(c) > 0x7F)
    return "".join(sorted(characters))


def cut_font(font_file, characters):
    """The font with the glyphs of `characters` only, hinted and kerned as the
    whole font is, so that the cut one draws the same pixels."""
    options = subset.Options()
    options.layout_features = ["*"]
    options.drop_tables = []
    options.hinting = True
    options.notdef_outline = True
    options.name_IDs = ["*"]
    options.name_languages = ["*"]
    font = subset.load_font(font_file, options)
    subsetter = subset.Subsetter(options)
    subsetter.populate(text=characters)
    subsetter.subset(font)
    buffer = BytesIO()
    subset.save_font(font, buffer, options)
    return buffer.getvalue()


def jpeg_header_end(data):
    """Where the frame header of a JPEG ends, or None."""
    at = 2
    while at + 4 <= len(data):
        if data[at] != 0xFF:
            return None
        marker = data[at + 1]
        if marker == 0xFF:
            at += 1
            continue
        length = int.from_bytes(data[at + 2:at + 4], "big")
        if 0xC0 <= marker <= 0xCF and marker not in (0xC4, 0xC8, 0xCC):
            return at + 2 + length
        at += 2 + length
    return None


def gif_header_end(data):
    """Where the first frame's descriptor of a GIF ends (the frame's size is
    the picture's), or None."""
    if len(data) < 13:
        return None
    at = 13
    if data[10] & 0x80:
        at += 3 << ((data[10] & 7) + 1)
    while at < len(data):
        if data[at] == 0x2C:
            return at + 10 if at + 10 <= len(data) else None
        if data[at] != 0x21:
            return None
        at += 2
        while at < len(data) and data[at] != 0:
            at += data[at] + 1
        at += 1
    return None


def picture_start(data):
    """Enough of a picture's start for the kit to read its size without the
    rest; None for what is not a picture."""
    if data.startswith(b"\x89PNG") or data.startswith(b"BM"):
        return data[:32]
    if data.startswith(b"GIF8"):
        end = gif_header_end(data)
        return data[:end] if end else None
    if data.startswith(b"\xff\xd8"):
        end = jpeg_header_end(data)
        return data[:end] if end else None
    return None


class Site:
    def __init__(self, out):
        self.out = out
        self.names = []
        self.content_named = []

    def put(self, name, data):
        path = self.out / name
        path.parent.mkdir(parents=True, exist_ok=True)
        path.write_bytes(data)
        self.names.append(name)
        return name

    def put_hashed(self, source_name, data, packed_too=False, kept_as_is=True):
        """`kept_as_is` false: the page keeps the file in a form of its own
        (the program's code, unpacked and compiled), not as the site has it."""
        stem, _, suffix = source_name.partition(".")
        suffix = "." + suffix if suffix else ""
        if packed_too:
            name = self.put(content_name(data, stem, suffix + ".gz"), packed(data))
        else:
            name = self.put(content_name(data, stem, suffix), data)
        if kept_as_is:
            self.content_named.append(name)
        return name


def delivered_file(site, path, data):
    entry = {"path": path, "size": len(data)}
    gz = packed(data)
    entry["url"] = site.put(f"files/{hashlib.sha256(data).hexdigest()[:20]}.gz", gz)
    entry["packed"] = len(gz)
    start = picture_start(data)
    if start is not None:
        entry["start"] = base64.b64encode(start).decode("ascii")
    return entry


def make_icons(site, hero_png):
    icons = []
    figure = hero(hero_png)
    for size in ICON_SIZES:
        buffer = BytesIO()
        icon(figure, size).save(buffer, "PNG", optimize=True)
        name = site.put_hashed(f"icons/icon-{size}.png", buffer.getvalue())
        icons.append({"src": name, "sizes": f"{size}x{size}", "type": "image/png",
                      "purpose": "any"})
    icons.append(dict(icons[-1], purpose="maskable"))
    return icons


def main():
    parser = argparse.ArgumentParser()
    for option in ("out", "page", "web-source", "program-js", "program-wasm", "pack", "font",
                   "font-path", "hero", "licences-page"):
        parser.add_argument("--" + option, required=True)
    parser.add_argument("--texts", nargs="+", required=True)
    parser.add_argument("--licence-texts")
    parser.add_argument("--licence", action="append", default=[])
    args = parser.parse_args()

    out = Path(args.out)
    partial = out.with_name(out.name + ".partial")
    shutil.rmtree(partial, ignore_errors=True)
    site = Site(partial)
    web = Path(args.web_source)
    pack = Path(args.pack)

    files = []
    font = cut_font(args.font, drawable_characters(args.texts))
    files.append(delivered_file(site, args.font_path, font))
    for path in sorted(p for p in pack.rglob("*") if p.is_file()):
        relative = path.relative_to(pack).as_posix()
        files.append(delivered_file(site, f"{PACK_FOLDER}/{relative}", path.read_bytes()))
    title = {args.font_path} | {f"{PACK_FOLDER}/{name}" for name in TITLE_FILES}
    for entry in files:
        if entry["path"] in title:
            entry["title"] = True

    wasm = Path(args.program_wasm).read_bytes()
    program = {
        "js": site.put_hashed("ostravik.js", Path(args.program_js).read_bytes(), packed_too=True),
        "wasm": site.put_hashed("ostravik.wasm", wasm, packed_too=True, kept_as_is=False),
    }
    program["packed"] = sum((partial / program[part]).stat().st_size for part in ("js", "wasm"))

    icons = make_icons(site, args.hero)
    manifest = {
        "name": "Ostravik",
        "short_name": "Ostravik",
        "description": "A small action game: run, fight and reach the ending.",
        "start_url": "./",
        "scope": "./",
        "display": "standalone",
        "orientation": "landscape",
        "background_color": "#000000",
        "theme_color": "#000000",
        "icons": icons,
    }
    manifest_name = site.put_hashed("manifest.webmanifest",
                                    json.dumps(manifest, indent=1).encode())

    replaced = {}
    for name in ("ostravik.css", "touch.css", "ostravik-page.js", "touch.js", "awake.js",
                 "loader.js"):
        replaced[name] = site.put_hashed(name, (web / name).read_bytes())

    everything = sorted(site.names)
    version = hashlib.sha256("\n".join(everything).encode()).hexdigest()[:16]
    # What a browser may keep for good besides the pack: the program, the
    # page's scripts, its style and its icons.
    index = {"version": version, "program": program, "files": files,
             "kept": sorted(site.content_named)}
    index_json = json.dumps(index, separators=(",", ":")).replace("</", "<\\/")

    page = Path(args.page).read_text(encoding="utf-8")
    for name, hashed in replaced.items():
        page = page.replace(f'"{name}"', f'"{hashed}"')
    page = page.replace("@SITE_INDEX@", index_json)
    page = page.replace("@MANIFEST@", html.escape(manifest_name))
    page = page.replace("@ICON@", html.escape(icons[0]["src"]))
    site.put("index.html", page.encode("utf-8"))
    worker = (web / "sw.js").read_text(encoding="utf-8").replace("@VERSION@", version)
    site.put("sw.js", worker.encode("utf-8"))

    site.put("licences/index.html", Path(args.licences_page).read_bytes())
    if args.licence_texts:
        for text in sorted(Path(args.licence_texts).glob("*.txt")):
            site.put(f"licences/{text.name}", text.read_bytes())
    for licence in args.licence:
        name, _, source = licence.partition("=")
        if Path(source).is_file():
            site.put(f"licences/{name}", Path(source).read_bytes())

    shutil.rmtree(out, ignore_errors=True)
    partial.rename(out)


if __name__ == "__main__":
    main()
