#!/usr/bin/env python3
"""Draws the runtime's built-in pictures and writes them as .bmp files.

Run it from anywhere; it writes next to itself. The output is deterministic,
so the committed files change only when the drawings do. Each picture is a
horizontal strip of cels of equal width: cel 0 is the disabled look, the
following cels show the states in order.

  default6.bmp   42 x 13, 4-bit   left/right toggle: disabled, left, right
  default7.bmp   99 x 40, 8-bit   lever switch: disabled, off (down), on (up)
  default8.bmp   30 x 10, 4-bit   lamp: disabled, off, on
  default9.bmp  140 x 44, 8-bit   static picture: a framed landscape
  default10.bmp  50 x 20, 4-bit   push button: disabled, up, pressed
  default11.bmp  90 x 21, 24-bit  recorder "Save" button: up, pressed
  default12.bmp  90 x 21, 24-bit  recorder "Load" button: up, pressed
  default11505.bmp 16 x 16, 4-bit help button: a question mark on a blue disc
"""

import os
import struct

# --- colours -----------------------------------------------------------------

BLACK = (0, 0, 0)
WHITE = (255, 255, 255)
SILVER = (192, 192, 192)
GREY = (128, 128, 128)
DARK_GREY = (64, 64, 64)
DARK_GREEN = (0, 128, 0)
GREEN = (0, 255, 0)
DARK_RED = (128, 0, 0)
RED = (255, 0, 0)
YELLOW = (255, 255, 0)

# The sixteen colours of the standard VGA palette, in the usual order.
PALETTE_16 = [
    (0, 0, 0), (128, 0, 0), (0, 128, 0), (128, 128, 0),
    (0, 0, 128), (128, 0, 128), (0, 128, 128), (192, 192, 192),
    (128, 128, 128), (255, 0, 0), (0, 255, 0), (255, 255, 0),
    (0, 0, 255), (255, 0, 255), (0, 255, 255), (255, 255, 255),
]


def palette_256():
    """The sixteen VGA colours, a 6x6x6 colour cube and a ramp of 24 greys."""
    levels = [0, 51, 102, 153, 204, 255]
    cube = [(r, g, b) for r in levels for g in levels for b in levels]
    greys = [(v, v, v) for v in (8 + 10 * i for i in range(24))]
    palette = PALETTE_16 + cube + greys
    assert len(palette) == 256
    return palette


# --- drawing -----------------------------------------------------------------


class Canvas:
    def __init__(self, width, height, background):
        self.width = width
        self.height = height
        self.pixels = [[background] * width for _ in range(height)]

    def set(self, x, y, colour):
        if 0 <= x < self.width and 0 <= y < self.height:
            self.pixels[y][x] = colour

    def fill(self, left, top, right, bottom, colour):
        """Fills the rectangle including `left`/`top`, excluding `right`/`bottom`."""
        for y in range(top, bottom):
            for x in range(left, right):
                self.set(x, y, colour)

    def bevel(self, left, top, right, bottom, raised):
        """A two-pixel 3D edge inside the rectangle."""
        light, dark = (WHITE, DARK_GREY) if raised else (DARK_GREY, WHITE)
        inner_light, inner_dark = (SILVER, GREY) if raised else (GREY, SILVER)
        for x in range(left, right):
            self.set(x, top, light)
            self.set(x, bottom - 1, dark)
        for y in range(top, bottom):
            self.set(left, y, light)
            self.set(right - 1, y, dark)
        for x in range(left + 1, right - 1):
            self.set(x, top + 1, inner_light)
            self.set(x, bottom - 2, inner_dark)
        for y in range(top + 1, bottom - 1):
            self.set(left + 1, y, inner_light)
            self.set(right - 2, y, inner_dark)

    def disc(self, cx, cy, radius, colour):
        """A filled circle around the pixel centre (cx, cy)."""
        for y in range(int(cy - radius) - 1, int(cy + radius) + 2):
            for x in range(int(cx - radius) - 1, int(cx + radius) + 2):
                if (x - cx) ** 2 + (y - cy) ** 2 <= radius * radius:
                    self.set(x, y, colour)

    def thick_line(self, x0, y0, x1, y1, half_width, colour):
        """Every pixel within half_width of the segment."""
        dx, dy = x1 - x0, y1 - y0
        length2 = dx * dx + dy * dy
        for y in range(min(y0, y1) - half_width - 1, max(y0, y1) + half_width + 2):
            for x in range(min(x0, x1) - half_width - 1, max(x0, x1) + half_width + 2):
                t = 0 if length2 == 0 else max(0, min(1, ((x - x0) * dx + (y - y0) * dy) / length2))
                px, py = x0 + t * dx, y0 + t * dy
                if (x - px) ** 2 + (y - py) ** 2 <= half_width * half_width:
                    self.set(x, y, colour)

    def triangle(self, tip_x, cy, size, pointing_left, colour):
        """A small solid arrow head pointing left or right from tip_x."""
        for i in range(size):
            x = tip_x + i if pointing_left else tip_x - i
            for y in range(cy - i, cy + i + 1):
                self.set(x, y, colour)

    def text(self, left, top, string, colour):
        x = left
        for ch in string:
            for row, bits in enumerate(FONT[ch]):
                for column, bit in enumerate(bits):
                    if bit == "#":
                        self.set(x + column, top + row, colour)
            x += 6

    def paste(self, other, left, top):
        for y in range(other.height):
            for x in range(other.width):
                self.set(left + x, top + y, other.pixels[y][x])


# A 5x7 pixel font with the letters the recorder and help buttons need.
FONT = {
    "S": [".###.", "#...#", "#....", ".###.", "....#", "#...#", ".###."],
    "a": [".....", ".....", ".###.", "....#", ".####", "#...#", ".####"],
    "v": [".....", ".....", "#...#", "#...#", "#...#", ".#.#.", "..#.."],
    "e": [".....", ".....", ".###.", "#...#", "#####", "#....", ".###."],
    "L": ["#....", "#....", "#....", "#....", "#....", "#....", "#####"],
    "o": [".....", ".....", ".###.", "#...#", "#...#", "#...#", ".###."],
    "d": ["....#", "....#", ".####", "#...#", "#...#", "#...#", ".####"],
    "?": [".###.", "#...#", "....#", "...#.", "..#..", ".....", "..#.."],
}


def strip(cels):
    """Puts cels of equal size side by side."""
    width, height = cels[0].width, cels[0].height
    out = Canvas(width * len(cels), height, SILVER)
    for i, cel in enumerate(cels):
        out.paste(cel, i * width, 0)
    return out


# --- the pictures -------------------------------------------------------------


def toggle_cel(active):
    """A raised key with an arrow at each end; `active` darkens one of them."""
    cel = Canvas(14, 13, SILVER)
    cel.bevel(0, 0, 14, 13, raised=True)
    left_colour = BLACK if active == "left" else GREY
    right_colour = BLACK if active == "right" else GREY
    cel.triangle(2, 6, 4, pointing_left=True, colour=left_colour)
    cel.triangle(11, 6, 4, pointing_left=False, colour=right_colour)
    if active:
        # A lit mark on the side the value stands at.
        cel.fill(5 if active == "left" else 7, 5, 7 if active == "left" else 9, 8, GREEN)
    return cel


def toggle_strip():
    return strip([toggle_cel(None), toggle_cel("left"), toggle_cel("right")])


def switch_cel(state):
    """A round base plate with a lever pointing down (off) or up (on)."""
    cel = Canvas(33, 40, SILVER)
    enabled = state is not None
    plate = (102, 102, 102) if enabled else (153, 153, 153)
    ring = (51, 51, 51) if enabled else GREY
    cel.disc(16, 20, 10.6, ring)
    cel.disc(16, 20, 9.2, plate)
    cel.disc(16, 20, 3.6, (204, 204, 204) if enabled else SILVER)
    tip_y = 4 if state == "on" else 35
    if enabled:
        cel.thick_line(16, 20, 16, tip_y, 2, (51, 51, 51))
        knob = (255, 51, 51) if state == "on" else (204, 0, 0)
        cel.disc(16, tip_y, 3.5, knob)
        cel.set(15, tip_y - 1, WHITE)
    else:
        cel.disc(16, 20, 2.5, GREY)
    return cel


def switch_strip():
    return strip([switch_cel(None), switch_cel("off"), switch_cel("on")])


def lamp_cel(colour, highlight):
    cel = Canvas(10, 10, SILVER)
    cel.disc(4.5, 4.5, 4.6, DARK_GREY)
    cel.disc(4.5, 4.5, 3.6, colour)
    if highlight:
        cel.set(3, 3, WHITE)
    return cel


def lamp_strip():
    return strip([lamp_cel(GREY, False), lamp_cel(DARK_GREEN, False), lamp_cel(GREEN, True)])


def landscape():
    """A framed landscape: sky, sun, two hills."""
    width, height = 140, 44
    pic = Canvas(width, height, SILVER)
    for y in range(height):  # deep blue on top, paler towards the horizon
        pic.fill(0, y, width, y + 1, (51 + y * 100 // height, 102 + y * 100 // height, 204 + y * 51 // height))
    pic.disc(112, 12, 5.6, YELLOW)
    for x in range(width):
        far = 30 + int(6 * ((x - 40) / 40.0) ** 2) if abs(x - 40) < 40 else 36
        near = 34 + int(4 * ((x - 100) / 30.0) ** 2) if abs(x - 100) < 30 else 38
        pic.fill(x, min(far, 36), x + 1, height, (51, 153, 51))
        pic.fill(x, min(near, 38), x + 1, height, (0, 102, 0))
    pic.bevel(0, 0, width, height, raised=False)
    return pic


def push_cel(state):
    cel = Canvas(16, 20, SILVER)
    if state is None:
        cel.bevel(0, 0, 16, 20, raised=True)
        cel.disc(7.5, 9.5, 3, GREY)
    elif state == "up":
        cel.bevel(0, 0, 16, 20, raised=True)
        cel.disc(7.5, 9.5, 3, DARK_RED)
    else:
        cel.bevel(0, 0, 16, 20, raised=False)
        cel.disc(8.5, 10.5, 3, RED)
    return cel


def push_strip():
    # Three 16-pixel cels; the two spare columns at the right stay plain.
    out = Canvas(50, 20, SILVER)
    out.paste(strip([push_cel(None), push_cel("up"), push_cel("pressed")]), 0, 0)
    return out


def recorder_cel(label, pressed):
    cel = Canvas(45, 21, SILVER)
    for y in range(21):  # a soft vertical shading of the face
        v = 232 - y * 2 if not pressed else 200 + y
        cel.fill(0, y, 45, y + 1, (v, v, v + 4 if v < 252 else 255))
    cel.bevel(0, 0, 45, 21, raised=not pressed)
    shift = 1 if pressed else 0
    text_width = 6 * len(label) - 1
    cel.text((45 - text_width) // 2 + shift, 7 + shift, label, BLACK)
    return cel


def recorder_strip(label):
    return strip([recorder_cel(label, False), recorder_cel(label, True)])


def help_picture():
    pic = Canvas(16, 16, SILVER)
    pic.disc(7.5, 7.5, 7.6, (0, 0, 128))
    pic.disc(7.5, 7.5, 6.6, (0, 64, 192))
    pic.text(6, 4, "?", WHITE)
    return pic


# --- .bmp files ---------------------------------------------------------------


def nearest(palette, colour):
    return min(range(len(palette)), key=lambda i: sum((a - b) ** 2 for a, b in zip(palette[i], colour)))


def bmp_bytes(canvas, bits):
    """A bottom-up BITMAPINFOHEADER file with 4, 8 or 24 bits per pixel."""
    palette = {4: PALETTE_16, 8: palette_256(), 24: []}[bits]
    row_bytes = ((canvas.width * bits + 31) // 32) * 4
    rows = []
    cache = {}
    for y in reversed(range(canvas.height)):
        line = bytearray()
        if bits == 24:
            for r, g, b in canvas.pixels[y]:
                line += bytes((b, g, r))
        else:
            indexes = []
            for colour in canvas.pixels[y]:
                if colour not in cache:
                    cache[colour] = nearest(palette, colour)
                indexes.append(cache[colour])
            if bits == 8:
                line += bytes(indexes)
            else:
                indexes += [0] * (len(indexes) % 2)
                line += bytes((indexes[i] << 4) | indexes[i + 1] for i in range(0, len(indexes), 2))
        line += bytes(row_bytes - len(line))
        rows.append(bytes(line))
    colour_table = b"".join(bytes((b, g, r, 0)) for r, g, b in palette)
    pixel_data = b"".join(rows)
    offset = 14 + 40 + len(colour_table)
    file_header = struct.pack("<2sIHHI", b"BM", offset + len(pixel_data), 0, 0, offset)
    info_header = struct.pack("<IiiHHIIiiII", 40, canvas.width, canvas.height, 1, bits, 0, len(pixel_data),
                              3780, 3780, len(palette), 0)
    return file_header + info_header + colour_table + pixel_data


PICTURES = [
    ("default6.bmp", toggle_strip, 4, (42, 13)),
    ("default7.bmp", switch_strip, 8, (99, 40)),
    ("default8.bmp", lamp_strip, 4, (30, 10)),
    ("default9.bmp", landscape, 8, (140, 44)),
    ("default10.bmp", push_strip, 4, (50, 20)),
    ("default11.bmp", lambda: recorder_strip("Save"), 24, (90, 21)),
    ("default12.bmp", lambda: recorder_strip("Load"), 24, (90, 21)),
    ("default11505.bmp", help_picture, 4, (16, 16)),
]


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    for name, draw, bits, size in PICTURES:
        canvas = draw()
        assert (canvas.width, canvas.height) == size, name
        with open(os.path.join(here, name), "wb") as out:
            out.write(bmp_bytes(canvas, bits))


if __name__ == "__main__":
    main()
