#!/usr/bin/env python3
"""Writes the seed inputs of the fuzzers: small .bmp files of every form the
bitmap reader knows (fuzz/bitmap_corpus), and panels that carry a picture
after a line "@picture" (fuzz/corpus/picture_*.tvp). Run from the checkout's
top folder; the files it writes are kept in the repository."""

import os
import struct

HERE = os.path.dirname(os.path.abspath(__file__))


def file_header(size, offset):
    return b"BM" + struct.pack("<IHHI", size, 0, 0, offset)


def info_header(width, height, bits, compression=0, image_size=0, colors=0, size=40):
    header = struct.pack("<IiiHHIIiiII", size, width, height, 1, bits, compression, image_size, 2835, 2835,
                         colors, 0)
    return header + b"\0" * (size - 40)


def palette(colors):
    return b"".join(struct.pack("<BBBB", b, g, r, 0) for (r, g, b) in colors)


def rows(width, height, bits, pixel):
    """Bottom-up rows padded to 32 bits; `pixel(x, y)` gives the packed value."""
    out = b""
    for y in reversed(range(height)):
        bitstring = "".join(format(pixel(x, y), "0%db" % bits) for x in range(width))
        bitstring += "0" * (-len(bitstring) % 32)
        out += int(bitstring, 2).to_bytes(len(bitstring) // 8, "big") if bitstring else b""
    return out


def bmp(width, height, bits, data, colors=(), compression=0, masks=b"", header_size=40):
    head = info_header(width, height, bits, compression, len(data), len(colors), header_size) + masks
    offset = 14 + len(head) + 4 * len(colors)
    return file_header(offset + len(data), offset) + head + palette(colors) + data


FOUR = [(0, 0, 0), (255, 0, 0), (0, 255, 0), (255, 0, 255)]


def bitmaps():
    checker = lambda x, y: (x + y) % 2
    yield "1bit.bmp", bmp(9, 3, 1, rows(9, 3, 1, checker), FOUR[:2])
    yield "4bit.bmp", bmp(5, 3, 4, rows(5, 3, 4, lambda x, y: (x + y) % 4), FOUR)
    yield "8bit.bmp", bmp(6, 4, 8, rows(6, 4, 8, lambda x, y: (x * y) % 4), FOUR)
    yield "16bit555.bmp", bmp(3, 2, 16, rows(3, 2, 16, lambda x, y: 0x7C00 >> (5 * x)))
    masks565 = struct.pack("<III", 0xF800, 0x07E0, 0x001F)
    yield "16bit565.bmp", bmp(3, 2, 16, rows(3, 2, 16, lambda x, y: 0xF800 >> (6 * x)), compression=3,
                               masks=masks565)
    yield "24bit.bmp", bmp(5, 3, 24, rows(5, 3, 24, lambda x, y: 0xFF00FF if x < 2 else 0x008080))
    yield "32bit.bmp", bmp(2, 2, 32, rows(2, 2, 32, lambda x, y: 0x00123456 * (x + 1)))
    v4 = info_header(2, 2, 32, 3, 16, 0, 108)
    v4 = v4[:40] + struct.pack("<III", 0xFF0000, 0xFF00, 0xFF) + v4[52:]
    data = rows(2, 2, 32, lambda x, y: 0x00FF0000 >> (8 * x))
    yield "32bitV4.bmp", file_header(14 + 108 + len(data), 14 + 108) + v4 + data
    yield "v5.bmp", bmp(2, 2, 24, rows(2, 2, 24, lambda x, y: 0x00FF00), header_size=124)
    top_down = info_header(3, -2, 8, 0, 8, 4)
    data = rows(3, 2, 8, lambda x, y: x)
    yield "topdown.bmp", file_header(14 + 40 + 16 + len(data), 14 + 40 + 16) + top_down + palette(FOUR) + data
    core = struct.pack("<IHHHH", 12, 4, 2, 1, 1)  # a core header's palette is as long as the depth allows
    colors = b"".join(struct.pack("<BBB", b, g, r) for (r, g, b) in FOUR[:2])
    data = rows(4, 2, 1, checker)
    offset = 14 + len(core) + len(colors)
    yield "core.bmp", file_header(offset + len(data), offset) + core + colors + data
    # A run, a literal run, a delta, end of line, end of bitmap.
    rle8 = bytes([3, 1, 0, 3, 2, 3, 1, 0, 0, 0, 0, 2, 1, 0, 2, 2, 0, 0, 4, 3, 0, 1])
    yield "rle8.bmp", bmp(6, 3, 8, rle8, FOUR, compression=1)
    rle4 = bytes([5, 0x12, 0, 0, 0, 4, 0x31, 0x20, 0, 0, 6, 0x33, 0, 1])
    yield "rle4.bmp", bmp(6, 3, 4, rle4, FOUR, compression=2)


PANEL = """VPanel 20 300 120 255 0 255 "Pictures"
236 236 236
0
ElemSBM 10 10 40 20 plain <VFileName V4 QL> 0 "pic.bmp"  0 1 0
ElemSBM 20 15 40 20 keyed <VFileName V4 QL> 0 "pic.bmp"  0 1 1
ElemSwitchAndDisplay 60 10 20 10 sw EnvVar:S 0 0 0 3 <VFileName V4 QL> 0 "pic.bmp" 2 5 0 1 1 0 1
ElemBMMultiState 90 10 40 20 ms EnvVar:M 0 0 0 7 <VFileName V4 QL> 0 "pic.bmp" 2 0
ElemBM2States 140 10 20 10 two EnvVar:O 0 0 0 5 <VFileName V4 QL> 0 "pic.bmp" 1
@picture
"""


def main():
    bitmap_corpus = os.path.join(HERE, "bitmap_corpus")
    os.makedirs(bitmap_corpus, exist_ok=True)
    pictures = dict(bitmaps())
    for name, data in pictures.items():
        with open(os.path.join(bitmap_corpus, name), "wb") as out:
            out.write(data)
    for name in ("rle8.bmp", "24bit.bmp", "4bit.bmp"):
        with open(os.path.join(HERE, "corpus", "picture_" + name.replace(".bmp", ".tvp")), "wb") as out:
            out.write(PANEL.encode() + pictures[name])


if __name__ == "__main__":
    main()
