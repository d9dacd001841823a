"""Where everything stands: the street grid, each building's prefab and its place in the
world, the trees and lamps, and the anchors a level can use, with their world positions.

The grid is four streets each way, 120 m apart, making nine blocks inside the ring road:

    NW home         N houses        NE school          (Elm Street along their south side)
    W supermarket   centre bank,    E police station   (High Street along their south side)
                    parlor, shops
    SW park         S market        SE helipad
"""
import math
import random

from . import bank, home, houses, places, police, roads, school, shops
from .scene import count, place, r

GRID = (-180.0, -60.0, 60.0, 180.0)
ROAD_HALF = 3.5      # half a carriageway of 7 m
PAVEMENT = 2.0       # each side
CORRIDOR = ROAD_HALF + PAVEMENT

STREETS_X = {-180.0: "South Road", -60.0: "High Street", 60.0: "Elm Street", 180.0: "North Road"}
STREETS_Z = {-180.0: "West Road", -60.0: "Mill Lane", 60.0: "Station Avenue", 180.0: "East Road"}

# Building prefabs: name: (builder, origin of its local frame in the world, yaw in degrees).
BUILDINGS = {
    "Home": (home.build, (-120.0, 0.0, 72.5), 0.0),
    "School": (school.build, (120.0, 0.0, 79.5), 0.0),
    "PoliceStation": (police.build, (120.0, 0.0, -32.5), 0.0),
    "Bank": (bank.build, (5.0, 0.0, -40.5), 0.0),
    "Supermarket": (shops.supermarket, (-120.0, 0.0, -32.5), 0.0),
    "BeautyParlor": (shops.parlor, (-38.0, 0.0, -54.5), 0.0),
    "Bakery": (lambda: shops.small_shop("Bakery", "sign_bakery.png", (0.98, 0.9, 0.76),
                                        "awning_yellow.png", (0.6, 0.4, 0.26)),
               (-21.0, 0.0, -54.5), 0.0),
    "Cafe": (lambda: shops.small_shop("Cafe", "sign_cafe.png", (0.82, 0.9, 0.96),
                                      "awning_blue.png", (0.3, 0.36, 0.46)),
             (41.0, 0.0, -54.5), 0.0),
    "MarketSquare": (places.market, (0.0, 0.0, -110.0), 0.0),
    "Helipad": (places.helipad, (120.0, 0.0, -120.0), 0.0),
    "Park": (places.park, (-120.0, 0.0, -120.0), 0.0),
}

# The neighbours: name, front-centre (x, z), yaw, style, storeys.
HOUSES = [
    ("Elm1", (-158.0, 72.0), 0, 0, 2), ("Elm2", (-82.0, 72.0), 0, 1, 1),
    ("Elm3", (-39.0, 72.0), 0, 2, 2), ("Elm4", (-13.0, 72.0), 0, 3, 1),
    ("Elm5", (13.0, 72.0), 0, 4, 2), ("Elm6", (39.0, 72.0), 0, 5, 2),
    ("Elm7", (162.0, 72.0), 0, 6, 1),
    ("Green1", (-38.0, 48.0), 180, 7, 2), ("Green2", (38.0, 48.0), 180, 0, 1),
    ("Mill1", (-71.5, 15.0), -90, 2, 2), ("Mill2", (-71.5, 38.0), -90, 7, 1),
    ("Station1", (71.5, 10.0), 90, 1, 2), ("Station2", (71.5, 35.0), 90, 4, 1),
]

# Street lamps: (x, z, yaw) with the arm over the road.
LAMPS = (
    [(x, 65.2, 180) for x in (-165, -140, -96, -60 - 10, -50, -5, 28, 75, 100, 148)] +
    [(x, 54.8, 0) for x in (-150, -100, -25, 25, 90, 150)] +
    [(x, -54.8, 180) for x in (-165, -135, -95, -48, -5, 60 + 15, 105, 150)] +
    [(x, -65.2, 0) for x in (-150, -90, -30, 30, 90, 150)] +
    [(-65.2, z, 90) for z in (-140, -100, 0, 100, 140)] +
    [(65.2, z, -90) for z in (-140, -100, 0, 100, 140)]
)

# The cash van's drive, along the middles of the lanes (right-hand traffic, lanes 1.75 m either
# side of a street's line): out of the bank's bay onto High Street eastbound, up Station Avenue,
# west along Elm Street, down Mill Lane, west along High Street into the supermarket's car park.
CASH_VAN_ROUTE = [
    (21.5, -32.5), (21.5, -50.0), (24.0, -61.75), (55.0, -61.75), (61.75, -55.0), (61.75, 55.0),
    (55.0, 61.75), (-55.0, 61.75), (-61.75, 55.0), (-61.75, -53.0), (-67.0, -58.25),
    (-114.0, -58.25), (-120.0, -52.0), (-126.0, -46.5), (-134.0, -46.5),
]

# Where trees may stand (world rects) and where they may not (footprints, yards, drives).
TREE_ZONES = [
    ((-172, -68, 100, 172), 14), ((-52, 52, 90, 172), 12), ((68, 172, 100, 172), 14),
    ((-172, -146, -50, 50), 6), ((-94, -68, -50, 0), 3), ((-52, 52, 4, 40), 10),
    ((90, 172, -8, 52), 10), ((-172, -68, -172, -68), 18), ((-52, -28, -172, -72), 5),
    ((28, 52, -172, -72), 5), ((68, 94, -172, -72), 5), ((148, 172, -172, -72), 5),
]
KEEP_CLEAR = [
    (-138, -102, 64, 98), (-166, -150, 64, 84), (-90, -74, 64, 84), (-47, 47, 64, 84),
    (154, 170, 64, 84), (94, 146, 64, 98), (76, 96, 66, 86), (-46, -30, 44, 56), (30, 46, 44, 56),
    (-84, -64, 8, 46), (64, 84, 4, 46), (96, 144, -56, -10), (-144, -96, -56, -4),
    (-8, 28, -56, -20), (-46, 48, -56, -44), (-27, 27, -134, -64), (94, 146, -146, -64),
    # The park's pond, paths and bandstand.
    (-140, -100, -135, -105), (-170, -70, -122, -118), (-122, -118, -170, -70),
    (-96, -84, -96, -84),
]


def trees(seed):
    rnd = random.Random(seed)
    kids, placed = [], []
    for (x0, x1, z0, z1), n in TREE_ZONES:
        tries = 0
        got = 0
        while got < n and tries < n * 40:
            tries += 1
            x, z = rnd.uniform(x0, x1), rnd.uniform(z0, z1)
            if any(a <= x <= b and c <= z <= d for a, b, c, d in KEEP_CLEAR):
                continue
            if any(math.hypot(x - px, z - pz) < 7.0 for px, pz in placed):
                continue
            placed.append((x, z))
            got += 1
            kids.append(places.tree("Tree%d" % len(placed), (round(x, 1), 0, round(z, 1)),
                                    rnd.randrange(3), round(rnd.uniform(0.85, 1.25), 2)))
    return places.group("Trees", kids=kids, note="Trees of the blocks: generated by "
                        "scripts/make_town.py (seeded, so the same every run). World coordinates.")


class Town:
    def __init__(self):
        self.prefabs = {}
        self.places = {}

    def add(self, name, prefab, origin=(0, 0, 0), yaw=0.0):
        self.prefabs[name] = prefab
        self.places[name] = (origin, yaw)

    def placement(self):
        kids = []
        for name, (origin, yaw) in self.places.items():
            k = {"prefab": "town/" + name, "name": name}
            if any(abs(v) > 1e-9 for v in origin):
                k["position"] = r(origin)
            if abs(yaw) > 1e-9:
                k["rotation"] = r((0, yaw, 0))
            kids.append(k)
        return {"_note": "The town every level plays in: each building or block a prefab of "
                         "assets/prefabs/town/, placed by scripts/make_town.py (its map and "
                         "anchors: assets/prefabs/town/README.md).",
                "name": "Town", "children": kids}

    def anchors(self):
        """(path, world position, world yaw, note) of every anchor, building by building."""
        out = []
        for name, prefab in self.prefabs.items():
            origin, yaw = self.places[name]
            for k in prefab.get("children", []):
                if k.get("name") != "Anchors":
                    continue
                for a in k.get("children", []):
                    local = a.get("position", [0, 0, 0])
                    ay = a.get("rotation", [0, 0, 0])[1]
                    out.append(("/Town/%s/Anchors/%s" % (name, a["name"]),
                                place(origin, yaw, local), (yaw + ay) % 360, a.get("_note", "")))
        return out

    def anchor(self, path):
        for p, pos, yaw, _ in self.anchors():
            if p == path or p.endswith("/" + path):
                return pos, yaw
        raise KeyError(path)

    def readme(self):
        from .readme import text
        return text(self)


def build():
    t = Town()
    t.add("Countryside", places.countryside(7, GRID[-1] + CORRIDOR, 400.0))
    t.add("Roads", roads.build(list(GRID), ROAD_HALF, PAVEMENT, STREETS_X, STREETS_Z, LAMPS, {
        "CashVanRoute": ("The cash van's drive from its bay at the bank to the supermarket's car "
                         "park, waypoints on the lane middles, each facing the next",
                         CASH_VAN_ROUTE)}))
    for name, (builder, origin, yaw) in BUILDINGS.items():
        t.add(name, builder(), origin, yaw)
    t.add("Houses", houses.build(HOUSES))
    t.add("Trees", trees(11))
    return t


def renderers(node):
    return count(node, "MeshRenderer")


def colliders(node):
    return count(node, "BoxCollider")
