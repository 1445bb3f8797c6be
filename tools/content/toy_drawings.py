#!/usr/bin/env python3
"""Writes the toys' and the furniture's drawings under assets/drawings/toys/: the room items
that are one picture (the wardrobe, the make-up table, the Christmas tree, the bath, the
greenhouse, the demasking machine) and the parts of the toys' skeletons (the smoothie
maker's blender, cup and button, the washing machine's body and door, the tea table).

    python3 tools/content/toy_drawings.py          # from the repository root
    python3 tools/content/toy_drawings.py --check  # lists what differs, changes nothing

Every drawing's view box holds 100 units to one world unit (the look's size times 100),
so outlines keep one thickness from toy to toy. The style is docs/art.md's: rounded,
flat fills, a soft outline in a darker shade of each fill, no words.
"""
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from creature_drawings import (STROKE, ellipse, filled, flat, heart_path, line, mix, n, open_path, outline_of,  # noqa: E402
                               shade, smooth_path, star, svg)
import generated_files  # noqa: E402

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
FOLDER = os.path.join(ROOT, "assets", "drawings", "toys")

WHITE = "#FFFFFF"
SUN = "#FFC83D"
SKY = "#BFE6FF"
MINT = "#B8F0D2"
PEACH = "#FFD3B5"
BERRY = "#C2185B"
WOOD = "#C98B55"
GLASS = "#D8F1FF"
STEEL = "#B0BEC5"


# --- shapes in view-box units (y down) ----------------------------------------------------------

def box(x, y, w, h, r, fill, stroke=None, width=STROKE, extra=""):
    stroke = stroke or outline_of(fill)
    return ("<rect x=\"%s\" y=\"%s\" width=\"%s\" height=\"%s\" rx=\"%s\" fill=\"%s\" stroke=\"%s\" stroke-width=\"%s\" "
            "stroke-linejoin=\"round\"%s/>" % (n(x), n(y), n(w), n(h), n(r), fill, stroke, n(width), extra))


def disc(cx, cy, r, fill, stroke=None, width=STROKE, extra=""):
    stroke = stroke or outline_of(fill)
    return "<circle cx=\"%s\" cy=\"%s\" r=\"%s\" fill=\"%s\" stroke=\"%s\" stroke-width=\"%s\"%s/>" % (
        n(cx), n(cy), n(r), fill, stroke, n(width), extra)


def shape(points, fill, stroke=None, width=STROKE):
    return filled(open_path(points) + "Z", fill, stroke, width)


def shine(x, y, w, h, r=None):
    """One lighter shape: a soft highlight on glass or paint."""
    return box(x, y, w, h, r if r is not None else min(w, h) / 2, WHITE, WHITE, 0, " opacity=\"0.55\"")


def legs(xs, top, length, colour, width=9):
    return [line([(x, top), (x, top + length)], shade(colour, 0.6), width + 3) for x in xs] + \
           [line([(x, top), (x, top + length)], colour, width) for x in xs]


# --- room items that are one picture ------------------------------------------------------------

def wardrobe():
    """1.8 x 2.4: a tall wooden wardrobe, two doors with round knobs, a hanger above."""
    w, h = 180, 240
    body = [box(14, 30, 152, 196, 18, WOOD), box(24, 40, 64, 172, 10, mix(WOOD, WHITE, 0.25)),
            box(92, 40, 64, 172, 10, mix(WOOD, WHITE, 0.25)), disc(80, 128, 6, SUN), disc(100, 128, 6, SUN),
            box(6, 18, 168, 20, 10, shade(WOOD, 0.85)), box(26, 224, 22, 12, 5, shade(WOOD, 0.7)),
            box(132, 224, 22, 12, 5, shade(WOOD, 0.7)),
            line([(90, 6), (90, 14)], "#8D6E63", 4), line([(72, 16), (90, 10), (108, 16)], "#8D6E63", 4),
            shine(32, 50, 8, 60), shine(100, 50, 8, 60)]
    # A little shirt and dress drawn on the doors say what is inside.
    body += [shape([(40, 80), (48, 72), (64, 72), (72, 80), (66, 88), (62, 84), (62, 104), (50, 104), (50, 84), (46, 88)],
                   "#4FC3F7"),
             shape([(118, 72), (130, 72), (134, 82), (142, 108), (106, 108), (114, 82)], "#F48FB1")]
    return svg(w / 100.0, h / 100.0, body)


def makeup_table():
    """1.8 x 1.6: a small dressing table, a round mirror on a stand, a lipstick and a pot."""
    body = [line([(90, 66), (90, 78)], shade(WOOD, 0.7), 8),
            disc(90, 38, 32, "#F8BBD0"), disc(90, 38, 24, GLASS), shine(74, 22, 8, 22),
            box(12, 76, 156, 22, 10, WOOD), box(22, 98, 136, 36, 8, mix(WOOD, WHITE, 0.2)),
            line([(90, 100), (90, 132)], shade(WOOD, 0.6), 3), disc(72, 116, 4, SUN), disc(108, 116, 4, SUN)]
    body += legs((30, 150), 134, 22, shade(WOOD, 0.85))
    body += [box(130, 52, 12, 24, 4, "#E91E63"), box(131, 60, 10, 16, 3, SUN),
             ellipse(44, 70, 14, 7, "#CE93D8", 0, " stroke=\"%s\" stroke-width=\"%s\"" % (outline_of("#CE93D8"), n(STROKE))),
             flat(heart_path(90, 40, 7), "#F48FB1", " opacity=\"0.7\"")]
    return svg(1.8, 1.6, body)


def christmas_tree():
    """1.6 x 2.4: a round-tiered fir with baubles and a star, in a pot."""
    green = "#43A047"
    body = [box(62, 196, 36, 24, 4, "#8D6E63"), box(46, 210, 68, 26, 10, "#E53935")]
    for top, half, depth in ((30, 38, 60), (70, 56, 66), (116, 74, 76)):
        body.append(filled(smooth_path([(80, top), (80 + half * 0.45, top + depth * 0.5), (80 + half, top + depth),
                                        (80, top + depth - 6), (80 - half, top + depth), (80 - half * 0.45, top + depth * 0.5)]),
                           green if top != 70 else mix(green, WHITE, 0.12)))
    body.append(line([(40, 170), (70, 178), (104, 168), (126, 176)], SUN, 5))
    body.append(line([(48, 120), (80, 128), (112, 118)], SUN, 5))
    for x, y, c in ((58, 94, "#E53935"), (104, 102, "#1E88E5"), (68, 152, "#FDD835"), (116, 154, "#E53935"),
                    (44, 186, "#1E88E5"), (96, 188, "#AB47BC"), (86, 72, "#FDD835")):
        body += [disc(x, y, 7, c), ellipse(x - 2, y - 2.5, 2.2, 1.6, WHITE, 0, " opacity=\"0.7\"")]
    body.append(star(80, 24, 18, SUN, 0.5))
    return svg(1.6, 2.4, body)


def bath():
    """1.8 x 1.1: a white tub on little gold feet, bubbles above the rim."""
    body = []
    for x, y, r in ((50, 34, 14), (72, 26, 16), (96, 30, 14), (118, 24, 15), (136, 34, 12)):
        body.append(disc(x, y, r, "#F3FBFF", "#90CAF9", 2.5))
    body += [box(8, 36, 164, 14, 7, "#ECEFF1"),
             filled("M16 48H164Q162 92 120 94H60Q18 92 16 48Z", WHITE, "#90A4AE"),
             line([(34, 62), (146, 62)], SKY, 6), shine(28, 54, 34, 6)]
    body += [disc(40, 98, 7, SUN), disc(140, 98, 7, SUN),
             line([(160, 36), (160, 12), (148, 12)], STEEL, 6), disc(148, 16, 5, STEEL)]
    return svg(1.8, 1.1, body)


def greenhouse():
    """1.8 x 1.6: a glass house with a pointed roof and a sprout inside."""
    frame = "#66BB6A"
    body = [shape([(14, 60), (90, 10), (166, 60)], mix(GLASS, MINT, 0.3), shade(frame, 0.7)),
            box(20, 58, 140, 96, 8, mix(GLASS, MINT, 0.2), shade(frame, 0.7)),
            line([(66, 60), (66, 152)], frame, 5), line([(114, 60), (114, 152)], frame, 5), line([(22, 104), (158, 104)], frame, 5),
            line([(90, 14), (90, 58)], frame, 5), shine(28, 66, 8, 30), shine(74, 66, 8, 30),
            box(72, 124, 36, 26, 5, "#A1887F"), line([(90, 124), (90, 104)], "#388E3C", 4),
            filled("M90 110Q76 112 72 100Q84 96 90 108Z", "#66BB6A"), filled("M90 108Q98 94 110 96Q108 110 90 110Z", "#81C784")]
    return svg(1.8, 1.6, body)


def demasking_machine():
    """1.8 x 1.4: a round-shouldered machine with a window showing a mask, a funnel on top."""
    body = [shape([(64, 4), (116, 4), (104, 26), (76, 26)], STEEL),
            box(10, 24, 160, 108, 26, "#9575CD"), box(24, 40, 78, 60, 22, GLASS, "#5E35B1"),
            filled("M40 66Q40 56 52 56H74Q86 56 86 66Q86 80 74 80Q66 80 63 72Q60 80 52 80Q40 80 40 66Z", "#3A3A4A"),
            ellipse(52, 67, 5, 4, GLASS), ellipse(74, 67, 5, 4, GLASS), shine(30, 46, 8, 24),
            disc(134, 54, 12, "#FF7043"), disc(134, 88, 12, "#66BB6A"), box(118, 110, 32, 8, 4, "#5E35B1")]
    return svg(1.8, 1.4, body)


def drawings():
    made = {
        "wardrobe": wardrobe(),
        "makeup_table": makeup_table(),
        "christmas_tree": christmas_tree(),
        "bath": bath(),
        "greenhouse": greenhouse(),
        "demasking_machine": demasking_machine(),
    }
    return {os.path.join(FOLDER, name + ".svg"): text for name, text in made.items()}


def main():
    return generated_files.finish(drawings(), [FOLDER], "--check" in sys.argv[1:], __file__)


if __name__ == "__main__":
    sys.exit(main())
