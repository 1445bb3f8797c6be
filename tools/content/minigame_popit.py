"""Pop-it's boards for tools/content/minigame_drawings.py: each board is its trophy's
silhouette (tools/content/room_items_drawings.py) cut into as many horizontal stripes as
it has colour groups. A stripe's drawing is white (its group's colour tints it); its
bubbles are laid inside the shape. The generator writes the stripes' places, sizes and
bubbles into assets/minigames/popit/PopIt.json, keeping the rest of that file."""
import json
import os
import re

from creature_drawings import filled, flat, n, shade  # noqa: E402
from interface_drawings import WHITE, circle, doc  # noqa: E402
from room_items_drawings import TROPHIES, trophy_outline  # noqa: E402

BOX_W, BOX_H = 90.0, 110.0       # the trophy outlines' box
WIDTHS = {"smallheart": 5.4}     # world width of a board; the rest are 6.3 wide
WIDTH = 6.3
BUBBLE = 0.9                     # a bubble's width (the scene's bubble size)
STEP = 1.0                       # bubbles lie this far apart
RIM = "#A8A8A8"                  # greys under the group's tint: darker shades of its colour
GROOVE = "#C8C8C8"
EDGE = 0.08                      # how far the outermost stripes reach past the shape
# Boards whose trophy is too thin for its bubbles take a fuller outline of the same shape.
OUTLINES = {"rainbow": "M2 104Q2 8 45 8Q88 8 88 104H58Q58 46 45 46Q32 46 32 104Z"}


def outline(kind):
    return OUTLINES.get(kind) or trophy_outline(kind)


def flatten(d):
    """The outline's points (M, L, H, V, Q and Z commands), curves cut into short lines."""
    tokens = re.findall(r"[MLHVQZ]|-?\d+(?:\.\d+)?", d)
    points, i, cmd, x, y = [], 0, None, 0.0, 0.0
    while i < len(tokens):
        t = tokens[i]
        if t.isalpha():
            cmd = t
            i += 1
            if cmd == "Z":
                continue
        if cmd in ("M", "L"):
            x, y = float(tokens[i]), float(tokens[i + 1])
            i += 2
            points.append((x, y))
        elif cmd == "H":
            x = float(tokens[i])
            i += 1
            points.append((x, y))
        elif cmd == "V":
            y = float(tokens[i])
            i += 1
            points.append((x, y))
        elif cmd == "Q":
            cx, cy, ex, ey = (float(v) for v in tokens[i:i + 4])
            i += 4
            for k in range(1, 9):
                s = k / 8.0
                points.append(((1 - s) ** 2 * x + 2 * (1 - s) * s * cx + s * s * ex,
                               (1 - s) ** 2 * y + 2 * (1 - s) * s * cy + s * s * ey))
            x, y = ex, ey
    return points


def inside(points, px, py):
    hit = False
    for (x1, y1), (x2, y2) in zip(points, points[1:] + points[:1]):
        if (y1 > py) != (y2 > py) and px < x1 + (py - y1) * (x2 - x1) / (y2 - y1):
            hit = not hit
    return hit


def fits(points, px, py, r):
    """A circle of radius r at (px, py) lies inside the outline (checked round its edge)."""
    return inside(points, px, py) and all(
        inside(points, px + r * c, py + r * s)
        for c, s in ((1, 0), (-1, 0), (0, 1), (0, -1), (0.7, 0.7), (-0.7, 0.7), (0.7, -0.7), (-0.7, -0.7)))


class Board:
    """One board's silhouette in world units, its middle at the origin, y up."""

    def __init__(self, kind):
        self.kind = kind
        self.width = WIDTHS.get(kind, WIDTH)
        self.scale = self.width / BOX_W            # world units per box unit
        self.height = BOX_H * self.scale
        self.box = flatten(outline(kind))
        self.points = [self.world(x, y) for x, y in self.box]
        ys = [p[1] for p in self.points]
        self.top, self.bottom = max(ys), min(ys)

    def world(self, x, y):
        return ((x - BOX_W / 2) * self.scale, (BOX_H / 2 - y) * self.scale)

    def width_at(self, y):
        """How much of the row at height y lies inside the shape."""
        return sum(0.05 for i in range(-80, 81) if inside(self.points, i * 0.05, y))

    def stripes(self, count):
        """(middle y, height) of each stripe, top first, in world units: stripes of equal area,
        so a narrow tip gets a taller stripe."""
        rows = [self.top - (i + 0.5) * 0.05 for i in range(int((self.top - self.bottom) / 0.05))]
        areas = [self.width_at(y) for y in rows]
        total, edges, run = sum(areas), [self.top], 0.0
        for y, a in zip(rows, areas):
            run += a
            if len(edges) < count and run >= total * len(edges) / count:
                edges.append(y - 0.025)
        edges.append(self.bottom)
        return [((a + b) / 2, a - b) for a, b in zip(edges, edges[1:])]

    def row_places(self, y, r):
        """Bubble places along the row at height y: each stretch of the row where a bubble
        fits, filled at STEP apart from its middle."""
        xs = [i * 0.05 for i in range(-80, 81) if fits(self.points, i * 0.05, y, r)]
        stretches, places = [], []
        for x in xs:
            if stretches and x - stretches[-1][1] < 0.06:
                stretches[-1][1] = x
            else:
                stretches.append([x, x])
        for a, b in stretches:
            count = int((b - a) / STEP + 1e-6) + 1
            start = (a + b) / 2 - (count - 1) * STEP / 2
            for x in (start + i * STEP for i in range(count)):
                if not places or x - places[-1] >= STEP - 1e-6:  # two stretches close together share a place
                    places.append(x)
        return places

    def bubbles(self, middle, height, count):
        """`count` bubble places inside the shape within the stripe, relative to its middle:
        the rows STEP apart, shifted within the stripe to hold the most; the widest rows
        first, spread evenly along each row."""
        r = BUBBLE * 0.55
        top, bottom = middle + height / 2 - r + 0.05, middle - height / 2 + r - 0.05
        best = {}
        for shift in range(0, int(STEP * 20)):
            places, y = {}, top - shift * 0.05
            while y >= bottom:
                found = self.row_places(round(y, 3), r)
                if found:
                    places[round(y, 3)] = found
                y -= STEP
            if sum(len(v) for v in places.values()) > sum(len(v) for v in best.values()):
                best = places
        chosen = []
        for y in sorted(best, key=lambda y: (-len(best[y]), abs(y - middle))):
            if len(chosen) >= count:
                break
            xs = best[y]
            take = min(len(xs), count - len(chosen))
            picks = [xs[round(i * (len(xs) - 1) / (take - 1))] for i in range(take)] if take > 1 else [xs[len(xs) // 2]]
            chosen += [(round(x, 2), round(y - middle, 2)) for x in picks]
        if len(chosen) < count:
            raise SystemExit("pop-it board %s: no room for %d bubbles in a stripe" % (self.kind, count))
        return sorted(chosen, key=lambda p: (-p[1], p[0]))

    def stripe_drawing(self, middle, height):
        """The part of the silhouette within one stripe, 100 units a world unit."""
        w, h = self.width * 100, height * 100
        top_box = (BOX_H / 2 - (middle + height / 2) / self.scale)   # the stripe's top in box units
        k = 100 * self.scale                                          # drawing units per box unit
        shape = "<path d=\"%s\" transform=\"translate(0 %s) scale(%s)\"" % (outline(self.kind), n(-top_box * k), "%.4f" % k)
        clip = "stripe_%s_%d" % (self.kind, int(round(middle * 100)))
        return doc(w, h, ["<clipPath id=\"%s\"><rect x=\"0\" y=\"0\" width=\"%s\" height=\"%s\"/></clipPath>" % (clip, n(w), n(h)),
                          "<g clip-path=\"url(#%s)\">%s fill=\"%s\" stroke=\"%s\" stroke-width=\"%s\" stroke-linejoin=\"round\"/></g>"
                          % (clip, shape, WHITE, RIM, n(5.0 / k))])

    def back_drawing(self, colour):
        """The board under its stripes: the silhouette in a shade of the trophy's colour, laid
        a little lower by the scene so the board stands off the table."""
        k = 100 * self.scale
        body = ["<g transform=\"scale(%.4f)\">%s</g>" % (k, filled(outline(self.kind), shade(colour, 0.8),
                                                                   shade(colour, 0.55), 6.0 / k))]
        if self.kind == "strawberry":
            body.append("<g transform=\"scale(%.4f)\">%s</g>" % (k, filled("M33 26Q45 8 57 26Q45 20 33 26Z", "#4CC38A",
                                                                          shade("#4CC38A", 0.6), 6.0 / k)))
        return doc(self.width * 100, self.height * 100, body)


def bubble_rim():
    """A bubble's seat, 100 x 100, white under the group's tint: a dip with a soft shade at
    its top where the dome was pushed in."""
    return doc(100, 100, [circle(50, 50, 46, WHITE, RIM, 5),
                          flat("M16 44Q50 6 84 44Q50 26 16 44Z", GROOVE, " opacity=\"0.8\"")])


def bubble_dome():
    """A bubble's dome, 100 x 100: rounded up, lit from the top left."""
    return doc(100, 100, [circle(50, 50, 46, "#EDEDED", RIM, 5),
                          flat("M14 60Q50 98 86 60Q50 80 14 60Z", "#CFCFCF"),
                          "<ellipse cx=\"36\" cy=\"32\" rx=\"16\" ry=\"10\" fill=\"%s\" transform=\"rotate(-30 36 32)\"/>" % WHITE])


def boards(layout_path, folder, resource):
    """The drawings of every board and the layout with the stripes' geometry."""
    layout = json.load(open(layout_path))
    colours = dict(TROPHIES)
    made = {os.path.join(folder, "popit_bubble_rim.svg"): bubble_rim(), os.path.join(folder, "popit_bubble_dome.svg"): bubble_dome()}
    for board_part in layout["boards"]:
        kind = board_part["name"].lower()
        board = Board(kind)
        back = "popit_board_%s" % kind
        made[os.path.join(folder, back + ".svg")] = board.back_drawing(colours[kind])
        board_part["back"] = {"at": [0.0, -0.14], "look": {"drawing": resource + back,
                                                            "size": [round(board.width, 3), round(board.height, 3)]}}
        groups = board_part["groups"]
        stripes = board.stripes(len(groups))
        for index, (group, (middle, height)) in enumerate(zip(groups, stripes)):
            name = "popit_%s_stripe%d" % (kind, index)
            # The outermost stripes reach a little past the shape, so its outline is whole.
            above = EDGE if index == 0 else 0.0
            below = EDGE if index == len(groups) - 1 else 0.0
            drawn_middle, drawn_height = middle + (above - below) / 2, height + above + below
            made[os.path.join(folder, name + ".svg")] = board.stripe_drawing(drawn_middle, drawn_height)
            group["at"] = [0.0, round(drawn_middle, 3)]
            group["size"] = [round(board.width, 3), round(drawn_height, 3)]
            group["look"] = {"drawing": resource + name}
            bubbles = board.bubbles(middle, height, len(group["bubbles"]))
            group["bubbles"] = [[x, round(y + middle - drawn_middle, 3)] for x, y in bubbles]
    layout["bubble"]["size"] = BUBBLE
    layout["bubble"]["rim"] = {"drawing": resource + "popit_bubble_rim"}
    layout["bubble"]["dome"] = {"drawing": resource + "popit_bubble_dome"}
    made[layout_path] = json.dumps(layout, indent=1, ensure_ascii=False) + "\n"
    return made
