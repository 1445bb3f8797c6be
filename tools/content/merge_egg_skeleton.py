#!/usr/bin/env python3
"""Writes the merge game's egg skeleton, assets/minigames/merge/MergeEgg.json.

    python3 tools/content/merge_egg_skeleton.py        # from the repository root

It takes each kind's shell (a drawing with the kind's pattern) from the room egg (assets/skeletons/
creature_egg.json, written by creature_skeletons.py), so a merge egg looks like that kind's
room egg, and names its skins after the kinds alone ("strawberry", ...). The "crack" slot
holds the four crack stages "crack1" to "crack4"; the default skin carries the cradle the
room egg rests in ("cradleBack" behind the shell, "bedFront" in front), which the merge
game hides. One animation, "eggTap", wobbles the egg.
"""
import json
import os

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
SOURCE = os.path.join(ROOT, "assets", "skeletons", "creature_egg.json")
TARGET = os.path.join(ROOT, "assets", "minigames", "merge", "MergeEgg.json")



def crack_stages(shell):
    """Stages 1 to 4 of the room egg's cracks (drawings over the whole shell), each
    showing every crack so far."""
    stages = {}
    for i in range(1, 5):
        look = {key: shell[key] for key in ("width", "height", "x", "y") if key in shell}
        stages["crack%d" % i] = {"type": "region", "shape": "rectangle", "color": "#FFFFFF", **look,
                                 "drawing": "drawings/creatures/egg/crack_%d" % i}
    return stages


def main():
    with open(SOURCE) as f:
        egg = json.load(f)
    skins = {
        "default": {
            "cradleBack": {"cradleBack": {"type": "region", "shape": "rounded", "color": "#B07A4A",
                                          "width": 1.2, "height": 0.5, "y": 0.25}},
            "bedFront": {"bedFront": {"type": "region", "shape": "rounded", "color": "#D9A066",
                                      "width": 1.3, "height": 0.3, "y": 0.1}},
        }
    }
    for name, skin in egg["skins"].items():
        if not name.endswith(" egg"):
            continue
        kind = name[: -len(" egg")]
        skins[kind] = {"shell": skin["shell"]}
        skins[kind]["crack"] = crack_stages(skin["shell"]["shell"])
    skeleton = {
        "name": "MergeEgg",
        "pages": egg.get("pages", ["creature_egg"]),
        "bones": [{"name": "root"}, {"name": "egg", "parent": "root"}],
        "slots": [
            {"name": "cradleBack", "bone": "root", "attachment": "cradleBack"},
            {"name": "shell", "bone": "egg", "attachment": "shell"},
            {"name": "crack", "bone": "egg"},
            {"name": "bedFront", "bone": "root", "attachment": "bedFront"},
        ],
        "skins": skins,
        "animations": {
            "eggTap": {
                "duration": 0.4,
                "bones": {"egg": {
                    "translate": [{"time": 0, "y": 0}, {"time": 0.2, "y": 0.15}, {"time": 0.4, "y": 0}],
                    "rotate": [{"time": 0, "angle": 0}, {"time": 0.1, "angle": 8}, {"time": 0.3, "angle": -8},
                               {"time": 0.4, "angle": 0}],
                }},
            }
        },
    }
    with open(TARGET, "w") as f:
        json.dump(skeleton, f, indent=1)
        f.write("\n")


if __name__ == "__main__":
    main()
