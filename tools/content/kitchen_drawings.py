#!/usr/bin/env python3
"""Writes the second room's kitchen: its drawings under assets/drawings/kitchen/ (the
counter with the oven's and the cabinets' dark insides, the oven door, the two cabinet
doors, the pot and its lid, the menu's check and arrow, and one picture per food of the
menu) and its skeleton under assets/skeletons/kitchen/ (bones for the counter, each door,
the pot and the lid, and the animations the kitchen plays on its five tracks).

    python3 tools/content/kitchen_drawings.py          # from the repository root
    python3 tools/content/kitchen_drawings.py --check  # lists what differs, changes nothing

100 view-box units to one world unit, as every toy drawing; the style is docs/art.md's.
"""
import json
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from creature_drawings import ellipse, filled, flat, heart_path, line, mix, shade, smooth_path, star, svg  # noqa: E402
from toy_drawings import SUN, WHITE, box, disc, keys, shape, shine  # noqa: E402
from toy_drawings import region as toy_region  # noqa: E402
import generated_files  # noqa: E402

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
FOLDER = os.path.join(ROOT, "assets", "drawings", "kitchen")
SKELETONS = os.path.join(ROOT, "assets", "skeletons", "kitchen")

BODY = "#9FD8EC"
TOP = "#E6B47A"
INSIDE = "#5D4037"
DOOR = "#C8ECF8"
POT = "#EF5350"


# --- the kitchen ---------------------------------------------------------------------------------
# The counter is 3.6 x 1.6 world units, its bottom middle at the toy's origin: view x is
# (world x + 1.8) * 100, view y is 160 - world y * 100.

def counter():
    """3.6 x 1.6: the counter with its wooden top, the oven's knobs, the oven's and the two
    cabinets' insides (the doors close over them), drawers at the right and a hob under the pot."""
    body = [box(6, 14, 348, 142, 14, BODY), box(0, 2, 360, 20, 10, TOP),
            # the oven: a warm dark inside with a rack
            box(15, 62, 90, 84, 10, INSIDE), line([(24, 104), (96, 104)], shade(INSIDE, 0.6), 4),
            ellipse(60, 128, 30, 8, "#FF8A65", 0, " opacity=\"0.55\""),
            # the cabinets' insides with a shelf
            box(120, 80, 80, 70, 8, INSIDE), line([(126, 114), (194, 114)], mix(INSIDE, TOP, 0.5), 5),
            box(210, 80, 80, 70, 8, INSIDE), line([(216, 114), (284, 114)], mix(INSIDE, TOP, 0.5), 5),
            # drawers
            box(298, 40, 50, 48, 8, mix(BODY, WHITE, 0.35)), box(298, 96, 50, 54, 8, mix(BODY, WHITE, 0.35)),
            box(313, 60, 20, 7, 3.5, SUN), box(313, 119, 20, 7, 3.5, SUN),
            # the hob on the top under the pot
            ellipse(315, 8, 34, 5, "#546E7A")]
    # the oven's knobs
    for x in (32, 60, 88):
        body += [disc(x, 40, 9, WHITE, "#78909C"), line([(x, 40), (x, 33)], "#546E7A", 3)]
    body += [box(128, 36, 64, 26, 8, mix(BODY, WHITE, 0.35)), flat(heart_path(160, 49, 7), "#F48FB1"),
             box(218, 36, 64, 26, 8, mix(BODY, WHITE, 0.35)), star(250, 49, 9, SUN),
             shine(14, 24, 5, 120)]
    return svg(3.6, 1.6, body)


def oven_door():
    """0.9 x 0.84: the oven's door: a window on the inside's glow, a bar handle on top."""
    body = [box(3, 8, 84, 74, 10, DOOR, "#5E8FA5"), box(16, 26, 58, 40, 8, "#FFCC80", "#8D6E63", 2.5),
            shine(20, 30, 12, 6), line([(18, 14), (72, 14)], "#78909C", 6), line([(18, 14), (72, 14)], "#ECEFF1", 2.5)]
    return svg(0.9, 0.84, body)


def cabinet_door(knob_right):
    """0.8 x 0.7: a cabinet door with a panel and a round knob on its opening side."""
    knob = 66 if knob_right else 14
    body = [box(3, 3, 74, 64, 9, DOOR, "#5E8FA5"), box(14, 12, 52, 46, 7, mix(DOOR, WHITE, 0.45), "#7FB3C8", 2.5),
            disc(knob, 35, 5.5, SUN)]
    return svg(0.8, 0.7, body)


def pot():
    """0.7 x 0.4: the cooking pot with two handles and a white spot pattern."""
    body = [box(2, 12, 14, 9, 4.5, shade(POT, 0.75)), box(54, 12, 14, 9, 4.5, shade(POT, 0.75)),
            filled("M10 6H60L57 34Q56 38 51 38H19Q14 38 13 34Z", POT),
            disc(24, 20, 3, WHITE, WHITE, 0), disc(35, 26, 3, WHITE, WHITE, 0), disc(46, 20, 3, WHITE, WHITE, 0),
            shine(16, 10, 4, 18)]
    return svg(0.7, 0.4, body)


def lid():
    """0.6 x 0.16: the pot's domed lid with its knob."""
    return svg(0.6, 0.16, [filled("M4 14Q6 4 30 4Q54 4 56 14Z", mix(POT, WHITE, 0.2)), box(24, 0.5, 12, 6, 3, SUN)])


def check():
    """0.8 x 0.8: the menu's done button: a white tick on a green disc."""
    return svg(0.8, 0.8, [disc(40, 40, 36, "#66BB6A"), line([(22, 41), (35, 54), (59, 28)], WHITE, 9)])


def arrow():
    """0.5 x 0.8: the menu's page arrow, pointing right (the left one is turned)."""
    return svg(0.5, 0.8, [filled("M8 6Q4 6 4 12V68Q4 74 8 74L44 44Q48 40 44 36Z", "#FFB74D"),
                          line([(16, 26), (30, 40), (16, 54)], WHITE, 6)])


# --- the foods of the menu -----------------------------------------------------------------------
# 1 x 1 each, drawn in their own colours (the food's data colours its crumbs and its outline).

def plate(body):
    return svg(1.0, 1.0, body)


def food_burger():
    return plate([filled("M18 50Q18 22 50 22Q82 22 82 50Z", "#F2B465"), box(14, 50, 72, 8, 4, "#7CB342"),
                  box(16, 58, 68, 10, 5, "#8D5A3B"), box(14, 66, 72, 6, 3, "#FFCA28"),
                  filled("M18 72H82Q82 84 70 84H30Q18 84 18 72Z", "#F2B465")] +
                 [ellipse(x, y, 2.5, 1.5, "#FFF8E1") for x, y in ((36, 34), (50, 30), (64, 34), (44, 42), (58, 42))])


def food_hotdog():
    return plate([filled("M12 56Q12 40 30 40H70Q88 40 88 56Q88 72 70 72H30Q12 72 12 56Z", "#F2B465"),
                  filled("M8 52Q8 46 16 46H84Q92 46 92 52Q92 58 84 58H16Q8 58 8 52Z", "#E57373"),
                  line([(20, 52), (30, 48), (40, 54), (50, 48), (60, 54), (70, 48), (80, 52)], "#FFEB3B", 3.5)])


def food_taco():
    return plate([filled("M12 72Q12 30 50 30Q88 30 88 72Z", "#FFB74D"),
                  line([(24, 46), (36, 38), (50, 36), (64, 38), (76, 46)], "#7CB342", 7),
                  disc(34, 48, 4, "#E53935", "#B71C1C", 1.5), disc(56, 44, 4, "#E53935", "#B71C1C", 1.5),
                  filled("M20 72Q20 44 50 44Q80 44 80 72Z", "#FFCC80")])


def food_pizza(cheese="#FFE082", crust="#E0A060"):
    return plate([filled("M50 88L14 22Q50 6 86 22Z", cheese), filled("M14 22Q50 6 86 22L82 30Q50 16 18 30Z", crust)] +
                 [disc(x, y, 6, "#E53935", "#B71C1C", 2) for x, y in ((40, 36), (60, 38), (50, 58))])


def food_pancake():
    return plate([ellipse(50, 70, 36, 10, "#E0A060"), ellipse(50, 60, 36, 10, "#F5D08A"), ellipse(50, 50, 36, 10, "#E0A060"),
                  ellipse(50, 42, 34, 9, "#F5D08A"), filled("M36 38Q50 30 64 38Q60 46 50 44Q40 46 36 38Z", "#A1662F"),
                  box(44, 30, 14, 8, 3, "#FFF59D")])


def food_pasta():
    body = [filled("M12 54H88Q86 84 50 84Q14 84 12 54Z", "#64B5F6")]
    body += [line([(22 + 8 * i, 54), (26 + 8 * i, 36 + (i % 3) * 4), (32 + 8 * i, 54)], "#FFE082", 5) for i in range(7)]
    body += [disc(40, 42, 5, "#E53935", "#B71C1C", 2), disc(60, 44, 5, "#E53935", "#B71C1C", 2)]
    return plate(body)


def food_salad():
    body = [filled("M10 52H90Q88 84 50 84Q12 84 10 52Z", "#FFFFFF", "#90A4AE")]
    body += [ellipse(x, 48, 12, 10, "#8BC34A") for x in (28, 46, 64, 76)]
    body += [disc(38, 44, 6, "#E53935", "#B71C1C", 2), disc(62, 42, 6, "#E53935", "#B71C1C", 2), ellipse(50, 52, 8, 4, "#FF9800")]
    return plate(body)


def food_cake(layers=("#F48FB1", "#FFF8E1", "#F48FB1")):
    body = [box(16, 44, 68, 40, 10, layers[0]), box(16, 58, 68, 8, 0, layers[1], layers[1], 0),
            filled("M14 48Q14 34 30 34H70Q86 34 86 48Q78 54 70 48Q62 56 50 48Q38 56 30 48Q22 54 14 48Z", layers[2]),
            disc(50, 26, 8, "#E53935", "#B71C1C", 2)]
    return plate(body)


def food_main_course():
    return plate([ellipse(50, 66, 40, 16, "#FFFFFF", 0, " stroke=\"#90A4AE\" stroke-width=\"3\""),
                  filled("M26 62Q26 42 48 42Q70 42 70 62Z", "#A1887F"), line([(68, 48), (84, 34)], "#FFF8E1", 6),
                  disc(32, 66, 6, "#8BC34A"), disc(70, 66, 6, "#FF9800")])


def food_eggs():
    return plate([ellipse(50, 54, 38, 30, "#FFFFFF", 0, " stroke=\"#B0BEC5\" stroke-width=\"3\""),
                  filled(smooth_path([(30, 40), (48, 34), (66, 42), (70, 60), (52, 70), (32, 64)]), "#FFFFFF", "#CFD8DC"),
                  disc(50, 52, 12, "#FFC107", "#E0A000", 2.5), ellipse(46, 48, 4, 2.5, WHITE, -30)])


def food_sushi():
    return plate([box(16, 40, 30, 36, 12, "#37474F"), box(54, 40, 30, 36, 12, "#37474F"),
                  box(20, 44, 22, 28, 9, "#FFFFFF", "#CFD8DC", 2), box(58, 44, 22, 28, 9, "#FFFFFF", "#CFD8DC", 2),
                  disc(31, 58, 6, "#EF9A9A", "#E57373", 2), disc(69, 58, 6, "#AED581", "#7CB342", 2)])


def food_ham():
    return plate([filled(smooth_path([(18, 56), (30, 30), (62, 24), (84, 40), (80, 66), (52, 80), (26, 74)]), "#F8BBD0"),
                  ellipse(60, 48, 14, 11, "#FFFFFF", 0, " opacity=\"0.7\""), line([(20, 66), (10, 80)], "#FFF8E1", 7)])


def food_gummy():
    bear = "#CE93D8"
    return plate([disc(36, 26, 9, bear), disc(64, 26, 9, bear), disc(50, 36, 18, bear), ellipse(50, 66, 22, 22, bear),
                  disc(43, 34, 2.5, "#4A148C", "#4A148C", 0), disc(57, 34, 2.5, "#4A148C", "#4A148C", 0),
                  disc(34, 78, 7, bear), disc(66, 78, 7, bear), shine(40, 56, 6, 14)])


def food_donut():
    return plate([disc(50, 52, 34, "#E0A060"), disc(50, 50, 30, "#FFAB91", "#E57373"), disc(50, 50, 10, "#FFFFFF", "#E0A060")] +
                 [line([(x, y), (x + 5, y + 3)], c, 3.5) for x, y, c in ((32, 36, "#FFF176"), (60, 32, "#81D4FA"),
                                                                          (68, 56, "#FFFFFF"), (34, 62, "#81D4FA"),
                                                                          (48, 70, "#FFF176"))])


def food_waffles():
    body = [box(16, 20, 68, 64, 10, "#FFE0B2", "#C98B55")]
    body += [line([(16 + 17 * i, 22), (16 + 17 * i, 82)], "#E0A060", 4) for i in (1, 2, 3)]
    body += [line([(18, 20 + 16 * i), (82, 20 + 16 * i)], "#E0A060", 4) for i in (1, 2, 3)]
    body += [box(40, 40, 20, 14, 4, "#FFF59D")]
    return plate(body)


def food_gingerbread():
    c = "#BCAAA4"
    man = "M50 12Q62 12 62 26Q62 32 58 35L80 40Q86 44 82 50L64 50L70 80Q70 88 62 86L50 68L38 86Q30 88 30 80L36 50L18 50Q14 44 20 40L42 35Q38 32 38 26Q38 12 50 12Z"
    return plate([filled(man, "#A1887F"), line([(42, 58), (58, 58)], WHITE, 3), disc(45, 24, 2.5, WHITE, WHITE, 0),
                  disc(55, 24, 2.5, WHITE, WHITE, 0), disc(50, 44, 3, "#E53935", "#E53935", 0), disc(50, 52, 3, c, c, 0)])


def food_corn():
    body = [ellipse(50, 48, 16, 34, "#FFF176", 0, " stroke=\"#C0A000\" stroke-width=\"3\"")]
    body += [disc(44 + 12 * (j % 2), 24 + 9 * (j // 2), 3.5, "#FFD54F", "#E0B000", 1.5) for j in range(12)]
    body += [filled("M34 84Q26 54 38 36Q44 60 50 84Z", "#7CB342"), filled("M66 84Q74 54 62 36Q56 60 50 84Z", "#8BC34A")]
    return plate(body)


def food_fries():
    body = [box(28 + 9 * i, 18 + (i % 2) * 6, 8, 40, 3, "#FFD54F") for i in range(5)]
    body += [filled("M22 44H78L72 86Q71 90 66 90H34Q29 90 28 86Z", "#E53935"), disc(50, 64, 8, SUN)]
    return plate(body)


def food_ice_cream():
    return plate([filled("M34 50L50 92L66 50Z", "#E0A060"), line([(40, 60), (58, 56)], "#C98B55", 2.5),
                  line([(44, 72), (56, 68)], "#C98B55", 2.5), disc(40, 44, 14, "#B3E5FC"), disc(60, 44, 14, "#F8BBD0"),
                  disc(50, 28, 14, "#FFF59D"), disc(50, 14, 4, "#E53935", "#B71C1C", 1.5)])


def food_vegetables():
    return plate([filled("M30 86Q22 60 30 40L40 40Q46 60 38 86Z", "#FF9800"), line([(34, 40), (28, 22)], "#7CB342", 5),
                  line([(36, 40), (42, 20)], "#8BC34A", 5), disc(64, 40, 12, "#7CB342"), disc(72, 52, 12, "#8BC34A"),
                  disc(58, 56, 12, "#689F38"), box(60, 62, 8, 24, 4, "#AED581")])


def food_chocolate():
    body = [box(18, 22, 64, 60, 8, "#8D6E63", "#5D4037")]
    body += [box(24 + 20 * (j % 3), 28 + 26 * (j // 3), 14, 20, 4, "#A1887F", "#6D4C41", 2) for j in range(6)]
    return plate(body)


def food_heart_candy():
    return plate([line([(50, 78), (50, 94)], "#FFFFFF", 6), filled(heart_path(50, 46, 32), "#F06292"),
                  ellipse(36, 34, 6, 4, WHITE, -30, " opacity=\"0.7\"")])


def food_sweets():
    return plate([line([(50, 56), (50, 94)], "#FFFFFF", 6), disc(50, 38, 28, "#BA68C8"),
                  disc(50, 38, 18, "none", "#F3E5F5", 5), disc(50, 38, 8, "none", "#F3E5F5", 5)])


def food_wrapped_candy(colour="#4FC3F7"):
    return plate([shape([(30, 50), (10, 34), (14, 66)], mix(colour, WHITE, 0.3)), shape([(70, 50), (90, 34), (86, 66)], mix(colour, WHITE, 0.3)),
                  ellipse(50, 50, 22, 18, colour, 0, " stroke=\"%s\" stroke-width=\"3\"" % shade(colour, 0.6)),
                  line([(40, 38), (46, 62)], WHITE, 3.5), line([(54, 38), (60, 62)], WHITE, 3.5)])


def food_fruits():
    return plate([disc(36, 58, 20, "#FF7043"), line([(36, 38), (40, 28)], "#6D4C41", 3.5), ellipse(46, 30, 7, 4, "#7CB342", -20),
                  disc(68, 64, 16, "#AB47BC"), disc(60, 42, 9, "#8E24AA"), shine(26, 50, 6, 10)])


def food_cheese():
    return plate([filled("M12 72L72 28L88 44V78Q88 82 84 82H16Q12 82 12 78Z", "#FFEB3B"),
                  filled("M12 72L72 28L88 44L28 80Z", "#FFF59D", "#C0A000", 2.5)] +
                 [disc(x, y, r, "#FBC02D", "#E0A000", 2) for x, y, r in ((40, 72, 5), (62, 66, 6), (78, 70, 4))])


def food_pie():
    body = [filled("M10 56Q50 36 90 56L82 78Q50 90 18 78Z", "#D7CCC8"), ellipse(50, 56, 40, 14, "#C98B55")]
    body += [line([(26 + 16 * i, 48), (30 + 16 * i, 64)], "#FFE0B2", 4) for i in range(4)]
    return plate(body)


def food_jello():
    return plate([ellipse(50, 82, 36, 7, "#FFFFFF", 0, " stroke=\"#B0BEC5\" stroke-width=\"3\""),
                  filled("M22 80Q18 44 30 32Q50 24 70 32Q82 44 78 80Z", "#E1BEE7"),
                  line([(24, 56), (76, 56)], "#CE93D8", 5), shine(32, 36, 6, 30), disc(50, 22, 6, "#E53935", "#B71C1C", 2)])


def food_onion():
    return plate([filled(smooth_path([(50, 24), (72, 46), (70, 72), (50, 84), (30, 72), (28, 46)]), "#DCE775"),
                  line([(50, 28), (42, 12)], "#7CB342", 5), line([(50, 28), (58, 10)], "#8BC34A", 5),
                  line([(40, 48), (38, 70)], "#AFB42B", 2.5), line([(60, 48), (62, 70)], "#AFB42B", 2.5)])


def food_christmas_candy():
    cane = "M58 90V40Q58 20 42 20Q28 20 28 34"
    return plate([line([(58, 90), (58, 40), (54, 26), (42, 20), (30, 26), (28, 34)], "#B71C1C", 16),
                  line([(58, 90), (58, 40), (54, 26), (42, 20), (30, 26), (28, 34)], "#FFFFFF", 12),
                  "<path d=\"%s\" fill=\"none\" stroke=\"#EF5350\" stroke-width=\"12\" stroke-dasharray=\"7 7\"/>" % cane])


def food_golden_pizza():
    return food_pizza("#FFD700", "#FFA000")


def food_rainbow_cake():
    return food_cake(("#81D4FA", "#FFF59D", "#F48FB1"))


FOODS = {
    "Burger": food_burger, "Hotdog": food_hotdog, "Taco": food_taco, "Pizza": food_pizza, "Pancake": food_pancake,
    "Pasta": food_pasta, "Salad": food_salad, "Cake": food_cake, "MainCourse": food_main_course, "Eggs": food_eggs,
    "Sushi": food_sushi, "Ham": food_ham, "Gummy": food_gummy, "Donut": food_donut, "Waffles": food_waffles,
    "Gingerbread": food_gingerbread, "Corn": food_corn, "Fries": food_fries, "IceCream": food_ice_cream,
    "Vegetables": food_vegetables, "ChocolateCandy": food_chocolate, "HeartCandy": food_heart_candy, "Sweets": food_sweets,
    "WrappedCandy": food_wrapped_candy, "Fruits": food_fruits, "Cheese": food_cheese, "Pie": food_pie, "Jello": food_jello,
    "Onion": food_onion, "ChristmasCandy": food_christmas_candy, "GoldenPizza": food_golden_pizza,
    "RainbowCake": food_rainbow_cake,
}


# --- the skeleton ----------------------------------------------------------------------------------

def region(drawing, w, h, x=0.0, y=0.0):
    return toy_region(drawing, w, h, x, y, folder="kitchen")


LID_OPEN = (0.22, 0.3, 28)  # the lid lifted off and tipped to the right (x, y, angle)


def kitchen_skeleton():
    """Track 0 (Base) the counter's welcome and goodbye, track 1 (Pot) the pot and its lid,
    tracks 2-4 (Oven, CabinetLeft, CabinetRight) one door each. A door turns on its hinge by
    flipping its scale: the oven's drops open from the bottom edge, the cabinets' swing from
    their outer edges. A finished animation keeps its last pose, so an opened door stays open."""
    bones = [{"name": "root"}, {"name": "body", "parent": "root"},
             {"name": "oven", "parent": "body", "x": -1.2, "y": 0.14},
             {"name": "cabinetLeft", "parent": "body", "x": -0.6, "y": 0.45},
             {"name": "cabinetRight", "parent": "body", "x": 1.1, "y": 0.45},
             {"name": "pot", "parent": "body", "x": 1.35, "y": 1.56},
             {"name": "lid", "parent": "pot", "y": 0.36}]
    slots = [{"name": n, "bone": n, "attachment": n} for n in ("body", "oven", "cabinetLeft", "cabinetRight", "pot", "lid")]
    skin = {"body": {"body": region("counter", 3.6, 1.6, y=0.8)},
            "oven": {"oven": region("oven_door", 0.9, 0.84, y=0.42)},
            "cabinetLeft": {"cabinetLeft": region("cabinet_door_left", 0.8, 0.7, x=0.4)},
            "cabinetRight": {"cabinetRight": region("cabinet_door_right", 0.8, 0.7, x=-0.4)},
            "pot": {"pot": region("pot", 0.7, 0.4, y=0.2)}, "lid": {"lid": region("lid", 0.6, 0.16, y=0.06)}}

    def door(bone, closed, opened, duration, across):
        def scale(v):
            return (v, 1) if across else (1, v)
        frames = [(0,) + scale(closed), (duration * 0.7,) + scale(opened * 1.1 if opened < 0 else opened * 0.9),
                  (duration,) + scale(opened)]
        return {"duration": duration, "bones": {bone: {"scale": keys("scale", *frames)}}}

    x, y, angle = LID_OPEN
    lid_open = {"translate": keys("translate", (0, x, y)), "rotate": keys("rotate", (0, angle))}
    wobble = [(i * 0.125, -3 if i % 2 else 3) for i in range(8)] + [(1.0, 0)]
    animations = {
        "equip": {"duration": 0.5, "bones": {"body": {"scale": keys("scale", (0, 1, 1), (0.15, 1.03, 0.95), (0.32, 0.99, 1.03),
                                                                    (0.5, 1, 1))}}},
        "unequip": {"duration": 0.5, "bones": {"body": {"scale": keys("scale", (0, 1, 1), (0.2, 1.02, 0.97), (0.5, 1, 1))}}},
        "lidOpen": {"duration": 0.4, "bones": {"lid": {
            "translate": keys("translate", (0, 0, 0), (0.25, x, y + 0.08), (0.4, x, y)),
            "rotate": keys("rotate", (0, 0), (0.4, angle))}}},
        # The pot bubbles and rocks; the lid stays off, hopping a little.
        "potCooking": {"duration": 1.0, "bones": {
            "pot": {"rotate": keys("rotate", *wobble),
                    "scale": keys("scale", (0, 1, 1), (0.25, 1.04, 0.96), (0.5, 1, 1), (0.75, 1.04, 0.96), (1.0, 1, 1))},
            "lid": {"translate": keys("translate", (0, x, y), (0.25, x, y + 0.05), (0.5, x, y), (0.75, x, y + 0.05), (1.0, x, y)),
                    "rotate": keys("rotate", (0, angle))}}},
        # Done: the pot puffs out its steam and settles, the lid still off.
        "lidOpenSmoke": {"duration": 0.5, "bones": {
            "pot": {"rotate": keys("rotate", (0, 0)), "scale": keys("scale", (0, 1, 1), (0.15, 1.08, 0.92), (0.5, 1, 1))},
            "lid": {"translate": keys("translate", (0, x, y), (0.15, x + 0.05, y + 0.16), (0.5, x, y)),
                    "rotate": keys("rotate", (0, angle), (0.15, angle + 12), (0.5, angle))}}},
        "lidClose": {"duration": 0.3, "bones": {
            "pot": {"rotate": keys("rotate", (0, 0)), "scale": keys("scale", (0, 1, 1))},
            "lid": {"translate": keys("translate", (0, x, y), (0.2, 0, 0.04), (0.3, 0, 0)),
                    "rotate": keys("rotate", (0, angle), (0.3, 0))}}},
        "openOven": door("oven", 1, -0.32, 0.5, False),
        "closeOven": door("oven", -0.32, 1, 0.5, False),
        "openLeftCabinet": door("cabinetLeft", 1, -0.25, 0.4, True),
        "closeLeftCabinet": door("cabinetLeft", -0.25, 1, 0.4, True),
        "openRightCabinet": door("cabinetRight", 1, -0.25, 0.4, True),
        "closeRightCabinet": door("cabinetRight", -0.25, 1, 0.4, True),
    }
    return {"name": "kitchen", "bones": bones, "slots": slots, "skins": {"default": skin}, "animations": animations}


def drawings():
    made = {"counter": counter(), "oven_door": oven_door(), "cabinet_door_left": cabinet_door(True),
            "cabinet_door_right": cabinet_door(False), "pot": pot(), "lid": lid(), "check": check(), "arrow": arrow()}
    made.update({"food_" + name: draw() for name, draw in FOODS.items()})
    return {os.path.join(FOLDER, name + ".svg"): text for name, text in made.items()}


def main():
    made = drawings()
    made[os.path.join(SKELETONS, "kitchen.json")] = json.dumps(kitchen_skeleton(), indent=1) + "\n"
    return generated_files.finish(made, [FOLDER, SKELETONS], "--check" in sys.argv[1:], __file__)


if __name__ == "__main__":
    sys.exit(main())
