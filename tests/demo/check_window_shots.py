#!/usr/bin/env python3
"""Checks the window test's pictures: the window's own screenshot (PNG) and a dump of
the X server's frame buffer (XWD, 24-bit ZPixmap as Xvfb writes it) must both show a
drawn table: the window's size, many colours, and no single colour over most of it.
    check_window_shots.py WINDOW.png SCREEN.xwd"""
import struct
import sys
from collections import Counter

from PIL import Image


def read_xwd(path):
    data = open(path, "rb").read()
    fields = struct.unpack(">25I", data[:100])
    header_size, version, fmt, depth, width, height = fields[:6]
    byte_order, bits_per_pixel, bytes_per_line, ncolors = fields[7], fields[11], fields[12], fields[19]
    if version != 7 or fmt != 2 or bits_per_pixel != 32:
        raise ValueError(f"unexpected XWD layout: version {version} format {fmt} bpp {bits_per_pixel}")
    start = header_size + ncolors * 12
    pixels = data[start:start + bytes_per_line * height]
    if len(pixels) < bytes_per_line * height:
        raise ValueError("XWD file is cut short")
    raw = "BGRX" if byte_order == 0 else "XRGB"
    return Image.frombuffer("RGB", (width, height), pixels, "raw", raw, bytes_per_line, 1)


def drawn(image, name):
    small = image.convert("RGB").resize((320, 180))
    counts = Counter(small.getdata())
    colours = len(counts)
    top = counts.most_common(1)[0][1] / (320 * 180)
    print(f"{name}: {image.size[0]}x{image.size[1]}, {colours} colours, commonest {top:.0%}")
    return colours >= 64 and top < 0.8


def main(argv):
    if len(argv) != 3:
        print(__doc__, file=sys.stderr)
        return 2
    window = Image.open(argv[1])
    screen = read_xwd(argv[2])
    ok = window.size == (1280, 720) and drawn(window, "window screenshot")
    ok = drawn(screen, "X frame buffer") and ok
    print("window test pictures:", "ok" if ok else "EMPTY OR WRONG")
    return 0 if ok else 1


if __name__ == "__main__":
    sys.exit(main(sys.argv))
