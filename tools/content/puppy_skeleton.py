#!/usr/bin/env python3
"""Writes the pet puppy: its drawings under assets/drawings/puppy/ (body, head, ear, tail,
legs, open and closed eyes, and its round bed), its skeleton (assets/skeletons/puppy.json)
and its animation table (assets/data/animations/PuppyAnimationsData.json): a small brown
dog facing left whose animations bob, wag and lie down; their lengths are the puppy's
timings.

    python3 tools/content/puppy_skeleton.py          # from the repository root
    python3 tools/content/puppy_skeleton.py --check  # lists what differs, changes nothing

A drawing's view box is 100 units to one world unit of the attachment it sits on.
"""
import json
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from creature_drawings import ellipse, filled, heart_path, shade  # noqa: E402
from interface_drawings import WHITE, circle, doc, rect  # noqa: E402
import generated_files  # noqa: E402

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
DRAWINGS = os.path.join(ROOT, "assets", "drawings", "puppy")
SKELETON = os.path.join(ROOT, "assets", "skeletons", "puppy.json")
TABLE = os.path.join(ROOT, "assets", "data", "animations", "PuppyAnimationsData.json")

BROWN = "#C68A52"
DARK = "#7A4E26"
LIGHT = "#F2D7B6"
INK = "#2B2118"
CUSHION = "#7FB7E8"
RIM = "#E5736A"


# --- drawings ------------------------------------------------------------------------------------

def body():
    """100 x 56: the round body seen from the side, a light belly and a dark patch on the back."""
    return doc(100, 56, [
        filled("M10 28C10 10 30 4 50 4C72 4 92 10 92 28C92 46 72 52 50 52C30 52 10 46 10 28Z", BROWN, shade(BROWN, 0.6), 4),
        filled("M24 38C30 48 70 48 78 38C70 44 32 44 24 38Z", LIGHT),
        ellipse(62, 16, 14, 8, DARK, -10, " opacity=\"0.8\""),
        ellipse(30, 14, 9, 4, WHITE, -15, " opacity=\"0.25\"")])


def head():
    """56 x 50: the head looking left: the light muzzle in front, a black nose, a smile and a
    pink tongue."""
    return doc(56, 50, [
        filled("M14 22C14 8 26 3 36 3C48 3 54 12 54 24C54 38 46 46 34 46C22 46 14 38 14 22Z", LIGHT, shade(LIGHT, 0.6), 3.5),
        filled("M3 30C3 22 10 18 20 18C30 18 34 26 34 32C34 40 26 44 18 44C9 44 3 38 3 30Z", WHITE, shade(LIGHT, 0.6), 3),
        ellipse(7, 25, 5, 4, INK, 0),
        ellipse(6, 23.5, 1.8, 1.1, WHITE, 0, " opacity=\"0.7\""),
        "<path d=\"M8 33Q14 38 22 34\" fill=\"none\" stroke=\"%s\" stroke-width=\"2.5\" stroke-linecap=\"round\"/>" % INK,
        filled("M13 35Q15 42 19 40Q21 37 19 34Z", "#F48FB1", shade("#F48FB1", 0.7), 1.5),
        ellipse(40, 36, 5, 3, "#F7A8A0", 0, " opacity=\"0.7\"")])


def ear():
    """22 x 34: a floppy ear hanging from its top."""
    return doc(22, 34, [filled("M6 3C14 1 20 6 19 16C18 26 14 32 9 32C4 32 2 24 3 14C3 8 3 4 6 3Z", DARK, shade(DARK, 0.6), 3)])


def tail():
    """38 x 14: the tail, a light tip at its end."""
    return doc(38, 14, [rect(2, 2, 34, 10, 5, BROWN, shade(BROWN, 0.6), 3), circle(31, 7, 4.5, LIGHT)])


def leg():
    """32 x 14: a leg from hip to paw."""
    return doc(32, 14, [rect(2, 2, 28, 10, 5, DARK, shade(DARK, 0.6), 3), ellipse(26, 7, 5, 5.5, shade(DARK, 1.25), 0)])


def eyes_open():
    """16 x 16: a round shiny eye."""
    return doc(16, 16, [circle(8, 8, 6.5, INK), circle(6, 5.5, 2.2, WHITE)])


def eyes_closed():
    """16 x 16: a sleeping eye, a curve."""
    return doc(16, 16, ["<path d=\"M2 8Q8 13 14 8\" fill=\"none\" stroke=\"%s\" stroke-width=\"2.5\" stroke-linecap=\"round\"/>" % INK])


def bed():
    """180 x 90: the round bed seen from the front: a soft cushion inside a rim, a paw on it."""
    paw = [ellipse(90, 70, 8, 6.5, WHITE, 0, " opacity=\"0.85\"")] + \
          [ellipse(90 + dx, 60 + dy, 3, 3.3, WHITE, 0, " opacity=\"0.85\"") for dx, dy in ((-9, 1), (-3, -3), (3, -3), (9, 1))]
    return doc(180, 90, [
        ellipse(90, 80, 86, 9, shade(RIM, 0.5), 0, " opacity=\"0.35\""),
        ellipse(90, 44, 84, 36, RIM, 0, " stroke=\"%s\" stroke-width=\"4\"" % shade(RIM, 0.6)),
        ellipse(90, 36, 64, 20, CUSHION, 0, " stroke=\"%s\" stroke-width=\"3\"" % shade(CUSHION, 0.6)),
        ellipse(70, 30, 22, 6, WHITE, -5, " opacity=\"0.35\""),
        filled("M8 46C16 70 50 80 90 80C130 80 164 70 172 46C166 62 130 72 90 72C50 72 14 62 8 46Z", shade(RIM, 0.8)),
        filled(heart_path(150, 54, 7), WHITE, None, 0, " opacity=\"0.6\"")] + paw)


def drawings():
    return {"body": body(), "head": head(), "ear": ear(), "tail": tail(), "leg": leg(),
            "eyes_open": eyes_open(), "eyes_closed": eyes_closed(), "bed": bed()}


# --- skeleton and animations ---------------------------------------------------------------------

def bob(bone, amount, duration, channel="translate"):
    half = duration / 2
    if channel == "translate":
        keys = [{"time": 0, "y": 0}, {"time": half, "y": amount}, {"time": duration, "y": 0}]
    else:
        keys = [{"time": 0, "angle": 0}, {"time": half, "angle": amount}, {"time": duration, "angle": 0}]
    return {bone: {channel: keys}}


def hold(bone, duration, angle=None, y=None):
    """Keeps a bone turned by `angle` or lowered by `y` through the whole animation."""
    timelines = {}
    if angle is not None:
        timelines["rotate"] = [{"time": 0, "angle": angle}, {"time": duration, "angle": angle}]
    if y is not None:
        timelines["translate"] = [{"time": 0, "y": y}, {"time": duration, "y": y}]
    return {bone: timelines}


def lying(duration, breath=0.0):
    """Lying down: body low, forelegs stretched ahead, hind legs tucked back, head resting."""
    body = {"body": {"translate": [{"time": 0, "y": -0.2}, {"time": duration / 2, "y": -0.2 + breath}, {"time": duration, "y": -0.2}]}}
    return [body, hold("leg_f", duration, angle=-75, y=-0.16), hold("leg_b", duration, angle=75, y=-0.16),
            hold("head", duration, angle=-8)]


def anim(duration, *parts, eyes_closed=False):
    bones = {}
    for part in parts:
        for bone, timelines in part.items():
            bones.setdefault(bone, {}).update(timelines)
    a = {"duration": duration, "bones": bones}
    if eyes_closed:
        a["slots"] = {"eyes": {"attachment": [{"time": 0, "name": "eyes_closed"}]}}
    return a


ANIMATIONS = {
    "idle0": anim(1.2, bob("body", 0.03, 1.2)),
    "idle1": anim(1.4, bob("tail", 30, 0.7, "rotate")),
    "idle2": anim(1.6, bob("head", 8, 1.6, "rotate")),
    "idle3": anim(2.4, bob("head", -10, 1.2, "rotate"), bob("tail", 25, 0.6, "rotate")),
    "walk": anim(0.6, bob("leg_f", 25, 0.6, "rotate"), bob("leg_b", -25, 0.6, "rotate"), bob("body", 0.05, 0.3)),
    "inTheAir": anim(0.7, bob("leg_f", -40, 0.7, "rotate"), bob("leg_b", 40, 0.7, "rotate")),
    "land": anim(0.3, bob("body", -0.08, 0.3)),
    "sleepStart": {"duration": 0.6, "slots": {"eyes": {"attachment": [{"time": 0.3, "name": "eyes_closed"}]}},
                   "bones": {"body": {"translate": [{"time": 0, "y": 0}, {"time": 0.6, "y": -0.2}]},
                             "leg_f": {"rotate": [{"time": 0, "angle": 0}, {"time": 0.6, "angle": -75}],
                                       "translate": [{"time": 0, "y": 0}, {"time": 0.6, "y": -0.16}]},
                             "leg_b": {"rotate": [{"time": 0, "angle": 0}, {"time": 0.6, "angle": 75}],
                                       "translate": [{"time": 0, "y": 0}, {"time": 0.6, "y": -0.16}]},
                             "head": {"rotate": [{"time": 0, "angle": 0}, {"time": 0.3, "angle": -20}, {"time": 0.6, "angle": -8}]}}},
    "sleep": anim(2.0, *lying(2.0, 0.025), eyes_closed=True),
    "sleepEnd": {"duration": 0.5,
                 "bones": {"body": {"translate": [{"time": 0, "y": -0.2}, {"time": 0.5, "y": 0}]},
                           "leg_f": {"rotate": [{"time": 0, "angle": -75}, {"time": 0.5, "angle": 0}],
                                     "translate": [{"time": 0, "y": -0.16}, {"time": 0.5, "y": 0}]},
                           "leg_b": {"rotate": [{"time": 0, "angle": 75}, {"time": 0.5, "angle": 0}],
                                     "translate": [{"time": 0, "y": -0.16}, {"time": 0.5, "y": 0}]},
                           "head": {"rotate": [{"time": 0, "angle": -8}, {"time": 0.25, "angle": 15}, {"time": 0.5, "angle": 0}]}}},
    "cuddle": anim(1.5, bob("head", -12, 0.75, "rotate"), bob("tail", 35, 0.5, "rotate")),
    "command": anim(1.2, bob("head", 10, 0.6, "rotate"), bob("body", 0.1, 0.6)),
    "pet": anim(1.4, bob("tail", 40, 0.35, "rotate"), bob("head", 6, 0.7, "rotate")),
}


def drawn(name, w, h, x=0.0, y=0.0):
    return {"shape": "rectangle", "drawing": "drawings/puppy/" + name, "width": w, "height": h, "x": x, "y": y}


def skeleton():
    return {
        "name": "puppy",
        "pages": ["puppy"],
        "bones": [
            {"name": "root"},
            {"name": "body", "parent": "root", "y": 0.45, "length": 0.6},
            {"name": "head", "parent": "body", "x": -0.45, "y": 0.3, "length": 0.4},
            {"name": "tail", "parent": "body", "x": 0.4, "y": 0.15, "rotation": 45, "length": 0.35},
            {"name": "leg_f", "parent": "root", "x": -0.28, "y": 0.3, "rotation": -90, "length": 0.3},
            {"name": "leg_b", "parent": "root", "x": 0.28, "y": 0.3, "rotation": -90, "length": 0.3},
        ],
        "slots": [
            {"name": "tail", "bone": "tail", "attachment": "tail"},
            {"name": "leg_b", "bone": "leg_b", "attachment": "leg"},
            {"name": "body", "bone": "body", "attachment": "body"},
            {"name": "leg_f", "bone": "leg_f", "attachment": "leg"},
            {"name": "head", "bone": "head", "attachment": "head"},
            {"name": "ear", "bone": "head", "attachment": "ear"},
            {"name": "eyes", "bone": "head", "attachment": "eyes_open"},
        ],
        "skins": {
            "default": {
                "tail": {"tail": drawn("tail", 0.38, 0.14, x=0.17)},
                "leg_b": {"leg": drawn("leg", 0.32, 0.14, x=0.15)},
                "leg_f": {"leg": drawn("leg", 0.32, 0.14, x=0.15)},
                "body": {"body": drawn("body", 1.0, 0.56)},
                "head": {"head": drawn("head", 0.56, 0.5, x=-0.04)},
                "ear": {"ear": drawn("ear", 0.2, 0.32, x=0.1, y=0.06)},
                "eyes": {"eyes_open": drawn("eyes_open", 0.13, 0.13, x=-0.08, y=0.08),
                         "eyes_closed": drawn("eyes_closed", 0.13, 0.13, x=-0.08, y=0.08)},
            }
        },
        "events": {},
        "animations": ANIMATIONS,
    }


def table():
    t = {name: {"track": 0, "refAni": name} for name in
         ["sleepStart", "sleep", "sleepEnd", "walk", "inTheAir", "land", "cuddle", "command", "pet"]}
    t["idles"] = [{"track": 0, "refAni": "idle%d" % i} for i in range(4)]
    return t


def text(data):
    return json.dumps(data, indent=1) + "\n"


def main():
    check = "--check" in sys.argv[1:]
    made = {os.path.join(DRAWINGS, name + ".svg"): svg for name, svg in drawings().items()}
    status = generated_files.finish(made, [DRAWINGS], check, __file__)
    # The skeletons' and tables' folders hold other generators' files: only these are checked.
    return max(status, generated_files.finish({SKELETON: text(skeleton()), TABLE: text(table())}, [], check, __file__))


if __name__ == "__main__":
    sys.exit(main())
