#!/usr/bin/env python3
"""Writes assets/skeletons/skin_combiner.json: the skin combiner tool's creature skeleton.

Eighteen skins, one per creature skin name, each with its own colours, ears, tail and
markings. Every slot's attachment is named after its slot, so the tool can take any
slot's attachment from another skin by the slot's name.
"""
import json
import pathlib

OUT = pathlib.Path(__file__).resolve().parents[2] / "assets" / "skeletons" / "skin_combiner.json"

# name: body colour, accent colour, ear (shape, width, height), tail (shape, width, height), belly shape
SKINS = [
    ("bunny", "#F5F5F5", "#F8BBD0", ("ellipse", 0.2, 0.62), ("ellipse", 0.22, 0.22), "ellipse"),
    ("cat", "#FFB74D", "#FFE0B2", ("triangle", 0.3, 0.34), ("capsule", 0.6, 0.12), "ellipse"),
    ("cheetah", "#FDD835", "#5D4037", ("triangle", 0.24, 0.26), ("capsule", 0.7, 0.1), "rounded"),
    ("cow", "#FFFFFF", "#212121", ("ellipse", 0.34, 0.18), ("capsule", 0.5, 0.08), "rectangle"),
    ("deer", "#A1887F", "#EFEBE9", ("ellipse", 0.26, 0.4), ("ellipse", 0.18, 0.16), "ellipse"),
    ("dragon", "#43A047", "#C5E1A5", ("triangle", 0.22, 0.48), ("triangle", 0.7, 0.3), "rounded"),
    ("elephant", "#90A4AE", "#CFD8DC", ("ellipse", 0.56, 0.6), ("capsule", 0.4, 0.07), "ellipse"),
    ("hamster", "#FFCC80", "#FFF3E0", ("ellipse", 0.2, 0.2), ("ellipse", 0.1, 0.1), "ellipse"),
    ("horse", "#8D6E63", "#3E2723", ("triangle", 0.2, 0.36), ("capsule", 0.62, 0.2), "rectangle"),
    ("panda", "#FAFAFA", "#263238", ("ellipse", 0.28, 0.28), ("ellipse", 0.16, 0.16), "ellipse"),
    ("platypus", "#00897B", "#FF8F00", ("ellipse", 0.14, 0.14), ("rounded", 0.5, 0.26), "rounded"),
    ("puppy", "#D7A86E", "#6D4C41", ("ellipse", 0.24, 0.5), ("capsule", 0.42, 0.12), "ellipse"),
    ("sheep", "#ECEFF1", "#424242", ("ellipse", 0.3, 0.16), ("ellipse", 0.24, 0.24), "rounded"),
    ("unicorn", "#F3E5F5", "#BA68C8", ("triangle", 0.2, 0.32), ("capsule", 0.6, 0.22), "ellipse"),
    ("zebra", "#FFFFFF", "#000000", ("triangle", 0.22, 0.34), ("capsule", 0.5, 0.08), "rectangle"),
    ("bear", "#795548", "#D7CCC8", ("ellipse", 0.26, 0.26), ("ellipse", 0.14, 0.14), "ellipse"),
    ("boar", "#6D4C41", "#F48FB1", ("triangle", 0.26, 0.24), ("capsule", 0.3, 0.06), "rounded"),
    ("unicat", "#80DEEA", "#FFF176", ("triangle", 0.32, 0.38), ("capsule", 0.64, 0.16), "ellipse"),
]

BONES = [
    {"name": "root"},
    {"name": "body", "parent": "root", "y": 0.9, "length": 0.8},
    {"name": "head", "parent": "body", "y": 0.85, "length": 0.7},
    {"name": "ear_l", "parent": "head", "x": -0.3, "y": 0.7},
    {"name": "ear_r", "parent": "head", "x": 0.3, "y": 0.7},
    {"name": "arm_l", "parent": "body", "x": -0.5, "y": 0.35, "rotation": 200, "length": 0.45},
    {"name": "arm_r", "parent": "body", "x": 0.5, "y": 0.35, "rotation": -20, "length": 0.45},
    {"name": "leg_l", "parent": "root", "x": -0.28, "y": 0.95, "rotation": -90, "length": 0.5},
    {"name": "leg_r", "parent": "root", "x": 0.28, "y": 0.95, "rotation": -90, "length": 0.5},
    {"name": "tail", "parent": "body", "x": 0.55, "y": 0.1, "rotation": 20},
]

SLOTS = ["tail", "leg_l", "leg_r", "body", "belly", "arm_l", "arm_r", "ear_l", "ear_r", "head",
         "muzzle", "eye_l", "eye_r", "nose"]
SLOT_BONES = {"belly": "body", "muzzle": "head", "eye_l": "head", "eye_r": "head", "nose": "head"}


def region(shape, color, width, height, x=0.0, y=0.0, rotation=0.0):
    attachment = {"type": "region", "shape": shape, "color": color, "width": width, "height": height}
    if x:
        attachment["x"] = x
    if y:
        attachment["y"] = y
    if rotation:
        attachment["rotation"] = rotation
    return attachment


def skin(body, accent, ear, tail, belly):
    ear_shape, ear_w, ear_h = ear
    tail_shape, tail_w, tail_h = tail
    parts = {
        "tail": region(tail_shape, accent, tail_w, tail_h, x=tail_w / 2),
        "leg_l": region("capsule", body, 0.5, 0.22, x=0.25),
        "leg_r": region("capsule", body, 0.5, 0.22, x=0.25),
        "body": region("ellipse", body, 1.2, 1.05, y=0.4),
        "belly": region(belly, accent, 0.6, 0.5, y=0.3),
        "arm_l": region("capsule", body, 0.45, 0.18, x=0.22),
        "arm_r": region("capsule", body, 0.45, 0.18, x=0.22),
        "ear_l": region(ear_shape, accent, ear_w, ear_h, y=ear_h / 3, rotation=10),
        "ear_r": region(ear_shape, accent, ear_w, ear_h, y=ear_h / 3, rotation=-10),
        "head": region("ellipse", body, 1.0, 0.88, y=0.3),
        "muzzle": region("ellipse", accent, 0.46, 0.26, y=0.12),
        "eye_l": region("ellipse", "#202020", 0.13, 0.17, x=-0.17, y=0.38),
        "eye_r": region("ellipse", "#202020", 0.13, 0.17, x=0.17, y=0.38),
        "nose": region("ellipse", "#3E2723", 0.12, 0.08, y=0.2),
    }
    return {slot: {slot: parts[slot]} for slot in SLOTS}


def main():
    data = {
        "name": "skin_combiner",
        "bones": BONES,
        "slots": [{"name": s, "bone": SLOT_BONES.get(s, s), "attachment": s} for s in SLOTS],
        "skins": {name: skin(*rest) for name, *rest in SKINS},
        "animations": {"idle": {"duration": 1.0, "bones": {"head": {"rotate": [
            {"time": 0, "angle": 0}, {"time": 0.5, "angle": 4}, {"time": 1.0, "angle": 0}]}}}},
    }
    OUT.write_text(json.dumps(data, indent=1) + "\n")
    print(f"wrote {OUT}")


if __name__ == "__main__":
    main()
