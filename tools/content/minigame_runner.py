"""The runner's drawings for tools/content/minigame_drawings.py: the car and the balloon it
rides, the meadow's and the clouds' ground, its obstacles, trees, flowers, sun, birds and
clouds, the beanstalk up to the clouds and down again, the finish line, the power-ups and
the mist between two stages. 100 units of a view box are one world unit of the look."""
import math

from creature_drawings import ellipse, filled, flat, line, n, shade  # noqa: E402
from interface_drawings import SUN, WHITE, circle, doc, rect  # noqa: E402

CAR = "#E53935"
TYRE = "#37474F"
WOOD = "#B07A4F"
GRASS = "#7CC35A"
SOIL = "#A8744F"
STONE = "#9EABB3"
LEAFY = "#43A047"
BALLOON_A = "#FF7043"
BALLOON_B = "#FFCA28"


def rounded(x, y, w, h, r):
    return ("M%s %sH%sQ%s %s %s %sV%sQ%s %s %s %sH%sQ%s %s %s %sV%sQ%s %s %s %sZ"
            % (n(x + r), n(y), n(x + w - r), n(x + w), n(y), n(x + w), n(y + r), n(y + h - r), n(x + w), n(y + h),
               n(x + w - r), n(y + h), n(x + r), n(x), n(y + h), n(x), n(y + h - r), n(y + r), n(x), n(y),
               n(x + r), n(y)))


def car():
    """The go-kart, 115 x 50: a low body with a raised back, a headlight and a bumper."""
    return doc(115, 50, [filled("M8 20Q8 6 22 6H40Q46 6 48 14L52 22H96Q108 22 110 34Q111 44 102 44H13Q6 44 6 36Z", CAR, width=3),
                         flat(rounded(58, 26, 30, 5, 2.5), shade(CAR, 1.25)),
                         filled(rounded(14, 11, 22, 9, 4), shade(CAR, 0.8), width=2),
                         ellipse(104, 31, 5, 5, SUN),
                         filled(rounded(3, 37, 14, 8, 4), "#B0BEC5", width=2)])


def wheel():
    """A wheel, 30 x 30: a tyre, a hub and three spokes."""
    spokes = [line([(15, 15), (15 + 8 * math.cos(a), 15 + 8 * math.sin(a))], "#78909C", 2.2)
              for a in (0.3, 0.3 + 2.094, 0.3 + 4.189)]
    return doc(30, 30, [circle(15, 15, 13.5, TYRE, shade(TYRE, 0.6), 2), circle(15, 15, 8, "#CFD8DC", "#78909C", 1.5)] + spokes
               + [circle(15, 15, 3, "#78909C")])


def balloon():
    """The balloon's envelope, 160 x 190, in orange and yellow gores."""
    body = "M80 4C124 4 156 36 156 78C156 118 122 146 104 170Q98 182 80 182Q62 182 56 170C38 146 4 118 4 78C4 36 36 4 80 4Z"
    gores = ["<clipPath id=\"envelope\"><path d=\"%s\"/></clipPath>" % body, flat(body, BALLOON_A)]
    stripes = "".join(flat("M%s 0Q%s 95 80 190Q%s 95 %s 0Z" % (n(x), n(x + (80 - x) * 0.25), n(x + 22 + (80 - x) * 0.25), n(x + 22)),
                           BALLOON_B) for x in (10, 58, 106))
    gores.append("<g clip-path=\"url(#envelope)\">%s</g>" % stripes)
    gores.append(filled(body, "none", shade(BALLOON_A, 0.6), 3.5))
    gores.append(ellipse(48, 44, 14, 26, WHITE, rotation=20, extra=" opacity=\"0.35\""))
    return doc(160, 190, gores)


def basket():
    """The balloon's basket, 90 x 45: wicker with a rim."""
    weave = [line([(x, 12), (x, 42)], shade(WOOD, 0.7), 2) for x in (22, 38, 54, 70)]
    return doc(90, 45, [filled("M10 10H80L74 42H16Z", WOOD, width=2.6)] + weave
               + [line([(14, 26), (76, 26)], shade(WOOD, 0.7), 2), filled(rounded(4, 3, 82, 11, 5), shade(WOOD, 0.85), width=2.4)])


def duck_bar():
    """The bar to duck under, 50 x 200: a hanging plank striped red and white."""
    plank = rounded(5, 4, 40, 192, 12)
    stripes = "".join(flat("M0 %sL50 %sV%sL0 %sZ" % (n(y), n(y - 25), n(y), n(y + 25)), "#EF5350") for y in range(20, 240, 50))
    return doc(50, 200, ["<clipPath id=\"plank\"><path d=\"%s\"/></clipPath>" % plank, flat(plank, WHITE),
                         "<g clip-path=\"url(#plank)\">%s</g>" % stripes, filled(plank, "none", "#9E3B38", 3)])


def beam():
    """The beam the bar hangs from, 160 x 20."""
    return doc(160, 20, [filled(rounded(2, 3, 156, 14, 6), "#8D6E63", width=2.4),
                         line([(20, 10), (60, 10)], shade("#8D6E63", 0.7), 1.6), line([(90, 8), (140, 8)], shade("#8D6E63", 0.7), 1.6)])


def crate():
    """A crate to jump over, 60 x 60."""
    dark = shade(WOOD, 0.6)
    return doc(60, 60, [filled(rounded(3, 3, 54, 54, 6), WOOD, width=3), filled(rounded(9, 9, 42, 42, 3), shade(WOOD, 0.88), dark, 2),
                        line([(12, 12), (48, 48)], dark, 5), line([(12, 12), (48, 48)], shade(WOOD, 1.1), 2.5)])


def rock():
    """A rock to jump over, 60 x 60."""
    body = "M6 56Q2 34 14 22Q24 6 38 10Q54 14 56 34Q60 50 54 56Z"
    return doc(60, 60, [filled(body, STONE, width=3), flat("M16 26Q24 14 34 15Q26 20 22 30Z", shade(STONE, 1.2)),
                        line([(38, 30), (44, 40)], shade(STONE, 0.6), 2.2)])


def sun():
    """The meadow's sun, 140 x 140: rays round a smiling face."""
    rays = [line([(70 + 52 * math.cos(a), 70 + 52 * math.sin(a)), (70 + 66 * math.cos(a), 70 + 66 * math.sin(a))], "#FFB300", 8)
            for a in (i * math.pi / 6 for i in range(12))]
    return doc(140, 140, rays + [circle(70, 70, 44, "#FFE066", "#E0A100", 4), circle(56, 64, 5, "#6D4C41"), circle(84, 64, 5, "#6D4C41"),
                                 line([(54, 82), (70, 92), (86, 82)], "#6D4C41", 4), ellipse(46, 80, 7, 4, "#FF8A80", extra=" opacity=\"0.6\""),
                                 ellipse(94, 80, 7, 4, "#FF8A80", extra=" opacity=\"0.6\"")])


def beanstalk():
    """The beanstalk that climbs to the clouds, 100 x 400: a winding stem with leaves."""
    points = [(50 + 16 * math.sin(i * math.pi / 5), 396 - i * 9.8) for i in range(41)]
    leaves = []
    for i, y in enumerate(range(350, 20, -55)):
        side = 1 if i % 2 else -1
        x = 50 + 16 * math.sin((396 - y) / 9.8 * math.pi / 5)
        tip = x + side * 40
        leaves.append(filled("M%s %sQ%s %s %s %sQ%s %s %s %sZ" % (n(x), n(y), n((x + tip) / 2), n(y - 26), n(tip), n(y - 8),
                                                                   n((x + tip) / 2), n(y + 8), n(x), n(y)), "#66BB6A", width=2.4))
    return doc(100, 400, [line(points, shade(LEAFY, 0.6), 13), line(points, LEAFY, 8)] + leaves)


def finish():
    """The finish line, 50 x 1200: two columns of chequers."""
    squares = [rect(x * 25, y * 25, 25, 25, 0, "#263238" if (x + y) % 2 else WHITE) for y in range(48) for x in range(2)]
    return doc(50, 1200, squares)


def pine():
    """A pine's crown, 120 x 200: three rounded tiers."""
    tiers = [filled("M60 %sQ64 %s 108 %sQ112 %s 104 %sH16Q8 %s 12 %sQ56 %s 60 %sZ" % (
        n(top), n(top), n(top + h - 10), n(top + h), n(top + h), n(top + h), n(top + h - 10), n(top), n(top)), colour, width=3)
        for top, h, colour in ((100, 96, "#2E7D32"), (50, 88, "#388E3C"), (4, 80, "#43A047"))]
    return doc(120, 200, tiers)


def round_crown():
    """A round tree's crown, 160 x 180."""
    body = "M80 6C120 6 152 36 150 76C158 110 136 150 100 160Q80 176 58 162C22 154 4 120 12 84C6 40 40 6 80 6Z"
    return doc(160, 180, [filled(body, LEAFY, width=3.5), flat("M44 40Q70 18 96 30Q66 34 52 58Z", shade(LEAFY, 1.25))])


def trunk():
    """A tree's trunk, 25 x 90 (its look squeezes it to the tree's height)."""
    return doc(25, 90, [filled(rounded(3, 0, 19, 90, 5), "#6D4C41", width=2.4)])


def flower():
    """A meadow flower, 50 x 50, white: its look's colour tints the petals."""
    petals = [ellipse(25 + 11 * math.cos(a), 25 + 11 * math.sin(a), 9, 9, WHITE) for a in (i * 2 * math.pi / 5 - math.pi / 2 for i in range(5))]
    return doc(50, 50, [circle(25, 25, 20, "#BDBDBD")] + petals + [circle(25, 25, 7, "#FFF59D", "#C8B400", 1.5)])


def bird():
    """A bird far off, 50 x 25: two wing curves."""
    return doc(50, 25, [line([(3, 10), (14, 4), (25, 16), (36, 4), (47, 10)], "#455A64", 5)])


def cloud():
    """A cloud, 300 x 120, white: its look's colour tints it."""
    body = "M30 110Q4 110 6 86Q8 62 38 64Q40 30 80 30Q104 6 140 20Q170 2 200 26Q236 14 252 44Q292 46 294 78Q296 110 262 110Z"
    return doc(300, 120, [filled(body, WHITE, "#B0BEC5", 4), flat("M60 96Q120 108 240 96Q200 104 60 96Z", "#E3EEF4")])


def bush():
    """A bush at the start line, 80 x 50."""
    return doc(80, 50, [filled("M6 46Q0 28 16 24Q20 6 38 10Q52 0 62 16Q80 18 74 46Z", "#7CB342", width=3),
                        circle(30, 24, 3.5, "#F06292"), circle(54, 30, 3.5, "#FFD54F")])


def ground_meadow():
    """The meadow's ground, one tile 100 x 171: soil under a grass top."""
    pebbles = [ellipse(x, y, 6, 4, shade(SOIL, 0.8)) for x, y in ((22, 80), (68, 110), (40, 140), (84, 60))]
    return doc(100, 171, [flat("M0 0H100V171H0Z", SOIL)] + pebbles
               + [flat("M0 0H100V22Q87 30 75 22Q62 30 50 22Q37 30 25 22Q12 30 0 22Z", GRASS),
                  line([(0, 2), (100, 2)], shade(GRASS, 0.7), 4)])


def ground_edge(left):
    """The meadow ground's end at a gap, 40 x 171: rounded into the gap."""
    d = "M40 0H14Q2 0 2 14V171H40Z" if left else "M0 0H26Q38 0 38 14V171H0Z"
    grass = "M40 0H14Q2 0 2 14V22Q10 30 20 22Q30 30 40 22Z" if left else "M0 0H26Q38 0 38 14V22Q30 30 20 22Q10 30 0 22Z"
    return doc(40, 171, [filled(d, SOIL, width=3), flat(grass, GRASS)])


def ground_cloud():
    """The clouds' ground, one tile 100 x 171: a soft white bank."""
    return doc(100, 171, [flat("M0 16Q25 0 50 16Q75 0 100 16V171H0Z", WHITE), flat("M0 60Q50 74 100 60V171H0Z", "#ECEFF1")])


def cloud_edge(left):
    """The clouds' ground's end, 40 x 171: a round puff."""
    d = "M40 8Q4 4 4 40Q2 90 16 171H40Z" if left else "M0 8Q36 4 36 40Q38 90 24 171H0Z"
    return doc(40, 171, [filled(d, "#ECEFF1", "#B0BEC5", 3)])


def magnet():
    """The magnet power-up, 50 x 50: a red horseshoe with silver tips."""
    return doc(50, 50, [line([(14, 10), (14, 28), (25, 40), (36, 28), (36, 10)], shade("#EF5350", 0.6), 15),
                        line([(14, 10), (14, 28), (25, 40), (36, 28), (36, 10)], "#EF5350", 10),
                        filled(rounded(8, 3, 12, 10, 2), "#CFD8DC", width=1.8), filled(rounded(30, 3, 12, 10, 2), "#CFD8DC", width=1.8)])


def bolt():
    """The speed power-up, 50 x 60: a lightning bolt."""
    return doc(50, 60, [filled("M30 3L8 34H24L18 57L42 24H27Z", "#FFCA28", width=3)])


def shield():
    """The shield power-up, 55 x 55: a bubble with a heart inside."""
    return doc(55, 55, [circle(27.5, 27.5, 24, "#B3E5FC", "#4FA3D1", 3),
                        filled("M27.5 39Q14 30 16 22Q19 15 27.5 21Q36 15 39 22Q41 30 27.5 39Z", "#FF80AB", width=2),
                        ellipse(18, 15, 7, 4, WHITE, rotation=-35, extra=" opacity=\"0.8\"")])


def helmet():
    """The rider's helmet, 50 x 24: a dome with a stripe and a peak."""
    return doc(50, 24, [filled("M4 22Q4 2 25 2Q46 2 46 22Z", "#FFEB3B", width=2.4), flat("M21 3H29V22H21Z", "#FF7043"),
                        filled(rounded(30, 17, 18, 6, 3), "#FBC02D", width=1.6)])


def mist():
    """The mist that hides the change of stage, 300 x 1200: soft cloud walls."""
    puffs = [ellipse(150 + 60 * math.sin(i * 1.7), 60 + i * 100, 150, 70, WHITE, extra=" opacity=\"0.6\"") for i in range(12)]
    return doc(300, 1200, [flat(rounded(20, 0, 260, 1200, 100), "#E1F5FE")] + puffs)


def drawings():
    return {
        "runner_car": car(), "runner_wheel": wheel(), "runner_balloon": balloon(), "runner_basket": basket(),
        "runner_duck_bar": duck_bar(), "runner_beam": beam(), "runner_crate": crate(), "runner_rock": rock(),
        "runner_sun": sun(), "runner_beanstalk": beanstalk(), "runner_finish": finish(), "runner_pine": pine(),
        "runner_round_tree": round_crown(), "runner_trunk": trunk(), "runner_flower": flower(), "runner_bird": bird(),
        "runner_cloud": cloud(), "runner_bush": bush(), "runner_ground_meadow": ground_meadow(),
        "runner_ground_meadow_left": ground_edge(True), "runner_ground_meadow_right": ground_edge(False),
        "runner_ground_cloud": ground_cloud(), "runner_ground_cloud_left": cloud_edge(True),
        "runner_ground_cloud_right": cloud_edge(False), "runner_magnet": magnet(), "runner_bolt": bolt(),
        "runner_shield": shield(), "runner_helmet": helmet(), "runner_mist": mist(),
    }
