#!/usr/bin/env python3
"""Writes the level prefabs of levels 6 to 10 and the props they place:

    python3 scripts/make_levels_06_10.py

assets/prefabs/levels/Level06.json .. Level10.json (each level's root with its holders,
checkpoints, characters, props and cars, at the world origin, so children's positions are world
positions) and assets/prefabs/levels/props/*0610.json. The parked cars copy the town's own
(`/Town/PoliceStation/Forecourt/StationCar`, `/Town/Home/Garage/FamilyCar`) and the drivable
patrol car copies the play scene's police car, so they look alike and drive alike; rerun this
after the town or the cars change. Edit here, not in the JSON: a rerun writes those files anew.
Standard library only.
"""
import copy
import json
import math
import os

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
ASSETS = os.path.join(ROOT, "assets")
LEVELS = os.path.join(ASSETS, "prefabs", "levels")
PROPS = os.path.join(LEVELS, "props")

# Rooms are lit by the ambient alone; the town raises indoor colours by this much.
INDOOR = (2.4, 2.3, 2.05)
UNIFORM = "textures/officer_uniform.png"


def load(*path):
    with open(os.path.join(ASSETS, *path), encoding="utf-8") as f:
        return json.load(f)


def write(path, obj):
    text = json.dumps(obj, indent=2, ensure_ascii=False) + "\n"
    with open(path, "w", encoding="utf-8") as f:
        f.write(text)
    print("wrote", os.path.relpath(path, ROOT))


def child(tree, name):
    for c in tree.get("children", []):
        if c.get("name") == name:
            return c
    raise KeyError(name)


def find(tree, name):
    if tree.get("name") == name:
        return tree
    for c in tree.get("children", []):
        try:
            return find(c, name)
        except KeyError:
            pass
    raise KeyError(name)


def r3(v):
    return [round(x, 3) for x in v]


def rgba(c, indoor=False):
    c = list(c) + [1] * (4 - len(c))
    if indoor:
        c = [c[0] * INDOOR[0], c[1] * INDOOR[1], c[2] * INDOOR[2], c[3]]
    return [round(x, 3) for x in c]


def local_to_world(pos, yaw, local):
    """A point `local` (x right, y up, z forward) of an object at `pos` turned `yaw` degrees."""
    a = math.radians(yaw)
    x, y, z = local
    return r3([pos[0] + x * math.cos(a) + z * math.sin(a), pos[1] + y,
               pos[2] - x * math.sin(a) + z * math.cos(a)])


def yaw_to(frm, to):
    """The yaw that faces from `frm` towards `to` (x and z)."""
    return round(math.degrees(math.atan2(to[0] - frm[0], to[2] - frm[2])) % 360, 1)


def box(name, pos, scale, color, rot=None, mesh="box", collider=False, indoor=False):
    o = {"name": name, "position": r3(pos), "scale": r3(scale),
         "components": [{"type": "MeshRenderer",
                         "fields": {"mesh": mesh, "color": rgba(color, indoor)}}]}
    if rot:
        o["rotation"] = r3(rot)
    if collider:
        o["components"].append({"type": "BoxCollider", "fields": {}})
    return o


def shown(obj, active):
    obj["active"] = active
    return obj


# --- Checkpoints ------------------------------------------------------------------------------

def checkpoint(name, pos, yaw=0, active=False, indoor=False, car=False):
    """A placement of the level checkpoint. A car's checkpoint is wider, so a car that pulls up
    beside its centre still stands in it."""
    cp = {"prefab": "levels/CheckpointIndoor" if indoor else "levels/Checkpoint", "name": name,
          "position": r3(pos)}
    if yaw:
        cp["rotation"] = [0, yaw, 0]
    if not active:
        cp["active"] = False
    if car:
        cp["overrides"] = {
            "": {"components": {"BoxCollider": {"size": [4.2, 3, 4.2]}}},
            "Pad": {"scale": [4.2, 0.02, 4.2]},
            "Beam": {"scale": [4.0, 1.4, 4.0]},
        }
    return cp


# --- People -----------------------------------------------------------------------------------

SKIN = {"light": (0.93, 0.76, 0.62), "tan": (0.8, 0.6, 0.45), "brown": (0.55, 0.38, 0.26),
        "dark": (0.38, 0.26, 0.18)}
HAIR = {"brown": (0.3, 0.18, 0.1), "black": (0.08, 0.07, 0.07), "blond": (0.78, 0.62, 0.3),
        "grey": (0.62, 0.62, 0.64), "red": (0.55, 0.22, 0.1)}


def hair(color, long=False):
    h = [{"name": "Hair", "position": [0, 0.18, -0.08], "scale": [1.08, 0.85, 1.1],
          "components": [{"type": "MeshRenderer",
                          "fields": {"mesh": "sphere", "color": rgba(color)}}]}]
    if long:
        h.append({"name": "HairBack", "position": [0, -0.35, -0.32], "scale": [0.95, 1.2, 0.5],
                  "components": [{"type": "MeshRenderer",
                                  "fields": {"mesh": "sphere", "color": rgba(color)}}]})
    return h


OUTFITS = {
    # Police: the uniform texture, navy sleeves, the cap.
    "officer": {"body": (1, 1, 1), "texture": UNIFORM, "arms": (0.16, 0.24, 0.45),
                "legs": (0.1, 0.12, 0.2), "cap": "uniform"},
    # The chief: a charcoal suit, a white collar and a red tie, no cap.
    "chief": {"body": (0.22, 0.23, 0.27), "arms": (0.22, 0.23, 0.27), "legs": (0.2, 0.21, 0.25),
              "hair": "grey", "tie": True},
    # Thieves: near-black hoodie and jeans, a black beanie and a mask over the eyes.
    "thief": {"body": (0.12, 0.12, 0.14), "arms": (0.14, 0.14, 0.16), "legs": (0.16, 0.17, 0.22),
              "cap": (0.06, 0.06, 0.07), "mask": True},
    # The prisoner on his way to the helicopter: the orange overall of the lockup.
    "prisoner": {"body": (0.95, 0.48, 0.12), "arms": (0.95, 0.48, 0.12),
                 "legs": (0.9, 0.45, 0.12), "hair": "black", "cuffs": True},
    # The wife: a dress, bare arms and legs, long hair.
    "wife": {"body": (0.85, 0.3, 0.45), "arms": "skin", "legs": "skin", "hair": "brown",
             "long_hair": True, "dress": (0.85, 0.3, 0.45)},
    # A shopper at the market: a green coat over a skirt.
    "shopper": {"body": (0.25, 0.55, 0.4), "arms": (0.25, 0.55, 0.4), "legs": "skin",
                "hair": "blond", "long_hair": True, "dress": (0.3, 0.3, 0.45)},
    # The bank's teller: a white shirt and a green waistcoat.
    "teller": {"body": (0.2, 0.45, 0.3), "arms": (0.92, 0.92, 0.95), "legs": (0.25, 0.25, 0.3),
               "hair": "black"},
    # The helicopter's pilot: an olive flying suit and a white helmet.
    "pilot": {"body": (0.36, 0.4, 0.28), "arms": (0.36, 0.4, 0.28), "legs": (0.33, 0.37, 0.26),
              "cap": (0.95, 0.95, 0.95), "helmet": True},
    # The younger brother at home: a red hoodie and jeans.
    "hoodie": {"body": (0.75, 0.2, 0.18), "arms": (0.75, 0.2, 0.18), "legs": (0.22, 0.3, 0.55),
               "hair": "brown"},
}


def person(name, pos, yaw, outfit, skin="light", indoor=False, tag="Untagged", active=True,
           components=None, children=None, hair_color=None, note=None):
    """The Humanoid prefab as a character of the story (not the player): walking off, its own
    tag, dressed by `outfit`."""
    o = OUTFITS[outfit]
    skin_c = SKIN[skin]

    def col(c):
        return rgba(skin_c if c == "skin" else c, indoor)

    ov = {
        "": {"components": {"CharacterMovement": {"enabled": False},
                            "MotorFunctions": {"enabled": False}}},
        "Body": {"components": {"SkinnedMeshRenderer": {"color": col(o["body"])}}},
        "Head": {"components": {"MeshRenderer": {"color": col(skin_c)}}},
        "ArmL/ArmLMesh": {"components": {"MeshRenderer": {"color": col(o["arms"])}}},
        "ArmR/ArmRMesh": {"components": {"MeshRenderer": {"color": col(o["arms"])}}},
        "LegL/LegLMesh": {"components": {"MeshRenderer": {"color": col(o["legs"])}}},
        "LegR/LegRMesh": {"components": {"MeshRenderer": {"color": col(o["legs"])}}},
    }
    if "texture" in o:
        ov["Body"]["components"]["SkinnedMeshRenderer"]["mainTexture"] = o["texture"]
    cap = o.get("cap")
    if cap == "uniform":
        ov["Head/Cap"] = {"components": {"SkinnedMeshRenderer": {
            "color": col((1, 1, 1)), "mainTexture": UNIFORM}}}
    elif cap:
        ov["Head/Cap"] = {"components": {"SkinnedMeshRenderer": {"color": col(cap)}},
                          "position": [0, 0.3, 0],
                          "scale": [1.08, 0.6, 1.08] if o.get("helmet") else [1.06, 0.32, 1.06]}
    else:
        ov["Head/Cap"] = {"active": False}
    head_children = []
    if o.get("hair") or hair_color:
        head_children += hair(HAIR[hair_color or o["hair"]], o.get("long_hair", False))
    if o.get("mask"):
        head_children.append({"name": "Mask", "position": [0, 0.06, 0.02],
                              "scale": [1.05, 0.2, 1.02],
                              "components": [{"type": "MeshRenderer", "fields": {
                                  "mesh": "cylinder", "color": col((0.04, 0.04, 0.05))}}]})
        for side, x in (("L", -0.17), ("R", 0.17)):
            head_children.append(box("Eye" + side, [x, 0.07, 0.5], [0.12, 0.07, 0.03],
                                     (0.95, 0.95, 0.9), indoor=indoor))
    if head_children:
        ov["Head"]["add_children"] = head_children
    root_children = list(children or [])
    if o.get("tie"):
        root_children.append(box("Collar", [0, 1.44, 0.12], [0.18, 0.06, 0.04], (0.95, 0.95, 0.95),
                                 indoor=indoor))
        root_children.append(box("Tie", [0, 1.27, 0.14], [0.06, 0.28, 0.02], (0.75, 0.1, 0.12),
                                 indoor=indoor))
    if o.get("dress"):
        root_children.append({"name": "Skirt", "position": [0, 0.64, 0], "scale": [0.5, 0.2, 0.36],
                              "components": [{"type": "MeshRenderer", "fields": {
                                  "mesh": "cylinder", "color": col(o["dress"])}}]})
    if o.get("cuffs"):
        ov["ArmL"] = {"rotation": [-30, 0, 12]}
        ov["ArmR"] = {"rotation": [-30, 0, -12]}
        root_children.append(box("Cuffs", [0, 1.0, 0.3], [0.26, 0.06, 0.06], (0.75, 0.76, 0.8),
                                 indoor=indoor))
    if root_children:
        ov[""]["add_children"] = root_children
    if components:
        ov[""]["add_components"] = components
    p = {"prefab": "Humanoid", "name": name, "tag": tag, "layer": "Default",
         "position": r3(pos), "rotation": [0, yaw, 0], "overrides": ov}
    if not active:
        p["active"] = False
    if note:
        p = {"_note": note, **p}
    return p


def player_brother(pos, yaw, extra_children):
    """The character the player walks in level 7 (the game controller's `brother`): the
    Humanoid as it is, tagged "Player", in a teal shirt and jeans, with the camera's follow
    point. His level is played indoors, so his colours are raised as the rooms' are."""
    teal, jeans = rgba((0.2, 0.62, 0.52), True), rgba((0.22, 0.3, 0.55), True)
    skin, hair_c = rgba((0.9, 0.72, 0.58), True), rgba((0.2, 0.13, 0.08), True)
    return {
        "_note": "The character the player walks in this level: in the lounge by the front "
                 "door, the chair to carry ahead on the left.",
        "prefab": "Humanoid", "name": "Brother", "position": r3(pos), "rotation": [0, yaw, 0],
        "overrides": {
            "Body": {"components": {"SkinnedMeshRenderer": {"color": teal}}},
            "Head": {"components": {"MeshRenderer": {"color": skin}}},
            "Head/Cap": {"components": {"SkinnedMeshRenderer": {"color": hair_c}},
                         "position": [0, 0.42, 0], "scale": [1.06, 0.16, 1.06]},
            "ArmL/ArmLMesh": {"components": {"MeshRenderer": {"color": teal}}},
            "ArmR/ArmRMesh": {"components": {"MeshRenderer": {"color": teal}}},
            "LegL/LegLMesh": {"components": {"MeshRenderer": {"color": jeans}}},
            "LegR/LegRMesh": {"components": {"MeshRenderer": {"color": jeans}}},
            "": {"add_children": [{"name": "CameraTarget", "tag": "camerafollow",
                                   "position": [0, 1.6, 0]}] + list(extra_children)},
        },
    }


def follower(target="/Player/Officer", walk=8.0, near=2.0, enabled=False, speed=3.5):
    """The companion behaviours: the follower and its navigation agent (off until a task wakes
    them, unless `enabled`)."""
    return [
        {"type": "NavMeshAgent", "enabled": enabled,
         "fields": {"speed": speed, "stoppingDistance": 0.5}},
        {"type": "EnemyAI", "enabled": enabled,
         "fields": {"playerTarget": target, "walk_Distance": walk, "attack_Distance": near}},
    ]


# --- Props ------------------------------------------------------------------------------------

def chair(name, pos, yaw, indoor=True, active=True):
    """The home's wooden chair, as the lounge has it."""
    home = load("prefabs", "town", "Home.json")
    c = copy.deepcopy(find(home, "LoungeChair"))
    c["name"] = name
    c["position"] = r3(pos)
    c["rotation"] = [0, yaw, 0]
    if not active:
        c["active"] = False
    return c


def handbag(name, color):
    return {
        "name": name,
        "children": [
            box("Body", [0, 0, 0], [0.12, 0.26, 0.34], color),
            box("Flap", [0, 0.1, 0], [0.13, 0.07, 0.35], [x * 0.8 for x in color]),
            box("Clasp", [0.07, 0.06, 0], [0.01, 0.04, 0.06], (0.9, 0.78, 0.3)),
            box("HandleF", [0, 0.2, 0.1], [0.03, 0.16, 0.03], (0.25, 0.15, 0.1)),
            box("HandleB", [0, 0.2, -0.1], [0.03, 0.16, 0.03], (0.25, 0.15, 0.1)),
            box("HandleTop", [0, 0.28, 0], [0.03, 0.03, 0.23], (0.25, 0.15, 0.1)),
        ],
    }


def money_bag(name, pos, indoor=True):
    return {"name": name, "position": r3(pos), "children": [
        {"name": "Sack", "position": [0, 0.24, 0], "scale": [0.42, 0.48, 0.38],
         "components": [{"type": "MeshRenderer", "fields": {
             "mesh": "sphere", "color": rgba((0.62, 0.55, 0.38), indoor)}}]},
        box("Tie", [0, 0.5, 0], [0.16, 0.06, 0.16], (0.35, 0.25, 0.15), indoor=indoor),
        box("Mark", [0, 0.26, 0.19], [0.16, 0.16, 0.01], (0.15, 0.4, 0.2), indoor=indoor),
    ]}


def parked_car(template, name):
    """A parked twin of one of the town's cars: the same body and its collider."""
    car = copy.deepcopy(template)
    car["name"] = name
    car.pop("position", None)
    car.pop("rotation", None)
    return car


def patrol_car():
    """A drivable police car of the play scene's own make, with its follow camera and the
    driver's volume that checkpoints take for the player."""
    play = load("scenes", "GamePlay.json")
    vehicles = next(o for o in play["objects"] if o["name"] == "Vehicles")
    car = copy.deepcopy(child(vehicles, "Car2"))
    car["name"] = "PatrolCar"
    car.pop("position", None)
    car.pop("rotation", None)
    car.pop("active", None)
    for c in car["components"]:
        if c["type"] == "VehicleController":
            for w, path in (("wheelFL", "Wheel1"), ("wheelFR", "Wheel2"), ("wheelRL", "Wheel3"),
                            ("wheelRR", "Wheel4")):
                c["fields"][w] = path
    cam = child(car, "CarCamera")
    for c in cam["components"]:
        if c["type"] == "FollowCamera":
            c["fields"]["target"] = "."
    return car


def helicopter():
    """A police helicopter standing on its skids, rotor at rest."""
    navy, white, glass, dark = (0.12, 0.18, 0.38), (0.95, 0.95, 0.96), (0.3, 0.45, 0.6), \
        (0.2, 0.2, 0.22)
    parts = [
        {"name": "Cabin", "position": [0, 1.55, 0.4], "scale": [2.0, 1.7, 3.6],
         "components": [{"type": "MeshRenderer", "fields": {"mesh": "sphere",
                                                            "color": rgba(navy)}}]},
        {"name": "Windscreen", "position": [0, 1.8, 1.55], "scale": [1.7, 1.05, 1.5],
         "components": [{"type": "MeshRenderer", "fields": {"mesh": "sphere",
                                                            "color": rgba(glass)}}]},
        box("Stripe", [0, 1.35, 0.2], [2.02, 0.22, 2.6], white),
        box("Boom", [0, 1.85, -3.2], [0.36, 0.42, 4.2], navy),
        box("Fin", [0, 2.5, -5.15], [0.1, 1.2, 0.7], navy),
        box("TailPlane", [0, 1.95, -4.7], [1.4, 0.08, 0.4], navy),
        {"name": "TailRotor", "position": [0.25, 2.55, -5.2], "rotation": [0, 0, 90],
         "scale": [1.0, 0.04, 1.0],
         "components": [{"type": "MeshRenderer", "fields": {"mesh": "cylinder",
                                                            "color": rgba(dark)}}]},
        {"name": "Mast", "position": [0, 2.6, 0.2], "scale": [0.3, 0.25, 0.3],
         "components": [{"type": "MeshRenderer", "fields": {"mesh": "cylinder",
                                                            "color": rgba(dark)}}]},
        box("BladeA", [0, 2.88, 0.2], [0.32, 0.05, 9.5], dark),
        box("BladeB", [0, 2.88, 0.2], [9.5, 0.05, 0.32], dark),
        box("SkidL", [-0.95, 0.08, 0.4], [0.1, 0.1, 3.8], dark),
        box("SkidR", [0.95, 0.08, 0.4], [0.1, 0.1, 3.8], dark),
        box("StrutLF", [-0.85, 0.45, 1.4], [0.08, 0.8, 0.08], dark, rot=[0, 0, -12]),
        box("StrutLB", [-0.85, 0.45, -0.6], [0.08, 0.8, 0.08], dark, rot=[0, 0, -12]),
        box("StrutRF", [0.85, 0.45, 1.4], [0.08, 0.8, 0.08], dark, rot=[0, 0, 12]),
        box("StrutRB", [0.85, 0.45, -0.6], [0.08, 0.8, 0.08], dark, rot=[0, 0, 12]),
        box("Beacon", [0, 2.4, -1.1], [0.2, 0.12, 0.2], (0.9, 0.1, 0.1)),
        box("LettersL", [-1.01, 1.55, -0.3], [0.02, 0.3, 1.2], white),
        box("LettersR", [1.01, 1.55, -0.3], [0.02, 0.3, 1.2], white),
    ]
    return {"name": "Helicopter", "components": [
        {"type": "BoxCollider", "fields": {"center": [0, 1.5, -0.6], "size": [2.2, 3, 7.4]}}],
        "children": parts}


def write_props():
    os.makedirs(PROPS, exist_ok=True)
    police = load("prefabs", "town", "PoliceStation.json")
    home = load("prefabs", "town", "Home.json")
    write(os.path.join(PROPS, "PoliceCarParked0610.json"),
          {"_note": "A police car parked by officers who came ahead: the town's StationCar.",
           **parked_car(find(police, "StationCar"), "PoliceCar")})
    write(os.path.join(PROPS, "FamilyCarParked08.json"),
          {"_note": "The family car where the officer parked it: the town's FamilyCar.",
           **parked_car(find(home, "FamilyCar"), "FamilyCar")})
    write(os.path.join(PROPS, "PatrolCar06.json"),
          {"_note": "A drivable police car like the play scene's, for a level that hands the "
                    "officer into a car of its own.", **patrol_car()})
    write(os.path.join(PROPS, "Helicopter10.json"),
          {"_note": "The police helicopter that flies the prisoner away.", **helicopter()})


# --- The levels -------------------------------------------------------------------------------

def level06():
    """The bag snatcher at the market square: the officer corners him at stall 3, the bag drops,
    a patrol car pulls up and the officer drives the thief to the police station."""
    thief_at, thief_yaw = [9.0, 0.06, -101.0], 212.7
    vf = local_to_world(thief_at, thief_yaw, [0, 0, 2.0])
    bag_at = local_to_world(thief_at, thief_yaw, [0.52, 0.62, 0.05])
    victim_at = [5.6, 0.06, -98.6]
    car_at = [0.0, 0.06, -93.0]
    bag = handbag("Bag", (0.72, 0.16, 0.2))
    bag.update({"position": bag_at, "rotation": [0, round(thief_yaw + 90, 1), 0], "components": [
        {"type": "Rigidbody", "fields": {"mass": 1.5, "useGravity": False}},
        {"type": "BoxCollider", "fields": {"center": [0, 0.02, 0], "size": [0.14, 0.32, 0.36]}}]})
    bag["_note"] = ("The snatched bag in the thief's hand, held up without gravity; the arrest "
                    "gives its body gravity and it drops to the paving.")
    car = {"prefab": "levels/props/PatrolCar06", "name": "PatrolCar", "position": car_at}
    patrol = {
        "_note": "realpolicecar: the patrol car that pulls up after the arrest, with the officer "
                 "now at its wheel, and the volume that puts the thief in its back seat.",
        "name": "Patrol", "active": False,
        "children": [
            car,
            {"name": "IntoTheCar", "position": thief_at,
             "_note": "The thief standing here is taken into the patrol car.",
             "layer": "Ignore Raycast",
             "components": [
                 {"type": "BoxCollider", "fields": {"center": [0, 0.9, 0], "size": [3, 2, 3],
                                                    "isTrigger": True}},
                 {"type": "OnTriggerAndCollision", "fields": {
                     "useTag": True, "hide_otherobect": True, "otherTag": "thief"}}]},
        ],
    }
    alarm = {
        "_note": "The shopper points at the thief as soon as the officer is on the square.",
        "name": "Alarm", "position": [0, 0.06, -115], "layer": "Ignore Raycast",
        "components": [
            {"type": "BoxCollider", "fields": {"center": [0, 1, 0], "size": [8, 2, 8],
                                               "isTrigger": True}},
            {"type": "OnTriggerAndCollision", "fields": {
                "useTag": True, "otherTag": "Player",
                "On_Trigger": [{"target": "Shopper", "component": "Animator", "method": "Play",
                                "arg": "Pointing"}]}}]}
    return {
        "_note": "Written by scripts/make_levels_06_10.py.",
        "name": "Level6", "active": False,
        "components": [{"type": "dutyline6", "fields": {
            "Level_Checkpoints": ["Checkpoint1"], "VF_checkpoint": "VF_checkpoint",
            "policectrl": "/Player/Officer", "thief": "Thief", "bag": "Bag",
            "realpolicecar": "Patrol"}}],
        "children": [
            checkpoint("VF_checkpoint", vf, yaw_to(vf, thief_at), active=True),
            checkpoint("Checkpoint1", [114.8, 0, -35.75], car=True),
            person("Thief", thief_at, thief_yaw, "thief", tag="thief",
                   note="Cornered by stall 3 with the bag he snatched."),
            bag,
            person("Shopper", victim_at, yaw_to(victim_at, thief_at), "shopper",
                   note="Her bag was snatched; she points at the thief."),
            alarm,
            patrol,
        ],
    }


def level07():
    """At home: the player (the brother) carries the lounge's wooden chair into the children's
    room. Past the completing task, the younger brother waits on the front path."""
    lounge_chair = [-122.3, 0.2, 81.5]
    room_spot = [-111, 0.2, 85.7]
    brother_hands = chair("HandChair", [0, 0.85, 0.5], 180, active=False)
    # Held, it must not stop the one who holds it.
    brother_hands["components"] = []
    brother_hands["_note"] = "handchair: the chair in the brother's hands while he carries it."
    brother = player_brother([-119.5, 0.2, 78.2], 0, [brother_hands])
    room_chair = chair("RoomChair", local_to_world(room_spot, 0, [0, 0, 1.1]), 180, active=False)
    room_chair["_note"] = "roomchair: where the chair stands once it is carried in."
    return {
        "_note": "Written by scripts/make_levels_06_10.py.",
        "name": "Level7", "active": False,
        "components": [
            {"type": "dutyline7", "fields": {
                "Level_Checkpoints": ["Checkpoint1", "Checkpoint2", "Checkpoint3",
                                      "Checkpoint4", "Checkpoint5"],
                "VF_checkpoint": "VF_checkpoint",
                "loungechair": "/Town/Home/Lounge/LoungeChair",
                "handchair": "Brother/HandChair", "roomchair": "RoomChair"}},
            {"type": "homeline7", "fields": {"gragecar": "/Town/Home/Garage/FamilyCar",
                                             "bro1": "YoungBrother"}},
            {"type": "Level1_script", "fields": {}},
        ],
        "children": [
            checkpoint("VF_checkpoint", lounge_chair, 270, active=True, indoor=True),
            checkpoint("Checkpoint1", room_spot, indoor=True),
            checkpoint("Checkpoint2", [-119, 0, 70.3]),
            checkpoint("Checkpoint3", [-109, 0, 67.5], 180),
            checkpoint("Checkpoint4", [-119, 0, 61.75], 270),
            checkpoint("Checkpoint5", [-119, 0, 66.0], 180),
            brother,
            room_chair,
            person("YoungBrother", [-116.8, 0, 69.2], 250, "hoodie", skin="light",
                   components=follower(),
                   note="bro1: the younger brother on the front path, who follows once greeted."),
        ],
    }


def level08():
    """The wife to the beauty parlour in the family car, then the meeting at the police station,
    where the officer salutes the chief."""
    chief_at = [120.3, 0.2, -17.0]
    wife_at = [-111.4, 0, 71.0]
    meeting = [116.8, 0.2, -19.9]
    return {
        "_note": "Written by scripts/make_levels_06_10.py.",
        "name": "Level8", "active": False,
        "components": [
            {"type": "dutyline8", "fields": {
                "Level_Checkpoints": ["Checkpoint1", "Checkpoint2", "Checkpoint3",
                                      "Checkpoint4", "Checkpoint5"],
                "VF_checkpoint": "VF_checkpoint",
                "wifehouse": "WifeAtHome", "wifeparlor": "WifeAtParlour",
                "policestation_cardummy": "ParkedFamilyCar",
                "policestation_spawnpoint": "/Town/PoliceStation/Anchors/MeetingRoomDoor",
                "garragecar": "/Town/Home/Garage/FamilyCar"}},
            {"type": "Level1_script", "fields": {}},
            {"type": "homeline8", "fields": {}},
        ],
        "children": [
            checkpoint("VF_checkpoint", [-107.2, 0.04, 79.1], 270, active=True, indoor=True),
            checkpoint("Checkpoint1", [-35.4, 0, -61.75], 90, car=True),
            checkpoint("Checkpoint2", [114.8, 0, -35.75], car=True),
            checkpoint("Checkpoint3", meeting, yaw_to(meeting, chief_at), indoor=True),
            checkpoint("Checkpoint4", [119.6, 0.2, -14.6], 180, indoor=True),
            checkpoint("Checkpoint5", [126, 0.2, -26.5], indoor=True),
            person("WifeAtHome", wife_at, yaw_to(wife_at, [-119, 0, 67.5]), "wife",
                   note="wifehouse: waiting on the drive at the garage door."),
            person("WifeAtParlour", [-35.4, 0.15, -56.9], 0, "wife", active=False,
                   note="wifeparlor: out of the car and at the parlour's door."),
            {"prefab": "levels/props/FamilyCarParked08", "name": "ParkedFamilyCar",
             "position": [114.8, 0, -35.75], "active": False,
             "_note": "policestation_cardummy: the family car parked in bay 5 once the officer "
                      "gets out."},
            person("Chief", chief_at, 270, "chief", indoor=True,
                   note="The chief at the head of the meeting table."),
            person("OfficerNorth1", [115.2, 0.2, -15.0], 180, "officer", skin="brown",
                   indoor=True),
            person("OfficerNorth2", [117.6, 0.2, -15.0], 180, "officer", skin="tan", indoor=True),
        ],
    }


def bank_robbers(counter_z=-31.7, arrest=(5, 0.4, -33.6)):
    thief_at, thief2_at = [2.0, 0.4, counter_z], [8.0, 0.4, counter_z]
    return [
        person("Robber1", thief_at, yaw_to(thief_at, arrest), "thief", indoor=True,
               note="thief: at the counter's west window."),
        person("Robber2", thief2_at, yaw_to(thief2_at, arrest), "thief", skin="tan",
               indoor=True, note="thief2: at the east window."),
        money_bag("MoneyBag1", [1.3, 0.4, -31.3]),
        money_bag("MoneyBag2", [8.8, 0.4, -31.2]),
        person("Teller", [5, 0.4, -29.3], 180, "teller", skin="brown", indoor=True,
               note="Behind the counter."),
    ]


def station_officers(group, note, extra=()):
    """Officers waiting at the police car in bay 3, behind it."""
    people = [person("OfficerA", [107.3, 0, -39.0], 200, "officer", skin="brown"),
              person("OfficerB", [109.6, 0, -39.2], 165, "officer", skin="tan")]
    return {"name": group, "_note": note, "children": people + list(extra)}


def level09():
    """Robbers in the bank: the officer drives two officers to the bank, where a second car's
    officers follow him in, and arrests the robbers at the counter."""
    arrest = [5, 0.4, -33.6]
    backup = [person(n, p, y, "officer", skin=s,
                     components=follower(walk=16, near=2.5, enabled=True, speed=3.0))
              for n, p, y, s in (("OfficerC", [3.2, 0.05, -50.2], 20, "light"),
                                 ("OfficerD", [6.8, 0.05, -50.2], 340, "dark"))]
    return {
        "_note": "Written by scripts/make_levels_06_10.py.",
        "name": "Level9", "active": False,
        "components": [{"type": "dutyline9", "fields": {
            "Level_Checkpoints": ["Checkpoint1", "Checkpoint2", "Checkpoint3", "Checkpoint4",
                                  "Checkpoint5"],
            "VF_checkpoint": "VF_checkpoint",
            "thief": "Robber1", "thief2": "Robber2",
            "oficers_policestation": "StationOfficers", "officer_bank": "BankOfficers",
            "spawnpointbank": "/Town/Bank/Anchors/Entrance",
            "policestationcar": "/Town/PoliceStation/Forecourt/StationCar",
            "bankcar": "BackupCar"}}],
        "children": [
            checkpoint("VF_checkpoint", [106.8, 0, -35.75], 90, active=True),
            checkpoint("Checkpoint1", [3.0, 0, -58.25], 270, car=True),
            checkpoint("Checkpoint2", arrest, indoor=True),
            checkpoint("Checkpoint3", [5, 0.4, -38.0], indoor=True),
            checkpoint("Checkpoint4", [114.8, 0, -35.75]),
            checkpoint("Checkpoint5", [126, 0.2, -26.5], indoor=True),
            station_officers("StationOfficers",
                             "oficers_policestation: they get into the police car with the "
                             "officer."),
            {"name": "BankOfficers", "active": False, "children": backup,
             "_note": "officer_bank: the second car's officers at the bank's steps; they follow "
                      "the officer in."},
            {"prefab": "levels/props/PoliceCarParked0610", "name": "BackupCar",
             "position": [12.5, 0.05, -51.5], "rotation": [0, 200, 0], "active": False,
             "_note": "bankcar: the second police car, pulled up on the bank's square."},
        ] + bank_robbers(arrest=arrest),
    }


def level10():
    """The robber to the helicopter: the officers and the robber get into the police car at the
    station, the escort team waits at the bank, and the helicopter at the helipad."""
    prisoner = person("Prisoner", [108.5, 0, -40.3], 180, "prisoner", skin="tan",
                      note="The robber in handcuffs, between the two officers.")
    return {
        "_note": "Written by scripts/make_levels_06_10.py.",
        "name": "Level10", "active": False,
        "components": [
            {"type": "dutyline10", "fields": {
                "Level_Checkpoints": ["Checkpoint1", "Checkpoint2"],
                "VF_checkpoint": "VF_checkpoint",
                "oficers_policestation": "StationOfficers", "officer_bank": "EscortOfficers",
                "spawnpointbank": "/Town/Bank/Anchors/Entrance",
                "policestationcar": "/Town/PoliceStation/Forecourt/StationCar",
                "bankcar": "EscortCar"}},
            {"type": "homeline10", "fields": {}},
        ],
        "children": [
            checkpoint("VF_checkpoint", [106.8, 0, -35.75], 90, active=True),
            checkpoint("Checkpoint1", [3.0, 0, -58.25], 270, car=True),
            checkpoint("Checkpoint2", [118, 0, -102], 180, car=True),
            station_officers("StationOfficers",
                             "oficers_policestation: the officers and the robber get into the "
                             "police car.", extra=[prisoner]),
            {"name": "EscortOfficers", "active": False,
             "_note": "officer_bank: the escort team at the foot of the bank's steps, "
                      "either side of the way in.",
             "children": [person("OfficerE", [2.7, 0.05, -47.7], 150, "officer", skin="dark"),
                          person("OfficerF", [7.3, 0.05, -47.7], 210, "officer")]},
            {"prefab": "levels/props/PoliceCarParked0610", "name": "EscortCar",
             "position": [12.5, 0.05, -52.5], "rotation": [0, 270, 0], "active": False,
             "_note": "bankcar: the escort team's car."},
            {"prefab": "levels/props/Helicopter10", "name": "Helicopter",
             "position": [120, 0.3, -120], "rotation": [0, 0, 0], "scale": [1.3, 1.3, 1.3]},
            person("Pilot", [122.6, 0.3, -116.8], 290, "pilot", skin="brown",
                   note="Waiting by the helicopter."),
        ],
    }


def main():
    write_props()
    for n, make in ((6, level06), (7, level07), (8, level08), (9, level09), (10, level10)):
        write(os.path.join(LEVELS, "Level%02d.json" % n), make())


if __name__ == "__main__":
    main()
