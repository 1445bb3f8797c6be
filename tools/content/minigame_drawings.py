#!/usr/bin/env python3
"""Writes the mini-games' and activities' drawings under assets/drawings/minigames/: the
jumper's platforms, gifts, rocket and trampoline (the power-ups' skeleton parts) and its
star particle, face paint's hint brush, the runner's vehicles, track and scenery
(tools/content/minigame_runner.py), basketball's court, basket and cannon
(tools/content/minigame_basketball.py), and pop-it's boards and bubbles (tools/content/
minigame_popit.py, which also lays the boards' stripes and bubbles in
assets/minigames/popit/PopIt.json).

    python3 tools/content/minigame_drawings.py          # from the repository root
    python3 tools/content/minigame_drawings.py --check  # lists what differs, changes nothing

100 units of a view box are one world unit of the look that shows it; colours keep to the
palette of docs/art.md, every shape outlined in a darker shade of its own fill.
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from creature_drawings import ellipse, filled, flat, line, n, outline_of, shade, star  # noqa: E402
from interface_drawings import BERRY, COIN, GRAPE, PAPER, SKY, SUN, TOMATO, WHITE, doc  # noqa: E402
import generated_files  # noqa: E402
import minigame_popit  # noqa: E402
import minigame_basketball  # noqa: E402
import minigame_runner  # noqa: E402

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
FOLDER = os.path.join(ROOT, "assets", "drawings", "minigames")
POPIT_LAYOUT = os.path.join(ROOT, "assets", "minigames", "popit", "PopIt.json")

GRASS = "#7CC35A"
SOIL = "#B9825A"
SPACE_ROCK = "#9A7FD6"
SPACE_TOP = "#D7C8FF"
GOLD = "#FFD54F"


def rounded(x, y, w, h, r):
    """A rounded rectangle's path."""
    return ("M%s %sH%sQ%s %s %s %sV%sQ%s %s %s %sH%sQ%s %s %s %sV%sQ%s %s %s %sZ"
            % (n(x + r), n(y), n(x + w - r), n(x + w), n(y), n(x + w), n(y + r), n(y + h - r), n(x + w), n(y + h),
               n(x + w - r), n(y + h), n(x + r), n(x), n(y + h), n(x), n(y + h - r), n(y + r), n(x), n(y),
               n(x + r), n(y)))


def scallops(x, y, w, count, depth):
    """A wavy top edge from (x, y) to (x + w, y), closed down to y + depth * 2."""
    step = w / count
    d = "M%s %s" % (n(x), n(y + depth))
    for i in range(count):
        d += "Q%s %s %s %s" % (n(x + step * (i + 0.5)), n(y - depth), n(x + step * (i + 1)), n(y + depth))
    return d + "V%sH%sZ" % (n(y + depth * 2.2), n(x))


def platform(top, body, cracks=False, sparkle=False):
    """A platform 100 x 30: a body bar under a scalloped top (grass, crystal or gold)."""
    parts = [filled(rounded(3, 6, 94, 22, 9), body, width=2.4),
             filled(scallops(4, 7, 92, 6, 4), top, width=2.0)]
    if cracks:
        dark = outline_of(body)
        parts.append(line([(30, 16), (36, 22), (33, 27)], dark, 2.2))
        parts.append(line([(64, 15), (60, 21), (66, 26)], dark, 2.2))
    if sparkle:
        parts += [star(26, 19, 5, WHITE), star(50, 20, 6, WHITE), star(74, 19, 5, WHITE)]
    return doc(100, 30, parts)


def platform_piece(body):
    """One block of a crumbling platform, 32 x 28."""
    return doc(32, 28, [filled(rounded(2, 3, 28, 22, 7), body, width=2.0),
                        flat(rounded(6, 6, 12, 5, 2.5), shade(body, 1.18))])


def gift_box():
    """The level's gift, 60 x 50: a box with a ribbon and a bow."""
    return doc(60, 50, [filled(rounded(6, 20, 48, 28, 5), BERRY, width=2.4),
                        filled(rounded(3, 13, 54, 10, 4), shade(BERRY, 1.15), width=2.2),
                        flat(rounded(26, 13, 8, 35, 1.5), SUN),
                        filled("M30 13C22 2 12 4 16 11C19 15 26 14 30 13Z", SUN, width=1.8),
                        filled("M30 13C38 2 48 4 44 11C41 15 34 14 30 13Z", SUN, width=1.8)])


def egg_gift():
    """The portal quest's egg, 50 x 62, with a zigzag band."""
    body = "M25 3C38 3 47 25 47 40C47 53 37 60 25 60C13 60 3 53 3 40C3 25 12 3 25 3Z"
    return doc(50, 62, [filled(body, PAPER, width=2.4),
                        line([(6, 36), (12, 30), (18, 36), (25, 30), (32, 36), (38, 30), (44, 36)], GRAPE, 3.2),
                        ellipse(17, 18, 4, 7, WHITE, rotation=20, extra=" opacity=\"0.8\"")])


def rocket_body():
    """The rocket without its flame, 60 x 100: a round-nosed body, a window and two fins."""
    fin = shade(TOMATO, 0.85)
    return doc(60, 100, [filled("M12 70L2 92Q2 96 7 95L18 86Z", fin, width=2.2),
                         filled("M48 70L58 92Q58 96 53 95L42 86Z", fin, width=2.2),
                         filled("M30 3C44 14 48 38 46 62C45 76 42 88 40 92H20C18 88 15 76 14 62C12 38 16 14 30 3Z",
                                TOMATO, width=2.6),
                         filled("M30 3C36 8 40 14 42 20H18C20 14 24 8 30 3Z", PAPER, width=2.0),
                         ellipse(30, 46, 11, 11, outline_of(SKY)),
                         ellipse(30, 46, 8.5, 8.5, SKY),
                         ellipse(27, 43, 3, 3, WHITE),
                         filled(rounded(20, 88, 20, 8, 3), shade(TOMATO, 0.7), width=1.8)])


def rocket_flame():
    """The engine's flame, 40 x 50, pointing down from its top edge."""
    return doc(40, 50, [filled("M6 2H34C36 18 28 34 20 48C12 34 4 18 6 2Z", SUN, width=2.0),
                        flat("M13 2H27C28 13 24 24 20 33C16 24 12 13 13 2Z", WHITE)])


def trampoline_frame():
    """The trampoline's frame and legs, 80 x 30."""
    leg = "#5B8FD8"
    return doc(80, 30, [filled(rounded(8, 12, 8, 17, 3), leg, width=2.0),
                        filled(rounded(64, 12, 8, 17, 3), leg, width=2.0),
                        filled(rounded(2, 6, 76, 9, 4.5), "#3F7FD0", width=2.2)])


def trampoline_bed():
    """The springy bed stretched over the frame, 70 x 12."""
    return doc(70, 12, [filled(rounded(2, 2, 66, 8, 4), "#2E3F73", width=1.8),
                        flat(rounded(8, 3.5, 26, 2.5, 1.2), "#5468A8")])


def star_particle():
    """A star of the rocket's trail and the pop effects, 50 x 50."""
    return doc(50, 50, [star(25, 26, 21, SUN, inner=0.5)])


def hint_brush():
    """Face paint's hint picture: a small brush, 20 x 64 (0.05 x 0.16 world units)."""
    return doc(20, 64, [filled(rounded(6, 22, 8, 40, 4), "#8D6E63", width=1.6),
                        filled(rounded(4, 16, 12, 9, 2), "#B0BEC5", width=1.4),
                        filled("M4 17C4 8 7 2 10 1C13 2 16 8 16 17Z", BERRY, width=1.4)])


def makeup_stick():
    """Face paint's tool, 30 x 90: a crayon of paint, its rounded tip at the top. Drawn in
    white and greys, so the tool's colour tints it: the body its colour, the band a shade."""
    return doc(30, 90, [filled("M8 22Q8 12 15 3Q22 12 22 22Z", "#F2F2F2", "#9E9E9E", 1.6),
                        filled(rounded(4, 20, 22, 67, 6), WHITE, "#9E9E9E", 1.8),
                        flat(rounded(4, 62, 22, 10, 2), "#BDBDBD"),
                        flat(rounded(8, 26, 4, 32, 2), "#FFFFFF"),
                        flat(rounded(18, 26, 3, 32, 1.5), "#E0E0E0")])


def drawings():
    out = {
        "jumper_platform_grass": platform(GRASS, SOIL),
        "jumper_platform_cracked": platform(shade(GRASS, 0.9), shade(SOIL, 0.85), cracks=True),
        "jumper_platform_piece": platform_piece(SOIL),
        "jumper_platform_gift": platform(GOLD, shade(COIN, 0.9), sparkle=True),
        "jumper_platform_space": platform(SPACE_TOP, SPACE_ROCK),
        "jumper_platform_space_cracked": platform(SPACE_TOP, shade(SPACE_ROCK, 0.85), cracks=True),
        "jumper_gift": gift_box(),
        "jumper_egg": egg_gift(),
        "jumper_rocket": rocket_body(),
        "jumper_rocket_flame": rocket_flame(),
        "jumper_trampoline": trampoline_frame(),
        "jumper_trampoline_bed": trampoline_bed(),
        "star_particle": star_particle(),
        "facepaint_hint_brush": hint_brush(),
        "facepaint_stick": makeup_stick(),
    }
    out.update(minigame_runner.drawings())
    out.update(minigame_basketball.drawings())
    made = {os.path.join(FOLDER, name + ".svg"): text for name, text in out.items()}
    made.update(minigame_popit.boards(POPIT_LAYOUT, FOLDER, "drawings/minigames/"))
    return made


def main():
    return generated_files.finish(drawings(), [FOLDER], "--check" in sys.argv[1:], __file__)


if __name__ == "__main__":
    sys.exit(main())
