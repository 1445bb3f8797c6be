#!/usr/bin/env python3
"""Writes the garden's and the restaurant's drawings under assets/drawings/: the fruits,
seed bags, plant parts, scissors, crawling and flying pests, dishes and recipe book pieces
of the garden (garden/; its bee, can, grasses, weeds, mushrooms and dandelions are
play_drawings.py's), the restaurant's ingredients, dishes, plates and counters (restaurant/),
and the garden tools' skeletons that show the bee and the can moving in the tool bubble
(assets/skeletons/garden_tools/).

    python3 tools/content/garden_drawings.py          # from the repository root
    python3 tools/content/garden_drawings.py --check  # lists what differs, changes nothing

Every drawing is a picture without words, in the style of docs/art.md: flat fills, soft
outlines in a darker shade of each fill, round joins, one lighter shine.
"""
import json
import math
import os
import re
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from creature_drawings import (INK, blob, ellipse, filled, flat, line, mix, n, open_path, outline_of, shade,  # noqa: E402
                               smooth_path, star, star_points)
from interface_drawings import (GRAPE, LEAF, PAPER, SUN, TOMATO, WHITE, back_arrow, badge, check_mark, circle, cross,  # noqa: E402
                                doc, rect)
import generated_files  # noqa: E402

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
FOLDERS = [os.path.join(ROOT, "assets", "drawings", f) for f in ("garden", "restaurant")] + [
    os.path.join(ROOT, "assets", "skeletons", "garden_tools")]

W = 3.0  # outline width in a 100-unit drawing
GREEN = "#5DBB63"
DARK_GREEN = "#3E8E41"
BROWN = "#8D5A3B"
KRAFT = "#E8C48E"


def o(fill):
    return outline_of(fill)


def ring(cx, cy, r, fill):
    return circle(cx, cy, r, fill, o(fill), W)


def oval(cx, cy, rx, ry, fill, rotation=0.0):
    turn = " transform=\"rotate(%s %s %s)\"" % (n(rotation), n(cx), n(cy)) if rotation else ""
    return ("<ellipse cx=\"%s\" cy=\"%s\" rx=\"%s\" ry=\"%s\" fill=\"%s\" stroke=\"%s\" stroke-width=\"%s\"%s/>"
            % (n(cx), n(cy), n(rx), n(ry), fill, o(fill), n(W), turn))


def shape(points, fill):
    return filled(smooth_path(points), fill, width=W)


def shine(cx, cy, rx, ry, rotation=-30.0):
    return ellipse(cx, cy, rx, ry, "#FFFFFF", rotation, " opacity=\"0.45\"")


def leaf(cx, cy, length, width, angle, fill=GREEN):
    a = math.radians(angle)
    tip = (cx + math.cos(a) * length, cy - math.sin(a) * length)
    side = (math.cos(a + math.pi / 2) * width, -math.sin(a + math.pi / 2) * width)
    mid = (cx + math.cos(a) * length * 0.5, cy - math.sin(a) * length * 0.5)
    pts = [(cx, cy), (mid[0] + side[0], mid[1] + side[1]), tip, (mid[0] - side[0], mid[1] - side[1])]
    return shape(pts, fill)


def group(body, dx=0.0, dy=0.0, s=1.0):
    return ["<g transform=\"translate(%s %s) scale(%s)\">" % (n(dx), n(dy), n(s))] + ["  " + b for b in body] + ["</g>"]


# --- fruits (100 x 100) -----------------------------------------------------------------

def banana():
    outer = [(18, 30), (30, 62), (55, 80), (84, 76), (90, 68), (72, 66), (48, 56), (32, 36), (26, 22)]
    return [shape(outer, "#FFD54F"), line([(20, 24), (26, 16)], BROWN, 7), shine(40, 56, 9, 4, 40)]


def blueberry():
    body = []
    for cx, cy in ((36, 60), (64, 60), (50, 36)):
        body += [ring(cx, cy, 20, "#5C6BC0"), star(cx, cy - 4, 6, "#3949AB", 0.5, 5), shine(cx - 7, cy - 8, 5, 3)]
    return body


def broccoli():
    return [shape([(42, 58), (58, 58), (62, 92), (38, 92)], "#9CCC65"),
            ring(30, 46, 18, "#43A047"), ring(70, 46, 18, "#43A047"), ring(50, 30, 22, "#4CAF50"),
            shine(44, 22, 7, 4)]


def carrot():
    return [leaf(50, 28, 22, 6, 110), leaf(50, 28, 22, 6, 70), leaf(50, 28, 18, 5, 90, DARK_GREEN),
            shape([(30, 30), (70, 30), (54, 92), (46, 92)], "#FB8C00"),
            line([(40, 46), (48, 46)], shade("#FB8C00", 0.6), 3), line([(52, 62), (58, 62)], shade("#FB8C00", 0.6), 3),
            shine(40, 38, 7, 3, 0)]


def corn():
    body = [leaf(50, 88, 40, 10, 120, "#7CB342"), leaf(50, 88, 40, 10, 60, "#7CB342"),
            oval(50, 46, 18, 36, "#FFD740")]
    for row in range(6):
        for col in (-1, 0, 1):
            body.append(circle(50 + col * 10, 22 + row * 10, 3.2, "#FFB300"))
    return body + [leaf(50, 90, 38, 9, 100, "#8BC34A")]


def grapes():
    body = [line([(50, 14), (50, 26)], BROWN, 6), leaf(52, 22, 20, 7, 20)]
    for cx, cy in ((34, 36), (50, 36), (66, 36), (42, 52), (58, 52), (50, 68)):
        body += [ring(cx, cy, 11, "#8E24AA"), shine(cx - 4, cy - 4, 3.5, 2)]
    return body


def onion():
    return [shape([(50, 14), (62, 38), (80, 60), (66, 86), (34, 86), (20, 60), (38, 38)], "#CE93D8"),
            line([(50, 30), (50, 80)], shade("#CE93D8", 0.7), 3), line([(40, 44), (36, 78)], shade("#CE93D8", 0.7), 3),
            line([(60, 44), (64, 78)], shade("#CE93D8", 0.7), 3), line([(44, 88), (56, 88)], BROWN, 4),
            shine(36, 58, 5, 9, 10)]


def pineapple():
    body = [leaf(50, 34, 26, 7, 90, DARK_GREEN), leaf(50, 34, 24, 7, 120), leaf(50, 34, 24, 7, 60),
            oval(50, 62, 24, 30, "#FFB74D")]
    for d in (-16, 0, 16):
        body.append(line([(34 + d, 40), (66 + d, 84)], shade("#FFB74D", 0.65), 2.5))
        body.append(line([(66 + d, 40), (34 + d, 84)], shade("#FFB74D", 0.65), 2.5))
    return body + [shine(40, 52, 5, 8, 10)]


def potato():
    body = [shape(blob(50, 52, 36, 28, 2.2, bumps=(0.05, 5)), "#C69C6D")]
    for cx, cy in ((36, 44), (58, 40), (64, 60), (44, 62)):
        body.append(circle(cx, cy, 2.5, shade("#C69C6D", 0.6)))
    return body + [shine(38, 36, 8, 4)]


def strawberry():
    body = [shape([(50, 90), (24, 56), (26, 34), (50, 28), (74, 34), (76, 56)], "#E53935")]
    for cx, cy in ((40, 46), (56, 44), (48, 60), (62, 60), (38, 66), (52, 76)):
        body.append(ellipse(cx, cy, 2, 3, "#FFE082"))
    return body + [star(50, 28, 16, GREEN, 0.45, 5), shine(36, 42, 5, 8, 20)]


def tomato():
    return [oval(50, 56, 34, 30, "#E53935"), star(50, 30, 14, GREEN, 0.4, 5),
            line([(50, 28), (50, 16)], DARK_GREEN, 5), shine(36, 46, 8, 5)]


def watermelon():
    return [filled("M10 40A40 40 0 0 0 90 40Z", "#43A047", width=W), filled("M17 40A33 33 0 0 0 83 40Z", "#EF5350", width=0),
            ellipse(36, 52, 2.5, 4, INK), ellipse(50, 58, 2.5, 4, INK), ellipse(64, 52, 2.5, 4, INK),
            ellipse(44, 46, 2.5, 4, INK), ellipse(56, 46, 2.5, 4, INK)]


FRUITS = {"banana": banana, "blueberry": blueberry, "broccoli": broccoli, "carrot": carrot, "corn": corn,
          "grapes": grapes, "onion": onion, "pineapple": pineapple, "potato": potato,
          "strawberry": strawberry, "tomato": tomato, "watermelon": watermelon}


def seed_bag(kind):
    """A paper bag with its fruit on the front (90 x 110)."""
    body = [rect(8, 18, 74, 86, 10, KRAFT, o(KRAFT), W),
            filled("M8 28L8 18Q8 10 16 10L74 10Q82 10 82 18L82 28Z", shade(KRAFT, 0.85), width=W),
            line([(14, 20), (76, 20)], shade(KRAFT, 0.6), 2.5)]
    return doc(90, 110, body + group(FRUITS[kind](), 15, 36, 0.6))


# --- the plant and the garden's things --------------------------------------------------

def stem():
    return doc(30, 160, [rect(9, 4, 12, 152, 6, "#4CAF50", o("#4CAF50"), W)])


def leaves():
    return doc(150, 50, [leaf(75, 40, 62, 14, 170, WHITE), leaf(75, 40, 62, 14, 10, WHITE)])


def drop():
    return doc(30, 40, [filled("M15 3C22 14 27 21 27 27A12 12 0 0 1 3 27C3 21 8 14 15 3Z", WHITE, "#B3E5FC", 2)])






def scissors_blade():
    return doc(40, 120, [filled("M20 4C30 30 30 80 24 116L16 116C10 80 10 30 20 4Z", "#CFD8DC", width=W),
                         line([(20, 16), (20, 100)], WHITE, 3)])


def scissors_handle():
    red = "#EF5350"
    return doc(60, 60, [circle(30, 30, 22, red, o(red), W), circle(30, 30, 10, "#B3E5FC")])










def leaf_bit():
    return doc(40, 40, [leaf(6, 34, 34, 9, 45, "#8BC34A")])


def fly_body(colour):
    return doc(60, 45, [oval(30, 22, 26, 18, colour), line([(22, 8), (22, 38)], shade(colour, 0.5), 3),
                        line([(34, 6), (34, 40)], shade(colour, 0.5), 3), shine(20, 14, 6, 3)])


def fly_wing():
    return doc(50, 30, [oval(25, 15, 22, 12, "#E3F2FD")])


def bug_head(colour):
    return doc(30, 30, [ring(15, 15, 12, colour), circle(19, 12, 4.5, WHITE), circle(20, 12, 2.5, INK)])


def caterpillar_body():
    body = []
    for i, x in enumerate((86, 66, 46, 26)):
        body.append(ring(x, 22, 16, "#9CCC65" if i % 2 == 0 else "#8BC34A"))
    return doc(110, 40, body)


def caterpillar_head():
    return doc(36, 36, [ring(18, 20, 14, "#7CB342"), circle(13, 16, 4, WHITE), circle(12, 16, 2.2, INK),
                        line([(12, 6), (8, 1)], INK, 2), line([(22, 6), (26, 1)], INK, 2)])


def snail_body():
    return doc(100, 30, [rect(4, 6, 92, 20, 10, "#D7CCC8", o("#D7CCC8"), W), line([(90, 8), (96, 0)], "#8D6E63", 3)])


def snail_shell():
    shell = "#A1887F"
    return doc(60, 60, [ring(30, 30, 26, shell), filled("M30 30m-14 0a14 14 0 1 0 14 -14", "none", shade(shell, 0.6), 4),
                        circle(30, 30, 5, shade(shell, 0.6))])


# --- dishes (100 x 100) -----------------------------------------------------------------

def plate(body):
    return [oval(50, 72, 44, 16, PAPER), oval(50, 70, 32, 10, "#F5EBDD")] + body


def carrot_cake():
    return [filled("M14 70L50 36L86 70Z", "#FFCC80", width=W), rect(14, 62, 72, 22, 4, "#FB8C00", o("#FB8C00"), W),
            line([(16, 68), (84, 68)], PAPER, 4)] + group(carrot(), 40, 20, 0.25)


def fries():
    body = []
    for i, x in enumerate((30, 40, 50, 60, 70)):
        body.append(rect(x - 4, 18 + (i % 2) * 6, 8, 46, 3, "#FFD54F", o("#FFD54F"), 2))
    return body + [filled("M22 44L78 44L70 90L30 90Z", TOMATO, width=W), circle(50, 66, 8, "#FFEBEE")]


def nuggets():
    return plate([shape(blob(36, 60, 12, 9, 2.0, bumps=(0.08, 6)), "#D89B4A"),
                  shape(blob(62, 58, 12, 9, 2.0, bumps=(0.08, 6)), "#D89B4A"),
                  shape(blob(50, 48, 12, 9, 2.0, bumps=(0.08, 6)), "#C98A3A"), circle(70, 70, 6, TOMATO)])


def popcorn():
    body = []
    for cx, cy in ((34, 30), (50, 24), (66, 30), (42, 38), (58, 38)):
        body.append(shape(blob(cx, cy, 10, 9, 2.0, bumps=(0.12, 5)), "#FFF8E1"))
    return body + [filled("M22 40L78 40L70 92L30 92Z", WHITE, width=W),
                   filled("M36 40L42 92L50 92L46 40Z", TOMATO), filled("M56 40L54 92L62 92L66 40Z", TOMATO)]


def broccoli_dish():
    return plate(group(broccoli(), 24, 10, 0.55))


def quesadilla():
    return plate([filled("M20 66L50 30L56 66Z", "#FFCA28", width=W), filled("M44 66L74 32L80 66Z", "#FFB300", width=W),
                  line([(30, 60), (48, 40)], "#FB8C00", 3), line([(56, 60), (72, 42)], "#E65100", 3)])


def shake(colour, topping):
    return [line([(58, 30), (70, 6)], TOMATO, 5), filled("M26 30L74 30L66 92L34 92Z", "#E3F2FD", width=W),
            filled("M29 40L71 40L65 88L35 88Z", colour, width=0), shape(blob(50, 30, 26, 9), WHITE)] + topping


def strawberry_shake():
    return shake("#F48FB1", group(strawberry(), 36, 6, 0.28))


def banana_grape_shake():
    return shake("#FFE082", [ring(44, 22, 6, "#8E24AA"), ring(56, 22, 6, "#8E24AA")])


def multifruit_shake():
    return shake("#FFB74D", [ring(40, 22, 6, "#E53935"), ring(50, 20, 6, "#FDD835"), ring(60, 22, 6, "#43A047")])


def cupcake():
    return [filled("M24 54L76 54L68 90L32 90Z", "#F8BBD0", width=W), shape(blob(50, 46, 30, 18, 2.0, bumps=(0.06, 7)), "#7986CB"),
            ring(42, 36, 6, "#3949AB"), ring(58, 38, 6, "#3949AB"), ring(50, 28, 6, "#3949AB")]


def watermelon_dessert():
    return [oval(50, 72, 40, 16, "#E1F5FE")] + group(watermelon(), 6, 14, 0.5) + group(watermelon(), 44, 14, 0.5)


def big_cake():
    return [rect(14, 60, 72, 30, 6, "#F8BBD0", o("#F8BBD0"), W), rect(24, 36, 52, 26, 6, "#FFF3E0", o("#FFF3E0"), W),
            rect(34, 16, 32, 22, 6, "#F8BBD0", o("#F8BBD0"), W), line([(50, 16), (50, 6)], SUN, 4),
            circle(30, 74, 4, TOMATO), circle(50, 74, 4, TOMATO), circle(70, 74, 4, TOMATO)]


DISHES = {"CarrotCake": carrot_cake, "FriesWithKetchup": fries, "PlatedNuggets": nuggets, "Popcorn": popcorn,
          "Broccoli": broccoli_dish, "Quesadilla": quesadilla, "StrawberryShake": strawberry_shake,
          "BananaGrapeShake": banana_grape_shake, "MultifruitShake": multifruit_shake,
          "BlueberryCupcake": cupcake, "WatermelonDessert": watermelon_dessert, "BigCake": big_cake}


def check_badge():
    return doc(100, 100, [circle(50, 50, 44, LEAF, WHITE, 6), line([(28, 52), (44, 68), (72, 36)], WHITE, 11)])


def cook_button(active):
    colour = LEAF if active else "#9E9E9E"
    pot = "#ECEFF1"
    return doc(110, 110, [circle(55, 55, 50, colour, WHITE, 5), rect(28, 46, 54, 34, 10, pot, o(pot), W),
                          rect(22, 42, 66, 8, 4, pot, o(pot), W), line([(40, 36), (42, 24)], WHITE, 4),
                          line([(55, 36), (55, 20)], WHITE, 4), line([(70, 36), (68, 24)], WHITE, 4)])


def wave():
    """A wavy band, two waves across, its crest at the top: the cook fill's surface."""
    pts = [(i * 5, 12 + 8 * math.sin(i * 5 / 200 * 4 * math.pi)) for i in range(41)]
    return doc(200, 40, [flat(open_path(pts) + "L200 40L0 40Z", WHITE)])


def steam():
    return doc(40, 40, [shape(blob(20, 20, 16, 14, 2.0, bumps=(0.1, 4)), WHITE)])


def sparkle():
    return doc(40, 40, [star(20, 20, 18, SUN, 0.4, 4)])


def book_symbol():
    """An open book, white, its pages parted in the middle."""
    return [filled("M16 30Q32 24 49 32L49 76Q32 68 16 74Z", WHITE, WHITE, 4), filled("M51 32Q68 24 84 30L84 74Q68 68 51 76Z", WHITE, WHITE, 4),
            line([(24, 42), (42, 44)], GRAPE, 3), line([(24, 52), (42, 54)], GRAPE, 3), line([(58, 44), (76, 42)], GRAPE, 3)]


def basket_symbol():
    """A basket with fruit in it, white with the fruit in colour."""
    return [ring(40, 40, 11, "#E53935"), ring(60, 38, 11, "#FDD835"), ring(50, 30, 10, "#FB8C00"),
            filled("M18 46L82 46L74 78L26 78Z", WHITE, WHITE, 4), line([(30, 56), (70, 56)], LEAF, 3),
            line([(33, 66), (67, 66)], LEAF, 3)]


def harvest_basket():
    """The harvest basket: a wide wicker basket, its rim on top and its weave in rows."""
    wicker = "#C68642"
    dark = shade(wicker, 0.75)
    body = [filled("M10 22L270 22L252 98L28 98Z", wicker, width=W)]
    for i in range(1, 4):
        y = 22 + i * 19
        inset = 18 * (y - 22) / 76
        body.append(line([(10 + inset + 4, y), (270 - inset - 4, y)], dark, 3))
    for i in range(1, 9):
        x = 10 + i * 29
        body.append(line([(x, 26), (x + (140 - x) * 0.12, 94)], dark, 2.5))
    body += [rect(4, 10, 272, 18, 9, shade(wicker, 1.12), o(wicker), W), line([(24, 16), (256, 16)], "#FFFFFF", 2.5, " opacity=\"0.45\"")]
    return doc(280, 104, body)


def tab(symbol):
    return doc(100, 100, group(symbol, 5, 5, 0.9))


# --- restaurant -------------------------------------------------------------------------

def bun(top):
    colour = "#F2B263"
    if top:
        return doc(150, 60, [filled("M6 54Q6 6 75 6Q144 6 144 54Z", colour, width=W),
                             ellipse(50, 24, 4, 2.5, PAPER), ellipse(75, 18, 4, 2.5, PAPER), ellipse(100, 26, 4, 2.5, PAPER)])
    return doc(150, 40, [rect(6, 6, 138, 28, 12, colour, o(colour), W)])


def layer(colour, wavy=False, holes=False):
    body = [rect(6, 6, 138, 18, 9, colour, o(colour), W)]
    if wavy:
        pts = [(6 + i * 6.9, 24 + 5 * math.sin(i)) for i in range(21)]
        body = [flat("M6 6L144 6" + "".join("L%s %s" % (n(x), n(y)) for x, y in reversed(pts)) + "Z", colour),
                line([(6, 6), (144, 6)], o(colour), W)]
    if holes:
        body += [circle(40, 15, 3, shade(colour, 0.8)), circle(90, 13, 3, shade(colour, 0.8))]
    return doc(150, 30, body)


def sauce(colour):
    return doc(150, 30, [line([(14, 16), (40, 10), (70, 20), (100, 10), (136, 16)], colour, 9)])


def glass(colour):
    return doc(80, 110, [line([(48, 20), (58, 2)], TOMATO, 5), filled("M10 20L70 20L62 104L18 104Z", "#E3F2FD", width=W),
                         filled("M14 34L66 34L60 100L20 100Z", colour), shine(26, 56, 4, 14, 0)])


def round_item(colour, size=60, dots=None):
    body = [ring(size / 2, size / 2, size / 2 - 4, colour)]
    for cx, cy, c in dots or []:
        body.append(circle(cx, cy, size * 0.07, c))
    return doc(size, size, body)


def pizza_dough():
    return doc(150, 150, [ring(75, 75, 70, "#F3D19C"), ring(75, 75, 58, "#F8E1B8")])


def pancake():
    return doc(150, 36, [rect(6, 6, 138, 24, 12, "#E0A458", o("#E0A458"), W), line([(20, 12), (130, 12)], "#F4C27F", 3)])


def chef_plate():
    return doc(240, 50, [oval(120, 26, 114, 20, PAPER), oval(120, 24, 84, 12, "#F5EBDD")])


def storefront(colour, food):
    """A small restaurant: an awning in its colour over a window showing its dish."""
    wall = "#FFF3E0"
    body = [rect(14, 40, 192, 84, 8, wall, o(wall), W), rect(30, 62, 80, 50, 6, "#BFE6FF", o("#BFE6FF"), W),
            rect(128, 62, 60, 62, 6, shade(colour, 0.8), o(colour), W), circle(176, 94, 3.5, SUN)]
    for i in range(6):
        x = 8 + i * 34
        fill = colour if i % 2 == 0 else WHITE
        body.append(filled("M%s 16L%s 16L%s 44Q%s 54 %s 44Z" % (n(x), n(x + 34), n(x + 34), n(x + 17), n(x)), fill, o(colour), W))
    return doc(220, 130, body + group(food, 45, 56, 0.5))


def counter():
    wood = "#B5835A"
    return doc(360, 100, [rect(4, 4, 352, 24, 10, "#ECEFF1", o("#ECEFF1"), W), rect(14, 26, 332, 70, 6, wood, o(wood), W),
                          line([(126, 34), (126, 90)], shade(wood, 0.7), 3), line([(234, 34), (234, 90)], shade(wood, 0.7), 3)])


def burger_icon():
    return doc(100, 100, burger_parts())


def burger_parts():
    return ([filled("M14 46Q14 14 50 14Q86 14 86 46Z", "#F2B263", width=W), rect(12, 46, 76, 8, 4, "#7CB342", "#558B2F", 2),
                          rect(14, 54, 72, 12, 6, "#6B3E26", o("#6B3E26"), W), rect(14, 66, 72, 16, 8, "#F2B263", o("#F2B263"), W)])


def hotdog_icon():
    return doc(100, 100, [rect(8, 44, 84, 30, 15, "#F2B263", o("#F2B263"), W), rect(4, 46, 92, 16, 8, "#C0504D", o("#C0504D"), W),
                          line([(16, 50), (30, 56), (44, 50), (58, 56), (72, 50), (86, 56)], "#FFD54F", 4)])


def pancakes_icon():
    return doc(100, 100, [oval(50, 80, 44, 12, PAPER)] + [rect(14, 66 - i * 12, 72, 14, 7, "#E0A458", o("#E0A458"), W) for i in range(3)]
               + [rect(36, 26, 28, 10, 3, "#FFF59D", o("#FFF59D"), 2), filled("M20 40Q50 52 80 40L78 48Q50 58 22 48Z", "#8D4E1F")])


def pizza_icon():
    return doc(100, 100, [filled("M50 92L10 20Q50 2 90 20Z", "#FFCA28", width=W), filled("M10 20Q50 2 90 20L86 28Q50 12 14 28Z", "#E0A458"),
                          circle(40, 40, 7, TOMATO), circle(60, 44, 7, TOMATO), circle(50, 64, 7, TOMATO), leaf(44, 54, 10, 3, 30)])


def order_card(colour, symbol):
    """One face of an order's card in the serving scene's row: its colour, a picture in the middle."""
    return doc(150, 100, [rect(5, 5, 140, 90, 20, colour, "#6D4C41", 5)] + group(symbol, 40, 15, 0.7))


def hourglass():
    sand = "#FFB74D"
    glass_ = "#E3F2FD"
    return [rect(24, 10, 52, 10, 4, BROWN, o(BROWN), W), rect(24, 80, 52, 10, 4, BROWN, o(BROWN), W),
            filled("M30 20L70 20Q70 40 54 50Q70 60 70 80L30 80Q30 60 46 50Q30 40 30 20Z", glass_, width=W),
            filled("M38 30L62 30Q58 40 50 46Q42 40 38 30Z", sand), filled("M36 78Q50 62 64 78Z", sand)]


def service_bell():
    gold = "#FFC83D"
    return [rect(12, 72, 76, 12, 6, BROWN, o(BROWN), W), filled("M20 72Q20 30 50 30Q80 30 80 72Z", gold, width=W),
            rect(44, 16, 12, 14, 5, gold, o(gold), W), shine(36, 48, 6, 12, -20)]


ORDER_CARDS = {"Pending": ("#FFFFFF", hourglass()), "InProgress": ("#FFF59D", service_bell()),
               "Completed": ("#A5D6A7", check_mark(DARK_GREEN)), "Failed": ("#EF9A9A", cross(TOMATO))}


INGREDIENTS = {
    "BunTop": lambda: bun(True), "BunBottom": lambda: bun(False), "Patty": lambda: layer("#6B3E26"),
    "Cheese": lambda: layer("#FFD54F", holes=True), "Lettuce": lambda: layer("#7CB342", wavy=True),
    "Tomato": lambda: layer("#E53935"), "Ketchup": lambda: sauce(TOMATO), "Cola": lambda: glass("#6D4C41"),
    "Lemonade": lambda: glass("#FFF59D"), "Juice": lambda: glass("#FFA726"), "Milk": lambda: glass(WHITE),
    "PizzaDough": pizza_dough, "TomatoSauce": lambda: round_item("#D84315", 150),
    "Pepperoni": lambda: round_item("#C62828", 50, [(18, 20, "#8E1C1C"), (32, 30, "#8E1C1C")]),
    "Mushroom": lambda: doc(60, 50, [filled("M6 28Q6 4 30 4Q54 4 54 28Z", "#D7CCC8", width=W), rect(22, 26, 16, 20, 6, PAPER, o(PAPER), W)]),
    "Olive": lambda: round_item("#33691E", 40, [(20, 20, "#1B5E20")]),
    "Basil": lambda: doc(60, 40, [leaf(8, 30, 48, 12, 15, "#43A047")]),
    "Pancake": pancake, "Butter": lambda: doc(60, 40, [rect(6, 6, 48, 28, 6, "#FFF59D", o("#FFF59D"), W)]),
    "Syrup": lambda: sauce("#8D4E1F"), "Berries": lambda: doc(80, 50, blueberry()[:3] + [ring(56, 26, 14, "#E53935")]),
    "Cream": lambda: doc(70, 50, [shape(blob(35, 28, 30, 18, 2.0, bumps=(0.1, 6)), WHITE)]),
    "ChocoCake": lambda: doc(150, 60, [rect(6, 10, 138, 44, 10, "#6D4C41", o("#6D4C41"), W), line([(10, 22), (140, 22)], "#D7CCC8", 4)]),
    "PlateCake": lambda: chef_plate(),
}
FOODS = {"Burger": burger_icon, "Hotdog": hotdog_icon, "Pancake": pancakes_icon, "Pizza": pizza_icon}


def square(text):
    """The same picture in a square view box, centred: for the interface's square slots."""
    w, h = (float(v) for v in re.search(r'viewBox="0 0 ([0-9.]+) ([0-9.]+)"', text).groups())
    side = max(w, h)
    body = text.split(">", 1)[1].rsplit("</svg>", 1)[0]
    return ('<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 %s %s">\n<g transform="translate(%s %s)">%s</g>\n</svg>\n'
            % (n(side), n(side), n((side - w) / 2), n((side - h) / 2), body))


# --- the tools' skeletons (assets/skeletons/garden_tools/) ------------------------------

EASE_IO = [0.4, 0, 0.6, 1]


def keys(kind, frames):
    """[(time, values...)] as bone keys of a kind ("rotate": angle; "translate"/"scale": x, y)."""
    out = []
    for frame in frames:
        key = {"time": frame[0], "curve": EASE_IO}
        if kind == "rotate":
            key["angle"] = frame[1]
        else:
            key["x"], key["y"] = frame[1], frame[2]
        out.append(key)
    del out[-1]["curve"]
    return out


def tool_skeleton(name, drawing, size, animation, frames):
    """One garden tool as a skeleton: its drawing on a bone that the looped animation moves."""
    skeleton = {
        "name": name,
        "bones": [{"name": "root"}, {"name": "tool", "parent": "root"}],
        "slots": [{"name": "tool", "bone": "tool", "attachment": "tool"}],
        "skins": {"default": {"tool": {"tool": {"shape": "ellipse", "color": "#FFFFFF", "width": size[0],
                                                 "height": size[1], "drawing": drawing}}}},
        "animations": {animation: {"duration": frames["duration"],
                                   "bones": {"tool": {k: keys(k, v) for k, v in frames.items() if k != "duration"}}}},
    }
    return json.dumps(skeleton, indent=1) + "\n"


def tool_skeletons():
    return {
        # The bee hovers: it bobs up and down and rocks a little.
        "bee": tool_skeleton("bee", "drawings/play/bee", (1.6, 1.2), "hover", {
            "duration": 1.2,
            "translate": [(0, 0, 0), (0.3, 0, 0.12), (0.9, 0, -0.08), (1.2, 0, 0)],
            "rotate": [(0, 0), (0.3, 5), (0.9, -5), (1.2, 0)]}),
        # The watering can rocks forward as if about to pour, and back.
        "watering_can": tool_skeleton("watering_can", "drawings/play/watering_can", (1.7, 1.3), "rock", {
            "duration": 1.6,
            "rotate": [(0, 0), (0.6, -8), (1.0, -8), (1.6, 0)],
            "scale": [(0, 1, 1), (0.6, 1.03, 0.98), (1.6, 1, 1)]}),
    }


def drawings():
    out = {}
    for kind, fruit in FRUITS.items():
        out["garden/fruit_" + kind] = doc(100, 100, fruit())
        out["garden/seeds_" + kind] = seed_bag(kind)
    out["garden/stem"] = stem()
    out["garden/leaves"] = leaves()
    out["garden/drop"] = drop()
    out["garden/scissors_blade"] = scissors_blade()
    out["garden/scissors_handle"] = scissors_handle()
    out["garden/leaf_bit"] = leaf_bit()
    out["garden/pest_fly_body"] = fly_body("#455A64")
    out["garden/pest_small_fly_body"] = fly_body("#607D8B")
    out["garden/pest_fly_wing"] = fly_wing()
    out["garden/pest_fly_head"] = bug_head("#37474F")
    out["garden/pest_caterpillar_body"] = caterpillar_body()
    out["garden/pest_caterpillar_head"] = caterpillar_head()
    out["garden/pest_snail_body"] = snail_body()
    out["garden/pest_snail_shell"] = snail_shell()
    for name, dish in DISHES.items():
        out["garden/dish_" + name] = doc(100, 100, dish())
    out["garden/check"] = check_badge()
    out["garden/basket"] = harvest_basket()
    out["garden/recipes_button"] = badge(GRAPE, book_symbol())
    out["garden/fruits_button"] = badge(LEAF, basket_symbol())
    out["garden/cook"] = cook_button(True)
    out["garden/cook_off"] = cook_button(False)
    out["garden/wave"] = wave()
    out["garden/steam"] = steam()
    out["garden/sparkle"] = sparkle()
    out["garden/tab_Snacks"] = tab(popcorn())
    out["garden/tab_HotMeals"] = tab(nuggets())
    out["garden/tab_Drinks"] = tab(strawberry_shake())
    out["garden/tab_Desserts"] = tab(cupcake())
    for name, make in INGREDIENTS.items():
        out["restaurant/" + name] = make()
        out["restaurant/ui_" + name] = square(out["restaurant/" + name])
    for name, make in FOODS.items():
        out["restaurant/food_" + name] = make()
    out["restaurant/plate"] = chef_plate()
    out["restaurant/store_FastFood"] = storefront("#E57373", burger_parts())
    out["restaurant/store_Diner"] = storefront("#64B5F6", [filled("M50 92L10 20Q50 2 90 20Z", "#FFCA28", width=W)])
    out["restaurant/store_Restaurant"] = storefront("#BA68C8", [oval(50, 80, 44, 12, PAPER),
                                                               rect(14, 44, 72, 30, 14, "#E0A458", o("#E0A458"), W)])
    out["restaurant/counter"] = counter()
    out["restaurant/back"] = badge("#E53935", back_arrow())
    for state, (colour, symbol) in ORDER_CARDS.items():
        out["restaurant/order_" + state] = order_card(colour, symbol)
    made = {os.path.join(ROOT, "assets", "drawings", path + ".svg"): text for path, text in out.items()}
    for name, text in tool_skeletons().items():
        made[os.path.join(ROOT, "assets", "skeletons", "garden_tools", name + ".json")] = text
    return made


def main():
    return generated_files.finish(drawings(), FOLDERS, "--check" in sys.argv[1:], __file__)


if __name__ == "__main__":
    sys.exit(main())
