#!/usr/bin/env python3
"""Writes the pet puppy's placeholder skeleton (assets/skeletons/puppy.json) and its
animation table (assets/data/animations/PuppyAnimationsData.json): a small dog of labelled
shapes whose animations bob, wag and lie down; their lengths are the puppy's timings."""
import json
import os

ROOT = os.path.join(os.path.dirname(__file__), "..", "..")
SKELETON = os.path.join(ROOT, "assets", "skeletons", "puppy.json")
TABLE = os.path.join(ROOT, "assets", "data", "animations", "PuppyAnimationsData.json")


def shape(kind, color, w, h, x=0.0, y=0.0):
    return {"shape": kind, "color": color, "width": w, "height": h, "x": x, "y": y}


def bob(bone, amount, duration, channel="translate"):
    half = duration / 2
    if channel == "translate":
        keys = [{"time": 0, "y": 0}, {"time": half, "y": amount}, {"time": duration, "y": 0}]
    else:
        keys = [{"time": 0, "angle": 0}, {"time": half, "angle": amount}, {"time": duration, "angle": 0}]
    return {bone: {channel: keys}}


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
    "sleepStart": anim(0.6, bob("head", -20, 0.6, "rotate"), eyes_closed=True),
    "sleep": anim(2.0, bob("body", -0.02, 2.0), eyes_closed=True),
    "sleepEnd": anim(0.5, bob("head", 15, 0.5, "rotate")),
    "cuddle": anim(1.5, bob("head", -12, 0.75, "rotate"), bob("tail", 35, 0.5, "rotate")),
    "command": anim(1.2, bob("head", 10, 0.6, "rotate"), bob("body", 0.1, 0.6)),
    "pet": anim(1.4, bob("tail", 40, 0.35, "rotate"), bob("head", 6, 0.7, "rotate")),
}


def skeleton():
    brown, dark, light = "#C68A52", "#7A4E26", "#F2D7B6"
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
                "tail": {"tail": shape("capsule", brown, 0.35, 0.1, x=0.17)},
                "leg_b": {"leg": shape("capsule", dark, 0.3, 0.12, x=0.15)},
                "leg_f": {"leg": shape("capsule", dark, 0.3, 0.12, x=0.15)},
                "body": {"body": shape("ellipse", brown, 0.95, 0.5)},
                "head": {"head": shape("ellipse", light, 0.48, 0.42)},
                "ear": {"ear": shape("ellipse", dark, 0.18, 0.3, x=0.12, y=0.12)},
                "eyes": {"eyes_open": shape("ellipse", "#202020", 0.2, 0.07, x=-0.06, y=0.04),
                         "eyes_closed": shape("rectangle", "#202020", 0.2, 0.02, x=-0.06, y=0.04)},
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


def write(path, data):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as out:
        json.dump(data, out, indent=1)
        out.write("\n")


if __name__ == "__main__":
    write(SKELETON, skeleton())
    write(TABLE, table())
