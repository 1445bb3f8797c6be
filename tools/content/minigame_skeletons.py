#!/usr/bin/env python3
"""Writes the skeletons of the jumper's power-ups, drawn with the drawings of
minigame_drawings.py: assets/skeletons/jumper_rocket.json (idle, start, active, end) and
assets/skeletons/jumper_trampoline.json (idle, jump).

    python3 tools/content/minigame_skeletons.py          # from the repository root
    python3 tools/content/minigame_skeletons.py --check  # lists what differs, changes nothing

Both stand on their root, the platform's top: the rocket's body rises from it with its
flame under the body's bottom, the trampoline's bed lies over its frame.
"""
import json
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import generated_files  # noqa: E402

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
SKELETONS = os.path.join(ROOT, "assets", "skeletons")
DRAWINGS = "drawings/minigames/"


def drawn(name, width, height, x=0.0, y=0.0):
    return {"shape": "rounded", "color": "#FFFFFF", "width": width, "height": height, "x": x, "y": y,
            "drawing": DRAWINGS + name}


def keys(kind, *frames):
    """Bone keys: translate/scale frames (time, x, y), rotate frames (time, angle)."""
    if kind == "rotate":
        return [{"time": t, "angle": a} for t, a in frames]
    return [{"time": t, "x": x, "y": y} for t, x, y in frames]


def rocket():
    return {
        "name": "jumper_rocket",
        "bones": [{"name": "root"}, {"name": "body", "parent": "root"}, {"name": "flame", "parent": "body"}],
        "slots": [{"name": "flame", "bone": "flame"}, {"name": "body", "bone": "body", "attachment": "body"}],
        "skins": {"default": {"body": {"body": drawn("jumper_rocket", 0.6, 1.0, y=0.5)},
                              "flame": {"flame": drawn("jumper_rocket_flame", 0.36, 0.45, y=-0.2)}}},
        "animations": {
            # Waiting on its platform: a slow bob.
            "idle": {"duration": 1.2, "bones": {"body": {"translate": keys("translate", (0, 0, 0), (0.6, 0, 0.03),
                                                                            (1.2, 0, 0))}},
                     "slots": {"flame": {"attachment": [{"time": 0, "name": None}]}}},
            # The engine lights: a squash, a stretch and the flame.
            "start": {"duration": 0.5,
                      "bones": {"body": {"scale": keys("scale", (0, 1.0, 1.0), (0.15, 1.12, 0.88), (0.35, 0.94, 1.1),
                                                       (0.5, 1.0, 1.0))},
                                "flame": {"scale": keys("scale", (0, 0.3, 0.3), (0.3, 0.3, 0.3), (0.5, 1.0, 1.0))}},
                      "slots": {"flame": {"attachment": [{"time": 0, "name": None}, {"time": 0.3, "name": "flame"}]}}},
            # Flying: the flame flickers and the body shakes.
            "active": {"duration": 0.3,
                       "bones": {"flame": {"scale": keys("scale", (0, 0.9, 0.8), (0.15, 1.1, 1.3), (0.3, 0.9, 0.8))},
                                 "body": {"translate": keys("translate", (0, -0.02, 0), (0.15, 0.02, 0),
                                                            (0.3, -0.02, 0))}},
                       "slots": {"flame": {"attachment": [{"time": 0, "name": "flame"}]}}},
            # The engine shuts off: the flame shrinks away.
            "end": {"duration": 0.6,
                    "bones": {"flame": {"scale": keys("scale", (0, 1.0, 1.0), (0.5, 0.1, 0.1))}},
                    "slots": {"flame": {"attachment": [{"time": 0, "name": "flame"}, {"time": 0.5, "name": None}]}}},
        },
    }


def trampoline():
    return {
        "name": "jumper_trampoline",
        "bones": [{"name": "root"}, {"name": "bed", "parent": "root", "y": 0.27}],
        "slots": [{"name": "frame", "bone": "root", "attachment": "frame"}, {"name": "bed", "bone": "bed",
                                                                               "attachment": "bed"}],
        "skins": {"default": {"frame": {"frame": drawn("jumper_trampoline", 0.8, 0.3, y=0.15)},
                              "bed": {"bed": drawn("jumper_trampoline_bed", 0.7, 0.12)}}},
        "animations": {
            # Ready: the bed breathes a little.
            "idle": {"duration": 1.0, "bones": {"bed": {"scale": keys("scale", (0, 1.0, 1.0), (0.5, 1.0, 1.25),
                                                                      (1.0, 1.0, 1.0))}}},
            # A creature lands: the bed gives way, throws it up and settles.
            "jump": {"duration": 0.5,
                     "bones": {"bed": {"translate": keys("translate", (0, 0, 0), (0.1, 0, -0.1), (0.25, 0, 0.07),
                                                         (0.5, 0, 0)),
                                       "scale": keys("scale", (0, 1.0, 1.0), (0.1, 1.08, 0.7), (0.25, 0.96, 1.2),
                                                     (0.5, 1.0, 1.0))}}},
        },
    }


def made():
    out = {}
    for data in (rocket(), trampoline()):
        out[os.path.join(SKELETONS, data["name"] + ".json")] = json.dumps(data, indent=1) + "\n"
    return out


def main():
    return generated_files.finish(made(), [], "--check" in sys.argv[1:], __file__)


if __name__ == "__main__":
    sys.exit(main())
