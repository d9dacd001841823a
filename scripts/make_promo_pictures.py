#!/usr/bin/env python3
"""Draws the pictures of the sample cross-promotion feed into assets/promo/.

Standard library only:  python3 scripts/make_promo_pictures.py
Each game gets a 256 x 256 badge in its own colours with a simple emblem, so the rotation is
easy to follow on screen.
"""
import math
import os
import struct
import zlib

OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "assets", "promo")
SIZE = 256


def write_png(path, width, height, pixel):
    """pixel(x, y) -> (r, g, b), 0..255, y from the top."""
    raw = bytearray()
    for y in range(height):
        raw.append(0)  # filter: none
        for x in range(width):
            raw += bytes(pixel(x, y))

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    png = b"\x89PNG\r\n\x1a\n"
    png += chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0))
    png += chunk(b"IDAT", zlib.compress(bytes(raw), 9))
    png += chunk(b"IEND", b"")
    with open(path, "wb") as f:
        f.write(png)


def mix(a, b, t):
    t = 0.0 if t < 0 else 1.0 if t > 1 else t
    return tuple(int(round(a[i] + (b[i] - a[i]) * t)) for i in range(3))


def badge(top, bottom, emblem, inside):
    """A vertical gradient with a light emblem; inside(u, v) tells the emblem, u, v in -1..1."""

    def pixel(x, y):
        u = (x + 0.5) / SIZE * 2 - 1
        v = (y + 0.5) / SIZE * 2 - 1
        colour = mix(top, bottom, (y + 0.5) / SIZE)
        # A soft one-pixel edge keeps the outlines smooth.
        return mix(colour, emblem, inside(u, v) * SIZE / 2)

    return pixel


def circle(u, v):
    return 0.6 - math.hypot(u, v)


def triangle(u, v):
    return min(0.55 - abs(u) * 1.15 - (v - 0.55) * -0.6, v + 0.45, 0.55 - v) * 0.8


def cross(u, v):
    bar = lambda a, b: min(0.18 - abs(a), 0.62 - abs(b))
    return max(bar(u, v), bar(v, u))


GAMES = [
    ("game1.png", (230, 90, 40), (120, 30, 20), (255, 235, 200), circle),
    ("game2.png", (40, 140, 220), (10, 40, 110), (220, 240, 255), triangle),
    ("game3.png", (60, 180, 90), (15, 70, 40), (235, 255, 225), cross),
]


def main():
    os.makedirs(OUT, exist_ok=True)
    for name, top, bottom, emblem, shape in GAMES:
        write_png(os.path.join(OUT, name), SIZE, SIZE, badge(top, bottom, emblem, shape))
        print("wrote", os.path.join("assets", "promo", name))


if __name__ == "__main__":
    main()
