#!/usr/bin/env python3
"""Writes assets/scenes/RenderStress.json: a town of about 5,000 drawn parts for the renderer's
benchmark, built from the primitives alone in the game's low-poly look.

Blocks of two houses, three trees, a street lamp, a parked car and their road pieces repeat on a
grid. The camera stands near the front edge looking into the town; every prop whose box the
camera's view reaches sits under /Town/InView, the rest (behind and beside the camera) under
/Town/OutOfView, so the benchmark can switch the unseen part off and compare.

    python3 scripts/make_render_stress.py
"""
import json
import math
import os
import random

OUT = os.path.join(os.path.dirname(__file__), "..", "assets", "scenes", "RenderStress.json")

BLOCK = 24.0  # m of buildable ground per block
ROAD = 7.0  # m, as the town's roads
PITCH = BLOCK + ROAD
PITCH_X = PITCH

# The camera the scene is seen through (also what decides InView / OutOfView).
CAMERA_POS = (-PITCH_X / 2, 12.0, -6.0)  # above a road, looking along it
CAMERA_PITCH = 12.0  # degrees, looking down
FOV_Y = 60.0
ASPECT = 16.0 / 9.0
NEAR, FAR = 0.3, 240.0

COLUMNS = range(-7, 6)  # block columns (x)
ROWS = range(-7, 5)  # block rows (z); the camera looks towards +z from row 0

WALLS = [[0.95, 0.92, 0.84, 1], [0.93, 0.82, 0.62, 1], [0.86, 0.9, 0.8, 1], [0.94, 0.8, 0.78, 1],
         [0.82, 0.86, 0.93, 1]]
ROOFS = [[0.6, 0.24, 0.18, 1], [0.2, 0.45, 0.3, 1], [0.75, 0.45, 0.15, 1], [0.35, 0.3, 0.5, 1]]
CARS = [[0.85, 0.2, 0.2, 1], [0.95, 0.8, 0.2, 1], [0.3, 0.6, 0.35, 1], [0.9, 0.9, 0.9, 1],
        [0.55, 0.35, 0.6, 1]]
TRUNK = [0.45, 0.32, 0.2, 1]
LEAVES = [[0.3, 0.55, 0.25, 1], [0.36, 0.62, 0.3, 1], [0.25, 0.48, 0.22, 1]]
ASPHALT = [0.22, 0.22, 0.24, 1]
KERB = [0.78, 0.78, 0.76, 1]
GLASS = [0.2, 0.3, 0.45, 1]
DOOR = [0.42, 0.28, 0.18, 1]
POLE = [0.3, 0.3, 0.32, 1]
BULB = [1.0, 0.95, 0.8, 1]
TYRE = [0.08, 0.08, 0.08, 1]


def part(name, mesh, pos, scale, color, rot=(0, 0, 0), shadows=True):
    fields = {"mesh": mesh, "color": color}
    if not shadows:
        fields["castShadows"] = False  # flat: it would fill the shadow map and shadow nothing
    obj = {"name": name, "position": [round(v, 3) for v in pos],
           "scale": [round(v, 3) for v in scale],
           "components": [{"type": "MeshRenderer", "fields": fields}]}
    if any(rot):
        obj["rotation"] = list(rot)
    return obj


def gable(pos, width, rise, depth, color):
    """The wall under a pitched roof: a box turned 45 degrees inside a parent scaled to the
    roof's width and twice its rise, so its upper half is the triangle and its lower half stays
    inside the walls."""
    inner = part("Fill", "box", (0, 0, 0), (math.sqrt(0.5), math.sqrt(0.5), 1), color, (0, 0, 45))
    return {"name": "Gable", "position": [round(v, 3) for v in pos],
            "scale": [round(width, 3), round(rise * 2, 3), round(depth, 3)], "children": [inner]}


# Half extents of each primitive at scale 1 (see PrimitiveMesh).
HALF = {"box": (0.5, 0.5, 0.5), "sphere": (0.5, 0.5, 0.5), "cylinder": (0.5, 1.0, 0.5),
        "plane": (5.0, 0.0, 5.0)}


def rotate(v, rot):
    """Rotates v by Euler degrees the engine's way: roll z, then pitch x, then yaw y."""
    x, y, z = v
    rx, ry, rz = (math.radians(a) for a in rot)
    x, y = x * math.cos(rz) - y * math.sin(rz), x * math.sin(rz) + y * math.cos(rz)
    y, z = y * math.cos(rx) - z * math.sin(rx), y * math.sin(rx) + z * math.cos(rx)
    x, z = x * math.cos(ry) + z * math.sin(ry), -x * math.sin(ry) + z * math.cos(ry)
    return (x, y, z)


def corners(prop_pos, prop_yaw, obj, outer=None):
    """World corners of a part's box (a part may sit inside one unrotated, scaled parent)."""
    if "children" in obj:
        return [c for child in obj["children"] for c in corners(prop_pos, prop_yaw, child, obj)]
    hx, hy, hz = HALF[obj["components"][0]["fields"]["mesh"]]
    s = obj["scale"]
    rot = obj.get("rotation", [0, 0, 0])
    out = []
    for cx in (-hx, hx):
        for cy in (-hy, hy):
            for cz in (-hz, hz):
                local = rotate((cx * s[0], cy * s[1], cz * s[2]), rot)
                local = tuple(a + b for a, b in zip(local, obj["position"]))
                if outer:
                    local = tuple(a * b + c for a, b, c in zip(local, outer["scale"],
                                                               outer["position"]))
                world = rotate(local, (0, prop_yaw, 0))
                out.append(tuple(a + b for a, b in zip(world, prop_pos)))
    return out


def drawn(parts):
    return sum(drawn(p["children"]) if "children" in p else 1 for p in parts)


def seen(points):
    """Whether the box of these points reaches into the camera's view (conservative, per plane)."""
    pitch = math.radians(CAMERA_PITCH)
    ty = math.tan(math.radians(FOV_Y) / 2)
    tx = ty * ASPECT
    cam = []
    for p in points:
        d = [a - b for a, b in zip(p, CAMERA_POS)]
        # Inverse of the pitch: camera space, +z forward.
        y = d[1] * math.cos(pitch) + d[2] * math.sin(pitch)
        z = -d[1] * math.sin(pitch) + d[2] * math.cos(pitch)
        cam.append((d[0], y, z))
    planes = [lambda q: q[2] - NEAR, lambda q: FAR - q[2], lambda q: q[2] * tx - q[0],
              lambda q: q[2] * tx + q[0], lambda q: q[2] * ty - q[1], lambda q: q[2] * ty + q[1]]
    return all(any(f(q) >= 0 for q in cam) for f in planes)


def house(rng, n):
    w, d, h = rng.uniform(7, 10), rng.uniform(6, 8), rng.choice([3.0, 6.0])
    wall, roof = rng.choice(WALLS), rng.choice(ROOFS)
    pitch = 32.0
    run = w / 2 + 0.4
    slab = run / math.cos(math.radians(pitch))
    rise = run * math.tan(math.radians(pitch))
    parts = [
        part("Walls", "box", (0, h / 2, 0), (w, h, d), wall),
        gable((0, h + 0.1, 0), w, w / 2 * math.tan(math.radians(pitch)), d, wall),
        part("RoofLeft", "box", (-run / 2, h + rise / 2, 0), (slab, 0.25, d + 0.6), roof,
             (0, 0, pitch)),
        part("RoofRight", "box", (run / 2, h + rise / 2, 0), (slab, 0.25, d + 0.6), roof,
             (0, 0, -pitch)),
        part("Door", "box", (0, 1.1, -d / 2 - 0.03), (1.2, 2.2, 0.08), DOOR),
        part("WindowLeft", "box", (-w / 4 - 0.3, 1.6, -d / 2 - 0.03), (1.3, 1.1, 0.06), GLASS),
        part("WindowRight", "box", (w / 4 + 0.3, 1.6, -d / 2 - 0.03), (1.3, 1.1, 0.06), GLASS),
    ]
    return "House %d" % n, parts


def tree(rng, n):
    height = rng.uniform(2.5, 4.0)
    crown = rng.uniform(2.2, 3.2)
    return "Tree %d" % n, [
        part("Trunk", "cylinder", (0, height / 2, 0), (0.35, height / 2, 0.35), TRUNK),
        part("Crown", "sphere", (0, height + crown * 0.3, 0), (crown, crown * 1.1, crown),
             rng.choice(LEAVES)),
    ]


def lamp(n):
    return "Lamp %d" % n, [
        part("Pole", "cylinder", (0, 2.5, 0), (0.15, 2.5, 0.15), POLE),
        part("Head", "sphere", (0, 5.1, 0), (0.45, 0.35, 0.45), BULB),
    ]


def car(rng, n):
    body = rng.choice(CARS)
    parts = [
        part("Chassis", "box", (0, 0.65, 0), (1.8, 0.6, 4.2), body),
        part("Cabin", "box", (0, 1.2, -0.3), (1.6, 0.55, 2.2), GLASS),
    ]
    for i, (x, z) in enumerate([(-0.85, 1.3), (0.85, 1.3), (-0.85, -1.3), (0.85, -1.3)]):
        parts.append(part("Wheel%d" % (i + 1), "cylinder", (x, 0.35, z), (0.7, 0.12, 0.7), TYRE,
                          (0, 0, 90)))
    return "Car %d" % n, parts


def road_pieces(n):
    # The road along the block's west side and the one along its south side, with a kerb each.
    return "Road %d" % n, [
        part("AlongZ", "box", (-PITCH / 2, 0.01, 0), (ROAD, 0.02, PITCH), ASPHALT, shadows=False),
        part("AlongX", "box", (0, 0.012, -PITCH / 2), (BLOCK, 0.02, ROAD), ASPHALT,
             shadows=False),
        part("KerbZ", "box", (-BLOCK / 2 - 0.15, 0.06, 0), (0.3, 0.12, BLOCK), KERB),
        part("KerbX", "box", (0, 0.06, -BLOCK / 2 - 0.15), (BLOCK, 0.12, 0.3), KERB),
    ]


def main():
    rng = random.Random(20240611)
    in_view, out_of_view = [], []
    counts = {"in": 0, "out": 0}
    n = 0
    for row in ROWS:
        for col in COLUMNS:
            cx, cz = col * PITCH, row * PITCH + PITCH / 2
            props = []
            for side, dz in ((0, -1), (1, 1)):
                name, parts = house(rng, n)
                n += 1
                props.append((name, parts, (cx + rng.uniform(-5, 5), 0, cz + dz * 6),
                              0.0 if dz < 0 else 180.0))
            for k in range(3):
                name, parts = tree(rng, n)
                n += 1
                props.append((name, parts, (cx - 9 + k * 9, 0, cz + rng.uniform(-1, 1)), 0.0))
            name, parts = lamp(n)
            n += 1
            props.append((name, parts, (cx - BLOCK / 2 + 0.6, 0, cz - BLOCK / 2 + 0.6), 0.0))
            name, parts = car(rng, n)
            n += 1
            props.append((name, parts, (cx - PITCH / 2 + 1.8, 0, cz + rng.uniform(-6, 6)),
                          rng.choice([0.0, 180.0])))
            name, parts = road_pieces(n)
            n += 1
            props.append((name, parts, (cx, 0, cz), 0.0))
            for name, parts, pos, yaw in props:
                points = [c for p in parts for c in corners(pos, yaw, p)]
                obj = {"name": name, "position": [round(v, 3) for v in pos], "children": parts}
                if yaw:
                    obj["rotation"] = [0, yaw, 0]
                if seen(points):
                    in_view.append(obj)
                    counts["in"] += drawn(parts)
                else:
                    out_of_view.append(obj)
                    counts["out"] += drawn(parts)

    scene = {
        "_note": "The renderer's stress scene, written by scripts/make_render_stress.py: %d drawn "
                 "parts in view of the camera, %d out of it." % (counts["in"], counts["out"]),
        "objects": [
            {"name": "Main Camera", "tag": "MainCamera", "position": list(CAMERA_POS),
             "rotation": [CAMERA_PITCH, 0, 0],
             "components": [{"type": "Camera", "fields": {
                 "fieldOfView": FOV_Y, "nearClipPlane": NEAR, "farClipPlane": FAR,
                 "clearColor": [0.53, 0.74, 0.92, 1]}}]},
            {"name": "Sun", "rotation": [50, -30, 0],
             "components": [{"type": "Light", "fields": {"type": "directional", "intensity": 1.1,
                                                         "shadows": True}}]},
            {"name": "Ground", "position": [0, 0, 0], "scale": [60, 1, 60],
             "components": [{"type": "MeshRenderer", "fields": {
                 "mesh": "plane", "color": [0.36, 0.56, 0.3, 1], "castShadows": False}}]},
            {"name": "Town", "children": [
                {"name": "InView", "children": in_view},
                {"name": "OutOfView", "children": out_of_view}]},
        ],
    }
    with open(OUT, "w") as f:
        # One prop a line keeps the file short enough to read and to diff.
        f.write('{\n  "_note": %s,\n  "objects": [\n' % json.dumps(scene["_note"]))
        top = scene["objects"]
        for i, obj in enumerate(top):
            if obj["name"] != "Town":
                f.write("    %s,\n" % json.dumps(obj, separators=(",", ":")))
                continue
            f.write('    {"name": "Town", "children": [\n')
            for j, group in enumerate(obj["children"]):
                f.write('      {"name": "%s", "children": [\n' % group["name"])
                kids = group["children"]
                for k, kid in enumerate(kids):
                    f.write("        %s%s\n" % (json.dumps(kid, separators=(",", ":")), "," if k + 1 < len(kids) else ""))
                f.write("      ]}%s\n" % ("," if j + 1 < len(obj["children"]) else ""))
            f.write("    ]}%s\n" % ("," if i + 1 < len(top) else ""))
        f.write("  ]\n}\n")
    print("%d parts in view, %d out of view, %d props" % (counts["in"], counts["out"], n))


if __name__ == "__main__":
    main()
