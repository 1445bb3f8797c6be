"""The creatures' drawings: SVG text for every attachment of the adult, newborn and egg
skeletons, made per kind from its traits in assets/data/creatures/CreatureLooks.json.

creature_skeletons.py imports this module: for each kind it asks for the parts, writes
their drawings under assets/drawings/creatures/<kind>/ and places each part's rectangle on
its slot, so a drawing and the rectangle it is stretched over never disagree.

Traits (all optional; a kind without one takes the default):
  body     round, tall, wide, pear, barrel, bell, square, drop, cone
  head     round, wide, tall, square, berry, heart, fluffy, cap
  ears     the ear table below (EARS)
  tail     none, puff, curl, long, brush, fish, dragon, zigzag, stinger, leaf, cloud, flame, ribbon
  wings    none, butterfly, feather, fairy, bat, bee
  horns    none, two, nubs, antlers
  marking  the marking table of creature_skeletons.py, drawn into the body, head or back
  egg      the egg's pattern: dots, zigzag, band, stripes, hearts, stars, waves, spots, checks
  body, accent: the kind's two colours
  limbs, earColour, hornColour: colours of the arms and legs, the ears and the horns where
           they are not the body's (a shade) or the accent's

Every drawing's view box holds 100 units to one world unit, so outlines are the same
thickness on every part. The style (rounded, flat, soft outlines in a darker shade of the
fill, big eyes) is docs/art.md's.
"""
import copy
import math

UNIT = 100.0                 # view-box units to one world unit
STROKE = 3.6                 # outline width, in view-box units
INK = "#3A2E4F"
EYE = "#2B2233"
MOUTH = "#6D3B2E"
CRACK = "#4E342E"


# --- colours ---------------------------------------------------------------------------

def rgb(colour):
    c = colour.lstrip("#")
    return tuple(int(c[i:i + 2], 16) for i in (0, 2, 4))


def hexa(r, g, b):
    return "#%02X%02X%02X" % tuple(max(0, min(255, int(round(v)))) for v in (r, g, b))


def shade(colour, f):
    """Darker by f (0..1 keeps that share of the brightness)."""
    return hexa(*(v * f for v in rgb(colour)))


def mix(a, b, t):
    return hexa(*(x + (y - x) * t for x, y in zip(rgb(a), rgb(b))))


def brightness(colour):
    r, g, b = rgb(colour)
    return (0.299 * r + 0.587 * g + 0.114 * b) / 255.0


def outline_of(fill):
    # Pale fills take a stronger shade so the silhouette still reads on a light room.
    return shade(fill, 0.5 if brightness(fill) > 0.8 else 0.6)


def belly_of(body, accent):
    if brightness(body) > 0.85:
        return mix(body, accent, 0.22)
    return mix(body, "#FFFFFF", 0.45)


# --- numbers and paths -----------------------------------------------------------------

def n(v):
    text = "%.1f" % v
    if text.endswith(".0"):
        text = text[:-2]
    return "0" if text == "-0" else text


def smooth_path(points):
    """A closed curve through the points (Catmull-Rom turned into cubic Beziers)."""
    k = len(points)
    d = ["M%s %s" % (n(points[0][0]), n(points[0][1]))]
    for i in range(k):
        p0, p1, p2, p3 = points[i - 1], points[i], points[(i + 1) % k], points[(i + 2) % k]
        c1 = (p1[0] + (p2[0] - p0[0]) / 6.0, p1[1] + (p2[1] - p0[1]) / 6.0)
        c2 = (p2[0] - (p3[0] - p1[0]) / 6.0, p2[1] - (p3[1] - p1[1]) / 6.0)
        d.append("C%s %s %s %s %s %s" % (n(c1[0]), n(c1[1]), n(c2[0]), n(c2[1]), n(p2[0]), n(p2[1])))
    return "".join(d) + "Z"


def open_path(points):
    d = ["M%s %s" % (n(points[0][0]), n(points[0][1]))]
    for p in points[1:]:
        d.append("L%s %s" % (n(p[0]), n(p[1])))
    return "".join(d)


def blob(cx, cy, rx, ry, power=2.0, taper=0.0, point=0.0, bumps=None, count=48):
    """Points of a rounded outline around (cx, cy), y down: a superellipse of that power
    (2 an ellipse, higher a rounder square), wider at the top for a positive taper, drawn
    to a soft point at the top (point > 0) or the bottom (point < 0), and optionally with
    bumps (amplitude, count) along its rim."""
    pts = []
    e = 2.0 / power
    for i in range(count):
        t = 2.0 * math.pi * i / count
        c, s = math.cos(t), math.sin(t)
        x = math.copysign(abs(c) ** e, c)
        y = math.copysign(abs(s) ** e, s)           # y > 0 is down
        up = -y                                       # +1 at the top
        x *= 1.0 + taper * up
        if point > 0 and up > 0:
            x *= 1.0 - point * up ** 2
        if point < 0 and up < 0:
            x *= 1.0 + point * up ** 2
        r = 1.0
        if bumps:
            amp, k = bumps
            r += amp * abs(math.sin(k * t / 2.0))
        pts.append((x, y, r))
    width = max(abs(p[0] * p[2]) for p in pts)
    height = max(abs(p[1] * p[2]) for p in pts)
    return [(cx + rx * p[0] * p[2] / width, cy + ry * p[1] * p[2] / height) for p in pts]


def svg(w, h, body):
    """A drawing of w x h world units."""
    return ("<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 %s %s\">\n%s</svg>\n"
            % (n(w * UNIT), n(h * UNIT), "".join("  " + line + "\n" for line in body)))


def filled(d, fill, stroke=None, width=STROKE, extra=""):
    stroke = stroke or outline_of(fill)
    return ("<path d=\"%s\" fill=\"%s\" stroke=\"%s\" stroke-width=\"%s\" stroke-linejoin=\"round\"%s/>"
            % (d, fill, stroke, n(width), extra))


def flat(d, fill, extra=""):
    return "<path d=\"%s\" fill=\"%s\"%s/>" % (d, fill, extra)


def line(points, colour, width, extra=""):
    return ("<path d=\"%s\" fill=\"none\" stroke=\"%s\" stroke-width=\"%s\" stroke-linecap=\"round\" "
            "stroke-linejoin=\"round\"%s/>" % (open_path(points), colour, n(width), extra))


def ellipse(cx, cy, rx, ry, fill, rotation=0.0, extra=""):
    turn = " transform=\"rotate(%s %s %s)\"" % (n(rotation), n(cx), n(cy)) if rotation else ""
    return "<ellipse cx=\"%s\" cy=\"%s\" rx=\"%s\" ry=\"%s\" fill=\"%s\"%s%s/>" % (
        n(cx), n(cy), n(rx), n(ry), fill, turn, extra)


def star_points(cx, cy, r, inner=0.5, tips=5, turn=0.0):
    pts = []
    for i in range(tips * 2):
        a = math.pi * i / tips - math.pi / 2 + turn
        rr = r if i % 2 == 0 else r * inner
        pts.append((cx + rr * math.cos(a), cy + rr * math.sin(a)))
    return pts


def star(cx, cy, r, fill, inner=0.5, tips=5):
    # Round joins on a thin stroke of the fill's own colour soften the tips.
    return ("<path d=\"%sZ\" fill=\"%s\" stroke=\"%s\" stroke-width=\"%s\" stroke-linejoin=\"round\"/>"
            % (open_path(star_points(cx, cy, r, inner, tips)), fill, fill, n(max(1.0, r * 0.25))))


def heart_path(cx, cy, s):
    """A heart about 2s wide, its middle at (cx, cy)."""
    return ("M%s %sC%s %s %s %s %s %sC%s %s %s %s %s %sC%s %s %s %s %s %sC%s %s %s %s %s %sZ" % (
        n(cx), n(cy + s * 0.95),
        n(cx - s * 0.3), n(cy + s * 0.65), n(cx - s * 1.05), n(cy + s * 0.25), n(cx - s * 1.0), n(cy - s * 0.3),
        n(cx - s * 0.95), n(cy - s * 0.95), n(cx - s * 0.2), n(cy - s * 1.0), n(cx), n(cy - s * 0.45),
        n(cx + s * 0.2), n(cy - s * 1.0), n(cx + s * 0.95), n(cy - s * 0.95), n(cx + s * 1.0), n(cy - s * 0.3),
        n(cx + s * 1.05), n(cy + s * 0.25), n(cx + s * 0.3), n(cy + s * 0.65), n(cx), n(cy + s * 0.95)))


def mirrored(w, body):
    return ["<g transform=\"translate(%s 0) scale(-1 1)\">" % n(w * UNIT)] + ["  " + b for b in body] + ["</g>"]


class Part:
    """One attachment: its drawing's path and text and the rectangle it covers in its
    bone's space (centre x, y; size w, h; rotation in degrees)."""

    def __init__(self, path, w, h, x=0.0, y=0.0, rotation=0.0, body=None):
        self.path, self.w, self.h, self.x, self.y, self.rotation = path, w, h, x, y, rotation
        # None: the part shows a drawing another part writes (the newborn's ears are the adult's).
        self.text = svg(w, h, body) if body is not None else None

    def at(self, x, y):
        """The same drawing placed elsewhere (the left and right eye)."""
        placed = copy.copy(self)
        placed.x, placed.y = x, y
        return placed


class Frame:
    """Turns points of a bone's space (y up, world units) into a drawing's view box."""

    def __init__(self, cx, cy, w, h):
        self.left, self.top, self.w, self.h = cx - w / 2.0, cy + h / 2.0, w, h

    def at(self, x, y):
        return ((x - self.left) * UNIT, (self.top - y) * UNIT)

    def size(self, v):
        return v * UNIT


# --- silhouettes -----------------------------------------------------------------------

# Body shapes: (rectangle width, height, superellipse power, taper, point).
BODIES = {
    "round": (1.2, 1.05, 2.0, 0.0, 0.0),
    "tall": (1.0, 1.2, 2.0, 0.0, 0.0),
    "wide": (1.42, 0.98, 2.2, 0.0, 0.0),
    "pear": (1.3, 1.1, 2.2, -0.28, 0.0),
    "barrel": (1.3, 1.08, 3.2, 0.0, 0.0),
    "bell": (1.32, 1.12, 2.6, -0.38, 0.0),
    "square": (1.2, 1.08, 4.5, 0.0, 0.0),
    "drop": (1.16, 1.22, 2.0, -0.1, 0.55),
    "cone": (1.22, 1.18, 2.2, 0.36, -0.0),
}

# Head shapes: (width, height, power, taper, point, bumps). The head's centre stays 0.3 up
# its bone whatever its size, so the face and the worn items keep their places.
HEADS = {
    "round": (1.0, 0.88, 2.0, 0.0, 0.0, None),
    "wide": (1.16, 0.82, 2.2, 0.0, 0.0, None),
    "tall": (0.92, 0.98, 2.0, 0.0, 0.0, None),
    "square": (1.02, 0.88, 4.0, 0.0, 0.0, None),
    "berry": (1.04, 0.94, 2.2, 0.24, -0.55, None),
    "heart": (1.08, 0.9, 2.0, 0.0, 0.0, None),
    "fluffy": (1.1, 0.9, 2.0, 0.0, 0.0, (0.06, 14)),
    "cap": (1.0, 0.88, 2.0, 0.0, 0.0, None),
}


def body_outline(frame, kind):
    w, h, power, taper, point = BODIES[kind]
    cx, cy = frame.at(0.0, 0.4)
    return blob(cx, cy, frame.size(w / 2) - STROKE, frame.size(h / 2) - STROKE, power, taper, point)


# --- markings, drawn into the part they sit on ------------------------------------------

def marking_svg(frame, shape, w, h, x, y, rotation, colour):
    cx, cy = frame.at(x, y)
    rw, rh = frame.size(w) / 2, frame.size(h) / 2
    turn = -rotation  # the bone space turns counter-clockwise, the view box clockwise
    if shape == "ellipse":
        return ellipse(cx, cy, rw, rh, colour, turn)
    if shape == "triangle":
        pts = [(cx, cy - rh), (cx + rw, cy + rh), (cx - rw, cy + rh)]
        return ("<path d=\"%sZ\" fill=\"%s\" stroke=\"%s\" stroke-width=\"%s\" stroke-linejoin=\"round\"%s/>"
                % (open_path(pts), colour, colour, n(min(rw, rh) * 0.35),
                   " transform=\"rotate(%s %s %s)\"" % (n(turn), n(cx), n(cy)) if turn else ""))
    radius = min(rw, rh) * (1.0 if shape == "rectangle" else 0.6)
    return "<rect x=\"%s\" y=\"%s\" width=\"%s\" height=\"%s\" rx=\"%s\" fill=\"%s\"%s/>" % (
        n(cx - rw), n(cy - rh), n(2 * rw), n(2 * rh), n(radius), colour,
        " transform=\"rotate(%s %s %s)\"" % (n(turn), n(cx), n(cy)) if turn else "")


def special_marking(frame, style, slot, accent):
    """Markings that read better drawn as what they are than as the table's pieces."""
    if style == "heart" and slot == "body":
        cx, cy = frame.at(0.0, 0.42)
        return [filled(heart_path(cx, cy, frame.size(0.17)), "#E91E63")]
    if style == "star" and slot == "body":
        cx, cy = frame.at(0.0, 0.4)
        return [star(cx, cy, frame.size(0.2), accent)]
    if style == "stars" and slot == "body":
        return [star(*frame.at(x, y), frame.size(r), accent) for x, y, r in ((-0.22, 0.52, 0.09), (0.22, 0.3, 0.08), (0.04, 0.64, 0.06))]
    if style == "sparkle" and slot == "body":
        cx, cy = frame.at(0.0, 0.42)
        return [star(cx, cy, frame.size(0.18), accent, inner=0.3, tips=4)]
    if style == "smile" and slot == "body":
        pts = [frame.at(x, 0.42 - 0.12 * math.sin(math.pi * (x + 0.24) / 0.48)) for x in (-0.24, -0.12, 0.0, 0.12, 0.24)]
        return [line(pts, accent, frame.size(0.07))]
    if style == "whiskers" and slot == "head":
        out = []
        for side in (-1, 1):
            for dy in (0.03, -0.03):
                out.append(line([frame.at(side * 0.2, 0.2 + dy * 0.3), frame.at(side * 0.5, 0.2 + dy * 2.5)], INK, 2.2))
        return out
    return None


def markings_for(frame, style, slot, body, accent, markings_table):
    special = special_marking(frame, style, slot, accent)
    if special is not None:
        return special
    return [marking_svg(frame, *piece[1:]) for piece in markings_table(style, body, accent) if piece[0] == slot]


# --- the adult ---------------------------------------------------------------------------

def adult_body(kind, look, markings_table):
    shape = look.get("shape", "round")
    w, h = BODIES[shape][0], BODIES[shape][1]
    frame = Frame(0.0, 0.4, w, h)
    body, accent = look["body"], look["accent"]
    outline = body_outline(frame, shape)
    d = smooth_path(outline)
    belly = belly_of(body, accent)
    bx, by = frame.at(0.0, 0.3)
    out = ["<clipPath id=\"b\"><path d=\"%s\"/></clipPath>" % d, flat(d, body), "<g clip-path=\"url(#b)\">"]
    if look.get("marking") != "belly":
        out.append("  " + ellipse(bx, by, frame.size(w * 0.3), frame.size(h * 0.3), belly))
    # A soft shade along the bottom and a shine at the top left give the body its roundness.
    sx, sy = frame.at(0.0, 0.4 - h * 0.62)
    out.append("  " + ellipse(sx, sy, frame.size(w * 0.7), frame.size(h * 0.3), shade(body, 0.88)))
    out += ["  " + m for m in markings_for(frame, look.get("marking", ""), "body", body, accent, markings_table)]
    out.append("</g>")
    out.append(filled(d, "none", outline_of(body)))
    hx, hy = frame.at(-w * 0.24, 0.4 + h * 0.26)
    out.append(ellipse(hx, hy, frame.size(0.09), frame.size(0.05), "#FFFFFF", -30, " opacity=\"0.45\""))
    return Part("drawings/creatures/%s/body" % kind, w, h, 0.0, 0.4, 0.0, out)


def horn_shapes(frame, horns, colour):
    """Horns on the head's crown, drawn behind it."""
    out = []
    edge = outline_of(colour)
    if horns == "two":
        for side in (-1, 1):
            base = [frame.at(side * 0.18, 0.62), frame.at(side * 0.3, 0.95), frame.at(side * 0.38, 1.02),
                    frame.at(side * 0.36, 0.92), frame.at(side * 0.34, 0.6)]
            out.append(filled(smooth_path(base), colour, edge))
    elif horns == "nubs":
        for side in (-1, 1):
            cx, cy = frame.at(side * 0.26, 0.75)
            out.append("<circle cx=\"%s\" cy=\"%s\" r=\"%s\" fill=\"%s\" stroke=\"%s\" stroke-width=\"%s\"/>"
                       % (n(cx), n(cy), n(frame.size(0.09)), colour, edge, n(STROKE)))
    elif horns == "antlers":
        for side in (-1, 1):
            stem = [frame.at(side * 0.2, 0.66), frame.at(side * 0.28, 0.9), frame.at(side * 0.24, 1.08)]
            out.append(line(stem, edge, frame.size(0.1)))
            out.append(line(stem, colour, frame.size(0.1) - 2 * STROKE * 0.7))
            for a, b in (((0.27, 0.86), (0.42, 0.98)), ((0.26, 0.98), (0.12, 1.07))):
                twig = [frame.at(side * a[0], a[1]), frame.at(side * b[0], b[1])]
                out.append(line(twig, edge, frame.size(0.08)))
                out.append(line(twig, colour, frame.size(0.08) - 2 * STROKE * 0.7))
    return out


def head_outline(frame, shape):
    w, h, power, taper, point, bumps = HEADS[shape]
    cx, cy = frame.at(0.0, 0.3)
    rx, ry = frame.size(w / 2) - STROKE, frame.size(h / 2) - STROKE
    if shape == "heart":
        return heart_path(cx, cy + ry * 0.05, rx * 0.92)
    return smooth_path(blob(cx, cy, rx, ry, power, taper, point, bumps))


def adult_head(kind, look, markings_table):
    shape = look.get("head", "round")
    w, h = HEADS[shape][0], HEADS[shape][1]
    horns = look.get("horns", "none")
    top = 0.3 + h / 2
    if horns != "none":
        top = max(top, 1.1)
    if shape == "cap":
        top = max(top, 1.02)
    half = max(w / 2, 0.62 if shape == "cap" else 0.0, 0.45 if horns == "antlers" else 0.0)
    bottom = 0.3 - h / 2
    pw, ph = 2 * half, top - bottom
    frame = Frame(0.0, (top + bottom) / 2, pw, ph)
    body, accent = look["body"], look["accent"]
    d = head_outline(frame, shape)
    out = horn_shapes(frame, horns, look.get("hornColour", mix(accent, "#FFFFFF", 0.2) if horns != "antlers" else "#A1887F"))
    out += ["<clipPath id=\"h\"><path d=\"%s\"/></clipPath>" % d, flat(d, body), "<g clip-path=\"url(#h)\">"]
    # A lighter muzzle round the mouth and the cheeks.
    mx, my = frame.at(0.0, 0.17)
    out.append("  " + ellipse(mx, my, frame.size(0.26), frame.size(0.15), belly_of(body, accent)))
    marks = markings_for(frame, look.get("marking", ""), "head", body, accent, markings_table)
    clipped = look.get("marking") != "whiskers"
    if clipped:
        out += ["  " + m for m in marks]
    out.append("</g>")
    out.append(filled(d, "none", outline_of(body)))
    if not clipped:
        out += marks
    if shape == "cap":
        cap = [frame.at(x, y) for x, y in ((-0.6, 0.55), (-0.5, 0.8), (-0.25, 0.97), (0.0, 1.0), (0.25, 0.97), (0.5, 0.8),
                                           (0.6, 0.55), (0.3, 0.6), (0.0, 0.62), (-0.3, 0.6))]
        cd = smooth_path(cap)
        out.append(filled(cd, accent))
        for x, y, r in ((-0.3, 0.75, 0.07), (0.05, 0.88, 0.08), (0.34, 0.72, 0.06)):
            cx, cy = frame.at(x, y)
            out.append(ellipse(cx, cy, frame.size(r), frame.size(r * 0.8), "#FFFFFF"))
    # Cheeks: every face has a little warmth.
    for side in (-1, 1):
        cx, cy = frame.at(side * 0.3, 0.2)
        out.append(ellipse(cx, cy, frame.size(0.07), frame.size(0.04), "#FF8A80", 0, " opacity=\"0.55\""))
    return Part("drawings/creatures/%s/head" % kind, pw, ph, 0.0, (top + bottom) / 2, 0.0, out)


# Ears: (rectangle w, h, centre x from the head's middle, y above the head's centre,
# rotation of the left ear). The right ear is the left one mirrored.
EARS = {
    "round": (0.3, 0.3, 0.3, 0.38, 0),
    "pointy": (0.32, 0.42, 0.28, 0.42, 15),
    "floppy": (0.44, 0.22, 0.46, 0.18, 60),
    "big": (0.46, 0.46, 0.38, 0.4, 0),
    "long": (0.7, 0.22, 0.18, 0.66, 80),
    "leaf": (0.4, 0.2, 0.16, 0.5, 45),
    "antenna": (0.5, 0.16, 0.16, 0.56, 70),
    "horn": (0.22, 0.5, 0.0, 0.6, 0),
    "spike": (0.24, 0.34, 0.24, 0.48, 20),
    "wing": (0.46, 0.28, 0.48, 0.25, -30),
    "tuft": (0.26, 0.28, 0.12, 0.46, 10),
    "fin": (0.34, 0.36, 0.46, 0.2, 60),
    "cloud": (0.42, 0.32, 0.36, 0.34, 0),
    "flame": (0.26, 0.48, 0.16, 0.54, 12),
    "petal": (0.22, 0.4, 0.32, 0.4, 30),
    "bell": (0.3, 0.34, 0.32, 0.4, 0),
    "crystal": (0.22, 0.42, 0.2, 0.52, 8),
    "none": None,
}

# Ears drawn in the kind's accent colour rather than a shade of the body's.
ACCENT_EARS = {"leaf", "horn", "antenna", "flame", "crystal", "petal", "bell"}


def ear_body(kind, w, h, fill, inner):
    """One left ear in a w x h view box (world units), its tip to the top or, for ears that
    lie along their rectangle, to the right."""
    W, H = w * UNIT, h * UNIT
    s = STROKE
    edge = outline_of(fill)
    if kind in ("round", "big"):
        return [filled(smooth_path(blob(W / 2, H / 2, W / 2 - s, H / 2 - s)), fill, edge),
                ellipse(W / 2, H * 0.55, W * 0.26, H * 0.24, inner)]
    if kind in ("pointy", "spike", "tuft", "crystal"):
        lean = {"tuft": 0.15, "crystal": 0.0}.get(kind, 0.0)
        pts = [(W * (0.5 + lean), s), (W - s, H - s), (s, H - s)]
        d = "M%s %sQ%s %s %s %sQ%s %s %s %sQ%s %s %s %sZ" % (
            n(pts[0][0]), n(pts[0][1]), n(W * 0.95), n(H * 0.6), n(pts[1][0]), n(pts[1][1]),
            n(W / 2), n(H * 1.02), n(pts[2][0]), n(pts[2][1]), n(W * 0.05), n(H * 0.6), n(pts[0][0]), n(pts[0][1]))
        out = [filled(d, fill, edge)]
        if kind == "crystal":
            out.append(line([(W * 0.5, H * 0.2), (W * 0.5, H * 0.85)], "#FFFFFF", 2.5, " opacity=\"0.7\""))
        elif kind != "tuft":
            out.append(flat("M%s %sQ%s %s %s %sQ%s %s %s %sZ" % (n(W * 0.5), n(H * 0.3), n(W * 0.78), n(H * 0.8), n(W * 0.68),
                                                               n(H * 0.85), n(W * 0.32), n(H * 0.85), n(W * 0.22), n(H * 0.8)),
                            inner))
        return out
    if kind in ("floppy", "long"):
        # Along the rectangle: long ears are narrow at the head (left end) and round at
        # the tip; floppy ears hang from the right end with a round lobe on the left.
        if kind == "long":
            pts = blob(W * 0.52, H / 2, W * 0.48 - s, H / 2 - s, 2.0, 0.0, 0.0)
            pts = [(x, H / 2 + (y - H / 2) * (0.6 + 0.4 * (x / W))) for x, y in pts]
            return [filled(smooth_path(pts), fill, edge), ellipse(W * 0.58, H / 2, W * 0.3, H * 0.18, inner)]
        pts = blob(W / 2, H / 2, W / 2 - s, H / 2 - s, 2.0, 0.0, 0.0)
        pts = [(x, H / 2 + (y - H / 2) * (1.0 - 0.45 * (x / W))) for x, y in pts]
        return [filled(smooth_path(pts), fill, edge)]
    if kind == "leaf":
        d = "M%s %sQ%s %s %s %sQ%s %s %s %sZ" % (n(s), n(H / 2), n(W * 0.45), n(-H * 0.3), n(W - s), n(H / 2),
                                                   n(W * 0.45), n(H * 1.3), n(s), n(H / 2))
        return [filled(d, fill, edge), line([(W * 0.12, H / 2), (W * 0.8, H / 2)], edge, 2.2)]
    if kind == "antenna":
        r = H / 2 - s
        return [line([(s, H / 2), (W - 2 * r, H / 2)], edge, 3.2),
                "<circle cx=\"%s\" cy=\"%s\" r=\"%s\" fill=\"%s\" stroke=\"%s\" stroke-width=\"%s\"/>"
                % (n(W - r - s), n(H / 2), n(r), fill, edge, n(s)),
                ellipse(W - r * 1.3 - s, H / 2 - r * 0.35, r * 0.35, r * 0.25, "#FFFFFF", 0, " opacity=\"0.7\"")]
    if kind == "horn":
        d = "M%s %sQ%s %s %s %sL%s %sQ%s %s %s %sZ" % (n(W / 2), n(s), n(W * 0.56), n(s), n(W * 0.6), n(H * 0.12),
                                                        n(W - s), n(H - s), n(W / 2), n(H * 1.05), n(s), n(H - s))
        out = [filled(d, fill, edge)]
        for t in (0.35, 0.55, 0.75):
            half = (W / 2 - s) * t
            out.append(line([(W / 2 - half, H * t + 4), (W / 2 + half, H * t - 2)], edge, 2.0))
        return out
    if kind == "wing":
        # A little feathered wing, the feathers pointing left (outward for the left ear).
        out = []
        for i, f in enumerate((1.0, 0.8, 0.6)):
            cy = H * (0.3 + 0.2 * i)
            out.append(filled(smooth_path(blob(W * (1 - 0.5 * f), cy, W * 0.5 * f - s, H * 0.2, 2.0, 0.0, 0.0)), fill, edge))
        return out
    if kind == "fin":
        d = "M%s %sQ%s %s %s %sQ%s %s %s %sZ" % (n(s), n(H - s), n(W * 0.2), n(s), n(W - s), n(s * 2),
                                                   n(W * 0.7), n(H * 0.7), n(s), n(H - s))
        return [filled(d, fill, edge), line([(W * 0.2, H * 0.8), (W * 0.6, H * 0.25)], edge, 2.0),
                line([(W * 0.25, H * 0.88), (W * 0.8, H * 0.3)], edge, 2.0)]
    if kind == "cloud":
        out = []
        for cx, cy, r in ((0.3, 0.6, 0.26), (0.55, 0.42, 0.3), (0.75, 0.62, 0.22)):
            out.append("<circle cx=\"%s\" cy=\"%s\" r=\"%s\" fill=\"%s\" stroke=\"%s\" stroke-width=\"%s\"/>"
                       % (n(W * cx), n(H * cy), n(min(W, H) * r), fill, edge, n(s)))
        out.append(ellipse(W * 0.52, H * 0.62, W * 0.36, H * 0.18, fill))
        return out
    if kind == "flame":
        d = "M%s %sC%s %s %s %s %s %sC%s %s %s %s %s %sZ" % (
            n(W * 0.55), n(s), n(W * 1.1), n(H * 0.45), n(W * 0.95), n(H - s), n(W / 2), n(H - s),
            n(W * 0.05), n(H - s), n(-W * 0.05), n(H * 0.5), n(W * 0.55), n(s))
        inner_d = "M%s %sC%s %s %s %s %s %sC%s %s %s %s %s %sZ" % (
            n(W * 0.52), n(H * 0.4), n(W * 0.8), n(H * 0.65), n(W * 0.7), n(H * 0.9), n(W / 2), n(H * 0.9),
            n(W * 0.3), n(H * 0.9), n(W * 0.25), n(H * 0.7), n(W * 0.52), n(H * 0.4))
        return [filled(d, fill, edge), flat(inner_d, "#FFE082")]
    if kind == "petal":
        return [filled(smooth_path(blob(W / 2, H / 2, W / 2 - s, H / 2 - s, 2.0, 0.0, 0.5)), fill, edge)]
    if kind == "bell":
        d = "M%s %sQ%s %s %s %sL%s %sQ%s %s %s %sZ" % (n(W * 0.2), n(H * 0.75), n(W * 0.1), n(s), n(W * 0.8), n(H * 0.75),
                                                        n(W - s), n(H * 0.82), n(W / 2), n(H * 0.92), n(s), n(H * 0.82))
        return [filled(d, fill, edge), "<circle cx=\"%s\" cy=\"%s\" r=\"%s\" fill=\"%s\"/>" % (n(W / 2), n(H * 0.85), n(W * 0.12), edge)]
    raise ValueError("no ear drawing for '%s'" % kind)


def adult_ears(kind, look):
    ears = look.get("ears", "round")
    spec = EARS[ears]
    if spec is None:
        return []
    w, h, x, y, rotation = spec
    body, accent = look["body"], look["accent"]
    fill = look.get("earColour", accent if ears in ACCENT_EARS else shade(body, 0.92))
    inner = mix(accent, "#FFFFFF", 0.35) if brightness(accent) < 0.9 else "#F8BBD0"
    drawn = ear_body(ears, w, h, fill, inner)
    y += 0.3
    if x == 0.0:
        return [("ear_l", Part("drawings/creatures/%s/ear" % kind, w, h, 0.0, y, 0.0, drawn))]
    return [("ear_l", Part("drawings/creatures/%s/ear_l" % kind, w, h, -x, y, rotation, drawn)),
            ("ear_r", Part("drawings/creatures/%s/ear_r" % kind, w, h, x, y, -rotation, mirrored(w, drawn)))]


def limb(kind, name, w, h, x, fill, paw):
    W, H = w * UNIT, h * UNIT
    s = STROKE
    d = ("M%s %sL%s %sA%s %s 0 0 1 %s %sL%s %sA%s %s 0 0 1 %s %sZ" % (
        n(H / 2), n(s), n(W - H / 2), n(s), n(H / 2 - s), n(H / 2 - s), n(W - H / 2), n(H - s), n(H / 2), n(H - s),
        n(H / 2 - s), n(H / 2 - s), n(H / 2), n(s)))
    out = [filled(d, fill, outline_of(fill)), ellipse(W - H * 0.55, H / 2, H * 0.32, H * 0.3, paw)]
    return Part("drawings/creatures/%s/%s" % (kind, name), w, h, x, 0.0, 0.0, out)


# Tails, wings and the markings that stand behind the body share the back's drawing.


def tail_shapes(frame, tail, body, accent):
    edge = outline_of(body)
    fill = shade(body, 0.92)
    at = frame.at
    size = frame.size
    if tail == "puff":
        cx, cy = at(0.55, 0.12)
        return [filled(smooth_path(blob(cx, cy, size(0.17), size(0.16), 2.0, 0.0, 0.0, (0.08, 10))), "#FFFFFF"
                       if brightness(body) < 0.9 else mix(body, accent, 0.3), None)]
    if tail in ("curl", "long"):
        if tail == "curl":
            pts = [at(0.45, 0.2), at(0.75, 0.12), at(0.9, 0.3), at(0.82, 0.45), at(0.7, 0.38), at(0.76, 0.28)]
        else:
            pts = [at(0.45, 0.15), at(0.8, 0.1), at(0.98, 0.35), at(0.95, 0.7)]
        return [line(pts, edge, size(0.14)), line(pts, fill, size(0.14) - 2 * STROKE)]
    if tail == "brush":
        pts = [at(0.45, 0.05), at(0.75, -0.05), at(1.05, 0.25), at(1.02, 0.65), at(0.88, 0.75), at(0.8, 0.45),
               at(0.65, 0.2), at(0.45, 0.25)]
        tip = [at(0.95, 0.48), at(1.05, 0.3), at(1.05, 0.62), at(0.9, 0.76), at(0.86, 0.6)]
        d = smooth_path(pts)
        return ["<clipPath id=\"t\"><path d=\"%s\"/></clipPath>" % d, flat(d, fill),
                "<g clip-path=\"url(#t)\">" + flat(smooth_path(tip), "#FFFFFF") + "</g>", filled(d, "none", edge)]
    if tail == "fish":
        stem = [at(0.4, 0.1), at(0.75, 0.0), at(0.92, 0.18)]
        fin = [at(0.88, 0.14), at(1.1, 0.05), at(1.04, 0.3), at(1.1, 0.52), at(0.9, 0.36)]
        return [line(stem, edge, size(0.2)), line(stem, fill, size(0.2) - 2 * STROKE), filled(smooth_path(fin), accent)]
    if tail == "dragon":
        stem = [at(0.45, 0.1), at(0.8, -0.02), at(1.0, 0.2), at(0.98, 0.42)]
        spade = [at(0.98, 0.62), at(1.1, 0.42), at(0.98, 0.36), at(0.86, 0.42)]
        return [line(stem, edge, size(0.15)), line(stem, fill, size(0.15) - 2 * STROKE), filled(smooth_path(spade), accent)]
    if tail == "zigzag":
        pts = [at(0.45, 0.1), at(0.8, 0.1), at(0.7, 0.3), at(1.0, 0.3), at(0.85, 0.55), at(1.08, 0.6)]
        return [line(pts, edge, size(0.12)), line(pts, accent, size(0.12) - 2 * STROKE)]
    if tail == "stinger":
        d = "M%s %sL%s %sL%s %sZ" % (*at(0.45, 0.22), *at(0.82, 0.05), *at(0.5, -0.02))
        return ["<path d=\"%s\" fill=\"%s\" stroke=\"%s\" stroke-width=\"%s\" stroke-linejoin=\"round\"/>"
                % (d, INK, INK, n(size(0.05)))]
    if tail == "leaf":
        stem = [at(0.45, 0.15), at(0.7, 0.2), at(0.8, 0.35)]
        cx, cy = at(0.86, 0.46)
        leaf = "M%s %sQ%s %s %s %sQ%s %s %s %sZ" % (n(cx - 20), n(cy + 18), n(cx - 22), n(cy - 26), n(cx + 22), n(cy - 22),
                                                     n(cx + 20), n(cy + 16), n(cx - 20), n(cy + 18))
        return [line(stem, "#33691E", 4.5), filled(leaf, "#66BB6A")]
    if tail == "cloud":
        out = []
        for x, y, r in ((0.62, 0.14, 0.13), (0.8, 0.2, 0.16), (0.94, 0.36, 0.12)):
            cx, cy = at(x, y)
            out.append("<circle cx=\"%s\" cy=\"%s\" r=\"%s\" fill=\"%s\" stroke=\"%s\" stroke-width=\"%s\"/>"
                       % (n(cx), n(cy), n(size(r)), mix(body, "#FFFFFF", 0.4), edge, n(STROKE)))
        return out
    if tail == "flame":
        cx, cy = at(0.8, 0.3)
        d = "M%s %sC%s %s %s %s %s %sC%s %s %s %s %s %sZ" % (
            n(cx + 22), n(cy - 42), n(cx + 40), n(cy), n(cx + 20), n(cy + 30), n(cx - 5), n(cy + 30),
            n(cx - 35), n(cy + 30), n(cx - 35), n(cy - 10), n(cx + 22), n(cy - 42))
        return [filled(d, accent), ellipse(cx, cy + 12, 12, 14, "#FFF59D")]
    if tail == "ribbon":
        pts = [at(0.4, 0.3), at(0.7, 0.2), at(0.8, -0.05), at(1.0, -0.1)]
        return [line(pts, shade(accent, 0.7), size(0.12)), line(pts, accent, size(0.12) - 2 * STROKE)]
    return []


def wing_shapes(frame, wings, body, accent):
    at, size = frame.at, frame.size
    out = []
    for side in (-1, 1):
        side_out = []
        if wings == "butterfly":
            top = [at(side * 0.35, 0.7), at(side * 0.75, 1.25), at(side * 1.1, 1.1), at(side * 0.95, 0.7), at(side * 0.45, 0.55)]
            low = [at(side * 0.35, 0.5), at(side * 0.85, 0.5), at(side * 0.9, 0.15), at(side * 0.55, 0.05), at(side * 0.35, 0.35)]
            for part in (top, low):
                side_out.append(filled(smooth_path(part), accent))
            cx, cy = at(side * 0.78, 0.95)
            side_out.append("<circle cx=\"%s\" cy=\"%s\" r=\"%s\" fill=\"%s\"/>" % (n(cx), n(cy), n(size(0.1)), mix(accent, "#FFFFFF", 0.55)))
        elif wings == "fairy":
            for part, y0 in (((0.35, 0.7), 1.25), ((0.35, 0.45), 0.2)):
                pts = [at(side * part[0], part[1]), at(side * 0.8, y0), at(side * 1.0, (y0 + part[1]) / 2), at(side * 0.6, part[1] - 0.05)]
                side_out.append(filled(smooth_path(pts), mix(accent, "#FFFFFF", 0.4), shade(accent, 0.6), STROKE,
                                       " fill-opacity=\"0.8\""))
        elif wings == "feather":
            for i, (x, y) in enumerate(((0.95, 1.0), (1.0, 0.8), (0.92, 0.6))):
                pts = [at(side * 0.4, 0.7 - 0.04 * i), at(side * x, y + 0.1), at(side * (x + 0.05), y - 0.05), at(side * 0.45, 0.55 - 0.05 * i)]
                side_out.append(filled(smooth_path(pts), "#FFFFFF", "#B0A8C0"))
        elif wings == "bat":
            pts = [at(side * 0.35, 0.85), at(side * 0.8, 1.15), at(side * 1.12, 0.95), at(side * 0.98, 0.75), at(side * 0.85, 0.55),
                   at(side * 0.68, 0.62), at(side * 0.55, 0.48), at(side * 0.38, 0.55)]
            side_out.append(filled(smooth_path(pts), shade(accent, 0.8)))
        elif wings == "bee":
            pts = blob(*at(side * 0.62, 0.95), size(0.3), size(0.2))
            side_out.append(filled(smooth_path(pts), "#E3F2FD", "#90A4AE", STROKE, " fill-opacity=\"0.85\""))
        out += side_out
    return out


# Where each thing behind the body reaches in the body's space (left, bottom, right, top):
# the back's rectangle is the smallest round them all, so the creature's bounds (where a
# finger or a script picks it up) grow no more than its picture does.
REACH = {
    "butterfly": (-1.12, 0.02, 1.12, 1.28), "fairy": (-1.03, 0.14, 1.03, 1.28), "feather": (-1.08, 0.45, 1.08, 1.12),
    "bat": (-1.15, 0.45, 1.15, 1.18), "bee": (-0.95, 0.73, 0.95, 1.17),
    "spikes": (-0.45, 0.72, 0.45, 1.25), "mane": (-0.65, 0.72, 0.65, 1.5), "flames": (-0.72, 0.52, 0.72, 1.24),
    "puff": (0.36, -0.06, 0.74, 0.3), "curl": (0.36, 0.03, 0.99, 0.54), "long": (0.36, 0.01, 1.07, 0.79),
    "brush": (0.4, -0.12, 1.12, 0.8), "fish": (0.28, -0.12, 1.14, 0.56), "dragon": (0.35, -0.12, 1.14, 0.67),
    "zigzag": (0.38, 0.02, 1.16, 0.68), "stinger": (0.4, -0.06, 0.86, 0.26), "leaf": (0.4, 0.08, 1.12, 0.72),
    "cloud": (0.46, -0.04, 1.12, 0.54), "flame": (0.52, -0.02, 1.12, 0.77), "ribbon": (0.32, -0.18, 1.08, 0.38),
}


def back_features(look):
    body_marking = look.get("marking", "")
    wings = look.get("wings", "none")
    if wings == "none" and body_marking == "wings":
        wings = "fairy"
    out = [f for f in (wings, body_marking if body_marking in ("spikes", "mane", "flames") else "none",
                       look.get("tail", "none")) if f != "none"]
    return out


def adult_back(kind, look, markings_table):
    features = back_features(look)
    if not features:
        return None
    body, accent = look["body"], look["accent"]
    left = min(REACH[f][0] for f in features) - 0.04
    bottom = min(REACH[f][1] for f in features) - 0.04
    right = max(REACH[f][2] for f in features) + 0.04
    top = max(REACH[f][3] for f in features) + 0.04
    w, h, x, y = right - left, top - bottom, (left + right) / 2, (bottom + top) / 2
    frame = Frame(x, y, w, h)
    marking = look.get("marking", "")
    wings = look.get("wings", "none")
    if wings == "none" and marking == "wings":
        wings = "fairy"
    out = wing_shapes(frame, wings, body, accent)
    if marking == "spikes":
        for sx, sy, turn in ((-0.3, 0.85, 20), (0.0, 0.95, 0), (0.3, 0.85, -20)):
            cx, cy = frame.at(sx, sy)
            pts = [(cx, cy - 20), (cx + 12, cy + 10), (cx - 12, cy + 10)]
            out.append(filled("M%s %sQ%s %s %s %sL%s %sZ" % (n(pts[1][0]), n(pts[1][1]), n(cx), n(cy - 32), n(pts[2][0]),
                                                            n(pts[2][1]), n(pts[1][0]), n(pts[1][1])), accent, None, STROKE,
                              " transform=\"rotate(%s %s %s)\"" % (n(-turn), n(cx), n(cy))))
    elif marking == "mane":
        for sx, sy, r in ((-0.42, 0.95, 0.2), (-0.3, 1.18, 0.17), (0.0, 1.3, 0.17), (0.3, 1.18, 0.17), (0.42, 0.95, 0.2)):
            cx, cy = frame.at(sx, sy)
            out.append("<circle cx=\"%s\" cy=\"%s\" r=\"%s\" fill=\"%s\" stroke=\"%s\" stroke-width=\"%s\"/>"
                       % (n(cx), n(cy), n(frame.size(r)), accent if sx <= 0 else "#7C4DFF", outline_of(accent), n(STROKE)))
    elif marking == "flames":
        for side in (-1, 1):
            cx, cy = frame.at(side * 0.48, 0.8)
            d = "M%s %sC%s %s %s %s %s %sC%s %s %s %s %s %sZ" % (
                n(cx + side * 10), n(cy - 40), n(cx + side * 35), n(cy), n(cx + side * 20), n(cy + 25), n(cx), n(cy + 25),
                n(cx - side * 25), n(cy + 25), n(cx - side * 25), n(cy - 10), n(cx + side * 10), n(cy - 40))
            out.append(filled(d, accent))
    out += tail_shapes(frame, look.get("tail", "none"), body, accent)
    return Part("drawings/creatures/%s/back" % kind, w, h, x, y, 0.0, out)


def adult_parts(kind, look, markings_table):
    """slot -> [(attachment name, Part)] of one kind's adult skin."""
    body = look["body"]
    limb_fill = look.get("limbs", shade(body, 0.88))
    paw = mix(limb_fill, "#FFFFFF", 0.4) if "limbs" in look else mix(body, "#FFFFFF", 0.4)
    parts = {
        "body": [("body", adult_body(kind, look, markings_table))],
        "head": [("head", adult_head(kind, look, markings_table))],
        "arm_l": [("arm", limb(kind, "arm", 0.48, 0.2, 0.22, limb_fill, paw))],
        "leg_l": [("leg", limb(kind, "leg", 0.52, 0.26, 0.25, limb_fill, paw))],
    }
    parts["arm_r"] = parts["arm_l"]
    parts["leg_r"] = parts["leg_l"]
    for slot, part in adult_ears(kind, look):
        parts[slot] = [("ear", part)]
    back = adult_back(kind, look, markings_table)
    if back:
        parts["back"] = [("back_1", back)]
    return parts


# --- the face every creature shares ---------------------------------------------------------

def eye_open(path, w, h):
    W, H = w * UNIT, h * UNIT
    return Part(path, w, h, body=[
        ellipse(W / 2, H / 2, W / 2 - 1, H / 2 - 1, EYE),
        ellipse(W * 0.36, H * 0.32, W * 0.2, H * 0.16, "#FFFFFF"),
        ellipse(W * 0.62, H * 0.66, W * 0.09, H * 0.07, "#FFFFFF"),
    ])


def eye_closed(path, w, h):
    W, H = w * UNIT, h * UNIT
    return Part(path, w, h, body=[line([(3, H * 0.3), (W * 0.3, H * 0.75), (W * 0.7, H * 0.75), (W - 3, H * 0.3)], EYE, 4.5)])


def shared_parts():
    """The face of every adult, the newborn's eyes and the cracks of every egg."""
    parts = {
        "eye_open": eye_open("drawings/creatures/face/eye_open", 0.18, 0.22),
        "eye_closed": eye_closed("drawings/creatures/face/eye_closed", 0.18, 0.08),
    }
    W, H = 20.0, 10.0
    parts["mouth"] = Part("drawings/creatures/face/mouth", 0.2, 0.1, body=[
        line([(3, 3), (W * 0.3, H * 0.8), (W * 0.7, H * 0.8), (W - 3, 3)], MOUTH, 3.6)])
    W, H = 20.0, 16.0
    parts["mouth_open"] = Part("drawings/creatures/face/mouth_open", 0.2, 0.16, body=[
        "<clipPath id=\"m\"><path d=\"M2 3H18Q18 14 10 14Q2 14 2 3Z\"/></clipPath>",
        "<path d=\"M2 3H18Q18 14 10 14Q2 14 2 3Z\" fill=\"%s\"/>" % MOUTH,
        "<g clip-path=\"url(#m)\">" + ellipse(10, 14, 6, 4, "#FF8A80") + "</g>",
        "<path d=\"M2 3H18Q18 14 10 14Q2 14 2 3Z\" fill=\"none\" stroke=\"%s\" stroke-width=\"1.6\" stroke-linejoin=\"round\"/>"
        % shade(MOUTH, 0.7)])
    W, H = 42.0, 16.0
    both = []
    for cx in (10.0, 32.0):
        both += [ellipse(cx, H / 2, 7.5, 7.5, EYE), ellipse(cx - 2.2, H / 2 - 2.5, 3.0, 2.6, "#FFFFFF"),
                 ellipse(cx + 2.4, H / 2 + 2.6, 1.3, 1.1, "#FFFFFF")]
    parts["eyes_open"] = Part("drawings/creatures/face/newborn_eyes_open", 0.42, 0.16, body=both)
    parts["eyes_closed"] = Part("drawings/creatures/face/newborn_eyes_closed", 0.42, 0.08, body=[
        line([(cx - 7, 2.5), (cx - 3, 6), (cx + 3, 6), (cx + 7, 2.5)], EYE, 3.2) for cx in (10.0, 32.0)])
    # Cracks over the egg's whole shell: each stage holds the ones before it.
    w, h = EGG
    W, H = w * UNIT, h * UNIT
    strokes = [
        [(W * 0.32, H * 0.2), (W * 0.4, H * 0.3), (W * 0.34, H * 0.36), (W * 0.44, H * 0.44)],
        [(W * 0.44, H * 0.44), (W * 0.56, H * 0.38), (W * 0.62, H * 0.48), (W * 0.72, H * 0.42)],
        [(W * 0.12, H * 0.52), (W * 0.24, H * 0.46), (W * 0.3, H * 0.56), (W * 0.44, H * 0.44)],
        [(W * 0.72, H * 0.42), (W * 0.8, H * 0.56), (W * 0.9, H * 0.5)],
    ]
    for stage in range(1, 5):
        body = []
        for s in strokes[:stage]:
            body += [line(s, "#FFFFFF", 6.5, " opacity=\"0.6\""), line(s, CRACK, 3.6)]
        parts["crack_%d" % stage] = Part("drawings/creatures/egg/crack_%d" % stage, w, h, 0.0, EGG_Y, 0.0, body)
    return parts


# --- the newborn and the egg ----------------------------------------------------------------

def newborn_parts(kind, look, markings_table):
    body, accent = look["body"], look["accent"]
    w, h = 0.96, 0.86
    frame = Frame(0.0, 0.42, w, h)
    head = HEADS[look.get("head", "round")]
    cx, cy = frame.at(0.0, 0.42)
    rx, ry = frame.size(w / 2) - STROKE, frame.size(h / 2) - STROKE
    if look.get("head") == "heart":
        d = heart_path(cx, cy, rx * 0.9)
    else:
        d = smooth_path(blob(cx, cy, rx, ry, max(2.0, head[2] * 0.8), head[3], head[4], head[5]))
    bx, by = frame.at(0.0, 0.3)
    out = ["<clipPath id=\"n\"><path d=\"%s\"/></clipPath>" % d, flat(d, body), "<g clip-path=\"url(#n)\">",
           "  " + ellipse(bx, by, frame.size(0.25), frame.size(0.18), belly_of(body, accent)),
           "  " + ellipse(*frame.at(0.0, 0.42 - h * 0.62), frame.size(w * 0.7), frame.size(h * 0.3), shade(body, 0.88)),
           "</g>", filled(d, "none", outline_of(body))]
    for side in (-1, 1):
        out.append(ellipse(*frame.at(side * 0.3, 0.5), frame.size(0.06), frame.size(0.035), "#FF8A80", 0, " opacity=\"0.55\""))
    parts = {"body": [("body", Part("drawings/creatures/%s/newborn" % kind, w, h, 0.0, 0.42, 0.0, out))]}
    ears = look.get("ears", "round")
    spec = EARS[ears]
    if spec is not None:
        ew, eh, ex, ey, rotation = spec
        ew, eh = ew * 0.7, eh * 0.7
        y = 0.42 + (ey + 0.3) * 0.7  # as high on the round body as the adult's on its head
        # The drawing is made at the adult's size; its view box scales to the smaller ear.
        left = Part("drawings/creatures/%s/ear_l" % kind, ew, eh, -ex * 0.8, y, rotation)
        right = Part("drawings/creatures/%s/ear_r" % kind, ew, eh, ex * 0.8, y, -rotation)
        if ex == 0.0:
            left = Part("drawings/creatures/%s/ear" % kind, ew, eh, 0.0, y, 0.0)
            parts["ear_l"] = [("ear", left)]
        else:
            parts["ear_l"] = [("ear", left)]
            parts["ear_r"] = [("ear", right)]
    return parts


EGG = (0.96, 1.2)
EGG_Y = 0.58


def egg_shell(kind, look):
    body, accent = look["body"], look["accent"]
    w, h = EGG
    W, H = w * UNIT, h * UNIT
    d = smooth_path(blob(W / 2, H / 2, W / 2 - STROKE, H / 2 - STROKE, 2.0, -0.12, 0.28))
    pattern = look.get("egg", "band")
    out = ["<clipPath id=\"e\"><path d=\"%s\"/></clipPath>" % d, flat(d, body), "<g clip-path=\"url(#e)\">"]
    p = []
    if pattern == "dots":
        for x, y, r in ((0.3, 0.3, 0.07), (0.66, 0.24, 0.06), (0.5, 0.5, 0.08), (0.24, 0.66, 0.06), (0.74, 0.62, 0.07),
                        (0.46, 0.8, 0.06)):
            p.append(ellipse(W * x, H * y, W * r, W * r, accent))
    elif pattern == "zigzag":
        pts = [(W * (i / 8.0), H * (0.5 + (0.07 if i % 2 else -0.07))) for i in range(9)]
        p.append(line(pts, accent, 9))
    elif pattern == "band":
        p.append("<rect x=\"0\" y=\"%s\" width=\"%s\" height=\"%s\" fill=\"%s\"/>" % (n(H * 0.48), n(W), n(H * 0.14), accent))
        for x in (0.25, 0.5, 0.75):
            p.append(ellipse(W * x, H * 0.55, W * 0.04, W * 0.04, "#FFFFFF"))
    elif pattern == "stripes":
        for y in (0.34, 0.56, 0.78):
            p.append(line([(0, H * y), (W, H * (y - 0.06))], accent, 8))
    elif pattern == "hearts":
        for x, y, s in ((0.34, 0.36, 0.1), (0.66, 0.56, 0.11), (0.36, 0.74, 0.08)):
            p.append(flat(heart_path(W * x, H * y, W * s), accent))
    elif pattern == "stars":
        for x, y, r in ((0.32, 0.34, 0.11), (0.66, 0.52, 0.12), (0.38, 0.74, 0.09)):
            p.append(star(W * x, H * y, W * r, accent))
    elif pattern == "waves":
        for y in (0.42, 0.62):
            pts = [(W * (i / 10.0), H * y + (5 if i % 2 else -5)) for i in range(11)]
            p.append("<path d=\"%s\" fill=\"none\" stroke=\"%s\" stroke-width=\"7\" stroke-linecap=\"round\"/>"
                     % (smooth_open(pts), accent))
    elif pattern == "spots":
        for x, y, rx, ry in ((0.3, 0.32, 0.12, 0.09), (0.68, 0.46, 0.14, 0.1), (0.36, 0.7, 0.1, 0.08)):
            p.append(ellipse(W * x, H * y, W * rx, W * ry, accent, 20))
    elif pattern == "checks":
        for row in range(6):
            for col in range(5):
                if (row + col) % 2 == 0:
                    p.append("<rect x=\"%s\" y=\"%s\" width=\"%s\" height=\"%s\" fill=\"%s\"/>"
                             % (n(W * col / 5), n(H * (0.2 + row * 0.12)), n(W / 5), n(H * 0.12), accent))
    else:
        raise ValueError("no egg pattern '%s'" % pattern)
    out += ["  " + x for x in p]
    out.append("  " + ellipse(W * 0.5, H * 0.98, W * 0.6, H * 0.22, shade(body, 0.88)))
    out.append("</g>")
    out.append(filled(d, "none", outline_of(body)))
    out.append(ellipse(W * 0.32, H * 0.24, W * 0.08, H * 0.05, "#FFFFFF", -35, " opacity=\"0.6\""))
    return Part("drawings/creatures/%s/egg" % kind, w, h, 0.0, EGG_Y, 0.0, out)


def smooth_open(points):
    d = ["M%s %s" % (n(points[0][0]), n(points[0][1]))]
    for a, b in zip(points, points[1:]):
        mx, my = (a[0] + b[0]) / 2, (a[1] + b[1]) / 2
        d.append("Q%s %s %s %s" % (n(a[0]), n(a[1]), n(mx), n(my)))
    d.append("L%s %s" % (n(points[-1][0]), n(points[-1][1])))
    return "".join(d)
