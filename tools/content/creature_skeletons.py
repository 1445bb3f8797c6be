#!/usr/bin/env python3
"""Writes the creature skeletons under assets/skeletons/ from the looks table.

    python3 tools/content/creature_skeletons.py        # from the repository root

The looks table (assets/data/creatures/CreatureLooks.json) gives every kind its colours,
ears, marking and default outfit. Three skeletons come out of it:
  creature.json          the adult: skins "toddler/baby K" and "toddler/baby K dressup"
  creature_egg.json      the egg: skins "K egg", with three crack stages
  creature_newborn.json  the newborn: skins "newborn/baby K newborn"
The adult also carries the template skins of wearable items ("clothes/<ClothType>",
"makeup/<MakeUpType>"): invisible placements on the clothing and face slots that an item's
pictures replace. Their slot attachment data, which names each type's places in order,
is written beside them (assets/data/appearance/), so the two never disagree. Then come
the animation tables that name the adult's and the puppy's animations
(assets/data/animations/). The animations are simple placeholder motions: enough to see
what a creature is doing.
"""
import json
import os
import re
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import creature_drawings  # noqa: E402
import generated_files  # noqa: E402

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
LOOKS = os.path.join(ROOT, "assets", "data", "creatures", "CreatureLooks.json")
SKELETONS = os.path.join(ROOT, "assets", "skeletons")
TABLES = os.path.join(ROOT, "assets", "data", "animations")
APPEARANCE = os.path.join(ROOT, "assets", "data", "appearance")
DRAWINGS_ROOT = os.path.join(ROOT, "assets", "drawings", "creatures")
ANIMATION_HEADER = os.path.join(ROOT, "game", "framework", "animation", "AnimalAnimationsData.h")


def att(shape, color, w, h, x=0.0, y=0.0, rotation=0.0, label=None, kind="region"):
    a = {"type": kind, "shape": shape, "color": color, "width": w, "height": h}
    if x:
        a["x"] = x
    if y:
        a["y"] = y
    if rotation:
        a["rotation"] = rotation
    if label:
        a["label"] = label
    return a


def darker(color, f=0.7):
    c = color.lstrip("#")
    r, g, b = (int(c[i:i + 2], 16) for i in (0, 2, 4))
    return "#%02X%02X%02X" % (int(r * f), int(g * f), int(b * f))


# Ears: (shape, width, height, x offset from the head's centre, y, rotation of the left ear).
EARS = {
    "round": ("ellipse", 0.28, 0.28, 0.3, 0.38, 0),
    "pointy": ("triangle", 0.3, 0.38, 0.28, 0.42, 15),
    "floppy": ("capsule", 0.4, 0.16, 0.42, 0.2, 60),
    "big": ("ellipse", 0.42, 0.42, 0.36, 0.42, 0),
    "long": ("capsule", 0.62, 0.16, 0.18, 0.62, 80),
    "leaf": ("ellipse", 0.34, 0.14, 0.14, 0.5, 45),
    "antenna": ("capsule", 0.42, 0.06, 0.14, 0.55, 70),
    "horn": ("triangle", 0.16, 0.42, 0.0, 0.55, 0),
    "spike": ("triangle", 0.2, 0.3, 0.22, 0.48, 20),
    "wing": ("ellipse", 0.4, 0.2, 0.44, 0.25, -30),
    "tuft": ("triangle", 0.22, 0.22, 0.12, 0.46, 10),
    "fin": ("triangle", 0.3, 0.3, 0.42, 0.2, 60),
    "cloud": ("ellipse", 0.36, 0.26, 0.34, 0.34, 0),
    "flame": ("triangle", 0.22, 0.44, 0.16, 0.52, 12),
    "petal": ("ellipse", 0.2, 0.36, 0.3, 0.4, 30),
    "cap": ("rounded", 0.9, 0.3, 0.0, 0.42, 0),
    "bell": ("triangle", 0.26, 0.3, 0.3, 0.4, 0),
    "crystal": ("triangle", 0.18, 0.36, 0.2, 0.5, 8),
}

# Markings: up to three attachments, each (slot, shape, width, height, x, y, rotation, colour key).
# Slots on the body are in its space (centre y 0.4), on the head in the head's (centre y 0.3).
def markings(style, body, accent):
    dark = darker(body, 0.55)
    spots = lambda slot, s, c: [(slot, "ellipse", s, s, -0.22, 0.5, 0, c), (slot, "ellipse", s * 0.8, s * 0.8, 0.2, 0.3, 0, c),
                                (slot, "ellipse", s * 0.7, s * 0.7, 0.05, 0.62, 0, c)]
    table = {
        "dots": spots("body", 0.14, accent if accent != "#4CAF50" else "#FFF59D"),
        "spots": spots("body", 0.18, accent),
        "freckles": [("head", "ellipse", 0.06, 0.06, -0.2, 0.18, 0, dark), ("head", "ellipse", 0.06, 0.06, 0.2, 0.18, 0, dark),
                     ("head", "ellipse", 0.05, 0.05, 0.0, 0.14, 0, dark)],
        "goggles": [("head", "ellipse", 0.2, 0.2, -0.14, 0.34, 0, accent), ("head", "ellipse", 0.2, 0.2, 0.14, 0.34, 0, accent),
                    ("head", "rectangle", 0.7, 0.04, 0.0, 0.34, 0, dark)],
        "patch": [("head", "ellipse", 0.18, 0.16, 0.15, 0.34, 0, accent), ("head", "rectangle", 0.8, 0.03, 0.0, 0.4, -20, accent)],
        "heart": [("body", "triangle", 0.3, 0.22, 0.0, 0.36, 180, "#E91E63"), ("body", "ellipse", 0.17, 0.17, -0.07, 0.46, 0, "#E91E63"),
                  ("body", "ellipse", 0.17, 0.17, 0.07, 0.46, 0, "#E91E63")],
        "wings": [("back", "ellipse", 0.5, 0.7, -0.55, 0.5, 25, accent), ("back", "ellipse", 0.5, 0.7, 0.55, 0.5, -25, accent)],
        "star": [("body", "triangle", 0.34, 0.3, 0.0, 0.42, 0, accent), ("body", "triangle", 0.34, 0.3, 0.0, 0.36, 180, accent)],
        "stars": [("body", "triangle", 0.16, 0.14, -0.2, 0.5, 0, accent), ("body", "triangle", 0.16, 0.14, 0.2, 0.3, 0, accent),
                  ("body", "triangle", 0.12, 0.1, 0.05, 0.62, 0, accent)],
        "crescent": [("head", "ellipse", 0.3, 0.3, 0.0, 0.62, 0, accent), ("head", "ellipse", 0.24, 0.26, 0.08, 0.66, 0, body)],
        "blush": [("head", "ellipse", 0.14, 0.08, -0.26, 0.16, 0, "#FF8A80"), ("head", "ellipse", 0.14, 0.08, 0.26, 0.16, 0, "#FF8A80")],
        "spikes": [("back", "triangle", 0.2, 0.26, -0.3, 0.85, 20, accent), ("back", "triangle", 0.2, 0.26, 0.0, 0.95, 0, accent),
                   ("back", "triangle", 0.2, 0.26, 0.3, 0.85, -20, accent)],
        "mask": [("head", "ellipse", 0.62, 0.3, 0.0, 0.12, 0, accent)],
        "frosting": [("head", "rounded", 0.86, 0.24, 0.0, 0.56, 0, accent)],
        "nose": [("head", "ellipse", 0.16, 0.16, 0.0, 0.22, 0, accent)],
        "whiskers": [("head", "rectangle", 0.3, 0.02, -0.34, 0.2, 10, darker(body, 0.4)),
                     ("head", "rectangle", 0.3, 0.02, 0.34, 0.2, -10, darker(body, 0.4))],
        "stripe": [("body", "rectangle", 0.9, 0.14, 0.0, 0.45, 0, accent)],
        "stripes": [("body", "rectangle", 1.0, 0.12, 0.0, 0.55, 0, accent), ("body", "rectangle", 1.0, 0.12, 0.0, 0.3, 0, accent),
                    ("body", "rectangle", 0.7, 0.1, 0.0, 0.08, 0, accent)],
        "eyepatches": [("head", "ellipse", 0.2, 0.24, -0.16, 0.34, 20, accent), ("head", "ellipse", 0.2, 0.24, 0.16, 0.34, -20, accent)],
        "visor": [("head", "rounded", 0.66, 0.24, 0.0, 0.34, 0, "#90CAF9")],
        "sash": [("body", "rectangle", 1.1, 0.12, 0.0, 0.45, 35, accent)],
        "mane": [("back", "ellipse", 0.3, 0.6, -0.4, 0.95, 20, accent), ("back", "ellipse", 0.26, 0.5, -0.28, 1.15, 10, "#7C4DFF")],
        "scales": [("body", "ellipse", 0.2, 0.12, -0.18, 0.2, 0, accent), ("body", "ellipse", 0.2, 0.12, 0.18, 0.2, 0, accent),
                   ("body", "ellipse", 0.2, 0.12, 0.0, 0.05, 0, accent)],
        "pearls": [("body", "ellipse", 0.1, 0.1, -0.2, 0.7, 0, accent), ("body", "ellipse", 0.1, 0.1, 0.0, 0.66, 0, accent),
                   ("body", "ellipse", 0.1, 0.1, 0.2, 0.7, 0, accent)],
        "zigzag": [("body", "triangle", 0.24, 0.2, -0.22, 0.4, 180, accent), ("body", "triangle", 0.24, 0.2, 0.0, 0.4, 0, accent),
                   ("body", "triangle", 0.24, 0.2, 0.22, 0.4, 180, accent)],
        "flames": [("back", "triangle", 0.3, 0.5, -0.35, 0.8, 20, accent), ("back", "triangle", 0.3, 0.55, 0.35, 0.8, -20, accent)],
        "smile": [("body", "ellipse", 0.4, 0.2, 0.0, 0.35, 0, accent)],
        "lines": [("body", "rectangle", 0.4, 0.04, -0.1, 0.55, 10, darker(body, 0.6)),
                  ("body", "rectangle", 0.4, 0.04, 0.1, 0.35, -10, darker(body, 0.6)),
                  ("body", "rectangle", 0.3, 0.04, 0.0, 0.15, 10, darker(body, 0.6))],
        "center": [("head", "ellipse", 0.34, 0.34, 0.0, 0.62, 0, accent)],
        "belly": [("body", "ellipse", 0.64, 0.56, 0.0, 0.32, 0, accent)],
        "leafspots": [("body", "ellipse", 0.2, 0.1, -0.2, 0.5, 30, accent), ("body", "ellipse", 0.2, 0.1, 0.2, 0.3, -30, accent)],
        "sparkle": [("body", "triangle", 0.14, 0.3, 0.0, 0.45, 0, accent), ("body", "triangle", 0.3, 0.14, 0.0, 0.45, 90, accent)],
        "facets": [("body", "triangle", 0.3, 0.3, -0.15, 0.4, 0, accent), ("body", "triangle", 0.3, 0.3, 0.15, 0.4, 180, accent)],
        "raindrops": [("body", "ellipse", 0.1, 0.16, -0.2, 0.5, 0, accent), ("body", "ellipse", 0.1, 0.16, 0.15, 0.35, 0, accent),
                      ("body", "ellipse", 0.1, 0.16, 0.0, 0.6, 0, accent)],
    }
    return table[style]


# Default outfits: one or two attachments on the clothing slots.
def outfit(item, accent):
    table = {
        "none": [],
        "labcoat": [("top", att("rounded", "#FFFFFF", 1.0, 0.7, y=0.3))],
        "tricorn": [("hat", att("triangle", "#3E2723", 0.9, 0.4, y=0.78))],
        "strawhat": [("hat", att("ellipse", "#F9E79F", 1.1, 0.24, y=0.72)), ("hat_top", att("rounded", "#F7DC6F", 0.5, 0.3, y=0.86))],
        "halo": [("hat", att("ellipse", "#FFEB3B", 0.6, 0.14, y=0.95))],
        "nightcap": [("hat", att("triangle", "#5C6BC0", 0.6, 0.6, x=0.1, y=0.9, rotation=-20))],
        "crown": [("hat", att("rounded", "#FFD700", 0.5, 0.3, y=0.82))],
        "cherry": [("hat", att("ellipse", "#C62828", 0.2, 0.2, y=0.88))],
        "conehat": [("hat", att("triangle", "#7E57C2", 0.4, 0.55, y=0.92))],
        "headphones": [("hat", att("rounded", accent, 1.0, 0.12, y=0.72)), ("hat_top", att("ellipse", "#212121", 0.22, 0.3, x=0.46, y=0.3))],
        "wand": [("hand", att("capsule", "#FFD54F", 0.6, 0.06, x=0.3))],
        "helmet": [("hat", att("ellipse", "#B3E5FC", 1.1, 1.0, y=0.3))],
        "tutu": [("top", att("ellipse", "#F48FB1", 1.3, 0.3, y=0.1))],
        "shell": [("top", att("ellipse", "#CE93D8", 0.5, 0.3, y=0.6))],
        "bow": [("hat", att("triangle", "#AB47BC", 0.3, 0.24, x=0.2, y=0.72, rotation=90))],
    }
    return table[item]


ADULT_BONES = [
    {"name": "root"},
    {"name": "body", "parent": "root", "y": 0.9, "length": 0.8},
    {"name": "head", "parent": "body", "y": 0.85, "length": 0.7},
    {"name": "ear_l", "parent": "head", "length": 0.3},
    {"name": "ear_r", "parent": "head", "length": 0.3},
    {"name": "arm_l", "parent": "body", "x": -0.5, "y": 0.35, "rotation": 200, "length": 0.45},
    {"name": "arm_r", "parent": "body", "x": 0.5, "y": 0.35, "rotation": -20, "length": 0.45},
    {"name": "leg_l", "parent": "root", "x": -0.28, "y": 0.95, "rotation": -90, "length": 0.5},
    {"name": "leg_r", "parent": "root", "x": 0.28, "y": 0.95, "rotation": -90, "length": 0.5},
]

# Slots back to front; the clothing slots are filled by worn items.
ADULT_SLOTS = [
    ("back", "body"), ("leg_l", "leg_l"), ("leg_r", "leg_r"), ("pants_l", "leg_l"), ("pants_r", "leg_r"), ("shoe_l", "leg_l"),
    ("shoe_r", "leg_r"), ("body", "body"), ("marking_body_1", "body"), ("marking_body_2", "body"), ("marking_body_3", "body"),
    ("skirt", "body"), ("top", "body"), ("arm_l", "arm_l"), ("arm_r", "arm_r"), ("hand", "arm_r"), ("ear_l", "ear_l"),
    ("ear_r", "ear_r"), ("head", "head"), ("marking_head_1", "head"), ("marking_head_2", "head"), ("marking_head_3", "head"),
    ("cheek_l", "head"), ("cheek_r", "head"), ("forehead", "head"), ("face_l", "head"), ("face_r", "head"), ("eye_l", "head"),
    ("eye_r", "head"), ("eyelid_l", "head"), ("eyelid_r", "head"), ("eyelash_l", "head"), ("eyelash_r", "head"),
    ("nose_paint", "head"), ("mouth", "head"), ("clipper", "head"), ("glasses", "head"), ("hat", "head"), ("hat_top", "head"),
    ("shared/balloon", "arm_r"),
]

# Where worn items sit: per clothing or face slot its placeholder name and placement in the
# bone's space. Template attachments are fully transparent: a place an item leaves empty
# shows nothing.
HIDDEN = "#00000000"
ITEM_PLACES = {
    "hat": ("hat", 0.0, 0.78, 0), "hat_top": ("hat_top", 0.0, 0.95, 0), "glasses": ("glasses", 0.0, 0.36, 0),
    "clipper": ("clipper", 0.34, 0.62, 25), "top": ("top", 0.0, 0.35, 0), "skirt": ("skirt", 0.0, 0.02, 0),
    "pants_l": ("pants", 0.2, 0.0, 0), "pants_r": ("pants", 0.2, 0.0, 0), "shoe_l": ("shoe", 0.5, 0.0, 90),
    "shoe_r": ("shoe", 0.5, 0.0, 90), "hand": ("hand", 0.45, 0.0, 0),
    "cheek_l": ("blush", -0.28, 0.17, 0), "cheek_r": ("blush", 0.28, 0.17, 0), "forehead": ("forehead", 0.0, 0.58, 0),
    "nose_paint": ("nose", 0.0, 0.24, 0), "face_l": ("facepaint", -0.22, 0.3, 0), "face_r": ("facepaint", 0.22, 0.3, 0),
    "eyelid_l": ("eyelid", -0.17, 0.43, 0), "eyelid_r": ("eyelid", 0.17, 0.43, 0), "eyelash_l": ("eyelash", -0.17, 0.33, 0),
    "eyelash_r": ("eyelash", 0.17, 0.33, 0),
}

# Cloth types: (template slots in place order, body slots covered). Places sharing a
# placeholder name (pants, shoes) take the template's entries of that name one each.
CLOTH_TYPES = [
    ("Clipper", ["clipper"], []),
    ("Dress", ["top", "skirt"], ["TorsoShirtNoSleeves", "Legs"]),
    ("Glasses", ["glasses"], []),
    ("Hat", ["hat", "hat_top"], ["Head"]),
    ("Onesie", ["top", "pants_l", "pants_r"], ["TorsoShirtNoSleeves", "Legs"]),
    ("Pants", ["pants_l", "pants_r"], ["Legs"]),
    ("Shirt", ["top"], ["TorsoShirtNoSleeves"]),
    ("Shoes", ["shoe_l", "shoe_r"], []),
    ("Skirt", ["skirt"], ["Legs"]),
    ("SkirtTutu", ["skirt"], ["Legs"]),
    ("Tiara", ["hat_top"], ["Head"]),
    ("BirthdayHat", ["hat", "hat_top"], ["Head"]),
]

# Make-up types: (apply mode, shown in the rooms, places as (slot, side, face slot)). An
# eyelash place follows the paint place whose mask it shows through.
MAKEUP_TYPES = [
    ("Blush", "FadeIn", True, [("cheek_l", "Left", "Main"), ("cheek_r", "Right", "Main")]),
    ("Forehead", "Paint", True, [("forehead", "Front", "Main")]),
    ("Nose", "BlushPaint", True, [("nose_paint", "Front", "Nose")]),
    ("Facepaint", "EyelashesPaint", False, [("face_l", "Left", "Main"), ("eyelid_l", "Left", "EyelidsOpen"),
                                            ("eyelash_l", "Left", "EyelashClosed"), ("face_r", "Right", "Main"),
                                            ("eyelid_r", "Right", "EyelidsOpen"), ("eyelash_r", "Right", "EyelashClosed")]),
]


# Places a cloth type takes otherwise than the slot's own: a tiara alone sits on the head's
# top (a hat's crown stands higher, over its brim).
TYPE_PLACES = {"Tiara": {"hat_top": ("hat_top", 0.0, 0.82, 0)}}


def item_template(slots, places=None):
    skin = {}
    for slot in slots:
        placeholder, x, y, rotation = (places or {}).get(slot, ITEM_PLACES[slot])
        skin.setdefault(slot, {})[placeholder] = att("rectangle", HIDDEN, 0.2, 0.2, x=x, y=y, rotation=rotation, kind="mesh")
    return skin


def item_templates():
    skins = {}
    for name, slots, _ in CLOTH_TYPES:
        skins["clothes/" + name] = item_template(slots, TYPE_PLACES.get(name))
    for name, _, _, places in MAKEUP_TYPES:
        skins["makeup/" + name] = item_template([slot for slot, _, _ in places])
    return skins


# Worn items that sit where a postcard mask goes: Done in the masks scene takes them off.
MASK_REMOVING_CLOTHES = {"Glasses"}


def slot_attachment_data():
    clothes = {"skeletonDataAsset": "skeletons/creature", "clothAttachments": []}
    for name, slots, covered in CLOTH_TYPES:
        placeholders = [ITEM_PLACES[slot][0] for slot in slots]
        clothes["clothAttachments"].append({
            "name": name, "spineSkinTemplateName": "clothes/" + name, "type": name, "slots": covered,
            "attachments": [{"skinSlotName": p} for p in placeholders],
            "isUsingSameNames": len(set(placeholders)) < len(placeholders),
            "removesMask": name in MASK_REMOVING_CLOTHES,
        })
    makeup = {"skeletonDataAsset": "skeletons/creature", "makeUpAttachmentsList": []}
    for name, mode, in_rooms, places in MAKEUP_TYPES:
        placeholders = [ITEM_PLACES[slot][0] for slot, _, _ in places]
        makeup["makeUpAttachmentsList"].append({
            "name": name, "spineSkinTemplateName": "makeup/" + name, "type": name, "makeUpApplyMode": mode,
            "loadInMainScene": in_rooms, "isUsingSameNames": len(set(placeholders)) < len(placeholders),
            "attachments": [{"skinSlotName": ITEM_PLACES[slot][0], "side": side, "slotType": face} for slot, side, face in places],
        })
    return clothes, makeup


def drawn(part, shape, kind="region"):
    """The attachment of a drawn part: its rectangle, the drawing over it (white leaves the
    drawing's own colours), and the shape it falls back to while the drawing cannot be had."""
    a = att(shape, "#FFFFFF", round(part.w, 3), round(part.h, 3), x=round(part.x, 3), y=round(part.y, 3),
            rotation=part.rotation, kind=kind)
    a["drawing"] = part.path
    DRAWINGS.add(part)
    return a


# Every drawing the skeletons show, written beside them.
DRAWINGS = set()
FACE = creature_drawings.shared_parts()
PORTRAITS = []


def adult_base_skin(kind, look):
    skin = {}
    shapes = {"body": ("ellipse", "mesh"), "head": ("ellipse", "mesh"), "arm": ("capsule", "region"),
              "leg": ("capsule", "region"), "ear": ("ellipse", "region"), "back_1": ("rectangle", "region")}
    for slot, entries in creature_drawings.adult_parts(kind, look, markings).items():
        for name, part in entries:
            shape, type_ = shapes[name]
            skin.setdefault(slot, {})[name] = drawn(part, shape, type_)
    return skin


def bone_transform(name):
    """The bone's placement in the skeleton's space as SVG transforms, root first."""
    bone = next(b for b in ADULT_BONES if b["name"] == name)
    own = "translate(%g %g) rotate(%g)" % (bone.get("x", 0), bone.get("y", 0), bone.get("rotation", 0))
    return (bone_transform(bone["parent"]) + " " if "parent" in bone else "") + own


class Portrait:
    """The whole adult in its setup pose as one drawing (the shop's and the pickers'
    pictures of a grown-up kind): every shown attachment's drawing placed as the skeleton
    places it."""

    LEFT, RIGHT, BOTTOM, TOP = -1.2, 1.2, 0.25, 3.1

    def __init__(self, kind, skin, default_skin):
        self.path = "drawings/creatures/%s/portrait" % kind
        bones = dict(ADULT_SLOTS)
        setup = {"back": "back_1", "leg_l": "leg", "leg_r": "leg", "body": "body", "arm_l": "arm", "arm_r": "arm",
                 "ear_l": "ear", "ear_r": "ear", "head": "head", "eye_l": "eye_open", "eye_r": "eye_open", "mouth": "mouth"}
        parts = {p.path: p for p in DRAWINGS}
        placed = []
        for slot, _ in ADULT_SLOTS:
            name = setup.get(slot)
            a = skin.get(slot, {}).get(name) or default_skin.get(slot, {}).get(name)
            if not a or "drawing" not in a:
                continue
            text = parts[a["drawing"]].text
            prefix = "s%d" % len(placed)
            text = re.sub(r'id="(\w+)"', r'id="%s\1"' % prefix, text)
            text = re.sub(r"url\(#(\w+)\)", r"url(#%s\1)" % prefix, text)
            view = re.search(r'viewBox="([^"]+)"', text).group(1)
            inner = text[text.index(">") + 1:text.rindex("</svg>")].strip("\n")
            w, h = a["width"], a["height"]
            placed.append('<g transform="%s translate(%g %g) rotate(%g) scale(1 -1)">' % (
                bone_transform(bones[slot]), a.get("x", 0), a.get("y", 0), a.get("rotation", 0)))
            placed.append('<svg x="%g" y="%g" width="%g" height="%g" viewBox="%s" preserveAspectRatio="none" overflow="visible">'
                          % (-w / 2, -h / 2, w, h, view))
            placed += inner.split("\n")
            placed += ["</svg>", "</g>"]
        w, h = self.RIGHT - self.LEFT, self.TOP - self.BOTTOM
        body = ['<g transform="translate(%g %g) scale(100 -100)">' % (-self.LEFT * 100, self.TOP * 100)] + placed + ["</g>"]
        self.text = creature_drawings.svg(w, h, body)


def adult_skeleton(kinds, animations, court=None):
    court = court or {}
    skins = {
        "default": {
            "eye_l": {
                "eye_open": drawn(FACE["eye_open"].at(-0.17, 0.37), "ellipse"),
                "eye_closed": drawn(FACE["eye_closed"].at(-0.17, 0.34), "rectangle"),
            },
            "eye_r": {
                "eye_open": drawn(FACE["eye_open"].at(0.17, 0.37), "ellipse"),
                "eye_closed": drawn(FACE["eye_closed"].at(0.17, 0.34), "rectangle"),
            },
            "mouth": {
                "mouth": drawn(FACE["mouth"].at(0.0, 0.14), "ellipse"),
                "mouth_open": drawn(FACE["mouth_open"].at(0.0, 0.13), "ellipse"),
            },
            # A party balloon held up from the right hand (the arm bone leans 20 degrees down),
            # empty until a dance shows one.
            "shared/balloon": {
                "shared/balloon " + name: att("ellipse", colour, 0.5, 0.65, x=0.89, y=1.22, rotation=20)
                for name, colour in (("blue", "#42A5F5"), ("pink", "#F06292"), ("yellow", "#FFEE58"))
            },
        }
    }
    for kind, look in kinds.items():
        name = "toddler/baby " + kind
        skins[name] = adult_base_skin(kind, look)
        PORTRAITS.append(Portrait(kind, skins[name], skins["default"]))
        dressup = {}
        for slot, attachment in outfit(look["outfit"], look["accent"]):
            dressup.setdefault(slot, {})[slot] = attachment
        skins[name + " dressup"] = dressup
    # The court's figures of the basketball scene (cheerleaders, referee): whole looks of
    # their own with their outfit worn.
    for name, look in court.items():
        skin = adult_base_skin(name, look)
        for slot, attachment in outfit(look["outfit"], look["accent"]):
            skin.setdefault(slot, {})[slot] = attachment
        skins[name] = skin
    skins.update(item_templates())
    slots = []
    for name, bone in ADULT_SLOTS:
        slot = {"name": name, "bone": bone}
        setup = {"leg_l": "leg", "leg_r": "leg", "body": "body", "arm_l": "arm", "arm_r": "arm", "head": "head",
                 "ear_l": "ear", "ear_r": "ear", "eye_l": "eye_open", "eye_r": "eye_open", "mouth": "mouth", "top": "top", "hat": "hat",
                 "hat_top": "hat_top", "hand": "hand", "glasses": "glasses"}.get(name)
        if name in ITEM_PLACES and not name.startswith("eyelash"):
            setup = ITEM_PLACES[name][0]
        if name.startswith("marking"):
            setup = "marking"
        if name == "back":
            setup = "back_1"
        if setup:
            slot["attachment"] = setup
        slots.append(slot)
    return {
        "name": "creature",
        "pages": ["creature_body", "creature_items"],
        "bones": ADULT_BONES,
        "slots": slots,
        "skins": skins,
        "events": {"step": {"string": "foot"}},
        "animations": animations,
    }


def loop(duration, bones, slots=None, events=None):
    a = {"duration": duration, "bones": bones}
    if slots:
        a["slots"] = slots
    if events:
        a["events"] = events
    return a


def bob(bone, dy, duration, kind="translate"):
    half = duration / 2
    if kind == "translate":
        return {bone: {"translate": [{"time": 0, "y": 0}, {"time": half, "y": dy}, {"time": duration, "y": 0}]}}
    return {bone: {"rotate": [{"time": 0, "angle": 0}, {"time": half, "angle": dy}, {"time": duration, "angle": 0}]}}


def merge(*parts):
    out = {}
    for p in parts:
        for bone, timelines in p.items():
            out.setdefault(bone, {}).update(timelines)
    return out


def adult_animation(name):
    """A placeholder motion chosen by what the animation's name says it does."""
    lower = name.lower()
    facing = -1 if lower.endswith("_left") else 1
    if "walk" in lower or "crawl" in lower or "ride" in lower:
        return loop(0.8, merge(bob("leg_l", 25, 0.8, "rotate"), bob("leg_r", -25, 0.8, "rotate"), bob("body", 0.06, 0.4),
                               bob("head", 4 * facing, 0.8, "rotate")),
                    events=[{"time": 0.0, "name": "step"}, {"time": 0.4, "name": "step"}])
    if "eat" in lower or "food" in lower or "cake" in lower or "burp" in lower:
        return loop(0.6, merge(bob("head", -10, 0.6, "rotate"), bob("arm_r", 30, 0.6, "rotate")),
                    slots={"mouth": {"attachment": [{"time": 0, "name": "mouth_open"}, {"time": 0.3, "name": "mouth"}]}})
    if "sleep" in lower or "lay" in lower or "eyesclose" in lower:
        closed = [{"time": 0, "name": "eye_closed"}]
        return loop(2.0, merge(bob("body", -0.03, 2.0)), slots={"eye_l": {"attachment": closed}, "eye_r": {"attachment": closed}})
    if "sit" in lower or "squat" in lower:
        return loop(1.2, merge({"body": {"translate": [{"time": 0, "y": -0.25}, {"time": 1.2, "y": -0.25}]}}, bob("head", 3, 1.2, "rotate")))
    if "jump" in lower or "air" in lower or "airplane" in lower or "slide" in lower or "swing" in lower:
        return loop(0.7, merge(bob("root", 0.5, 0.7), bob("arm_l", -40, 0.7, "rotate"), bob("arm_r", 40, 0.7, "rotate")))
    if "wave" in lower or "won" in lower or "happy" in lower or "laugh" in lower or "inlove" in lower:
        return loop(0.8, merge(bob("arm_r", 70, 0.8, "rotate"), bob("body", 0.08, 0.4)),
                    slots={"mouth": {"attachment": [{"time": 0, "name": "mouth_open"}]}})
    if "shake" in lower or "sad" in lower or "sour" in lower or "whoops" in lower:
        return loop(0.8, merge({"head": {"rotate": [{"time": 0, "angle": 0}, {"time": 0.2, "angle": 12}, {"time": 0.6, "angle": -12},
                                                     {"time": 0.8, "angle": 0}]}}))
    if "nod" in lower or "talk" in lower or "sing" in lower or "command" in lower:
        return loop(0.6, merge(bob("head", -8, 0.6, "rotate")),
                    slots={"mouth": {"attachment": [{"time": 0, "name": "mouth_open"}, {"time": 0.3, "name": "mouth"}]}})
    if "surprise" in lower or "hot" in lower or "cold" in lower:
        return loop(0.6, merge(bob("root", 0.2, 0.6), bob("ear_l", -20, 0.6, "rotate"), bob("ear_r", 20, 0.6, "rotate")),
                    slots={"mouth": {"attachment": [{"time": 0, "name": "mouth_open"}]}})
    # Idles, neutral poses, pacifier moves and the rest: a gentle breath.
    return loop(1.6, merge(bob("body", 0.04, 1.6), bob("head", 2 * facing, 1.6, "rotate")))


def teeth_animations():
    """The teeth scene's mouth: it opens wide (head tipped back), stays open while the teeth
    are brushed, closes, and gargles the rinse water (head rocking, mouth shut)."""
    mouth = lambda *keys: {"mouth": {"attachment": [{"time": t, "name": n} for t, n in keys]}}
    tilt = lambda *keys: {"head": {"rotate": [{"time": t, "angle": a} for t, a in keys]}}
    return {
        "teethMouthOpen": loop(0.6, merge(tilt((0, 0), (0.35, 6), (0.6, 5)), bob("body", 0.05, 0.6)),
                               slots=mouth((0, "mouth"), (0.15, "mouth_open"))),
        "teethMouthOpenIdle": loop(1.6, merge(tilt((0, 5), (0.8, 3), (1.6, 5)), bob("body", 0.02, 1.6)),
                                   slots=mouth((0, "mouth_open"))),
        "teethMouthClose": loop(0.6, merge(tilt((0, 5), (0.6, 0))),
                                slots=mouth((0, "mouth_open"), (0.35, "mouth"))),
        "teethRinse": loop(0.8, merge(tilt((0, 0), (0.1, 8), (0.2, -8), (0.3, 8), (0.4, -8), (0.5, 8), (0.6, -8),
                                           (0.8, 0)),
                                      bob("body", -0.04, 0.4)),
                           slots=mouth((0, "mouth"))),
    }


def animation_names():
    """The adult's animations: every single and directional entry of the animation table."""
    text = open(ANIMATION_HEADER).read()
    singles, pairs = [], []
    for macro, out in (("ANIMAL_SINGLE_ANIMATIONS", singles), ("ANIMAL_PARTY_AND_FOOD_ANIMATIONS", singles),
                       ("ANIMAL_DIRECTIONAL_ANIMATIONS", pairs)):
        body = re.search(r"#define %s\(X\)(.*?)(?:\n\n|\n#)" % macro, text, re.S).group(1)
        out += re.findall(r"X\((\w+),", body)
    singles.append("laughPacifier")
    return singles, pairs


TRACKS = {"Special": 0, "Emotion": 1, "Eat": 2, "Movement": 3}


def track_of(name):
    lower = name.lower()
    if name == "accentAnim":
        return TRACKS["Special"]  # over the idles and emotions of the goth and alien kinds
    if name in ("idle0", "idle1", "idle2", "idle3", "idle4", "sit", "sitPacifier"):
        return TRACKS["Movement"]  # body poses: an idle's face comes from the emotion track
    if "walk" in lower or "crawl" in lower or "ride" in lower or "swing" in lower:
        return TRACKS["Movement"]
    if "eat" in lower or "food" in lower or "cake" in lower:
        return TRACKS["Eat"]
    return TRACKS["Emotion"]


def egg_skeleton(kinds):
    skins = {}
    for kind, look in kinds.items():
        body, accent = look["body"], look["accent"]
        skins[kind + " egg"] = {
            "shell": {"shell": drawn(creature_drawings.egg_shell(kind, look), "ellipse", "mesh")},
            "crack": {"crack_%d" % stage: drawn(FACE["crack_%d" % stage], "rectangle") for stage in range(1, 4)},
        }
    wobble = lambda angle, d: {"egg": {"rotate": [{"time": 0, "angle": 0}, {"time": d / 4, "angle": angle},
                                                  {"time": 3 * d / 4, "angle": -angle}, {"time": d, "angle": 0}]}}
    animations = {"eggWait": loop(1.6, wobble(3, 1.6))}
    for stage in range(1, 4):
        animations["eggIdle%d" % stage] = loop(1.2, wobble(3 + 3 * stage, 1.2),
                                               slots={"crack": {"attachment": [{"time": 0, "name": "crack_%d" % stage}]}})
    for stage in range(0, 4):
        crack = "crack_%d" % min(stage + 1, 3)
        animations["eggClick%d" % stage] = loop(0.5, merge(bob("egg", 0.25, 0.5), wobble(10, 0.5)),
                                                slots={"crack": {"attachment": [{"time": 0, "name": crack}]}})
    return {
        "name": "creature_egg",
        "pages": ["creature_egg"],
        "bones": [{"name": "root"}, {"name": "egg", "parent": "root"}],
        "slots": [{"name": "shell", "bone": "egg", "attachment": "shell"}, {"name": "crack", "bone": "egg"}],
        "skins": skins,
        "animations": animations,
    }


def newborn_skeleton(kinds):
    skins = {
        "default": {
            "eyes": {"eyes_open": drawn(FACE["eyes_open"].at(0.0, 0.6), "ellipse"),
                     "eyes_closed": drawn(FACE["eyes_closed"].at(0.0, 0.59), "rectangle")},
            "mouth": {"mouth": drawn(FACE["mouth"].at(0.0, 0.46), "ellipse"),
                      "mouth_open": drawn(FACE["mouth_open"].at(0.0, 0.45), "ellipse")},
        }
    }
    for kind, look in kinds.items():
        skin = {}
        for slot, entries in creature_drawings.newborn_parts(kind, look, markings).items():
            for name, part in entries:
                skin.setdefault(slot, {})[name] = drawn(part, "ellipse", "mesh" if name == "body" else "region")
        skins["newborn/baby %s newborn" % kind] = skin
    breathe = lambda d, dy: bob("body", dy, d)
    eyes = lambda name: {"eyes": {"attachment": [{"time": 0, "name": name}]}}
    mouth = lambda *names: {"mouth": {"attachment": [{"time": i * 0.25, "name": n} for i, n in enumerate(names)]}}
    animations = {
        "newbornIdle0": loop(1.4, breathe(1.4, 0.04)),
        "newbornIdle1": loop(2.0, merge(breathe(2.0, 0.06), bob("body", 5, 2.0, "rotate"))),
        "newbornSleepStart": loop(0.6, breathe(0.6, -0.05), slots=eyes("eyes_closed")),
        "newbornSleep": loop(2.4, breathe(2.4, 0.03), slots=eyes("eyes_closed")),
        "newbornSleepEnd": loop(0.6, bob("body", 0.1, 0.6), slots=eyes("eyes_open")),
        "newbornEatStart": loop(0.5, breathe(0.5, 0.05), slots=mouth("mouth_open")),
        "newbornEat": loop(0.5, bob("body", -6, 0.5, "rotate"), slots=mouth("mouth_open", "mouth")),
        "newbornEatEnd": loop(0.5, breathe(0.5, 0.08), slots=mouth("mouth")),
        "newbornReady": loop(0.8, merge(bob("body", 0.15, 0.8)), slots=mouth("mouth_open")),
    }
    return {
        "name": "creature_newborn",
        "pages": ["creature_newborn"],
        "bones": [{"name": "root"}, {"name": "body", "parent": "root"}],
        "slots": [{"name": "ear_l", "bone": "body", "attachment": "ear"}, {"name": "ear_r", "bone": "body", "attachment": "ear"},
                  {"name": "body", "bone": "body", "attachment": "body"}, {"name": "belly", "bone": "body", "attachment": "belly"},
                  {"name": "eyes", "bone": "body", "attachment": "eyes_open"}, {"name": "mouth", "bone": "body", "attachment": "mouth"}],
        "skins": skins,
        "animations": animations,
    }


# What the script makes: path -> text, written (or compared with what is there) at the end;
# drawings under drawings/creatures/ that no kind shows any more are removed.
OUTPUT = {}


def write(path, data):
    OUTPUT[path] = json.dumps(data, indent=1, sort_keys=False) + "\n"


def write_drawings():
    for part in sorted(DRAWINGS, key=lambda p: p.path):
        if part.text is not None:
            OUTPUT[os.path.join(ROOT, "assets", part.path + ".svg")] = part.text


def main():
    looks = json.load(open(LOOKS))
    kinds = looks["kinds"]
    court = looks.get("court", {})
    singles, pairs = animation_names()
    animations = {name: adult_animation(name) for name in singles}
    for name in pairs:
        animations[name + "_left"] = adult_animation(name + "_left")
        animations[name + "_right"] = adult_animation(name + "_right")
    animations.update(teeth_animations())
    write(os.path.join(SKELETONS, "creature.json"), adult_skeleton(kinds, animations, court))
    clothes, makeup = slot_attachment_data()
    write(os.path.join(APPEARANCE, "SlotAttachmentsData.json"), clothes)
    write(os.path.join(APPEARANCE, "MakeUpSlotAttachmentData.json"), makeup)
    write(os.path.join(SKELETONS, "creature_egg.json"), egg_skeleton(kinds))
    write(os.path.join(SKELETONS, "creature_newborn.json"), newborn_skeleton(kinds))

    table = {name: {"track": track_of(name), "refAni": name} for name in singles}
    for name in pairs:
        table[name] = {"left": {"track": track_of(name), "refAni": name + "_left"},
                       "right": {"track": track_of(name), "refAni": name + "_right"}}
    table["specialAnimalsAnimations"] = []
    write(os.path.join(TABLES, "AnimalAnimationsData.json"), table)
    DRAWINGS.update(PORTRAITS)
    DRAWINGS.update(FACE.values())  # the fourth crack is the merge game's egg's
    write_drawings()
    return generated_files.finish(OUTPUT, [DRAWINGS_ROOT], "--check" in sys.argv[1:], __file__)


if __name__ == "__main__":
    sys.exit(main())
