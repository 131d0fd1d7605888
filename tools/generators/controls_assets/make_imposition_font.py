#!/usr/bin/python3
"""Writes a stand-in for the firm's imposition icon font "ZDImpositionIcons", once.

The firm's own glyphs are not available to us. This font has the real family name and the 77
code points U+F101 to U+F14D in the icon table's order, each glyph a plain square frame with a
marker placed after the words of its name (Left/Right/Top/Bottom/...) and the glyph's index as
seven ticks under the frame, so that every glyph differs. It is labelled a stand-in in
assets/LICENSES. Plain Python (no font library): a minimal TrueType file with straight outlines.

    /usr/bin/python3 tools/generators/controls_assets/make_imposition_font.py assets/fonts/icons/ZDImpositionIcons.ttf
"""
import re
import struct
import sys

FAMILY = "ZDImpositionIcons"
FIRST_CODE_POINT = 0xF101
# In code-point order.
NAMES = """
anchorCenterBottom anchorCenterCenter anchorCenterTop anchorHCenter anchorHLeft anchorHRight
anchorLeftBottom anchorLeftCenter anchorLeftTop anchorRightBottom anchorRightCenter anchorRightTop
anchorVBottom anchorVCenter anchorVTop bleed cropmarksOff cropmarksOn distributionBlackColumns
distributionBlackRows distributionBlack distributionColumns distributionRows distribution
facingHeadToFoot facingHeadToHead facingSideBySide facingWideHeadToFoot facingWideHeadToHead
facingWideSideBySide flowdirectionHorizontal flowdirectionVertical flowstartBottomLeft
flowstartBottomRight flowstartGridBottomLeft flowstartGridBottomRight flowstartGridTopLeft
flowstartGridTopRight flowstartTopLeft flowstartTopRight impositionBottom impositionCenterBottom
impositionCenterCenter impositionCenterTop impositionCenter impositionLeftBottom
impositionLeftCenter impositionLeftTop impositionLeft impositionRightBottom impositionRightCenter
impositionRightTop impositionRight impositionTop interspaceHorizontal interspaceVertical
interspace locationBigLeftRight locationBigTopBottom locationLeftRight locationLightLeftRight
locationLightNone locationLightTopBottom locationNone locationTopBottom orientateEast
orientateNorth orientateSouth orientateWest pageboxesNo pageboxes positionLandscape
positionPortrait rotateLeft rotateRight typeDoubleSided typeSingleSided
""".split()
assert len(NAMES) == 0xF14D - FIRST_CODE_POINT + 1

EM = 1000


def rect(x0, y0, x1, y1, clockwise=True):
    """A rectangle contour; TrueType fills clockwise outlines (y upwards)."""
    points = [(x0, y0), (x0, y1), (x1, y1), (x1, y0)]
    return points if clockwise else list(reversed(points))


def marker_place(name):
    words = re.findall(r"[A-Z][a-z]*", name[0].upper() + name[1:])[1:]
    x = {"Left": 0, "West": 0, "Right": 2, "East": 2}
    y = {"Top": 2, "North": 2, "Bottom": 0, "South": 0}
    hx = next((x[w] for w in words if w in x), 1)
    vy = next((y[w] for w in words if w in y), 1)
    return hx, vy


def glyph_contours(index, name):
    contours = [rect(60, 100, 940, 980), rect(120, 160, 880, 920, clockwise=False)]
    hx, vy = marker_place(name)
    x0 = 150 + hx * 220
    y0 = 190 + vy * 220
    contours.append(rect(x0, y0, x0 + 260, y0 + 260))
    for bit in range(7):  # the index in binary, lowest bit at the left
        height = 70 if (index >> bit) & 1 else 25
        x = 90 + bit * 120
        contours.append(rect(x, 0, x + 80, height))
    return contours


def encode_glyph(contours):
    if not contours:
        return b""
    xs = [p[0] for c in contours for p in c]
    ys = [p[1] for c in contours for p in c]
    data = struct.pack(">hhhhh", len(contours), min(xs), min(ys), max(xs), max(ys))
    end = -1
    for c in contours:
        end += len(c)
        data += struct.pack(">H", end)
    data += struct.pack(">H", 0)  # no instructions
    points = [p for c in contours for p in c]
    data += bytes([0x01] * len(points))  # on curve, two-byte coordinates
    last = 0
    for x, _ in points:
        data += struct.pack(">h", x - last)
        last = x
    last = 0
    for _, y in points:
        data += struct.pack(">h", y - last)
        last = y
    if len(data) % 2:
        data += b"\0"
    return data


def name_table():
    records = [(1, FAMILY), (2, "Regular"), (3, FAMILY + " stand-in"), (4, FAMILY),
               (5, "Version 1.000"), (6, FAMILY + "-Regular")]
    strings = b""
    entries = b""
    for name_id, text in records:
        raw = text.encode("utf-16-be")
        entries += struct.pack(">HHHHHH", 3, 1, 0x409, name_id, len(raw), len(strings))
        strings += raw
    return struct.pack(">HHH", 0, len(records), 6 + 12 * len(records)) + entries + strings


def cmap_table(glyph_count):
    first = FIRST_CODE_POINT
    last = first + glyph_count - 1
    segments = [(first, last, (1 - first) & 0xFFFF), (0xFFFF, 0xFFFF, 1)]
    seg_x2 = 2 * len(segments)
    search = 2
    while search * 2 <= seg_x2:
        search *= 2
    sub = struct.pack(">HHHHHHH", 4, 0, 0, seg_x2, search, (search // 2).bit_length() - 1, seg_x2 - search)
    sub += b"".join(struct.pack(">H", s[1]) for s in segments) + struct.pack(">H", 0)
    sub += b"".join(struct.pack(">H", s[0]) for s in segments)
    sub += b"".join(struct.pack(">H", s[2]) for s in segments)
    sub += b"".join(struct.pack(">H", 0) for _ in segments)
    sub = sub[:2] + struct.pack(">H", len(sub)) + sub[4:]
    return struct.pack(">HHHHI", 0, 1, 3, 1, 12) + sub


def build():
    glyphs = [encode_glyph([])] + [encode_glyph(glyph_contours(i, n)) for i, n in enumerate(NAMES)]
    count = len(glyphs)
    glyf = b"".join(glyphs)
    offsets = [0]
    for g in glyphs:
        offsets.append(offsets[-1] + len(g))
    loca = b"".join(struct.pack(">I", o) for o in offsets)
    max_points = max(sum(len(c) for c in glyph_contours(i, n)) for i, n in enumerate(NAMES))
    max_contours = max(len(glyph_contours(i, n)) for i, n in enumerate(NAMES))

    head = struct.pack(">IIIIHHqqhhhhHHhhh", 0x00010000, 0x00010000, 0, 0x5F0F3CF5, 0x000B, EM,
                       0, 0, 0, 0, EM, EM, 0, 8, 2, 1, 0)
    hhea = struct.pack(">IhhhHhhhhhhhhhhhH", 0x00010000, EM, 0, 0, EM, 0, 0, EM, 1, 0, 0,
                       0, 0, 0, 0, 0, count)
    maxp = struct.pack(">IHHHHHHHHHHHHHH", 0x00010000, count, max_points, max_contours, 0, 0, 2,
                       0, 0, 0, 0, 0, 0, 0, 0)
    hmtx = b"".join(struct.pack(">Hh", EM, 0) for _ in glyphs)
    os2 = struct.pack(">HhHHHhhhhhhhhhhh", 4, EM, 400, 5, 0, 650, 700, 0, 140, 650, 700, 0, 480, 50, 250, 0)
    os2 += bytes(10)  # panose
    os2 += struct.pack(">IIII", 0, 0, 0, 0) + b"NONE"
    os2 += struct.pack(">HHHhhhHHII", 0x0040, FIRST_CODE_POINT, FIRST_CODE_POINT + len(NAMES) - 1,
                       EM, 0, 0, EM, 0, 1, 0)
    os2 += struct.pack(">hhHHH", 500, 700, 0, 0x20, 1)
    post = struct.pack(">IIhhIIIII", 0x00030000, 0, -75, 50, 0, 0, 0, 0, 0)

    tables = {b"OS/2": os2, b"cmap": cmap_table(len(NAMES)), b"glyf": glyf, b"head": head,
              b"hhea": hhea, b"hmtx": hmtx, b"loca": loca, b"maxp": maxp, b"name": name_table(),
              b"post": post}
    tags = sorted(tables)
    search = 1
    while search * 2 <= len(tags):
        search *= 2
    out = struct.pack(">IHHHH", 0x00010000, len(tags), search * 16, search.bit_length() - 1,
                      len(tags) * 16 - search * 16)
    offset = 12 + 16 * len(tags)
    body = b""
    for tag in tags:
        data = tables[tag]
        padded = data + b"\0" * (-len(data) % 4)
        checksum = sum(struct.unpack(">%dI" % (len(padded) // 4), padded)) & 0xFFFFFFFF
        out += struct.pack(">4sIII", tag, checksum, offset + len(body), len(data))
        body += padded
    return out + body


if __name__ == "__main__":
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    with open(sys.argv[1], "wb") as f:
        f.write(build())
