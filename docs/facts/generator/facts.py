"""The facts a player reads, as docs/facts holds them: the options, the
keyboard, the pad, what each part of the game asks, the exit statuses, the
description and the licences of what the game carries. Each reader checks its file and names the line it cannot use."""

import dataclasses
import pathlib
import re

SYSTEMS = ("linux", "windows", "web")

# How each system says where the player's files and the game's pack are.
SYSTEM_WORDS = {
    "linux": {
        "best_run": "$XDG_DATA_HOME/ostravik/best-run.txt",
        "installed_pack": "the pack installed beside the program (../share/ostravik/data)",
    },
    "windows": {
        "best_run": "%APPDATA%\\ostravik\\best-run.txt",
        "installed_pack": "the data folder beside ostravik.exe",
    },
    "web": {
        "best_run": "the browser's storage for the site",
        "installed_pack": "the site's pack",
    },
}

CONTROLS = tuple(f"button {n}" for n in range(1, 13)) + ("up", "down", "left", "right", "circle")


class FactsError(Exception):
    pass


@dataclasses.dataclass(frozen=True)
class Option:
    name: str
    value: str
    does: str


@dataclasses.dataclass(frozen=True)
class Key:
    keys: str
    scancodes: tuple
    controls: tuple  # one control per scan code; empty for the window's keys
    does: str
    systems: tuple


@dataclasses.dataclass(frozen=True)
class Button:
    number: int
    bit: str
    pad: str
    pressed: str


@dataclasses.dataclass(frozen=True)
class Part:
    name: str
    pad: str
    keys: str


@dataclasses.dataclass(frozen=True)
class ExitStatus:
    status: int
    when: str
    systems: tuple


@dataclasses.dataclass(frozen=True)
class Description:
    summary: str
    synopsis: str
    keywords: tuple
    about: str
    play: str


@dataclasses.dataclass(frozen=True)
class Licence:
    name: str
    package: str
    licence: str
    files: tuple  # paths in the source package's tarball, or absolute on the build machine

    def carried_files(self):
        """Each licence file with the name the site and the zip give it: the
        package's name and the file's, as plain text."""
        return tuple((path, f"{self.package}-{pathlib.PurePath(path).stem}.txt")
                     for path in self.files)


@dataclasses.dataclass(frozen=True)
class Facts:
    options: tuple
    keys: tuple
    pad: tuple
    parts: tuple
    exit_statuses: tuple
    description: Description
    max_scale: int
    licences: tuple

    def button(self, number):
        return next(b for b in self.pad if b.number == number)


def rows(path, columns, least):
    """Each row of a tab-separated file as (line number, fields), padded to
    `columns`; lines starting with # are comments."""
    for number, line in enumerate(path.read_text(encoding="utf-8").splitlines(), 1):
        if not line or line.startswith("#"):
            continue
        fields = line.split("\t")
        if not least <= len(fields) <= columns or not all(fields[:least]):
            raise FactsError(f"{path}:{number}: wants {least} to {columns} tab-separated fields")
        yield number, [f.strip() for f in fields] + [""] * (columns - len(fields))


def read_options(path):
    options = []
    for number, (name, value, does) in rows(path, 3, 1):
        if not re.fullmatch(r"--[a-z][a-z-]*", name) or not does:
            raise FactsError(f"{path}:{number}: wants an option --name and what it does")
        if any(o.name == name for o in options):
            raise FactsError(f"{path}:{number}: {name} is there twice")
        options.append(Option(name, value, does))
    return tuple(options)


def read_keys(path):
    keys = []
    for number, (label, scancodes, controls, does, systems) in rows(path, 5, 1):
        codes, named = tuple(scancodes.split()), split_controls(controls)
        if len(named) == 1 and len(codes) > 1:
            named = named * len(codes)
        if len(named) != len(codes) or any(c not in CONTROLS for c in named):
            raise FactsError(f"{path}:{number}: wants one control, or one per scan code, of "
                             + ", ".join(CONTROLS))
        if not (does or (named and named[0].startswith("button") and len(set(named)) == 1)):
            raise FactsError(f"{path}:{number}: says nothing of what {label} does")
        keys.append(Key(label, codes, named, does, read_systems(path, number, systems)))
    return tuple(keys)


def read_systems(path, number, text):
    """The systems a row names, or all of them."""
    named = tuple(text.split()) or SYSTEMS
    if any(s not in SYSTEMS for s in named):
        raise FactsError(f"{path}:{number}: wants systems among {', '.join(SYSTEMS)}")
    return named


def split_controls(text):
    """'button 1' is one control, 'up down' two."""
    return tuple(re.findall(r"button \d+|[a-z]+", text))


def read_pad(path):
    buttons = tuple(Button(int(n), bit, pad, pressed)
                    for _, (n, bit, pad, pressed) in rows(path, 4, 3))
    if [b.number for b in buttons] != list(range(1, 13)):
        raise FactsError(f"{path}: wants buttons 1 to 12 in order")
    return buttons


def read_parts(path):
    return tuple(Part(*fields) for _, fields in rows(path, 3, 3))


def read_exit_statuses(path):
    statuses = []
    for number, (status, when, systems) in rows(path, 3, 2):
        if not status.isdigit():
            raise FactsError(f"{path}:{number}: wants a status, not {status}")
        statuses.append(ExitStatus(int(status), when, read_systems(path, number, systems)))
    return tuple(statuses)


def read_description(path):
    text = "\n".join(line for line in path.read_text(encoding="utf-8").splitlines()
                     if not line.startswith("#"))
    head, _, body = text.strip().partition("\n\n")
    fields = dict(line.split(": ", 1) for line in head.splitlines())
    paragraphs = [" ".join(p.split()) for p in body.split("\n\n") if p.strip()]
    if set(fields) != {"summary", "synopsis", "keywords"} or len(paragraphs) != 2:
        raise FactsError(f"{path}: wants the summary, synopsis and keywords lines, "
                         "then two paragraphs")
    keywords = tuple(k.strip() for k in fields["keywords"].split(";") if k.strip())
    return Description(fields["summary"], fields["synopsis"], keywords, *paragraphs)


def read_licences(path):
    licences = []
    for number, (name, package, licence, files) in rows(path, 4, 4):
        if not re.fullmatch(r"[a-z0-9][a-z0-9.+-]+", package):
            raise FactsError(f"{path}:{number}: {package} is no Debian source package's name")
        licences.append(Licence(name, package, licence, tuple(files.split())))
    names = [name for licence in licences for _, name in licence.carried_files()]
    if len(set(names)) != len(names):
        raise FactsError(f"{path}: two licence files would have one name")
    return tuple(licences)


def read_max_scale(kit_options):
    """The largest --scale, as the kit's own header fixes it."""
    found = re.search(r"constexpr int MaxScale = (\d+);", kit_options.read_text(encoding="utf-8"))
    if not found:
        raise FactsError(f"{kit_options}: no MaxScale")
    return int(found.group(1))


def read_facts(folder, kit_options):
    folder = pathlib.Path(folder)
    return Facts(
        options=read_options(folder / "options.tsv"),
        keys=read_keys(folder / "keys.tsv"),
        pad=read_pad(folder / "pad.tsv"),
        parts=read_parts(folder / "play.tsv"),
        exit_statuses=read_exit_statuses(folder / "exit_status.tsv"),
        description=read_description(folder / "description.txt"),
        max_scale=read_max_scale(pathlib.Path(kit_options)),
        licences=read_licences(folder / "licences.tsv"),
    )


def for_system(text, system, facts):
    """The text as it is true on one system: its folders, and its way of
    naming an environment variable."""
    words = dict(SYSTEM_WORDS[system], max_scale=str(facts.max_scale))
    text = re.sub(r"\{(\w+)\}", lambda m: words[m.group(1)], text)
    if system == "windows":
        text = re.sub(r"\$([A-Z_]+)", r"%\1%", text)
    return text
