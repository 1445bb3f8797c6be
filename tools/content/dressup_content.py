#!/usr/bin/env python3
"""Writes the dress-up scene's own data under assets/ (the items themselves come from
wearable_items.py):

    python3 tools/content/dressup_content.py        # from the repository root

  Default Clothes/<kind>_set.json     the hanger's two costume pictures of every creature kind:
                                      a card in the kind's colour of CreatureLooks.json behind
                                      the kind's portrait drawing
  data/dressup/ClothTypeButtons.json  the categories of the clothes panel; the sets have id -1
  data/dressup/RemoveEntry.json       the first entry of every item list, which takes off
  data/toys/WardrobeAnimations.json   the door animations of the wardrobe skeleton
The wardrobe's own data (data/toys/Wardrobe.json) is the toy's and is kept with the toys.
"""
import json
import os

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
ASSETS = os.path.join(ROOT, "assets")


def write(path, data):
    path = os.path.join(ASSETS, path)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as out:
        json.dump(data, out, indent=1)
        out.write("\n")


def look(shape, color, w, h, label="", radius=0.0):
    data = {"shape": shape, "color": color, "size": [w, h]}
    if radius:
        data["cornerRadius"] = radius
    if label:
        data["label"] = {"text": label, "size": 0.25, "color": "#FFFFFF", "bold": True}
    return data


# The clothes panel's tabs: name, id, the cloth types they hold. Their pictures (a tile of
# its colour with a cap, glasses, a shirt...) are play_drawings.py's category_<name>.
CATEGORIES = [
    ("Hats", 0, ["Hat", "Tiara", "Clipper"]),
    ("Glasses", 1, ["Glasses"]),
    ("Tops", 2, ["Shirt", "Dress", "Onesie"]),
    ("Bottoms", 3, ["Pants", "Skirt", "SkirtTutu"]),
    ("Shoes", 4, ["Shoes"]),
    ("Sets", -1, []),
]


def main():
    with open(os.path.join(ASSETS, "data/creatures/CreatureLooks.json")) as f:
        kinds = json.load(f)["kinds"]
    for kind, colours in kinds.items():
        # The card in the kind's colour shows the creature itself (its portrait drawing),
        # not its name: a child picks its own creature's clothes by the picture.
        card = look("RoundedRectangle", "#FFFFFF", 1.1, 1.3, radius=0.2)
        card["drawing"] = "drawings/creatures/%s/portrait" % kind
        write("Default Clothes/%s_set.json" % kind, {"sprites": [
            look("RoundedRectangle", colours["accent"], 1.3, 1.5, radius=0.2), card]})
    buttons = []
    for name, ident, types in CATEGORIES:
        path = "data/dressup/looks/category_%s" % name.lower()
        # A tab shows what it holds (a cap, glasses, a shirt...) on its colour, no word.
        write(path + ".json", {"shape": "RoundedRectangle", "color": "#FFFFFF", "size": [100, 100], "cornerRadius": 20,
                               "drawing": "drawings/play/category_%s" % name.lower()})
        buttons.append({"name": name, "id": ident, "types": types, "buttonSprite": path})
    write("data/dressup/ClothTypeButtons.json", {"buttonData": buttons})
    write("data/dressup/RemoveEntry.json", {
        "name": "_remove", "type": "Hat", "clothParts": [], "isRemoveEntry": True, "cellHeightInScroll": 130,
        "icon": {"shape": "ellipse", "color": "#FFFFFF", "width": 70, "height": 70, "drawing": "drawings/play/wear_nothing"}})
    write("data/toys/WardrobeAnimations.json", {
        "idle": "idle", "idleToOpen": "idleToOpen", "idleToOpenBoth": "idleToOpenBoth",
        "openToClosedBoth": "openToClosedBoth", "openToClosed": "openToClosed", "idleOpen": "idleOpen"})


if __name__ == "__main__":
    main()
