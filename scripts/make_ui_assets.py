#!/usr/bin/env python3
"""Draws the menu pictures and the button click into assets/ui/.

Standard library only, so anyone can regenerate them:  python3 scripts/make_ui_assets.py
Shapes are signed-distance fields with a one-pixel soft edge, which keeps the outlines smooth
at any size the canvas scales them to.
"""
import math
import os
import struct
import wave
import zlib

OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "assets", "ui")


def write_png(path, width, height, pixels):
    """pixels: rows of (r, g, b, a) tuples, 0..255."""
    raw = bytearray()
    for row in pixels:
        raw.append(0)  # filter: none
        for r, g, b, a in row:
            raw += bytes((r, g, b, a))

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    png = b"\x89PNG\r\n\x1a\n"
    png += chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0))
    png += chunk(b"IDAT", zlib.compress(bytes(raw), 9))
    png += chunk(b"IEND", b"")
    with open(path, "wb") as f:
        f.write(png)


def clamp01(v):
    return 0.0 if v < 0 else 1.0 if v > 1 else v


def coverage(d):
    """Signed distance (negative inside) to a 0..1 coverage with a soft one-pixel edge."""
    return clamp01(0.5 - d)


def rounded_rect(x, y, cx, cy, hw, hh, r):
    qx = abs(x - cx) - (hw - r)
    qy = abs(y - cy) - (hh - r)
    outside = math.hypot(max(qx, 0.0), max(qy, 0.0))
    return outside + min(max(qx, qy), 0.0) - r


def circle(x, y, cx, cy, r):
    return math.hypot(x - cx, y - cy) - r


def polygon(x, y, pts):
    """Signed distance to a simple polygon (negative inside)."""
    best = float("inf")
    inside = False
    n = len(pts)
    for i in range(n):
        ax, ay = pts[i]
        bx, by = pts[(i + 1) % n]
        ex, ey = bx - ax, by - ay
        t = clamp01(((x - ax) * ex + (y - ay) * ey) / (ex * ex + ey * ey))
        best = min(best, math.hypot(x - ax - ex * t, y - ay - ey * t))
        if (ay > y) != (by > y) and x < ax + (y - ay) * ex / (by - ay):
            inside = not inside
    return -best if inside else best


def over(dst, src, a):
    """src colour with coverage a over dst (both straight RGBA floats 0..1)."""
    sa = src[3] * a
    da = dst[3]
    oa = sa + da * (1 - sa)
    if oa <= 0:
        return (0.0, 0.0, 0.0, 0.0)
    return tuple((src[i] * sa + dst[i] * da * (1 - sa)) / oa for i in range(3)) + (oa,)


def lerp(c0, c1, t):
    return tuple(c0[i] + (c1[i] - c0[i]) * t for i in range(4))


def hexc(h, a=1.0):
    return (int(h[0:2], 16) / 255, int(h[2:4], 16) / 255, int(h[4:6], 16) / 255, a)


def render(width, height, shade):
    rows = []
    for j in range(height):
        row = []
        for i in range(width):
            c = shade(i + 0.5, j + 0.5)
            row.append(tuple(int(round(clamp01(v) * 255)) for v in c))
        rows.append(row)
    return rows


def button(width, height, top, bottom, rim, radius):
    """A glossy rounded button: rim, vertical gradient, a soft highlight on the upper half."""
    cx, cy = width / 2, height / 2

    def shade(x, y):
        px = (0.0, 0.0, 0.0, 0.0)
        # drop shadow, a little lower
        d = rounded_rect(x, y, cx, cy + 3, cx - 2, cy - 4, radius)
        px = over(px, (0, 0, 0, 0.35), coverage(d / 2.5))
        d = rounded_rect(x, y, cx, cy - 1, cx - 2, cy - 4, radius)
        px = over(px, rim, coverage(d))
        d = rounded_rect(x, y, cx, cy - 1, cx - 6, cy - 8, radius - 4)
        t = clamp01((y - 6) / (height - 14))
        px = over(px, lerp(top, bottom, t), coverage(d))
        d = rounded_rect(x, y, cx, cy * 0.62, cx - 12, cy * 0.42, radius - 8)
        px = over(px, (1, 1, 1, 0.22), coverage(d))
        return px

    return render(width, height, shade)


def padlock(size):
    s = size / 128.0
    body_top, body_bottom = (1.0, 0.84, 0.25, 1), (0.86, 0.55, 0.08, 1)
    steel = (0.78, 0.80, 0.84, 1)
    dark = (0.25, 0.16, 0.05, 1)

    def shade(x, y):
        x, y = x / s, y / s
        px = (0.0, 0.0, 0.0, 0.0)
        # shackle: a ring, upper half only down to the body
        ring = abs(circle(x, y, 64, 50, 27)) - 8
        if y > 62:
            ring = max(ring, y - 66)
        px = over(px, (0.2, 0.2, 0.25, 1), coverage((ring - 2) * s))
        px = over(px, steel, coverage(ring * s))
        hl = abs(circle(x, y, 60, 46, 27)) - 2.5
        if y < 50:
            px = over(px, (1, 1, 1, 0.5), coverage(hl * s) * (1 if x < 64 else 0))
        # body
        d = rounded_rect(x, y, 64, 86, 44, 32, 10)
        px = over(px, dark, coverage((d - 2) * s))
        t = clamp01((y - 54) / 64)
        px = over(px, lerp(body_top, body_bottom, t), coverage(d * s))
        px = over(px, (1, 1, 1, 0.25), coverage(rounded_rect(x, y, 64, 66, 38, 8, 6) * s))
        # keyhole
        hole = min(circle(x, y, 64, 82, 8), rounded_rect(x, y, 64, 96, 4, 12, 2))
        px = over(px, dark, coverage(hole * s))
        return px

    return render(size, size, shade)


def background(width, height):
    top, bottom = hexc("0b2a5b"), hexc("1f6fb2")

    def shade(x, y):
        t = y / height
        c = lerp(top, bottom, t)
        # faint diagonal stripes, like a police livery
        stripe = 0.04 if int((x + y) / 24) % 2 == 0 else 0.0
        return (c[0] + stripe, c[1] + stripe, c[2] + stripe, 1)

    return render(width, height, shade)


def badge(size):
    """A star badge for the title."""
    s = size / 128.0

    def star_points(cx, cy, r_out, r_in):
        pts = []
        for k in range(10):
            r = r_out if k % 2 == 0 else r_in
            a = -math.pi / 2 + k * math.pi / 5
            pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
        return pts

    points = star_points(64, 68, 60, 26)

    def star(x, y):
        return polygon(x, y, points)

    def shade(x, y):
        x, y = x / s, y / s
        px = (0.0, 0.0, 0.0, 0.0)
        px = over(px, hexc("5a3b00"), coverage((star(x, y) - 3) * s))
        t = clamp01(y / 128)
        px = over(px, lerp(hexc("ffe066"), hexc("d99000"), t), coverage(star(x, y) * s))
        px = over(px, hexc("1f4e8c"), coverage(circle(x, y, 64, 68, 20) * s))
        px = over(px, hexc("ffffff", 0.9), coverage((abs(circle(x, y, 64, 68, 14)) - 2) * s))
        return px

    return render(size, size, shade)


def focus_ring(size):
    """The keyboard focus ring, drawn in nine slices: a yellow band with a dark edge around a
    rounded corner, clear inside. The renderer stretches the middle row and column."""
    c = size / 2

    def shade(x, y):
        px = (0.0, 0.0, 0.0, 0.0)
        outer = rounded_rect(x, y, c, c, c - 1, c - 1, 20)
        band = abs(rounded_rect(x, y, c, c, c - 5, c - 5, 16)) - 3
        px = over(px, (0.02, 0.05, 0.12, 0.85), coverage(max(outer, -(outer + 8))))
        px = over(px, hexc("ffd94d"), coverage(band))
        return px

    return render(size, size, shade)


def keycap(width, height):
    """The small cap that names a button's key: dark, rounded, a light rim on top."""
    cx, cy = width / 2, height / 2

    def shade(x, y):
        px = (0.0, 0.0, 0.0, 0.0)
        d = rounded_rect(x, y, cx, cy, cx - 1, cy - 1, 10)
        px = over(px, hexc("c9d6ea"), coverage(d))
        d = rounded_rect(x, y, cx, cy + 1, cx - 3, cy - 3, 8)
        px = over(px, lerp(hexc("1b2a4a"), hexc("0a1226"), clamp01(y / height)), coverage(d))
        return px

    return render(width, height, shade)


def house_banner(width, height):
    """The game's own banner for the ad slot: the police livery (navy with a blue and white
    check along the bottom), the star badge at the left; the ad service writes its line over
    the clear middle."""
    s = height / 150.0
    star = []
    for k in range(10):
        r = (58 if k % 2 == 0 else 25) * s
        a = -math.pi / 2 + k * math.pi / 5
        star.append((85 * s + r * math.cos(a), 68 * s + r * math.sin(a)))

    def shade(x, y):
        t = y / height
        c = lerp(hexc("0b2a5b"), hexc("123f82"), t)
        stripe = 0.05 if int((x + y) / (30 * s)) % 2 == 0 else 0.0
        face = (c[0] + stripe, c[1] + stripe, c[2] + stripe, 1.0)
        # blue and white check along the bottom edge
        if height - 26 * s < y < height - 6 * s:
            row = int((y - (height - 26 * s)) / (10 * s))
            col = int(x / (20 * s))
            face = hexc("ffffff") if (row + col) % 2 == 0 else hexc("1f6fb2")
        hw, hh = width / 2, height / 2
        px = (0.0, 0.0, 0.0, 0.0)
        px = over(px, hexc("ffd94d"), coverage(rounded_rect(x, y, hw, hh, hw - 1, hh - 1, 12 * s)))
        px = over(px, face, coverage(rounded_rect(x, y, hw, hh, hw - 5 * s, hh - 5 * s, 9 * s)))
        d = polygon(x, y, star)
        px = over(px, hexc("5a3b00"), coverage(d - 3 * s))
        px = over(px, lerp(hexc("ffe066"), hexc("d99000"), clamp01((y - 10 * s) / (116 * s))),
                  coverage(d))
        px = over(px, hexc("1f4e8c"), coverage(circle(x, y, 85 * s, 68 * s, 18 * s)))
        px = over(px, hexc("ffffff", 0.9), coverage(abs(circle(x, y, 85 * s, 68 * s, 12 * s)) - 2 * s))
        return px

    return render(width, height, shade)


def click_sound(path, rate=22050):
    """A short, soft tick: a decaying 1.8 kHz tone with a fast attack."""
    frames = bytearray()
    n = int(rate * 0.06)
    for i in range(n):
        t = i / rate
        env = min(1.0, i / 40) * math.exp(-t * 70)
        v = env * (0.6 * math.sin(2 * math.pi * 1800 * t) + 0.25 * math.sin(2 * math.pi * 3600 * t))
        frames += struct.pack("<h", int(max(-1, min(1, v)) * 32767 * 0.8))
    with wave.open(path, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(rate)
        w.writeframes(bytes(frames))


def main():
    os.makedirs(OUT, exist_ok=True)
    pictures = {
        "padlock.png": (128, 128, padlock(128)),
        "button.png": (320, 112, button(320, 112, hexc("ffd34d"), hexc("f08a00"), hexc("7a3d00"), 28)),
        "button_blue.png": (320, 112, button(320, 112, hexc("5fb4ff"), hexc("1d5fbf"), hexc("0b2a5b"), 28)),
        "level_button.png": (
            128, 128, button(128, 128, hexc("6fd36b"), hexc("2e8a2b"), hexc("14421a"), 24)),
        "background.png": (96, 192, background(96, 192)),
        "badge.png": (128, 128, badge(128)),
        "focus_ring.png": (64, 64, focus_ring(64)),
        "keycap.png": (64, 32, keycap(64, 32)),
        "house_banner.png": (960, 150, house_banner(960, 150)),
    }
    for name, (w, h, px) in pictures.items():
        write_png(os.path.join(OUT, name), w, h, px)
    click_sound(os.path.join(OUT, "click.wav"))
    print("wrote", ", ".join(sorted(pictures) + ["click.wav"]), "to", os.path.normpath(OUT))


if __name__ == "__main__":
    main()
