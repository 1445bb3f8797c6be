#!/usr/bin/env python3
"""Writes the interface's and the rooms' drawings under assets/drawings/: the buttons'
and badges' icons (icons/), one picture per game and activity of the games popup
(games/, a square picture and a row of the popup's list), and the rooms' sky, walls and
floors (rooms/).

    python3 tools/content/interface_drawings.py          # from the repository root
    python3 tools/content/interface_drawings.py --check  # lists what differs, changes nothing

The colours are the palette of docs/art.md; white symbols sit only on its dark colours.
"""
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from creature_drawings import (INK, ellipse, filled, flat, heart_path, line, mix, n, open_path, shade,  # noqa: E402
                               smooth_path, star, star_points)
import generated_files  # noqa: E402

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
FOLDERS = [os.path.join(ROOT, "assets", "drawings", f) for f in ("icons", "games", "rooms")]

PAPER = "#FFF7E8"
LEAF = "#2E7D4F"
BERRY = "#C2185B"
OCEAN = "#1F66B0"
GRAPE = "#6A3FB5"
TOMATO = "#C62828"
SUN = "#FFC83D"
COIN = "#F5B700"
SKY = "#BFE6FF"
MINT = "#B8F0D2"
PEACH = "#FFD3B5"
WHITE = "#FFFFFF"


def doc(w, h, body):
    return ("<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 %s %s\">\n%s</svg>\n"
            % (n(w), n(h), "".join("  " + b + "\n" for b in body)))


def circle(cx, cy, r, fill, stroke=None, width=0.0, extra=""):
    edge = " stroke=\"%s\" stroke-width=\"%s\"" % (stroke, n(width)) if stroke else ""
    return "<circle cx=\"%s\" cy=\"%s\" r=\"%s\" fill=\"%s\"%s%s/>" % (n(cx), n(cy), n(r), fill, edge, extra)


def rect(x, y, w, h, r, fill, stroke=None, width=0.0, extra=""):
    edge = " stroke=\"%s\" stroke-width=\"%s\" stroke-linejoin=\"round\"" % (stroke, n(width)) if stroke else ""
    return "<rect x=\"%s\" y=\"%s\" width=\"%s\" height=\"%s\" rx=\"%s\" fill=\"%s\"%s%s/>" % (
        n(x), n(y), n(w), n(h), n(r), fill, edge, extra)


def poly(points, fill, stroke=None, width=0.0):
    edge = " stroke=\"%s\" stroke-width=\"%s\" stroke-linejoin=\"round\"" % (stroke or fill, n(width or 4))
    return "<path d=\"%sZ\" fill=\"%s\"%s/>" % (open_path(points), fill, edge)


def badge(colour, symbol):
    """A round button: the colour with a white rim and a soft shade, the symbol over it."""
    return doc(100, 100, [circle(50, 50, 45, colour, WHITE, 6), ellipse(50, 70, 34, 16, shade(colour, 0.85), 0, " opacity=\"0.6\""),
                          ellipse(35, 28, 10, 6, WHITE, -30, " opacity=\"0.35\"")] + symbol)


# --- symbols in a 100 x 100 box ---------------------------------------------------------------

def cross(colour=WHITE):
    return [line([(33, 33), (67, 67)], colour, 13), line([(67, 33), (33, 67)], colour, 13)]


def house(colour=WHITE):
    return [poly([(50, 24), (76, 48), (69, 48), (69, 74), (31, 74), (31, 48), (24, 48)], colour, colour, 6),
            rect(44, 56, 12, 18, 3, shade(OCEAN, 1.0))]


def triangle(colour=WHITE):
    return [poly([(40, 28), (72, 50), (40, 72)], colour, colour, 8)]


def retry_arrow(colour=WHITE):
    a0, a1 = math.radians(-60), math.radians(220)
    pts = [(50 + 21 * math.cos(a0 + (a1 - a0) * i / 12.0), 52 + 21 * math.sin(a0 + (a1 - a0) * i / 12.0)) for i in range(13)]
    end = pts[0]
    return [line(pts, colour, 10), poly([(end[0] + 12, end[1] - 4), (end[0] - 4, end[1] - 16), (end[0] - 6, end[1] + 6)], colour,
                                        colour, 4)]


def plus(colour=WHITE):
    return [line([(50, 30), (50, 70)], colour, 13), line([(30, 50), (70, 50)], colour, 13)]


def gamepad():
    pad = ("M30 38H70C82 38 86 50 86 58C86 70 78 74 72 70L64 62H36L28 70C22 74 14 70 14 58C14 50 18 38 30 38Z")
    return [filled(pad, WHITE, INK, 3.5), rect(27, 48, 14, 5, 2, INK), rect(31.5, 43.5, 5, 14, 2, INK),
            circle(62, 47, 4.5, BERRY), circle(71, 54, 4.5, SUN, INK, 1.2)]


def egg_symbol(body=PAPER, band=BERRY):
    d = smooth_path([(50 + 20 * math.sin(t) * (1 - 0.18 * math.cos(t)), 52 - 26 * math.cos(t))
                     for t in [2 * math.pi * i / 32 for i in range(32)]])
    zig = [(28 + 6 * i, 54 + (5 if i % 2 else -5)) for i in range(8)]
    return ["<clipPath id=\"egg\"><path d=\"%s\"/></clipPath>" % d, flat(d, body),
            "<g clip-path=\"url(#egg)\">%s</g>" % line(zig, band, 6), filled(d, "none", INK, 3.5),
            star(74, 28, 9, SUN, 0.45, 4)]


def coin_symbol(cx=50, cy=50, r=40):
    return [circle(cx, cy, r, COIN, shade(COIN, 0.6), r * 0.1), circle(cx, cy, r * 0.72, SUN, shade(COIN, 0.75), r * 0.06),
            star(cx, cy, r * 0.45, "#FFF3B0", 0.5), ellipse(cx - r * 0.4, cy - r * 0.45, r * 0.18, r * 0.1, WHITE, -35, " opacity=\"0.6\"")]


def tv():
    return [line([(40, 24), (50, 34), (60, 24)], WHITE, 5), rect(24, 34, 52, 38, 9, WHITE), rect(30, 40, 40, 26, 5, shade(BERRY, 0.75)),
            poly([(45, 46), (58, 53), (45, 60)], WHITE, WHITE, 3)]


def padlock():
    return [line([(34, 46), (34, 32), (42, 22), (58, 22), (66, 32), (66, 46)], "#8D8AA0", 10),
            line([(34, 46), (34, 32), (42, 22), (58, 22), (66, 32), (66, 46)], "#C9C6D6", 4),
            rect(22, 44, 56, 42, 10, SUN, shade(SUN, 0.55), 4), circle(50, 60, 6, INK), rect(47, 62, 6, 12, 3, INK)]


def burst(colour, tips=12):
    return poly(star_points(50, 50, 46, 0.78, tips), colour, colour, 6)


# --- the tray and the creatures' bubbles ------------------------------------------------------------

def milk_bottle():
    """50 x 100: a baby's bottle, teat up."""
    return doc(50, 100, [
        filled("M19 20Q19 6 25 6Q31 6 31 20Z", "#FFB74D", shade("#FFB74D", 0.6), 3),
        rect(11, 19, 28, 10, 4, OCEAN, shade(OCEAN, 0.7), 3),
        filled("M12 29H38Q44 36 44 46V86Q44 95 35 95H15Q6 95 6 86V46Q6 36 12 29Z", WHITE, "#7FB3D5", 3.5),
        "<clipPath id=\"milk\"><path d=\"M12 29H38Q44 36 44 46V86Q44 95 35 95H15Q6 95 6 86V46Q6 36 12 29Z\"/></clipPath>",
        "<g clip-path=\"url(#milk)\">" + rect(0, 52, 50, 50, 0, "#F4F8FF") + "</g>",
        line([(32, 60), (40, 60)], "#7FB3D5", 3), line([(32, 70), (40, 70)], "#7FB3D5", 3), line([(32, 80), (40, 80)], "#7FB3D5", 3),
        ellipse(15, 48, 3, 10, WHITE, 0, " opacity=\"0.9\"")])


def food_box():
    """70 x 60: a bowl heaped with food."""
    body = []
    for x, y, c in ((20, 24, "#A1662F"), (30, 18, "#C68642"), (40, 22, "#A1662F"), (50, 19, "#C68642"), (27, 28, "#C68642"),
                    (45, 28, "#8D5524"), (36, 27, "#8D5524"), (54, 26, "#A1662F")):
        body.append(circle(x, y, 6.5, c, shade(c, 0.65), 2))
    body.append(filled("M6 30H64Q62 54 40 56H30Q8 54 6 30Z", "#FF8A65", shade("#FF8A65", 0.6), 3.5))
    body.append(line([(14, 40), (56, 40)], WHITE, 4, " opacity=\"0.8\""))
    body.append(flat(heart_path(35, 47, 4.5), WHITE))
    return doc(70, 60, body)


def cake():
    """75 x 60: a cake with a candle."""
    return doc(75, 60, [
        line([(37.5, 8), (37.5, 20)], "#90CAF9", 4.5),
        filled("M37.5 1Q42 6 37.5 9Q33 6 37.5 1Z", SUN, "#FF8F00", 1.5),
        filled("M10 28Q10 20 18 20H57Q65 20 65 28V52Q65 56 61 56H14Q10 56 10 52Z", "#FFE0B2", shade("#FFE0B2", 0.55), 3.5),
        filled("M10 28Q10 20 18 20H57Q65 20 65 28V34Q60 40 55 34Q50 40 45 34Q40 40 35 34Q30 40 25 34Q20 40 15 34Q12 38 10 34Z",
               "#F48FB1", shade("#F48FB1", 0.6), 3),
        rect(10, 44, 55, 5, 2, "#EC407A"),
        circle(22, 22, 4, "#E53935"), circle(53, 22, 4, "#E53935")])


def sprout():
    return doc(45, 45, [
        filled("M10 30H35L32 42H13Z", "#A1887F", shade("#A1887F", 0.6), 2.5),
        line([(22.5, 30), (22.5, 14)], "#388E3C", 3.5),
        filled("M22.5 18Q12 20 8 10Q18 6 22.5 16Z", "#66BB6A", "#2E7D32", 2),
        filled("M22.5 15Q30 4 40 6Q38 18 22.5 17Z", "#81C784", "#2E7D32", 2)])


def hungry():
    """40 x 35: an empty bowl and a spoon."""
    return doc(40, 35, [
        line([(30, 4), (24, 18)], "#90A4AE", 3.5), ellipse(31, 4, 4, 3, "#90A4AE", 20),
        filled("M4 16H36Q35 30 22 31H18Q5 30 4 16Z", "#FFB74D", shade("#FFB74D", 0.6), 2.5)])


def face(kind):
    """40 x 40: a sunny face that smiles, laughs or is surprised."""
    body = [circle(20, 20, 18, SUN, shade(SUN, 0.6), 2.5), ellipse(14, 16, 2.5, 3.2, INK), ellipse(26, 16, 2.5, 3.2, INK)]
    if kind == "smile":
        body.append(line([(12, 24), (16, 28), (24, 28), (28, 24)], INK, 2.6))
    elif kind == "laugh":
        body.append(filled("M11 23H29Q28 32 20 32Q12 32 11 23Z", "#6D3B2E", "#6D3B2E", 1.5))
        body.append(ellipse(20, 30, 4, 2, "#FF8A80"))
    else:
        body.append(ellipse(20, 27, 4, 5, "#6D3B2E"))
    body += [ellipse(10, 23, 3, 2, "#FF8A80", 0, " opacity=\"0.6\""), ellipse(30, 23, 3, 2, "#FF8A80", 0, " opacity=\"0.6\"")]
    return doc(40, 40, body)


# --- the games popup: one picture per game and activity ------------------------------------------

def pictogram(name):
    """The game's picture in a 100 x 100 box."""
    if name == "jumper":
        return [ellipse(50, 74, 32, 8, OCEAN), line([(24, 76), (20, 90)], INK, 4), line([(76, 76), (80, 90)], INK, 4),
                circle(50, 34, 14, "#FF7043", shade("#FF7043", 0.6), 3), line([(30, 40), (30, 54)], INK, 3, " opacity=\"0.5\""),
                line([(70, 40), (70, 54)], INK, 3, " opacity=\"0.5\"")]
    if name == "portal":
        return [ellipse(50, 52, 30, 36, GRAPE), ellipse(50, 52, 22, 27, "#9575CD"), ellipse(50, 52, 13, 17, "#B39DDB"),
                ellipse(50, 52, 5, 7, WHITE), star(78, 24, 7, SUN, 0.45, 4), star(22, 80, 5, SUN, 0.45, 4)]
    if name == "drawing":
        return [line([(18, 78), (34, 66), (48, 76), (62, 62)], BERRY, 5),
                "<g transform=\"rotate(45 58 42)\">" + rect(50, 14, 16, 46, 3, SUN, shade(SUN, 0.55), 3) +
                poly([(50, 60), (66, 60), (58, 74)], PEACH, shade(PEACH, 0.55), 3) + rect(50, 10, 16, 9, 3, "#F48FB1") + "</g>"]
    if name == "basketball":
        return [rect(60, 14, 30, 22, 4, WHITE, INK, 3), line([(62, 40), (88, 40)], TOMATO, 5),
                circle(40, 60, 24, "#FF8A3D", shade("#FF8A3D", 0.55), 3.5),
                line([(16, 60), (64, 60)], shade("#FF8A3D", 0.45), 3), line([(40, 36), (40, 84)], shade("#FF8A3D", 0.45), 3)]
    if name == "postcard":
        return [rect(14, 26, 72, 50, 6, PAPER, INK, 3.5), line([(16, 30), (50, 54), (84, 30)], INK, 3.5),
                flat(heart_path(50, 62, 8), BERRY)]
    if name == "food":
        return [filled("M18 46Q18 20 50 20Q82 20 82 46Z", "#F5B041", shade("#F5B041", 0.6), 3),
                rect(16, 48, 68, 8, 4, "#66BB6A"), rect(18, 56, 64, 10, 4, "#8D5524"),
                filled("M18 68H82Q82 80 70 80H30Q18 80 18 68Z", "#F5B041", shade("#F5B041", 0.6), 3),
                ellipse(40, 30, 3, 2, WHITE), ellipse(56, 28, 3, 2, WHITE), ellipse(48, 36, 3, 2, WHITE)]
    if name == "merge":
        return [ellipse(26, 54, 13, 17, "#81D4FA", 0, " stroke=\"%s\" stroke-width=\"3\"" % INK),
                ellipse(74, 54, 13, 17, "#F48FB1", 0, " stroke=\"%s\" stroke-width=\"3\"" % INK),
                line([(42, 54), (58, 54)], INK, 5), line([(50, 46), (50, 62)], INK, 5), star(50, 24, 9, SUN, 0.45, 5)]
    if name == "popit":
        colours = ["#EF5350", "#FFA726", "#FFEE58", "#66BB6A", "#42A5F5", "#AB47BC", "#EF5350", "#FFA726", "#66BB6A"]
        out = [rect(16, 16, 68, 68, 14, WHITE, INK, 3)]
        for i, c in enumerate(colours):
            out.append(circle(30 + 20 * (i % 3), 30 + 20 * (i // 3), 8, c, shade(c, 0.6), 2))
        return out
    if name == "runner":
        return [line([(10, 40), (26, 40)], OCEAN, 4), line([(6, 52), (22, 52)], OCEAN, 4), line([(12, 64), (26, 64)], OCEAN, 4),
                filled("M30 38Q34 30 44 34L56 44Q70 46 84 56Q90 62 84 68H32Q26 60 30 38Z", TOMATO, shade(TOMATO, 0.6), 3.5),
                rect(30, 66, 56, 8, 4, WHITE, INK, 2.5), line([(44, 42), (52, 38)], WHITE, 3), line([(48, 48), (56, 44)], WHITE, 3)]
    if name == "eating":
        return [filled("M16 50H84Q82 80 58 82H42Q18 80 16 50Z", OCEAN, shade(OCEAN, 0.7), 3),
                ellipse(50, 50, 34, 7, "#FFE0B2"), circle(38, 46, 6, "#E53935"), circle(52, 44, 5, "#66BB6A"),
                line([(70, 16), (60, 46)], "#B0BEC5", 5), ellipse(72, 14, 6, 8, "#B0BEC5", 20)]
    if name == "dressup":
        return [filled("M34 20L18 30L24 46L32 42V82H68V42L76 46L82 30L66 20Q58 30 50 30Q42 30 34 20Z", "#EC407A", shade("#EC407A", 0.6), 3.5),
                circle(50, 48, 4, WHITE), circle(50, 62, 4, WHITE)]
    if name == "makeup":
        out = [filled("M20 60Q14 36 40 26Q70 18 82 40Q88 56 70 58Q60 58 62 70Q62 84 46 82Q26 80 20 60Z", PAPER, shade(PAPER, 0.5), 3)]
        for x, y, c in ((36, 40, TOMATO), (52, 34, SUN), (68, 42, "#42A5F5"), (34, 60, "#66BB6A")):
            out.append(circle(x, y, 6, c))
        return out
    if name == "bath":
        return [circle(30, 22, 6, WHITE, "#90CAF9", 2), circle(44, 14, 4, WHITE, "#90CAF9", 2), circle(64, 24, 7, WHITE, "#90CAF9", 2),
                filled("M10 44H90V52Q88 76 66 78H34Q12 76 10 52Z", WHITE, "#64B5F6", 3.5),
                line([(26, 78), (22, 88)], INK, 4), line([(74, 78), (78, 88)], INK, 4),
                circle(62, 36, 8, SUN, shade(SUN, 0.6), 2), ellipse(70, 38, 5, 3, "#FF8F00")]
    if name == "teeth":
        tooth = "M28 24Q40 16 50 24Q60 16 72 24Q82 34 74 52Q70 64 68 78Q66 86 60 78L54 62Q50 56 46 62L40 78Q34 86 32 78Q30 64 26 52Q18 34 28 24Z"
        return [filled(tooth, WHITE, "#78909C", 3.5), star(78, 22, 8, SUN, 0.4, 4), star(22, 70, 5, "#90CAF9", 0.4, 4)]
    if name == "gardening":
        return [filled("M30 62H70L64 86H36Z", "#E07A5F", shade("#E07A5F", 0.6), 3), line([(50, 62), (50, 38)], "#388E3C", 4),
                filled("M50 52Q36 54 32 44Q44 40 50 50Z", "#66BB6A", "#2E7D32", 2)] + \
               [circle(50 + 11 * math.cos(a), 30 + 11 * math.sin(a), 7, "#FFEB3B", "#F9A825", 1.5)
                for a in [2 * math.pi * i / 6 for i in range(6)]] + [circle(50, 30, 6, "#FF7043")]
    raise ValueError(name)


GAMES = {  # picture -> the games popup row's colour
    "jumper": "#F28585", "portal": "#F2AE85", "drawing": "#F2D685", "basketball": "#E4F285", "postcard": "#BBF285",
    "food": "#92F285", "merge": "#85F2A0", "popit": "#85F2C9", "runner": "#85F2F2", "eating": "#85C9F2",
    "dressup": "#85A0F2", "makeup": "#9285F2", "bath": "#BB85F2", "teeth": "#E485F2", "gardening": "#F285D6",
}


def game_tile(name, colour):
    return doc(100, 100, [rect(3, 3, 94, 94, 18, colour, WHITE, 5)] + pictogram(name))


def game_row(name, colour):
    """500 x 100: the popup's list row, the picture in its middle and a creature's paw
    prints either side."""
    out = [rect(2, 2, 496, 96, 16, colour, shade(colour, 0.8), 3)]
    for x in (70, 140, 360, 430):
        out.append(circle(x, 50, 9, shade(colour, 0.86)))
        for dx, dy in ((-9, -12), (0, -15), (9, -12)):
            out.append(circle(x + dx, 50 + dy, 3.5, shade(colour, 0.86)))
    out.append("<g transform=\"translate(200 0)\">%s</g>" % "".join(pictogram(name)))
    return doc(500, 100, out)


# --- the rooms ----------------------------------------------------------------------------------

def wallpaper(base, stripe, motif):
    """4 x 6.4 units of wall (400 x 640): soft stripes and a small motif between them."""
    out = [rect(0, 0, 400, 640, 0, base)]
    for x in (0, 200):
        out.append(rect(x + 70, 0, 60, 640, 0, stripe))
    for x, y in ((0, 180), (200, 460), (400, 180)):
        out.append(flat(heart_path(x, y, 18), motif) if motif.startswith("#F") else star(x, y, 20, motif, 0.45, 5))
    out.append(rect(0, 600, 400, 40, 0, shade(base, 0.9)))
    out.append(rect(0, 596, 400, 8, 0, shade(base, 0.8)))
    return doc(400, 640, out)


def floorboards(base):
    """4 x 4 units of floor (400 x 400): two rows of boards with their joints."""
    dark = shade(base, 0.82)
    out = [rect(0, 0, 400, 400, 0, base)]
    for y in (0, 100, 200, 300):
        out.append(line([(0, y + 2), (400, y + 2)], dark, 4))
    for y, x in ((0, 150), (100, 330), (200, 60), (300, 250)):
        out.append(line([(x, y + 2), (x, y + 100)], dark, 4))
    for x, y in ((80, 50), (260, 140), (120, 250), (330, 340)):
        out.append(ellipse(x, y, 14, 5, shade(base, 0.9)))
    return doc(400, 400, out)


def sky():
    """12 x 6 units of sky (1200 x 600) in white, so that the sky's colour (the light
    switch changes it) tints it: clouds drawn by their soft outlines and shaded bellies."""
    out = [rect(0, 0, 1200, 600, 0, WHITE)]
    edge = "#9FBFD9"
    for cx, cy, s in ((200, 180, 1.0), (760, 110, 0.8), (1030, 330, 0.6)):
        puffs = ((-60, 10, 40), (-15, -15, 55), (40, 0, 45), (80, 15, 32))
        for dx, dy, r in puffs:
            out.append(circle(cx + dx * s, cy + dy * s, r * s, WHITE, edge, 8))
        out.append(rect(cx - 95 * s, cy + 5 * s, 205 * s, 45 * s, 22 * s, WHITE, edge, 8))
        for dx, dy, r in puffs:
            out.append(circle(cx + dx * s, cy + dy * s, r * s - 4, WHITE))
        out.append(rect(cx - 91 * s, cy + 5 * s, 197 * s, 41 * s, 20 * s, WHITE))
        out.append(rect(cx - 80 * s, cy + 30 * s, 175 * s, 14 * s, 7 * s, "#E3EEF7"))
    return doc(1200, 600, out)


def rug():
    out = [ellipse(300, 70, 296, 66, "#F7B6C8", 0, " stroke=\"%s\" stroke-width=\"6\"" % shade("#F7B6C8", 0.75)),
           ellipse(300, 70, 240, 46, "none", 0, " stroke=\"%s\" stroke-width=\"5\" stroke-dasharray=\"14 12\"" % WHITE)]
    for x in (180, 300, 420):
        out.append(flat(heart_path(x, 70, 14), "#EC407A"))
    return doc(600, 140, out)


def window():
    return doc(300, 220, [
        rect(6, 6, 288, 208, 30, "#A7DBF5", WHITE, 12),
        circle(80, 160, 50, "#C8E6C9"), circle(220, 175, 65, "#A5D6A7"),
        circle(230, 60, 26, SUN),
        line([(150, 8), (150, 212)], WHITE, 10), line([(8, 110), (292, 110)], WHITE, 10),
        rect(0, 196, 300, 20, 10, "#E8CFA0", shade("#E8CFA0", 0.7), 3)])


def pill(w, h, colour, symbol, symbol_colour=WHITE):
    """A wide button of w x h: the colour with a white rim, the symbol in its middle."""
    r = h / 2 - 4
    body = [rect(4, 4, w - 8, h - 8, r, colour, WHITE, 6), rect(20, h * 0.58, w - 40, h * 0.22, h * 0.11, shade(colour, 0.85), None, 0,
                                                                    " opacity=\"0.6\"")]
    scale = h / 100.0
    body.append("<g transform=\"translate(%s 0) scale(%s)\">%s</g>" % (n(w / 2 - 50 * scale), n(scale), "".join(symbol)))
    return doc(w, h, body)


def back_arrow(colour=WHITE):
    return [line([(72, 50), (32, 50)], colour, 12), line([(48, 32), (30, 50), (48, 68)], colour, 12)]


def check_mark(colour=WHITE):
    return [line([(30, 52), (44, 66), (72, 36)], colour, 12)]


def music_note(colour=WHITE):
    return [line([(44, 68), (44, 30), (70, 24), (70, 60)], colour, 7), ellipse(37, 68, 10, 8, colour, -20),
            ellipse(63, 62, 10, 8, colour, -20)]


def speaker(colour=WHITE):
    return [poly([(24, 42), (36, 42), (52, 28), (52, 72), (36, 58), (24, 58)], colour, colour, 5),
            "<path d=\"M62 38Q70 50 62 62\" fill=\"none\" stroke=\"%s\" stroke-width=\"6\" stroke-linecap=\"round\"/>" % colour,
            "<path d=\"M70 30Q84 50 70 70\" fill=\"none\" stroke=\"%s\" stroke-width=\"6\" stroke-linecap=\"round\"/>" % colour]


def switched_off(symbol):
    return symbol + [line([(26, 26), (74, 74)], TOMATO, 9)]


def start_banner():
    """540 x 260: the start menu's banner, a sunny sky over hills where eggs wait."""
    out = [rect(0, 0, 540, 260, 0, "#8FD3F0"), circle(470, 60, 34, SUN, shade(SUN, 0.75), 4)]
    for cx, cy, s in ((90, 60, 0.7), (300, 40, 0.5)):
        for dx, dy, r in ((-60, 10, 40), (-15, -15, 55), (40, 0, 45), (80, 15, 32)):
            out.append(circle(cx + dx * s, cy + dy * s, r * s, WHITE))
        out.append(rect(cx - 95 * s, cy + 5 * s, 205 * s, 45 * s, 22 * s, WHITE))
    out.append(filled("M-10 270V215Q80 170 170 200Q260 228 330 196Q420 160 550 200V270Z", "#9CCC65", "#689F38", 4))
    for x, body, band in ((70, "#F0445A", "#4CAF50"), (150, "#FFD54F", "#FF8F00"), (400, "#B388FF", "#FFEB3B")):
        d = smooth_path([(x + 14 * math.sin(t) * (1 - 0.18 * math.cos(t)), 206 - 18 * math.cos(t))
                         for t in [2 * math.pi * i / 24 for i in range(24)]])
        out.append(filled(d, body))
        out.append(line([(x - 10, 208), (x - 4, 203), (x + 2, 208), (x + 8, 203), (x + 12, 207)], band, 3))
    return doc(540, 260, out)


def start_meadow():
    """540 x 300: the start menu's meadow along the bottom, where a few creatures stand."""
    out = [filled("M-10 310V70Q90 20 200 52Q300 80 380 44Q470 8 550 48V310Z", "#B5DC8A"),
           filled("M-10 310V120Q120 70 260 110Q380 140 550 96V310Z", "#9CCC65", "#689F38", 4)]
    for x, y, petal in ((40, 150, WHITE), (120, 210, "#F8BBD0"), (470, 140, WHITE), (500, 240, "#FFE082"),
                        (300, 260, WHITE), (210, 150, "#FFE082"), (390, 200, "#F8BBD0")):
        for k in range(5):
            a = 2 * math.pi * k / 5
            out.append(circle(x + 7 * math.cos(a), y + 7 * math.sin(a), 6, petal, shade(petal, 0.8), 1.5))
        out.append(circle(x, y, 5, SUN))
    for x, y in ((80, 250), (170, 280), (350, 160), (440, 280), (260, 200)):
        out.append(line([(x - 8, y), (x - 3, y - 14), (x, y)], "#689F38", 3))
        out.append(line([(x, y), (x + 4, y - 16), (x + 8, y)], "#689F38", 3))
    return doc(540, 300, out)


def drawings():
    out = {
        "icons/close": badge(TOMATO, cross()),
        "icons/home": badge(OCEAN, house()),
        "icons/play": badge(LEAF, triangle()),
        "icons/retry": badge(LEAF, retry_arrow()),
        "icons/plus": badge(LEAF, plus()),
        "icons/ad": badge(BERRY, tv()),
        "icons/games": badge(GRAPE, gamepad()),
        "icons/eggs": badge(LEAF, egg_symbol()),
        "icons/coin": doc(100, 100, coin_symbol()),
        "icons/lock": doc(100, 100, padlock()),
        "icons/new": doc(100, 100, [burst(BERRY), star(50, 50, 24, WHITE, 0.45)]),
        "icons/alert": doc(100, 100, [burst(BERRY), line([(50, 28), (50, 56)], WHITE, 12), circle(50, 72, 7, WHITE)]),
        "icons/star": doc(100, 100, [star(50, 52, 44, SUN, 0.5), star(50, 52, 30, "#FFE082", 0.5)]),
        "icons/new_sign": doc(76, 34, [rect(2, 2, 72, 30, 13, BERRY, WHITE, 3), star(38, 17, 11, WHITE, 0.45)]),
        "icons/ad_button": pill(320, 100, BERRY, tv()),
        "icons/pay_button": pill(320, 100, LEAF, coin_symbol(50, 50, 34)),
        "icons/collect_button": pill(300, 100, LEAF, check_mark()),
        "icons/hatch_arrow": doc(70, 40, [poly([(6, 8), (30, 20), (6, 32)], LEAF, LEAF, 6), poly([(34, 8), (58, 20), (34, 32)], LEAF, LEAF, 6)]),
        "icons/play_button": pill(300, 120, LEAF, triangle()),
        "icons/back_button": pill(250, 100, OCEAN, back_arrow()),
        "icons/music": badge(OCEAN, music_note()),
        "icons/music_off": badge("#78909C", switched_off(music_note())),
        "icons/sounds": badge(GRAPE, speaker()),
        "icons/sounds_off": badge("#78909C", switched_off(speaker())),
        "rooms/start_banner": start_banner(),
        "rooms/start_meadow": start_meadow(),
        "icons/milk": milk_bottle(),
        "icons/food": food_box(),
        "icons/cake": cake(),
        "icons/grow": sprout(),
        "icons/hungry": hungry(),
        "icons/smile": face("smile"),
        "icons/laugh": face("laugh"),
        "icons/surprised": face("surprised"),
        "rooms/main_wall": wallpaper("#FCE9C8", "#F8DDB0", "#F7A8B8"),
        "rooms/main_floor": floorboards("#D9B98C"),
        "rooms/second_wall": wallpaper("#DDEFD9", "#CFE6C9", "#9CCC65"),
        "rooms/second_floor": floorboards("#C9D6E3"),
        "rooms/sky": sky(),
        "rooms/rug": rug(),
        "rooms/window": window(),
    }
    for name, colour in GAMES.items():
        out["games/" + name] = game_tile(name, colour)
        out["games/%s_row" % name] = game_row(name, colour)
    return {os.path.join(ROOT, "assets", "drawings", path + ".svg"): text for path, text in out.items()}


def main():
    return generated_files.finish(drawings(), FOLDERS, "--check" in sys.argv[1:], __file__)


if __name__ == "__main__":
    sys.exit(main())
