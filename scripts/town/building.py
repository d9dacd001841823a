"""What every building with rooms shares: outer walls with their doors and windows, the inner
lining that gives rooms their own colour, partitions, floors, the ceiling, roofs and door
leaves."""
import math

from .palette import *  # noqa: F401,F403
from .scene import box, collider, group, indoor, obj, slab, wall, window

T = 0.3  # wall thickness, m
DOOR_W, DOOR_H = 1.2, 2.2


class Rect:
    def __init__(self, x0, x1, z0, z1):
        self.x0, self.x1, self.z0, self.z1 = x0, x1, z0, z1


def outer_walls(rect, height, outside_c, inside_c, sides, floor_y=0.2, ceil_y=4.4,
                frame_c=FRAME, glass_c=GLASS, glass_in=GLASS_IN):
    """The four outer walls of `rect`. sides: {"front"|"back"|"left"|"right": (openings,
    windows)}, openings as for wall(), windows (centre, width, sill, height). front is z0, back
    z1, left x0, right x1."""
    out = []
    lin = indoor(inside_c) if inside_c else None
    specs = {
        "front": ("x", rect.z0, rect.x0 - T / 2, rect.x1 + T / 2, 1),
        "back": ("x", rect.z1, rect.x0 - T / 2, rect.x1 + T / 2, -1),
        "left": ("z", rect.x0, rect.z0 + T / 2, rect.z1 - T / 2, 1),
        "right": ("z", rect.x1, rect.z0 + T / 2, rect.z1 - T / 2, -1),
    }
    for side, (axis, at, a, b, inward) in specs.items():
        openings, windows = sides.get(side, ((), ()))
        name = "Wall" + side.capitalize()
        out += wall(name, a, b, axis, at, height, T, outside_c, openings, lining=lin,
                    lining_side=inward, lining_from=floor_y, lining_to=ceil_y,
                    threshold=floor_y)
        for i, (c, w, sill, h) in enumerate(windows):
            out += window("%sWindow%d" % (side.capitalize(), i + 1), axis, at, c, sill, w, h, T,
                          frame_c, glass_c, sides=(-inward, inward), inner_glass=indoor(glass_in))
    return out


def partition(name, axis, at, a, b, height, c, openings=(), floor_y=0.2):
    return wall(name, a, b, axis, at, height, 0.2, indoor(c), openings, threshold=floor_y)


def door_frame(name, axis, at, centre, width, top, outward, c=FRAME, depth=0.08):
    """Trim round a doorway on the side `outward` (+1 / -1 on the wall's other axis)."""
    off = at + outward * (T / 2 + depth / 2)
    w = 0.12
    parts = []
    for n, (along, y, sa, sy) in {
            "L": (centre - width / 2 - w / 2, top / 2, w, top),
            "R": (centre + width / 2 + w / 2, top / 2, w, top),
            "Top": (centre, top + w / 2, width + 2 * w, w)}.items():
        if axis == "x":
            parts.append(box(name + n, (along, y, off), (sa, sy, depth), c))
        else:
            parts.append(box(name + n, (off, y, along), (depth, sy, sa), c))
    return parts


def door_leaf(name, hinge, yaw_closed, open_yaw, c=DOOR_WOOD, width=DOOR_W, mirror=False,
              floor_y=0.2, glass=False):
    """A door leaf on its hinge: the hinge object ("<name>") is what an animator would turn
    (its leaf reaches along its local +x); it stands at `open_yaw` degrees from shut. A mount
    ("<name>Mount") sets where and which way the doorway faces; mirror flips it for the right-hand
    leaf of a pair."""
    leaf_c = GLASS if glass else c
    leaf = [box("Leaf", (width / 2, DOOR_H / 2, 0), (width - 0.04, DOOR_H - 0.02, 0.06), leaf_c,
                solid=True),
            box("Handle", (width - 0.14, 1.0, 0.06), (0.1, 0.04, 0.05), STEEL),
            box("HandleBack", (width - 0.14, 1.0, -0.06), (0.1, 0.04, 0.05), STEEL)]
    if glass:
        leaf.append(box("Rail", (width / 2, DOOR_H / 2, 0), (width - 0.02, 0.08, 0.07), STEEL))
    hinge_obj = obj(name, None, (0, open_yaw, 0), None, None, leaf)
    return obj(name + "Mount", (hinge[0], floor_y, hinge[2]), (0, yaw_closed, 0),
               (-1, 1, 1) if mirror else None, None, [hinge_obj])


def double_door(name, axis, at, centre, open_inward_sign, c=DOOR_WOOD, floor_y=0.2,
                glass=False):
    """Two leaves filling a 2.4 m doorway, standing open into the side open_inward_sign."""
    half = DOOR_W
    if axis == "x":
        yaw = 0 if open_inward_sign > 0 else 180
        hl = (centre - half, 0, at) if open_inward_sign > 0 else (centre + half, 0, at)
        hr = (centre + half, 0, at) if open_inward_sign > 0 else (centre - half, 0, at)
    else:
        yaw = -90 if open_inward_sign > 0 else 90
        hl = (at, 0, centre + half) if open_inward_sign > 0 else (at, 0, centre - half)
        hr = (at, 0, centre - half) if open_inward_sign > 0 else (at, 0, centre + half)
    return [door_leaf(name + "L", hl, yaw, -95, c, floor_y=floor_y, glass=glass),
            door_leaf(name + "R", hr, yaw, -95, c, mirror=True, floor_y=floor_y, glass=glass)]


def single_door(name, axis, at, centre, open_inward_sign, c=DOOR_WOOD, floor_y=0.2, open_yaw=-95,
                glass=False):
    half = DOOR_W / 2
    if axis == "x":
        yaw = 0 if open_inward_sign > 0 else 180
        h = (centre - half, 0, at) if open_inward_sign > 0 else (centre + half, 0, at)
    else:
        yaw = -90 if open_inward_sign > 0 else 90
        h = (at, 0, centre + half) if open_inward_sign > 0 else (at, 0, centre - half)
    return [door_leaf(name, h, yaw, open_yaw, c, floor_y=floor_y, glass=glass)]


def swinging_doors(name, pos, yaw, controller, component, leaf_c=DOOR_WOOD, width=2.4,
                   glass=False):
    """A pair of leaves that swing open as the officer comes near: `name` stands in the
    doorway at `pos` (its floor), turned by `yaw` so that its +z is the inside. HingeR (the
    right-hand leaf, reaching along -x from the doorway's right edge) and HingeL (reaching along
    +x) are played by `controller`; the Volume's `component` (door1 the right leaf, door2 the
    left) opens them while the officer is inside it, 2.5 m either side of the doorway. The
    leaves have no colliders: they are open whenever someone is close enough to touch them."""
    leaf_w = width / 2
    c = GLASS if glass else leaf_c

    def leaf(sign):
        # sign: -1 for the right leaf (reaching towards -x), +1 for the left.
        parts = [box("Leaf", (sign * leaf_w / 2, DOOR_H / 2, 0),
                     (leaf_w - 0.03, DOOR_H - 0.02, 0.06), c),
                 box("Handle", (sign * (leaf_w - 0.14), 1.0, -0.06), (0.1, 0.04, 0.05), STEEL),
                 box("HandleIn", (sign * (leaf_w - 0.14), 1.0, 0.06), (0.1, 0.04, 0.05), STEEL)]
        if glass:
            parts.append(box("Rail", (sign * leaf_w / 2, DOOR_H / 2, 0),
                             (leaf_w - 0.01, 0.08, 0.07), STEEL))
        return parts

    base = "%s/" % name
    kids = [obj("HingeR", (leaf_w, 0, 0), None, None,
                [{"type": "Animator", "fields": {"controller": controller}}], leaf(-1)),
            obj("HingeL", (-leaf_w, 0, 0), None, None,
                [{"type": "Animator", "fields": {"controller": controller}}], leaf(1)),
            obj("Volume", None, None, None, [
                collider((width + 1.0, 2.4, 5.0), (0, 1.2, 0), trigger=True),
                {"type": component, "fields": {"door1": base + "HingeR", "door2": base + "HingeL"}}],
                layer="Ignore Raycast")]
    return obj(name, pos, (0, yaw, 0), None, None, kids)


def floor(name, x0, x1, z0, z1, tex=None, c=(1, 1, 1), y=0.2):
    return slab(name, x0, x1, 0, y, z0, z1, indoor(c), tex, solid=True)


def ceiling(name, rect, y, c=WHITE, thick=0.2):
    return slab(name, rect.x0 + T / 2, rect.x1 - T / 2, y, y + thick, rect.z0 + T / 2,
                rect.z1 - T / 2, indoor(c, 1.05))


def pitched_roof(name, rect, eave_y, rise, c, overhang=0.6, ridge_along="x", gable_c=None,
                 thick=0.25):
    """Two roof slopes meeting at a ridge along x (or z) over `rect`, and the gable triangles at
    the ends, each the top half of a square turned 45 degrees whose bottom half hides inside its
    end wall (it is thinner than the wall)."""
    out = []
    cx, cz = (rect.x0 + rect.x1) / 2, (rect.z0 + rect.z1) / 2
    if ridge_along == "x":
        length, span = rect.x1 - rect.x0, rect.z1 - rect.z0
    else:
        length, span = rect.z1 - rect.z0, rect.x1 - rect.x0
    half = span / 2
    pitch = math.degrees(math.atan2(rise, half))
    slope_len = math.hypot(half + overhang, (half + overhang) * rise / half)
    mid_out = (half + overhang) / 2  # from the ridge line, horizontally
    y_mid = eave_y + rise - (half - (half - mid_out)) * 0  # placeholder, recomputed below
    # The slab's centre sits half its thickness above the slope's midpoint.
    d = half + overhang
    y_mid = eave_y + rise - (d / 2) * rise / half
    n = thick / 2 * math.cos(math.radians(pitch))
    nh = thick / 2 * math.sin(math.radians(pitch))
    for side, sgn in (("Front", -1), ("Back", 1)):
        off = sgn * (d / 2 + nh)
        if ridge_along == "x":
            out.append(box(name + side, (cx, y_mid + n, cz + off),
                           (length + 2 * overhang, thick, slope_len), c,
                           rot=(sgn * pitch, 0, 0)))
        else:
            out.append(box(name + side, (cx + off, y_mid + n, cz),
                           (slope_len, thick, length + 2 * overhang), c,
                           rot=(0, 0, -sgn * pitch)))
    # A ridge cap.
    if ridge_along == "x":
        out.append(box(name + "Ridge", (cx, eave_y + rise + thick * 0.8, cz),
                       (length + 2 * overhang, 0.16, 0.34), tuple(v * 0.8 for v in c)))
    else:
        out.append(box(name + "Ridge", (cx, eave_y + rise + thick * 0.8, cz),
                       (0.34, 0.16, length + 2 * overhang), tuple(v * 0.8 for v in c)))
    gc = gable_c or c
    side = span / math.sqrt(2)
    squash = rise / half
    for end, at in (("A", -1), ("B", 1)):
        if ridge_along == "x":
            pos = (cx + at * length / 2, eave_y, cz)
            inner = box("Face", (0, 0, 0), (0.2, side, side), gc, rot=(45, 0, 0))
        else:
            pos = (cx, eave_y, cz + at * length / 2)
            inner = box("Face", (0, 0, 0), (side, side, 0.2), gc, rot=(0, 0, 45))
        out.append(obj(name + "Gable" + end, pos, None, (1, squash, 1), None, [inner]))
    return out


def flat_roof(name, rect, y, c, thick=0.3, overhang=0.25):
    return slab(name, rect.x0 - T / 2 - overhang, rect.x1 + T / 2 + overhang, y, y + thick,
                rect.z0 - T / 2 - overhang, rect.z1 + T / 2 + overhang, c)


def parapet(name, rect, y, h, c, cap_c=None):
    """A low wall round a flat roof, with a cap."""
    out = []
    t = 0.3
    x0, x1, z0, z1 = rect.x0 - T / 2, rect.x1 + T / 2, rect.z0 - T / 2, rect.z1 + T / 2
    out.append(slab(name + "Front", x0, x1, y, y + h, z0, z0 + t, c))
    out.append(slab(name + "Back", x0, x1, y, y + h, z1 - t, z1, c))
    out.append(slab(name + "Left", x0, x0 + t, y, y + h, z0 + t, z1 - t, c))
    out.append(slab(name + "Right", x1 - t, x1, y, y + h, z0 + t, z1 - t, c))
    if cap_c:
        out.append(slab(name + "CapFront", x0 - 0.05, x1 + 0.05, y + h, y + h + 0.12, z0 - 0.05,
                        z0 + t + 0.05, cap_c))
    return out


def sign_board(name, center, w, h, tex, facing="-z", c=(1, 1, 1), depth=0.12):
    """A board with its picture readable from the side it faces (and from behind)."""
    size = (w, h, depth) if facing in ("-z", "+z") else (depth, h, w)
    return box(name, center, size, c, tex)
