#!/usr/bin/env python3
"""Writes the wearable items under assets/ from the tables below.

    python3 tools/content/wearable_items.py        # from the repository root

Every worn picture is a labelled shape of its own colour, so that a person sees which item a
creature wears; the dress-up lists show each item and outfit by its drawing (play_drawings.py). Written here:
  Clothes/<ClothType>/<name>.json               cloth items, one picture per place of the type
  Clothes/ClothesSets/<name>.json               ready-made outfits
  Clothes/IAP/ClothesPack1/...                  the first cloth pack, items and sets
  MakeUp/<MakeUpType>/<name>.json               make-up tools, one picture per face slot
  data/facepaint/MakeUpTools.json               the face-paint panel's tools per type, in order
  Restaurant/Clothes/<name>.json                the restaurant's clothes
  data/appearance/RestaurantClothes/*.json      the restaurant clothes lists
  data/appearance/ClothesManagerData.json       the rooms' clothes component data
  data/appearance/MakeUpSkinsManager.json       the rooms' make-up component data
  data/appearance/CelebrationHats.json          the party hats
  data/appearance/DressUpAnimationsData.json    the dress-up animations per style
The template skins and slot attachment data come from creature_skeletons.py.
"""
import json
import os

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
ASSETS = os.path.join(ROOT, "assets")


def pic(shape, color, w, h, label):
    return {"shape": shape, "color": color, "width": w, "height": h, "label": label}


# Per cloth type: item name -> its pictures in place order (see creature_skeletons.CLOTH_TYPES).
CLOTHES = {
    "Clipper": {"clip_star": [pic("triangle", "#FFEB3B", 26, 26, "clip")],
                "clip_flower": [pic("ellipse", "#F06292", 28, 28, "clip")]},
    "Dress": {"dress_sun": [pic("rounded", "#FFCA28", 104, 70, "dress"), pic("triangle", "#FFB300", 130, 46, "")],
              "dress_sea": [pic("rounded", "#4FC3F7", 104, 70, "dress"), pic("triangle", "#0288D1", 130, 46, "")]},
    "Glasses": {"glasses_round": [pic("ellipse", "#212121", 60, 20, "specs")],
                "glasses_heart": [pic("rounded", "#E91E63", 62, 20, "hearts")]},
    "Hat": {"cap_red": [pic("ellipse", "#E53935", 104, 26, "cap"), pic("rounded", "#C62828", 56, 30, "")],
            "tophat_black": [pic("rectangle", "#263238", 90, 12, "top hat"), pic("rectangle", "#37474F", 56, 52, "")],
            "beanie_green": [pic("ellipse", "#43A047", 96, 40, "beanie"), pic("ellipse", "#A5D6A7", 20, 20, "")]},
    "Onesie": {"onesie_bear": [pic("rounded", "#8D6E63", 110, 76, "onesie"), pic("capsule", "#795548", 40, 24, ""),
                               pic("capsule", "#795548", 40, 24, "")]},
    "Pants": {"jeans": [pic("capsule", "#3949AB", 40, 26, "jeans"), pic("capsule", "#3949AB", 40, 26, "")],
              "shorts_orange": [pic("capsule", "#FB8C00", 26, 28, "shorts"), pic("capsule", "#FB8C00", 26, 28, "")]},
    "Shirt": {"tshirt_blue": [pic("rounded", "#1E88E5", 100, 60, "shirt")],
              "tshirt_lime": [pic("rounded", "#C0CA33", 100, 60, "shirt")]},
    "Shoes": {"boots_brown": [pic("rounded", "#6D4C41", 30, 22, "boot"), pic("rounded", "#6D4C41", 30, 22, "boot")],
              "sneakers_white": [pic("rounded", "#ECEFF1", 30, 20, "shoe"), pic("rounded", "#ECEFF1", 30, 20, "shoe")]},
    "Skirt": {"skirt_plaid": [pic("triangle", "#D32F2F", 120, 40, "skirt")]},
    "SkirtTutu": {"tutu_pink": [pic("ellipse", "#F8BBD0", 136, 34, "tutu")]},
    "Tiara": {"tiara_silver": [pic("triangle", "#CFD8DC", 50, 30, "tiara")]},
    "BirthdayHat": {"party_cone": [pic("ellipse", "#AB47BC", 30, 10, ""), pic("triangle", "#AB47BC", 44, 60, "party")],
                    "party_stripes": [pic("ellipse", "#26A69A", 30, 10, ""), pic("triangle", "#26A69A", 44, 60, "party")],
                    "party_gold": [pic("ellipse", "#FFC107", 30, 10, ""), pic("triangle", "#FFC107", 44, 60, "party")]},
}

PACK1 = {
    "Hat": {"crown_pack": [pic("rectangle", "#FFD54F", 80, 10, "crown"), pic("triangle", "#FFC107", 64, 40, "")]},
    "Glasses": {"glasses_star": [pic("triangle", "#FFEE58", 64, 24, "stars")]},
    "Dress": {"dress_gala": [pic("rounded", "#7E57C2", 104, 70, "gala"), pic("triangle", "#5E35B1", 130, 46, "")]},
}

# The item list's fields of the clothes, by item name: lock type, price and style; every
# item also gets its icon (its first picture), a cell height and an order from its place.
ITEM_FIELDS = {
    "cap_red": ("Unlocked", 0, "Boy"), "tophat_black": ("Coins", 30, "Boy"), "beanie_green": ("Ad", 25, "Neutral"),
    "crown_pack": ("Special", 40, "Girl"), "clip_star": ("Unlocked", 0, "Girl"), "clip_flower": ("Coins", 10, "Girl"),
    "dress_sun": ("Coins", 45, "Girl"), "dress_sea": ("Ad", 45, "Girl"), "dress_gala": ("Included", 0, "Girl"),
    "glasses_round": ("Unlocked", 0, "Neutral"), "glasses_heart": ("Coins", 15, "Girl"),
    "glasses_star": ("Special", 20, "Neutral"), "onesie_bear": ("Coins", 50, "Neutral"),
    "jeans": ("Unlocked", 0, "Boy"), "shorts_orange": ("Coins", 10, "Boy"), "tshirt_blue": ("Unlocked", 0, "Boy"),
    "tshirt_lime": ("Coins", 15, "Neutral"), "boots_brown": ("Coins", 20, "Boy"),
    "sneakers_white": ("Unlocked", 0, "Neutral"), "skirt_plaid": ("Coins", 20, "Girl"),
    "tutu_pink": ("Ad", 30, "Girl"), "tiara_silver": ("Coins", 35, "Girl"),
    # The restaurant's clothes show in the dress-up lists of their types, locked until a
    # restaurant hands them out.
    "chef_hat": ("Special", 0, "Neutral"), "chef_jacket": ("Special", 0, "Neutral"),
    "diner_cap": ("Special", 0, "Neutral"), "fastfood_visor": ("Special", 0, "Neutral"),
    "beret_plum": ("Special", 0, "Neutral"),
}
CELL_HEIGHT = 130

SETS = {"sunny_day": [("Hat", "cap_red"), ("Shirt", "tshirt_blue"), ("Pants", "shorts_orange")],
        "cosy": [("Hat", "beanie_green"), ("Onesie", "onesie_bear")]}
PACK1_SETS = {"gala_night": [("Hat", "crown_pack"), ("Dress", "dress_gala"), ("Glasses", "glasses_star")]}
# Sets of the first in-app pack's list, always shown in the dress-up set list.
IAP1_SETS = {"party_time": [("Hat", "tophat_black"), ("Glasses", "glasses_heart")]}
SET_STYLES = {"sunny_day": "Boy", "cosy": "Neutral", "gala_night": "Girl", "party_time": "Girl"}

# Restaurant clothes: (name, type, pictures).
RESTAURANT = {
    "chef_hat": ("Hat", [pic("ellipse", "#FAFAFA", 96, 20, "chef"), pic("ellipse", "#FFFFFF", 70, 50, "")]),
    "chef_jacket": ("Shirt", [pic("rounded", "#FAFAFA", 100, 60, "chef")]),
    "diner_cap": ("Hat", [pic("ellipse", "#D84315", 100, 24, "diner"), pic("rounded", "#BF360C", 56, 26, "")]),
    "fastfood_visor": ("Hat", [pic("ellipse", "#FDD835", 104, 18, "visor"), pic("rectangle", "#00000000", 10, 10, "")]),
    "beret_plum": ("Hat", [pic("ellipse", "#8E24AA", 100, 30, ""), pic("ellipse", "#6A1B9A", 18, 14, "")]),
}
RESTAURANT_LISTS = {
    "MasterChef": {"chefClothes": ["chef_hat", "chef_jacket"], "orderingAnimalClothes": [], "bonusUnlockClothNames": []},
    "Diner": {"chefClothes": [], "orderingAnimalClothes": ["diner_cap"], "bonusUnlockClothNames": ["diner_cap"]},
    "FastFood": {"chefClothes": [], "orderingAnimalClothes": ["fastfood_visor"], "bonusUnlockClothNames": []},
    "Restaurant": {"chefClothes": [], "orderingAnimalClothes": ["beret_plum"], "bonusUnlockClothNames": []},
}

# Make-up tools: per type, tool name -> pictures per face slot. A picture that is painted on
# carries "textureSize": its mask is that large, and the draw camera's view of it (0.4 of
# that size at 100 pixels a unit) then matches the picture on the face.
def paint(shape, color, w, h, label):
    p = pic(shape, color, w, h, label)
    p["textureSize"] = int(round(max(w, h) * 2.5))
    return p


MAKEUP = {
    "Blush": {"blush_rose": {"Main": paint("ellipse", "#FF4081", 22, 14, "")},
              "blush_peach": {"Main": paint("ellipse", "#FF8A65", 22, 14, "")}},
    "Forehead": {"forehead_star": {"Main": paint("triangle", "#FFD600", 26, 24, "star")},
                 "forehead_heart": {"Main": paint("ellipse", "#D500F9", 24, 20, "heart")}},
    "Nose": {"nose_dot": {"Nose": paint("ellipse", "#212121", 14, 12, "")},
             "nose_clown": {"Nose": paint("ellipse", "#F44336", 22, 22, "")}},
    "Facepaint": {"paint_tiger": {"Main": paint("rectangle", "#FF6F00", 24, 8, "tiger"), "EyelidsOpen": paint("ellipse", "#FFA000", 14, 6, ""),
                                  "EyelashClosed": paint("rectangle", "#E65100", 14, 4, "")},
                  "paint_butterfly": {"Main": paint("ellipse", "#00B0FF", 26, 20, "wing"), "EyelidsOpen": paint("ellipse", "#40C4FF", 14, 6, ""),
                                      "EyelashClosed": paint("rectangle", "#0091EA", 14, 4, "")}},
}

# Six more tools of every type in other colours, so that the panel's eight tool places fill:
# places 0 to 3 are free, 4 and 5 cost coins, 6 and 7 are unlocked by an ad (or coins without ads).
MAKEUP_EXTRA_COLOURS = ["#7C4DFF", "#00C853", "#FFAB00", "#00B8D4", "#C51162", "#6D4C41"]
MAKEUP_LOCKS = ["Unlocked"] * 4 + ["Coins", "Coins", "Ad", "Ad"]
MAKEUP_PRICES = [0, 0, 0, 0, 20, 40, 30, 30]

# How each type's tools paint: passes, the side painted first, where the creature looks, the sound.
MAKEUP_TOOL_FIELDS = {
    "Blush": {"applyIterations": 2, "makeUpAreaDirection": "Left", "animationFaceDirection": "Left",
              "soundType": "DryBrush", "initialZRotation": 20, "applyZRotation": 60},
    "Forehead": {"applyIterations": 1, "makeUpAreaDirection": "Front", "animationFaceDirection": "Front",
                 "soundType": "PencilDraw", "initialZRotation": 15, "applyZRotation": 30},
    "Nose": {"applyIterations": 1, "makeUpAreaDirection": "Front", "animationFaceDirection": "Front",
             "soundType": "WetBrush", "initialZRotation": 15, "applyZRotation": 30},
    "Facepaint": {"applyIterations": 2, "makeUpAreaDirection": "Left", "animationFaceDirection": "Front",
                  "soundType": "Spray", "initialZRotation": 10, "applyZRotation": 20},
}


def makeup_tools():
    """Per type, (name, sprites) of its eight tools in panel order."""
    tools = {}
    for type_name, named in MAKEUP.items():
        listed = list(named.items())
        base = listed[0][1]
        for i, colour in enumerate(MAKEUP_EXTRA_COLOURS):
            sprites = {slot: dict(p, color=colour) for slot, p in base.items()}
            listed.append(("%s_%d" % (type_name.lower(), i + 3), sprites))
        tools[type_name] = listed
    return tools


def write(path, data):
    path = os.path.join(ASSETS, path)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as out:
        json.dump(data, out, indent=1)
        out.write("\n")


def cloth(name, type_name, parts, order=0):
    item = {"name": name, "type": type_name, "clothParts": parts}
    if name in ITEM_FIELDS:
        lock, price, style = ITEM_FIELDS[name]
        # The list shows the item's picture (play_drawings.py's wear_<name>), no name.
        icon = {"shape": "rounded", "color": "#FFFFFF", "width": 100, "height": 100, "drawing": "drawings/play/wear_" + name}
        item.update({"unlockType": lock, "price": price, "style": style, "icon": icon,
                     "cellHeightInScroll": CELL_HEIGHT, "order": order})
    return item


def outfit(name, items):
    style = SET_STYLES.get(name, "Neutral")
    # The card shows the outfit's pieces on its colour (play_drawings.py's outfit_<name>).
    icon = {"shape": "rounded", "color": "#FFFFFF", "width": 100, "height": 100, "drawing": "drawings/play/outfit_" + name}
    return {"name": name, "clothes": [{"type": t, "name": n} for t, n in items], "style": style, "icon": icon, "cellHeightInScroll": 140,
            "maxIconSize": 100, "order": 0}


def main():
    for type_name, items in CLOTHES.items():
        for order, (name, parts) in enumerate(items.items()):
            write("Clothes/%s/%s.json" % (type_name, name), cloth(name, type_name, parts, order))
    for type_name, items in PACK1.items():
        for name, parts in items.items():
            write("Clothes/IAP/ClothesPack1/%s/%s.json" % (type_name, name), cloth(name, type_name, parts, 10))
    for folder, sets in (("Clothes/ClothesSets", SETS), ("Clothes/IAP/ClothesPack1/ClothesSets", PACK1_SETS),
                         ("Clothes/ClothesSets/IAP1", IAP1_SETS)):
        for name, items in sets.items():
            write("%s/%s.json" % (folder, name), outfit(name, items))
    for name, (type_name, parts) in RESTAURANT.items():
        write("Restaurant/Clothes/%s.json" % name, cloth(name, type_name, parts))
    for list_name, lists in RESTAURANT_LISTS.items():
        write("data/appearance/RestaurantClothes/%s.json" % list_name, {
            "chefClothes": ["Restaurant/Clothes/" + n for n in lists["chefClothes"]],
            "orderingAnimalClothes": ["Restaurant/Clothes/" + n for n in lists["orderingAnimalClothes"]],
            "bonusUnlockClothNames": [{"name": n, "type": RESTAURANT[n][0]} for n in lists["bonusUnlockClothNames"]]})
    for type_name, tools in makeup_tools().items():
        for index, (name, sprites) in enumerate(tools):
            tool = {"toolName": name, "makeUpType": type_name, "unlockType": MAKEUP_LOCKS[index],
                    "price": MAKEUP_PRICES[index], "scale": 0.35,
                    "toolSprite": pic("capsule", list(sprites.values())[0]["color"], 30, 90, name.split("_")[-1]),
                    "makeUpSprites": [{"slot": slot, "makeUpSprite": p} for slot, p in sprites.items()],
                    "priceTagPosition": [0.0, -0.3], "localPosition": [0.0, 0.0], "radius": 0.05,
                    "colliderOffset": [0.0, -0.16], "colliderSize": [0.22, 0.5]}
            tool.update(MAKEUP_TOOL_FIELDS[type_name])
            write("MakeUp/%s/%s.json" % (type_name, name), tool)
    write("data/facepaint/MakeUpTools.json",
          {type_name: [name for name, _ in tools] for type_name, tools in makeup_tools().items()})
    write("data/appearance/ClothesManagerData.json", {
        "attachmentsData": "data/appearance/SlotAttachmentsData", "animalSpineData": "skeletons/creature",
        "animalSpineMaterial": {"name": "CreatureItem", "shader": "Skeleton/Item"},
        "restaurantsClothes": ["data/appearance/RestaurantClothes/Diner", "data/appearance/RestaurantClothes/FastFood",
                               "data/appearance/RestaurantClothes/Restaurant"],
        "masterChefItems": "data/appearance/RestaurantClothes/MasterChef"})
    write("data/appearance/MakeUpSkinsManager.json", {
        "makeUpAttachmentData": "data/appearance/MakeUpSlotAttachmentData", "skeletonDataAsset": "skeletons/creature",
        "drawMaterial": {"name": "MakeUpDraw", "shader": "Skeleton/MakeUpMask"},
        "spineMaterial": {"name": "CreatureMakeUp", "shader": "Skeleton/Item"},
        "spineTintMaterial": {"name": "MakeUpTint", "shader": "Skeleton/Tint"}})
    write("data/appearance/CelebrationHats.json", {"birthdayHats": ["Clothes/BirthdayHat/" + n for n in CLOTHES["BirthdayHat"]]})
    write("data/appearance/DressUpAnimationsData.json", {
        "idleAnimations": [{"animation": "idle0", "probabilityCof": 3}, {"animation": "idle1", "probabilityCof": 1},
                           {"animation": "idle2", "probabilityCof": 1}],
        "idleRequiredFillAnimations": ["neutral"],
        "typeSpecificAnimations": [
            {"name": "boy", "type": "Boy", "timedAnimations": [{"animation": "nod", "soundTime": 0.2}]},
            {"name": "girl", "type": "Girl", "timedAnimations": [{"animation": "inLove", "soundTime": 0.3}]},
            {"name": "neutral", "type": "Neutral", "timedAnimations": [{"animation": "happy", "soundTime": 0.1}]}],
        "byeAnimation": "wave"})


if __name__ == "__main__":
    main()
