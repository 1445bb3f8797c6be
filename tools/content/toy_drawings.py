#!/usr/bin/env python3
"""Writes the toys' and the furniture's drawings under assets/drawings/toys/: the room items
that are one picture (the wardrobe, the make-up table, the Christmas tree, the bath, the
greenhouse, the demasking machine) and the toys' parts, and the toys' skeletons under
assets/skeletons/toys/ (their bones, the attachments that show these drawings, and the
animations the toys play on their tracks).

    python3 tools/content/toy_drawings.py          # from the repository root
    python3 tools/content/toy_drawings.py --check  # lists what differs, changes nothing

Every drawing's view box holds 100 units to one world unit (the look's size times 100),
so outlines keep one thickness from toy to toy. The style is docs/art.md's: rounded,
flat fills, a soft outline in a darker shade of each fill, no words.
"""
import json
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from creature_drawings import (STROKE, ellipse, filled, flat, heart_path, line, mix, n, open_path, outline_of,  # noqa: E402
                               shade, smooth_path, star, svg)
import generated_files  # noqa: E402

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
FOLDER = os.path.join(ROOT, "assets", "drawings", "toys")
SKELETONS = os.path.join(ROOT, "assets", "skeletons", "toys")

WHITE = "#FFFFFF"
SUN = "#FFC83D"
SKY = "#BFE6FF"
MINT = "#B8F0D2"
PEACH = "#FFD3B5"
BERRY = "#C2185B"
WOOD = "#C98B55"
GLASS = "#D8F1FF"
STEEL = "#B0BEC5"
BERRY_LIGHT = "#F06292"
INK_SOFT = "#3A2E4F"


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


# --- the smoothie maker ---------------------------------------------------------------------------

def smoothie_counter():
    """1.6 x 0.9: the maker's little cabinet: a board on top, a door with a fruit on it."""
    body = [box(6, 20, 148, 62, 12, MINT), box(0, 8, 160, 18, 9, shade(MINT, 0.85)),
            box(20, 32, 80, 42, 8, mix(MINT, WHITE, 0.4)), disc(90, 53, 4, SUN),
            box(16, 80, 20, 10, 4, shade(MINT, 0.6)), box(124, 80, 20, 10, 4, shade(MINT, 0.6))]
    # A strawberry on the door.
    berry = smooth_path([(60, 42), (72, 48), (68, 64), (60, 70), (52, 64), (48, 48)])
    body += [filled(berry, "#E53935"), shape([(54, 42), (60, 36), (66, 42), (60, 45)], "#43A047")]
    for x, y in ((56, 52), (64, 52), (60, 60)):
        body.append(ellipse(x, y, 1.6, 2.2, "#FFF59D"))
    return svg(1.6, 0.9, body)


def smoothie_motor():
    """0.7 x 0.3: the blender's base with a dial."""
    body = [filled("M8 6H62Q66 6 65 12L60 26Q59 28 56 28H14Q11 28 10 26L5 12Q4 6 8 6Z", BERRY_LIGHT),
            disc(35, 17, 6, WHITE), line([(35, 17), (39, 13)], INK_SOFT, 2.5), disc(18, 17, 3, SUN), disc(52, 17, 3, SUN)]
    return svg(0.7, 0.3, body)


def smoothie_jar():
    """0.6 x 0.9: the glass jar (tinted see-through by the toy), a handle on its left."""
    body = [line([(8, 20), (2, 26), (2, 56), (8, 62)], "#90A4AE", 7),
            filled("M10 4H50Q56 4 55 12L52 80Q51 88 43 88H17Q9 88 8 80L5 12Q4 4 10 4Z", "#EAF6FF", "#7FA7C0"),
            shine(12, 14, 6, 56), line([(40, 20), (48, 20)], "#9CC3DA", 2.5), line([(40, 36), (48, 36)], "#9CC3DA", 2.5),
            line([(40, 52), (48, 52)], "#9CC3DA", 2.5)]
    return svg(0.6, 0.9, body)


def smoothie_lid():
    """0.64 x 0.16: the jar's lid with its knob."""
    return svg(0.64, 0.16, [box(22, 2, 20, 8, 4, BERRY_LIGHT), box(3, 6, 58, 9, 4.5, BERRY_LIGHT)])


def smoothie_cup():
    """0.3 x 0.5: a glass with a bendy straw (the cup's drink is drawn inside it)."""
    body = [line([(17, 40), (19, 8), (25, 2)], "#F06292", 4.5), line([(17, 40), (19, 8), (25, 2)], WHITE, 1.5, " opacity=\"0.7\""),
            filled("M3 16H27L24 47Q23.5 49 21 49H9Q6.5 49 6 47Z", "#EAF6FF", "#7FA7C0", 2.5), shine(7, 20, 3, 18)]
    return svg(0.3, 0.5, body)


def smoothie_button():
    """0.3 x 0.3: the round red button."""
    return svg(0.3, 0.3, [disc(15, 15, 13, "#E0483C"), disc(15, 15, 8, mix("#E0483C", WHITE, 0.25), "#E0483C", 0),
                          ellipse(11, 10, 3.5, 2.2, WHITE, -30, " opacity=\"0.6\"")])


def fruit(kind):
    """0.24 x 0.24: a fruit to blend, drawn white and grey so that the toy's colour tints it."""
    if kind == "round":
        d = smooth_path([(12, 4), (19, 7), (21, 14), (17, 20), (12, 21), (7, 20), (3, 14), (5, 7)])
    else:
        d = smooth_path([(12, 5), (20, 10), (17, 19), (12, 22), (7, 19), (4, 10)])
    return svg(0.24, 0.24, [filled(d, WHITE, "#9E9E9E", 1.6), shape([(10, 5), (12, 1.5), (15, 4.5), (12, 6)], "#B0B0B0", "#808080", 1),
                            ellipse(9, 10, 2.2, 1.5, WHITE, -30)])


# --- the washing machine --------------------------------------------------------------------------

WASHER = "#E8F0F5"


def washer_body():
    """1.6 x 1.5: the machine: a rounded white box, a panel with a little screen on top, the
    round hole the door closes over, two feet."""
    body = [box(8, 8, 144, 136, 22, WASHER, "#6F8FA0"), box(18, 16, 124, 26, 10, mix(WASHER, SKY, 0.5), "#6F8FA0", 2.5),
            box(26, 22, 34, 14, 5, "#37474F", "#263238", 2), box(20, 140, 22, 8, 4, "#90A4AE"), box(118, 140, 22, 8, 4, "#90A4AE"),
            disc(80, 86, 44, "#CFD8DC", "#6F8FA0"), disc(80, 86, 36, "#455A64", "#37474F", 2.5),
            shine(16, 50, 6, 70)]
    return svg(1.6, 1.5, body)


def washer_door():
    """0.9 x 0.9: the round door: a chrome ring round see-through glass, a handle on its right."""
    body = [disc(45, 45, 40, "none", "#90A4AE", 10), disc(45, 45, 40, "none", "#ECEFF1", 5),
            disc(45, 45, 33, SKY, "#78909C", 2, " fill-opacity=\"0.35\""), box(80, 38, 8, 14, 4, "#90A4AE"),
            "<path d=\"M26 30Q34 20 46 19\" fill=\"none\" stroke=\"#FFFFFF\" stroke-width=\"5\" stroke-linecap=\"round\" "
            "opacity=\"0.8\"/>"]
    return svg(0.9, 0.9, body)


def washer_button():
    """0.2 x 0.2: the dial."""
    return svg(0.2, 0.2, [disc(10, 10, 8, SUN), line([(10, 10), (10, 4)], INK_SOFT, 2.5)])


def washer_light():
    """0.12 x 0.12: the working light."""
    return svg(0.12, 0.12, [disc(6, 6, 4.5, "#66BB6A", "#2E7D32", 1.2)])


def washer_basket():
    """0.8 x 0.55: a wicker basket heaped with clothes."""
    body = [shape([(12, 6), (22, 2), (32, 8)], "#F06292"), disc(44, 10, 9, "#64B5F6"), shape([(52, 10), (64, 4), (70, 14)], SUN),
            filled("M4 16H76L70 50Q69 54 64 54H16Q11 54 10 50Z", "#D7B98A"),
            line([(12, 28), (68, 28)], shade("#D7B98A", 0.7), 2.5), line([(14, 40), (66, 40)], shade("#D7B98A", 0.7), 2.5),
            box(2, 14, 76, 8, 4, shade("#D7B98A", 0.85))]
    return svg(0.8, 0.55, body)


def cloth(colour, kind):
    """0.3 x 0.22: a piece of washing in the drum: a shirt, socks or a dress."""
    if kind == "shirt":
        pts = [(8, 4), (13, 2), (17, 2), (22, 4), (28, 9), (24, 12), (21, 10), (21, 20), (9, 20), (9, 10), (6, 12), (2, 9)]
    elif kind == "sock":
        pts = [(10, 2), (18, 2), (18, 12), (26, 14), (26, 20), (12, 20), (10, 16)]
    else:
        pts = [(11, 2), (19, 2), (20, 8), (27, 20), (3, 20), (10, 8)]
    return svg(0.3, 0.22, [shape(pts, colour, shade(colour, 0.6), 1.6)])


# --- beds and the trampoline --------------------------------------------------------------------

def bed_frame(colour, blanket, headboard):
    """2.6 x 1.2: a low bed (mattress, blanket, pillow) in front of its headboard shapes."""
    body = list(headboard)
    body += [box(10, 70, 240, 30, 12, colour), box(26, 98, 18, 18, 6, shade(colour, 0.75)), box(216, 98, 18, 18, 6, shade(colour, 0.75)),
             box(18, 56, 224, 22, 11, WHITE, "#B0BEC5"), box(30, 44, 54, 22, 11, "#FFF7E8", "#C8B89A"),
             filled("M96 50H234Q246 50 246 62V74Q246 84 234 84H96Q86 84 86 74V60Q86 50 96 50Z", blanket)]
    body += [disc(130 + 30 * i, 66, 4, mix(blanket, WHITE, 0.5), mix(blanket, WHITE, 0.5), 0) for i in range(4)]
    return svg(2.6, 1.2, body)


def jungle_bed():
    green = "#66BB6A"
    leaves = []
    for x, turn in ((40, -30), (90, -10), (150, 10), (210, 30)):
        leaf = smooth_path([(x, 60), (x - 16, 34), (x, 6), (x + 16, 34)])
        leaves.append("<g transform=\"rotate(%s %s 60)\">%s%s</g>" % (n(turn), n(x), filled(leaf, green),
                                                                      line([(x, 58), (x, 14)], shade(green, 0.6), 2.5)))
    return bed_frame("#8D6E63", "#9CCC65", leaves)


def hammock():
    """2.6 x 1.2: a striped hammock slung between two posts."""
    cloth = "M24 40Q130 120 236 40L236 52Q130 132 24 52Z"
    body = [box(8, 18, 14, 100, 6, "#A1887F"), box(238, 18, 14, 100, 6, "#A1887F"),
            line([(22, 30), (30, 42)], "#8D6E63", 3), line([(238, 30), (230, 42)], "#8D6E63", 3),
            "<clipPath id=\"hammock\"><path d=\"%s\"/></clipPath>" % cloth, flat(cloth, "#FFE082"),
            "<g clip-path=\"url(#hammock)\">%s</g>" % "".join(box(20 + 36 * i, 20, 18, 110, 0, "#FF8A65", "#FF8A65", 0) for i in range(7)),
            filled(cloth, "none", "#B8860B")]
    return svg(2.6, 1.2, body)


def pineapple_bed():
    """2.6 x 1.2: a bed whose headboard is a big pineapple."""
    fruit = smooth_path([(60, 12), (86, 26), (92, 54), (80, 76), (40, 76), (28, 54), (34, 26)])
    crown = [shape([(48, 16), (42, 0), (56, 10), (60, -2), (64, 10), (78, 0), (72, 16)], "#43A047")]
    grid = [line([(36 + 12 * i, 24), (56 + 12 * i, 76)], shade("#FFD84D", 0.7), 2) for i in range(4)]
    return bed_frame("#C98B55", "#FFD84D", [filled(fruit, "#FFD84D")] + grid + crown)


def crown_bed():
    """2.6 x 1.2: a royal bed under a golden crown."""
    crown = shape([(20, 62), (20, 14), (60, 40), (100, 6), (140, 40), (180, 14), (180, 62)], SUN)
    gems = [disc(60, 50, 6, "#E53935"), disc(100, 44, 7, "#1E88E5"), disc(140, 50, 6, "#43A047")]
    return bed_frame("#AB47BC", "#CE93D8", [crown] + gems)


def elephant_bed():
    """2.6 x 1.2: a bed whose headboard is an elephant's head with big ears."""
    grey = "#B0BEC5"
    head = [ellipse(44, 40, 36, 30, grey, 0, " stroke=\"%s\" stroke-width=\"%s\"" % (outline_of(grey), n(STROKE))),
            ellipse(156, 40, 36, 30, grey, 0, " stroke=\"%s\" stroke-width=\"%s\"" % (outline_of(grey), n(STROKE))),
            ellipse(100, 40, 40, 36, mix(grey, WHITE, 0.2), 0, " stroke=\"%s\" stroke-width=\"%s\"" % (outline_of(grey), n(STROKE))),
            disc(86, 34, 5, INK_SOFT), disc(114, 34, 5, INK_SOFT), ellipse(84, 32, 1.8, 1.8, WHITE), ellipse(112, 32, 1.8, 1.8, WHITE)]
    return bed_frame("#78909C", "#90CAF9", head)


def trampoline_frame():
    """2.0 x 0.55: the trampoline's rim and legs."""
    body = [line([(30, 20), (20, 52)], "#546E7A", 7), line([(170, 20), (180, 52)], "#546E7A", 7),
            line([(80, 24), (76, 52)], "#546E7A", 7), line([(120, 24), (124, 52)], "#546E7A", 7),
            filled("M10 14Q100 2 190 14Q194 24 190 28Q100 40 10 28Q6 22 10 14Z", "#FF7043")]
    body += [disc(30 + 28 * i, 21, 3, WHITE, WHITE, 0) for i in range(6)]
    return svg(2.0, 0.55, body)


def trampoline_mat():
    """1.9 x 0.28: the springy mat."""
    mat = "M8 14Q95 -2 182 14Q95 30 8 14Z"
    return svg(1.9, 0.28, ["<clipPath id=\"mat\"><path d=\"%s\"/></clipPath>" % mat, flat(mat, "#29B6F6"),
                           "<g clip-path=\"url(#mat)\">%s</g>" % "".join(box(16 + 36 * i, 0, 14, 30, 0, "#4FC3F7", "#4FC3F7", 0) for i in range(5)),
                           filled(mat, "none", "#01579B", 2.5)])


# --- the octopus -------------------------------------------------------------------------------------

OCTOPUS = "#BA68C8"


def octopus_head():
    """1.8 x 1.0: the octopus's round head (the creature sits on top), big eyes and a smile,
    spots on its crown."""
    body = [filled("M10 96Q4 40 50 16Q90 -2 130 16Q176 40 170 96Z", OCTOPUS),
            ellipse(60, 22, 12, 7, mix(OCTOPUS, WHITE, 0.4), -20), ellipse(118, 20, 9, 6, mix(OCTOPUS, WHITE, 0.4), 20),
            ellipse(90, 14, 7, 4, mix(OCTOPUS, WHITE, 0.4))]
    for x in (62, 118):
        body += [ellipse(x, 56, 15, 17, WHITE, 0, " stroke=\"%s\" stroke-width=\"3\"" % shade(OCTOPUS, 0.6)),
                 disc(x + 2, 58, 9, INK_SOFT, INK_SOFT, 0), disc(x + 5, 54, 3.2, WHITE, WHITE, 0), disc(x - 1, 62, 1.6, WHITE, WHITE, 0)]
    body += [ellipse(40, 76, 9, 5, "#F48FB1", 0, " opacity=\"0.7\""), ellipse(140, 76, 9, 5, "#F48FB1", 0, " opacity=\"0.7\""),
             line([(76, 80), (90, 88), (104, 80)], shade(OCTOPUS, 0.5), 4)]
    return svg(1.8, 1.0, body)


def octopus_arms():
    """2.0 x 0.5: six arms spread on the floor under the head, each ending in a curl."""
    body = []
    for x in (34, 60, 86, 114, 140, 166):
        side = -1 if x < 100 else 1
        reach = 10 + abs(x - 100) * 0.35
        d = "M%s 4Q%s 34 %s 36Q%s 38 %s 26" % (n(x), n(x + side * 4), n(x + side * reach), n(x + side * (reach + 12)),
                                              n(x + side * (reach + 8)))
        body += ["<path d=\"%s\" fill=\"none\" stroke=\"%s\" stroke-width=\"%s\" stroke-linecap=\"round\"/>" % (d, c, w)
                 for c, w in ((shade(OCTOPUS, 0.62), 18), (OCTOPUS, 12))]
        body.append(disc(x + side * reach * 0.6, 30, 2.5, mix(OCTOPUS, WHITE, 0.5), mix(OCTOPUS, WHITE, 0.5), 0))
    return svg(2.0, 0.5, body)


# --- the butterfly lamp ---------------------------------------------------------------------------

def lamp_body():
    """1.2 x 1.2: a round glass lantern on a wooden foot (the butterflies flutter inside)."""
    glass = "#E3F4FF"
    body = [box(30, 100, 60, 16, 8, WOOD), box(40, 92, 40, 12, 6, shade(WOOD, 0.85)),
            filled("M60 6Q104 8 108 52Q110 86 80 96H40Q10 86 12 52Q16 8 60 6Z", glass, "#7FA7C0", 3.5, " fill-opacity=\"0.8\""),
            shine(26, 26, 8, 40), line([(60, 6), (60, 14)], "#7FA7C0", 3)]
    return svg(1.2, 1.2, body)


def lamp_lid():
    """1.4 x 0.35: the lantern's domed lid with a knob on top."""
    lid = "#FFB300"
    return svg(1.4, 0.35, [filled("M8 32Q14 8 70 6Q126 8 132 32Z", lid), box(60, 0.5, 20, 9, 4.5, mix(lid, WHITE, 0.3)),
                           line([(24, 26), (116, 26)], mix(lid, WHITE, 0.45), 3)])


def lamp_pole():
    """0.12 x 0.2: the little pole the lid rises on."""
    return svg(0.12, 0.2, [box(3, 0, 6, 20, 3, "#8D6E63")])


def butterfly():
    """0.3 x 0.25: a butterfly drawn white and grey, so that its particles' colour tints it."""
    wing = "#FFFFFF"
    edge = "#9E9E9E"
    return svg(0.3, 0.25, [ellipse(9, 9, 7.5, 7, wing, -20, " stroke=\"%s\" stroke-width=\"1.5\"" % edge),
                           ellipse(21, 9, 7.5, 7, wing, 20, " stroke=\"%s\" stroke-width=\"1.5\"" % edge),
                           ellipse(10, 18, 5, 4.5, wing, 20, " stroke=\"%s\" stroke-width=\"1.5\"" % edge),
                           ellipse(20, 18, 5, 4.5, wing, -20, " stroke=\"%s\" stroke-width=\"1.5\"" % edge),
                           line([(15, 6), (15, 21)], "#757575", 2.5), line([(15, 6), (12, 2)], "#757575", 1),
                           line([(15, 6), (18, 2)], "#757575", 1)])


# --- toys of the rooms drawn at last ------------------------------------------------------------------

def vacuum_cleaner():
    """1.5 x 0.55: a round robot vacuum seen from the side: a domed shell with a sensor eye
    and a bumper, brushes under it."""
    shell = "#4FC3F7"
    body = [ellipse(75, 44, 66, 9, "#546E7A"), line([(18, 48), (8, 52)], "#90A4AE", 4), line([(132, 48), (142, 52)], "#90A4AE", 4),
            filled("M10 42Q12 10 75 8Q138 10 140 42Z", shell), box(8, 36, 134, 10, 5, shade(shell, 0.75)),
            ellipse(75, 20, 22, 8, "#263238"), ellipse(68, 18, 5, 2.5, "#80DEEA"), shine(30, 16, 14, 5)]
    return svg(1.5, 0.55, body)


def paw_print():
    """0.4 x 0.22: a muddy paw print on the floor."""
    mud = "#8D6E63"
    return svg(0.4, 0.22, [ellipse(20, 14, 8, 6, mud)] + [ellipse(x, y, 3, 2.6, mud) for x, y in ((10, 7), (16, 4), (24, 4), (30, 7))])


def plant_leaf():
    """0.45 x 0.18: a fallen green leaf."""
    return svg(0.45, 0.18, [filled("M4 9Q20 -2 41 9Q20 20 4 9Z", "#7CB342"), line([(6, 9), (38, 9)], "#558B2F", 1.6)])


def rocking_crocodile():
    """1.9 x 0.8: a smiling green crocodile with a seat on its back (it rocks on the toy's rocker)."""
    croc = "#66BB6A"
    body = [filled("M20 56Q18 30 50 28H120Q150 26 176 40Q186 48 176 54Q150 60 130 58V62H30Q20 62 20 56Z", croc),
            box(60, 14, 44, 18, 8, "#FFB74D"), box(56, 26, 52, 8, 4, shade("#FFB74D", 0.8)),
            ellipse(150, 34, 6, 7, WHITE, 0, " stroke=\"%s\" stroke-width=\"2.5\"" % shade(croc, 0.6)),
            disc(151, 35, 3.2, INK_SOFT, INK_SOFT, 0), line([(140, 50), (160, 52), (176, 48)], shade(croc, 0.5), 2.5)]
    body += [shape([(40 + 14 * i, 30), (46 + 14 * i, 22), (52 + 14 * i, 30)], shade(croc, 0.8)) for i in range(1)]
    body += [box(36, 60, 12, 14, 5, shade(croc, 0.8)), box(116, 60, 12, 14, 5, shade(croc, 0.8))]
    body += [disc(70 + 18 * i, 46, 3, mix(croc, WHITE, 0.4), mix(croc, WHITE, 0.4), 0) for i in range(3)]
    return svg(1.9, 0.8, body)


def bath_front():
    """2.7 x 0.45: the bathtub's front rim: a pink tub side with a white foam edge and round feet."""
    tub = "#F48FB1"
    body = [box(6, 6, 258, 32, 14, tub), box(2, 2, 266, 10, 5, mix(tub, WHITE, 0.45))]
    body += [disc(24 + 30 * i, 6, 7 + (i % 3), WHITE, "#E0E0E0", 1.5) for i in range(8)]
    body += [disc(40, 40, 5, "#FFD54F"), disc(230, 40, 5, "#FFD54F"), flat(heart_path(135, 24, 7), WHITE, " opacity=\"0.8\"")]
    return svg(2.7, 0.45, body)


def walker():
    """1.2 x 0.9: a baby walker: a round seat ring on a frame with four wheels and toy beads."""
    frame = "#FF8A65"
    body = [line([(26, 40), (16, 76)], shade(frame, 0.7), 7), line([(94, 40), (104, 76)], shade(frame, 0.7), 7),
            box(10, 24, 100, 20, 10, frame), box(40, 14, 40, 14, 7, "#FFF59D"),
            disc(30, 34, 5, "#4FC3F7"), disc(46, 34, 5, SUN), disc(74, 34, 5, "#BA68C8"), disc(90, 34, 5, "#81C784")]
    body += [disc(x, 80, 8, "#546E7A"), ] if False else []
    body += [disc(x, 80, 8, "#546E7A") for x in (16, 104)] + [disc(x, 80, 3, "#CFD8DC", "#CFD8DC", 0) for x in (16, 104)]
    return svg(1.2, 0.9, body)


# --- the play and ride toys ---------------------------------------------------------------------------

def star_ball():
    """0.7 x 0.7: a bouncy ball with a star and a stripe."""
    return svg(0.7, 0.7, [disc(35, 35, 31, "#FF7043"), filled("M6 38Q35 52 64 38L63 44Q35 58 7 44Z", "#FFE0B2", "#FFE0B2", 0),
                          star(35, 24, 11, SUN), shine(16, 14, 8, 12)])


def block_tower():
    """0.7 x 1.0: a tower of stacked blocks."""
    body = [box(8, 62, 54, 34, 5, "#EF5350"), box(14, 32, 42, 32, 5, "#FFCA28"), box(20, 6, 30, 28, 5, "#42A5F5")]
    body += [disc(35, 79, 6, WHITE, WHITE, 0), star(35, 48, 8, WHITE), flat(heart_path(35, 20, 6), WHITE)]
    return svg(0.7, 1.0, body)


def block_house():
    """0.9 x 0.9: a block house with a red roof and a door."""
    return svg(0.9, 0.9, [box(14, 40, 62, 46, 5, "#66BB6A"), shape([(6, 44), (45, 8), (84, 44)], "#EF5350"),
                          box(36, 58, 18, 28, 4, "#FFCA28"), box(20, 50, 12, 12, 3, "#BBDEFB"), box(58, 50, 12, 12, 3, "#BBDEFB")])


def block_gem():
    """0.8 x 1.0: a gem built of blocks."""
    return svg(0.8, 1.0, [shape([(40, 4), (76, 40), (40, 96), (4, 40)], "#42A5F5"),
                          shape([(40, 4), (58, 40), (40, 96), (22, 40)], mix("#42A5F5", WHITE, 0.35)), line([(4, 40), (76, 40)], shade("#42A5F5", 0.6), 3)])


def bun_swing():
    """3.0 x 3.0: a wooden swing frame with a soft bun for a seat on two ropes."""
    wood = WOOD
    body = [line([(30, 296), (70, 20)], shade(wood, 0.7), 14), line([(270, 296), (230, 20)], shade(wood, 0.7), 14),
            line([(30, 296), (70, 20)], wood, 9), line([(270, 296), (230, 20)], wood, 9), box(50, 12, 200, 20, 10, wood),
            line([(110, 30), (110, 210)], "#A1887F", 4), line([(190, 30), (190, 210)], "#A1887F", 4),
            filled("M86 214Q86 196 150 194Q214 196 214 214Q214 236 150 238Q86 236 86 214Z", "#F4C27A"),
            filled("M92 210Q150 190 208 210Q150 220 92 210Z", "#FFF3E0", "#E6B47A", 2)]
    return svg(3.0, 3.0, body)


def changing_station():
    """1.9 x 1.0: a changing table with a soft mat on top and two drawers."""
    pink = "#F8BBD0"
    return svg(1.9, 1.0, [box(10, 26, 170, 70, 10, pink), box(2, 10, 186, 22, 11, "#B3E5FC"),
                          box(22, 42, 70, 44, 8, mix(pink, WHITE, 0.4)), box(98, 42, 70, 44, 8, mix(pink, WHITE, 0.4)),
                          disc(57, 64, 5, SUN), disc(133, 64, 5, SUN), star(95, 21, 7, WHITE)])


def changing_cover():
    """1.6 x 1.6: the changing station's curtain that comes down over the creature."""
    cloth = "#CE93D8"
    body = [box(4, 0, 152, 14, 7, shade(cloth, 0.8)),
            filled("M10 10H150V140Q130 156 110 140Q90 156 70 140Q50 156 30 140Q18 150 10 140Z", cloth)]
    body += [line([(40 + 40 * i, 18), (40 + 40 * i, 136)], mix(cloth, WHITE, 0.35), 5) for i in range(3)]
    body += [star(80, 76, 12, WHITE)]
    return svg(1.6, 1.6, body)


def easel():
    """1.4 x 1.8: a painter's easel with a canvas showing a sun and a hill."""
    return svg(1.4, 1.8, [line([(40, 174), (62, 10)], shade(WOOD, 0.7), 10), line([(100, 174), (78, 10)], shade(WOOD, 0.7), 10),
                          line([(70, 150), (70, 176)], shade(WOOD, 0.7), 8),
                          box(16, 30, 108, 96, 6, "#FFFDE7", "#BCAAA4"), disc(48, 62, 12, SUN),
                          filled("M20 120Q60 80 120 112V122H20Z", "#81C784", "#81C784", 0), box(10, 124, 120, 12, 6, WOOD)])


def microphone():
    """0.5 x 1.7: a karaoke microphone on its stand."""
    return svg(0.5, 1.7, [ellipse(25, 164, 22, 6, "#78909C"), line([(25, 60), (25, 162)], "#90A4AE", 6),
                          box(15, 40, 20, 30, 8, "#455A64"), disc(25, 28, 18, "#B0BEC5", "#607D8B"),
                          line([(12, 22), (38, 22)], "#78909C", 2), line([(10, 30), (40, 30)], "#78909C", 2),
                          disc(25, 54, 3, "#F06292", "#F06292", 0)])


def play_pen():
    """4.2 x 1.6: a play pen: a soft rim and a net on posts, toys inside."""
    green = "#C9E7B5"
    body = [box(10, 40, 400, 112, 16, mix(green, WHITE, 0.5), "#7CB342")]
    body += [line([(30 + 24 * i, 46), (30 + 24 * i, 146)], "#AED581", 3) for i in range(16)]
    body += [box(4, 28, 412, 22, 11, "#81C784"), box(4, 140, 412, 18, 9, "#81C784")]
    body += [disc(4 + 137 * i, 39, 10, SUN) for i in range(4)]
    return svg(4.2, 1.6, body)


def runner_bed():
    """1.8 x 1.1: a racing-car bed with wheels and a pillow."""
    car = "#F5E79A"
    return svg(1.8, 1.1, [filled("M10 80Q8 40 40 38H120Q150 34 172 60Q176 76 170 84H14Z", "#EF5350"),
                          box(30, 44, 80, 24, 10, car), ellipse(46, 52, 14, 8, WHITE), disc(44, 90, 14, "#37474F"),
                          disc(140, 90, 14, "#37474F"), disc(44, 90, 5, "#CFD8DC"), disc(140, 90, 5, "#CFD8DC"),
                          disc(150, 62, 6, SUN), box(84, 60, 8, 20, 3, WHITE, WHITE, 0)])


def sand_pit():
    """2.2 x 0.7: a round sand pit with a wooden rim, a bucket and a spade."""
    return svg(2.2, 0.7, [ellipse(110, 38, 106, 28, WOOD, 0, " stroke=\"%s\" stroke-width=\"3\"" % shade(WOOD, 0.6)),
                          ellipse(110, 36, 94, 21, "#FFE0B2"), ellipse(80, 32, 22, 8, "#FFCC80"),
                          filled("M150 18L170 18L166 36H154Z", "#4FC3F7"), line([(148, 18), (172, 18)], "#0288D1", 3),
                          line([(60, 40), (44, 20)], "#E53935", 4), ellipse(62, 42, 7, 4, "#E53935")])


def seesaw_board():
    """4.4 x 0.22: the seesaw's board with a seat at each end."""
    return svg(4.4, 0.22, [box(4, 6, 432, 12, 6, "#FFB74D"), box(8, 1, 50, 20, 8, "#EF5350"), box(382, 1, 50, 20, 8, "#42A5F5"),
                           disc(220, 12, 5, WOOD)])


def slide():
    """2.2 x 1.8: a slide with a ladder on its left and a wavy chute down to the right."""
    body = [line([(30, 176), (50, 30)], "#78909C", 6), line([(60, 176), (78, 30)], "#78909C", 6)]
    body += [line([(34 + 3 * i, 150 - 28 * i), (62 + 3 * i, 150 - 28 * i)], "#90A4AE", 4) for i in range(5)]
    body += [box(44, 22, 46, 14, 6, "#FFCA28"),
             filled("M84 26Q120 30 150 90Q170 140 214 160L210 176Q160 162 136 110Q112 52 84 42Z", "#4FC3F7")]
    return svg(2.2, 1.8, body)


def teeth_sink():
    """1.8 x 1.1: a little sink with a tap, a cup with a toothbrush and a mirror."""
    lilac = "#D7C2F5"
    return svg(1.8, 1.1, [box(20, 52, 140, 54, 8, lilac), filled("M12 48H168Q166 64 150 66H30Q14 64 12 48Z", WHITE, "#90A4AE"),
                          line([(90, 48), (90, 30), (104, 30)], "#B0BEC5", 5), disc(90, 26, 4, "#4FC3F7"),
                          box(40, 4, 100, 36, 14, "#E1F5FE", "#90A4AE"), shine(50, 10, 20, 6), box(130, 30, 14, 18, 4, "#FFCA28"),
                          line([(137, 30), (140, 14)], "#EF5350", 3)])


def tiger():
    """1.8 x 1.1: a ride-on tiger on wheels, stripes on its back."""
    fur = "#FFA726"
    body = [disc(40, 96, 10, "#37474F"), disc(140, 96, 10, "#37474F"),
            filled("M20 80Q18 44 60 42H124Q150 42 152 70Q152 86 140 88H30Q20 88 20 80Z", fur),
            disc(150, 40, 24, fur), shape([(134, 22), (138, 8), (148, 18)], fur), shape([(156, 18), (166, 8), (168, 22)], fur),
            disc(144, 38, 3.2, INK_SOFT, INK_SOFT, 0), disc(160, 38, 3.2, INK_SOFT, INK_SOFT, 0), ellipse(152, 50, 8, 5, WHITE),
            line([(20, 56), (6, 40)], fur, 6)]
    body += [line([(60 + 20 * i, 44), (64 + 20 * i, 62)], "#5D4037", 4) for i in range(4)]
    return svg(1.8, 1.1, body)


def mermaid_shell():
    """2.6 x 0.9: the closed shell's lid, ribbed, pink and pearly."""
    shell = "#F9C7DD"
    body = [filled("M8 86Q10 10 130 6Q250 10 252 86Z", shell)]
    body += [line([(130, 84), (130 + (i - 4) * 28, 16 + abs(i - 4) * 6)], shade(shell, 0.75), 3) for i in range(9)]
    body += [shine(60, 24, 30, 8)]
    return svg(2.6, 0.9, body)


def demasking_mask():
    """0.7 x 0.3: a dark eye mask with two eye holes."""
    return svg(0.7, 0.3, [filled("M4 10Q35 -2 66 10Q68 24 54 26Q42 28 35 20Q28 28 16 26Q2 24 4 10Z", "#3A3A4A"),
                          ellipse(20, 14, 7, 5, "#B0BEC5"), ellipse(50, 14, 7, 5, "#B0BEC5")])


# --- the toilet -------------------------------------------------------------------------------------

def toilet_booth():
    """2.6 x 1.9: two stalls under a sky-blue roof, a white bowl in each (seen while its door
    is open), little tiles on the back wall."""
    tile = "#E1F5FE"
    body = [box(6, 16, 248, 172, 12, tile, "#4FC3F7"), box(0, 2, 260, 20, 10, "#4FC3F7")]
    body += [line([(20 + 24 * i, 30), (20 + 24 * i, 180)], "#B3E5FC", 2) for i in range(10)]
    body += [line([(12, 30 + 24 * j), (248, 30 + 24 * j)], "#B3E5FC", 2) for j in range(6)]
    body += [box(126, 22, 8, 166, 3, "#81D4FA")]
    for cx in (65, 195):
        body += [box(cx - 22, 96, 44, 40, 10, WHITE, "#90A4AE"),  # the cistern
                 filled("M%s 150Q%s 140 %s 140H%sQ%s 140 %s 150L%s 178Q%s 184 %s 184H%sQ%s 184 %s 178Z" % (
                     n(cx - 34), n(cx - 34), n(cx - 26), n(cx + 26), n(cx + 34), n(cx + 34), n(cx + 22), n(cx + 21),
                     n(cx + 14), n(cx - 14), n(cx - 21), n(cx - 22)), WHITE, "#90A4AE"),
                 ellipse(cx, 146, 30, 6, "#CFD8DC"), disc(cx + 12, 104, 4, SUN)]
    body += [disc(65, 12, 5, WHITE, WHITE, 0), disc(195, 12, 5, WHITE, WHITE, 0)]
    return svg(2.6, 1.9, body)


def toilet_door(colour):
    """1.15 x 1.5: a stall's door with a moon window and a round knob."""
    body = [box(3, 3, 109, 144, 10, colour), box(14, 62, 87, 74, 8, mix(colour, WHITE, 0.3), shade(colour, 0.7), 2.5),
            filled("M70 18A16 16 0 1 0 70 46A12 12 0 1 1 70 18Z", SUN), disc(96, 80, 5, WHITE)]
    return svg(1.15, 1.5, body)


# --- the tea table ---------------------------------------------------------------------------------

def tea_table():
    """2.2 x 0.9: a round table with a frilled cloth, on one turned leg."""
    cloth = "#F8BBD0"
    body = [box(100, 40, 20, 44, 6, "#A1887F"), ellipse(110, 86, 40, 6, shade("#A1887F", 0.8)),
            filled("M10 22Q110 2 210 22L200 44Q180 52 160 44Q140 54 120 44Q100 54 80 44Q60 54 40 44Q22 52 14 44Z", cloth),
            ellipse(110, 18, 98, 12, mix(cloth, WHITE, 0.35), 0, " stroke=\"%s\" stroke-width=\"%s\"" % (outline_of(cloth), n(STROKE)))]
    body += [disc(40 + 35 * i, 36, 3.5, WHITE, WHITE, 0) for i in range(5)]
    return svg(2.2, 0.9, body)


def teapot():
    """0.55 x 0.45: a round teapot with a spout, a lid with a knob and a handle."""
    pot = "#8FD3E8"
    body = [line([(44, 22), (52, 14), (54, 22), (46, 34)], shade(pot, 0.6), 6), line([(44, 22), (52, 14), (54, 22), (46, 34)], pot, 3),
            filled("M12 30Q4 18 14 16Q8 22 14 30Z", pot),
            ellipse(28, 29, 18, 14, pot, 0, " stroke=\"%s\" stroke-width=\"%s\"" % (outline_of(pot), n(STROKE * 0.8))),
            box(16, 12, 24, 6, 3, mix(pot, WHITE, 0.3)), disc(28, 9, 3.5, SUN),
            flat(heart_path(28, 30, 5), "#F48FB1"), ellipse(20, 24, 3, 4, WHITE, -20, " opacity=\"0.6\"")]
    return svg(0.55, 0.45, body)


def tea_cup():
    """0.18 x 0.25: a little cup of tea on its saucer."""
    return svg(0.18, 0.25, [ellipse(9, 22, 8, 2.2, "#FFFFFF", 0, " stroke=\"#90A4AE\" stroke-width=\"1.2\""),
                            filled("M2 8H16L14 19Q13.5 21 11 21H7Q4.5 21 4 19Z", WHITE, "#90A4AE", 1.4),
                            ellipse(9, 8.5, 6.5, 1.6, "#A1662F"), line([(16, 11), (18, 13), (15.5, 16)], "#90A4AE", 1.5)])


def tea_stool():
    """0.7 x 0.3: a round cushioned stool."""
    seat = "#E0C097"
    return svg(0.7, 0.3, [box(14, 14, 8, 14, 3, shade(seat, 0.7)), box(48, 14, 8, 14, 3, shade(seat, 0.7)),
                          box(4, 4, 62, 14, 7, "#F06292"), box(10, 6, 24, 4, 2, WHITE, WHITE, 0, " opacity=\"0.4\"")])


# --- the toys' skeletons ------------------------------------------------------------------------

def region(drawing, w, h, x=0.0, y=0.0, folder="toys"):
    """An attachment showing one of the drawings of assets/drawings/<folder>/, w x h world
    units, centred at (x, y)."""
    part = {"type": "region", "shape": "rounded", "color": WHITE, "width": w, "height": h,
            "drawing": "drawings/%s/%s" % (folder, drawing)}
    if x:
        part["x"] = x
    if y:
        part["y"] = y
    return part


def keys(kind, *frames):
    """Bone keys: ("rotate", (t, angle), ...), ("translate"|"scale", (t, x, y), ...)."""
    if kind == "rotate":
        return [{"time": t, "angle": a} for t, a in frames]
    return [{"time": t, "x": x, "y": y} for t, x, y in frames]


def still(duration, bones):
    """An animation that holds the setup pose of the bones (so a track going back to it
    settles them)."""
    return {"duration": duration, "bones": {b: {"rotate": keys("rotate", (0, 0)), "translate": keys("translate", (0, 0, 0)),
                                                "scale": keys("scale", (0, 1, 1))} for b in bones}}


def smoothie_maker_skeleton():
    """The blender's base and lid, and the bones the jar, the cup and the button follow:
    track 0 the blender (jar and lid), track 1 the cup, track 2 the button."""
    bones = [{"name": "root"}, {"name": "motor", "parent": "root", "x": -0.35, "y": 0.9},
             {"name": "jar", "parent": "motor", "y": 0.28}, {"name": "lid", "parent": "jar", "y": 0.9},
             {"name": "cup", "parent": "root", "x": 0.45, "y": 0.9}, {"name": "button", "parent": "root", "x": 0.55, "y": 0.3}]
    blender = ("jar", "lid")

    def pour(tilt):
        return {"duration": 1.0, "bones": {
            "jar": {"rotate": keys("rotate", (0, 0), (0.35, tilt), (0.7, tilt), (1.0, 0)),
                    "translate": keys("translate", (0, 0, 0), (0.35, 0.05, 0.04), (0.7, 0.05, 0.04), (1.0, 0, 0)),
                    "scale": keys("scale", (0, 1, 1))},
            "lid": {"rotate": keys("rotate", (0, 0)), "translate": keys("translate", (0, 0, 0)), "scale": keys("scale", (0, 1, 1))}}}

    shake = [(i * 0.1, 4 if i % 2 else -4) for i in range(20)] + [(2.0, 0)]
    hops = [(i * 0.2, 0, 0) if i % 2 == 0 else (i * 0.2, 0, 0.05) for i in range(10)] + [(2.0, 0, 0)]
    animations = {
        "makerEmpty": still(1.0, blender),
        "makerFull": {"duration": 1.2, "bones": {
            "jar": {"rotate": keys("rotate", (0, 0)), "translate": keys("translate", (0, 0, 0)),
                    "scale": keys("scale", (0, 1, 1), (0.6, 1.0, 1.02), (1.2, 1, 1))},
            "lid": {"rotate": keys("rotate", (0, 0)), "translate": keys("translate", (0, 0, 0), (0.6, 0, 0.015), (1.2, 0, 0)),
                    "scale": keys("scale", (0, 1, 1))}}},
        "makerBlending": {"duration": 2.0, "bones": {
            "jar": {"rotate": keys("rotate", *shake), "translate": keys("translate", (0, 0, 0)),
                    "scale": keys("scale", (0, 1, 1), (0.3, 0.98, 1.03), (1.7, 0.98, 1.03), (2.0, 1, 1))},
            "lid": {"rotate": keys("rotate", (0, 0), (0.5, 6), (1.0, -6), (1.5, 6), (2.0, 0)),
                    "translate": keys("translate", *hops), "scale": keys("scale", (0, 1, 1))}}},
        # The fuller the jar, the less it tips to pour one cup.
        "makerUsing01": pour(-18),
        "makerUsing02": pour(-28),
        "makerUsing03": pour(-38),
        "cupEmpty": still(1.0, ("cup",)),
        "cupFull": still(1.0, ("cup",)),
        "cupFilling": {"duration": 1.0, "bones": {"cup": {
            "rotate": keys("rotate", (0, 0)), "translate": keys("translate", (0, 0, 0)),
            "scale": keys("scale", (0, 1, 1), (0.25, 1.06, 0.96), (0.5, 0.97, 1.04), (0.75, 1.03, 0.98), (1.0, 1, 1))}}},
        # The cup is lifted to the creature's mouth, tipped, and put back.
        "cupUsing": {"duration": 1.5, "bones": {"cup": {
            "rotate": keys("rotate", (0, 0), (0.4, 25), (1.1, 25), (1.5, 0)),
            "translate": keys("translate", (0, 0, 0), (0.4, 0.05, 0.45), (1.1, 0.05, 0.45), (1.5, 0, 0)),
            "scale": keys("scale", (0, 1, 1))}}},
        "buttonClick": {"duration": 0.15, "bones": {"button": {"scale": keys("scale", (0, 1, 1), (0.15, 1.08, 0.6))}}},
        "buttonRelease": {"duration": 0.2, "bones": {"button": {"scale": keys("scale", (0, 1.08, 0.6), (0.12, 0.95, 1.08),
                                                                              (0.2, 1, 1))}}},
    }
    return {"name": "smoothie_maker", "bones": bones,
            "slots": [{"name": "motor", "bone": "motor", "attachment": "motor"}, {"name": "lid", "bone": "lid", "attachment": "lid"}],
            "skins": {"default": {"motor": {"motor": region("smoothie_motor", 0.7, 0.3, y=0.14)},
                                  "lid": {"lid": region("smoothie_lid", 0.64, 0.16, y=0.06)}}},
            "animations": animations}


def washing_machine_skeleton():
    """The machine: its body (which the working animations shake), the drum the clothes in the
    window turn with, the door on its hinge, the dial and the light. Track 0 the body and the
    door, track 1 the dial, the light and a second shake."""
    bones = [{"name": "root"}, {"name": "body", "parent": "root"},
             {"name": "drum", "parent": "body", "y": 0.64},
             {"name": "door", "parent": "body", "x": -0.45, "y": 0.64},
             {"name": "button", "parent": "body", "x": 0.52, "y": 1.21}, {"name": "light", "parent": "body", "x": 0.28, "y": 1.21}]
    slots = [{"name": "body", "bone": "body", "attachment": "body"}, {"name": "door", "bone": "door", "attachment": "door"},
             {"name": "button", "bone": "button", "attachment": "button"}, {"name": "light", "bone": "light", "attachment": "light"}]
    skin = {"body": {"body": region("washer_body", 1.6, 1.5, y=0.75)}, "door": {"door": region("washer_door", 0.9, 0.9, x=0.45)},
            "button": {"button": region("washer_button", 0.2, 0.2)}, "light": {"light": region("washer_light", 0.12, 0.12)}}

    def swing(open_from, open_to, duration):
        return {"bones": {"door": {"scale": keys("scale", (0, open_from, 1), (duration, open_to, 1))}}, "duration": duration}

    def working(duration, angle, hop, spins):
        n = 8
        steps = [(duration * i / n, angle if i % 2 else -angle) for i in range(n)] + [(duration, -angle)]
        bumps = [(duration * i / n, 0, hop if i % 2 else 0) for i in range(n)] + [(duration, 0, 0)]
        return {"duration": duration, "bones": {
            "body": {"rotate": keys("rotate", *steps), "translate": keys("translate", *bumps)},
            "drum": {"rotate": keys("rotate", (0, 0), (duration, -360 * spins))},
            "door": {"scale": keys("scale", (0, 1, 1))}}}

    animations = {
        "open": swing(1, -0.3, 0.5),
        "close": swing(-0.3, 1, 0.4),
        "addClothes": {"duration": 0.4, "bones": {"drum": {"scale": keys("scale", (0, 1, 1), (0.15, 1.15, 1.15), (0.4, 1, 1))},
                                                  "body": {"scale": keys("scale", (0, 1, 1), (0.15, 1.02, 0.97), (0.4, 1, 1))}}},
        "working01": working(1.2, 0.8, 0.0, 1),
        "working02": working(1.6, 1.2, 0.01, 1),
        "intense01": working(0.8, 2.5, 0.04, 2),
        "intense02": working(1.0, 3.0, 0.05, 3),
        "buttonOff": {"duration": 1.0, "bones": {"button": {"rotate": keys("rotate", (0, 0))}},
                      "slots": {"light": {"color": [{"time": 0, "color": "#90A4AE"}]}}},
        "buttonWorking": {"duration": 0.8, "bones": {"button": {"rotate": keys("rotate", (0, 0), (0.8, -360))}},
                          "slots": {"light": {"color": [{"time": 0, "color": "#FFFFFF"}, {"time": 0.4, "color": "#FFF59D"},
                                                        {"time": 0.8, "color": "#FFFFFF"}]}}},
        # Done: the machine gives a happy hop and its light blinks.
        "complete": {"duration": 1.0, "bones": {
            "body": {"scale": keys("scale", (0, 1, 1), (0.2, 1.04, 0.94), (0.45, 0.97, 1.05), (0.7, 1, 1)),
                     "rotate": keys("rotate", (0, 0))},
            "button": {"rotate": keys("rotate", (0, 0))}},
            "slots": {"light": {"color": [{"time": 0, "color": "#FFFFFF"}, {"time": 0.5, "color": "#FFEB3B"},
                                          {"time": 1.0, "color": "#FFFFFF"}]}}},
    }
    return {"name": "washing_machine", "bones": bones, "slots": slots, "skins": {"default": skin}, "animations": animations}


def washing_basket_skeleton():
    """The basket's one bone, which the basket's picture follows: it slides in beside the
    machine, tips its clothes towards the drum three times, and slides away."""
    def tip(turn):
        return {"duration": 0.5, "bones": {"basket": {
            "rotate": keys("rotate", (0, 0), (0.2, turn), (0.5, 0)),
            "translate": keys("translate", (0, 0, 0), (0.2, 0.15, 0.2), (0.5, 0, 0))}}}
    return {"name": "washing_basket", "bones": [{"name": "root"}, {"name": "basket", "parent": "root"}], "slots": [],
            "skins": {"default": {}},
            "animations": {
                "appear": {"duration": 0.45, "bones": {"basket": {
                    "translate": keys("translate", (0, -0.8, 0), (0.25, -0.15, 0.25), (0.45, 0, 0)),
                    "rotate": keys("rotate", (0, 0))}}},
                "disappear": {"duration": 0.45, "bones": {"basket": {
                    "translate": keys("translate", (0, 0, 0), (0.2, -0.15, 0.25), (0.45, -0.9, 0)),
                    "rotate": keys("rotate", (0, 0))}}},
                "empty01": tip(-20), "empty02": tip(-28), "empty03": tip(-36)}}


def octopus_skeleton():
    """The arms on the floor and the head over them (the creature sits on the head): idle
    sways the head and curls the arms, jumpOn squashes the octopus as it catches, jumpOff
    stretches it up as it throws (track 0)."""
    bones = [{"name": "root"}, {"name": "arms", "parent": "root"}, {"name": "head", "parent": "root", "y": 0.12}]
    slots = [{"name": "arms", "bone": "arms", "attachment": "arms"}, {"name": "head", "bone": "head", "attachment": "head"}]
    skin = {"arms": {"arms": region("octopus_arms", 2.0, 0.5, y=0.2)}, "head": {"head": region("octopus_head", 1.8, 1.0, y=0.5)}}
    animations = {
        "idle": {"duration": 1.6, "bones": {
            "head": {"rotate": keys("rotate", (0, 0), (0.4, 3), (1.2, -3), (1.6, 0)),
                     "scale": keys("scale", (0, 1, 1), (0.8, 1.03, 0.98), (1.6, 1, 1)), "translate": keys("translate", (0, 0, 0))},
            "arms": {"scale": keys("scale", (0, 1, 1), (0.8, 1.06, 1.0), (1.6, 1, 1))}}},
        "jumpOn": {"duration": 0.4, "bones": {
            "head": {"scale": keys("scale", (0, 1, 1), (0.15, 1.12, 0.75), (0.4, 1, 1)),
                     "translate": keys("translate", (0, 0, 0), (0.15, 0, -0.06), (0.4, 0, 0)), "rotate": keys("rotate", (0, 0))},
            "arms": {"scale": keys("scale", (0, 1, 1), (0.15, 1.1, 0.85), (0.4, 1, 1))}}},
        "jumpOff": {"duration": 0.4, "bones": {
            "head": {"scale": keys("scale", (0, 1, 1), (0.12, 0.9, 1.2), (0.4, 1, 1)),
                     "translate": keys("translate", (0, 0, 0), (0.12, 0, 0.12), (0.4, 0, 0)), "rotate": keys("rotate", (0, 0))},
            "arms": {"scale": keys("scale", (0, 1, 1), (0.12, 0.92, 1.15), (0.4, 1, 1))}}},
    }
    return {"name": "octopus", "bones": bones, "slots": slots, "skins": {"default": skin}, "animations": animations}


def trampoline_skeleton():
    """The frame and the mat on its springs: jump presses the mat and lets it spring back,
    with the event "up" as it lets the creature fly; idle holds it still; jumpStart and
    jumpEnd are a softer press and a last wobble (track 0)."""
    bones = [{"name": "root"}, {"name": "frame", "parent": "root"}, {"name": "mat", "parent": "frame", "y": 0.6}]
    slots = [{"name": "frame", "bone": "frame", "attachment": "frame"}, {"name": "mat", "bone": "mat", "attachment": "mat"}]
    skin = {"frame": {"frame": region("trampoline_frame", 2.0, 0.55, y=0.275)}, "mat": {"mat": region("trampoline_mat", 1.9, 0.28)}}

    def press(depth, duration):
        return {"translate": keys("translate", (0, 0, 0), (duration * 0.35, 0, -depth), (duration * 0.7, 0, depth * 0.3), (duration, 0, 0)),
                "scale": keys("scale", (0, 1, 1), (duration * 0.35, 1.04, 0.6), (duration * 0.7, 0.98, 1.1), (duration, 1, 1))}
    return {"name": "trampoline", "bones": bones, "slots": slots, "skins": {"default": skin}, "events": {"up": {}},
            "animations": {
                "idle": {"duration": 1.0, "bones": {"mat": {"translate": keys("translate", (0, 0, 0)), "scale": keys("scale", (0, 1, 1))}}},
                "jump": {"duration": 0.3, "bones": {"mat": press(0.12, 0.3)}, "events": [{"time": 0.1, "name": "up"}]},
                "jumpStart": {"duration": 0.25, "bones": {"mat": press(0.06, 0.25)}},
                "jumpEnd": {"duration": 0.4, "bones": {"mat": press(0.03, 0.4)}}}}


def toilet_door_skeleton(colour_name):
    """One stall's door on its hinge (its left edge): open swings it aside, close shuts it,
    openIdle holds it open, closeIdle jiggles the shut door while someone is inside."""
    bones = [{"name": "root"}, {"name": "door", "parent": "root"}]
    skin = {"door": {"door": region("toilet_door_" + colour_name, 1.15, 1.5, x=0.575, y=0.75)}}
    return {"name": "toilet_door_" + colour_name, "bones": bones, "slots": [{"name": "door", "bone": "door", "attachment": "door"}],
            "skins": {"default": skin}, "animations": {
                "open": {"duration": 0.5, "bones": {"door": {"scale": keys("scale", (0, 1, 1), (0.35, 0.1, 1), (0.5, 0.15, 1)),
                                                              "rotate": keys("rotate", (0, 0))}}},
                "close": {"duration": 0.5, "bones": {"door": {"scale": keys("scale", (0, 0.15, 1), (0.35, 1.04, 1), (0.5, 1, 1)),
                                                               "rotate": keys("rotate", (0, 0))}}},
                "openIdle": {"duration": 1.2, "bones": {"door": {"scale": keys("scale", (0, 0.15, 1), (0.6, 0.18, 1), (1.2, 0.15, 1)),
                                                                  "rotate": keys("rotate", (0, 0))}}},
                "closeIdle": {"duration": 1.0, "bones": {"door": {"scale": keys("scale", (0, 1, 1), (0.5, 0.985, 1), (1.0, 1, 1)),
                                                                   "rotate": keys("rotate", (0, 0), (0.25, 0.8), (0.5, 0), (0.75, -0.6),
                                                                                  (1.0, 0))}}}}}


def changing_station_skeleton():
    """The station's curtain on a bone at the top of its frame (the curtain hangs below it),
    on the movement track (3): idle holds it rolled up, actionStart lets it down, action
    sways it while the creature is changed, actionEnd rolls it up again."""
    bones = [{"name": "root"}, {"name": "cover", "parent": "root", "y": 2.9}]
    skin = {"cover": {"cover": region("changing_cover", 1.6, 1.6, y=-0.8)}}
    sway = [(i * 0.25, 0.92 if i % 2 else 1.0, 1.0) for i in range(12)] + [(3.0, 1.0, 1.0)]
    return {"name": "changing_station", "bones": bones, "slots": [{"name": "cover", "bone": "cover", "attachment": "cover"}],
            "skins": {"default": skin}, "animations": {
                "idle": {"duration": 1.0, "bones": {"cover": {"scale": keys("scale", (0, 1, 0))}}},
                "actionStart": {"duration": 0.5, "bones": {"cover": {"scale": keys("scale", (0, 1, 0), (0.4, 1, 1.05), (0.5, 1, 1))}}},
                "action": {"duration": 3.0, "bones": {"cover": {"scale": keys("scale", *sway)}}},
                "actionEnd": {"duration": 0.5, "bones": {"cover": {"scale": keys("scale", (0, 1, 1), (0.5, 1, 0))}}}}}


def drawings():
    made = {
        "wardrobe": wardrobe(),
        "makeup_table": makeup_table(),
        "christmas_tree": christmas_tree(),
        "bath": bath(),
        "greenhouse": greenhouse(),
        "demasking_machine": demasking_machine(),
        "smoothie_counter": smoothie_counter(),
        "smoothie_motor": smoothie_motor(),
        "smoothie_jar": smoothie_jar(),
        "smoothie_lid": smoothie_lid(),
        "smoothie_cup": smoothie_cup(),
        "smoothie_button": smoothie_button(),
        "smoothie_fruit": fruit("round"),
        "washer_body": washer_body(),
        "washer_door": washer_door(),
        "washer_button": washer_button(),
        "washer_light": washer_light(),
        "washer_basket": washer_basket(),
        "washer_shirt": cloth("#4FC3F7", "shirt"),
        "washer_sock": cloth("#FFC83D", "sock"),
        "washer_dress": cloth("#F48FB1", "dress"),
        "bed_jungle": jungle_bed(),
        "bed_hammock": hammock(),
        "bed_pineapple": pineapple_bed(),
        "bed_crown": crown_bed(),
        "bed_elephant": elephant_bed(),
        "trampoline_frame": trampoline_frame(),
        "trampoline_mat": trampoline_mat(),
        "tea_table": tea_table(),
        "teapot": teapot(),
        "tea_cup": tea_cup(),
        "tea_stool": tea_stool(),
        "lamp_body": lamp_body(),
        "lamp_lid": lamp_lid(),
        "lamp_pole": lamp_pole(),
        "butterfly": butterfly(),
        "vacuum_cleaner": vacuum_cleaner(),
        "paw_print": paw_print(),
        "plant_leaf": plant_leaf(),
        "rocking_crocodile": rocking_crocodile(),
        "walker": walker(),
        "bath_front": bath_front(),
        "star_ball": star_ball(),
        "block_tower": block_tower(),
        "block_house": block_house(),
        "block_gem": block_gem(),
        "bun_swing": bun_swing(),
        "changing_station": changing_station(),
        "changing_cover": changing_cover(),
        "easel": easel(),
        "microphone": microphone(),
        "play_pen": play_pen(),
        "runner_bed": runner_bed(),
        "sand_pit": sand_pit(),
        "seesaw_board": seesaw_board(),
        "slide": slide(),
        "teeth_sink": teeth_sink(),
        "tiger": tiger(),
        "mermaid_shell": mermaid_shell(),
        "demasking_mask": demasking_mask(),
        "octopus_head": octopus_head(),
        "octopus_arms": octopus_arms(),
        "toilet_booth": toilet_booth(),
        "toilet_door_pink": toilet_door("#F48FB1"),
        "toilet_door_purple": toilet_door("#CE93D8"),
    }
    return {os.path.join(FOLDER, name + ".svg"): text for name, text in made.items()}


def skeletons():
    made = {"smoothie_maker": smoothie_maker_skeleton(), "washing_machine": washing_machine_skeleton(),
            "washing_basket": washing_basket_skeleton(), "octopus": octopus_skeleton(),
            "trampoline": trampoline_skeleton(), "toilet_door_pink": toilet_door_skeleton("pink"),
            "toilet_door_purple": toilet_door_skeleton("purple"), "changing_station": changing_station_skeleton()}
    return {os.path.join(SKELETONS, name + ".json"): json.dumps(data, indent=1) + "\n" for name, data in made.items()}


def main():
    made = drawings()
    made.update(skeletons())
    return generated_files.finish(made, [FOLDER, SKELETONS], "--check" in sys.argv[1:], __file__)


if __name__ == "__main__":
    sys.exit(main())
