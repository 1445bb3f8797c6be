#!/usr/bin/env python3
"""Writes the main room's portal: its drawings under assets/drawings/portal/ (the ring on its
stand, the swirl that spins while it is open, the still swirl of a closed portal, the glow,
the sparkles that circle it, the skip buttons' faces, and the box it waits in with its
chains, the pirate's and the princess's padlocks and their keys) and its skeleton with the four motions
the portal plays (assets/skeletons/portal.json): idleClosed, open, idleOpen and clickOpen.

    python3 tools/content/portal_drawings.py          # from the repository root
    python3 tools/content/portal_drawings.py --check  # lists what differs, changes nothing

A drawing's view box is 100 units to one world unit of the attachment it sits on.
"""
import json
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from creature_drawings import ellipse, filled, shade, star  # noqa: E402
from interface_drawings import GRAPE, OCEAN, SKY, SUN, WHITE, circle, doc, rect  # noqa: E402
import generated_files  # noqa: E402

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
DRAWINGS = os.path.join(ROOT, "assets", "drawings", "portal")
SKELETON = os.path.join(ROOT, "assets", "skeletons", "portal.json")

STONE = "#9C8FD6"
MAGENTA = "#D65DB1"
NIGHT = "#3B2A78"
DIM = "#7D7F9A"


def ring():
    """220 x 220: the portal's ring of stone with five gems; its middle is open."""
    body = [circle(110, 110, 94, "none", shade(STONE, 0.55), 28),
            circle(110, 110, 94, "none", STONE, 20),
            circle(110, 110, 83, "none", shade(STONE, 1.2), 4)]
    for i, colour in enumerate((MAGENTA, SUN, OCEAN, "#5BC489", MAGENTA)):
        a = math.radians(-90 + 36 * (i - 2))  # along the top of the ring
        x, y = 110 + 94 * math.cos(a), 110 + 94 * math.sin(a)
        body += [circle(x, y, 11, colour, shade(colour, 0.6), 3), ellipse(x - 3, y - 4, 3.5, 2.2, WHITE, -30, " opacity=\"0.7\"")]
    return doc(220, 220, body)


def stand():
    """160 x 60: the stone foot the ring stands on."""
    return doc(160, 60, [
        ellipse(80, 50, 76, 9, shade(STONE, 0.45), 0, " opacity=\"0.5\""),
        filled("M30 8H130L146 48Q146 54 140 54H20Q14 54 14 48Z", STONE, shade(STONE, 0.55), 5),
        rect(40, 20, 80, 8, 4, shade(STONE, 1.18))])


def swirl(colours, arms=3):
    """180 x 180: a round whirl of `arms` spiral arms over a deep middle."""
    deep, arm, light = colours
    body = [circle(90, 90, 86, deep)]
    for k in range(arms):
        points = []
        for i in range(41):
            t = i / 40.0
            a = math.radians(360.0 / arms * k + 300 * t)
            r = 8 + 76 * t
            points.append((90 + r * math.cos(a), 90 + r * math.sin(a)))
        d = "M" + " L".join("%.1f %.1f" % p for p in points)
        body.append("<path d=\"%s\" fill=\"none\" stroke=\"%s\" stroke-width=\"14\" stroke-linecap=\"round\"/>" % (d, arm))
        body.append("<path d=\"%s\" fill=\"none\" stroke=\"%s\" stroke-width=\"4\" stroke-linecap=\"round\" opacity=\"0.8\"/>" % (d, light))
    body.append(circle(90, 90, 14, light))
    return doc(180, 180, body)


def glow():
    """240 x 240: the soft light around an open portal."""
    return doc(240, 240, [circle(120, 120, 116, SKY, None, 0, " opacity=\"0.35\""),
                          circle(120, 120, 96, "#E6D9FF", None, 0, " opacity=\"0.45\"")])


def sparkle(colour):
    """30 x 30: a little star that circles the open portal."""
    return doc(30, 30, [star(15, 15, 14, colour, 0.4, 4), circle(15, 15, 3.5, WHITE)])


def skip_face(colour, symbol):
    """70 x 50: a skip button's face: a rounded pad with its picture."""
    return doc(70, 50, [rect(3, 5, 64, 42, 12, shade(colour, 0.7)), rect(3, 2, 64, 42, 12, colour, shade(colour, 0.6), 3)] + symbol)


def fast_forward():
    return [filled("M18 10L34 23L18 36Z", WHITE), filled("M34 10L50 23L34 36Z", WHITE)]


def tv_play():
    return [rect(16, 9, 38, 26, 5, WHITE), filled("M30 15L41 22L30 29Z", "#43A047")]


# --- the portal box ------------------------------------------------------------------------------

WOOD = "#B07A45"
IRON = "#8C949C"
PIRATE = "#D9433B"
PRINCESS = "#4FB85A"


def box():
    """180 x 150: the wooden box the portal waits in, planked, iron corners, the portal's
    swirl glowing through the gap between its lid and its body."""
    body = [rect(4, 4, 172, 142, 14, WOOD, shade(WOOD, 0.55), 6)]
    for y in (52, 98):
        body.append(line_path([(10, y), (170, y)], shade(WOOD, 0.7), 4))
    body += [rect(4, 36, 172, 12, 4, NIGHT), rect(40, 38, 100, 8, 4, GRAPE),
             circle(90, 42, 5, "#C9A8FF")]
    for x, y in ((14, 14), (166, 14), (14, 136), (166, 136)):
        body.append(circle(x, y, 7, IRON, shade(IRON, 0.6), 2.5))
    body.append(ellipse(40, 20, 22, 5, WHITE, -4, " opacity=\"0.25\""))
    return doc(180, 150, body)


def line_path(points, colour, width):
    d = "M" + " L".join("%g %g" % p for p in points)
    return "<path d=\"%s\" fill=\"none\" stroke=\"%s\" stroke-width=\"%g\" stroke-linecap=\"round\"/>" % (d, colour, width)


def chains():
    """190 x 16: a row of iron links across the box."""
    links = []
    for i in range(12):
        x = 8 + i * 15.5
        links.append("<ellipse cx=\"%g\" cy=\"8\" rx=\"8\" ry=\"%g\" fill=\"none\" stroke=\"%s\" stroke-width=\"3.5\"/>"
                     % (x, 5 if i % 2 else 3.2, IRON if i % 2 else shade(IRON, 0.75)))
    return doc(190, 16, links)


def tricorn(cx, cy):
    return [filled("M%g %gQ%g %g %g %gQ%g %g %g %gZ" % (cx - 11, cy + 4, cx, cy - 12, cx + 11, cy + 4, cx, cy, cx - 11, cy + 4),
                   "#3E2723", None, 0)]


def crown(cx, cy):
    return [filled("M%g %gL%g %gL%g %gL%g %gL%g %gL%g %gL%g %gZ" % (
        cx - 10, cy + 6, cx - 10, cy - 6, cx - 5, cy, cx, cy - 8, cx + 5, cy, cx + 10, cy - 6, cx + 10, cy + 6),
        SUN, shade(SUN, 0.6), 1.5)]


def lock(colour, symbol):
    """42 x 42: a padlock in its creature's colour, its sign on the front."""
    return doc(42, 42, [line_path([(11, 20), (11, 12), (16, 5), (26, 5), (31, 12), (31, 20)], IRON, 5),
                        rect(4, 17, 34, 23, 6, colour, shade(colour, 0.55), 3)] + symbol(21, 29))


def key(colour):
    """60 x 26: a key in its lock's colour, its bow a ring."""
    return doc(60, 26, [rect(20, 10, 36, 7, 3, colour, shade(colour, 0.55), 2),
                        rect(44, 15, 5, 8, 1.5, colour, shade(colour, 0.55), 2), rect(51, 15, 5, 6, 1.5, colour, shade(colour, 0.55), 2),
                        circle(13, 13, 10, colour, shade(colour, 0.55), 3), circle(13, 13, 4, WHITE)])


def drawings():
    return {
        "box": box(), "box_chains": chains(),
        "box_lock_pirate": lock(PIRATE, tricorn), "box_lock_princess": lock(PRINCESS, crown),
        "key_gold": key(SUN), "key_pirate": key(PIRATE), "key_princess": key(PRINCESS),
        "portal_ring": ring(),
        "portal_stand": stand(),
        "portal_swirl_open": swirl((NIGHT, GRAPE, "#C9A8FF")),
        "portal_swirl_closed": swirl((shade(DIM, 0.6), DIM, shade(DIM, 1.3))),
        "portal_glow": glow(),
        "portal_sparkle_sun": sparkle(SUN),
        "portal_sparkle_pink": sparkle("#FF8AD8"),
        "portal_sparkle_sky": sparkle("#7FD8FF"),
        "portal_skip_ad": skip_face("#43A047", tv_play()),
        "portal_skip_coins": skip_face("#FFB300", fast_forward()),
    }


# --- the skeleton -------------------------------------------------------------------------------

RING_Y = 1.45      # the ring's middle above the stand's foot
ORBIT = 1.25       # how far out the sparkles circle
SPARKLES = ("portal_sparkle_sun", "portal_sparkle_pink", "portal_sparkle_sky")


def drawn(name, w, h, x=0.0, y=0.0):
    return {"shape": "rectangle", "drawing": "drawings/portal/" + name, "width": w, "height": h, "x": x, "y": y}


def turn(start, end, seconds, step=90.0):
    """Rotate keys from `start` to `end` degrees, one key at least every `step` degrees."""
    count = max(1, int(math.ceil(abs(end - start) / step)))
    return [{"time": round(seconds * i / count, 4), "angle": start + (end - start) * i / count} for i in range(count + 1)]


def scale(*points):
    return [{"time": t, "x": x, "y": y} for t, x, y in points]


def shown(name):
    return [{"time": 0, "name": name}]


def looks(open_):
    """The slots' attachments for an open or a closed portal."""
    slots = {"swirl": {"attachment": shown("portal_swirl_open" if open_ else "portal_swirl_closed")},
             "glow": {"attachment": shown("portal_glow" if open_ else None)}}
    for i, name in enumerate(SPARKLES):
        slots["sparkle%d" % i] = {"attachment": shown(name if open_ else None)}
    return slots


def skeleton():
    bones = [{"name": "root"}, {"name": "stand", "parent": "root"},
             {"name": "ring", "parent": "root", "y": RING_Y}, {"name": "swirl", "parent": "ring"},
             {"name": "orbit", "parent": "ring"}]
    for i in range(len(SPARKLES)):
        a = math.radians(90 + 120 * i)
        bones.append({"name": "sparkle%d" % i, "parent": "orbit", "x": round(ORBIT * math.cos(a), 4), "y": round(ORBIT * math.sin(a), 4)})
    slots = [{"name": "glow", "bone": "ring", "attachment": None},
             {"name": "stand", "bone": "stand", "attachment": "portal_stand"},
             {"name": "swirl", "bone": "swirl", "attachment": "portal_swirl_closed"},
             {"name": "ring", "bone": "ring", "attachment": "portal_ring"}]
    slots += [{"name": "sparkle%d" % i, "bone": "sparkle%d" % i, "attachment": None} for i in range(len(SPARKLES))]
    skin = {"glow": {"portal_glow": drawn("portal_glow", 2.4, 2.4)},
            "stand": {"portal_stand": drawn("portal_stand", 1.6, 0.6, 0, 0.27)},
            "swirl": {"portal_swirl_open": drawn("portal_swirl_open", 1.8, 1.8),
                      "portal_swirl_closed": drawn("portal_swirl_closed", 1.8, 1.8)},
            "ring": {"portal_ring": drawn("portal_ring", 2.2, 2.2)}}
    for i, name in enumerate(SPARKLES):
        skin["sparkle%d" % i] = {name: drawn(name, 0.3, 0.3)}

    def twinkle(seconds):
        # Each sparkle swells and shrinks in turn while the ring carries them round.
        out = {}
        for i in range(len(SPARKLES)):
            third = seconds / 3.0
            at = lambda k: round((i * third + k * third) % seconds, 4)
            keys = sorted([(0.0, 0.8), (at(0.5), 1.25), (at(1.0), 0.8), (seconds, 0.8)])
            dedup = []
            for t, s in keys:
                if not dedup or dedup[-1][0] != t:
                    dedup.append((t, s))
            out["sparkle%d" % i] = {"scale": scale(*[(t, s, s) for t, s in dedup])}
        return out

    # The swirl turns once a loop, the sparkles half way round (three of them: it repeats).
    idle_open = {"swirl": {"rotate": turn(0, -360, 2.4)}, "orbit": {"rotate": turn(0, 120, 2.4)}}
    idle_open.update(twinkle(2.4))
    animations = {
        "idleClosed": {"duration": 2.0, "slots": looks(False),
                       "bones": {"swirl": {"rotate": [{"time": 0, "angle": 0}, {"time": 1.0, "angle": -6}, {"time": 2.0, "angle": 0}],
                                           "scale": scale((0, 1, 1), (1.0, 0.97, 0.97), (2.0, 1, 1))}}},
        "open": {"duration": 0.8, "slots": looks(True),
                 "bones": dict({"swirl": {"rotate": turn(0, -540, 0.8),
                                          "scale": scale((0, 0.1, 0.1), (0.5, 1.12, 1.12), (0.8, 1, 1))},
                                "orbit": {"rotate": turn(-180, 0, 0.8),
                                          "scale": scale((0, 0, 0), (0.5, 1.1, 1.1), (0.8, 1, 1))},
                                "ring": {"scale": scale((0, 1, 1), (0.15, 1.06, 0.95), (0.35, 0.97, 1.04), (0.8, 1, 1))}})},
        "idleOpen": {"duration": 2.4, "slots": looks(True), "bones": idle_open},
        "clickOpen": {"duration": 0.6, "slots": looks(True),
                      "bones": {"swirl": {"rotate": turn(0, -720, 0.6),
                                          "scale": scale((0, 1, 1), (0.2, 1.18, 1.18), (0.6, 1, 1))},
                                "orbit": {"rotate": turn(0, 180, 0.6),
                                          "scale": scale((0, 1, 1), (0.2, 1.2, 1.2), (0.6, 1, 1))},
                                "ring": {"scale": scale((0, 1, 1), (0.1, 1.08, 0.94), (0.3, 0.96, 1.05), (0.6, 1, 1))}}},
    }
    return {"name": "portal", "bones": bones, "slots": slots, "skins": {"default": skin}, "animations": animations}


def main():
    made = {os.path.join(DRAWINGS, name + ".svg"): text for name, text in drawings().items()}
    check = "--check" in sys.argv[1:]
    status = generated_files.finish(made, [DRAWINGS], check, __file__)
    # The skeletons folder holds other generators' files: only this one's is checked.
    text = json.dumps(skeleton(), indent=1) + "\n"
    return max(status, generated_files.finish({SKELETON: text}, [], check, __file__))


if __name__ == "__main__":
    sys.exit(main())
