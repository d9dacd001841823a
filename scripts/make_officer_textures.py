#!/usr/bin/env python3
"""Draws the officer's two outfits into assets/textures/.

Standard library only:  python3 scripts/make_officer_textures.py
  officer_uniform.png  navy duty uniform with a lighter seam pattern and a gold badge spot
  officer_home.png     red-and-brown plaid shirt for the levels at home
"""
import os
import struct
import zlib

OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "assets", "textures")
SIZE = 64


def write_png(path, pixels):
    raw = bytearray()
    for row in pixels:
        raw.append(0)
        for r, g, b in row:
            raw += bytes((r, g, b, 255))

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    png = b"\x89PNG\r\n\x1a\n"
    png += chunk(b"IHDR", struct.pack(">IIBBBBB", SIZE, SIZE, 8, 6, 0, 0, 0))
    png += chunk(b"IDAT", zlib.compress(bytes(raw), 9))
    png += chunk(b"IEND", b"")
    with open(path, "wb") as f:
        f.write(png)


def uniform(x, y):
    if 40 <= x < 48 and 12 <= y < 20:
        return (222, 178, 58)  # badge
    if x % 16 == 0 or y % 32 == 0:
        return (44, 62, 112)  # seams
    return (24, 38, 82)


def plaid(x, y):
    r, g, b = 150, 42, 36
    if (x // 8) % 2 == 0:
        r, g, b = r - 40, g + 10, b + 4
    if (y // 8) % 2 == 0:
        r, g, b = r - 30, g + 14, b + 8
    if x % 8 == 3 or y % 8 == 3:
        r, g, b = 210, 190, 150  # thin light threads
    return (r, g, b)


def main():
    os.makedirs(OUT, exist_ok=True)
    write_png(os.path.join(OUT, "officer_uniform.png"),
              [[uniform(x, y) for x in range(SIZE)] for y in range(SIZE)])
    write_png(os.path.join(OUT, "officer_home.png"),
              [[plaid(x, y) for x in range(SIZE)] for y in range(SIZE)])


if __name__ == "__main__":
    main()
