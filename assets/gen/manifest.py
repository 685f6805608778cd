"""Reads manifest.txt, the list of every file in the pack with its size and layout."""
from dataclasses import dataclass
from pathlib import Path

MANIFEST_PATH = Path(__file__).resolve().parent.parent / "manifest.txt"


@dataclass(frozen=True)
class Picture:
    path: str
    width: int
    height: int
    cells: tuple | None  # (count, columns, rows, cell_width, cell_height)
    transparency: str  # "alpha", "key" or "-"


@dataclass(frozen=True)
class Sound:
    path: str
    kind: str  # "music" or "effect"


def _parse_cells(text):
    if text == "-":
        return None
    count, rest = text.split(":")
    grid, cell = rest.split("@")
    columns, rows = grid.split("x")
    cell_w, cell_h = cell.split("x")
    return (int(count), int(columns), int(rows), int(cell_w), int(cell_h))


def read_manifest(path=MANIFEST_PATH):
    pictures, sounds = {}, {}
    for line in Path(path).read_text(encoding="utf-8").splitlines():
        fields = line.split()
        if not fields or fields[0].startswith("#"):
            continue
        if fields[0].startswith("sound/"):
            sounds[fields[0]] = Sound(fields[0], fields[1])
        else:
            name, w, h, cells, transparency = fields
            pictures[name] = Picture(name, int(w), int(h), _parse_cells(cells), transparency)
    return pictures, sounds
