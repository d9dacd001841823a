#!/usr/bin/env python3
"""Draws the town's pictures into assets/textures/town/: road surfaces, floors, signs with the
buildings' and streets' names, the clock face, the police flag, the helipad, awnings, shelves of
products and the police car's door panel.

Needs Pillow (Debian: python3-pil) and the DejaVu fonts (fonts-dejavu-core):
    python3 scripts/make_town_textures.py

A picture's top row lies along a face's top edge (on a box's top face, its +z edge; left to
right is +x). Pictures that are seen from far away keep to broad shapes: the renderer samples
them without mipmaps, and thin lines would shimmer.
"""
import math
import os
import random

from PIL import Image, ImageDraw, ImageFilter, ImageFont

OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "assets", "textures", "town")
FONT_DIR = "/usr/share/fonts/truetype/dejavu"
BOLD = os.path.join(FONT_DIR, "DejaVuSans-Bold.ttf")
REGULAR = os.path.join(FONT_DIR, "DejaVuSans.ttf")

# The one signal colour of gameplay objects stays out of every picture of the world.
WHITE = (244, 244, 240)
NAVY = (22, 40, 86)
POLICE_BLUE = (36, 92, 200)


def save(img, name):
    img.convert("RGBA").save(os.path.join(OUT, name))


def noise(img, amount, seed, scale=1):
    """Adds a soft grain of +-amount, in blobs of about `scale` pixels."""
    rnd = random.Random(seed)
    w, h = img.size
    sw, sh = max(1, w // scale), max(1, h // scale)
    grain = Image.new("L", (sw, sh))
    grain.putdata([rnd.randint(0, 255) for _ in range(sw * sh)])
    grain = grain.resize((w, h), Image.Resampling.BICUBIC)
    px = img.load()
    g = grain.load()
    for y in range(h):
        for x in range(w):
            d = (g[x, y] - 128) * amount // 128
            r, gg, b = px[x, y][:3]
            px[x, y] = (clamp(r + d), clamp(gg + d), clamp(b + d))
    return img


def clamp(v):
    return 0 if v < 0 else 255 if v > 255 else v


def fit_font(text, path, width, height):
    size = height
    while size > 8:
        font = ImageFont.truetype(path, size)
        box = font.getbbox(text)
        if box[2] - box[0] <= width and box[3] - box[1] <= height:
            return font
        size -= 2
    return ImageFont.truetype(path, 8)


def centred_text(draw, box, text, font, fill):
    x0, y0, x1, y1 = box
    b = draw.textbbox((0, 0), text, font=font)
    tw, th = b[2] - b[0], b[3] - b[1]
    draw.text(((x0 + x1 - tw) / 2 - b[0], (y0 + y1 - th) / 2 - b[1]), text, font=font, fill=fill)


# --- Roads -----------------------------------------------------------------------------------

# One carriageway between two junctions: 7 m across (u) and 113 m along (v), at 9 px per metre.
ROAD_W, ROAD_L = 7.0, 113.0
PPM = 9


def road():
    w, h = int(ROAD_W * PPM), int(ROAD_L * PPM)
    img = noise(Image.new("RGB", (w, h), (62, 63, 68)), 5, 1, 2)
    d = ImageDraw.Draw(img)
    m = lambda metres: int(round(metres * PPM))
    # Edge lines, 0.25 m in from the kerb.
    for x in (m(0.3), w - m(0.3) - m(0.22)):
        d.rectangle([x, 0, x + m(0.22), h], fill=(226, 226, 220))
    # Zebra crossings at both ends, 3 m deep, and a stop line before each.
    for top in (True, False):
        y0 = m(0.4) if top else h - m(0.4) - m(3.0)
        for i in range(7):
            x = m(0.6) + i * m(0.85)
            d.rectangle([x, y0, x + m(0.5), y0 + m(3.0)], fill=(232, 232, 226))
        ys = y0 + m(3.6) if top else y0 - m(0.9)
        d.rectangle([m(0.3), ys, w - m(0.3), ys + m(0.35)], fill=(226, 226, 220))
    # The dashed centre line between them: 3 m dashes, 3 m gaps.
    y = m(6.0)
    while y + m(3.0) < h - m(6.0):
        d.rectangle([w // 2 - m(0.11), y, w // 2 + m(0.11), y + m(3.0)], fill=(232, 232, 226))
        y += m(6.0)
    save(img, "road.png")


def junction():
    img = noise(Image.new("RGB", (64, 64), (62, 63, 68)), 5, 2, 2)
    save(img, "junction.png")


def grass():
    # 800 m of ground: broad patches of lighter and darker green only.
    w = 256
    img = Image.new("RGB", (w, w), (92, 138, 76))
    img = noise(img, 14, 3, 16)
    img = noise(img, 6, 4, 4)
    save(img, "grass.png")


def tarmac(name, w_m, l_m, bays, seed):
    """A car park of w_m x l_m metres; bays: (u0, v0, u1, v1) rectangles in metres."""
    p = 8
    img = noise(Image.new("RGB", (int(w_m * p), int(l_m * p)), (70, 71, 76)), 9, seed, 3)
    d = ImageDraw.Draw(img)
    for u0, v0, u1, v1 in bays:
        x0, y0, x1, y1 = int(u0 * p), int(v0 * p), int(u1 * p), int(v1 * p)
        lw = max(2, p // 4)
        d.rectangle([x0, y0, x0 + lw, y1], fill=WHITE)
        d.rectangle([x1 - lw, y0, x1, y1], fill=WHITE)
        d.rectangle([x0, y0, x1, y0 + lw], fill=WHITE)
    save(img, name)


def parking_row(n, bay_w, bay_l, margin_u, margin_v):
    return [(margin_u + i * bay_w, margin_v, margin_u + (i + 1) * bay_w, margin_v + bay_l)
            for i in range(n)]


# --- Floors ----------------------------------------------------------------------------------


def tiles(name, nx, ny, a, b, grout, px=24, checker=True):
    w, h = nx * px, ny * px
    img = Image.new("RGB", (w, h), grout)
    d = ImageDraw.Draw(img)
    for j in range(ny):
        for i in range(nx):
            c = a if (not checker or (i + j) % 2 == 0) else b
            d.rectangle([i * px + 1, j * px + 1, (i + 1) * px - 2, (j + 1) * px - 2], fill=c)
    save(noise(img, 6, nx * 31 + ny, 2), name)


def planks(name, w_m, l_m, base, seed):
    p = 20
    w, h = int(w_m * p), int(l_m * p)
    img = Image.new("RGB", (w, h), base)
    d = ImageDraw.Draw(img)
    rnd = random.Random(seed)
    plank_w = int(0.25 * p)
    for x in range(0, w, plank_w):
        offset = rnd.randint(0, 3 * p)
        shade = rnd.randint(-14, 14)
        c = tuple(clamp(v + shade) for v in base)
        d.rectangle([x + 1, 0, x + plank_w - 1, h], fill=c)
        for y in range(-offset, h, int(1.8 * p)):
            d.line([x, y, x + plank_w, y], fill=tuple(clamp(v - 40) for v in base))
    save(noise(img, 8, seed, 2), name)


def stone(name, w_m, l_m, slab, base, seed):
    p = 10
    w, h = int(w_m * p), int(l_m * p)
    img = Image.new("RGB", (w, h), tuple(clamp(v - 30) for v in base))
    d = ImageDraw.Draw(img)
    rnd = random.Random(seed)
    s = int(slab * p)
    for y in range(0, h, s):
        for x in range(0, w, s):
            shade = rnd.randint(-12, 12)
            d.rectangle([x + 1, y + 1, x + s - 2, y + s - 2],
                        fill=tuple(clamp(v + shade) for v in base))
    save(noise(img, 6, seed, 2), name)


# --- Signs -----------------------------------------------------------------------------------


def sign(name, text, fg, bg, w=512, h=128, border=None, sub=None):
    img = Image.new("RGB", (w, h), bg)
    d = ImageDraw.Draw(img)
    if border:
        d.rectangle([4, 4, w - 5, h - 5], outline=border, width=6)
    if sub:
        font = fit_font(text, BOLD, w - 48, int(h * 0.52))
        centred_text(d, (0, 8, w, int(h * 0.68)), text, font, fg)
        small = fit_font(sub, REGULAR, w - 64, int(h * 0.2))
        centred_text(d, (0, int(h * 0.68), w, h - 10), sub, small, fg)
    else:
        font = fit_font(text, BOLD, w - 48, int(h * 0.62))
        centred_text(d, (0, 0, w, h), text, font, fg)
    save(img, name)


STREETS = {
    "street_north_road.png": "North Road",
    "street_elm_street.png": "Elm Street",
    "street_high_street.png": "High Street",
    "street_south_road.png": "South Road",
    "street_west_road.png": "West Road",
    "street_mill_lane.png": "Mill Lane",
    "street_station_avenue.png": "Station Avenue",
    "street_east_road.png": "East Road",
}


def street_signs():
    for name, text in STREETS.items():
        sign(name, text, WHITE, (28, 92, 64), 512, 96, border=WHITE)


def clock():
    s = 256
    img = Image.new("RGB", (s, s), (236, 230, 212))
    d = ImageDraw.Draw(img)
    c = s / 2
    d.ellipse([6, 6, s - 7, s - 7], outline=(40, 40, 44), width=10)
    for i in range(12):
        a = math.radians(i * 30)
        r0, r1 = (c - 34, c - 14) if i % 3 == 0 else (c - 26, c - 14)
        d.line([c + r0 * math.sin(a), c - r0 * math.cos(a), c + r1 * math.sin(a),
                c - r1 * math.cos(a)], fill=(40, 40, 44), width=8 if i % 3 == 0 else 5)
    # Hands at ten past eight: the school bell is near.
    for angle, length, width in ((245, 0.42, 10), (60, 0.66, 7)):
        a = math.radians(angle)
        d.line([c, c, c + c * length * math.sin(a), c - c * length * math.cos(a)],
               fill=(30, 30, 34), width=width)
    d.ellipse([c - 9, c - 9, c + 9, c + 9], fill=(30, 30, 34))
    save(img, "clock.png")


def flag():
    w, h = 192, 128
    img = Image.new("RGB", (w, h), NAVY)
    d = ImageDraw.Draw(img)
    d.rectangle([0, h * 3 // 8, w, h * 5 // 8], fill=WHITE)
    d.rectangle([0, h * 7 // 16, w, h * 9 // 16], fill=POLICE_BLUE)
    # A shield in the middle.
    cx, cy = w // 2, h // 2
    d.polygon([(cx - 22, cy - 26), (cx + 22, cy - 26), (cx + 22, cy + 4), (cx, cy + 28),
               (cx - 22, cy + 4)], fill=(214, 182, 72), outline=WHITE)
    save(img, "flag_police.png")


def helipad():
    s = 512
    img = noise(Image.new("RGB", (s, s), (84, 88, 92)), 8, 9, 3)
    d = ImageDraw.Draw(img)
    d.rectangle([8, 8, s - 9, s - 9], outline=(236, 200, 40), width=12)
    d.ellipse([56, 56, s - 57, s - 57], outline=WHITE, width=22)
    font = ImageFont.truetype(BOLD, 300)
    centred_text(d, (0, 0, s, s), "H", font, WHITE)
    save(img, "helipad.png")


def awning(name, a, b, stripes=8):
    w, h = 256, 64
    img = Image.new("RGB", (w, h), a)
    d = ImageDraw.Draw(img)
    sw = w // stripes
    for i in range(1, stripes, 2):
        d.rectangle([i * sw, 0, (i + 1) * sw - 1, h], fill=b)
    save(img, name)


def shelf(name, seed):
    """Three rows of packets, tins and bottles on a shelf front."""
    w, h = 384, 192
    img = Image.new("RGB", (w, h), (222, 222, 216))
    d = ImageDraw.Draw(img)
    rnd = random.Random(seed)
    colours = [(196, 52, 48), (44, 110, 190), (240, 206, 64), (60, 150, 80), (236, 236, 236),
               (150, 70, 160), (90, 170, 200), (230, 120, 150), (120, 84, 50)]
    row_h = h // 3
    for r in range(3):
        y1 = (r + 1) * row_h - 8
        d.rectangle([0, y1, w, y1 + 8], fill=(150, 150, 156))
        x = 4
        kind = rnd.randint(0, 2)
        c = rnd.choice(colours)
        while x < w - 20:
            pw = rnd.randint(16, 28) if kind != 1 else 18
            ph = rnd.randint(row_h - 30, row_h - 14) if kind == 0 else row_h - 22
            if kind == 1:  # tins
                d.rounded_rectangle([x, y1 - ph + 12, x + pw, y1 - 1], 4, fill=c)
                d.rectangle([x, y1 - ph + 20, x + pw, y1 - ph + 26], fill=WHITE)
            elif kind == 2:  # bottles
                d.rectangle([x + 5, y1 - ph, x + pw - 5, y1 - ph + 10], fill=c)
                d.rounded_rectangle([x, y1 - ph + 8, x + pw, y1 - 1], 5, fill=c)
            else:  # packets
                d.rectangle([x, y1 - ph, x + pw, y1 - 1], fill=c)
                d.rectangle([x + 3, y1 - ph + 6, x + pw - 3, y1 - ph + 12], fill=WHITE)
            x += pw + 3
            if rnd.random() < 0.18:
                c = rnd.choice(colours)
                kind = rnd.randint(0, 2)
    save(img, name)


def police_door():
    w, h = 512, 96
    img = Image.new("RGB", (w, h), WHITE)
    d = ImageDraw.Draw(img)
    d.rectangle([0, h * 5 // 8, w, h], fill=POLICE_BLUE)
    font = fit_font("POLICE 07", BOLD, w - 80, int(h * 0.5))
    centred_text(d, (0, 4, w, h * 5 // 8), "POLICE 07", font, NAVY)
    save(img, "police_car_side.png")


def fruit_crate(name, colour, seed):
    w, h = 128, 64
    img = Image.new("RGB", (w, h), (150, 110, 64))
    d = ImageDraw.Draw(img)
    rnd = random.Random(seed)
    for _ in range(40):
        x, y = rnd.randint(0, w), rnd.randint(0, h)
        r = rnd.randint(7, 11)
        c = tuple(clamp(v + rnd.randint(-20, 20)) for v in colour)
        d.ellipse([x - r, y - r, x + r, y + r], fill=c)
    save(img, name)


def bedcover(name, a, b):
    w, h = 128, 128
    img = Image.new("RGB", (w, h), a)
    d = ImageDraw.Draw(img)
    for i in range(0, w, 32):
        d.rectangle([i, 0, i + 12, h], fill=b)
        d.rectangle([0, i, w, i + 12], fill=b)
    save(img, name)


def board(name, lines):
    """A notice board or blackboard: light lines of writing on a dark green ground."""
    w, h = 256, 128
    img = Image.new("RGB", (w, h), (40, 76, 56))
    d = ImageDraw.Draw(img)
    font = ImageFont.truetype(REGULAR, 22)
    for i, line in enumerate(lines):
        d.text((16, 12 + i * 28), line, font=font, fill=(230, 236, 226))
    save(img, name)


def wanted():
    w, h = 256, 128
    img = Image.new("RGB", (w, h), (214, 200, 160))
    d = ImageDraw.Draw(img)
    for i in range(3):
        x = 14 + i * 82
        d.rectangle([x, 14, x + 70, h - 14], fill=(236, 226, 196), outline=(90, 70, 50), width=3)
        d.ellipse([x + 22, 26, x + 48, 52], fill=(120, 96, 80))
        d.rectangle([x + 16, 54, x + 54, 84], fill=(120, 96, 80))
        font = ImageFont.truetype(BOLD, 13)
        centred_text(d, (x, 88, x + 70, h - 18), "WANTED", font, (120, 30, 26))
    save(img, "wanted.png")


def cell_bars():
    """Bars with see-through gaps: a box drawn with this picture and an alpha just under 1 is
    blended, so the gaps show what is behind."""
    w, h = 128, 256
    img = Image.new("RGBA", (w, h), (0, 0, 0, 0))
    d = ImageDraw.Draw(img)
    for x in range(4, w, 16):
        d.rectangle([x, 0, x + 5, h], fill=(120, 124, 132, 255))
    for y in (6, h // 2 - 3, h - 12):
        d.rectangle([0, y, w, y + 6], fill=(100, 104, 112, 255))
    save(img, "cell_bars.png")


def main():
    os.makedirs(OUT, exist_ok=True)
    road()
    junction()
    grass()
    # Car parks: the police forecourt (6 bays of 3 m), the supermarket (2 rows of 10).
    tarmac("police_forecourt.png", 40, 20, parking_row(6, 3.2, 5.5, 0.4, 0.5), 11)
    tarmac("supermarket_carpark.png", 44, 22,
           parking_row(10, 3.0, 5.5, 7, 0.5) + parking_row(10, 3.0, 5.5, 7, 16.0), 12)
    tiles("kitchen_floor.png", 12, 13, (234, 226, 206), (176, 92, 70), (140, 130, 120))
    planks("wood_floor.png", 10, 20, (176, 128, 84), 21)
    planks("wood_floor_bedroom.png", 12, 7, (160, 112, 76), 22)
    planks("wood_floor_kids.png", 10, 8, (190, 146, 100), 23)
    tiles("garage_floor.png", 5, 6, (150, 150, 152), (150, 150, 152), (118, 118, 122),
          checker=False)
    tiles("station_floor.png", 34, 11, (206, 210, 214), (176, 184, 196), (150, 150, 156))
    tiles("office_floor.png", 9, 9, (170, 176, 190), (170, 176, 190), (140, 146, 160),
          checker=False)
    tiles("bank_floor.png", 12, 9, (232, 228, 218), (198, 192, 182), (170, 164, 154))
    tiles("shop_floor.png", 18, 12, (238, 238, 234), (214, 220, 214), (190, 190, 186))
    tiles("parlor_floor.png", 6, 5, (246, 232, 236), (200, 150, 176), (190, 170, 180))
    stone("plaza.png", 50, 40, 2.0, (196, 186, 166), 31)
    stone("paving.png", 20, 20, 1.0, (178, 176, 170), 32)
    sign("sign_police.png", "POLICE", WHITE, NAVY, border=POLICE_BLUE)
    sign("sign_school.png", "SCHOOL", (250, 246, 230), (150, 44, 40), border=(250, 246, 230),
         sub="Elm Street Primary")
    sign("sign_bank.png", "BANK", (60, 54, 44), (222, 214, 190), sub="TOWN SAVINGS BANK")
    sign("sign_supermarket.png", "SUPERMARKET", WHITE, (36, 128, 72), w=768)
    sign("sign_parlor.png", "BEAUTY PARLOR", (120, 40, 90), (250, 222, 236), w=640,
         border=(160, 70, 130))
    sign("sign_market.png", "MARKET SQUARE", (60, 40, 20), (240, 224, 170), w=640,
         border=(120, 80, 40))
    sign("sign_helipad.png", "HELIPAD", WHITE, (60, 64, 70), border=(236, 200, 40))
    sign("sign_home.png", "12", (50, 40, 30), (236, 226, 200), 128, 96, border=(90, 70, 50))
    street_signs()
    clock()
    flag()
    helipad()
    awning("awning_red.png", (200, 46, 44), WHITE)
    awning("awning_green.png", (46, 140, 80), WHITE)
    awning("awning_blue.png", (48, 96, 186), WHITE)
    awning("awning_yellow.png", (236, 200, 50), WHITE)
    awning("awning_lilac.png", (176, 120, 190), (246, 236, 246), 6)
    for i in range(3):
        shelf("shelf_products_%d.png" % (i + 1), 40 + i)
    police_door()
    fruit_crate("crate_apples.png", (200, 40, 36), 51)
    fruit_crate("crate_lemons.png", (240, 214, 60), 52)
    fruit_crate("crate_greens.png", (90, 170, 60), 53)
    bedcover("bedcover_blue.png", (80, 120, 190), (230, 236, 246))
    bedcover("bedcover_pink.png", (226, 140, 170), (250, 236, 242))
    board("blackboard.png", ["2 + 3 = 5", "A B C D", "Good morning!"])
    board("briefing_board.png", ["Duty roster", "Patrol: High St", "Bank escort 10:00"])
    wanted()
    cell_bars()
    sign("sign_bakery.png", "BAKERY", (90, 50, 20), (250, 236, 200), border=(140, 90, 40))
    sign("sign_cafe.png", "CAFE", WHITE, (70, 110, 150), border=WHITE)


if __name__ == "__main__":
    main()
