#!/usr/bin/env python3
"""Writes the garden's plant skeleton (assets/skeletons/plant.json) from the plant catalogue.

    python3 tools/content/plant_skeleton.py        # from the repository root

The catalogue (assets/data/gardening/PlantsDataset.json) gives every kind its fruit's
drawing (its "plantSprite"; tools/content/garden_drawings.py draws them). The skeleton has one bone for the plant and one for its fruit;
the default skin holds the stem and the leaves every kind shares, and one skin per kind
name holds that kind's fruit. Its animations:

- "idle" (a slow sway) and "tap" (a squash when the plant is tapped);
- "grow_0" .. "grow_2": the plant shooting up to the size of its stage (a sprout without
  fruit, a bush with a small fruit, the full plant), with an overshoot;
- "stage_0", "stage_1": the grown stage breathing, looped until the next stage;
- the watered plant's "double_grow_1", "double_grow_2", "double_stage_0" .. "double_stage_2"
  (looped) and "double_appear_0" .. "double_appear_2" (the can's splash): the same sizes
  with darker, wet leaves and drops running down its sides.
"""
import json
import os

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
CATALOGUE = os.path.join(ROOT, "assets", "data", "gardening", "PlantsDataset.json")
OUT = os.path.join(ROOT, "assets", "skeletons", "plant.json")

# Size of the plant and of its fruit at each growth stage.
STAGE_SIZE = [0.6, 0.85, 1.1]
FRUIT_SIZE = [0.0, 0.55, 1.0]
EASE = [0.4, 0, 0.6, 1]
LEAF = "#66BB6A"
WET_LEAF = "#3E9E5A"
DROP = "#4FC3F7"


def scale_keys(keys):
    """[(time, x, y)] as bone scale keys, eased between them."""
    out = [{"time": t, "x": x, "y": y, "curve": EASE} for t, x, y in keys]
    del out[-1]["curve"]
    return out


def grow(stage, wet):
    """The plant shooting up from the size of the stage before to this stage's size."""
    start = STAGE_SIZE[stage - 1] if stage > 0 else 0.1
    end = STAGE_SIZE[stage]
    fruit_start = FRUIT_SIZE[stage - 1] if stage > 0 else 0.0
    fruit_end = FRUIT_SIZE[stage]
    over = end * 1.12
    anim = {"duration": 0.8, "bones": {
        "grow": {"scale": scale_keys([(0, start, start), (0.25, start * 1.1, start * 0.85),
                                       (0.55, over, over * 1.05), (0.8, end, end)])},
        "fruit": {"scale": scale_keys([(0, fruit_start, fruit_start), (0.4, fruit_start, fruit_start),
                                        (0.65, fruit_end * 1.2, fruit_end * 1.2), (0.8, fruit_end, fruit_end)])},
    }}
    if wet:
        wet_look(anim)
    return anim


def stage_loop(stage, wet):
    """The grown stage breathing gently, looped until the plant grows on."""
    size = STAGE_SIZE[stage]
    fruit = FRUIT_SIZE[stage]
    anim = {"duration": 1.6, "bones": {
        "grow": {"scale": scale_keys([(0, size, size), (0.8, size * 1.03, size * 1.05), (1.6, size, size)])},
        "fruit": {"scale": scale_keys([(0, fruit, fruit), (0.8, fruit * 1.06, fruit * 1.06), (1.6, fruit, fruit)])},
    }}
    if wet:
        wet_look(anim)
    return anim


def appear(stage):
    """The can's splash: the plant ducks and springs back, wet."""
    size = STAGE_SIZE[stage]
    fruit = FRUIT_SIZE[stage]
    anim = {"duration": 0.6, "bones": {
        "grow": {"scale": scale_keys([(0, size, size), (0.15, size * 1.15, size * 0.8),
                                       (0.4, size * 0.95, size * 1.1), (0.6, size, size)])},
        "fruit": {"scale": scale_keys([(0, fruit, fruit), (0.6, fruit, fruit)])},
    }}
    wet_look(anim, 0.6)
    return anim


def wet_look(anim, length=None):
    """Wet leaves and two drops running down the plant's sides."""
    length = length or anim["duration"]
    anim["slots"] = {
        "leaves": {"color": [{"time": 0, "color": WET_LEAF}]},
        "drop_l": {"attachment": [{"time": 0, "name": "drop"}],
                   "color": [{"time": 0, "color": DROP + "00"}, {"time": length * 0.3, "color": DROP},
                             {"time": length, "color": DROP + "00"}]},
        "drop_r": {"attachment": [{"time": 0, "name": "drop"}],
                   "color": [{"time": 0, "color": DROP}, {"time": length * 0.7, "color": DROP + "00"},
                             {"time": length, "color": DROP}]},
    }
    anim["bones"]["drop_l"] = {"translate": [{"time": 0, "x": 0, "y": 0.5}, {"time": length, "x": 0, "y": -0.6}]}
    anim["bones"]["drop_r"] = {"translate": [{"time": 0, "x": 0, "y": 0.0}, {"time": length * 0.7, "x": 0, "y": -0.9},
                                             {"time": length * 0.7, "x": 0, "y": 0.6}, {"time": length, "x": 0, "y": 0.0}]}


# The skeleton's attachment shapes are fewer than the looks' shapes.
SHAPES = {"Triangle": "triangle", "Ellipse": "ellipse", "Capsule": "capsule", "RoundedRectangle": "rounded",
          "Rectangle": "rectangle", "Diamond": "triangle", "Heart": "ellipse", "Star": "rounded"}


def main():
    with open(CATALOGUE, encoding="utf-8") as f:
        plants = json.load(f)["plantDataArray"]
    skins = {
        "default": {
            "stem": {"stem": {"shape": "capsule", "color": "#FFFFFF", "width": 0.3, "height": 1.6, "y": 0.8,
                              "drawing": "drawings/garden/stem"}},
            "leaves": {"leaves": {"shape": "ellipse", "color": "#FFFFFF", "width": 1.5, "height": 0.5, "y": 0.45,
                                  "drawing": "drawings/garden/leaves"}},
            "drop_l": {"drop": {"shape": "ellipse", "color": "#FFFFFF", "width": 0.3, "height": 0.4,
                                "drawing": "drawings/garden/drop"}},
            "drop_r": {"drop": {"shape": "ellipse", "color": "#FFFFFF", "width": 0.3, "height": 0.4,
                                "drawing": "drawings/garden/drop"}},
        }
    }
    for plant in plants:
        look = plant["plantSprite"]
        width, height = look.get("size", [1.7, 1.7])
        fruit = {"shape": SHAPES.get(look.get("shape"), "ellipse"), "color": look.get("color", "#FFFFFF"),
                 "width": width, "height": height, "y": 0.0}
        if "drawing" in look:
            fruit.update({"color": "#FFFFFF", "drawing": look["drawing"]})
        else:
            fruit["label"] = plant["type"]
        skins[plant["type"]] = {"fruit": {"fruit": fruit}}
    skeleton = {
        "name": "plant",
        "pages": None,
        "bones": [
            {"name": "root"},
            {"name": "grow", "parent": "root"},
            {"name": "plant", "parent": "grow"},
            {"name": "fruit", "parent": "plant", "y": 1.5},
            {"name": "drop_l", "parent": "grow", "x": -1.0, "y": 0.8},
            {"name": "drop_r", "parent": "grow", "x": 1.0, "y": 0.8},
        ],
        "slots": [
            {"name": "stem", "bone": "plant", "attachment": "stem"},
            {"name": "leaves", "bone": "plant", "attachment": "leaves", "color": LEAF},
            {"name": "fruit", "bone": "fruit", "attachment": "fruit"},
            {"name": "drop_l", "bone": "drop_l"},
            {"name": "drop_r", "bone": "drop_r"},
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
    animations = skeleton["animations"]
    for stage in range(3):
        animations["grow_%d" % stage] = grow(stage, False)
        animations["double_stage_%d" % stage] = stage_loop(stage, True)
        animations["double_appear_%d" % stage] = appear(stage)
    for stage in range(2):
        animations["stage_%d" % stage] = stage_loop(stage, False)
        animations["double_grow_%d" % (stage + 1)] = grow(stage + 1, True)
    del skeleton["pages"]
    with open(OUT, "w", encoding="utf-8") as f:
        json.dump(skeleton, f, indent=1)
        f.write("\n")


if __name__ == "__main__":
    main()
