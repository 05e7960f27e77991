"""Writes a Windows icon file holding one opaque 24-bit image.

Layout: ICONDIR (reserved 0, type 1, one image), one 16-byte directory entry,
then the image as a BITMAPINFOHEADER with doubled height, the colour rows
bottom-up as B, G, R, and an all-zero AND mask (every pixel opaque), each
mask row padded to four bytes.
"""

import struct


def encode(width, height, rgb):
    """rgb: rows of R, G, B bytes, top row first; width and height at most 256."""
    colour_stride = (width * 3 + 3) & ~3
    mask_stride = ((width + 31) // 32) * 4
    colour = bytearray()
    for y in range(height - 1, -1, -1):
        row = rgb[y * width * 3:(y + 1) * width * 3]
        line = bytearray(colour_stride)
        line[0:width * 3:3] = row[2::3]
        line[1:width * 3:3] = row[1::3]
        line[2:width * 3:3] = row[0::3]
        colour += line
    mask = bytes(mask_stride * height)
    info = struct.pack("<IiiHHIIiiII", 40, width, height * 2, 1, 24, 0,
                       len(colour) + len(mask), 0, 0, 0, 0)
    image = info + bytes(colour) + mask
    directory = struct.pack("<HHH", 0, 1, 1)
    entry = struct.pack("<BBBBHHII", width % 256, height % 256, 0, 0, 1, 24, len(image),
                        6 + 16)
    return directory + entry + image
