#!/usr/bin/env python3
"""Writes the fixed-advance test font: every glyph half an em wide, ascent 3/4 em, descent 1/4 em,
no hinting instructions, so that text measured in it has exact sizes (a 12-point "10" is 12 points wide
and its line 12 points high).

Usage: make_fixed_advance_font.py OUTPUT.ttf
"""
import sys

from fontTools.fontBuilder import FontBuilder
from fontTools.pens.ttGlyphPen import TTGlyphPen
from fontTools.ttLib import newTable

FAMILY = "Corvantine Fixed Advance"
UNITS_PER_EM = 1024
ADVANCE = UNITS_PER_EM // 2
ASCENT = UNITS_PER_EM * 3 // 4
DESCENT = UNITS_PER_EM // 4

# Printable ASCII, Latin-1 and Latin Extended-A, and the few symbols number formats and labels use
# (en and em dash, ellipsis, minus, per mille, euro, degree is in Latin-1).
CODE_POINTS = (list(range(0x20, 0x7F)) + list(range(0xA0, 0x180))
               + [0x2013, 0x2014, 0x2026, 0x2030, 0x20AC, 0x2212])


def box_glyph():
    """A filled box inside the advance, from the baseline to the x-height-ish line: ink for drawing
    tests, never wider than the advance."""
    pen = TTGlyphPen(None)
    pen.moveTo((64, 0))
    pen.lineTo((64, 512))
    pen.lineTo((ADVANCE - 64, 512))
    pen.lineTo((ADVANCE - 64, 0))
    pen.closePath()
    return pen.glyph()


def empty_glyph():
    return TTGlyphPen(None).glyph()


def main():
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    names = [".notdef"] + ["u%04X" % cp for cp in CODE_POINTS]
    blank = {0x20, 0xA0}
    glyphs = {".notdef": box_glyph()}
    cmap = {}
    for cp in CODE_POINTS:
        name = "u%04X" % cp
        glyphs[name] = empty_glyph() if cp in blank else box_glyph()
        cmap[cp] = name

    fb = FontBuilder(UNITS_PER_EM, isTTF=True)
    fb.setupGlyphOrder(names)
    fb.setupCharacterMap(cmap)
    fb.setupGlyf(glyphs)
    fb.setupHorizontalMetrics({name: (ADVANCE, 64 if name not in ("u0020", "u00A0") else 0) for name in names})
    fb.setupHorizontalHeader(ascent=ASCENT, descent=-DESCENT, lineGap=0)
    fb.setupNameTable({"familyName": FAMILY, "styleName": "Regular",
                       "uniqueFontIdentifier": FAMILY + " Regular test font",
                       "fullName": FAMILY + " Regular", "psName": "CorvantineFixedAdvance-Regular",
                       "version": "Version 1.000"})
    # USE_TYPO_METRICS (fsSelection bit 7) so every layout engine takes the typo metrics, which equal
    # the hhea and win metrics anyway.
    fb.setupOS2(sTypoAscender=ASCENT, sTypoDescender=-DESCENT, sTypoLineGap=0,
                usWinAscent=ASCENT, usWinDescent=DESCENT, fsSelection=0x40 | 0x80,
                sxHeight=512, sCapHeight=ASCENT, achVendID="CORV", xAvgCharWidth=ADVANCE, version=4)
    fb.setupPost(isFixedPitch=1)
    fb.setupHead(unitsPerEm=UNITS_PER_EM, flags=0x3)
    fb.setupMaxp()
    # No grid fitting at any size.
    gasp = newTable("gasp")
    gasp.gaspRange = {0xFFFF: 0}
    fb.font["gasp"] = gasp
    fb.save(sys.argv[1])


if __name__ == "__main__":
    main()
