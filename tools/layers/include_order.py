#!/usr/bin/env python3
"""Checks that every include of the source tree points down the layers' order.

    tools/layers/include_order.py [ROOT]

The layers, bottom to top: engine < platform < sdk < game < app, with splines beside sdk
(it uses engine alone; sdk does not use it, game does). Inside game/ the floors,
bottom to top:

    framework < appearance < world < toys < features < debug < scenes

where the features are minigames, activities, restaurant and gardening: each feature
uses the floors below it and never another feature. A file may include its own layer or
floor and those below; every include that points up (or sideways between two features)
is reported as `path:line: ...` and the check fails. A folder directly under game/ that is
not in the order fails too: a new floor is placed in the order before it is used.

An include is read from a line that starts with `#include` (quotes or angle brackets).
One that names a top folder ("game/world/...") is taken as it stands; any other is
resolved from the including file's folder, so that "../toys/base/ToyBase.h" is seen for
what it reaches. System and library headers reach no layer and are left alone. tests/,
bench/ and tools/ may use every layer and are not read.
"""

import argparse
import os
import re
import sys

LAYERS = ("engine", "platform", "splines", "sdk", "game", "app")
# What each layer may include besides itself.
LAYER_USES = {
    "engine": set(),
    "platform": {"engine"},
    "splines": {"engine"},
    "sdk": {"engine", "platform"},
    "game": {"engine", "platform", "splines", "sdk"},
    "app": {"engine", "platform", "splines", "sdk", "game"},
}
# The floors of game/, bottom first; the folders of one tuple share a floor and may not
# include each other.
FLOORS = (
    ("framework",),
    ("appearance",),
    ("world",),
    ("toys",),
    ("minigames", "activities", "restaurant", "gardening"),
    ("debug",),
    ("scenes",),
)
FLOOR_OF = {folder: level for level, folders in enumerate(FLOORS) for folder in folders}
SOURCE_SUFFIXES = (".h", ".hpp", ".hh", ".inl", ".cpp", ".cc", ".cxx")
INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^">]+)[">]')


def floor_name(level):
    return " / ".join(FLOORS[level])


def place(path):
    """(layer, game folder or None) of a path relative to the root; None outside the layers."""
    parts = path.split("/")
    if parts[0] not in LAYERS:
        return None
    if parts[0] == "game" and len(parts) > 1:
        return ("game", parts[1] if len(parts) > 2 else "")
    return (parts[0], None)


def resolve(root, source, written):
    """The root-relative path an include reaches, or None when it reaches no layer."""
    if written.split("/")[0] in LAYERS:
        return os.path.normpath(written)
    here = os.path.dirname(source)
    candidate = os.path.normpath(os.path.join(here, written))
    if not candidate.startswith("..") and os.path.isfile(os.path.join(root, candidate)):
        return candidate
    return None


def problem(source, target):
    """Why `source` may not include `target` (both root-relative), or None when it may."""
    src, dst = place(source), place(target)
    if src is None or dst is None:
        return None
    if src[0] != dst[0]:
        if dst[0] in LAYER_USES[src[0]]:
            return None
        return f"{src[0]}/ may not use {dst[0]}/ (engine < platform < sdk < game < app, splines beside sdk)"
    if src[0] != "game":
        return None
    src_folder, dst_folder = src[1], dst[1]
    if dst_folder not in FLOOR_OF:
        return f"game/{dst_folder or '(top)'} is no floor of game/: add it to the order first"
    if src_folder == dst_folder:
        return None
    src_floor, dst_floor = FLOOR_OF[src_folder], FLOOR_OF[dst_folder]
    if dst_floor < src_floor:
        return None
    if dst_floor == src_floor:
        return f"game/{src_folder} and game/{dst_folder} are features side by side: neither includes the other"
    return f"game/{dst_folder} ({floor_name(dst_floor)}) is above game/{src_folder} ({floor_name(src_floor)})"


def sources(root):
    for layer in LAYERS:
        top = os.path.join(root, layer)
        for folder, dirs, files in os.walk(top):
            dirs.sort()
            for name in sorted(files):
                if name.endswith(SOURCE_SUFFIXES):
                    yield os.path.relpath(os.path.join(folder, name), root).replace(os.sep, "/")


def check(root):
    """The report's lines: one for each include that points the wrong way."""
    report = []
    for source in sources(root):
        src = place(source)
        if src is not None and src[0] == "game" and src[1] not in FLOOR_OF:
            report.append(f"{source}:1: game/{src[1] or '(top)'} is no floor of game/: add it to the order first")
            continue
        with open(os.path.join(root, source), encoding="utf-8", errors="replace") as text:
            for number, line in enumerate(text, 1):
                match = INCLUDE.match(line)
                if not match:
                    continue
                written = match.group(2)
                target = resolve(root, source, written)
                if target is None:
                    continue
                why = problem(source, target)
                if why is None:
                    continue
                report.append(f'{source}:{number}: includes "{written}": {why}')
    return report


def main(argv):
    parser = argparse.ArgumentParser(description="Checks that includes point down the layers' order.")
    parser.add_argument("root", nargs="?", default=os.path.join(os.path.dirname(__file__), "..", ".."))
    args = parser.parse_args(argv)
    root = os.path.abspath(args.root)
    report = check(root)
    for line in report:
        print(line)
    if report:
        print(f"{len(report)} include(s) point the wrong way: see docs/architecture.md for the order")
        return 1
    print("every include points down the layers' order")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
