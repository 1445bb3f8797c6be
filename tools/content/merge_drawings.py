#!/usr/bin/env python3
"""Writes the merge game's drawings under assets/drawings/merge/: the cloud platforms in
their three colours with their star, shadow and break pieces, the eggs' stand-in, the
candy obstacle, the power-up cloud and its light, the gift box with the umbrella that
brings it, the winner cloud, the hint markers and arrow, the sparkles, the rainbow, the
room's and the sky's decorations and the screen's power-up button.

    python3 tools/content/merge_drawings.py          # from the repository root
    python3 tools/content/merge_drawings.py --check  # lists what differs, changes nothing

Every drawing is w x h world units at 100 view-box units to the unit (the look's size);
no words on any of them.
"""
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from creature_drawings import (CRACK, INK, STROKE, blob, ellipse, filled, flat, heart_path, line, mix, n,  # noqa: E402
                               shade, smooth_path, star, star_points, svg)
from interface_drawings import GRAPE, SUN, WHITE, circle, poly, rect  # noqa: E402
import generated_files  # noqa: E402

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
FOLDER = os.path.join(ROOT, "assets", "drawings", "merge")

# The clouds' colours: a light fill, its soft outline and the belly's shade.
CLOUDS = {"pink": "#FFD6E8", "purple": "#E2D3FF", "blue": "#CFE8FF"}
CANDY = {"pink": "#F07BA8", "purple": "#A77BF0", "blue": "#5EA8F0"}


def cloud(w, h, fill, bumps=4, extra=()):
    """A cloud of w x h world units: round puffs over a flat rounded base, outlined once
    around the whole (each piece is stroked, then every fill is laid over the inner
    strokes), a softer belly and one shine."""
    W, H = w * 100, h * 100
    edge = shade(fill, 0.62)
    stroke = STROKE * 1.3
    base = (W * 0.05, H * 0.5, W * 0.9, H * 0.42, H * 0.21)
    pieces = []
    for i in range(bumps):
        t = (i + 0.5) / bumps
        r = H * (0.27 + 0.13 * math.sin(math.pi * t))
        pieces.append((W * (0.12 + 0.76 * t), H * 0.52 - r * 0.55, r))
    out = [circle(x, y, r, fill, edge, stroke * 2) for x, y, r in pieces]
    out.append(rect(*base, fill, edge, stroke * 2))
    out += [circle(x, y, r, fill) for x, y, r in pieces]
    out.append(rect(*base, fill))
    out.append(rect(W * 0.1, H * 0.7, W * 0.8, H * 0.16, H * 0.08, shade(fill, 0.93)))
    x, y, r = pieces[1 if bumps > 2 else 0]
    out.append(ellipse(x - r * 0.3, y - r * 0.35, r * 0.35, r * 0.2, WHITE, -20, " opacity=\"0.75\""))
    return svg(w, h, out + list(extra))


def platform_star():
    return svg(0.8, 0.8, [
        "<path d=\"%sZ\" fill=\"%s\" stroke=\"%s\" stroke-width=\"5\" stroke-linejoin=\"round\"/>"
        % (flat_points(star_points(40, 42, 34, 0.5)), SUN, shade(SUN, 0.62)),
        star(40, 42, 20, "#FFE98A", 0.5), ellipse(30, 30, 6, 4, WHITE, -30, " opacity=\"0.7\"")])


def flat_points(points):
    return "M" + "L".join("%s %s" % (n(x), n(y)) for x, y in points)


def shadow():
    return svg(2.4, 0.5, [ellipse(120, 25, 112, 18, "#5A4A7A", 0, " opacity=\"0.28\""),
                          ellipse(120, 25, 80, 12, "#5A4A7A", 0, " opacity=\"0.18\"")])


def cloud_piece(fill):
    d = smooth_path(blob(50, 36, 44, 28, 2.2, 0.1, bumps=(0.12, 5)))
    return svg(1.0, 0.7, [filled(d, fill, shade(fill, 0.62), STROKE * 1.2),
                          ellipse(34, 28, 9, 6, WHITE, -10, " opacity=\"0.6\"")])


def egg():
    """The egg's stand-in while its skeleton lacks the kind's skin: a white egg (its look
    tints it in the kind's colour) with a shine."""
    d = smooth_path([(50 + 44 * math.sin(t) * (1 - 0.16 * math.cos(t)), 68 - 60 * math.cos(t))
                     for t in [2 * math.pi * i / 36 for i in range(36)]])
    return svg(1.0, 1.3, [filled(d, WHITE, "#B9AFC9", STROKE * 1.4),
                          ellipse(32, 40, 9, 16, WHITE, 20, " opacity=\"0.9\""),
                          ellipse(60, 108, 26, 9, "#E6E0EE", 0, " opacity=\"0.8\"")])


def crack():
    zig = [(10, 44), (24, 32), (36, 50), (50, 34), (62, 52), (74, 36), (90, 46)]
    return svg(0.8, 0.8, [line(zig, CRACK, 7), line([(50, 34), (48, 20)], CRACK, 5), line([(62, 52), (66, 64)], CRACK, 5)])


def candy(colour):
    """One piece of the candy block: a rounded cube with a swirl and a shine."""
    light = mix(colour, WHITE, 0.45)
    swirl = ("<path d=\"M30 30Q50 18 68 32Q80 48 64 64Q48 76 34 62Q26 50 40 42Q52 38 56 50\" fill=\"none\" stroke=\"%s\" "
             "stroke-width=\"7\" stroke-linecap=\"round\"/>" % light)
    return svg(0.6, 0.6, [rect(5, 5, 50, 50, 12, colour, shade(colour, 0.6), STROKE * 0.8),
                          "<g transform=\"scale(0.6)\">%s</g>" % swirl,
                          ellipse(18, 16, 7, 4, WHITE, -30, " opacity=\"0.7\"")])


def power_cloud():
    """The power-up cloud: a pale cloud with a rainbow along its belly and a sparkle."""
    band = []
    for i, colour in enumerate(("#FF8A80", "#FFD180", "#FFF59D", "#A5D6A7", "#81D4FA", "#B39DDB")):
        band.append(line([(40, 42 + i * 3.4), (160, 42 + i * 3.4)], colour, 3.6))
    return cloud(2.0, 0.7, "#E8FBFF", 3, band + [star(168, 16, 12, SUN, 0.45, 4)])


def merge_light():
    return svg(1.6, 1.6, [
        "<radialGradient id=\"glow\"><stop offset=\"0\" stop-color=\"#FFFDE7\" stop-opacity=\"0.95\"/>"
        "<stop offset=\"0.6\" stop-color=\"#FFF59D\" stop-opacity=\"0.5\"/>"
        "<stop offset=\"1\" stop-color=\"#FFF59D\" stop-opacity=\"0\"/></radialGradient>",
        circle(80, 80, 78, "url(#glow)"),
        star(80, 80, 40, WHITE, 0.35, 4)])


def gift_box():
    """The level's gift: a red box, a golden ribbon both ways and a bow on its lid."""
    red = "#F0445A"
    return svg(1.4, 1.2, [
        rect(14, 48, 112, 66, 10, red, shade(red, 0.6), STROKE),
        rect(8, 34, 124, 24, 9, shade(red, 1.05), shade(red, 0.6), STROKE),
        rect(60, 34, 20, 80, 4, SUN, shade(SUN, 0.6), STROKE * 0.8),
        filled("M70 32C56 6 30 10 38 26C44 36 60 34 70 32Z", SUN, shade(SUN, 0.6), STROKE * 0.8),
        filled("M70 32C84 6 110 10 102 26C96 36 80 34 70 32Z", SUN, shade(SUN, 0.6), STROKE * 0.8),
        circle(70, 32, 7, shade(SUN, 0.9), shade(SUN, 0.6), 2.5),
        ellipse(32, 62, 10, 5, WHITE, -20, " opacity=\"0.5\"")])


def umbrella():
    purple = "#7E57C2"
    canopy = "M8 58Q10 8 80 6Q150 8 152 58Q134 46 116 58Q98 46 80 58Q62 46 44 58Q26 46 8 58Z"
    return svg(1.6, 0.8, [
        filled(canopy, purple, shade(purple, 0.6), STROKE),
        line([(80, 8), (44, 54)], shade(purple, 0.75), 2.5), line([(80, 8), (116, 54)], shade(purple, 0.75), 2.5),
        circle(80, 6, 5, SUN, shade(SUN, 0.6), 2),
        ellipse(46, 26, 14, 6, WHITE, -20, " opacity=\"0.35\""),
        line([(80, 58), (80, 76)], "#8D6E63", 4)])


def winner_cloud():
    """The cloud the winning creature jumps onto: golden-rimmed, with stars."""
    fill = "#FFF6D6"
    extra = [star(40, 20, 9, SUN, 0.45, 5), star(170, 16, 7, SUN, 0.45, 5), star(110, 8, 6, "#FFE082", 0.45, 4)]
    return cloud(2.2, 0.8, fill, 3, extra)


def danger():
    """Over a creature whose cloud is falling: a round red badge with an exclamation mark."""
    return svg(0.5, 0.5, [circle(25, 25, 22, "#FF5252", WHITE, 4), line([(25, 13), (25, 29)], WHITE, 6), circle(25, 37, 3.6, WHITE)])


def hint(colour):
    return svg(1.6, 0.5, [ellipse(80, 25, 76, 20, colour, 0, " opacity=\"0.55\""),
                          ellipse(80, 25, 76, 20, "none", 0, " stroke=\"%s\" stroke-width=\"4\"" % WHITE),
                          star(22, 12, 6, WHITE, 0.4, 4), star(140, 36, 5, WHITE, 0.4, 4)])


def arrow():
    """Points up: the merge arrow from a dragged creature to its partner."""
    return svg(0.7, 1.0, [poly([(35, 6), (66, 44), (48, 44), (48, 94), (22, 94), (22, 44), (4, 44)], WHITE, "#5EB8FF", 6)])


def sparkle():
    return svg(1.0, 1.0, [
        "<path d=\"%sZ\" fill=\"#FFF59D\" stroke=\"%s\" stroke-width=\"4\" stroke-linejoin=\"round\"/>"
        % (flat_points(star_points(50, 50, 46, 0.32, 4)), shade(SUN, 0.75)),
        star(50, 50, 22, WHITE, 0.4, 4)])


def tutorial_circle():
    return svg(1.2, 1.2, [circle(60, 60, 54, "none", WHITE, 8), circle(60, 60, 46, WHITE, None, 0, " opacity=\"0.25\"")])


def rainbow():
    """The rainbow's moving head: bands of colour in a round-ended streak."""
    out = []
    for i, colour in enumerate(("#FF8A80", "#FFD180", "#FFF59D", "#A5D6A7", "#81D4FA", "#B39DDB")):
        y = 12 + i * 7
        out.append(line([(20, y), (140, y)], colour, 8))
    out.append(star(146, 30, 14, WHITE, 0.4, 4))
    return svg(1.6, 0.6, out)


# --- the room and the sky behind the clouds ---------------------------------------------------------

def wall_pattern():
    """One tile of the wall: a small heart and a dot, drawn in white so the wall shows through."""
    return svg(0.9, 0.9, [flat(heart_path(30, 32, 10), WHITE, " opacity=\"0.55\""), circle(68, 68, 6, WHITE, None, 0, " opacity=\"0.5\"")])


def lamp():
    yellow = "#FFE27A"
    return svg(1.2, 1.2, [line([(60, 0), (60, 30)], "#8D6E63", 4),
                          filled("M30 56Q32 28 60 28Q88 28 90 56Z", "#FF8FB1", shade("#FF8FB1", 0.6), STROKE),
                          circle(60, 74, 22, yellow, shade(yellow, 0.65), STROKE),
                          ellipse(53, 68, 6, 8, WHITE, -20, " opacity=\"0.8\"")])


def window():
    return svg(2.0, 2.4, [
        rect(10, 10, 180, 220, 20, "#CFE8FF", WHITE, 12),
        circle(140, 60, 20, SUN, shade(SUN, 0.7), 3),
        filled(smooth_path(blob(70, 150, 40, 16, 2.0, bumps=(0.15, 4))), WHITE, "#9FBFD9", 3),
        line([(100, 14), (100, 226)], WHITE, 10), line([(14, 120), (186, 120)], WHITE, 10),
        rect(0, 222, 200, 16, 8, "#E8CFA0", shade("#E8CFA0", 0.7), 3)])


def shelf():
    wood = "#C98A5E"
    return svg(2.2, 0.8, [
        rect(4, 58, 212, 18, 6, wood, shade(wood, 0.6), STROKE),
        rect(26, 18, 22, 40, 4, "#4FC3F7", shade("#4FC3F7", 0.6), 3), rect(50, 24, 18, 34, 4, "#FF8A65", shade("#FF8A65", 0.6), 3),
        circle(110, 40, 17, "#AED581", shade("#AED581", 0.6), 3), star(110, 40, 7, WHITE, 0.45),
        filled(heart_path(170, 42, 15), "#F48FB1", shade("#F48FB1", 0.6), 3)])


def sky_cloud():
    return cloud(3.0, 1.0, WHITE, 4)


def bird():
    blue = "#5E7FD6"
    body = smooth_path(blob(30, 24, 20, 12, 2.0, point=-0.2))
    return svg(0.6, 0.4, [filled(body, blue, shade(blue, 0.6), 3),
                          filled("M26 18Q34 2 42 16Z", shade(blue, 1.15), shade(blue, 0.6), 3),
                          poly([(50, 22), (58, 25), (50, 28)], SUN, shade(SUN, 0.6), 2),
                          circle(42, 20, 3, INK)])


def sky_star():
    return svg(0.6, 0.6, [star(30, 31, 26, "#FFF59D", 0.5), star(30, 31, 14, WHITE, 0.5)])


def roof():
    wood = "#C98A5E"
    out = [poly([(450, 8), (892, 236), (8, 236)], wood, shade(wood, 0.6), STROKE * 2)]
    for i in range(1, 5):
        y = 8 + i * 45
        half = 442 * (y - 8) / 228
        out.append(line([(450 - half + 12, y), (450 + half - 12, y)], shade(wood, 0.8), 4))
    out.append(circle(450, 150, 34, "#FFF3C4", shade(wood, 0.6), 6))
    out.append(line([(450, 118), (450, 182)], shade(wood, 0.6), 5))
    out.append(line([(418, 150), (482, 150)], shade(wood, 0.6), 5))
    return svg(9.0, 2.5, out)


# --- the screen ------------------------------------------------------------------------------------------

def power_up_button():
    """The rewarded power-up button: a round sun-coloured badge with a sparkle and an up arrow."""
    return ("<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 100 100\">\n"
            + "".join("  " + b + "\n" for b in [
                circle(50, 50, 45, GRAPE, WHITE, 6),
                ellipse(50, 70, 34, 16, shade(GRAPE, 0.85), 0, " opacity=\"0.6\""),
                poly([(50, 22), (72, 48), (58, 48), (58, 72), (42, 72), (42, 48), (28, 48)], SUN, shade(SUN, 0.7), 4),
                star(74, 26, 9, WHITE, 0.4, 4), star(26, 70, 6, WHITE, 0.4, 4)])
            + "</svg>\n")


def drawings():
    out = {
        "platform_star": platform_star(),
        "cloud_shadow": shadow(),
        "egg": egg(),
        "crack": crack(),
        "power_cloud": power_cloud(),
        "merge_light": merge_light(),
        "gift_box": gift_box(),
        "umbrella": umbrella(),
        "winner_cloud": winner_cloud(),
        "danger": danger(),
        "hint_pink": hint("#FF7FB0"),
        "hint_blue": hint("#5EB8FF"),
        "arrow": arrow(),
        "sparkle": sparkle(),
        "tutorial_circle": tutorial_circle(),
        "rainbow": rainbow(),
        "wall_pattern": wall_pattern(),
        "lamp": lamp(),
        "window": window(),
        "shelf": shelf(),
        "sky_cloud": sky_cloud(),
        "bird": bird(),
        "sky_star": sky_star(),
        "roof": roof(),
        "power_up_button": power_up_button(),
    }
    for name, fill in CLOUDS.items():
        out["cloud_" + name] = cloud(2.6, 1.0, fill)
        out["cloud_piece_" + name] = cloud_piece(fill)
    for name, colour in CANDY.items():
        out["candy_" + name] = candy(colour)
    return {os.path.join(FOLDER, name + ".svg"): text for name, text in out.items()}


def main():
    return generated_files.finish(drawings(), [FOLDER], "--check" in sys.argv[1:], __file__)


if __name__ == "__main__":
    sys.exit(main())
