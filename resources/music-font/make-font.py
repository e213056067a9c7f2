#!/usr/bin/python3
# Builds VKTMusicalSymbols.ttf, the program's music font, from LilyPond's Emmentaler (size 20).
#
#   SOURCE_DATE_EPOCH=1767225600 /usr/bin/python3 make-font.py [OUTPUT.ttf] [SOURCE.otf]
#
# Needs python3-fontforge and lilypond-fonts (Debian). The ordinary build never runs this script:
# the generated font is checked in beside it. With SOURCE_DATE_EPOCH set, two runs give the same
# bytes.
#
# This script is Font Software under the SIL Open Font License 1.1 (OFL.txt beside it), like the
# font it makes.
#
# Rules the score layout relies on (font units, y up; the staff space S of the source is 250):
# - each symbol sits at U+F000 + code;
# - every glyph's ink starts at x = 0 (the smallest x of all its points, on and off the curve), and
#   it advances by its ink width; the small digits alone keep the source's tabular advance;
# - noteheads are scaled so that the black head is 0.8 S high, centred on the baseline, as are the
#   dot, the time digits and the accidentals;
# - clefs stand with their origin on their own line; rests are registered on the half-line they are
#   drawn on;
# - flags are drawn at the stem's x and carry a stub along the stem up to their attachment;
# - ascent + descent is the em, so a cell height in pixels is the pixel size.

import os
import sys

import fontforge
import psMat

SOURCE = "/usr/share/lilypond/2.24.1/fonts/otf/emmentaler-20.otf"
YEAR = 2026

S = 250.0                      # staff space of the source
HEAD = 0.8 * S                 # notehead ink height
KH = HEAD / 272.0              # the source's black head is 272 units high
DELTA = 0.35 * S               # flag attachment above 2.75 S
SMALL = 0.55                   # small digits
EIGHT = 0.45                   # the octave clefs' 8
STEM = 31                      # stem width, spacing unit and flag stub width
ATTACH = int(2.75 * S + DELTA)  # 775
STUB_BOTTOM = 0.25 * S

ASCENT = 1201                  # top of the G clef (1195) plus 5
DESCENT = 890                  # bottom of the treble 8vb clef's 8 (-885) minus 5
EM = ASCENT + DESCENT

DIGITS = ["zero", "one", "two", "three", "four", "five", "six", "seven", "eight", "nine"]

COPYRIGHT = (
    "Copyright (c) 1996-2022 Han-Wen Nienhuys, Jan Nieuwenhuizen, Janek Warcho\u0142 and the LilyPond "
    "authors (lilypond.org), with Reserved Font Names \"Emmentaler\" and \"Feta\". Modifications "
    "copyright (c) %d the VKTMusicalSymbols authors." % YEAR)
DESCRIPTION = (
    "Music symbols at fixed code points U+F000+n, a Modified Version of the Emmentaler font of "
    "LilyPond 2.24.1 (glyphs selected, moved and re-registered; noteheads scaled; octave clefs, "
    "cautionary accidentals, flags with stem stubs and a spacing unit composed). It is not Emmentaler.")
LICENSE = (
    "This Font Software is licensed under the SIL Open Font License, Version 1.1. This license is "
    "available with a FAQ at: https://openfontlicense.org (a copy, OFL.txt, is shipped with the "
    "program).")
LICENSE_URL = "https://openfontlicense.org"


def layer_of(src, name):
    return src[name].foreground.dup()


def x_min(layer):
    return layer.boundingBox()[0]


def moved(layer, dx, dy=0.0):
    layer.transform(psMat.translate(dx, dy))
    return layer


def from_x0(layer, dy=0.0):
    return moved(layer, -x_min(layer), dy)


def scaled(layer, factor):
    layer.transform(psMat.scale(factor))
    return layer


def rectangle(x0, y0, x1, y1):
    contour = fontforge.contour()
    contour.moveTo(x0, y0)
    contour.lineTo(x0, y1)
    contour.lineTo(x1, y1)
    contour.lineTo(x1, y0)
    contour.closed = True
    layer = fontforge.layer()
    layer += contour
    return layer


def octave_clef(src, clef, share_of_width):
    layer = from_x0(layer_of(src, clef))
    xmin, ymin, xmax, _ = layer.boundingBox()
    eight = scaled(layer_of(src, "eight"), EIGHT)
    exmin, _, exmax, eymax = eight.boundingBox()
    centre = xmin + (xmax - xmin) * share_of_width
    top = ymin - 0.1 * S
    moved(eight, centre - (exmin + exmax) / 2.0, top - eymax)
    layer += eight
    return layer


def cautionary(src, accidental):
    layer = layer_of(src, "accidentals.leftparen")
    body = from_x0(layer_of(src, accidental))
    width = body.boundingBox()[2]
    layer += body
    layer += moved(layer_of(src, "accidentals.rightparen"), width)
    return moved(layer, 150)


def flag(src, name, up):
    layer = moved(layer_of(src, name), STEM, ATTACH if up else -ATTACH)
    if up:
        layer += rectangle(0, STUB_BOTTOM, STEM, ATTACH)
    else:
        layer += rectangle(0, -ATTACH, STEM, -STUB_BOTTOM)
    return layer


def glyph_layers(src):
    """(code, glyph name, layer, keeps the source's advance)"""
    out = []

    def add(code, name, layer, tabular=False):
        out.append((code, name, layer, tabular))

    add(207, "noteheads.s2", scaled(layer_of(src, "noteheads.s2"), KH))
    add(250, "noteheads.s1", scaled(layer_of(src, "noteheads.s1"), KH))
    add(119, "noteheads.s0", scaled(layer_of(src, "noteheads.s0"), KH))
    add(87, "noteheads.sM1", from_x0(scaled(layer_of(src, "noteheads.sM1"), KH)))
    add(226, "noteheads.s2xcircle", scaled(layer_of(src, "noteheads.s2xcircle"), KH))
    add(157, "flags.u3.stem", flag(src, "flags.u3", True))
    add(156, "flags.d3.stem", flag(src, "flags.d3", False))
    add(46, "dots.dot", layer_of(src, "dots.dot"))
    add(124, "spacing", rectangle(0, -S / 2, STEM, S / 2))
    for n, digit in enumerate(DIGITS):
        add(48 + n, digit, from_x0(layer_of(src, digit), -S))
    for n, digit in enumerate(DIGITS):
        add(144 + n, "fixedwidth." + digit, scaled(layer_of(src, "fixedwidth." + digit), SMALL), True)
    add(154, "clefs.G", from_x0(layer_of(src, "clefs.G")))
    add(155, "clefs.F", from_x0(layer_of(src, "clefs.F")))
    add(159, "clefs.C", layer_of(src, "clefs.C"))
    add(16, "clefs.G.8vb", octave_clef(src, "clefs.G", 0.5))
    add(17, "clefs.F.8vb", octave_clef(src, "clefs.F", 0.4))
    add(227, "rests.M1", layer_of(src, "rests.M1"))
    add(158, "rests.0", layer_of(src, "rests.0"))
    add(238, "rests.1", layer_of(src, "rests.1"))
    add(206, "rests.2", from_x0(layer_of(src, "rests.2")))
    add(228, "rests.3", from_x0(layer_of(src, "rests.3"), -S / 2))
    add(197, "rests.4", from_x0(layer_of(src, "rests.4"), S / 2))
    add(168, "rests.5", from_x0(layer_of(src, "rests.5"), S / 2))
    add(244, "rests.6", from_x0(layer_of(src, "rests.6"), 1.5 * S))
    add(186, "accidentals.flatflat", from_x0(layer_of(src, "accidentals.flatflat")))
    add(98, "accidentals.flat", from_x0(layer_of(src, "accidentals.flat")))
    add(110, "accidentals.natural", from_x0(layer_of(src, "accidentals.natural")))
    add(35, "accidentals.sharp", layer_of(src, "accidentals.sharp"))
    add(220, "accidentals.doublesharp", from_x0(layer_of(src, "accidentals.doublesharp")))
    add(21, "accidentals.flat.cautionary", cautionary(src, "accidentals.flat"))
    add(20, "accidentals.natural.cautionary", cautionary(src, "accidentals.natural"))
    add(19, "accidentals.sharp.cautionary", cautionary(src, "accidentals.sharp"))
    return out


def point_x_range(glyph):
    xs = [point.x for contour in glyph.foreground for point in contour]
    return (min(xs), max(xs)) if xs else (0, 0)


def main():
    output = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__),
                                                                 "VKTMusicalSymbols.ttf")
    source = sys.argv[2] if len(sys.argv) > 2 else SOURCE
    src = fontforge.open(source)

    font = fontforge.font()
    font.encoding = "UnicodeBmp"
    # While the font is empty: a new em rescales any glyphs already there.
    font.em = EM
    font.ascent = ASCENT
    font.descent = DESCENT

    # .notdef and space; generating adds .null and the carriage return.
    font.createChar(-1, ".notdef").width = 0
    font.createChar(0x20, "space").width = int(S)

    tabular = {}
    for code, name, layer, keeps_advance in glyph_layers(src):
        glyph = font.createChar(0xF000 + code, name)
        glyph.foreground = layer
        glyph.removeOverlap()
        glyph.addExtrema()
        glyph.round()
        glyph.correctDirection()
        tabular[name] = src[name].width * SMALL if keeps_advance else None

    font.is_quadratic = True
    font.selection.all()
    font.addExtrema()
    font.round()
    font.selection.none()

    for name, advance in tabular.items():
        glyph = font[name]
        if advance is None:
            # Rounding after the quadratic conversion can leave an off-curve point left of 0.
            xmin, _ = point_x_range(glyph)
            if xmin != 0:
                glyph.transform(psMat.translate(-xmin, 0))
            glyph.width = int(point_x_range(glyph)[1])
        else:
            # The small digits stand on the baseline: rounding can leave a point of the 7 below it.
            ymin = min(point.y for contour in glyph.foreground for point in contour)
            if ymin < 0:
                glyph.transform(psMat.translate(0, -ymin))
            glyph.width = int(round(advance))

    font.fontname = "VKTMusicalSymbols"
    font.familyname = "VKTMusicalSymbols"
    font.fullname = "VKTMusicalSymbols"
    font.weight = "Regular"
    font.version = "1.000"
    font.sfntRevision = 1.0
    font.copyright = COPYRIGHT
    for key, text in (("Copyright", COPYRIGHT), ("Family", "VKTMusicalSymbols"), ("SubFamily", "Regular"),
                      ("UniqueID", "VKTMusicalSymbols 1.000"), ("Fullname", "VKTMusicalSymbols"),
                      ("Version", "Version 1.000"), ("PostScriptName", "VKTMusicalSymbols"),
                      ("Descriptor", DESCRIPTION), ("License", LICENSE), ("License URL", LICENSE_URL)):
        font.appendSFNTName("English (US)", key, text)

    font.os2_winascent_add = False
    font.os2_windescent_add = False
    font.os2_typoascent_add = False
    font.os2_typodescent_add = False
    font.hhea_ascent_add = False
    font.hhea_descent_add = False
    font.os2_winascent = ASCENT
    font.os2_windescent = DESCENT
    font.os2_typoascent = ASCENT
    font.os2_typodescent = -DESCENT
    font.os2_typolinegap = 0
    font.hhea_ascent = ASCENT
    font.hhea_descent = -DESCENT
    font.hhea_linegap = 0
    font.os2_use_typo_metrics = True
    font.os2_fstype = 0
    font.os2_stylemap = 0x40
    # No grid-fitting at any size.
    font.gasp_version = 1
    font.gasp = ((65535, ("antialias", "symmetric-smoothing")),)

    font.generate(output, flags=("no-FFTM-table", "omit-instructions", "no-mac-names"))


if __name__ == "__main__":
    main()
