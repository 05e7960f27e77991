"""The skin's bitmap files: 32-bit, uncompressed, bottom-up Windows bitmaps.

Layout written by write(): a 14-byte file header ("BM", file length, two zero
reserved words, pixel offset 54), a 40-byte BITMAPINFOHEADER (positive height,
1 plane, 32 bits, BI_RGB, image size, 2835 pixels per metre both ways, no
palette), then the rows from the bottom up, each pixel B, G, R, 255.
read() accepts exactly that layout and nothing else, so a pasted block can
only come from a file this tool wrote.
"""

import struct

PIXELS_PER_METRE = 2835  # 72 dots per inch
HEADER_SIZE = 14 + 40


class BmpError(Exception):
    pass


def encode(width, height, rgb):
    """rgb: rows of R, G, B bytes, top row first."""
    image_size = width * height * 4
    out = bytearray()
    out += struct.pack("<2sIHHI", b"BM", HEADER_SIZE + image_size, 0, 0, HEADER_SIZE)
    out += struct.pack("<IiiHHIIiiII", 40, width, height, 1, 32, 0, image_size,
                       PIXELS_PER_METRE, PIXELS_PER_METRE, 0, 0)
    for y in range(height - 1, -1, -1):
        row = rgb[y * width * 3:(y + 1) * width * 3]
        line = bytearray(width * 4)
        line[0::4] = row[2::3]
        line[1::4] = row[1::3]
        line[2::4] = row[0::3]
        line[3::4] = b"\xff" * width
        out += line
    return bytes(out)


def write(path, width, height, rgb):
    with open(path, "wb") as f:
        f.write(encode(width, height, rgb))


def read(path):
    """Returns (width, height, rgb) from a file in the layout above."""
    with open(path, "rb") as f:
        data = f.read()
    if len(data) < HEADER_SIZE or data[:2] != b"BM":
        raise BmpError("%s: not a bitmap file" % path)
    _, length, _, _, offset = struct.unpack("<2sIHHI", data[:14])
    size, width, height, planes, bits, compression = struct.unpack("<IiiHHI", data[14:34])
    if (length != len(data) or offset != HEADER_SIZE or size != 40 or planes != 1
            or bits != 32 or compression != 0 or width <= 0 or height <= 0
            or len(data) != HEADER_SIZE + width * height * 4):
        raise BmpError("%s: not a 32-bit bottom-up skin bitmap" % path)
    rgb = bytearray(width * height * 3)
    for y in range(height):
        start = HEADER_SIZE + (height - 1 - y) * width * 4
        line = data[start:start + width * 4]
        row = rgb[y * width * 3:(y + 1) * width * 3]
        row[0::3] = line[2::4]
        row[1::3] = line[1::4]
        row[2::3] = line[0::4]
        rgb[y * width * 3:(y + 1) * width * 3] = row
    return width, height, rgb
