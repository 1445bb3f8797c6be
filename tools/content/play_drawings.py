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
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from creature_drawings import (EYE, ellipse, filled, heart_path, line, mix, n, outline_of, shade,  # noqa: E402
                               smooth_path, star_points, svg)
from interface_drawings import OCEAN, SKY, SUN, WHITE, pill  # noqa: E402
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
        "mask_oval": eye_mask(1.3, 0.55, "oval"),
        "mask_wide": eye_mask(1.3, 0.5, "oval"),
        "mask_diamond": eye_mask(1.4, 0.6, "diamond"),
        "mask_round": eye_mask(1.4, 0.6, "oval"),
        "mask_heart": eye_mask(1.3, 0.7, "heart"),
        "mask_star": eye_mask(1.2, 0.9, "star"),
    }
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
