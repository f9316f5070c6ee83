#!/usr/bin/env python3
"""Writes the program's symbol font, "Corvantine Symbols": the markers of chart data points at the
character codes 48 to 111 (the codes of the symbol lists, 'CLST' 1002), each glyph one em wide with the
ascent 4/5 em and the descent 1/5 em, its marker centred in that box so that a symbol drawn centred on
its glyph box is centred on its point.

Codes 48-63 are sixteen filled shapes; 64-79 the same shapes open (outlined); 80-95 open with a dot in
the middle; 96-111 filled and smaller.

Usage: make_symbol_font.py OUTPUT.ttf
"""
import math
import sys

from fontTools.fontBuilder import FontBuilder
from fontTools.misc.timeTools import timestampFromString
from fontTools.pens.ttGlyphPen import TTGlyphPen

FAMILY = "Corvantine Symbols"
UNITS_PER_EM = 1000
ADVANCE = UNITS_PER_EM
ASCENT = 800
DESCENT = 200
CENTRE = (ADVANCE / 2, (ASCENT - DESCENT) / 2)   # the middle of the glyph box
RADIUS = 340
OUTLINE = 80     # width of an open shape's line
DOT = 80         # radius of the middle dot


def regular(n, radius, start_degrees=90.0):
    """The corners of a regular polygon about the origin, anticlockwise from start_degrees."""
    return [(radius * math.cos(math.radians(start_degrees + 360.0 * i / n)),
             radius * math.sin(math.radians(start_degrees + 360.0 * i / n))) for i in range(n)]


def star(points, outer, inner):
    corners = []
    for i in range(2 * points):
        r = outer if i % 2 == 0 else inner
        a = math.radians(90 + 180.0 * i / points)
        corners.append((r * math.cos(a), r * math.sin(a)))
    return corners


def cross(half_length, half_width, turned):
    """A plus sign (or, turned, an x) as one outline of twelve corners."""
    l, w = half_length, half_width
    corners = [(w, l), (w, w), (l, w), (l, -w), (w, -w), (w, -l),
               (-w, -l), (-w, -w), (-l, -w), (-l, w), (-w, w), (-w, l)]
    corners.reverse()   # anticlockwise like the others
    if turned:
        c = math.cos(math.radians(45))
        corners = [(x * c - y * c, x * c + y * c) for x, y in corners]
    return corners


# Sixteen shapes, each a function of a radius giving one anticlockwise outline about the origin.
SHAPES = [
    lambda r: regular(4, r * 0.86 * math.sqrt(2), 45),        # square
    lambda r: regular(48, r),                                 # circle
    lambda r: regular(3, r * 1.1, 90),                        # triangle up
    lambda r: regular(4, r * 1.05, 90),                       # diamond
    lambda r: regular(3, r * 1.1, 270),                       # triangle down
    lambda r: cross(r, r * 0.3, False),                       # plus
    lambda r: cross(r * 1.05, r * 0.3, True),                 # x
    lambda r: star(5, r * 1.1, r * 0.45),                     # star
    lambda r: regular(6, r, 90),                              # hexagon
    lambda r: regular(5, r * 1.02, 90),                       # pentagon
    lambda r: regular(3, r * 1.1, 180),                       # triangle left
    lambda r: regular(3, r * 1.1, 0),                         # triangle right
    lambda r: [(-r * 0.9, -r * 0.9), (0, -r * 0.15), (r * 0.9, -r * 0.9), (r * 0.9, r * 0.9), (0, r * 0.15),
               (-r * 0.9, r * 0.9)],                          # hourglass
    lambda r: star(6, r * 1.05, r * 0.5),                     # six-pointed star
    lambda r: [(-r, -r * 0.35), (r, -r * 0.35), (r, r * 0.35), (-r, r * 0.35)],   # horizontal bar
    lambda r: [(-r * 0.35, -r), (r * 0.35, -r), (r * 0.35, r), (-r * 0.35, r)],   # vertical bar
]


def add_outline(pen, corners, clockwise):
    """One closed contour in font units, moved to the glyph's centre. TrueType fills clockwise outlines;
    an anticlockwise one inside cuts a hole."""
    points = [(round(CENTRE[0] + x), round(CENTRE[1] + y)) for x, y in corners]
    if clockwise:
        points = points[::-1]
    pen.moveTo(points[0])
    for p in points[1:]:
        pen.lineTo(p)
    pen.closePath()


def inset(corners, amount):
    """The outline moved inward by about amount: every corner pulled toward the centre in proportion."""
    result = []
    for x, y in corners:
        d = math.hypot(x, y)
        k = max(d - amount * 1.4, d * 0.2) / d if d else 0
        result.append((x * k, y * k))
    return result


def glyph(kind, shape):
    pen = TTGlyphPen(None)
    outline = SHAPES[shape](RADIUS if kind != 3 else RADIUS * 0.65)
    add_outline(pen, outline, True)
    if kind in (1, 2):
        add_outline(pen, inset(outline, OUTLINE), False)
    if kind == 2:
        add_outline(pen, regular(24, DOT), True)
    return pen.glyph()


def main():
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    names = [".notdef", "space"]
    glyphs = {".notdef": TTGlyphPen(None).glyph(), "space": TTGlyphPen(None).glyph()}
    cmap = {32: "space"}
    for code in range(48, 112):
        name = "marker%d" % code
        names.append(name)
        glyphs[name] = glyph((code - 48) // 16, (code - 48) % 16)
        cmap[code] = name
    fb = FontBuilder(UNITS_PER_EM, isTTF=True)
    fb.setupGlyphOrder(names)
    fb.setupCharacterMap(cmap)
    fb.setupGlyf(glyphs)
    metrics = {}
    for name in names:
        g = fb.font["glyf"][name]
        g.recalcBounds(fb.font["glyf"])
        metrics[name] = (ADVANCE, getattr(g, "xMin", 0))
    fb.setupHorizontalMetrics(metrics)
    fb.setupHorizontalHeader(ascent=ASCENT, descent=-DESCENT, lineGap=0)
    fb.setupNameTable({"familyName": FAMILY, "styleName": "Regular",
                       "uniqueFontIdentifier": FAMILY + " Regular",
                       "fullName": FAMILY + " Regular", "psName": "CorvantineSymbols-Regular",
                       "version": "Version 1.000"})
    fb.setupOS2(sTypoAscender=ASCENT, sTypoDescender=-DESCENT, sTypoLineGap=0,
                usWinAscent=ASCENT, usWinDescent=DESCENT, fsSelection=0x40 | 0x80,
                achVendID="CORV", xAvgCharWidth=ADVANCE, version=4)
    fb.setupPost(isFixedPitch=1)
    # A fixed date: the same font from every build.
    stamp = timestampFromString("Mon Jan  1 00:00:00 2024")
    fb.setupHead(unitsPerEm=UNITS_PER_EM, created=stamp, modified=stamp)
    fb.setupMaxp()
    fb.save(sys.argv[1])


if __name__ == "__main__":
    main()
