#!/usr/bin/env python3
"""Writes the drawings of things a child meets in play under assets/drawings/play/: the
garden's tools (the bee and the watering can), the weeds, mushrooms and dandelions that
grow between the plants, the high chair of the garden's "feed the creatures?" question and
the postcards' masks, table lamp and sticker flip button and the bathroom mirror of the teeth scene.

    python3 tools/content/play_drawings.py          # from the repository root
    python3 tools/content/play_drawings.py --check  # lists what differs, changes nothing

Every drawing's view box holds 100 units to one world unit (the look's size times 100).
The style is docs/art.md's: rounded, flat fills, a soft outline in a darker shade of each
fill, no words.
"""
import json
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from creature_drawings import (EYE, ellipse, filled, heart_path, line, mix, n, outline_of, shade,  # noqa: E402
                               smooth_path, star_points, svg)
from interface_drawings import (BERRY, GRAPE, INK, LEAF, OCEAN, SKY, SUN, TOMATO, WHITE, badge, check_mark, doc,  # noqa: E402
                                 gamepad, house, pill)
from toy_drawings import box, disc, shape, shine  # noqa: E402
import generated_files  # noqa: E402

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
FOLDER = os.path.join(ROOT, "assets", "drawings", "play")


def eye(cx, cy, r):
    """A big dark round eye with its two highlights on the upper left."""
    return [disc(cx, cy, r, EYE, EYE, 0), disc(cx - r * 0.35, cy - r * 0.35, r * 0.38, WHITE, WHITE, 0),
            disc(cx + r * 0.3, cy + r * 0.3, r * 0.16, WHITE, WHITE, 0)]


# --- the garden's tools -------------------------------------------------------------------------

def bee():
    """1.6 x 1.2: a round striped bee with two wings and antennae, facing right."""
    body = [ellipse(62, 40, 22, 16, WHITE, -20, " opacity=\"0.9\" stroke=\"%s\" stroke-width=\"3.6\"" % shade(SKY, 0.6)),
            ellipse(86, 36, 20, 14, WHITE, 20, " opacity=\"0.9\" stroke=\"%s\" stroke-width=\"3.6\"" % shade(SKY, 0.6))]
    outline = smooth_path([(28, 70), (44, 50), (76, 46), (112, 54), (130, 72), (118, 96), (80, 104), (44, 98)])
    stripe = shade(SUN, 0.35)
    body.append(filled("M30 70Q20 66 16 72Q20 80 30 76Z", shade(SUN, 0.45)))
    body.append(filled(outline, SUN))
    # Two dark stripes across the body, cut to its outline, which is drawn again over them.
    body += ["<clipPath id=\"bee-body\"><path d=\"%s\"/></clipPath>" % outline,
             "<g clip-path=\"url(#bee-body)\">",
             "  " + box(58, 30, 16, 90, 6, stripe, stripe, 0), "  " + box(88, 30, 14, 90, 6, stripe, stripe, 0), "</g>",
             "<path d=\"%s\" fill=\"none\" stroke=\"%s\" stroke-width=\"3.6\" stroke-linejoin=\"round\"/>" % (
                 outline, outline_of(SUN))]
    body += eye(112, 66, 9)
    body += [line([(118, 52), (124, 30), (132, 24)], shade(SUN, 0.35), 4), disc(134, 22, 5, stripe, stripe, 0),
             line([(124, 84), (132, 90)], shade(SUN, 0.45), 3)]
    return svg(1.6, 1.2, body)


def watering_can():
    """1.7 x 1.3: a blue watering can with its spout to the right and a few drops."""
    can = "#4FA3E0"
    body = [line([(108, 64), (148, 34)], shade(can, 0.6), 16), line([(108, 64), (148, 34)], can, 10),
            filled("M140 22L160 30L150 46L134 38Z", mix(can, WHITE, 0.2)),
            filled("M44 34Q40 14 62 12H84Q104 14 100 34", "none", shade(can, 0.6), 8),
            box(28, 34, 86, 76, 18, can),
            box(20, 104, 102, 14, 7, shade(can, 0.85)), shine(38, 44, 10, 44)]
    drop = SKY
    for x, y in ((158, 56), (150, 70), (164, 76)):
        body.append(filled("M%s %sQ%s %s %s %sA5 5 0 1 1 %s %sQ%s %s %s %sZ" % (
            n(x), n(y - 9), n(x + 5), n(y - 2), n(x + 5), n(y + 1), n(x - 5), n(y + 1), n(x - 5), n(y - 2),
            n(x), n(y - 9)), drop, shade(OCEAN, 0.9), 2))
    return svg(1.7, 1.3, body)


# --- what grows between the plants (pivot at the feet) ------------------------------------------

def grass(colour, blades, seed):
    """0.8 x 0.7: a tuft of round-tipped blades standing on the bottom edge."""
    paths = []
    for i in range(blades):
        t = (i + 0.5) / blades
        x = 12 + 56 * t
        lean = (t - 0.5) * 34 + math.sin(seed * 7 + i * 2.3) * 6
        height = 40 + 20 * abs(math.sin(seed * 3 + i * 1.7))
        top = (x + lean, 66 - height)
        paths.append([(x, 68), ((x + top[0]) / 2 + lean * 0.2, 68 - height * 0.55), top])
    # Every blade's dark outline first, then the blades over them.
    return svg(0.8, 0.7, [line(p, shade(colour, 0.6), 11) for p in paths] + [line(p, colour, 6.5) for p in paths])


def spiky_weed(colour, leaves):
    """0.9 x 0.9: a low rosette of pointed (round-tipped) leaves with a dark heart."""
    body = []
    for i in range(leaves):
        a = math.pi * (0.05 + 0.9 * i / (leaves - 1))
        tip = (45 - 40 * math.cos(a), 84 - 62 * math.sin(a))
        side = 9
        nx, ny = -math.sin(a) * side, -math.cos(a) * side
        d = "M45 84Q%s %s %s %sQ%s %s 45 84Z" % (n((45 + tip[0]) / 2 + nx), n((84 + tip[1]) / 2 - ny),
                                              n(tip[0]), n(tip[1]), n((45 + tip[0]) / 2 - nx),
                                              n((84 + tip[1]) / 2 + ny))
        body.append(filled(d, mix(colour, "#8BC34A", 0.25 * (i % 2))))
        body.append(line([(45, 84), ((45 + tip[0]) / 2, (84 + tip[1]) / 2)], shade(colour, 0.6), 2))
    body.append(ellipse(45, 84, 12, 6, shade(colour, 0.6)))
    return svg(0.9, 0.9, body)


def mushroom():
    """0.9 x 0.8: a red-capped mushroom with white dots on a pale stem."""
    cap = "#E57373"
    body = [filled("M34 80Q30 56 38 42H52Q60 56 56 80Z", "#FFF3E0"),
            filled("M8 46Q10 8 45 6Q80 8 82 46Q45 56 8 46Z", cap),
            disc(30, 26, 6, WHITE, shade(cap, 0.75), 2), disc(56, 20, 7, WHITE, shade(cap, 0.75), 2),
            disc(68, 38, 5, WHITE, shade(cap, 0.75), 2), disc(20, 40, 4, WHITE, shade(cap, 0.75), 2)]
    return svg(0.9, 0.8, body)


def dandelion_seeds():
    """0.7 x 0.7: a dandelion gone to seed, a white puff of fine rays on a stem."""
    grey = "#B0BEC5"
    body = [line([(35, 68), (36, 50), (35, 36)], "#558B2F", 4),
            filled("M36 60Q22 50 18 58Q26 64 36 62Z", "#7CB342"), disc(35, 26, 22, "#FAFAFA", grey, 2.5)]
    for i in range(12):
        a = 2 * math.pi * i / 12
        body.append(line([(35, 26), (35 + 17 * math.cos(a), 26 + 17 * math.sin(a))], grey, 1.6))
        body.append(disc(35 + 18 * math.cos(a), 26 + 18 * math.sin(a), 2.2, grey, grey, 0))
    body.append(disc(35, 26, 4, shade(grey, 0.8), shade(grey, 0.8), 0))
    return svg(0.7, 0.7, body)


def dandelion_flower():
    """0.8 x 0.8: a yellow dandelion flower on a stem with two jagged leaves."""
    petals = "#FDD835"
    body = [line([(40, 78), (41, 56), (40, 40)], "#558B2F", 4),
            filled("M40 74Q20 60 10 66Q20 70 24 68Q22 74 40 76Z", "#7CB342"),
            filled("M40 74Q60 58 70 62Q62 68 58 66Q60 74 40 76Z", "#8BC34A"),
            filled("M%sZ" % "L".join("%s %s" % (n(x), n(y)) for x, y in star_points(40, 30, 26, 0.62, 14)),
                   petals),
            disc(40, 30, 10, "#F9A825")]
    return svg(0.8, 0.8, body)


# --- the feeding question -----------------------------------------------------------------------

def feeding_chair():
    """1.5 x 1.0: the room's high chair with a full bowl on its tray: "feed the creatures"."""
    wood = "#F48FB1"
    body = [line([(52, 60), (38, 96)], shade(wood, 0.6), 9), line([(98, 60), (112, 96)], shade(wood, 0.6), 9),
            line([(52, 60), (38, 96)], wood, 5), line([(98, 60), (112, 96)], wood, 5),
            box(50, 10, 50, 44, 14, wood), box(44, 50, 62, 12, 6, shade(wood, 0.85)),
            box(14, 34, 72, 10, 5, "#FFF7E8", shade("#C98B55", 0.7)),
            filled("M24 34H76Q74 16 50 14Q26 16 24 34Z", "#FFB74D"),
            ellipse(38, 18, 7, 5, "#A1663A"), ellipse(52, 14, 7, 5, "#8D5530"), ellipse(64, 19, 7, 5, "#A1663A"),
            filled("M20 32H80Q78 48 56 50H44Q22 48 20 32Z", "#FF8A65"),
            shine(30, 36, 14, 4)]
    return svg(1.5, 1.0, body)


# --- the postcards' room ------------------------------------------------------------------------

def table_lamp():
    """1.4 x 1.2: a table lamp, a warm shade over a short stem and a round foot."""
    shade_colour = "#FFD27F"
    wood = "#A1887F"
    body = [box(62, 70, 16, 34, 6, wood), filled("M34 114Q34 100 70 100Q106 100 106 114Z", wood),
            filled("M46 12H94Q100 12 102 18L118 68Q120 76 112 76H28Q20 76 22 68L38 18Q40 12 46 12Z", shade_colour),
            line([(40, 64), (100, 64)], shade(shade_colour, 0.8), 4), shine(50, 22, 8, 34)]
    return svg(1.4, 1.2, body)


def eye_mask(w, h, shape_name):
    """w x h: a party eye mask drawn in white and pale grey (the mask's colour tints it), two
    dark eye holes and a soft shine; its rim follows the mask's shape."""
    W, H = w * 100, h * 100
    rim = "#9E9E9E"
    if shape_name == "heart":
        outline = heart_path(W / 2, H / 2, min(W, H * 1.1) / 2.1)
    elif shape_name == "star":
        outline = "M%sZ" % "L".join("%s %s" % (n(x), n(y)) for x, y in star_points(W / 2, H / 2 + 4, min(W, H) / 2 - 4, 0.55))
    elif shape_name == "diamond":
        outline = smooth_path([(4, H / 2), (W * 0.25, H * 0.12), (W / 2, 4), (W * 0.75, H * 0.12), (W - 4, H / 2),
                               (W * 0.75, H * 0.88), (W / 2, H - 4), (W * 0.25, H * 0.88)])
    else:
        outline = smooth_path([(4, H * 0.45), (W * 0.2, 6), (W / 2, H * 0.2), (W * 0.8, 6), (W - 4, H * 0.45),
                               (W * 0.82, H - 6), (W / 2, H * 0.72), (W * 0.18, H - 6)])
    eye_y = H * 0.45
    return svg(w, h, [filled(outline, WHITE, rim, 4),
                      ellipse(W * 0.32, eye_y, W * 0.1, H * 0.14, "#4A4A4A"),
                      ellipse(W * 0.68, eye_y, W * 0.1, H * 0.14, "#4A4A4A"),
                      ellipse(W * 0.24, H * 0.22, W * 0.06, H * 0.05, "#FFFFFF", -20, " opacity=\"0.8\"")])


def flip_button():
    """200 x 100: the sticker strip's flip button, two arrows turning about each other."""
    return pill(200, 100, "#26A69A", [line([(30, 38), (70, 38)], WHITE, 10), line([(58, 26), (72, 38), (58, 50)], WHITE, 10),
                                      line([(70, 64), (30, 64)], WHITE, 10), line([(42, 52), (28, 64), (42, 76)], WHITE, 10)])


# --- the teeth scene ----------------------------------------------------------------------------

def bathroom_mirror():
    """3.4 x 2.6: a rounded mirror in a pale blue frame, its glass catching two soft shines."""
    frame = "#7FB5C4"
    body = [box(6, 6, 328, 248, 40, frame), box(22, 22, 296, 216, 28, "#E8F7FB", shade(frame, 0.75)),
            filled("M50 200L140 40H190L100 200Z", WHITE, WHITE, 0, " opacity=\"0.7\""),
            filled("M118 200L208 40H228L138 200Z", WHITE, WHITE, 0, " opacity=\"0.7\""),
            disc(170, 14, 6, mix(frame, WHITE, 0.5))]
    return svg(3.4, 2.6, body)


# --- the activities' buttons --------------------------------------------------------------------
# Round buttons are interface_drawings.badge (100 x 100, the colour with a white rim); tiles are
# rounded squares of a category's colour. Symbols are drawn in a 100 x 100 box.

def tile(colour, symbol):
    """100 x 100: a rounded square of the colour with a white rim and a soft shade, the symbol on it."""
    return doc(100, 100, [box(5, 5, 90, 90, 22, colour, WHITE, 6),
                          box(16, 62, 68, 22, 11, shade(colour, 0.85), shade(colour, 0.85), 0, " opacity=\"0.6\"")] + symbol)


def trophy_symbol():
    gold, dark = "#FFD54F", shade("#FFB300", 0.6)
    return [line([(32, 34), (20, 36), (22, 50), (36, 56)], dark, 9), line([(32, 34), (20, 36), (22, 50), (36, 56)], gold, 4),
            line([(68, 34), (80, 36), (78, 50), (64, 56)], dark, 9), line([(68, 34), (80, 36), (78, 50), (64, 56)], gold, 4),
            filled("M28 24H72Q72 60 50 64Q28 60 28 24Z", gold, dark, 3.5), box(44, 62, 12, 12, 3, gold, dark, 3),
            box(32, 72, 36, 10, 4, gold, dark, 3.5), shine(34, 30, 6, 20)]


def pencil_symbol():
    wood, body = "#FFE0B2", "#FF7043"
    return ["<g transform=\"rotate(-45 50 50)\">",
            box(18, 40, 50, 20, 4, body), box(12, 40, 10, 20, 4, "#F8BBD0"),
            filled("M68 40L88 50L68 60Z", wood, shade(body, 0.6)), filled("M82 47L88 50L82 53Z", INK, INK, 1),
            line([(24, 46), (64, 46)], shade(body, 0.85), 3), "</g>"]


def brush_symbol():
    handle, paint = "#8D6E63", "#7E57C2"
    return ["<g transform=\"rotate(-45 50 50)\">",
            box(10, 45, 44, 10, 5, handle), box(52, 41, 14, 18, 3, "#CFD8DC"),
            filled("M66 40Q84 42 92 50Q84 58 66 60Z", paint), "</g>"]


def bucket_symbol():
    tin, paint = "#90A4AE", "#42A5F5"
    return [filled("M30 34Q50 10 70 34", "none", shade(tin, 0.6), 5),
            filled("M24 36H76L70 80Q50 86 30 80Z", tin), ellipse(50, 37, 26, 7, paint, 0, " stroke=\"%s\" stroke-width=\"3\"" % shade(tin, 0.6)),
            filled("M62 38Q66 54 62 60Q58 54 60 38Z", paint, shade(paint, 0.6), 2.5), shine(32, 46, 6, 24)]


def palette_symbol():
    wood = "#FFE0B2"
    body = [filled("M50 18C76 18 90 34 88 52C86 64 74 64 68 62C60 60 56 66 60 74C63 80 58 84 50 84C26 84 12 68 12 50C12 30 28 18 50 18Z", wood),
            disc(64, 72, 0.1, wood, wood, 0)]
    for (x, y), colour in zip(((32, 38), (50, 30), (68, 36), (28, 58), (42, 70)), ("#E53935", "#FDD835", "#43A047", "#1E88E5", "#8E24AA")):
        body.append(disc(x, y, 7, colour))
    return body


def sparkles_symbol():
    gold = "#FFF176"
    return [shape(star_points(44, 54, 26, 0.42, 4), gold, shade("#F9A825", 0.7), 3),
            shape(star_points(72, 28, 13, 0.42, 4), gold, shade("#F9A825", 0.7), 2.5),
            shape(star_points(74, 74, 9, 0.42, 4), gold, shade("#F9A825", 0.7), 2)]


def sponge_symbol():
    sponge = "#FFD54F"
    body = [box(22, 40, 56, 36, 10, sponge), box(22, 40, 56, 10, 6, "#66BB6A")]
    for x, y, r in ((36, 60, 4), (52, 66, 3), (64, 58, 4.5), (46, 56, 2.5)):
        body.append(disc(x, y, r, shade(sponge, 0.8), shade(sponge, 0.8), 0))
    for x, y, r in ((32, 26, 7), (50, 20, 5), (66, 28, 8)):
        body.append(disc(x, y, r, "#E1F5FE", shade(SKY, 0.6), 2.5))
    return body


def arrow_symbol(up):
    pts = [(50, 22), (76, 50), (60, 50), (60, 78), (40, 78), (40, 50), (24, 50)]
    if not up:
        pts = [(x, 100 - y) for x, y in pts]
    return [shape(pts, WHITE, WHITE, 6)]


def none_symbol(thing=()):
    """The thing (if any) under a red ring with a slash: nothing is worn."""
    return list(thing) + [disc(50, 50, 32, "none", TOMATO, 8), line([(28, 72), (72, 28)], TOMATO, 8)]


def cap_symbol(colour="#E53935"):
    """A cap seen from the side, its peak to the right."""
    return [filled("M16 62Q14 26 46 24Q74 24 74 58Z", colour), filled("M62 56Q84 54 94 62Q90 70 64 68Z", shade(colour, 0.8)),
            line([(44, 26), (46, 60)], shade(colour, 0.75), 3), disc(45, 24, 4, shade(colour, 0.8)), shine(24, 36, 6, 14)]


def glasses_symbol(colour=INK):
    return [disc(32, 52, 15, "#E1F5FE", colour, 6), disc(68, 52, 15, "#E1F5FE", colour, 6), line([(47, 50), (53, 50)], colour, 5),
            line([(17, 48), (10, 42)], colour, 5), line([(83, 48), (90, 42)], colour, 5)]


def shirt_symbol(colour="#42A5F5"):
    return [shape([(36, 20), (44, 26), (56, 26), (64, 20), (86, 32), (78, 48), (68, 44), (68, 82), (32, 82), (32, 44), (22, 48), (14, 32)], colour),
            line([(44, 26), (50, 32), (56, 26)], shade(colour, 0.6), 3)]


def pants_symbol(colour="#3949AB"):
    return [shape([(28, 18), (72, 18), (76, 84), (56, 84), (50, 40), (44, 84), (24, 84)], colour), line([(28, 28), (72, 28)], shade(colour, 0.6), 3)]


def shoe_symbol(colour="#8D6E63"):
    return [filled("M20 36H44Q48 52 60 56Q82 58 84 70V76H20Z", colour), box(18, 72, 68, 8, 4, shade(colour, 0.6)),
            line([(38, 46), (46, 42)], WHITE, 3), line([(40, 54), (50, 50)], WHITE, 3)]


def outfit_symbol():
    """A hanger with a dress on it: a whole outfit."""
    dress = "#F06292"
    return [line([(50, 22), (50, 14), (56, 10)], INK, 4), line([(20, 36), (50, 22), (80, 36)], INK, 4),
            shape([(38, 34), (62, 34), (66, 50), (80, 84), (20, 84), (34, 50)], dress), line([(36, 50), (64, 50)], shade(dress, 0.6), 3)]


def face_symbol(extra):
    skin = "#FFE0CC"
    return [disc(50, 52, 36, skin), disc(37, 48, 5, EYE, EYE, 0), disc(63, 48, 5, EYE, EYE, 0),
            line([(40, 66), (50, 72), (60, 66)], shade(skin, 0.5), 3.5)] + extra


def toothbrush(handle, detail):
    """1.8 x 0.34: a toothbrush's handle lying flat, its head (the bristles are a part of their
    own) at the right; the detail tells the brushes apart."""
    body = [box(6, 4, 116, 26, 13, handle), box(110, 9, 62, 16, 8, handle), shine(18, 8, 44, 5)]
    return svg(1.8, 0.34, body + detail)


def electro_detail():
    return [box(34, 5, 26, 24, 9, WHITE, shade("#4FA3E0", 0.6), 2.5), filled("M49 8L40 18H47L43 26L53 15H46Z", SUN, shade(SUN, 0.6), 1.5)]


def mermaid_detail():
    tail = "#26A69A"
    return [filled("M10 17Q2 4 6 2Q14 8 20 14Q14 22 6 32Q2 30 10 17Z", tail)] + \
        [disc(34 + 16 * i, 17, 5, mix(tail, WHITE, 0.3), shade(tail, 0.6), 1.5) for i in range(5)]


def unicorn_detail():
    horn = "#FFF59D"
    return [filled("M4 17L2 4Q14 8 24 14Q14 22 2 30Z", horn)] + \
        [line([(32 + 16 * i, 9), (40 + 16 * i, 25)], "#FFFFFF", 4) for i in range(5)]


def toothpaste(colour, mark):
    """1.1 x 0.5: a toothpaste tube lying flat, its crimped end at the left and its cap (the tip
    the paste comes out of) at the right."""
    body = [filled("M14 8H20Q80 6 92 16V34Q80 44 20 42H14Z", colour), box(4, 6, 14, 38, 3, shade(colour, 0.85)),
            box(92, 15, 14, 20, 4, WHITE, shade(colour, 0.6), 2.5), shine(24, 12, 44, 5)]
    return svg(1.1, 0.5, body + mark)


# --- the clothes' pictures in the dress-up lists (100 x 100, the item alone) ---------------------

def tophat_symbol(colour):
    return [box(30, 18, 40, 50, 6, colour), box(14, 64, 72, 12, 6, colour), box(30, 54, 40, 8, 0, TOMATO, shade(TOMATO, 0.6), 2)]


def beanie_symbol(colour):
    return [filled("M20 66Q20 28 50 28Q80 28 80 66Z", colour), box(16, 62, 68, 14, 7, shade(colour, 0.8)), disc(50, 24, 9, mix(colour, WHITE, 0.6))]


def crown_symbol(colour):
    return [shape([(16, 74), (16, 34), (33, 52), (50, 26), (67, 52), (84, 34), (84, 74)], colour),
            disc(50, 62, 6, TOMATO), disc(30, 64, 4, "#42A5F5"), disc(70, 64, 4, "#66BB6A")]


def tiara_symbol(colour):
    return [line([(14, 70), (30, 58), (50, 54), (70, 58), (86, 70)], shade(colour, 0.6), 10),
            line([(14, 70), (30, 58), (50, 54), (70, 58), (86, 70)], colour, 6),
            shape([(38, 56), (50, 24), (62, 56)], colour), disc(50, 44, 6, "#F48FB1"), shape([(24, 62), (30, 44), (38, 58)], colour),
            shape([(62, 58), (70, 44), (76, 62)], colour)]


def clip_symbol(colour, star):
    head = shape(star_points(50, 44, 26, 0.5), colour) if star else None
    if not star:
        head = [disc(50 + 16 * math.cos(a), 44 + 16 * math.sin(a), 12, colour) for a in (2 * math.pi * i / 5 for i in range(5))]
    return [box(22, 70, 56, 10, 5, "#90A4AE")] + (head if isinstance(head, list) else [head]) + [disc(50, 44, 8, SUN)]


def beret_symbol(colour):
    return [filled("M12 58Q14 30 50 28Q86 30 88 58Q50 70 12 58Z", colour), box(26, 58, 48, 10, 5, shade(colour, 0.75)),
            line([(50, 28), (54, 18)], shade(colour, 0.6), 5), shine(26, 38, 16, 6)]


def chef_hat_symbol(colour):
    return [disc(32, 40, 16, colour), disc(50, 32, 18, colour), disc(68, 40, 16, colour), box(30, 42, 40, 34, 6, colour),
            line([(40, 56), (40, 70)], shade(colour, 0.8), 3), line([(60, 56), (60, 70)], shade(colour, 0.8), 3)]


def visor_symbol(colour):
    return [filled("M14 60Q50 30 86 60Q50 50 14 60Z", colour), filled("M30 56Q50 76 86 62Q70 80 30 70Z", shade(colour, 0.85)),
            line([(20, 56), (14, 44)], shade(colour, 0.6), 4), line([(80, 56), (86, 44)], shade(colour, 0.6), 4)]


def lens_glasses_symbol(colour, lens):
    lenses = [shape(star_points(x, 52, 18, 0.5), colour) for x in (30, 70)] if lens == "star" else \
        [filled(heart_path(x, 50, 14), colour) for x in (30, 70)]
    return lenses + [line([(44, 48), (56, 48)], shade(colour, 0.6), 4), line([(12, 46), (6, 40)], shade(colour, 0.6), 4),
                     line([(88, 46), (94, 40)], shade(colour, 0.6), 4)]


def jacket_symbol(colour):
    return shirt_symbol(colour) + [line([(50, 34), (50, 80)], shade(colour, 0.7), 3)] + \
        [disc(44, 42 + 12 * i, 3, "#90A4AE") for i in range(3)]


def dress_symbol(colour):
    return [shape([(38, 18), (62, 18), (66, 44), (84, 84), (16, 84), (34, 44)], colour), line([(34, 46), (66, 46)], shade(colour, 0.6), 4),
            shine(40, 24, 6, 16)]


def onesie_symbol(colour):
    return [disc(34, 18, 8, colour), disc(66, 18, 8, colour),
            shape([(30, 20), (70, 20), (86, 38), (76, 48), (70, 42), (70, 86), (54, 86), (50, 70), (46, 86), (30, 86), (30, 42), (24, 48),
                   (14, 38)], colour), disc(50, 50, 8, mix(colour, WHITE, 0.5))]


def shorts_symbol(colour):
    return [shape([(24, 30), (76, 30), (82, 72), (56, 72), (50, 52), (44, 72), (18, 72)], colour), line([(24, 40), (76, 40)], shade(colour, 0.6), 3)]


def skirt_symbol(colour, tutu=False):
    if tutu:
        return [box(30, 34, 40, 10, 5, shade(colour, 0.85))] + \
            [disc(18 + 16 * i, 60, 12, colour) for i in range(5)]
    return [shape([(30, 30), (70, 30), (84, 76), (16, 76)], colour), line([(40, 30), (34, 76)], shade(colour, 0.6), 3),
            line([(60, 30), (66, 76)], shade(colour, 0.6), 3), line([(22, 56), (78, 56)], shade(colour, 0.6), 3)]


def sneaker_symbol(colour):
    return shoe_symbol(colour) + [box(18, 70, 68, 8, 4, TOMATO)]


# What the list shows for each item: its symbol in its colour.
WEARABLES = {
    "cap_red": lambda: cap_symbol("#E53935"), "diner_cap": lambda: cap_symbol("#D84315"),
    "tophat_black": lambda: tophat_symbol("#37474F"), "beanie_green": lambda: beanie_symbol("#43A047"),
    "crown_pack": lambda: crown_symbol("#FFC107"), "tiara_silver": lambda: tiara_symbol("#CFD8DC"),
    "clip_star": lambda: clip_symbol("#FFEB3B", True), "clip_flower": lambda: clip_symbol("#F06292", False),
    "chef_hat": lambda: chef_hat_symbol("#FAFAFA"), "beret_plum": lambda: beret_symbol("#8E24AA"), "fastfood_visor": lambda: visor_symbol("#FDD835"),
    "glasses_round": lambda: glasses_symbol("#37474F"), "glasses_heart": lambda: lens_glasses_symbol("#E91E63", "heart"),
    "glasses_star": lambda: lens_glasses_symbol("#FFEE58", "star"),
    "tshirt_blue": lambda: shirt_symbol("#1E88E5"), "tshirt_lime": lambda: shirt_symbol("#C0CA33"),
    "chef_jacket": lambda: jacket_symbol("#FAFAFA"), "onesie_bear": lambda: onesie_symbol("#8D6E63"),
    "dress_sun": lambda: dress_symbol("#FFCA28"), "dress_sea": lambda: dress_symbol("#4FC3F7"), "dress_gala": lambda: dress_symbol("#7E57C2"),
    "jeans": lambda: pants_symbol("#3949AB"), "shorts_orange": lambda: shorts_symbol("#FB8C00"),
    "skirt_plaid": lambda: skirt_symbol("#D32F2F"), "tutu_pink": lambda: skirt_symbol("#F8BBD0", True),
    "boots_brown": lambda: shoe_symbol("#6D4C41"), "sneakers_white": lambda: sneaker_symbol("#ECEFF1"),
}
# A ready-made outfit's card: its colour with its pieces on it, the first above the others.
OUTFITS = {"sunny_day": ("#FFCA28", ["cap_red", "tshirt_blue", "shorts_orange"]), "cosy": ("#8D6E63", ["beanie_green", "onesie_bear"]),
           "gala_night": ("#7E57C2", ["crown_pack", "dress_gala", "glasses_star"]), "party_time": ("#E91E63", ["tophat_black", "glasses_heart"])}


def outfit_card(colour, pieces):
    body = [box(5, 5, 90, 90, 22, mix(colour, WHITE, 0.55), WHITE, 6)]
    spots = [(28, 6, 0.44)] + ([(6, 46, 0.46), (50, 46, 0.46)] if len(pieces) == 3 else [(28, 44, 0.5)])
    for name, (x, y, k) in zip(pieces, spots):
        body.append("<g transform=\"translate(%s %s) scale(%s)\">%s</g>" % (n(x), n(y), n(k), "".join(WEARABLES[name]())))
    return doc(100, 100, body)


# --- the jumper's word pictures (1.4 x 1.4: a card of the word's colour, the thing on it) --------

def face_parts(cx, cy, r, colour):
    """Two eyes and a small smile on a round head of radius r."""
    return eye(cx - r * 0.38, cy - r * 0.1, r * 0.17) + eye(cx + r * 0.38, cy - r * 0.1, r * 0.17) + \
        [line([(cx - r * 0.18, cy + r * 0.38), (cx, cy + r * 0.48), (cx + r * 0.18, cy + r * 0.38)], shade(colour, 0.45), max(2.5, r * 0.07))]


def head(colour, ears=(), extra=(), r=30, cy=54):
    return list(ears) + [disc(50, cy, r, colour)] + list(extra) + face_parts(50, cy, r, colour)


def word_cat():
    c = "#FFB74D"
    ears = [shape([(26, 40), (28, 14), (46, 30)], c), shape([(74, 40), (72, 14), (54, 30)], c)]
    whiskers = [line([(12, 60), (30, 62)], shade(c, 0.5), 2.5), line([(70, 62), (88, 60)], shade(c, 0.5), 2.5)]
    return head(c, ears, [disc(50, 64, 4, "#F06292", "#F06292", 0)]) + whiskers


def word_bus():
    c = "#FFCA28"
    return [box(10, 24, 80, 50, 12, c)] + [box(16 + 18 * i, 32, 14, 16, 3, "#E1F5FE", shade(SKY, 0.6), 2.5) for i in range(4)] + \
        [line([(14, 58), (86, 58)], shade(c, 0.7), 3), disc(28, 76, 9, INK, INK, 0), disc(72, 76, 9, INK, INK, 0),
         disc(28, 76, 3, "#B0BEC5", "#B0BEC5", 0), disc(72, 76, 3, "#B0BEC5", "#B0BEC5", 0)]


def word_sun():
    c = "#FFC83D"
    rays = [line([(50 + 30 * math.cos(a), 50 + 30 * math.sin(a)), (50 + 42 * math.cos(a), 50 + 42 * math.sin(a))], shade(c, 0.8), 6)
            for a in (2 * math.pi * i / 10 for i in range(10))]
    return rays + [disc(50, 50, 24, c)] + face_parts(50, 52, 24, c)


def word_cow():
    c = "#FAFAFA"
    return [line([(28, 30), (20, 16)], "#BCAAA4", 6), line([(72, 30), (80, 16)], "#BCAAA4", 6),
            ellipse(22, 38, 10, 6, c, -20, " stroke=\"%s\" stroke-width=\"3\"" % outline_of(c)),
            ellipse(78, 38, 10, 6, c, 20, " stroke=\"%s\" stroke-width=\"3\"" % outline_of(c)),
            disc(50, 48, 28, c), disc(36, 34, 8, INK, INK, 0), disc(66, 56, 6, INK, INK, 0),
            ellipse(50, 70, 20, 12, "#F8BBD0", 0, " stroke=\"%s\" stroke-width=\"3\"" % outline_of("#F8BBD0")),
            disc(43, 70, 2.5, shade("#F8BBD0", 0.5), shade("#F8BBD0", 0.5), 0), disc(57, 70, 2.5, shade("#F8BBD0", 0.5), shade("#F8BBD0", 0.5), 0)] + \
        eye(38, 46, 5) + eye(62, 46, 5)


def word_frog():
    c = "#66BB6A"
    return [ellipse(50, 60, 34, 24, c, 0, " stroke=\"%s\" stroke-width=\"3.6\"" % outline_of(c)), disc(32, 36, 12, c), disc(68, 36, 12, c)] + \
        eye(32, 36, 7) + eye(68, 36, 7) + [line([(32, 66), (50, 74), (68, 66)], shade(c, 0.45), 4)]


def word_bear():
    c = "#A1887F"
    ears = [disc(26, 30, 11, c), disc(74, 30, 11, c), disc(26, 30, 5, shade(c, 0.8), shade(c, 0.8), 0), disc(74, 30, 5, shade(c, 0.8), shade(c, 0.8), 0)]
    return head(c, ears, [ellipse(50, 66, 12, 9, "#D7CCC8"), disc(50, 62, 4, INK, INK, 0)])


def word_corn():
    c = "#FFD54F"
    kernels = [disc(40 + 10 * (j % 3), 26 + 9 * (j // 3), 3.5, shade(c, 0.85), shade(c, 0.85), 0) for j in range(15)]
    return [ellipse(50, 46, 18, 32, c, 0, " stroke=\"%s\" stroke-width=\"3.6\"" % outline_of(c))] + kernels + \
        [filled("M50 88Q30 70 28 40Q40 60 50 70Z", "#7CB342"), filled("M50 88Q70 70 72 40Q60 60 50 70Z", "#8BC34A")]


def word_ship():
    return [filled("M12 62H88L76 82H24Z", "#E57373"), line([(50, 62), (50, 16)], "#8D6E63", 4),
            shape([(54, 18), (82, 54), (54, 54)], WHITE, "#90A4AE"), shape([(46, 24), (22, 54), (46, 54)], "#FFF59D"),
            line([(8, 90), (24, 86), (40, 90), (56, 86), (72, 90), (92, 86)], "#42A5F5", 4)]


def word_leaf():
    c = "#66BB6A"
    return [filled("M20 80Q16 30 76 18Q86 70 20 80Z", c), line([(22, 78), (70, 26)], shade(c, 0.6), 3),
            line([(40, 58), (40, 40)], shade(c, 0.6), 2.5), line([(52, 46), (62, 50)], shade(c, 0.6), 2.5)]


def word_star():
    c = "#FFD54F"
    return [shape(star_points(50, 54, 38, 0.48), c)] + face_parts(50, 56, 16, c)


def word_zebra():
    c = "#FAFAFA"
    outline = "M28 40Q28 18 50 18Q72 18 72 40L66 70Q64 86 50 86Q36 86 34 70Z"
    stripes = [line([(20, 30 + 12 * i), (80, 26 + 12 * i)], INK, 5) for i in range(4)]
    return [shape([(30, 26), (26, 6), (42, 20)], c), shape([(70, 26), (74, 6), (58, 20)], c),
            filled(outline, c), "<clipPath id=\"zebra\"><path d=\"%s\"/></clipPath>" % outline,
            "<g clip-path=\"url(#zebra)\">%s</g>" % "".join(stripes), filled(outline, "none", outline_of(c)),
            ellipse(50, 74, 15, 11, "#BDBDBD", 0, " stroke=\"%s\" stroke-width=\"3\"" % outline_of("#BDBDBD")),
            disc(44, 74, 2.5, INK, INK, 0), disc(56, 74, 2.5, INK, INK, 0), line([(44, 14), (50, 8), (56, 14)], INK, 6)] + \
        eye(40, 44, 6) + eye(60, 44, 6)


def word_mouse():
    c = "#B0BEC5"
    ears = [disc(24, 32, 16, c), disc(76, 32, 16, c), disc(24, 32, 9, "#F8BBD0", "#F8BBD0", 0), disc(76, 32, 9, "#F8BBD0", "#F8BBD0", 0)]
    return head(c, ears, [disc(50, 64, 4, "#F06292", "#F06292", 0)], r=26, cy=58)


def word_apple():
    c = "#E53935"
    return [filled("M50 30Q22 20 18 50Q20 84 50 84Q80 84 82 50Q78 20 50 30Z", c), line([(50, 30), (54, 14)], "#6D4C41", 4),
            filled("M54 22Q66 10 76 18Q66 28 54 22Z", "#7CB342"), shine(28, 40, 8, 18)]


def word_train():
    c = "#1E88E5"
    return [box(14, 38, 44, 36, 6, c), box(50, 24, 36, 50, 6, TOMATO), box(56, 32, 24, 16, 3, "#E1F5FE", shade(SKY, 0.6), 2.5),
            box(20, 22, 10, 18, 3, INK), disc(28, 80, 9, INK, INK, 0), disc(70, 80, 9, INK, INK, 0),
            disc(20, 14, 6, "#ECEFF1", "#B0BEC5", 2), disc(30, 8, 4, "#ECEFF1", "#B0BEC5", 2)]


def word_house():
    return [shape([(50, 14), (88, 46), (12, 46)], TOMATO), box(20, 44, 60, 40, 4, "#FFE0B2"), box(44, 58, 14, 26, 3, "#8D6E63"),
            box(26, 52, 12, 12, 2, "#E1F5FE", shade(SKY, 0.6), 2.5), box(64, 52, 12, 12, 2, "#E1F5FE", shade(SKY, 0.6), 2.5)]


def word_turtle():
    c, skin = "#43A047", "#AED581"
    return [disc(82, 62, 9, skin), ellipse(30, 78, 8, 6, skin), ellipse(66, 78, 8, 6, skin),
            filled("M14 72Q16 30 50 30Q84 30 86 72Z", c)] + \
        [shape([(x - 7, 56), (x, 46), (x + 7, 56), (x, 66)], shade(c, 0.8), shade(c, 0.6), 2) for x in (34, 50, 66)] + eye(84, 60, 3)


def word_jaguar():
    c = "#FFB300"
    ears = [disc(26, 30, 10, c), disc(74, 30, 10, c)]
    spots = [disc(x, y, 3.5, "#6D4C41", "#6D4C41", 0) for x, y in ((34, 36), (64, 34), (28, 58), (72, 58), (50, 30))]
    return head(c, ears, spots + [ellipse(50, 66, 11, 8, "#FFF3E0"), disc(50, 62, 3.5, INK, INK, 0)])


def word_banana():
    c = "#FFEB3B"
    return [filled("M18 30Q20 76 76 80Q84 76 80 72Q36 66 30 28Q24 22 18 30Z", c), line([(20, 30), (16, 22)], "#8D6E63", 5)]


def word_tomato():
    c = "#E53935"
    return [ellipse(50, 56, 34, 28, c, 0, " stroke=\"%s\" stroke-width=\"3.6\"" % outline_of(c)),
            shape(star_points(50, 32, 14, 0.4, 5), "#43A047"), shine(28, 46, 8, 14)]


def word_cherry():
    c = "#D81B60"
    return [line([(34, 64), (48, 20), (68, 60)], "#6D4C41", 4), filled("M48 20Q62 8 74 16Q62 26 48 20Z", "#7CB342"),
            disc(32, 68, 15, c), disc(68, 64, 15, c), shine(24, 60, 5, 8), shine(60, 56, 5, 8)]


def word_rocket():
    return [filled("M34 66Q50 80 66 66L58 90H42Z", "#FF9800"), filled("M50 10Q74 30 66 70H34Q26 30 50 10Z", "#ECEFF1"),
            shape([(34, 56), (20, 74), (34, 70)], TOMATO), shape([(66, 56), (80, 74), (66, 70)], TOMATO),
            disc(50, 40, 9, "#4FC3F7", shade("#4FC3F7", 0.6), 3)]


def word_mirror():
    return [box(44, 62, 12, 30, 6, "#BA68C8"), ellipse(50, 40, 28, 32, "#BA68C8", 0, " stroke=\"%s\" stroke-width=\"3.6\"" % outline_of("#BA68C8")),
            ellipse(50, 40, 21, 25, "#E1F5FE"), filled("M36 46L52 22H60L44 50Z", WHITE, WHITE, 0, " opacity=\"0.8\"")]


def word_flower():
    c = "#F06292"
    petals = [disc(50 + 16 * math.cos(a), 38 + 16 * math.sin(a), 11, c) for a in (2 * math.pi * i / 6 for i in range(6))]
    return [line([(50, 50), (50, 90)], "#558B2F", 5), filled("M50 76Q30 62 24 70Q34 80 50 80Z", "#7CB342")] + petals + [disc(50, 38, 9, SUN)]


def word_cookie():
    c = "#D7A86E"
    return [disc(50, 50, 36, c)] + [disc(x, y, 5, "#5D4037", "#5D4037", 0) for x, y in ((36, 38), (60, 32), (64, 58), (40, 64), (50, 48))]


def word_chicken():
    c = "#FAFAFA"
    return [filled("M20 56Q20 26 48 26Q70 26 72 44L84 52L72 56Q70 84 46 84Q20 82 20 56Z", c),
            shape([(40, 26), (44, 14), (50, 22), (56, 12), (60, 26)], TOMATO), shape([(72, 44), (86, 48), (72, 54)], "#FFA000"),
            filled("M30 58Q40 50 54 60Q44 72 30 58Z", "#EEEEEE"), line([(40, 84), (38, 94)], "#FFA000", 4), line([(54, 84), (56, 94)], "#FFA000", 4)] + eye(58, 40, 5)


def word_octopus():
    c = "#BA68C8"
    legs_ = [line([(x, 58), (x + d, 76), (x + 2 * d, 84)], outline_of(c), 12) for x, d in ((26, -6), (42, -3), (58, 3), (74, 6))] + \
        [line([(x, 58), (x + d, 76), (x + 2 * d, 84)], c, 7) for x, d in ((26, -6), (42, -3), (58, 3), (74, 6))]
    return legs_ + [filled("M18 58Q18 14 50 14Q82 14 82 58Z", c)] + face_parts(50, 42, 24, c)


def word_raccoon():
    c = "#90A4AE"
    ears = [shape([(22, 40), (24, 16), (42, 28)], c), shape([(78, 40), (76, 16), (58, 28)], c)]
    mask = [ellipse(50, 50, 26, 9, "#37474F")]
    return ears + [disc(50, 54, 30, c)] + mask + eye(38, 50, 5) + eye(62, 50, 5) + \
        [ellipse(50, 68, 10, 7, "#ECEFF1"), disc(50, 64, 3.5, INK, INK, 0)]


def word_avocado():
    return [filled("M50 10Q70 12 74 50Q78 88 50 88Q22 88 26 50Q30 12 50 10Z", "#558B2F"),
            filled("M50 22Q64 24 66 52Q68 80 50 80Q32 80 34 52Q36 24 50 22Z", "#DCE775", "#9E9D24", 2), disc(50, 60, 12, "#8D6E63")]


def word_pumpkin():
    c = "#FB8C00"
    return [line([(50, 30), (54, 14)], "#6D4C41", 6), ellipse(32, 56, 18, 26, c, 0, " stroke=\"%s\" stroke-width=\"3\"" % outline_of(c)),
            ellipse(68, 56, 18, 26, c, 0, " stroke=\"%s\" stroke-width=\"3\"" % outline_of(c)),
            ellipse(50, 56, 18, 28, mix(c, SUN, 0.25), 0, " stroke=\"%s\" stroke-width=\"3\"" % outline_of(c)),
            filled("M54 20Q66 10 76 18Q66 28 54 22Z", "#7CB342")]


def word_tractor():
    c = "#E53935"
    return [box(18, 44, 64, 22, 6, c), box(44, 20, 30, 28, 4, c), box(50, 26, 18, 14, 2, "#E1F5FE", shade(SKY, 0.6), 2.5),
            box(24, 30, 6, 16, 2, INK), disc(66, 70, 18, INK, INK, 0), disc(66, 70, 7, "#FFCA28", "#FFCA28", 0),
            disc(26, 74, 11, INK, INK, 0), disc(26, 74, 4, "#FFCA28", "#FFCA28", 0)]


def word_rainbow():
    bands = ["#E53935", "#FB8C00", "#FDD835", "#43A047", "#1E88E5", "#8E24AA"]
    out = []
    for i, colour in enumerate(bands):
        r = 40 - 5 * i
        out.append("<path d=\"M%s 72A%s %s 0 0 1 %s 72\" fill=\"none\" stroke=\"%s\" stroke-width=\"5.5\"/>" % (
            n(50 - r), n(r), n(r), n(50 + r), colour))
    return out + [disc(16, 74, 9, WHITE, "#B0BEC5", 2.5), disc(84, 74, 9, WHITE, "#B0BEC5", 2.5)]


def word_elephant():
    c = "#90A4AE"
    return [ellipse(20, 46, 16, 22, c, 0, " stroke=\"%s\" stroke-width=\"3.6\"" % outline_of(c)),
            ellipse(80, 46, 16, 22, c, 0, " stroke=\"%s\" stroke-width=\"3.6\"" % outline_of(c)),
            disc(50, 44, 26, c), line([(50, 56), (50, 78), (60, 86)], outline_of(c), 15), line([(50, 56), (50, 78), (60, 86)], c, 10)] + \
        eye(40, 40, 5) + eye(60, 40, 5)


def word_kangaroo():
    c = "#BC8F6F"
    return [line([(30, 78), (12, 86)], c, 8), ellipse(42, 62, 20, 24, c, -10, " stroke=\"%s\" stroke-width=\"3.6\"" % outline_of(c)),
            ellipse(44, 68, 10, 10, mix(c, WHITE, 0.4)), disc(58, 32, 14, c), ellipse(52, 14, 4, 10, c, -10, " stroke=\"%s\" stroke-width=\"3\"" % outline_of(c)),
            ellipse(62, 14, 4, 10, c, 10, " stroke=\"%s\" stroke-width=\"3\"" % outline_of(c)), box(46, 82, 26, 8, 4, c)] + eye(62, 30, 3.5)


def word_dinosaur():
    c = "#66BB6A"
    return [filled("M14 74Q20 48 46 46Q56 46 60 30Q62 14 74 14Q86 16 84 26Q80 30 72 30Q70 54 66 66Q70 80 60 84H22Q10 84 14 74Z", c),
            box(28, 76, 10, 14, 4, c), box(50, 76, 10, 14, 4, c)] + eye(76, 21, 3.5)


def word_cucumber():
    c = "#43A047"
    return [filled("M20 70Q10 60 24 48L66 22Q82 14 86 28Q90 40 76 48L34 74Q26 78 20 70Z", c)] + \
        [disc(x, y, 2.5, "#A5D6A7", "#A5D6A7", 0) for x, y in ((34, 56), (50, 44), (66, 34), (44, 62), (60, 52), (74, 40))]


def word_pineapple():
    c = "#FFCA28"
    body = "M50 30Q74 30 74 60Q74 90 50 90Q26 90 26 60Q26 30 50 30Z"
    hatch = [line([(10 + 12 * i, 30), (50 + 12 * i, 90)], shade(c, 0.7), 2.5) for i in range(-2, 5)] + \
        [line([(90 - 12 * i, 30), (50 - 12 * i, 90)], shade(c, 0.7), 2.5) for i in range(-2, 5)]
    return [shape([(50, 32), (34, 8), (46, 20), (50, 4), (54, 20), (66, 8)], "#43A047"), filled(body, c),
            "<clipPath id=\"pineapple\"><path d=\"%s\"/></clipPath>" % body, "<g clip-path=\"url(#pineapple)\">%s</g>" % "".join(hatch),
            filled(body, "none", outline_of(c))]


def word_mountain():
    return [shape([(6, 84), (38, 26), (70, 84)], "#8D6E63"), shape([(40, 84), (66, 40), (94, 84)], "#A1887F"),
            shape([(30, 40), (38, 26), (46, 40), (38, 44)], WHITE, "#B0BEC5"), shape([(60, 50), (66, 40), (72, 50)], WHITE, "#B0BEC5")]


def word_butterfly():
    a, b = "#BA68C8", "#4FC3F7"
    return [ellipse(32, 36, 18, 16, a, -20, " stroke=\"%s\" stroke-width=\"3.6\"" % outline_of(a)),
            ellipse(68, 36, 18, 16, a, 20, " stroke=\"%s\" stroke-width=\"3.6\"" % outline_of(a)),
            ellipse(34, 64, 13, 12, b, 20, " stroke=\"%s\" stroke-width=\"3.6\"" % outline_of(b)),
            ellipse(66, 64, 13, 12, b, -20, " stroke=\"%s\" stroke-width=\"3.6\"" % outline_of(b)),
            box(46, 26, 8, 50, 4, "#5D4037"), line([(48, 26), (40, 12)], "#5D4037", 3), line([(52, 26), (60, 12)], "#5D4037", 3)]


def word_alligator():
    c = "#558B2F"
    return [filled("M8 62Q10 48 30 48H86Q94 52 86 58H40L30 66H86Q94 70 86 74H30Q10 74 8 62Z", c)] + \
        [shape([(44 + 10 * i, 58), (48 + 10 * i, 63), (52 + 10 * i, 58)], WHITE, "#BDBDBD", 1.5) for i in range(4)] + \
        [disc(30, 44, 7, c)] + eye(30, 43, 4)


def word_porcupine():
    c = "#8D6E63"
    return [shape(star_points(46, 58, 34, 0.7, 12), shade(c, 0.8)), ellipse(50, 64, 30, 20, "#D7CCC8", 0, " stroke=\"%s\" stroke-width=\"3\"" % outline_of("#D7CCC8")),
            disc(76, 66, 4, INK, INK, 0)] + eye(64, 60, 4)


def word_submarine():
    c = "#FFCA28"
    return [box(44, 26, 10, 20, 3, c), line([(49, 26), (49, 16), (58, 16)], shade(c, 0.6), 4),
            ellipse(50, 58, 38, 18, c, 0, " stroke=\"%s\" stroke-width=\"3.6\"" % outline_of(c))] + \
        [disc(32 + 18 * i, 58, 6, "#4FC3F7", shade("#4FC3F7", 0.6), 2.5) for i in range(3)] + [shape([(10, 50), (4, 42), (4, 74), (10, 66)], shade(c, 0.85))]


def word_rhinoceros():
    c = "#9E9E9E"
    return [disc(34, 26, 7, c), ellipse(48, 54, 32, 24, c, 0, " stroke=\"%s\" stroke-width=\"3.6\"" % outline_of(c)),
            shape([(70, 44), (86, 22), (80, 50)], "#ECEFF1", "#9E9E9E"), shape([(62, 40), (68, 30), (70, 44)], "#ECEFF1", "#9E9E9E")] + \
        eye(46, 48, 4.5) + [disc(74, 62, 3, shade(c, 0.5), shade(c, 0.5), 0)]


def word_orangutan():
    c = "#E67E22"
    return [disc(20, 48, 9, c), disc(80, 48, 9, c), disc(50, 50, 30, c), ellipse(50, 56, 20, 22, "#FFCC80")] + eye(42, 50, 4.5) + eye(58, 50, 4.5) + \
        [line([(42, 68), (50, 72), (58, 68)], shade(c, 0.45), 3)]


def word_grapefruit():
    c = "#FF8A65"
    segments = [line([(50, 50), (50 + 24 * math.cos(a), 50 + 24 * math.sin(a))], "#FFE0B2", 3) for a in (2 * math.pi * i / 8 for i in range(8))]
    return [disc(50, 50, 36, "#FFB74D"), disc(50, 50, 28, c, "#FFE0B2", 3)] + segments


def word_watermelon():
    return [filled("M10 40A40 40 0 0 0 90 40Z", "#43A047"), filled("M18 40A32 32 0 0 0 82 40Z", "#EF5350", "#EF5350", 0)] + \
        [ellipse(x, y, 2.5, 4, INK) for x, y in ((36, 50), (50, 56), (64, 50), (44, 46), (58, 46))]


def word_helicopter():
    c = "#29B6F6"
    return [line([(14, 24), (86, 24)], INK, 5), line([(50, 24), (50, 34)], INK, 5), line([(62, 56), (90, 50)], c, 8),
            shape([(88, 42), (94, 52), (86, 58)], c), ellipse(46, 54, 26, 20, c, 0, " stroke=\"%s\" stroke-width=\"3.6\"" % outline_of(c)),
            filled("M30 50Q32 38 46 38V54H30Z", "#E1F5FE", shade(SKY, 0.6), 2.5), line([(30, 80), (64, 80)], INK, 4),
            line([(38, 72), (36, 80)], INK, 3), line([(56, 72), (58, 80)], INK, 3)]


# The word -> its drawing; the jumper spells the word under its picture.
WORD_PICTURES = {
    "Cat": word_cat, "Bus": word_bus, "Sun": word_sun, "Cow": word_cow, "Hat": lambda: tophat_symbol("#37474F"), "Frog": word_frog,
    "Bear": word_bear, "Corn": word_corn, "Ship": word_ship, "Leaf": word_leaf, "Star": word_star, "Zebra": word_zebra,
    "Mouse": word_mouse, "Apple": word_apple, "Train": word_train, "House": word_house, "Turtle": word_turtle,
    "Jaguar": word_jaguar, "Banana": word_banana, "Tomato": word_tomato, "Cherry": word_cherry, "Rocket": word_rocket,
    "Mirror": word_mirror, "Flower": word_flower, "Cookie": word_cookie, "Chicken": word_chicken, "Octopus": word_octopus,
    "Raccoon": word_raccoon, "Avocado": word_avocado, "Pumpkin": word_pumpkin, "Tractor": word_tractor,
    "Rainbow": word_rainbow, "Elephant": word_elephant, "Kangaroo": word_kangaroo, "Dinosaur": word_dinosaur,
    "Cucumber": word_cucumber, "Pineapple": word_pineapple, "Mountain": word_mountain, "Butterfly": word_butterfly,
    "Alligator": word_alligator, "Porcupine": word_porcupine, "Submarine": word_submarine, "Rhinoceros": word_rhinoceros,
    "Orangutan": word_orangutan, "Grapefruit": word_grapefruit, "Watermelon": word_watermelon, "Helicopter": word_helicopter,
}


def word_card(symbol):
    """1.4 x 1.4: a pale card with the word's thing on it."""
    return svg(1.4, 1.4, [box(4, 4, 132, 132, 30, "#FFF7E8", "#E0C9A6", 4),
                          "<g transform=\"translate(6 6) scale(1.28)\">%s</g>" % "".join(symbol)])


# --- the jumper's bean stalk: pieces stacked one over the other up the left edge -----------------

def beanstalk_piece(leaf_y, tendril_y):
    """1.0 x 1.9: a piece of the bean stalk, its stem (at 0.3 from the left) running the whole
    height so the pieces join, a broad leaf to the right at leaf_y and a curled tendril."""
    green, leaf = "#4E9A3A", "#5DB046"
    stem = "M30 0Q22 48 30 95Q38 142 30 190"
    stroke = "<path d=\"%s\" fill=\"none\" stroke=\"%s\" stroke-width=\"%s\" stroke-linecap=\"round\"/>"
    y = leaf_y
    body = [stroke % (stem, outline_of(green), 24), stroke % (stem, green, 17),
            stroke % ("M28 8Q22 48 28 88", mix(green, WHITE, 0.35), 4),
            line([(34, tendril_y), (46, tendril_y - 8), (44, tendril_y - 18), (38, tendril_y - 14)], shade(green, 0.8), 3),
            filled("M34 %sQ56 %s 82 %sQ98 %s 94 %sQ84 %s 60 %sQ42 %s 34 %sZ" % (
                n(y), n(y - 20), n(y - 18), n(y - 10), n(y), n(y + 16), n(y + 16), n(y + 12), n(y)), leaf),
            line([(36, y), (64, y - 2), (90, y - 4)], shade(leaf, 0.65), 3)]
    return svg(1.0, 1.9, body)


# --- the bath tray's items (world units, 100 to one) -----------------------------------------------

def rubber_duck():
    """0.9 x 0.8: a yellow rubber duck facing right."""
    c = "#FFD54F"
    return svg(0.9, 0.8, [filled("M8 48Q8 74 40 76H66Q86 74 86 54Q86 44 74 44H52Q40 44 34 50Q24 36 8 48Z", c),
                          disc(60, 28, 20, c), filled("M78 28Q90 26 90 32Q88 38 76 36Z", "#FF8F00"),
                          filled("M22 56Q36 48 48 58Q38 66 22 56Z", shade(c, 0.85), outline_of(c), 2.5)] + eye(64, 24, 4.5))


def bath_bomb(colour):
    """0.8 x 0.8: a round fizzing bath bomb in its colour, speckled, with a fizz of bubbles."""
    body = [disc(40, 44, 32, colour), shine(22, 26, 12, 8)]
    body += [disc(x, y, 2.5, mix(colour, WHITE, 0.6), mix(colour, WHITE, 0.6), 0) for x, y in ((30, 50), (46, 36), (52, 58), (36, 64), (58, 44))]
    body += [disc(x, y, r, WHITE, shade(SKY, 0.6), 2) for x, y, r in ((62, 12, 5), (72, 22, 3.5), (54, 6, 3))]
    return svg(0.8, 0.8, body)


def foam_can(colour, puff):
    """0.6 x 0.95: a can of bath foam in its colour, the foam's shape puffing from its top."""
    body = [box(12, 34, 36, 56, 8, colour), box(20, 24, 20, 12, 4, "#ECEFF1"), box(24, 16, 12, 10, 3, shade(colour, 0.8)),
            shine(16, 40, 6, 36)]
    if puff == "Star":
        body.append(shape(star_points(30, 12, 11, 0.5), WHITE, "#B0BEC5", 2.5))
    elif puff == "Heart":
        body.append(filled(heart_path(30, 11, 9), WHITE, "#B0BEC5", 2.5))
    else:
        body += [shape([(30, 12), (16, 4), (16, 20)], WHITE, "#B0BEC5", 2.5), shape([(30, 12), (44, 4), (44, 20)], WHITE, "#B0BEC5", 2.5),
                 disc(30, 12, 4, WHITE, "#B0BEC5", 2.5)]
    body.append(box(16, 52, 28, 22, 6, WHITE, shade(colour, 0.7), 2.5))
    body.append(disc(30, 63, 6, mix(colour, WHITE, 0.3), shade(colour, 0.7), 2))
    return svg(0.6, 0.95, body)


def shampoo(colour, mark):
    """0.55 x 1.0: a shampoo bottle in its colour, a pump on top and a picture on its label."""
    body = [box(22, 4, 12, 10, 3, "#ECEFF1"), box(16, 12, 24, 10, 3, shade(colour, 0.8)),
            filled("M10 36Q10 24 28 22Q46 24 46 36V88Q46 96 38 96H18Q10 96 10 88Z", colour), shine(14, 34, 6, 40),
            box(16, 48, 24, 30, 6, WHITE, shade(colour, 0.7), 2.5)]
    return svg(0.55, 1.0, body + mark)


def sponge(colour, kind):
    """0.8 x 0.55: a bath sponge in its colour, full of holes, shaped as a duck or a flamingo."""
    if kind == "duck":
        outline = "M6 30Q6 50 30 50H56Q76 50 76 34Q76 26 66 24Q68 8 54 6Q40 6 42 22Q26 16 6 30Z"
        beak = filled("M66 12Q78 12 78 16Q76 20 66 18Z", "#FF8F00")
    else:
        outline = "M6 34Q6 50 26 50H58Q74 50 76 36Q78 22 66 18Q68 6 58 6Q48 6 50 20Q30 16 6 34Z"
        beak = filled("M64 12Q76 14 74 22Q70 18 64 18Z", INK)
    body = [filled(outline, colour), beak]
    body += [disc(x, y, r, shade(colour, 0.85), shade(colour, 0.85), 0) for x, y, r in ((20, 38, 4), (34, 42, 3), (46, 34, 4.5), (58, 42, 3), (30, 30, 2.5))]
    return svg(0.8, 0.55, body + eye(58, 12, 3))


def shower_head():
    """0.6 x 0.45: the bath's shower head, a round rose full of holes with drops falling from it."""
    metal = "#B0BEC5"
    body = [line([(46, 4), (34, 12)], shade(metal, 0.6), 8), line([(46, 4), (34, 12)], metal, 4),
            filled("M8 28Q8 10 30 10Q52 10 52 28Z", metal), box(6, 26, 48, 6, 3, shade(metal, 0.8))]
    body += [disc(14 + 8 * i, 22, 2, shade(metal, 0.6), shade(metal, 0.6), 0) for i in range(5)]
    body += [filled("M%s 34Q%s 38 %s 41A2.5 2.5 0 1 1 %s 41Q%s 38 %s 34Z" % (n(x), n(x + 2.5), n(x + 2.5), n(x - 2.5), n(x - 2.5), n(x)),
                    "#81D4FA", shade("#81D4FA", 0.7), 1.5) for x in (16, 30, 44)]
    return svg(0.6, 0.45, body)


BATH_ITEMS = {
    "RubberDuck": rubber_duck,
    "BathBombPink": lambda: bath_bomb("#F48FB1"), "BathBombRainbow": lambda: bath_bomb("#FFF176"),
    "BathBombGreen": lambda: bath_bomb("#AED581"), "BathBombOrange": lambda: bath_bomb("#FFB74D"),
    "BathBombBlue": lambda: bath_bomb("#64B5F6"),
    "FoamStar": lambda: foam_can("#81D4FA", "Star"), "FoamBowtie": lambda: foam_can("#B3E5FC", "Bowtie"),
    "FoamHeart": lambda: foam_can("#F8BBD0", "Heart"),
    "ShampooGreen": lambda: shampoo("#AED581", [filled("M22 70Q24 54 36 52Q36 66 22 70Z", "#558B2F")]),
    "ShampooPenguin": lambda: shampoo("#B3E5FC", [ellipse(28, 64, 8, 11, INK), ellipse(28, 67, 5, 7, WHITE),
                                                  shape([(26, 58), (30, 58), (28, 61)], "#FF8F00", "#FF8F00", 1)]),
    "ShampooPurple": lambda: shampoo("#CE93D8", [shape(star_points(28, 63, 9, 0.6, 5), "#F48FB1"), disc(28, 63, 3, SUN, SUN, 0)]),
    "SpongeDuck": lambda: sponge("#FFF59D", "duck"), "SpongeFlamingo": lambda: sponge("#F48FB1", "flamingo"),
}


# --- the runner's shakers: one rattle per creature kind, in the kind's two colours -------------

def shaker(body_colour, accent):
    """0.55 x 1.0: a baby's rattle, its handle in the kind's accent colour and its round head in
    the kind's body colour with the kind's friendly face, beads round its rim."""
    body = [box(22, 52, 11, 40, 5, accent), disc(27.5, 92, 8, accent), disc(27.5, 52, 5, shade(accent, 0.85))]
    body += [disc(27.5 + 22 * math.cos(a), 28 + 22 * math.sin(a), 3.5, mix(accent, WHITE, 0.4), shade(accent, 0.7), 1.5)
             for a in (2 * math.pi * i / 10 for i in range(10))]
    body += [disc(27.5, 28, 19, body_colour, shade(accent, 0.75), 3.6)] + eye(20.5, 26, 3.6) + eye(34.5, 26, 3.6) + \
        [line([(23, 34), (27.5, 37), (32, 34)], shade(body_colour, 0.45), 2.5), shine(14, 14, 6, 4)]
    return svg(0.55, 1.0, body)


def shakers():
    with open(os.path.join(ROOT, "assets", "data", "creatures", "CreatureLooks.json")) as f:
        kinds = json.load(f)["kinds"]
    return {"shaker_" + kind: shaker(colours["body"], colours["accent"]) for kind, colours in kinds.items()}


def flag_symbol():
    """How far a ride went: a path running to a flag."""
    return [filled("M8 88L40 52H60L92 88Z", "#C8E6C9", shade("#81C784", 0.7), 3), line([(50, 58), (50, 86)], WHITE, 4),
            line([(66, 58), (66, 14)], INK, 5), filled("M66 14L92 22L66 32Z", TOMATO)]


def drawings():
    made = {
        "bee": bee(),
        "watering_can": watering_can(),
        "mushroom": mushroom(),
        "dandelion_seeds": dandelion_seeds(),
        "dandelion_flower": dandelion_flower(),
        "bathroom_mirror": bathroom_mirror(),
        "feeding_chair": feeding_chair(),
        "table_lamp": table_lamp(),
        "flip_button": flip_button(),
        # the activities' buttons
        "button_done": badge(LEAF, check_mark()),
        # the star hints' and the sticker hints' ways to go: the room, the games, the restaurant
        "button_in_the_room": pill(320, 100, LEAF, house()),
        "button_in_the_games": pill(320, 100, "#E65100", gamepad()),
        "button_restaurant": pill(300, 100, TOMATO, chef_hat_symbol(WHITE)),
        "beanstalk_a": beanstalk_piece(70, 150),
        "beanstalk_b": beanstalk_piece(140, 50),
        "result_best": doc(100, 100, trophy_symbol()),
        "result_distance": doc(100, 100, flag_symbol()),
        "button_trophy": badge(GRAPE, trophy_symbol()),
        "button_wipe": badge(GRAPE, sponge_symbol()),
        "button_jump": badge(LEAF, arrow_symbol(True)),
        "button_duck": badge(OCEAN, arrow_symbol(False)),
        "tool_pencil": tile("#FFAB91", pencil_symbol()),
        "tool_brush": tile("#CE93D8", brush_symbol()),
        "tool_bucket": tile("#90CAF9", bucket_symbol()),
        "tab_colours": tile("#FFE082", palette_symbol()),
        "tab_sparkles": tile("#B39DDB", sparkles_symbol()),
        "category_hats": tile("#EF5350", cap_symbol("#FFF59D")),
        "category_glasses": tile("#42A5F5", glasses_symbol()),
        "category_tops": tile("#66BB6A", shirt_symbol("#FFF59D")),
        "category_bottoms": tile("#FFA726", pants_symbol()),
        "category_shoes": tile("#8D6E63", shoe_symbol("#FFCC80")),
        "category_sets": tile("#AB47BC", outfit_symbol()),
        "wear_nothing": doc(100, 100, none_symbol()),
        # the frame the open category's tile wears
        "open_frame": doc(100, 100, [box(4, 4, 92, 92, 24, "none", "#5B3A8C", 7)]),
        "button_all_off": badge("#78909C", none_symbol(shirt_symbol("#FFF59D"))),
        "makeup_blush": tile("#FFCDD2", face_symbol([ellipse(30, 60, 8, 5, "#F06292"), ellipse(70, 60, 8, 5, "#F06292")])),
        "makeup_forehead": tile("#FFF9C4", face_symbol([shape(star_points(50, 30, 10, 0.45), "#AB47BC")])),
        "makeup_nose": tile("#D7CCC8", face_symbol([disc(50, 58, 8, "#E53935")])),
        "makeup_facepaint": tile("#B3E5FC", face_symbol([line([(20, 58), (32, 60)], "#1E88E5", 3), line([(20, 66), (32, 64)], "#1E88E5", 3),
                                                         line([(80, 58), (68, 60)], "#1E88E5", 3), line([(80, 66), (68, 64)], "#1E88E5", 3),
                                                         disc(50, 58, 4, "#1E88E5")])),
        "brush_electro": toothbrush("#4FA3E0", electro_detail()),
        "brush_simple": toothbrush("#5CC16B", []),
        "brush_mermaid": toothbrush("#3CC8C0", mermaid_detail()),
        "brush_unicorn": toothbrush("#E985D2", unicorn_detail()),
        "paste_mint": toothpaste("#7FD9B0", [filled("M40 25Q52 10 66 18Q54 34 40 25Z", "#2E7D32")]),
        "paste_black": toothpaste("#4A4A4A", [disc(44, 25, 6, "#212121", "#9E9E9E", 2), disc(60, 22, 5, "#212121", "#9E9E9E", 2)]),
        "paste_blossom": toothpaste("#F59BB6", [shape(star_points(52, 25, 11, 0.6, 5), WHITE, shade("#F59BB6", 0.6), 2), disc(52, 25, 3, SUN, SUN, 0)]),
        "paste_stars": toothpaste("#F2D24B", [shape(star_points(42, 25, 9, 0.45), WHITE, shade("#F2D24B", 0.6), 2),
                                              shape(star_points(64, 22, 7, 0.45), WHITE, shade("#F2D24B", 0.6), 2)]),
        "mask_oval": eye_mask(1.3, 0.55, "oval"),
        "mask_wide": eye_mask(1.3, 0.5, "oval"),
        "mask_diamond": eye_mask(1.4, 0.6, "diamond"),
        "mask_round": eye_mask(1.4, 0.6, "oval"),
        "mask_heart": eye_mask(1.3, 0.7, "heart"),
        "mask_star": eye_mask(1.2, 0.9, "star"),
    }
    made["bath_shower_head"] = shower_head()
    made.update(shakers())
    for name, draw in BATH_ITEMS.items():
        made["bath_" + name.lower()] = draw()
    for word, symbol in WORD_PICTURES.items():
        made["word_" + word.lower()] = word_card(symbol())
    for name, symbol in WEARABLES.items():
        made["wear_" + name] = doc(100, 100, symbol())
    for name, (colour, pieces) in OUTFITS.items():
        made["outfit_" + name] = outfit_card(colour, pieces)
    for i, (colour, blades) in enumerate((("#7CB342", 5), ("#8BC34A", 6), ("#689F38", 4), ("#9CCC65", 5),
                                          ("#558B2F", 6), ("#AED581", 4)), start=1):
        made["grass_%d" % i] = grass(colour, blades, i)
    for i, (colour, leaves) in enumerate((("#827717", 5), ("#9E9D24", 6), ("#6D7B1A", 7)), start=1):
        made["spiky_weed_%d" % i] = spiky_weed(colour, leaves)
    return {os.path.join(FOLDER, name + ".svg"): text for name, text in made.items()}


def main():
    return generated_files.finish(drawings(), [FOLDER], "--check" in sys.argv[1:], __file__)


if __name__ == "__main__":
    sys.exit(main())
