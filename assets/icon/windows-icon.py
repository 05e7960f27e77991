"""Makes the Windows program icon: the committed 48 x 48 image of zimbalo.ico
as it is, byte for byte, with the same art rendered at 16, 24, 32 and 256
pixels beside it, so that Windows never scales an image (the taskbar and the
title show 16 to 32, Explorer up to 256).

    windows-icon.py SVG ICO48 OUT WORK

rsvg-convert renders SVG at each size into WORK; icotool (icoutils) turns the
three small ones into bitmap entries and keeps the 256 one as PNG, which is
what Windows Vista and later expect at that size; then the entries of both
files are joined into OUT, smallest first.
"""

import os
import struct
import subprocess
import sys

RENDERED = (16, 24, 32, 256)
PNG_SIZES = (256,)


def entries(ico):
    """The images of an icon file as (16-byte directory entry, image bytes)."""
    reserved, kind, count = struct.unpack_from("<HHH", ico, 0)
    if reserved != 0 or kind != 1 or len(ico) < 6 + 16 * count:
        raise ValueError("not an icon file")
    found = []
    for i in range(count):
        entry = ico[6 + 16 * i:6 + 16 * (i + 1)]
        size, offset = struct.unpack_from("<II", entry, 8)
        if offset + size > len(ico):
            raise ValueError("image %d runs past the end of the file" % i)
        found.append((entry, ico[offset:offset + size]))
    return found


def width(entry):
    return entry[0] or 256


def join(images):
    images = sorted(images, key=lambda image: width(image[0]))
    out = bytearray(struct.pack("<HHH", 0, 1, len(images)))
    offset = 6 + 16 * len(images)
    for entry, data in images:
        out += entry[:8] + struct.pack("<II", len(data), offset)
        offset += len(data)
    for _, data in images:
        out += data
    return bytes(out)


def main(svg, ico48, out, work):
    os.makedirs(work, exist_ok=True)
    bitmaps, pngs = [], []
    for size in RENDERED:
        png = os.path.join(work, "zimbalo-%d.png" % size)
        subprocess.run(["rsvg-convert", "--format=png", "-w", str(size), "-h", str(size), svg, "-o", png],
                       check=True)
        (pngs if size in PNG_SIZES else bitmaps).append(png)
    rendered = os.path.join(work, "rendered.ico")
    command = ["icotool", "-c", "-b", "32", "-o", rendered] + bitmaps
    for png in pngs:
        command += ["-r", png]
    subprocess.run(command, check=True)
    with open(ico48, "rb") as f:
        committed = entries(f.read())
    with open(rendered, "rb") as f:
        made = entries(f.read())
    if [width(e) for e, _ in committed] != [48] or sorted(width(e) for e, _ in made) != sorted(RENDERED):
        raise ValueError("unexpected image sizes")
    with open(out + ".part", "wb") as f:
        f.write(join(committed + made))
    os.replace(out + ".part", out)


if __name__ == "__main__":
    if len(sys.argv) != 5:
        sys.exit("usage: windows-icon.py SVG ICO48 OUT WORK")
    main(*sys.argv[1:])
