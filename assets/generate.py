"""Writes the asset pack: every picture and sound that manifest.txt lists.

    /usr/bin/python3 generate.py OUT_DIR [--contact-sheet FILE] [--text-log FILE]

The text log lists every string baked into a picture, one JSON object per
line: its pixel size, the picture, its box in that picture and its colours.

The output depends on nothing but this folder's sources, so the pack is the
same on every run."""
import argparse
import json
import multiprocessing
import sys
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent))

from gen import awakening, battle, event, run_swim, story  # noqa: E402
from gen.contact_sheet import contact_sheet  # noqa: E402
from gen.encode import encode_all  # noqa: E402
from gen.manifest import read_manifest  # noqa: E402
from gen.music import sounds  # noqa: E402
from gen.paint import baked_text, current_picture  # noqa: E402
from gen.save import write_picture  # noqa: E402


def write_sounds(root, expected):
    rendered = sounds()
    if set(rendered) != set(expected):
        raise SystemExit(f"sounds differ from the manifest: {sorted(set(rendered) ^ set(expected))}")
    encode_all(root, rendered, jobs=1)


def write_pictures(root, expected):
    painters = {}
    for module in (story, run_swim, battle, event):
        painters.update(module.pictures())
    sheets = awakening.write_all(root)
    missing = set(expected) - set(painters) - set(sheets)
    extra = (set(painters) | set(sheets)) - set(expected)
    if missing or extra:
        raise SystemExit(f"pictures differ from the manifest: missing {sorted(missing)}, "
                         f"unlisted {sorted(extra)}")
    for name, paint in painters.items():
        current_picture["name"] = name
        image = paint()
        current_picture["name"] = None
        entry = expected[name]
        if image.size != (entry.width, entry.height):
            raise SystemExit(f"{name} is {image.size}, the manifest says "
                             f"{(entry.width, entry.height)}")
        write_picture(root, name, image, entry.transparency)


def write_text_log(path):
    lines = [json.dumps(entry, ensure_ascii=False) for entry in baked_text]
    Path(path).write_text("\n".join(lines) + "\n", encoding="utf-8")


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("out_dir")
    parser.add_argument("--contact-sheet")
    parser.add_argument("--text-log")
    args = parser.parse_args()
    root = Path(args.out_dir)
    pictures, sound_list = read_manifest()
    # Sounds on the second core while the pictures are drawn.
    audio = multiprocessing.Process(target=write_sounds, args=(root, sound_list))
    audio.start()
    write_pictures(root, pictures)
    if args.text_log:
        write_text_log(args.text_log)
    if args.contact_sheet:
        contact_sheet(root, list(pictures)).save(args.contact_sheet)
    audio.join()
    if audio.exitcode != 0:
        raise SystemExit("writing the sounds failed")


if __name__ == "__main__":
    main()
