"""Furniture, street furniture, trees and cars, each built at the origin of its own group and
placed by the caller. Solid things carry one collider around them; small things (chairs that
people sit on, cups) none, so a character can be set down on them."""
from .palette import *  # noqa: F401,F403
from .scene import (anchor, ball, box, capsule, collider, cyl, group, indoor, obj, renderer,
                    slab, solid_group)


def chair(name, pos, yaw, c=WOOD, seat_c=None, solid=True, inside=True):
    """A chair facing +z (its back at -z) before `yaw`: seat at 0.46 m, legs as two side
    frames."""
    k = indoor if inside else (lambda x: x)
    s = k(seat_c or c)
    f = k(c)
    kids = [box("Seat", (0, 0.44, 0), (0.46, 0.06, 0.46), s),
            box("Back", (0, 0.78, -0.21), (0.46, 0.6, 0.05), f),
            box("LegsL", (-0.2, 0.21, 0), (0.05, 0.42, 0.44), f),
            box("LegsR", (0.2, 0.21, 0), (0.05, 0.42, 0.44), f)]
    comps = [collider((0.5, 1.1, 0.5), (0, 0.55, 0))] if solid else None
    return obj(name, pos, (0, yaw, 0), None, comps, kids)


def table(name, pos, w, d, h=0.75, c=WOOD, yaw=0, inside=True):
    k = indoor if inside else (lambda x: x)
    kids = [box("Top", (0, h - 0.03, 0), (w, 0.06, d), k(c))]
    for i, (sx, sz) in enumerate(((-1, -1), (1, -1), (-1, 1), (1, 1))):
        kids.append(box("Leg%d" % (i + 1), (sx * (w / 2 - 0.08), (h - 0.06) / 2, sz * (d / 2 - 0.08)),
                        (0.07, h - 0.06, 0.07), k(c)))
    return obj(name, pos, (0, yaw, 0), None, [collider((w, h, d), (0, h / 2, 0))], kids)


def cabinet(name, pos, w, h, d, c, top=None, yaw=0, inside=True, handles=True):
    """A solid cupboard or counter standing on pos, front towards +z."""
    k = indoor if inside else (lambda x: x)
    kids = [box("Body", (0, h / 2, 0), (w, h, d), k(c))]
    if top:
        kids.append(box("Top", (0, h + 0.025, 0), (w + 0.04, 0.05, d + 0.04), k(top)))
    if handles:
        n = min(6, max(1, int(w / 0.9)))
        for i in range(n):
            x = -w / 2 + (i + 0.5) * w / n
            kids.append(box("Handle%d" % (i + 1), (x, h * 0.8, d / 2 + 0.015), (0.16, 0.03, 0.03),
                            k(STEEL)))
    return obj(name, pos, (0, yaw, 0), None, [collider((w, h, d), (0, h / 2, 0))], kids)


def bed(name, pos, yaw, w, cover_tex, inside=True, pillows=2, c=WOOD):
    """A bed with its head at -z (against a wall), foot towards +z; 2.1 m long."""
    k = indoor if inside else (lambda x: x)
    length = 2.1
    kids = [box("Frame", (0, 0.2, 0), (w, 0.4, length), k(c)),
            box("Mattress", (0, 0.47, 0.03), (w - 0.06, 0.14, length - 0.1), k(WHITE)),
            box("Cover", (0, 0.55, 0.25), (w, 0.06, length - 0.55), k((1, 1, 1)), cover_tex),
            box("Headboard", (0, 0.6, -length / 2 + 0.04), (w + 0.04, 1.2, 0.08), k(c))]
    for i in range(pillows):
        x = 0 if pillows == 1 else (-w / 4 if i == 0 else w / 4)
        kids.append(box("Pillow%d" % (i + 1), (x, 0.6, -length / 2 + 0.35),
                        (w / pillows - 0.16, 0.14, 0.42), k(WHITE)))
    return obj(name, pos, (0, yaw, 0), None, [collider((w, 0.7, length), (0, 0.35, 0))], kids)


def sofa(name, pos, yaw, w, c, inside=True):
    """Seat facing +z."""
    k = indoor if inside else (lambda x: x)
    kids = [box("Base", (0, 0.22, 0), (w, 0.44, 0.9), k(c)),
            box("Back", (0, 0.62, -0.34), (w, 0.56, 0.22), k(c)),
            box("ArmL", (-w / 2 + 0.1, 0.56, 0.02), (0.2, 0.3, 0.86), k(c)),
            box("ArmR", (w / 2 - 0.1, 0.56, 0.02), (0.2, 0.3, 0.86), k(c)),
            box("Cushion", (0, 0.47, 0.08), (w - 0.44, 0.08, 0.62), k(tuple(v * 1.1 for v in c)))]
    return obj(name, pos, (0, yaw, 0), None, [collider((w, 0.9, 0.9), (0, 0.45, 0))], kids)


def armchair(name, pos, yaw, c, inside=True):
    k = indoor if inside else (lambda x: x)
    kids = [box("Base", (0, 0.22, 0), (0.9, 0.44, 0.85), k(c)),
            box("Back", (0, 0.65, -0.33), (0.9, 0.6, 0.2), k(c)),
            box("ArmL", (-0.37, 0.55, 0.02), (0.16, 0.26, 0.8), k(c)),
            box("ArmR", (0.37, 0.55, 0.02), (0.16, 0.26, 0.8), k(c))]
    return obj(name, pos, (0, yaw, 0), None, [collider((0.9, 0.95, 0.85), (0, 0.47, 0))], kids)


def floor_lamp(name, pos, inside=True, shade=CREAM):
    k = indoor if inside else (lambda x: x)
    kids = [cyl("Foot", (0, 0, 0), 0.16, 0.04, k(DARK_STEEL)),
            cyl("Pole", (0, 0.04, 0), 0.02, 1.4, k(DARK_STEEL)),
            cyl("Shade", (0, 1.36, 0), 0.2, 0.32, k(shade)),
            ball("Bulb", (0, 1.4, 0), (0.12, 0.12, 0.12), indoor(LAMP, 2.2))]
    return obj(name, pos, None, None, [collider((0.4, 1.7, 0.4), (0, 0.85, 0))], kids)


def table_lamp(name, pos, inside=True):
    k = indoor if inside else (lambda x: x)
    return group(name, pos, kids=[cyl("Base", (0, 0, 0), 0.07, 0.22, k(DARK_STEEL)),
                                  cyl("Shade", (0, 0.2, 0), 0.13, 0.2, k(CREAM))])


def plant(name, pos, size=1.0, inside=True):
    k = indoor if inside else (lambda x: x)
    s = size
    return solid_group(name, pos, (0.5 * s, 1.1 * s, 0.5 * s), [
        cyl("Pot", (0, 0, 0), 0.2 * s, 0.36 * s, k(BRICK)),
        ball("Leaves", (0, 0.62 * s, 0), (0.6 * s, 0.62 * s, 0.6 * s), k(LEAVES[0])),
        ball("Top", (0.06 * s, 0.92 * s, -0.04 * s), (0.36 * s, 0.36 * s, 0.36 * s), k(LEAVES[3])),
    ], center=(0, 0.55 * s, 0))


def rug(name, pos, w, d, c, yaw=0):
    return box(name, (pos[0], pos[1] + 0.006, pos[2]), (w, 0.012, d), indoor(c), rot=(0, yaw, 0))


def picture(name, center, size, axis_normal, tex=None, c=(1, 1, 1), frame_c=WOOD_DARK):
    """A framed picture or board hanging on a wall whose face looks along axis_normal
    ("+x", "-x", "+z", "-z")."""
    w, h = size
    thin = 0.04
    if axis_normal in ("+z", "-z"):
        dims, fdims = (w, h, thin), (w + 0.1, h + 0.1, thin * 0.6)
    else:
        dims, fdims = (thin, h, w), (thin * 0.6, h + 0.1, w + 0.1)
    return group(name, center, kids=[box("Frame", (0, 0, 0), fdims, indoor(frame_c)),
                                     box("Face", (0, 0, 0), dims, indoor(c), tex)])


def shelf_unit(name, pos, length, height, depth, tex, yaw=0):
    """A supermarket shelf running along z: products on both long faces."""
    return obj(name, pos, (0, yaw, 0), None, [collider((depth, height, length), (0, height / 2, 0))], [
        box("Products", (0, height / 2 + 0.05, 0), (depth, height - 0.1, length), indoor((1, 1, 1)),
            tex),
        box("Base", (0, 0.05, 0), (depth + 0.04, 0.1, length + 0.04), indoor(DARK_STEEL)),
        box("Cap", (0, height + 0.02, 0), (depth + 0.06, 0.04, length + 0.06), indoor(STEEL)),
    ])


def cart(name, pos, yaw=0, inside=True):
    """A shopping trolley, handle at -z."""
    k = indoor if inside else (lambda x: x)
    kids = [box("Basket", (0, 0.72, 0.05), (0.56, 0.44, 0.86), k(STEEL)),
            box("Inside", (0, 0.76, 0.05), (0.5, 0.38, 0.8), k(DARK_STEEL)),
            box("Handle", (0, 1.02, -0.44), (0.6, 0.05, 0.05), k((0.2, 0.5, 0.3))),
            box("Chassis", (0, 0.2, 0.0), (0.5, 0.04, 0.8), k(DARK_STEEL))]
    for i, (x, z) in enumerate(((-0.22, -0.34), (0.22, -0.34), (-0.22, 0.36), (0.22, 0.36))):
        kids.append(cyl("Wheel%d" % (i + 1), (x, 0.0, z), 0.06, 0.12, k(BLACK)))
    return obj(name, pos, (0, yaw, 0), None, [collider((0.6, 1.1, 0.95), (0, 0.55, 0))], kids)


def bench(name, pos, yaw, inside=False, c=WOOD):
    """A park bench, seat facing +z."""
    k = indoor if inside else (lambda x: x)
    kids = [box("Seat", (0, 0.45, 0), (1.8, 0.06, 0.45), k(c)),
            box("Back", (0, 0.75, -0.22), (1.8, 0.4, 0.05), k(c)),
            box("LegL", (-0.75, 0.22, 0), (0.08, 0.45, 0.45), k(DARK_STEEL)),
            box("LegR", (0.75, 0.22, 0), (0.08, 0.45, 0.45), k(DARK_STEEL))]
    return obj(name, pos, (0, yaw, 0), None, [collider((1.8, 1.0, 0.5), (0, 0.5, 0))], kids)


def street_lamp(name, pos, yaw):
    """A lamp post whose arm reaches along +z (over the road) before `yaw`."""
    return obj(name, pos, (0, yaw, 0), None, [collider((0.3, 5.4, 0.3), (0, 2.7, 0))], [
        cyl("Post", (0, 0, 0), 0.09, 5.2, DARK_STEEL),
        box("Arm", (0, 5.15, 0.55), (0.08, 0.08, 1.1), DARK_STEEL),
        box("Head", (0, 5.05, 1.05), (0.32, 0.14, 0.5), (0.94, 0.92, 0.80)),
    ])


def bollard(name, pos):
    return cyl(name, pos, 0.12, 0.9, (0.25, 0.26, 0.28), solid=True)


def hedge(name, x0, x1, z0, z1, h=0.9):
    return slab(name, x0, x1, 0, h, z0, z1, HEDGE, solid=True)


def tree(name, pos, kind=0, size=1.0):
    """Low-poly trees of turned boxes. Kind 0: a round tree; 1: a tall narrow one; 2: a tree of
    two crowns."""
    s = size
    leaf = LEAVES[(kind + int(abs(pos[0]) * 7 + abs(pos[2]) * 3)) % len(LEAVES)]
    twist = (abs(pos[0]) * 13 + abs(pos[2]) * 7) % 90
    if kind == 1:
        kids = [box("Trunk", (0, 0.8 * s, 0), (0.3 * s, 1.6 * s, 0.3 * s), TRUNK),
                box("Crown", (0, 3.4 * s, 0), (1.5 * s, 3.8 * s, 1.5 * s), leaf, rot=(0, twist, 0)),
                box("Tip", (0, 5.4 * s, 0), (1.05 * s, 1.05 * s, 1.05 * s), leaf,
                    rot=(45, twist, 0))]
    elif kind == 2:
        kids = [box("Trunk", (0, 1.2 * s, 0), (0.38 * s, 2.4 * s, 0.38 * s), TRUNK),
                box("Crown", (0, 3.3 * s, 0), (2.6 * s, 2.0 * s, 2.6 * s), leaf,
                    rot=(12, twist, 8)),
                box("Top", (0.3 * s, 4.5 * s, -0.2 * s), (1.7 * s, 1.4 * s, 1.7 * s),
                    LEAVES[(kind + 1) % len(LEAVES)], rot=(-10, twist + 30, 12))]
    else:
        kids = [box("Trunk", (0, 1.1 * s, 0), (0.36 * s, 2.2 * s, 0.36 * s), TRUNK),
                box("Crown", (0, 3.5 * s, 0), (2.4 * s, 2.4 * s, 2.4 * s), leaf,
                    rot=(35, twist, 20))]
    return obj(name, pos, None, None, [collider((0.5 * s, 2.4 * s, 0.5 * s), (0, 1.2 * s, 0))], kids)


def fence(name, x0, z0, x1, z1, h=1.0, c=WHITE, post_every=7.0):
    """A picket fence along a straight line: two rails and posts, one collider."""
    import math
    dx, dz = x1 - x0, z1 - z0
    length = math.hypot(dx, dz)
    yaw = math.degrees(math.atan2(dx, dz))  # the fence runs along its local +z
    n = max(1, int(length / post_every))
    kids = [box("RailLow", (0, 0.35 * h, length / 2), (0.05, 0.08, length), c),
            box("RailHigh", (0, 0.8 * h, length / 2), (0.05, 0.08, length), c)]
    for i in range(n + 1):
        kids.append(box("Post%d" % (i + 1), (0, h / 2, i * length / n), (0.1, h, 0.1), c))
    return obj(name, (x0, 0, z0), (0, yaw, 0), None,
               [collider((0.12, h, length), (0, h / 2, length / 2))], kids)


# --- Cars ---------------------------------------------------------------------------------------


def car_body(kind):
    """The parts of a car 4.2 x 1.8 x 1.5 facing +z, wheels named Wheel1..4 (front left, front
    right, rear left, rear right) as the vehicle controller wants them. kind: "family",
    "police" or "van"."""
    if kind == "police":
        body, roof, stripe_tex = POLICE_WHITE, POLICE_WHITE, "police_car_side.png"
    elif kind == "van":
        body, roof, stripe_tex = (0.82, 0.84, 0.86), (0.82, 0.84, 0.86), None
    else:
        body, roof, stripe_tex = (0.16, 0.52, 0.58), (0.16, 0.52, 0.58), None
    long_cab = kind == "van"
    parts = [
        box("Chassis", (0, 0.62, 0), (1.8, 0.56, 4.2), body),
        box("BumperFront", (0, 0.45, 2.08), (1.76, 0.22, 0.12), DARK_STEEL),
        box("BumperRear", (0, 0.45, -2.08), (1.76, 0.22, 0.12), DARK_STEEL),
        box("HeadlightL", (-0.6, 0.72, 2.1), (0.34, 0.14, 0.04), (1.0, 0.98, 0.85)),
        box("HeadlightR", (0.6, 0.72, 2.1), (0.34, 0.14, 0.04), (1.0, 0.98, 0.85)),
        box("TaillightL", (-0.64, 0.74, -2.1), (0.3, 0.14, 0.04), (0.85, 0.12, 0.1)),
        box("TaillightR", (0.64, 0.74, -2.1), (0.3, 0.14, 0.04), (0.85, 0.12, 0.1)),
    ]
    if long_cab:
        parts += [box("Cabin", (0, 1.2, 0.95), (1.66, 0.62, 1.1), GLASS_DARK),
                  box("Box", (0, 1.22, -0.55), (1.8, 1.1, 3.0), body),
                  box("Roof", (0, 1.53, 0.95), (1.7, 0.06, 1.14), roof),
                  box("Stripe", (0, 1.1, -0.55), (1.82, 0.2, 2.9), (0.18, 0.42, 0.26))]
    else:
        parts += [box("Cabin", (0, 1.16, -0.25), (1.64, 0.52, 2.2), GLASS_DARK),
                  box("Roof", (0, 1.45, -0.3), (1.68, 0.06, 2.0), roof),
                  box("PillarL", (-0.8, 1.16, -0.25), (0.06, 0.5, 0.16), roof),
                  box("PillarR", (0.8, 1.16, -0.25), (0.06, 0.5, 0.16), roof)]
    if stripe_tex:
        parts.append(box("DoorPanels", (0, 0.66, -0.1), (1.82, 0.42, 2.4), (1, 1, 1), stripe_tex))
        parts += [box("BarBase", (0, 1.5, -0.2), (1.2, 0.05, 0.3), DARK_STEEL),
                  box("LightBarBlue", (-0.3, 1.58, -0.2), (0.56, 0.12, 0.26), POLICE_BLUE),
                  box("LightBarRed", (0.3, 1.58, -0.2), (0.56, 0.12, 0.26), (0.9, 0.1, 0.1)),
                  box("Bonnet", (0, 0.91, 1.5), (1.6, 0.02, 1.0), POLICE_NAVY)]
    for i, (x, z) in enumerate(((-0.8, 1.35), (0.8, 1.35), (-0.8, -1.35), (0.8, -1.35))):
        parts.append(obj("Wheel%d" % (i + 1), (x, 0.35, z), (0, 0, 90), (0.7, 0.12, 0.7),
                         [renderer("cylinder", BLACK)], [
                             # The hub and one spoke show the wheel turning.
                             obj("Hub", (0, 1.05 if x < 0 else -1.05, 0), None, (0.55, 0.1, 0.55),
                                 [renderer("cylinder", STEEL)]),
                             obj("Spoke", (0, 1.1 if x < 0 else -1.1, 0), None, (0.7, 0.1, 0.12),
                                 [renderer("box", DARK_STEEL)])]))
    return parts


def parked_car(name, pos, yaw, kind, solid=True):
    """A car that only stands: the look of a driving one, one collider, no physics."""
    comps = [collider((1.8, 1.2, 4.2), (0, 0.85, 0))] if solid else None
    return obj(name, pos, (0, yaw, 0), None, comps, car_body(kind))
