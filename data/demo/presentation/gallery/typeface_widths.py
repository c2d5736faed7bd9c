#!/usr/bin/env python3
"""Writes typeface.txt: the character width tables of TypeFace.Cnt, taken from the
Liberation fonts (the metric twins of Arial and Times New Roman) and scaled to 228 table
units an em, the scale at which the presentation program lays text out on a page
(0.00568 x (size - 1) x page width / 640 pixels a unit, about 228 units an em).

Usage: typeface_widths.py > typeface.txt (needs /usr/share/fonts/truetype/liberation2)."""
import struct
import sys

FOLDER = "/usr/share/fonts/truetype/liberation2/"
UNITS_PER_EM = 228
# table t = bold + 2 (not Arial) + 4 italic
FILES = ["LiberationSans-Regular", "LiberationSans-Bold", "LiberationSerif-Regular", "LiberationSerif-Bold",
         "LiberationSans-Italic", "LiberationSans-BoldItalic", "LiberationSerif-Italic", "LiberationSerif-BoldItalic"]
NAMES = ["Arial", "Arial bold", "Times New Roman", "Times New Roman bold", "Arial italic", "Arial bold italic",
         "Times New Roman italic", "Times New Roman bold italic"]


def tables(data):
    count = struct.unpack(">H", data[4:6])[0]
    out = {}
    for i in range(count):
        tag, _, offset, length = struct.unpack(">4sIII", data[12 + 16 * i:28 + 16 * i])
        out[tag.decode()] = data[offset:offset + length]
    return out


def cmap4(cmap):
    n = struct.unpack(">H", cmap[2:4])[0]
    for i in range(n):
        platform, encoding, offset = struct.unpack(">HHI", cmap[4 + 8 * i:12 + 8 * i])
        if platform == 3 and encoding == 1 and struct.unpack(">H", cmap[offset:offset + 2])[0] == 4:
            return cmap[offset:]
    raise SystemExit("no Unicode cmap")


def glyph_of(sub, code):
    segs = struct.unpack(">H", sub[6:8])[0] // 2
    ends = struct.unpack(">%dH" % segs, sub[14:14 + 2 * segs])
    starts = struct.unpack(">%dH" % segs, sub[16 + 2 * segs:16 + 4 * segs])
    deltas = struct.unpack(">%dh" % segs, sub[16 + 4 * segs:16 + 6 * segs])
    range_at = 16 + 6 * segs
    offsets = struct.unpack(">%dH" % segs, sub[range_at:range_at + 2 * segs])
    for i in range(segs):
        if starts[i] <= code <= ends[i]:
            if offsets[i] == 0:
                return (code + deltas[i]) & 0xFFFF
            at = range_at + 2 * i + offsets[i] + 2 * (code - starts[i])
            g = struct.unpack(">H", sub[at:at + 2])[0]
            return (g + deltas[i]) & 0xFFFF if g else 0
    return 0


def widths(name):
    t = tables(open(FOLDER + name + ".ttf", "rb").read())
    em = struct.unpack(">H", t["head"][18:20])[0]
    metrics = struct.unpack(">H", t["hhea"][34:36])[0]
    sub = cmap4(t["cmap"])
    out = {}
    for code in range(33, 153):
        char = bytes([code]).decode("cp1252", errors="replace")
        g = glyph_of(sub, ord(char))
        advance = struct.unpack(">H", t["hmtx"][4 * min(g, metrics - 1):4 * min(g, metrics - 1) + 2])[0]
        out[code] = min(255, round(advance * UNITS_PER_EM / em))
    return out


# Codes 161 to 255 are measured as a character of 152 or below of about the same width.
SUBSTITUTE = dict(zip(range(161, 256), [
    ord(c) for c in "!c#$Y|$\"ca<--r-o+23'uP.,1o>MMM?AAAAAAMCEEEEIIIIDNOOOOOxOUUUUYPBaaaaaamceeeeiiiidnooooo/ouuuuypy"]))


def run(first, last, value):
    for c in range(first, last + 1, 10):
        print("%d = %s" % (c, " ".join(str(value(k)) for k in range(c, min(last, c + 9) + 1))))


print("# TypeFace.Cnt of the presentation kit: character widths in table units (228 an em)")
print("# of the Liberation fonts, metric twins of Arial and Times New Roman (typeface_widths.py).")
for t, name in enumerate(FILES):
    print("\n[table %d]\n# %s" % (t, NAMES[t]))
    w = widths(name)
    run(33, 152, lambda c: w[c])
print("\n[substitutes]")
run(161, 255, lambda c: SUBSTITUTE[c])
