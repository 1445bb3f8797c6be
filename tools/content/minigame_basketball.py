"""Basketball's drawings for tools/content/minigame_drawings.py: the court's wall and
floor, the basket (post, board, rim and net), the cannon that shoots the creatures and the
gift a basket can hold. 100 units of a view box are one world unit of the look."""
from creature_drawings import ellipse, filled, flat, line, n, shade  # noqa: E402
from interface_drawings import BERRY, SUN, WHITE, doc, rect  # noqa: E402

WALL = "#F6D7A7"
FLOOR = "#C98B4F"
STEEL = "#7D8B99"
RIM = "#E8642B"
CANNON = "#4A5A6A"


def rounded(x, y, w, h, r):
    return ("M%s %sH%sQ%s %s %s %sV%sQ%s %s %s %sH%sQ%s %s %s %sV%sQ%s %s %s %sZ"
            % (n(x + r), n(y), n(x + w - r), n(x + w), n(y), n(x + w), n(y + r), n(y + h - r), n(x + w), n(y + h),
               n(x + w - r), n(y + h), n(x + r), n(x), n(y + h), n(x), n(y + h - r), n(y + r), n(x), n(y),
               n(x + r), n(y)))


def backdrop():
    """The gym's wall, 1200 x 1600: soft panels and a stripe above the floor."""
    panels = [flat(rounded(40 + i * 290, 120, 250, 1200, 30), shade(WALL, 1.04)) for i in range(4)]
    return doc(1200, 1600, [flat("M0 0H1200V1600H0Z", WALL)] + panels
               + [flat("M0 1380H1200V1460H0Z", shade(WALL, 0.9)), flat("M0 1400H1200V1420H0Z", "#E8A86B")])


def floor():
    """The court's floor, 1200 x 200: planks with a painted line."""
    planks = [line([(x, 10), (x, 200)], shade(FLOOR, 0.82), 3) for x in range(100, 1200, 150)]
    return doc(1200, 200, [flat("M0 0H1200V200H0Z", FLOOR)] + planks
               + [flat("M0 0H1200V12H0Z", shade(FLOOR, 0.75)), flat("M0 60H1200V70H0Z", "#FFF3E0")])


def post():
    """The basket's post, 18 x 530."""
    return doc(18, 530, [filled(rounded(2, 0, 14, 530, 6), STEEL, width=2.4), flat(rounded(5, 10, 3, 500, 1.5), shade(STEEL, 1.3))])


def board():
    """The backboard seen from the side, 16 x 190."""
    return doc(16, 190, [filled(rounded(2, 2, 12, 186, 5), WHITE, "#90A4AE", 2.4), flat(rounded(5, 60, 6, 70, 2), "#EF9A9A")])


def rim():
    """The hoop's rim, 175 x 12."""
    return doc(175, 12, [filled(rounded(1, 1, 173, 10, 5), RIM, width=2), flat(rounded(10, 3, 150, 2.5, 1.2), shade(RIM, 1.3))])


def net():
    """The net under the rim, 130 x 80: a diamond mesh narrowing down."""
    strands = []
    for i in range(7):
        top = 4 + i * 20.3
        bottom = 30 + i * 11.7
        strands.append(line([(top, 2), (bottom, 78)], WHITE, 3))
    for k, y in enumerate((22, 44, 64)):
        inset = 4 + k * 9
        strands.append(line([(inset, y), (130 - inset, y)], WHITE, 2.6))
    return doc(130, 80, strands)


def cannon_body():
    """The cannon's carriage, 120 x 70: a wheeled block."""
    return doc(120, 70, [filled(rounded(6, 8, 108, 40, 12), CANNON, width=3),
                         filled("M20 52A16 16 0 1 0 52 52A16 16 0 1 0 20 52Z", "#8D6E63", width=3),
                         filled("M68 52A16 16 0 1 0 100 52A16 16 0 1 0 68 52Z", "#8D6E63", width=3),
                         ellipse(36, 52, 5, 5, "#5D4037"), ellipse(84, 52, 5, 5, "#5D4037"),
                         flat(rounded(16, 14, 50, 8, 4), shade(CANNON, 1.35))])


def cannon_barrel():
    """The cannon's barrel, 55 x 110, its mouth at the top."""
    return doc(55, 110, [filled("M10 106Q4 60 8 16H47Q51 60 45 106Z", shade(CANNON, 0.8), width=3),
                         filled(rounded(3, 4, 49, 16, 7), CANNON, width=3), ellipse(27.5, 12, 16, 4.5, "#1C252E"),
                         flat("M14 30Q12 66 15 96", "none", " stroke=\"%s\" stroke-width=\"4\" stroke-linecap=\"round\"" % shade(CANNON, 1.3)),
                         filled(rounded(6, 56, 43, 9, 4), SUN, width=2)])


def gift():
    """A gift in the basket, 90 x 90."""
    return doc(90, 90, [filled(rounded(10, 34, 70, 50, 8), BERRY, width=3), filled(rounded(5, 22, 80, 16, 6), shade(BERRY, 1.15), width=3),
                        flat(rounded(39, 22, 12, 62, 2), SUN),
                        filled("M45 22C34 4 18 8 24 18C28 24 38 23 45 22Z", SUN, width=2.4),
                        filled("M45 22C56 4 72 8 66 18C62 24 52 23 45 22Z", SUN, width=2.4)])


def drawings():
    return {"basketball_backdrop": backdrop(), "basketball_floor": floor(), "basketball_post": post(), "basketball_board": board(),
            "basketball_rim": rim(), "basketball_net": net(), "basketball_cannon": cannon_body(),
            "basketball_cannon_barrel": cannon_barrel(), "basketball_gift": gift()}
