#!/usr/bin/env python3
"""Writes the drawings of the rooms' hub objects under assets/drawings/room_items/ (the
matching machine, the room door, the party's balloons, cake and confetti, the room's
effects, the interactive decorations, the gift boxes) and the skeletons that show the
machine, the door and the tapped decorations with their motions (assets/skeletons/
matching_machine.json, room_door.json, decoration_*.json).

    python3 tools/content/room_items_drawings.py          # from the repository root
    python3 tools/content/room_items_drawings.py --check  # lists what differs, changes nothing

A drawing's view box is 100 units to one world unit of the look or attachment it sits on.
"""
import json
import math
import os
import re
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from creature_drawings import INK, ellipse, filled, flat, heart_path, line, shade, star  # noqa: E402
from interface_drawings import (BERRY, GRAPE, LEAF, MINT, OCEAN, PAPER, PEACH, SKY, SUN, TOMATO, WHITE, circle, cross,  # noqa: E402
                                doc, poly, rect, triangle)
import generated_files  # noqa: E402

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
DRAWINGS = os.path.join(ROOT, "assets", "drawings", "room_items")
SKELETONS = os.path.join(ROOT, "assets", "skeletons")

WOOD = "#C98B5A"
STEEL = "#A9B8E8"


def edged(colour, f=0.6):
    return shade(colour, f)


# --- the matching machine --------------------------------------------------------------------------

def machine_body():
    """340 x 220, standing on its bottom edge: two pod seats, the screen between them, feet."""
    body = [
        rect(34, 196, 52, 20, 8, GRAPE, edged(GRAPE), 4), rect(254, 196, 52, 20, 8, GRAPE, edged(GRAPE), 4),
        rect(10, 40, 320, 164, 34, STEEL, edged(STEEL), 6),
        rect(22, 150, 296, 40, 18, shade(STEEL, 0.85)),
        filled("M60 40Q170 -14 280 40Z", shade(STEEL, 1.08), edged(STEEL), 6),
        ellipse(100, 32, 30, 7, WHITE, -8, " opacity=\"0.45\""),
    ]
    for cx in (70, 270):  # the pods' seats
        body += [ellipse(cx, 176, 56, 16, shade(GRAPE, 1.2), 0), ellipse(cx, 176, 56, 16, "none", 0,
                                                                        " stroke=\"%s\" stroke-width=\"4\"" % edged(GRAPE))]
    body += [rect(132, 92, 76, 76, 16, PAPER, edged(STEEL, 0.5), 5),  # the screen's frame
             line([(126, 176), (112, 176)], edged(STEEL), 5), line([(214, 176), (228, 176)], edged(STEEL), 5)]
    for x in (40, 300):  # rivets
        body += [circle(x, 66, 5, shade(STEEL, 1.15), edged(STEEL), 2), circle(x, 128, 5, shade(STEEL, 1.15), edged(STEEL), 2)]
    return doc(340, 220, body)


def machine_pod():
    """110 x 130: a glass bubble the creature sits in; clear enough to see it."""
    return doc(110, 130, [
        ellipse(55, 65, 50, 60, SKY, 0, " opacity=\"0.28\""),
        ellipse(55, 65, 50, 60, "none", 0, " stroke=\"%s\" stroke-width=\"4\"" % edged(SKY, 0.7)),
        ellipse(32, 34, 10, 18, WHITE, 25, " opacity=\"0.7\""), ellipse(40, 16, 4, 4, WHITE, 0, " opacity=\"0.7\"")])


def machine_button():
    """70 x 70: the start button, a green push button with the play triangle."""
    return doc(70, 70, [circle(35, 38, 30, shade(LEAF, 0.7)), circle(35, 33, 30, LEAF, WHITE, 4),
                        ellipse(24, 20, 8, 4, WHITE, -30, " opacity=\"0.4\""),
                        "<g transform=\"translate(2 -2) scale(0.7)\">%s</g>" % "".join(triangle())])


def screen(colour, symbol):
    """70 x 70: the machine's screen showing its answer."""
    return doc(70, 70, [rect(3, 3, 64, 64, 12, colour, edged(colour), 3)] + symbol +
               [ellipse(20, 14, 10, 4, WHITE, -20, " opacity=\"0.35\"")])


def screen_idle():
    egg = "M35 14C46 14 52 30 52 40C52 52 44 58 35 58C26 58 18 52 18 40C18 30 24 14 35 14Z"
    return screen(OCEAN, [filled(egg, shade(OCEAN, 1.5), shade(OCEAN, 1.9), 3)])


def screen_correct():
    return screen(MINT, [filled(heart_path(35, 38, 15), BERRY, edged(BERRY), 3)])


def screen_wrong():
    return screen(TOMATO, ["<g transform=\"scale(0.7)\">%s</g>" % "".join(cross())])


def screen_processing():
    return screen(SUN, [star(35, 35, 22, WHITE, 0.45, 5), circle(35, 35, 5, edged(SUN))])


def lamp(colour):
    """30 x 40: a round lamp on a short stand."""
    return doc(30, 40, [rect(10, 26, 10, 12, 3, shade(STEEL, 0.8), edged(STEEL), 2), circle(15, 16, 12, colour, edged(colour), 2.5),
                        ellipse(11, 11, 4, 2.5, WHITE, -30, " opacity=\"0.6\"")])


# --- the room door ----------------------------------------------------------------------------------

def door_frame():
    """180 x 360: the frame in the wall, arched at the top."""
    return doc(180, 360, [filled("M8 352V70Q8 8 90 8Q172 8 172 70V352Z", shade(WOOD, 0.8), edged(WOOD), 6),
                          filled("M22 352V76Q22 22 90 22Q158 22 158 76V352Z", shade(WOOD, 0.55))])


def door_leaf():
    """150 x 340: the wooden leaf, hinged on its left edge, with two panels and a round knob."""
    return doc(150, 340, [
        filled("M4 336V62Q4 4 75 4Q146 4 146 62V336Z", WOOD, edged(WOOD), 5),
        filled("M22 150V70Q22 30 75 30Q128 30 128 70V150Z", shade(WOOD, 1.12), edged(WOOD, 0.75), 3.5),
        rect(22, 172, 106, 140, 12, shade(WOOD, 1.12), edged(WOOD, 0.75), 3.5),
        circle(124, 190, 10, SUN, edged(SUN), 3), ellipse(120, 186, 3, 2, WHITE, 0, " opacity=\"0.7\""),
        flat(heart_path(75, 96, 14), shade(WOOD, 0.8))])


def door_way():
    """150 x 340: the open doorway, the other room's light behind it."""
    return doc(150, 340, [
        filled("M4 336V62Q4 4 75 4Q146 4 146 62V336Z", PEACH, edged(PEACH), 5),
        rect(4, 250, 142, 86, 0, shade(PEACH, 0.85)),
        ellipse(75, 80, 40, 30, SUN, 0, " opacity=\"0.6\""), star(75, 80, 16, WHITE, 0.5, 5)])


def padlock():
    """45 x 45: the padlock on the locked door."""
    return doc(45, 45, [line([(12, 22), (12, 14), (17, 7), (28, 7), (33, 14), (33, 22)], "#8D8AA0", 6),
                        rect(5, 20, 35, 22, 6, SUN, edged(SUN), 3), circle(22.5, 29, 3.5, INK), rect(21, 30, 3, 7, 1.5, INK)])


def key():
    """70 x 70: a golden key, its bow a heart."""
    return doc(70, 70, [
        rect(48, 38, 7, 14, 2, SUN, edged(SUN), 2.5), rect(58, 38, 7, 11, 2, SUN, edged(SUN), 2.5),
        rect(26, 33, 38, 10, 4, SUN, edged(SUN), 3),
        filled(heart_path(20, 36, 16), SUN, edged(SUN), 3.5), flat(heart_path(20, 34, 6), PAPER)])


# --- the party and the room's effects ----------------------------------------------------------------

def balloon(colour):
    """80 x 100: a balloon with its knot."""
    return doc(80, 100, [
        filled("M40 6C62 6 74 24 74 42C74 64 56 82 40 84C24 82 6 64 6 42C6 24 18 6 40 6Z", colour, edged(colour), 3.5),
        filled("M34 92L40 83L46 92Z", colour, edged(colour), 2.5),
        ellipse(26, 28, 7, 12, WHITE, 25, " opacity=\"0.5\"")])


def confetti(colour, kind):
    """20 x 20: one confetti piece: a strip, a dot or a little star."""
    if kind == "dot":
        return doc(20, 20, [circle(10, 10, 8, colour, edged(colour), 1.5)])
    if kind == "star":
        return doc(20, 20, [star(10, 10, 9, colour, 0.45, 5)])
    return doc(20, 20, [rect(2, 6, 16, 8, 3, colour, edged(colour), 1.5)])


def sparkle():
    """20 x 20: a four-point twinkle."""
    return doc(20, 20, [star(10, 10, 9.5, SUN, 0.3, 4), circle(10, 10, 2.5, WHITE)])


def puff():
    """20 x 20: a soft puff of a vanishing thing."""
    return doc(20, 20, [circle(10, 10, 9, WHITE, shade(SKY, 0.8), 1.5), ellipse(7, 7, 3, 2, WHITE)])


def party_cake():
    """150 x 70, standing on its bottom: a round two-layer cake seen from the front."""
    icing = "#F48FB1"
    return doc(150, 70, [
        ellipse(75, 62, 72, 7, shade(PEACH, 0.8)),
        filled("M8 26V58Q8 64 16 64H134Q142 64 142 58V26Z", "#FFE0B2", edged("#FFE0B2"), 4),
        filled("M8 26Q8 10 24 10H126Q142 10 142 26V34Q134 44 126 34Q118 44 110 34Q102 44 94 34Q86 44 78 34Q70 44 62 34Q54 44 46 34"
               "Q38 44 30 34Q22 44 14 34Q10 40 8 34Z", icing, edged(icing), 3.5),
        rect(8, 50, 134, 6, 3, "#EC407A"),
        circle(30, 18, 4, TOMATO), circle(60, 16, 4, SUN), circle(90, 16, 4, TOMATO), circle(120, 18, 4, SUN)])


def cake_slice():
    """40 x 35: a wedge of the cake with its icing."""
    return doc(40, 35, [filled("M4 31L20 4L36 31Z", "#FFE0B2", edged("#FFE0B2"), 3),
                        filled("M12 17L20 4L28 17Q24 21 20 17Q16 21 12 17Z", "#F48FB1", edged("#F48FB1"), 2.5),
                        circle(20, 6, 3, TOMATO)])


def candle_holder():
    """50 x 12: the candle's little plate."""
    return doc(50, 12, [rect(2, 2, 46, 8, 4, SKY, edged(SKY), 2)])


def candle():
    """12 x 45: a striped candle with its flame on top."""
    return doc(12, 45, [rect(3, 14, 6, 30, 2, WHITE, edged(SKY), 1.2), line([(3, 22), (9, 18)], BERRY, 2), line([(3, 30), (9, 26)], BERRY, 2),
                        line([(3, 38), (9, 34)], BERRY, 2), filled("M6 1Q11 7 6 13Q1 7 6 1Z", SUN, "#FF8F00", 1.2)])


def locomotive(colour):
    """150 x 90, standing on its bottom: the train's engine with a chimney and wheels."""
    return doc(150, 90, [
        rect(90, 8, 40, 50, 8, colour, edged(colour), 4), rect(96, 14, 28, 20, 5, SKY, edged(SKY), 2.5),
        rect(10, 32, 124, 40, 12, colour, edged(colour), 4), rect(26, 6, 16, 30, 5, shade(colour, 0.75), edged(colour), 3),
        ellipse(34, 6, 12, 5, WHITE, 0, " opacity=\"0.8\""), filled(heart_path(58, 52, 9), SUN, edged(SUN), 2),
        circle(34, 74, 13, INK), circle(34, 74, 5, SUN), circle(110, 74, 13, INK), circle(110, 74, 5, SUN),
        rect(136, 52, 10, 8, 3, SUN, edged(SUN), 2)])


def train_car(colour):
    """130 x 70, standing on its bottom: an open car for the guests."""
    return doc(130, 70, [rect(8, 14, 114, 38, 10, colour, edged(colour), 4), rect(8, 10, 114, 10, 5, shade(colour, 1.15), edged(colour), 3),
                         star(65, 33, 10, WHITE, 0.5, 5),
                         circle(30, 56, 11, INK), circle(30, 56, 4, SUN), circle(100, 56, 11, INK), circle(100, 56, 4, SUN)])


# --- the interactive decorations ----------------------------------------------------------------------

def switch_plate():
    """45 x 70: the light switch's plate."""
    return doc(45, 70, [rect(3, 3, 39, 64, 8, PAPER, edged(PAPER, 0.55), 3), circle(22.5, 10, 2.5, edged(PAPER, 0.6)),
                        circle(22.5, 60, 2.5, edged(PAPER, 0.6)), rect(13, 18, 19, 34, 6, shade(PAPER, 0.9), edged(PAPER, 0.6), 2)])


def switch_toggle():
    """20 x 20: the switch's toggle with a little sun."""
    return doc(20, 20, [rect(2, 2, 16, 16, 5, SUN, edged(SUN), 2), circle(10, 10, 3.5, WHITE)])


def worm_body():
    """90 x 35: a round green worm with a smile."""
    green = "#8BD66B"
    body = [circle(18 + 14 * i, 22 - (3 if i % 2 else 0), 10, green, edged(green), 2.5) for i in range(4)]
    body += [circle(76, 16, 13, green, edged(green), 3), circle(72, 13, 3, INK), circle(81, 13, 3, INK),
             circle(71, 12, 1, WHITE), circle(80, 12, 1, WHITE), line([(71, 20), (76, 23), (81, 20)], INK, 2),
             ellipse(66, 19, 3, 2, "#FF8A80", 0, " opacity=\"0.7\"")]
    return doc(90, 35, body)


def garland():
    """240 x 50: bunting of little flags on a cord."""
    colours = [BERRY, SUN, OCEAN, "#4CC38A", GRAPE, TOMATO, SUN, OCEAN]
    body = [line([(4, 8), (60, 14), (120, 16), (180, 14), (236, 8)], INK, 2.5)]
    for i, c in enumerate(colours):
        x = 14 + 28 * i
        y = 10 + 6 * math.sin(math.pi * (i + 0.5) / len(colours))
        body.append(poly([(x, y), (x + 22, y), (x + 11, y + 30)], c, edged(c), 3))
    return doc(240, 50, body)


def clown_box():
    """80 x 80: a gift-box shaped jack-in-the-box."""
    return doc(80, 80, [rect(6, 10, 68, 66, 10, GRAPE, edged(GRAPE), 4), rect(34, 10, 12, 66, 0, SUN),
                        rect(6, 36, 68, 12, 0, SUN), star(40, 42, 9, WHITE, 0.5, 5)])


def clown_face():
    """50 x 50: the jack's clown face."""
    return doc(50, 50, [circle(25, 27, 20, PEACH, edged(PEACH), 3), circle(25, 31, 5, TOMATO), circle(18, 23, 3, INK), circle(32, 23, 3, INK),
                        line([(16, 36), (25, 41), (34, 36)], INK, 2.5), poly([(14, 12), (36, 12), (25, -6)], "#4CC38A", edged("#4CC38A"), 2.5),
                        circle(8, 25, 6, SUN), circle(42, 25, 6, SUN)])


def cannon():
    """100 x 45: a party cannon on wheels."""
    return doc(100, 45, [rect(8, 6, 80, 24, 12, OCEAN, edged(OCEAN), 4), rect(80, 2, 16, 32, 6, SUN, edged(SUN), 3),
                         star(40, 18, 7, WHITE, 0.5, 5), circle(26, 34, 9, INK), circle(26, 34, 3, SUN), circle(62, 34, 9, INK),
                         circle(62, 34, 3, SUN)])


def pinata():
    """90 x 90: a star pinata with tassels."""
    body = [star(45, 42, 40, SUN, 0.55, 5)]
    body.append("<path d=\"M%s\" fill=\"none\" stroke=\"%s\" stroke-width=\"3\" stroke-linejoin=\"round\"/>"
                % (" L".join("%s %s" % (round(x, 2), round(y, 2)) for x, y in
                             [(45 + 40 * (1 if i % 2 == 0 else 0.55) * math.sin(2 * math.pi * i / 10), 42 - 40 * (1 if i % 2 == 0 else 0.55)
                               * math.cos(2 * math.pi * i / 10)) for i in range(11)]), edged(SUN)))
    body += [circle(38, 40, 3.5, INK), circle(52, 40, 3.5, INK), line([(39, 50), (45, 54), (51, 50)], INK, 2.5)]
    body += [line([(30, 78), (28, 88)], BERRY, 4), line([(45, 80), (45, 90)], OCEAN, 4), line([(60, 78), (62, 88)], "#4CC38A", 4)]
    return doc(90, 90, body)


def speaker():
    """70 x 95: a music box with two round speakers."""
    return doc(70, 95, [rect(4, 4, 62, 87, 12, GRAPE, edged(GRAPE), 4), circle(35, 30, 15, shade(GRAPE, 0.6), WHITE, 3),
                        circle(35, 30, 6, WHITE), circle(35, 68, 12, shade(GRAPE, 0.6), WHITE, 3), circle(35, 68, 4, WHITE)])


def cloud():
    """130 x 60: a soft cloud."""
    d = "M22 54Q4 54 6 40Q8 26 24 28Q28 8 50 12Q62 0 80 10Q98 4 106 24Q126 24 124 40Q122 54 106 54Z"
    return doc(130, 60, [filled(d, WHITE, shade(SKY, 0.75), 4), ellipse(46, 24, 12, 5, SKY, -10, " opacity=\"0.5\"")])


def candy(colour):
    """30 x 20: a wrapped sweet."""
    return doc(30, 20, [poly([(2, 3), (9, 10), (2, 17)], colour, edged(colour), 2), poly([(28, 3), (21, 10), (28, 17)], colour, edged(colour), 2),
                        ellipse(15, 10, 8, 7, colour, 0, " stroke=\"%s\" stroke-width=\"2\"" % edged(colour)),
                        line([(11, 7), (19, 13)], WHITE, 2)])


def music_tile(colour):
    """55 x 30: a tile of the musical path with its note."""
    return doc(55, 30, [rect(2, 2, 51, 26, 6, colour, edged(colour), 2.5), circle(24, 20, 4, WHITE), line([(28, 20), (28, 8), (34, 10)], WHITE, 2.5)])


def gift_box(colour, ribbon, symbol=None):
    """100 x 100: a wrapped present with a bow; `symbol` (coins, machine, star) shows what it holds."""
    inside = {"coins": [circle(68, 68, 13, SUN, edged(SUN), 3), star(68, 68, 6, WHITE, 0.5, 5)],
              "machine": [rect(58, 58, 26, 18, 5, STEEL, edged(STEEL), 2.5), circle(65, 67, 4, SKY), circle(77, 67, 4, SKY)],
              "star": [star(70, 68, 13, WHITE, 0.5, 5)]}.get(symbol, [])
    return doc(100, 100, [
        rect(10, 38, 80, 56, 8, colour, edged(colour), 4), rect(6, 28, 88, 18, 6, shade(colour, 1.12), edged(colour), 4),
        rect(43, 28, 14, 66, 0, ribbon), ellipse(36, 20, 14, 9, ribbon, -20, " stroke=\"%s\" stroke-width=\"3\"" % edged(ribbon)),
        ellipse(64, 20, 14, 9, ribbon, 20, " stroke=\"%s\" stroke-width=\"3\"" % edged(ribbon)), circle(50, 24, 6, ribbon, edged(ribbon), 3),
        ellipse(26, 52, 6, 10, WHITE, 0, " opacity=\"0.3\"")] + inside)


def chest_base():
    """100 x 70: the coin gift's chest, full of coins."""
    return doc(100, 70, [circle(30, 14, 11, SUN, edged(SUN), 2.5), circle(52, 10, 11, SUN, edged(SUN), 2.5), circle(72, 15, 11, SUN, edged(SUN), 2.5),
                         rect(6, 16, 88, 50, 10, WOOD, edged(WOOD), 4), rect(6, 30, 88, 8, 0, SUN), rect(42, 26, 16, 18, 4, SUN, edged(SUN), 2.5),
                         circle(50, 35, 3, INK)])


def chest_shine():
    """200 x 200: soft golden rays fanning out from the middle, drawn behind the chest."""
    body = []
    for i in range(8):
        a = 2 * math.pi * i / 8
        tip = [(100 + 98 * math.cos(a + d), 100 + 98 * math.sin(a + d)) for d in (-0.16, 0.16)]
        body.append(poly([(100, 100)] + tip, "#FFE27A"))
    body.append(circle(100, 100, 40, "#FFF4C2", None, 0.0, " opacity=\"0.8\""))
    return doc(200, 200, ["<g opacity=\"0.7\">"] + body + ["</g>"])


def chest_coin():
    """30 x 30: one gold coin with a star, as it jumps out of the chest."""
    return doc(30, 30, [circle(15, 15, 13, SUN, edged(SUN), 2.5), circle(15, 15, 8.5, "none", shade(SUN, 0.8), 1.5), star(15, 15, 5, WHITE, 0.5, 5)])


def chest_lid():
    """100 x 25: the chest's lid."""
    return doc(100, 25, [rect(3, 3, 94, 19, 9, shade(WOOD, 1.1), edged(WOOD), 3.5), rect(44, 3, 12, 19, 0, SUN)])


# --- the games popup's tabs --------------------------------------------------------------------------

def tab_back(colour):
    """The tab itself: 170 x 80, rounded on top, standing on the list below it."""
    return [rect(4, 4, 162, 84, 24, colour, edged(colour), 5), ellipse(40, 20, 22, 6, WHITE, 0, " opacity=\"0.35\"")]


def tab_minigames():
    """170 x 80: the mini-games' tab, a game pad with a ball beside it."""
    pad = [rect(44, 22, 82, 44, 22, GRAPE, edged(GRAPE), 4),
           rect(58, 40, 22, 8, 3, WHITE), rect(65, 33, 8, 22, 3, WHITE),
           circle(104, 38, 5.5, TOMATO), circle(114, 48, 5.5, SUN), circle(94, 48, 5.5, "#4CC38A")]
    ball = [circle(146, 56, 13, OCEAN, edged(OCEAN), 3), line([(133, 56), (159, 56)], WHITE, 2.5), line([(146, 43), (146, 69)], WHITE, 2.5)]
    return doc(170, 80, tab_back("#FFB84D") + pad + ball)


def tab_activities():
    """170 x 80: the activities' tab, a t-shirt with a heart among soap bubbles."""
    shirt = filled("M62 20L76 14Q85 22 94 14L108 20L122 34L110 42L106 38L106 70L64 70L64 38L60 42L48 34Z", BERRY, edged(BERRY), 4)
    heart = filled(heart_path(85, 44, 8), WHITE, WHITE, 1)
    bubbles = [circle(x, y, r, SKY, OCEAN, 2.5) for x, y, r in ((140, 30, 10), (150, 56, 7), (28, 54, 8))]
    return doc(170, 80, tab_back("#7FD1A0") + [shirt, heart] + bubbles)


# --- the egg rewards' hint -----------------------------------------------------------------------------

EGG_REWARDS = os.path.join(ROOT, "assets", "EggRewardsData", "EggRewardsData.json")


def embedded(path, x, y, height, tag):
    """Another drawing of the game placed at (x, y), `height` units tall (its ids made its own)."""
    with open(path) as f:
        text = f.read()
    box = [float(v) for v in re.search(r'viewBox="([^"]+)"', text).group(1).split()]
    inner = text[text.index(">", text.index("<svg")) + 1:text.rindex("</svg>")]
    inner = re.sub(r'id="([^"]+)"', lambda m: 'id="%s_%s"' % (tag, m.group(1)), inner)
    inner = re.sub(r'url\(#([^)]+)\)', lambda m: "url(#%s_%s)" % (tag, m.group(1)), inner)
    k = height / box[3]
    return "<g transform=\"translate(%s %s) scale(%s)\">%s</g>" % (round(x, 2), round(y, 2), round(k, 4), inner.strip())


def egg_reward_label(kind, colour, count):
    """320 x 70: the hint of an egg won with stickers, in pictures: its stickers, an arrow, its egg."""
    body = [rect(4, 4, 312, 62, 20, PAPER, colour, 5)]
    step = 150.0 / max(count, 1)
    for i in range(count):
        body.append(star(30 + step * (i + 0.5) - step / 2 + 10, 35, 22, colour, 0.5, 5))
    body += [line([(190, 35), (228, 35)], INK, 6), poly([(226, 24), (242, 35), (226, 46)], INK)]
    body.append(embedded(os.path.join(ROOT, "assets", "drawings", "creatures", kind, "egg.svg"), 256, 7, 56, "egg"))
    return doc(320, 70, body)


def chest_picture(x, y, k=1.0):
    """The coin chest, closed, 80 x 50 at (x, y) scaled by k."""
    body = [rect(12, 26, 56, 30, 6, WOOD, edged(WOOD), 3), rect(10, 16, 60, 14, 6, shade(WOOD, 1.1), edged(WOOD), 3),
            rect(12, 32, 56, 5, 0, SUN), rect(35, 22, 10, 14, 3, SUN, edged(SUN), 2), circle(40, 29, 2, INK),
            circle(24, 13, 6, SUN, edged(SUN), 2), circle(36, 10, 6, SUN, edged(SUN), 2)]
    return "<g transform=\"translate(%s %s) scale(%s)\">%s</g>" % (x, y, k, "".join(body))


def sign_picture(state):
    """280 x 80, as wide as the coin gift sign: the chest at its left while the digits count on
    its right; the chest and a moon with stars once the gift waits for the next visit; the chest
    alone in the middle otherwise."""
    if state == "waiting":
        return doc(280, 80, [chest_picture(90, 2, 1.25), star(70, 22, 7, SUN, 0.45, 4), star(210, 30, 6, SUN, 0.45, 4)])
    body = [chest_picture(4, 2, 1.25)]
    if state == "ready":
        body += [filled("M190 12A28 28 0 0 0 190 68A34 34 0 0 1 190 12Z", SUN, edged(SUN), 3),
                 star(226, 22, 9, SUN, 0.45, 5), star(250, 50, 7, SUN, 0.45, 5), star(130, 56, 6, SUN, 0.45, 5)]
    return doc(280, 80, body)


def egg_box_back():
    """160 x 120: the inside of the map's egg gift box, behind its egg."""
    return doc(160, 120, [rect(6, 6, 148, 108, 14, shade(BERRY, 0.8), edged(BERRY), 5), rect(20, 18, 120, 16, 8, shade(BERRY, 0.65))])


def egg_box_front():
    """170 x 80: the box's front, in front of the egg's lower half, with its ribbon."""
    return doc(170, 80, [rect(5, 5, 160, 70, 12, "#F06292", edged("#F06292"), 5), rect(74, 5, 22, 70, 0, SUN),
                         ellipse(30, 26, 8, 12, WHITE, 0, " opacity=\"0.3\"")])


def egg_box_lid():
    """184 x 36: the box's lid with a bow, lifted off when the egg comes out."""
    return doc(184, 36, [rect(4, 8, 176, 24, 10, BERRY, edged(BERRY), 4), rect(82, 8, 20, 24, 0, SUN),
                         ellipse(78, 8, 14, 7, SUN, -20, " stroke=\"%s\" stroke-width=\"3\"" % edged(SUN)),
                         ellipse(106, 8, 14, 7, SUN, 20, " stroke=\"%s\" stroke-width=\"3\"" % edged(SUN)),
                         circle(92, 9, 6, SUN, edged(SUN), 3)])


def egg_reward_labels():
    with open(EGG_REWARDS) as f:
        rewards = json.load(f)
    return {"egg_reward_label_" + entry["animalType"]: egg_reward_label(entry["animalType"], entry["sticker"]["color"],
                                                                       int(entry.get("requiredStickersCount", 3)))
            for entry in rewards.get("lockedAnimals", [])}


DECORATION_DRAWINGS = {
    "switch_plate": switch_plate, "switch_toggle": switch_toggle, "worm": worm_body, "garland": garland, "clown_box": clown_box,
    "clown_face": clown_face, "cannon": cannon, "pinata": pinata, "speaker": speaker, "cloud": cloud,
}
GIFTS = [("red", TOMATO, SUN, None), ("blue", OCEAN, SUN, None), ("green", LEAF, SUN, None), ("coins", SUN, BERRY, "coins"),
         ("machine", GRAPE, SUN, "machine"), ("special", "#4CC38A", WHITE, "star")]


# --- the pop-it trophies ---------------------------------------------------------------------------------

def trophy_outline(kind):
    """The trophy's silhouette in a 90 x 110 box."""
    if kind == "cat":
        return "M15 30L12 6L34 22Q45 18 56 22L78 6L75 30Q86 44 84 66Q80 100 45 104Q10 100 6 66Q4 44 15 30Z"
    if kind in ("heart", "smallheart"):
        return "M45 100Q6 72 6 40Q6 14 28 12Q40 12 45 26Q50 12 62 12Q84 14 84 40Q84 72 45 100Z"
    if kind == "dolphin":
        return "M10 70Q12 30 50 16Q56 4 62 16Q84 24 84 50Q84 62 74 66L84 84Q70 84 64 74Q40 92 10 70Z"
    if kind == "flower":
        pts = []
        for i in range(48):
            a = 2 * math.pi * i / 48
            r = 36 + 8 * math.cos(6 * a)
            pts.append((45 + r * math.sin(a), 56 - r * math.cos(a)))
        return "M" + " L".join("%s %s" % (round(x, 2), round(y, 2)) for x, y in pts) + "Z"
    if kind == "house":
        return "M45 6L86 44H76V102H14V44H4Z"
    if kind == "rainbow":
        return "M4 96Q4 16 45 16Q86 16 86 96H64Q64 40 45 40Q26 40 26 96Z"
    if kind == "strawberry":
        return "M45 104Q8 80 8 46Q8 26 26 24Q36 22 45 28Q54 22 64 24Q82 26 82 46Q82 80 45 104Z"
    return "M45 4L56 34Q80 36 82 62Q84 100 45 104Q6 100 8 62Q10 36 34 34Z"  # unicorn: a horned head


def trophy(kind, colour):
    """90 x 110: a pop-it of that shape, its bubbles in rows."""
    d = trophy_outline(kind)
    clip = "trophy_" + kind
    bubbles = []
    for row in range(7):
        for col in range(6):
            x = 12 + col * 13.5 + (6.5 if row % 2 else 0)
            y = 16 + row * 13.5
            bubbles.append(circle(x, y, 5, shade(colour, 1.12), edged(colour, 0.78), 1.6))
    body = ["<clipPath id=\"%s\"><path d=\"%s\"/></clipPath>" % (clip, d), flat(d, colour),
            "<g clip-path=\"url(#%s)\">%s</g>" % (clip, "".join(bubbles)), filled(d, "none", edged(colour), 3.5)]
    if kind == "smallheart":
        body = ["<g transform=\"translate(14 17) scale(0.7)\">%s</g>" % "".join(body)]
    if kind == "strawberry":
        body.append(filled("M33 26Q45 8 57 26Q45 20 33 26Z", "#4CC38A", edged("#4CC38A"), 2.5))
    return doc(90, 110, body)


TROPHIES = [("cat", "#F5C99A"), ("heart", "#F58AA8"), ("dolphin", "#8AC8F5"), ("flower", "#F5E08A"), ("smallheart", "#F5A8D8"),
            ("house", "#C9A88A"), ("rainbow", "#B58AF5"), ("strawberry", "#F56A6A"), ("unicorn", "#E8C8F5")]


CONFETTI = [("berry", BERRY, "strip"), ("sun", SUN, "dot"), ("ocean", OCEAN, "strip"), ("mint", "#4CC38A", "star"),
            ("grape", GRAPE, "dot"), ("tomato", TOMATO, "star")]
BALLOONS = [("red", "#F0445A"), ("yellow", SUN), ("blue", "#4A90E2"), ("green", "#4CC38A"), ("purple", "#9C6ADE")]


def drawings():
    made = {
        "machine_body": machine_body(), "machine_pod": machine_pod(), "machine_button": machine_button(),
        "machine_screen_idle": screen_idle(), "machine_screen_correct": screen_correct(), "machine_screen_wrong": screen_wrong(),
        "machine_screen_processing": screen_processing(), "machine_lamp_off": lamp("#C9C6D6"),
        "machine_lamp_green": lamp("#4CC38A"), "machine_lamp_red": lamp(TOMATO), "machine_lamp_yellow": lamp(SUN),
        "door_frame": door_frame(), "door_leaf": door_leaf(), "door_way": door_way(), "door_padlock": padlock(), "door_key": key(),
        "sparkle": sparkle(), "puff": puff(),
        "party_cake": party_cake(), "cake_slice": cake_slice(), "candle_holder": candle_holder(), "candle": candle(),
        "train_locomotive": locomotive(TOMATO), "train_car_blue": train_car(OCEAN), "train_car_green": train_car(LEAF),
    }
    for name, colour, kind in CONFETTI:
        made["confetti_" + name] = confetti(colour, kind)
    for name, colour in BALLOONS:
        made["balloon_" + name] = balloon(colour)
    for name, draw in DECORATION_DRAWINGS.items():
        made["decoration_" + name] = draw()
    for name, colour in (("pink", "#F06292"), ("cyan", "#4DD0E1"), ("lime", "#AED581")):
        made["candy_" + name] = candy(colour)
    for name, colour in (("pink", "#F48FB1"), ("lilac", "#CE93D8"), ("blue", "#90CAF9"), ("green", "#A5D6A7")):
        made["music_tile_" + name] = music_tile(colour)
    for name, colour, ribbon, symbol in GIFTS:
        made["gift_" + name] = gift_box(colour, ribbon, symbol)
    for name, colour in TROPHIES:
        made["trophy_" + name] = trophy(name, colour)
    made["games_tab_minigames"] = tab_minigames()
    made["games_tab_activities"] = tab_activities()
    made["chest_base"] = chest_base()
    made["chest_lid"] = chest_lid()
    made["chest_shine"] = chest_shine()
    made["chest_coin"] = chest_coin()
    made.update(egg_reward_labels())
    for state in ("waiting", "counting", "ready"):
        made["coin_sign_" + state] = sign_picture(state)
    made["egg_box_back"] = egg_box_back()
    made["egg_box_front"] = egg_box_front()
    made["egg_box_lid"] = egg_box_lid()
    return made


# --- skeletons ----------------------------------------------------------------------------------------

def drawn(name, w, h, x=0.0, y=0.0):
    return {"shape": "rectangle", "drawing": "drawings/room_items/" + name, "width": w, "height": h, "x": x, "y": y}


def keys(track, *points):
    """[(time, value...)] -> skeleton keys of a rotate/translate/scale track."""
    out = []
    for p in points:
        if track == "rotate":
            out.append({"time": p[0], "angle": p[1]})
        else:
            out.append({"time": p[0], "x": p[1], "y": p[2]})
    return out


def shown(*pairs):
    return [{"time": t, "name": name} for t, name in pairs]


def machine_skeleton():
    """The machine: its body, the screen between the pods with its picture, and two lamps.
    idle: a slow breath, the screen's egg; correct: lamps green, the heart bounces;
    wrong: lamps red, the machine shakes its head; processing: it hums and the star spins."""
    lamp_slots = {"lampLeft": {}, "lampRight": {}}
    for slot in lamp_slots:
        lamp_slots[slot] = {"machine_lamp_" + c: drawn("machine_lamp_" + c, 0.3, 0.4, 0, 0.2) for c in ("off", "green", "red", "yellow")}
    screens = {"machine_screen_" + s: drawn("machine_screen_" + s, 0.7, 0.7) for s in ("idle", "correct", "wrong", "processing")}

    def look(screen_name, lamp_name):
        return {"screen": {"attachment": shown((0, "machine_screen_" + screen_name))},
                "lampLeft": {"attachment": shown((0, "machine_lamp_" + lamp_name))},
                "lampRight": {"attachment": shown((0, "machine_lamp_" + lamp_name))}}

    processing = look("processing", "yellow")
    processing["lampLeft"]["attachment"] = shown((0, "machine_lamp_yellow"), (0.25, "machine_lamp_off"))
    processing["lampRight"]["attachment"] = shown((0, "machine_lamp_off"), (0.25, "machine_lamp_yellow"))
    return {
        "name": "matching_machine",
        "bones": [{"name": "root"}, {"name": "body", "parent": "root"}, {"name": "screen", "parent": "body", "y": 0.7},
                  {"name": "lampLeft", "parent": "body", "x": -1.35, "y": 2.0}, {"name": "lampRight", "parent": "body", "x": 1.35, "y": 2.0}],
        "slots": [{"name": "body", "bone": "body", "attachment": "machine_body"},
                  {"name": "screen", "bone": "screen", "attachment": "machine_screen_idle"},
                  {"name": "lampLeft", "bone": "lampLeft", "attachment": "machine_lamp_off"},
                  {"name": "lampRight", "bone": "lampRight", "attachment": "machine_lamp_off"}],
        "skins": {"default": dict({"body": {"machine_body": drawn("machine_body", 3.4, 2.2, 0, 1.1)}, "screen": screens}, **lamp_slots)},
        "animations": {
            "idle": {"duration": 2.0, "slots": look("idle", "off"),
                     "bones": {"body": {"scale": keys("scale", (0, 1, 1), (1.0, 1.0, 1.02), (2.0, 1, 1))}}},
            "correct": {"duration": 1.0, "slots": look("correct", "green"),
                        "bones": {"screen": {"scale": keys("scale", (0, 1, 1), (0.25, 1.18, 1.18), (0.5, 1, 1), (1.0, 1, 1))},
                                  "body": {"scale": keys("scale", (0, 1, 1), (0.15, 1.02, 0.97), (0.35, 1, 1.02), (1.0, 1, 1))}}},
            "wrong": {"duration": 0.8, "slots": look("wrong", "red"),
                      "bones": {"body": {"rotate": keys("rotate", (0, 0), (0.1, -2), (0.25, 2), (0.4, -1.5), (0.55, 1), (0.7, 0), (0.8, 0))},
                                "screen": {"rotate": keys("rotate", (0, 0), (0.15, 8), (0.3, -8), (0.45, 0), (0.8, 0))}}},
            "processing": {"duration": 0.5, "slots": processing,
                           "bones": {"body": {"translate": keys("translate", (0, 0, 0), (0.125, 0.03, 0.01), (0.25, 0, 0),
                                                                (0.375, -0.03, 0.01), (0.5, 0, 0))},
                                     "screen": {"rotate": keys("rotate", (0, 0), (0.25, -36), (0.5, -72))}}},
        },
    }


def door_skeleton():
    """The door: the frame, the doorway behind the leaf, the leaf hinged on its left edge and
    the padlock. idleLocked / idleUnlocked / idleOpened hold the three looks; lockedInteract
    rattles the closed leaf and its lock; unlock turns the lock and drops it; open swings the
    leaf in towards its hinge and shows the doorway."""
    hinge = -0.75

    def look(leaf, lock, way=None):
        return {"leaf": {"attachment": shown((0, leaf))}, "lock": {"attachment": shown((0, lock))},
                "doorway": {"attachment": shown((0, way))}}

    return {
        "name": "room_door",
        "bones": [{"name": "root"}, {"name": "frame", "parent": "root"}, {"name": "leaf", "parent": "root", "x": hinge, "y": -0.05},
                  {"name": "lock", "parent": "leaf", "x": 1.2, "y": -0.55}],
        "slots": [{"name": "frame", "bone": "frame", "attachment": "door_frame"},
                  {"name": "doorway", "bone": "frame", "attachment": None},
                  {"name": "leaf", "bone": "leaf", "attachment": "door_leaf"},
                  {"name": "lock", "bone": "lock", "attachment": "door_padlock"}],
        "skins": {"default": {
            "frame": {"door_frame": drawn("door_frame", 1.8, 3.6)},
            "doorway": {"door_way": drawn("door_way", 1.5, 3.4, 0, -0.05)},
            "leaf": {"door_leaf": drawn("door_leaf", 1.5, 3.4, -hinge, 0)},
            "lock": {"door_padlock": drawn("door_padlock", 0.45, 0.45)}}},
        "animations": {
            "idleLocked": {"duration": 2.0, "slots": look("door_leaf", "door_padlock"),
                           "bones": {"lock": {"rotate": keys("rotate", (0, 0), (1.0, 4), (2.0, 0))}}},
            "lockedInteract": {"duration": 0.5, "slots": look("door_leaf", "door_padlock"),
                               "bones": {"leaf": {"translate": keys("translate", (0, 0, 0), (0.08, 0.06, 0), (0.16, -0.06, 0),
                                                                    (0.24, 0.05, 0), (0.32, -0.04, 0), (0.4, 0.02, 0), (0.5, 0, 0))},
                                         "lock": {"rotate": keys("rotate", (0, 0), (0.1, 18), (0.2, -16), (0.3, 12), (0.4, -6), (0.5, 0))}}},
            "unlock": {"duration": 1.2, "slots": {"leaf": {"attachment": shown((0, "door_leaf"))},
                                                  "lock": {"attachment": shown((0, "door_padlock"), (1.2, None))},
                                                  "doorway": {"attachment": shown((0, None))}},
                       "bones": {"lock": {"rotate": keys("rotate", (0, 0), (0.5, -90), (1.2, -90)),
                                          "translate": keys("translate", (0, 0, 0), (0.5, 0, 0.1), (1.2, 0, -0.6)),
                                          "scale": keys("scale", (0, 1, 1), (0.5, 1.2, 1.2), (1.2, 0, 0))},
                                 "leaf": {"scale": keys("scale", (0, 1, 1), (0.9, 1, 1), (1.05, 1.03, 1.03), (1.2, 1, 1))}}},
            "idleUnlocked": {"duration": 2.0, "slots": look("door_leaf", None),
                             "bones": {"leaf": {"scale": keys("scale", (0, 1, 1), (1.0, 1.0, 1.01), (2.0, 1, 1))}}},
            "open": {"duration": 0.6, "slots": {"leaf": {"attachment": shown((0, "door_leaf"))}, "lock": {"attachment": shown((0, None))},
                                                "doorway": {"attachment": shown((0, "door_way"))}},
                     "bones": {"leaf": {"scale": keys("scale", (0, 1, 1), (0.6, 0.12, 1))}}},
            "idleOpened": {"duration": 2.0, "slots": {"leaf": {"attachment": shown((0, "door_leaf"))}, "lock": {"attachment": shown((0, None))},
                                                      "doorway": {"attachment": shown((0, "door_way"))}},
                           "bones": {"leaf": {"scale": keys("scale", (0, 0.12, 1), (2.0, 0.12, 1))}}},
        },
    }


def decoration_skeleton(name, parts, animations):
    """A tapped decoration: `parts` [(slot, drawing, w, h, x, y, bone)] on bones under the root,
    `animations` keyed by the animator's state names (Idle, Tapped, Rest0..Rest2)."""
    bones = [{"name": "root"}]
    for slot, _, _, _, _, _, bone in parts:
        if bone and all(b["name"] != bone for b in bones):
            bones.append({"name": bone, "parent": "root"})
    return {
        "name": "decoration_" + name,
        "bones": bones,
        "slots": [{"name": slot, "bone": bone, "attachment": drawing} for slot, drawing, _, _, _, _, bone in parts],
        "skins": {"default": {slot: {drawing: drawn(drawing, w, h, x, y)} for slot, drawing, w, h, x, y, _ in parts}},
        "animations": animations,
    }


def sway(bone, angle, seconds):
    return {"duration": seconds, "bones": {bone: {"rotate": keys("rotate", (0, 0), (seconds / 4, angle), (3 * seconds / 4, -angle), (seconds, 0))}}}


def decoration_skeletons():
    bounce = lambda bone: {"scale": keys("scale", (0, 1, 1), (0.1, 1.15, 0.85), (0.25, 0.92, 1.1), (0.4, 1.04, 0.97), (0.6, 1, 1))}
    made = {}
    made["light_switch"] = decoration_skeleton("light_switch", [
        ("plate", "decoration_switch_plate", 0.45, 0.7, 0, 0, "plate"), ("toggle", "decoration_switch_toggle", 0.2, 0.2, 0, 0.08, "toggle")], {
        "Idle": {"duration": 1.0, "bones": {"toggle": {"translate": keys("translate", (0, 0, 0), (1.0, 0, 0))}}},
        "Tapped": {"duration": 0.6, "bones": {"toggle": {"translate": keys("translate", (0, 0, 0), (0.12, 0, -0.16), (0.45, 0, -0.16), (0.6, 0, 0))},
                                              "plate": bounce("plate")}}})
    worm_rest = lambda a, y: {"duration": 2.0, "bones": {"worm": {"rotate": keys("rotate", (0, a), (1.0, a + 3), (2.0, a)),
                                                                     "translate": keys("translate", (0, 0, y), (2.0, 0, y))}}}
    made["worm"] = decoration_skeleton("worm", [("worm", "decoration_worm", 0.9, 0.35, 0, 0, "worm")], {
        "Idle": worm_rest(0, 0),
        "Tapped": {"duration": 0.8, "bones": {"worm": {"scale": keys("scale", (0, 1, 1), (0.2, 1.2, 0.8), (0.4, 0.85, 1.2), (0.6, 1.1, 0.9), (0.8, 1, 1)),
                                                       "translate": keys("translate", (0, 0, 0), (0.3, 0, 0.2), (0.8, 0, 0))}}},
        "Rest0": worm_rest(0, 0), "Rest1": worm_rest(12, 0.05), "Rest2": worm_rest(-12, 0.05)})
    made["garland"] = decoration_skeleton("garland", [("garland", "decoration_garland", 2.4, 0.5, 0, -0.25, "garland")], {
        "Idle": sway("garland", 2, 3.0),
        "Tapped": {"duration": 0.8, "bones": {"garland": {"rotate": keys("rotate", (0, 0), (0.15, 7), (0.35, -6), (0.55, 3), (0.8, 0))}}}})
    made["cannon"] = decoration_skeleton("cannon", [("cannon", "decoration_cannon", 1.0, 0.45, 0, 0.22, "cannon")], {
        "Idle": {"duration": 2.0, "bones": {"cannon": {"rotate": keys("rotate", (0, 10), (1.0, 12), (2.0, 10))}}},
        "Tapped": {"duration": 0.6, "bones": {"cannon": {"rotate": keys("rotate", (0, 10), (0.6, 10)),
                                                         "translate": keys("translate", (0, 0, 0), (0.08, -0.18, 0), (0.6, 0, 0)),
                                                         "scale": keys("scale", (0, 1, 1), (0.08, 0.85, 1.15), (0.3, 1.05, 0.95), (0.6, 1, 1))}}}})
    made["pinata"] = decoration_skeleton("pinata", [("pinata", "decoration_pinata", 0.9, 0.9, 0, -0.45, "pinata")], {
        "Idle": sway("pinata", 6, 2.4),
        "Tapped": {"duration": 0.8, "bones": {"pinata": {"rotate": keys("rotate", (0, 0), (0.2, 25), (0.4, -20), (0.8, 180)),
                                                         "scale": keys("scale", (0, 1, 1), (0.4, 1.1, 1.1), (0.8, 0, 0))}}}})
    return made


def skeleton_text(skeleton):
    return json.dumps(skeleton, indent=1) + "\n"


def main():
    made = {os.path.join(DRAWINGS, name + ".svg"): text for name, text in drawings().items()}
    made[os.path.join(SKELETONS, "matching_machine.json")] = skeleton_text(machine_skeleton())
    made[os.path.join(SKELETONS, "room_door.json")] = skeleton_text(door_skeleton())
    for name, skeleton in decoration_skeletons().items():
        made[os.path.join(SKELETONS, "decoration_" + name + ".json")] = skeleton_text(skeleton)
    # The skeletons folder holds other generators' files: only this generator's are checked.
    check = "--check" in sys.argv[1:]
    status = generated_files.finish({p: t for p, t in made.items() if p.startswith(DRAWINGS)}, [DRAWINGS], check, __file__)
    skeletons = {p: t for p, t in made.items() if p.startswith(SKELETONS)}
    return max(status, generated_files.finish(skeletons, [], check, __file__))


if __name__ == "__main__":
    sys.exit(main())
