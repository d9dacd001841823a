"""Scene-file building blocks for the town generator: objects, primitives with their colliders,
walls with openings, and the JSON layout the scene files keep (a value on one line when it fits
in 100 columns)."""
import json
import math

WIDTH = 100


def dumps(v, indent=0, prefix=0):
    s = json.dumps(v, ensure_ascii=False)
    if prefix + len(s) + 1 <= WIDTH or not isinstance(v, (dict, list)) or not v:
        return s
    pad = " " * (indent + 2)
    if isinstance(v, dict):
        items = []
        for k, x in v.items():
            key = json.dumps(k, ensure_ascii=False) + ": "
            items.append(pad + key + dumps(x, indent + 2, indent + 2 + len(key)))
        return "{\n" + ",\n".join(items) + "\n" + " " * indent + "}"
    items = [pad + dumps(x, indent + 2, indent + 2) for x in v]
    return "[\n" + ",\n".join(items) + "\n" + " " * indent + "]"


def r(v):
    """Numbers as the files keep them: 3 decimals, whole numbers without a point."""
    if isinstance(v, (list, tuple)):
        return [r(x) for x in v]
    v = round(float(v), 3)
    if v == 0:
        return 0
    return int(v) if v == int(v) else v


# Interior surfaces lie in the shade of their roof, lit by the sky's bluish ambient alone: their
# colours are raised, the warm channels most, so a room reads in its own colours about as bright
# as the street outside.
INDOOR = (2.4, 2.3, 2.05)


def indoor(c, k=1.0):
    return (c[0] * INDOOR[0] * k, c[1] * INDOOR[1] * k, c[2] * INDOOR[2] * k,
            c[3] if len(c) > 3 else 1)


def colour(c):
    c = tuple(c)
    if len(c) == 3:
        c = c + (1,)
    return r(c)


def obj(name, pos=None, rot=None, scale=None, comps=None, kids=None, active=None, tag=None,
        layer=None, note=None):
    o = {}
    if note:
        o["_note"] = note
    o["name"] = name
    if tag:
        o["tag"] = tag
    if layer:
        o["layer"] = layer
    if active is not None:
        o["active"] = active
    if pos is not None and any(abs(x) > 1e-9 for x in pos):
        o["position"] = r(pos)
    if rot is not None and any(abs(x) > 1e-9 for x in rot):
        o["rotation"] = r(rot)
    if scale is not None and any(abs(x - 1) > 1e-9 for x in scale):
        o["scale"] = r(scale)
    if comps:
        o["components"] = comps
    if kids:
        o["children"] = kids
    return o


def renderer(mesh, c, tex=None):
    f = {"mesh": mesh, "color": colour(c)}
    if tex:
        f["mainTexture"] = "textures/town/" + tex
    return {"type": "MeshRenderer", "fields": f}


def collider(size=None, center=None, trigger=False):
    f = {}
    if center is not None and any(abs(x) > 1e-9 for x in center):
        f["center"] = r(center)
    if size is not None:
        f["size"] = r(size)
    if trigger:
        f["isTrigger"] = True
    return {"type": "BoxCollider", "fields": f}


def box(name, center, size, c, tex=None, solid=False, rot=None):
    """A box of `size` metres centred at `center`; solid ones carry a collider of their size."""
    comps = [renderer("box", c, tex)]
    if solid:
        comps.append(collider())
    return obj(name, center, rot, size, comps)


def slab(name, x0, x1, y0, y1, z0, z1, c, tex=None, solid=False):
    """A box between two corners."""
    return box(name, ((x0 + x1) / 2, (y0 + y1) / 2, (z0 + z1) / 2),
               (abs(x1 - x0), abs(y1 - y0), abs(z1 - z0)), c, tex, solid)


def cyl(name, base, radius, height, c, tex=None, solid=False, rot=None):
    """An upright cylinder standing on `base` (the primitive is 2 m tall, 1 m across)."""
    comps = [renderer("cylinder", c, tex)]
    if solid:
        # The box around it: the collider the walkers and the navigation mesh go round.
        comps.append(collider((1, 2, 1)))
    center = (base[0], base[1] + height / 2, base[2])
    return obj(name, center, rot, (radius * 2, height / 2, radius * 2), comps)


def ball(name, center, size, c, tex=None):
    return obj(name, center, None, size, [renderer("sphere", c, tex)])


def capsule(name, center, size, c, rot=None):
    """size: (diameter x, total height, diameter z); the primitive is 2 m tall, 1 m across."""
    return obj(name, center, rot, (size[0], size[1] / 2, size[2]), [renderer("capsule", c)])


def group(name, pos=None, rot=None, kids=None, comps=None, scale=None, active=None, note=None):
    return obj(name, pos, rot, scale, comps, kids, active=active, note=note)


def solid_group(name, pos, size, kids, center=None, rot=None):
    """Furniture: its parts drawn, one collider around them all."""
    return obj(name, pos, rot, None, [collider(size, center)], kids)


def anchor(name, pos, yaw=0, note=None):
    return obj(name, pos, (0, yaw, 0), note=note)


# --- Walls ------------------------------------------------------------------------------------


def wall(name, a, b, axis, at, height, thick, c, openings=(), y0=0.0, lining=None,
         lining_side=1, lining_from=0.2, lining_to=None, threshold=0.2):
    """A straight wall from a to b along `axis` ("x" or "z") standing at `at` on the other axis,
    from y0 to y0 + height, `thick` metres thick, split around its openings.

    openings: (centre along the wall, width, bottom, top[, threshold]) in metres from y = 0; a
    door is (c, 1.2, 0, 2.4). A doorway from the ground gets a threshold up to `threshold` (the
    floor's height, unless the opening gives its own), so the floors on both sides meet with
    nothing to trip into. Every piece is solid. `lining` (a colour) adds thin inner panels on
    the side `lining_side` (+1 or -1 on the other axis) between lining_from and lining_to, so an
    outer wall can show one colour outside and another inside.
    """
    lo, hi = min(a, b), max(a, b)
    top = y0 + height
    ops = sorted(openings)
    pieces = []  # (along0, along1, y0, y1)
    cursor = lo
    sills = []
    for op in ops:
        oc, ow, ob, ot = op[:4]
        o0, o1 = oc - ow / 2, oc + ow / 2
        step = op[4] if len(op) > 4 else threshold
        if ob <= y0 + 1e-6 and step > y0 + 1e-6:
            sills.append((o0, o1, y0, step))
        if o0 > cursor + 1e-6:
            pieces.append((cursor, o0, y0, top))
        if ot < top - 1e-6:
            pieces.append((o0, o1, ot, top))
        if ob > y0 + 1e-6:
            pieces.append((o0, o1, y0, ob))
        cursor = o1
    if hi > cursor + 1e-6:
        pieces.append((cursor, hi, y0, top))
    out = []
    for i, (p0, p1, q0, q1) in enumerate(sills):
        n = "%sThreshold%d" % (name, i + 1)
        if axis == "x":
            out.append(slab(n, p0, p1, q0, q1, at - thick / 2, at + thick / 2, c, solid=True))
        else:
            out.append(slab(n, at - thick / 2, at + thick / 2, q0, q1, p0, p1, c, solid=True))
    for i, (p0, p1, q0, q1) in enumerate(pieces):
        n = "%s%d" % (name, i + 1) if len(pieces) > 1 else name
        if axis == "x":
            out.append(slab(n, p0, p1, q0, q1, at - thick / 2, at + thick / 2, c, solid=True))
        else:
            out.append(slab(n, at - thick / 2, at + thick / 2, q0, q1, p0, p1, c, solid=True))
        if lining is not None:
            l0, l1 = max(q0, lining_from), min(q1, lining_to if lining_to is not None else q1)
            if l1 - l0 > 0.01:
                off = at + lining_side * (thick / 2 + 0.006)
                ln = n + "In"
                if axis == "x":
                    out.append(slab(ln, p0, p1, l0, l1, off - 0.005, off + 0.005, lining))
                else:
                    out.append(slab(ln, off - 0.005, off + 0.005, l0, l1, p0, p1, lining))
    return out


def window(name, axis, at, along, sill, w, h, thick, frame_c, glass_c, sides=(1, -1),
         inner_glass=None):
    """A window on a wall: outside, a frame and a pane standing proud of the wall's face on the
    side sides[0] (+1 / -1 on the wall's other axis) with a bar across; inside (sides[1], if
    given) a pane alone, of its own colour if inner_glass is given."""
    out = []
    cy = sill + h / 2
    parts = [(sides[0], "OutFrame", 0.04, 0.14, frame_c), (sides[0], "OutPane", 0.055, 0.0, glass_c)]
    if len(sides) > 1:
        parts.append((sides[1], "InPane", 0.04, 0.1, inner_glass or glass_c))
    for s, part, depth, grow, col in parts:
        off = at + s * (thick / 2 + depth / 2)
        if axis == "x":
            out.append(box(name + part, (along, cy, off), (w + grow, h + grow, depth), col))
        else:
            out.append(box(name + part, (off, cy, along), (depth, h + grow, w + grow), col))
    off = at + sides[0] * (thick / 2 + 0.065)
    if axis == "x":
        out.append(box(name + "Bar", (along, cy, off), (w, 0.07, 0.03), frame_c))
    else:
        out.append(box(name + "Bar", (off, cy, along), (0.03, 0.07, w), frame_c))
    return out


# --- Placement ---------------------------------------------------------------------------------


def place(origin, yaw, local):
    """World position of a point given in a prefab placed at origin with a yaw (degrees)."""
    a = math.radians(yaw)
    x, y, z = local
    return (origin[0] + x * math.cos(a) + z * math.sin(a), origin[1] + y,
            origin[2] - x * math.sin(a) + z * math.cos(a))


def count(node, kind="MeshRenderer"):
    n = sum(1 for c in node.get("components", []) if c["type"] == kind)
    return n + sum(count(k, kind) for k in node.get("children", []))
