"""The streets: a grid of carriageways 7 m wide with 2 m pavements, kerbs, junctions, the street
names at the corners and the lamps. Everything in world coordinates (the prefab stands at the
origin)."""
import math

from .palette import *  # noqa: F401,F403
from .props import street_lamp
from .scene import box, cyl, group, obj, slab

PAVE_Y, KERB_Y = 0.15, 0.17
KERB_W = 0.25


def build(grid, half, pavement, streets_x, streets_z, lamps, routes=None):
    """grid: the lines; half: half a carriageway; streets_x: {z: name} of the streets along x;
    streets_z: {x: name} of those along z; lamps: [(x, z, yaw)]; routes: {name: (note,
    [(x, z)])}, drives along lane middles kept as waypoint objects WP00, WP01, ..."""
    lo, hi = grid[0], grid[-1]
    corridor = half + pavement
    seg_len = (grid[1] - grid[0]) - 2 * half
    surfaces, walks, kerbs, signs = [], [], [], []

    def has(axis, line, at, direction):
        """Whether a road leaves the junction (line, at) in `direction` (+1 / -1) along axis."""
        nxt = at + direction * (grid[1] - grid[0])
        return lo - 1e-6 <= nxt <= hi + 1e-6

    for z in grid:
        for i in range(len(grid) - 1):
            x0, x1 = grid[i] + half, grid[i + 1] - half
            cx = (x0 + x1) / 2
            n = "X%d_%d" % (grid.index(z), i)
            surfaces.append(obj("Road" + n, (cx, 0.015, z), (0, 90, 0), (2 * half, 0.03, seg_len),
                                [renderer_tex("road.png")]))
            for s in (-1, 1):
                walks.append(slab("Walk%s%s" % (n, "SN"[s > 0]), x0, x1, 0, PAVE_Y,
                                  z + s * half, z + s * corridor, PAVEMENT, solid=True))
                k0 = z + s * half
                kerbs.append(slab("Kerb%s%s" % (n, "SN"[s > 0]), x0, x1, 0, KERB_Y,
                                  k0 - s * 0.02, k0 + s * (KERB_W - 0.02), KERB))
    for x in grid:
        for i in range(len(grid) - 1):
            z0, z1 = grid[i] + half, grid[i + 1] - half
            cz = (z0 + z1) / 2
            n = "Z%d_%d" % (grid.index(x), i)
            surfaces.append(obj("Road" + n, (x, 0.015, cz), None, (2 * half, 0.03, seg_len),
                                [renderer_tex("road.png")]))
            for s in (-1, 1):
                walks.append(slab("Walk%s%s" % (n, "WE"[s > 0]), x + s * half, x + s * corridor,
                                  0, PAVE_Y, z0 + pavement, z1 - pavement, PAVEMENT, solid=True))
                k0 = x + s * half
                kerbs.append(slab("Kerb%s%s" % (n, "WE"[s > 0]), k0 - s * 0.02,
                                  k0 + s * (KERB_W - 0.02), 0, KERB_Y, z0, z1, KERB))
    # Junctions, and the pavement that closes each side no road leaves from.
    for ix, x in enumerate(grid):
        for iz, z in enumerate(grid):
            n = "%d_%d" % (ix, iz)
            surfaces.append(box("Junction" + n, (x, 0.015, z), (2 * half, 0.03, 2 * half),
                                (1, 1, 1), "junction.png"))
            for s in (-1, 1):
                if not has("z", x, z, s):  # no road north (s=1) / south
                    walks.append(slab("End%sZ%d" % (n, s), x - half, x + half, 0, PAVE_Y,
                                      z + s * half, z + s * corridor, PAVEMENT, solid=True))
                    k0 = z + s * half
                    kerbs.append(slab("EndKerb%sZ%d" % (n, s), x - half, x + half, 0, KERB_Y,
                                      k0 - s * 0.02, k0 + s * (KERB_W - 0.02), KERB))
                if not has("x", z, x, s):  # no road east (s=1) / west
                    walks.append(slab("End%sX%d" % (n, s), x + s * half, x + s * corridor, 0,
                                      PAVE_Y, z - corridor, z + corridor, PAVEMENT, solid=True))
                    k0 = x + s * half
                    kerbs.append(slab("EndKerb%sX%d" % (n, s), k0 - s * 0.02,
                                      k0 + s * (KERB_W - 0.02), 0, KERB_Y, z - half, z + half,
                                      KERB))
            # The street names on a post at a corner both streets pass.
            sx = 1 if has("x", z, x, 1) else -1
            sz = 1 if has("z", x, z, 1) else -1
            px, pz = x + sx * (corridor - 0.5), z + sz * (corridor - 0.5)
            name_x, name_z = streets_x[z], streets_z[x]
            signs.append(obj("Names" + n, (px, PAVE_Y, pz), None, None, None, [
                cyl("Post", (0, 0, 0), 0.05, 3.0, DARK_STEEL),
                box("Along" + name_x.replace(" ", ""), (sx * 0.9, 2.75, 0), (1.7, 0.34, 0.05),
                    (1, 1, 1), "street_%s.png" % name_x.lower().replace(" ", "_")),
                box("Along" + name_z.replace(" ", ""), (0, 2.35, sz * 0.9), (0.05, 0.34, 1.7),
                    (1, 1, 1), "street_%s.png" % name_z.lower().replace(" ", "_"))]))
    lamp_objs = [street_lamp("Lamp%d" % (i + 1), (x, PAVE_Y, z), yaw)
                 for i, (x, z, yaw) in enumerate(lamps)]
    route_objs = []
    for rname, (note, points) in (routes or {}).items():
        wps = []
        for i, (x, z) in enumerate(points):
            nx, nz = points[min(i + 1, len(points) - 1)]
            px, pz = points[max(i - 1, 0)]
            dx, dz = (nx - x, nz - z) if i + 1 < len(points) else (x - px, z - pz)
            yaw = math.degrees(math.atan2(dx, dz))
            wps.append(obj("WP%02d" % i, (x, 0, z), (0, yaw, 0)))
        route_objs.append(group(rname, kids=wps, note=note))
    return group("Roads", kids=[group("Surfaces", kids=surfaces), group("Pavements", kids=walks),
                                group("Kerbs", kids=kerbs), group("StreetNames", kids=signs),
                                group("Lamps", kids=lamp_objs)] + route_objs,
                 note="The street grid: generated by scripts/make_town.py. World coordinates.")


def renderer_tex(tex):
    from .scene import renderer
    return renderer("box", (1, 1, 1), tex)
