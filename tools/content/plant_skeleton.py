#!/usr/bin/env python3
"""Writes the garden's plant skeleton (assets/skeletons/plant.json) from the plant catalogue.

    python3 tools/content/plant_skeleton.py        # from the repository root

The catalogue (assets/data/gardening/PlantsDataset.json) gives every kind its colour and
shape (its "plantSprite"). The skeleton has one bone for the plant and one for its fruit;
the default skin holds the stem and the leaves every kind shares, and one skin per kind
name holds that kind's fruit. Its animations are placeholder motions: "idle" (a slow sway)
and "tap" (a squash when the plant is tapped).
"""
import json
import os

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
CATALOGUE = os.path.join(ROOT, "assets", "data", "gardening", "PlantsDataset.json")
OUT = os.path.join(ROOT, "assets", "skeletons", "plant.json")

# The skeleton's attachment shapes are fewer than the looks' shapes.
SHAPES = {"Triangle": "triangle", "Ellipse": "ellipse", "Capsule": "capsule", "RoundedRectangle": "rounded",
          "Rectangle": "rectangle", "Diamond": "triangle", "Heart": "ellipse", "Star": "rounded"}


def main():
    with open(CATALOGUE, encoding="utf-8") as f:
        plants = json.load(f)["plantDataArray"]
    skins = {
        "default": {
            "stem": {"stem": {"shape": "capsule", "color": "#4CAF50", "width": 0.3, "height": 1.6, "y": 0.8}},
            "leaves": {"leaves": {"shape": "ellipse", "color": "#66BB6A", "width": 1.5, "height": 0.5, "y": 0.45}},
        }
    }
    for plant in plants:
        look = plant["plantSprite"]
        width, height = look.get("size", [1.7, 1.7])
        skins[plant["type"]] = {
            "fruit": {"fruit": {"shape": SHAPES.get(look.get("shape"), "ellipse"), "color": look.get("color", "#FFFFFF"),
                                "width": width, "height": height, "y": 0.0, "label": plant["type"]}}
        }
    skeleton = {
        "name": "plant",
        "pages": None,
        "bones": [
            {"name": "root"},
            {"name": "plant", "parent": "root"},
            {"name": "fruit", "parent": "plant", "y": 1.5},
        ],
        "slots": [
            {"name": "stem", "bone": "plant", "attachment": "stem"},
            {"name": "leaves", "bone": "plant", "attachment": "leaves"},
            {"name": "fruit", "bone": "fruit", "attachment": "fruit"},
        ],
        "skins": skins,
        "animations": {
            "idle": {"duration": 2.0, "bones": {"plant": {"rotate": [
                {"time": 0, "angle": 0, "curve": [0.4, 0, 0.6, 1]}, {"time": 0.5, "angle": 3, "curve": [0.4, 0, 0.6, 1]},
                {"time": 1.5, "angle": -3, "curve": [0.4, 0, 0.6, 1]}, {"time": 2.0, "angle": 0}]}}},
            "tap": {"duration": 0.35, "bones": {"plant": {"scale": [
                {"time": 0, "x": 1, "y": 1}, {"time": 0.15, "x": 1.12, "y": 0.9}, {"time": 0.35, "x": 1, "y": 1}]}}},
        },
    }
    del skeleton["pages"]
    with open(OUT, "w", encoding="utf-8") as f:
        json.dump(skeleton, f, indent=1)
        f.write("\n")


if __name__ == "__main__":
    main()
