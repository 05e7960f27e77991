#!/usr/bin/env python3
"""Turns rsvg-convert's RGBA renderings into the skin's colour-keyed bitmaps
and the program icon.

  skinconv.py bmp  PNG OUT.bmp [--mask-from PNG] [--paste BMP X Y]...
  skinconv.py icon PNG OUT.png OUT.ico

bmp: every pixel whose alpha is at least half belongs to the picture and keeps
its own colour; every other pixel becomes the key colour RGB(221, 48, 134).
No mixing with the key colour ever happens, so the shaped window shows no pink
fringe: the soft edge of a drawing blends into its dark outline instead. A
picture pixel that happens to equal the key colour is moved one step off it.
--mask-from takes the keep/drop decision from another rendering, so a lit
button has exactly the holes of its resting one. --paste copies a finished
bitmap (key-coloured corners included) into the picture at X, Y.

icon: the rendering must be fully opaque; it is written as a 24-bit PNG and as
a one-image 24-bit icon.
"""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import bmp  # noqa: E402
import ico  # noqa: E402
import pngio  # noqa: E402

KEY = bytes((221, 48, 134))
# Used for a kept pixel whose own rendering left it (almost) empty: the outline.
OUTLINE = bytes((26, 20, 64))


def key_out(width, height, rgba, mask_rgba):
    rgb = bytearray(width * height * 3)
    for i in range(width * height):
        if mask_rgba[i * 4 + 3] < 128:
            rgb[i * 3:i * 3 + 3] = KEY
            continue
        pixel = rgba[i * 4:i * 4 + 3] if rgba[i * 4 + 3] >= 16 else OUTLINE
        if pixel == KEY:
            pixel = bytes((221, 48, 135))
        rgb[i * 3:i * 3 + 3] = pixel
    return rgb


def paste(width, height, rgb, block_path, left, top):
    bw, bh, block = bmp.read(block_path)
    if left < 0 or top < 0 or left + bw > width or top + bh > height:
        raise SystemExit("%s does not fit at %d, %d" % (block_path, left, top))
    # A key-coloured corner of the block over a painted pixel would punch a
    # hole into the picture: the drawing must leave those corners empty.
    for y in range(bh):
        start = ((top + y) * width + left) * 3
        for x in range(bw):
            under = rgb[start + x * 3:start + x * 3 + 3]
            if block[(y * bw + x) * 3:(y * bw + x) * 3 + 3] == KEY and under != KEY:
                raise SystemExit("%s at %d, %d would cut a hole at %d, %d"
                                 % (block_path, left, top, left + x, top + y))
        rgb[start:start + bw * 3] = block[y * bw * 3:(y + 1) * bw * 3]


def make_bmp(args):
    source, out = args[0], args[1]
    width, height, rgba = pngio.read_rgba(source)
    mask = rgba
    pastes = []
    rest = args[2:]
    while rest:
        if rest[0] == "--mask-from":
            mw, mh, mask = pngio.read_rgba(rest[1])
            if (mw, mh) != (width, height):
                raise SystemExit("%s: size differs from %s" % (rest[1], source))
            rest = rest[2:]
        elif rest[0] == "--paste":
            pastes.append((rest[1], int(rest[2]), int(rest[3])))
            rest = rest[4:]
        else:
            raise SystemExit("unknown option %s" % rest[0])
    rgb = key_out(width, height, rgba, mask)
    for block_path, left, top in pastes:
        paste(width, height, rgb, block_path, left, top)
    bmp.write(out, width, height, rgb)


def make_icon(args):
    source, png_out, ico_out = args
    width, height, rgba = pngio.read_rgba(source)
    if any(a != 255 for a in rgba[3::4]):
        raise SystemExit("%s: the icon must be fully opaque" % source)
    rgb = bytearray(width * height * 3)
    rgb[0::3] = rgba[0::4]
    rgb[1::3] = rgba[1::4]
    rgb[2::3] = rgba[2::4]
    pngio.write_rgb(png_out, width, height, bytes(rgb))
    with open(ico_out, "wb") as f:
        f.write(ico.encode(width, height, rgb))


def main(argv):
    if len(argv) >= 3 and argv[0] == "bmp":
        make_bmp(argv[1:])
    elif len(argv) == 4 and argv[0] == "icon":
        make_icon(argv[1:])
    else:
        sys.stderr.write(__doc__)
        return 2
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
