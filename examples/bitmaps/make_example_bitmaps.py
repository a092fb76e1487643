#!/usr/bin/env python3
"""Writes the pictures the example panels show (24-bit .bmp files).

Magenta (255, 0, 255) is the key colour of the example panels: where a
picture has it, a transparent picture lets the panel show through.
Run from this folder; the files are kept in the repository.
"""
import math
import struct

KEY = (255, 0, 255)


def write_bmp(name, width, height, pixel):
    row_size = (width * 3 + 3) & ~3
    data = bytearray()
    for y in range(height - 1, -1, -1):  # bottom-up rows
        row = bytearray()
        for x in range(width):
            r, g, b = pixel(x, y)
            row += bytes((b, g, r))
        row += bytes(row_size - len(row))
        data += row
    header = struct.pack("<2sIHHI", b"BM", 54 + len(data), 0, 0, 54)
    info = struct.pack("<IiiHHIIiiII", 40, width, height, 1, 24, 0, len(data), 2835, 2835, 0, 0)
    with open(name, "wb") as f:
        f.write(header + info + data)


def logo(x, y):
    # A rounded badge with a sine wave, on the key colour.
    w, h, r = 160, 48, 14
    cx = min(max(x, r), w - 1 - r)
    cy = min(max(y, r), h - 1 - r)
    if (x - cx) ** 2 + (y - cy) ** 2 > r * r:
        return KEY
    wave = h / 2 + math.sin(x / 12.0) * 10
    if abs(y - wave) < 2:
        return (255, 230, 80)
    shade = int(40 + 120 * y / h)
    return (20, shade, 140 + shade // 3)


def dial(x, y):
    # A round instrument face with tick marks, on the key colour.
    c, r = 47.5, 46
    d = math.hypot(x - c, y - c)
    if d > r:
        return KEY
    if d > r - 3:
        return (60, 60, 70)
    angle = math.degrees(math.atan2(y - c, x - c)) % 360
    if d > r - 12 and (angle % 30 < 3 or angle % 30 > 27):
        return (20, 20, 20)
    return (245, 245, 235)


write_bmp("logo.bmp", 160, 48, logo)
write_bmp("dial.bmp", 96, 96, dial)
