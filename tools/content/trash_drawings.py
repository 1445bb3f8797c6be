#!/usr/bin/env python3
"""Writes the drawings of the trash the creatures leave on the room floor, under
assets/drawings/trash/ (one per trash type of data/rooms/Trash.json): a dropping shaped as
a little swirl cupcake, a wrapped sweet, a squashed can, a coin, an apple core, a paper
cup, a ball of crumpled paper and a banana peel.

    python3 tools/content/trash_drawings.py          # from the repository root
    python3 tools/content/trash_drawings.py --check  # lists what differs, changes nothing

A drawing's view box is 100 units to one world unit of the look it sits on.
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from creature_drawings import ellipse, filled, shade, star  # noqa: E402
from interface_drawings import COIN, LEAF, TOMATO, WHITE, circle, doc, rect  # noqa: E402
import generated_files  # noqa: E402

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
DRAWINGS = os.path.join(ROOT, "assets", "drawings", "trash")

BROWN = "#8D6E63"
PINK = "#F06292"
STEEL = "#90A4AE"
SKYBLUE = "#29B6F6"
PAPER = "#ECEFF1"
BANANA = "#FFD740"


def shadow(w, h):
    return ellipse(w / 2, h - 4, w * 0.4, 4, "#000000", 0, " opacity=\"0.15\"")


def cupcake():
    """50 x 50: a brown swirl of three rolls with a shine, the creatures' dropping."""
    edge = shade(BROWN, 0.6)
    return doc(50, 50, [shadow(50, 50),
                        ellipse(25, 40, 20, 7, BROWN, 0, " stroke=\"%s\" stroke-width=\"3\"" % edge),
                        ellipse(25, 30, 15, 6, shade(BROWN, 1.08), 0, " stroke=\"%s\" stroke-width=\"3\"" % edge),
                        ellipse(25, 21, 10, 5, shade(BROWN, 1.15), 0, " stroke=\"%s\" stroke-width=\"3\"" % edge),
                        filled("M25 8Q31 12 27 18L23 17Q26 13 25 8Z", shade(BROWN, 1.15), edge, 2.5),
                        ellipse(19, 28, 4, 2, WHITE, -15, " opacity=\"0.4\"")])


def candy():
    """40 x 40: a wrapped sweet, its paper twisted at both ends."""
    edge = shade(PINK, 0.6)
    return doc(40, 40, [shadow(40, 40),
                        filled("M4 12L12 20L4 28Z", shade(PINK, 1.2), edge, 2.5),
                        filled("M36 12L28 20L36 28Z", shade(PINK, 1.2), edge, 2.5),
                        circle(20, 20, 10, PINK, edge, 3),
                        "<path d=\"M14 16Q20 22 26 16\" fill=\"none\" stroke=\"%s\" stroke-width=\"2.5\"/>" % WHITE,
                        ellipse(16, 15, 3, 2, WHITE, -30, " opacity=\"0.6\"")])


def can():
    """35 x 55: a squashed drink can."""
    edge = shade(STEEL, 0.6)
    return doc(35, 55, [shadow(35, 55),
                        filled("M6 8H29L27 26L31 36L28 50H7L4 36L8 26Z", STEEL, edge, 3),
                        rect(6, 5, 23, 5, 2, shade(STEEL, 1.15), edge, 2),
                        filled("M8 30L27 28L28 38L7 40Z", TOMATO),
                        ellipse(12, 18, 2, 6, WHITE, 0, " opacity=\"0.45\"")])


def coin():
    """45 x 45: a coin lying on the floor."""
    return doc(45, 45, [shadow(45, 45), circle(22.5, 21, 17, COIN, shade(COIN, 0.6), 3.5),
                        circle(22.5, 21, 11, "none", shade(COIN, 0.75), 2), star(22.5, 21, 7, WHITE, 0.45, 5)])


def apple():
    """45 x 45: a bitten apple core with its stalk."""
    red = "#E53935"
    return doc(45, 45, [shadow(45, 45),
                        filled("M14 8Q22 4 31 8Q27 14 28 22Q27 30 31 37Q22 41 14 37Q18 30 17 22Q18 14 14 8Z", "#FFF3D6", shade(red, 0.6), 2.5),
                        filled("M14 8Q22 4 31 8Q28 10 22 10Q17 10 14 8Z", red),
                        filled("M14 37Q22 41 31 37Q28 35 22 35Q17 35 14 37Z", red),
                        "<path d=\"M22 7Q22 2 25 0\" fill=\"none\" stroke=\"#6D4C41\" stroke-width=\"2.5\" stroke-linecap=\"round\"/>",
                        ellipse(28, 3, 5, 2.5, LEAF, -20), ellipse(21, 22, 1.5, 2.5, "#5D4037", 0)])


def cup():
    """40 x 50: a paper cup with a blue band, lying a little tilted."""
    edge = shade(SKYBLUE, 0.6)
    return doc(40, 50, [shadow(40, 50),
                        filled("M7 8H33L29 44H11Z", WHITE, edge, 3),
                        filled("M9 20H31L30 30H10Z", SKYBLUE),
                        ellipse(20, 8, 13, 3.5, shade(WHITE, 0.92), 0, " stroke=\"%s\" stroke-width=\"2.5\"" % edge)])


def paper():
    """45 x 40: a ball of crumpled paper, its folds drawn."""
    edge = "#9E9E9E"
    return doc(45, 40, [shadow(45, 40),
                        filled("M8 22L6 14L14 6L24 8L32 5L39 13L38 24L33 32L22 35L12 32Z", PAPER, edge, 2.5),
                        "<path d=\"M14 6L18 18L8 22M24 8L22 18L33 32M32 5L30 16L38 24M18 18L30 16M22 18L22 35\" fill=\"none\" "
                        "stroke=\"%s\" stroke-width=\"1.5\" opacity=\"0.7\"/>" % edge])


def banana():
    """60 x 30: a banana peel with its three flaps spread."""
    edge = shade(BANANA, 0.6)
    return doc(60, 30, [shadow(60, 30),
                        filled("M28 14Q12 22 4 16Q14 14 26 10Z", BANANA, edge, 2.5),
                        filled("M32 14Q48 22 56 16Q46 14 34 10Z", BANANA, edge, 2.5),
                        filled("M27 12Q30 26 34 24Q34 18 33 12Z", shade(BANANA, 0.92), edge, 2.5),
                        rect(27, 4, 6, 9, 2, "#8D6E63", shade("#8D6E63", 0.6), 2)])


def drawings():
    return {"cupcake": cupcake(), "candy": candy(), "can": can(), "coin": coin(), "apple": apple(),
            "cup": cup(), "crumpled_paper": paper(), "banana": banana()}


def main():
    made = {os.path.join(DRAWINGS, name + ".svg"): svg for name, svg in drawings().items()}
    return generated_files.finish(made, [DRAWINGS], "--check" in sys.argv[1:], __file__)


if __name__ == "__main__":
    sys.exit(main())
