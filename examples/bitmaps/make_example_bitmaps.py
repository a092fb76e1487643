#!/usr/bin/env python3
"""Writes the pictures the example panels show (24-bit .bmp files).

Magenta (255, 0, 255) is the key colour of the example panels: where a
picture has it, a transparent picture lets the panel show through.
Run from this folder; the files are kept in the repository.
"""
import math
import struct

KEY = (255, 0, 255)
# The older two-state pictures are never transparent: they stand on the
# example panels' background instead.
PANEL = (236, 236, 236)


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


# Picture strips of the switches: cel 0 is the disabled look, cel k the
# look of state k - 1. Each cel is 40 x 24.
CEL_W, CEL_H = 40, 24
GREY = (150, 150, 150)


def in_round_rect(x, y, left, top, right, bottom, r):
    cx = min(max(x, left + r), right - r)
    cy = min(max(y, top + r), bottom - r)
    return (x - cx) ** 2 + (y - cy) ** 2 <= r * r


def toggle_cel(state, x, y, pressed=False, outside=KEY):
    # A rounded slot with a knob: left and red when off, right and green when on.
    if not in_round_rect(x, y, 2, 3, 37, 20, 8):
        return outside
    body = {0: GREY, 1: (170, 40, 40), 2: (40, 150, 60)}[state]
    if pressed:
        body = (230, 180, 40)
    knob_x = {0: 19.5, 1: 11, 2: 28}[state]
    if (x - knob_x) ** 2 + (y - 11.5) ** 2 <= 36:
        return (235, 235, 235) if state else (200, 200, 200)
    return body


def toggle(x, y):
    return toggle_cel(x // CEL_W, x % CEL_W, y)


def old_toggle(x, y):
    # No value, off, on, and pressed.
    cel = x // CEL_W
    return toggle_cel(min(cel, 2), x % CEL_W, y, pressed=cel == 3, outside=PANEL)


def selector(x, y):
    # Four segments, as many lit as the state.
    cel, lx = x // CEL_W, x % CEL_W
    if not in_round_rect(lx, y, 1, 2, 38, 21, 4):
        return KEY
    segment = (lx - 4) // 8
    if 0 <= segment < 4 and (lx - 4) % 8 < 6 and 6 <= y <= 17:
        if cel == 0:
            return (120, 120, 120)
        return (60, 220, 90) if segment < cel - 1 else (30, 60, 40)
    return (40, 40, 48)


def push(x, y):
    # A round button, raised when up, sunken and lit when pressed.
    cel, lx = x // CEL_W, x % CEL_W
    d = math.hypot(lx - 19.5, y - 11.5)
    if d > 10.5:
        return KEY
    if cel == 0:
        return GREY
    if d > 8.5:
        return (40, 40, 90) if (cel == 2) == (lx + y < 31) else (170, 180, 240)
    return (70, 90, 220) if cel == 1 else (255, 210, 60)


def lamp(x, y):
    # A lamp: grey when there is no value, dark when off, yellow when on (and
    # "pressed", which a lamp never is).
    cel, lx = x // 24, x % 24
    d = math.hypot(lx - 11.5, y - 11.5)
    if d > 10.5:
        return PANEL
    if d > 9:
        return (60, 60, 60)
    return {0: GREY, 1: (90, 70, 30), 2: (255, 220, 40), 3: (255, 220, 40)}[cel]


write_bmp("logo.bmp", 160, 48, logo)
write_bmp("dial.bmp", 96, 96, dial)
write_bmp("toggle.bmp", 3 * CEL_W, CEL_H, toggle)
write_bmp("oldtoggle.bmp", 4 * CEL_W, CEL_H, old_toggle)
write_bmp("selector.bmp", 5 * CEL_W, CEL_H, selector)
write_bmp("push.bmp", 3 * CEL_W, CEL_H, push)
write_bmp("lamp.bmp", 4 * 24, 24, lamp)
