#!/usr/bin/env python3
"""Builds the machine yard: the machine prefabs (assets/prefabs/machines/), the "Yard" scene
(assets/scenes/Yard.json) and the bay signs (assets/textures/yard/).

Standard library only:  python3 scripts/make_yard.py
Every machine is made of the engine's primitives in the town's toy look: machine yellow and
orange, dark tyres and tracks, steel for the working parts. Jointed parts are unscaled objects
(what the controllers turn); the shapes hang under them, so a joint's angles are its own.
"""
import json
import os
import struct
import zlib

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "assets")

YEL = [0.96, 0.74, 0.12, 1]
ORG = [0.95, 0.5, 0.12, 1]
DARK = [0.12, 0.12, 0.13, 1]
STEEL = [0.52, 0.54, 0.57, 1]
GLASS = [0.35, 0.5, 0.62, 1]
WHITE = [0.92, 0.92, 0.88, 1]
RED = [0.8, 0.2, 0.15, 1]
SOIL = [0.5, 0.36, 0.22, 1]
WOOD = [0.72, 0.55, 0.33, 1]
CONCRETE = [0.7, 0.7, 0.68, 1]
SIGNAL = [0.15, 0.9, 0.65, 1]  # what to aim for: drop zones and goals, nothing else
BLUE = [0.2, 0.45, 0.75, 1]


# --- Objects -----------------------------------------------------------------------------------

def O(name, pos=None, rot=None, scale=None, comps=(), kids=(), **extra):
    o = {"name": name}
    if pos is not None:
        o["position"] = [round(v, 4) for v in pos]
    if rot is not None:
        o["rotation"] = [round(v, 4) for v in rot]
    if scale is not None:
        o["scale"] = [round(v, 4) for v in scale]
    o.update(extra)
    if comps:
        o["components"] = list(comps)
    if kids:
        o["children"] = list(kids)
    return o


def C(kind, **fields):
    return {"type": kind, "fields": fields}


def mesh(shape, color, tex=None):
    f = {"mesh": shape, "color": color}
    if tex:
        f["mainTexture"] = tex
    return C("MeshRenderer", **f)


def box(name, pos, size, color, rot=None, comps=()):
    return O(name, pos, rot, size, [mesh("box", color)] + list(comps))


def cyl(name, pos, diameter, length, color, rot=None, comps=()):
    """A cylinder along its local Y (turn it with rot)."""
    return O(name, pos, rot, [diameter, length / 2, diameter], [mesh("cylinder", color)] + list(comps))


def ball(name, pos, d, color, comps=()):
    return O(name, pos, None, [d, d, d], [mesh("sphere", color)] + list(comps))


def wheel(name, pos, r, width):
    return O(name, pos, [0, 0, 90], [2 * r, width / 2, 2 * r], [mesh("cylinder", DARK)])


def beacon(pos):
    """An orange roof light that turns."""
    return O("Beacon", pos, None, None, [C("ObjectRotator", RotationSpeedY=240)],
             [cyl("Lamp", [0, 0, 0], 0.22, 0.18, ORG, rot=[90, 0, 0]),
              box("Flash", [0.09, 0, 0], [0.06, 0.14, 0.2], WHITE)])


def vehicle(mass, box_center, box_size, wheels, r, max_speed=4.0, accel=2.5, width=0.4):
    """The chassis body, its collider and its vehicle controller; `wheels` are four positions
    (FL, FR, RL, RR)."""
    names = ["WheelFL", "WheelFR", "WheelRL", "WheelRR"]
    comps = [C("Rigidbody", mass=mass, interpolation=1),
             C("BoxCollider", center=box_center, size=box_size),
             C("VehicleController", controlEnabled=False, maxSpeed=max_speed, acceleration=accel,
               turnRate=60, maxSteerAngle=30, wheelRadius=r, suspensionTravel=0.15,
               **{k: n for k, n in zip(["wheelFL", "wheelFR", "wheelRL", "wheelRR"], names)})]
    kids = [wheel(n, p, r, width) for n, p in zip(names, wheels)]
    return comps, kids


def tracks(length, gauge, height=0.9):
    """Two crawler tracks with their rollers, as visuals."""
    kids = []
    for side, x in (("L", -gauge / 2), ("R", gauge / 2)):
        kids.append(box("Track" + side, [x, height / 2, 0], [0.7, height, length], DARK))
        kids.append(box("TrackTop" + side, [x, height + 0.02, 0], [0.5, 0.04, length - 0.6], STEEL))
    return kids


def cab(pos, size=(1.2, 1.3, 1.3)):
    w, h, d = size
    return O("Cab", pos, None, None, [], [
        box("Shell", [0, h / 2, 0], [w, h, d], YEL),
        box("Window", [0, h * 0.62, d / 2 + 0.01], [w * 0.8, h * 0.45, 0.02], GLASS),
        box("SideWindow", [-w / 2 - 0.01, h * 0.62, 0], [0.02, h * 0.45, d * 0.7], GLASS),
        box("Roof", [0, h + 0.04, 0], [w + 0.1, 0.08, d + 0.1], ORG),
    ])


def prefab(name, obj):
    path = os.path.join(ROOT, "prefabs", "machines", name + ".json")
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as f:
        json.dump(obj, f, indent=1)
        f.write("\n")


# --- Machines ----------------------------------------------------------------------------------

def excavator():
    comps, wheels = vehicle(9000, [0, 0.65, 0], [3.0, 1.1, 4.4], [[-1.3, 0.45, 1.5], [1.3, 0.45, 1.5],
                            [-1.3, 0.45, -1.5], [1.3, 0.45, -1.5]], 0.45, max_speed=3)
    for w in wheels:
        w["active"] = True
        w["components"][0]["fields"]["color"] = DARK
    bucket = O("Bucket", [2.9, 0, 0], [0, 0, -40], None,
               [C("Rigidbody", isKinematic=True), C("BoxCollider", center=[0.45, -0.1, 0], size=[0.9, 0.7, 1.2])],
               [box("Back", [0.45, 0.15, 0], [0.9, 0.12, 1.2], ORG),
                box("Floor", [0.85, -0.15, 0], [0.12, 0.7, 1.2], ORG),
                box("SideL", [0.45, -0.1, -0.6], [0.9, 0.6, 0.06], ORG),
                box("SideR", [0.45, -0.1, 0.6], [0.9, 0.6, 0.06], ORG),
                O("Hold", [0.4, 0.0, 0]), O("Tip", [0.95, -0.45, 0])])
    arm = O("Arm", [4.6, 0, 0], [0, 0, -75], None, [], [
        box("Beam", [1.45, 0, 0], [2.9, 0.4, 0.45], YEL),
        cyl("Ram", [1.2, 0.3, 0], 0.16, 2.0, STEEL, rot=[0, 0, 90]), bucket])
    boom = O("Boom", [0.8, 0.7, 0], [0, 0, 30], None, [], [
        box("Beam", [2.3, 0, 0], [4.6, 0.55, 0.55], YEL),
        cyl("Ram", [1.8, -0.45, 0], 0.2, 2.6, STEEL, rot=[0, 0, 90]), arm])
    turret = O("Turret", [0, 1.15, 0], None, None, [], [
        O("Frame", [0, 0, 0], [0, -90, 0], None, [], [
            box("Deck", [-0.4, 0.15, 0], [3.6, 0.3, 2.6], YEL),
            box("Engine", [-1.4, 0.75, 0], [1.6, 0.9, 2.4], YEL),
            box("Counterweight", [-2.25, 0.55, 0], [0.3, 0.8, 2.4], DARK),
            O("CabMount", [0.3, 0.3, 0.6], [0, 90, 0], None, [], [cab([0, 0, 0])]),
            beacon([0.3, 1.75, 0.6]),
            boom])])
    op = O("Operator", comps=[C("ExcavatorControl",
        body="Turret", lBow="Turret/Frame/Boom", arm="Turret/Frame/Boom/Arm",
        hand="Turret/Frame/Boom/Arm/Bucket", minBody=-170, maxBody=170, minLBow=-15, maxLBow=55,
        minArm=-130, maxArm=-30, minHand=-110, maxHand=30, value=[0, 0, 0.5], bodyvalue=[0, 0.6, 0],
        handObj="Turret/Frame/Boom/Arm/Bucket", objPosition="Turret/Frame/Boom/Arm/Bucket/Hold",
        projector="Marker", pos="Turret/Frame/Boom/Arm/Bucket/Tip")])
    prefab("Excavator", O("Excavator", layer="Machine", comps=comps,
                          kids=tracks(4.4, 2.6) + wheels + [turret, op,
                          ball("Marker", [0, 0, 4], 0.3, SIGNAL)]))


def compact_excavator():
    comps, wheels = vehicle(3500, [0, 0.5, 0], [1.8, 0.8, 2.6], [[-0.8, 0.32, 0.9], [0.8, 0.32, 0.9],
                            [-0.8, 0.32, -0.9], [0.8, 0.32, -0.9]], 0.32, max_speed=2.5)
    bucket = O("Bucket", [0, 0, 1.9], [40, 0, 0], None, [], [
        box("Back", [0, 0.05, 0.25], [0.7, 0.5, 0.08], ORG),
        box("Floor", [0, -0.2, 0.05], [0.7, 0.08, 0.45], ORG),
        box("Grab", [0, 0, 0.05], [0.7, 0.05, 0.05], STEEL)])
    arm = O("Arm", [0, 0, 2.2], [60, 0, 0], None, [], [
        box("Beam", [0, 0, 0.95], [0.28, 0.3, 1.9], YEL), bucket])
    boom = O("Boom", [0, 0.9, 0.8], [-25, 0, 0], None, [], [
        box("Beam", [0, 0, 1.1], [0.35, 0.4, 2.2], YEL), arm])
    body = O("Body", [0, 0.75, 0], None, None, [], [
        box("Deck", [0, 0.1, -0.2], [1.7, 0.25, 1.9], YEL),
        box("Engine", [0, 0.5, -0.7], [1.6, 0.6, 0.8], YEL),
        O("CabMount", [-0.3, 0.22, 0.1], None, None, [], [cab([0, 0, 0], (0.9, 1.1, 0.9))]),
        beacon([-0.3, 1.45, 0.1]), boom])
    op = O("Operator", comps=[C("CompactExcavatorControl",
        lBow="Body/Boom", arm="Body/Boom/Arm", hand="Body/Boom/Arm/Bucket",
        minLBow=-45, maxLBow=5, minArm=20, maxArm=110, minHand=-60, maxHand=70, value=[0.5, 0, 0])])
    prefab("CompactExcavator", O("CompactExcavator", layer="Machine", comps=comps,
                                 kids=tracks(2.6, 1.6, 0.6) + wheels + [body, op]))


def cutter():
    comps, wheels = vehicle(8000, [0, 0.65, 0], [3.0, 1.1, 4.2], [[-1.3, 0.45, 1.4], [1.3, 0.45, 1.4],
                            [-1.3, 0.45, -1.4], [1.3, 0.45, -1.4]], 0.45, max_speed=3)
    head = O("Head", [2.8, 0, 0], [0, 0, -60], None, [], [
        box("Frame", [0.3, 0, 0], [0.6, 0.5, 0.5], STEEL),
        O("Saw", [0.9, 0, 0], [90, 0, 0], None, [C("WheelMover", Y=True, turnSpeed=12)],
          [cyl("Disc", [0, 0, 0], 1.4, 0.06, STEEL), box("Tooth", [0.66, 0, 0], [0.12, 0.08, 0.1], DARK)])])
    arm = O("Arm", [4.2, 0, 0], [0, 0, -60], None, [], [box("Beam", [1.4, 0, 0], [2.8, 0.4, 0.45], ORG), head])
    boom = O("Boom", [0.8, 0.7, 0], [0, 0, 25], None, [], [box("Beam", [2.1, 0, 0], [4.2, 0.55, 0.55], ORG), arm])
    turret = O("Turret", [0, 1.15, 0], None, None, [], [
        O("Frame", [0, 0, 0], [0, -90, 0], None, [], [
            box("Deck", [-0.4, 0.15, 0], [3.4, 0.3, 2.6], ORG),
            box("Engine", [-1.4, 0.75, 0], [1.5, 0.9, 2.4], ORG),
            O("CabMount", [0.3, 0.3, 0.6], [0, 90, 0], None, [], [cab([0, 0, 0])]),
            beacon([0.3, 1.75, 0.6]), boom])])
    op = O("Operator", comps=[C("ExcavatorCutterControl",
        body="Turret", lBow="Turret/Frame/Boom", arm="Turret/Frame/Boom/Arm",
        minBody=-170, maxBody=170, minLBow=-15, maxLBow=50, minArm=-120, maxArm=-20,
        value=[0, 0, 0.5], bodyvalue=[0, 0.6, 0],
        bodyRot="CutterBody", arm1="CutterBoom", arm2="CutterArm")])
    prefab("TreeCutter", O("TreeCutter", layer="Machine", comps=comps,
                           kids=tracks(4.2, 2.6) + wheels + [turret, op]))


def bulldozer():
    comps, wheels = vehicle(12000, [0, 0.75, -0.3], [2.6, 1.3, 3.6], [[-1.1, 0.45, 1.2], [1.1, 0.45, 1.2],
                            [-1.1, 0.45, -1.5], [1.1, 0.45, -1.5]], 0.45, max_speed=3, accel=2)
    blade = O("Blade", [0, 0, 1.2], [0, 0, 0], None,
              [C("Rigidbody", isKinematic=True), C("BoxCollider", center=[0, 0, 0.1], size=[3.6, 1.3, 0.3])],
              [box("Plate", [0, 0, 0.1], [3.6, 1.3, 0.22], YEL),
               box("Edge", [0, -0.62, 0.22], [3.6, 0.08, 0.1], STEEL)])
    arm = O("Arm", [0, 0.85, 1.0], [0, 0, 0], None, [], [
        box("PushL", [-1.2, 0, 0.6], [0.2, 0.25, 1.3], YEL),
        box("PushR", [1.2, 0, 0.6], [0.2, 0.25, 1.3], YEL), blade])
    body = O("Body", [0, 0.9, -0.3], None, None, [], [
        box("Hood", [0, 0.35, 0.6], [1.6, 0.75, 1.8], YEL),
        box("Stack", [0.5, 0.95, 0.9], [0.14, 0.5, 0.14], DARK),
        O("CabMount", [0, 0.0, -0.9], None, None, [], [cab([0, 0, 0], (1.6, 1.4, 1.3))]),
        beacon([0, 1.5, -0.9])])
    op = O("Operator", comps=[C("BullDozerControls", arm="Arm", hand="Arm/Blade",
                                minArm=-12, maxArm=14, minHand=-20, maxHand=20, value=[0.4, 0, 0])])
    prefab("Bulldozer", O("Bulldozer", layer="Machine", comps=comps,
                          kids=tracks(3.6, 2.0) + wheels + [body, arm, op]))


def truck_base(name, mass, length=6.0, color=YEL, r=0.5):
    comps, wheels = vehicle(mass, [0, 1.0, 0], [2.3, 1.0, length], [[-1.05, r, length / 2 - 1.0],
                            [1.05, r, length / 2 - 1.0], [-1.05, r, -length / 2 + 1.1],
                            [1.05, r, -length / 2 + 1.1]], r, max_speed=8, accel=3, width=0.45)
    kids = wheels + [
        box("Frame", [0, 0.95, 0], [2.2, 0.5, length], DARK),
        O("CabMount", [0, 1.2, length / 2 - 0.8], None, None, [], [cab([0, 0, 0], (2.3, 1.6, 1.5))]),
        box("Bumper", [0, 0.85, length / 2 + 0.05], [2.3, 0.3, 0.12], STEEL),
        beacon([0.6, 2.95, length / 2 - 0.8]),
    ]
    for k in kids:
        if k["name"] == "CabMount":
            for part in k["children"][0]["children"]:
                if part["name"] == "Shell":
                    part["components"][0]["fields"]["color"] = color
    return comps, kids


def driller():
    comps, kids = truck_base("Driller", 9000)
    drill = O("Drill", [0, 4.2, 0], [0, 0, 0], None, [], [
        box("Head", [0, 0, 0], [0.6, 0.6, 0.6], ORG),
        O("Bit", [0, -1.6, 0], None, None, [C("WheelMover", Y=True, turnSpeed=15)],
          [cyl("Rod", [0, 0, 0], 0.16, 2.6, STEEL), box("Flute", [0.1, 0, 0], [0.06, 2.4, 0.06], DARK)])])
    arm = O("Arm", [0, 1.3, -1.2], [0, 0, 0], None, [], [
        box("Mast", [0, 2.3, 0], [0.35, 4.6, 0.35], YEL),
        box("MastRail", [0, 2.3, 0.2], [0.12, 4.4, 0.06], STEEL), drill])
    op = O("Operator", comps=[C("Driller", arm="Arm", drill="Arm/Drill", arm_min_limit=-35,
                                arm_max_limit=35, drill_min_limit=-25, drill_max_limit=25,
                                movement_speed=0.5, arm_ver="DrillArm", drill_hor="DrillSwing",
                                drill_ver="DrillPitch")])
    prefab("Driller", O("Driller", layer="Machine", comps=comps,
                        kids=kids + [box("Deck", [0, 1.25, -1.2], [2.2, 0.1, 3.2], STEEL), arm, op]))


def tipper():
    comps, kids = truck_base("TippingTruck", 7000, color=ORG)
    # The body turns about the hinge frame's local Z, which the frame lays across the truck.
    bed = O("Bed", [0, 0, 0], [0, -90, 0], None,
            [C("Rigidbody", isKinematic=True),
             C("BoxCollider", center=[0, 0.1, 1.7], size=[2.2, 0.2, 3.4])],
            [box("Floor", [0, 0.1, 1.7], [2.2, 0.2, 3.4], YEL),
             O("WallL", [-1.05, 0.6, 1.7], None, [0.1, 1.0, 3.4], [mesh("box", YEL), C("BoxCollider")]),
             O("WallR", [1.05, 0.6, 1.7], None, [0.1, 1.0, 3.4], [mesh("box", YEL), C("BoxCollider")]),
             O("WallFront", [0, 0.7, 3.35], None, [2.2, 1.2, 0.1], [mesh("box", YEL), C("BoxCollider")])])
    door = O("Door", [0, 1.1, 0.0], [0, 0, 0], None, [C("Rigidbody", isKinematic=True)], [
        O("Gate", [0, 0, 0], [0, -90, 0], None, [], [
            O("Plate", [0, -0.5, -0.05], None, [2.2, 1.0, 0.1], [mesh("box", ORG), C("BoxCollider")])])])
    sand = O("Sand", [0, 0.3, -0.4], [150, 0, 0], None,
             [C("ParticleSystem", maxParticles=0, rateOverTime=120, startLifetime=1.2, startSpeed=2.5,
                startSize=0.25, startColor=SOIL, gravityModifier=1, spreadAngle=25)], active=False)
    # A hand's breadth above the chassis, so the tipping parts never touch the truck they ride.
    hinge = O("Hinge", [0, 1.62, -2.9], [0, 90, 0], None, [], [
        O("Body", [0, 0, 0], [0, 0, 0], None, [], [bed, door, sand])])
    op = O("Operator", comps=[C("Loader", body="Hinge/Body", door="Hinge/Body/Door",
                                sandParticles="Hinge/Body/Sand", minBody=-45, maxBody=0)])
    # The loader stays on while the truck is not being driven, so a tipped body comes down.
    prefab("TippingTruck", O("TippingTruck", layer="Machine", comps=comps, kids=kids + [hinge, op]))


def mixer():
    comps, kids = truck_base("MixerTruck", 9000, color=WHITE)
    drum = O("Drum", [0, 2.6, -0.8], [0, -90, -12], None, [], [
        cyl("Barrel", [0, 0, 0], 2.0, 3.8, ORG, rot=[0, 0, 90]),
        box("Stripe", [0, 0, 0.98], [3.6, 0.3, 0.06], WHITE),
        box("Stripe2", [0, 0, -0.98], [3.6, 0.3, 0.06], WHITE)])
    stream = O("Stream", [0, -0.05, -1.25], [100, 0, 0], None,
               [C("ParticleSystem", maxParticles=0, rateOverTime=80, startLifetime=1.0, startSpeed=2,
                  startSize=0.22, startColor=CONCRETE, gravityModifier=1, spreadAngle=10,
                  emissionEnabled=False)])
    chute = O("Chute", [0, 1.9, -3.0], [0, 0, 0], None, [], [
        O("Frame", [0, 0, 0], [0, 90, 0], None, [], [
            box("Trough", [0, 0, -0.7], [0.5, 0.12, 1.4], STEEL)]),
        stream])
    arm = O("DeliveryArm", [0.05, 0.8, -1.2], [0, 90, 90], None, [], [
        box("Boom", [1.2, 0, 0], [2.4, 0.18, 0.18], YEL), box("Pipe", [1.2, -0.14, 0], [2.4, 0.08, 0.08], DARK)])
    mount = O("ArmMount", [0, 1.4, -2.6], None, None, [], [arm])
    op = O("Operator", comps=[C("Mixture", body="Chute", body2="Drum", body3="ArmMount/DeliveryArm",
                                particle="Chute/Stream", minBody=-35, maxBody=0)])
    prefab("MixerTruck", O("MixerTruck", layer="Machine", comps=comps, kids=kids + [
        box("Deck", [0, 1.25, -0.8], [2.2, 0.1, 4.2], STEEL), drum, chute, mount, op]))


def forklift():
    comps, wheels = vehicle(3000, [0, 0.7, -0.4], [1.4, 0.9, 2.2], [[-0.6, 0.32, 0.5], [0.6, 0.32, 0.5],
                            [-0.6, 0.32, -1.1], [0.6, 0.32, -1.1]], 0.32, max_speed=3, accel=2)
    forks = O("Forks", [0, 0.0, 0], None, None,
              [C("Rigidbody", isKinematic=True)],
              [O("TineL", [-0.3, 0.03, 0.6], None, [0.12, 0.06, 1.1], [mesh("box", STEEL), C("BoxCollider")]),
               O("TineR", [0.3, 0.03, 0.6], None, [0.12, 0.06, 1.1], [mesh("box", STEEL), C("BoxCollider")]),
               box("Back", [0, 0.5, 0.05], [1.0, 1.0, 0.08], DARK)])
    mast = O("Mast", [0, 0.1, 0.75], None, None, [], [
        box("RailL", [-0.45, 1.25, 0], [0.1, 2.5, 0.12], YEL), box("RailR", [0.45, 1.25, 0], [0.1, 2.5, 0.12], YEL),
        box("Top", [0, 2.45, 0], [1.0, 0.1, 0.12], YEL), forks])
    body = O("Body", [0, 0, 0], None, None, [], [
        box("Chassis", [0, 0.75, -0.4], [1.3, 0.7, 2.2], ORG),
        box("Weight", [0, 0.9, -1.45], [1.3, 0.8, 0.3], DARK),
        O("Guard", [0, 1.1, -0.4], None, None, [], [
            box("PostFL", [-0.55, 0.6, 0.5], [0.07, 1.2, 0.07], DARK), box("PostFR", [0.55, 0.6, 0.5], [0.07, 1.2, 0.07], DARK),
            box("PostBL", [-0.55, 0.6, -0.6], [0.07, 1.2, 0.07], DARK), box("PostBR", [0.55, 0.6, -0.6], [0.07, 1.2, 0.07], DARK),
            box("Roof", [0, 1.22, -0.05], [1.2, 0.06, 1.2], ORG), box("Seat", [0, 0.1, -0.3], [0.5, 0.2, 0.5], DARK)]),
        beacon([0, 2.45, -0.45])])
    op = O("Operator", comps=[C("PalletJack", lifter="Mast/Forks", moveSpeed=0.8, minHand=0, maxHand=2.0)])
    prefab("Forklift", O("Forklift", layer="Machine", comps=comps, kids=wheels + [body, mast, op]))


def road_roller():
    comps, wheels = vehicle(8000, [0, 0.9, -0.6], [1.9, 1.0, 2.6], [[-0.7, 0.6, 1.4], [0.7, 0.6, 1.4],
                            [-0.8, 0.55, -1.5], [0.8, 0.55, -1.5]], 0.6, max_speed=3, accel=1.5)
    for w in wheels[:2]:  # the drum stands in for the front wheels
        w["components"] = []
    front = O("Front", [0, 0.6, 1.4], None, None, [], [
        box("Yoke", [0, 0.55, 0], [2.2, 0.2, 0.5], YEL),
        box("ArmL", [-1.05, 0.2, 0], [0.12, 0.7, 0.4], YEL), box("ArmR", [1.05, 0.2, 0], [0.12, 0.7, 0.4], YEL),
        O("Drum", [0, 0, 0], None, None, [C("WheelMover", X=True, turnSpeed=0)],
          [cyl("Roller", [0, 0, 0], 1.2, 1.95, STEEL, rot=[0, 0, 90])])])
    body = O("Body", [0, 0, 0], None, None, [], [
        box("Engine", [0, 1.2, -0.9], [1.8, 1.0, 2.0], YEL),
        O("CabMount", [0, 1.7, -0.6], None, None, [], [cab([0, 0, 0], (1.4, 1.2, 1.2))]),
        beacon([0, 2.95, -0.6])])
    helper = O("Heading", [0, 0, 0])
    prefab("RoadRoller", O("RoadRoller", layer="Machine", comps=comps + [
        C("RoadRoller", wheel="WheelFL", roller="Front", other="Heading")],
        kids=wheels + [front, body, helper]))


def mobile_crane():
    comps, kids = truck_base("MobileCrane", 16000, length=7.0)
    arm3 = O("Arm3", [0, 0, 0], None, None, [], [
        box("Section", [0, 0, 2.6], [0.42, 0.42, 5.2], YEL),
        O("Tip", [0, -0.3, 5.2], None, None, [], [cyl("Sheave", [0, 0, 0], 0.5, 0.15, DARK, rot=[0, 0, 90])]),
        O("Rope", [0, -0.35, 5.2], comps=[
            C("Rope", linkCount=8, linkLength=0.5, linkMass=3, minLinks=3, maxLinks=36, resizable=True,
              endAnchor=[0, 0.3, 0]),
            C("RopeController", minJointCount=3, maxSpeed=1.5, acceleration=2, dampening=1),
            C("RopeView", thickness=0.06)])])
    arm2 = O("Arm2", [0, 0, 0], None, None, [], [box("Section", [0, 0, 2.7], [0.55, 0.55, 5.4], ORG), arm3])
    boom = O("Boom", [0, 1.0, -0.6], [-25, 0, 0], None, [], [
        box("Base", [0, 0, 2.8], [0.7, 0.7, 5.6], YEL), arm2])
    body = O("Body", [0, 1.5, -1.6], None, None, [], [
        box("Deck", [0, 0.2, -0.4], [2.2, 0.4, 2.6], YEL),
        box("Counterweight", [0, 0.7, -1.4], [2.0, 0.8, 0.6], DARK),
        O("CabMount", [0.75, 0.4, 0.6], None, None, [], [cab([0, 0, 0], (0.8, 1.2, 1.0))]), boom])
    op = O("Operator", comps=[C("PointerEvents")])  # keeps the picker's shape; the crane is gated by driving
    comps.append(C("MobileCrane", body="Body", lBow="Body/Boom", arm2="Body/Boom/Arm2",
                   arm3="Body/Boom/Arm2/Arm3", minBody=-150, maxBody=150, minLBow=-60, maxLBow=-5,
                   maxArmEx=0.0, minArmEx=4.5, Rope="Body/Boom/Arm2/Arm3/Rope",
                   speedY=[0, 0.4, 0], speedX=[0.3, 0, 0], armspeed=[0, 0, 0.04]))
    prefab("MobileCrane", O("MobileCrane", tag="Moblie Crane", layer="Machine", comps=comps,
                            kids=kids + [box("Outriggers", [0, 0.9, -1.6], [3.4, 0.25, 0.4], STEEL), body, op]))


def mobile_cran():
    comps, kids = truck_base("MobileCran", 12000, length=6.5, color=ORG)
    rod = O("Rod", [0, 0.3, 0], [-50, 0, 0], None, [], [
        box("Jib", [0, 0, 2.5], [0.45, 0.45, 5.0], YEL),
        O("Tip", [0, -0.3, 5.0])])
    body = O("Body", [0, 1.5, -1.3], None, None, [], [
        box("Deck", [0, 0.15, 0], [2.0, 0.3, 2.2], ORG), box("Counterweight", [0, 0.55, -0.9], [1.8, 0.6, 0.5], DARK),
        O("RodBase", [0, 0.35, 0.4], None, None, [], [rod])])
    op = O("Operator", comps=[C("MobileCran", body="Body", lBow="Body/RodBase", cranRod="Body/RodBase/Rod",
                                position="Body/RodBase/Rod/Tip", minBody=-120, maxBody=120,
                                minrod=0.7, maxrod=1.6, bodycontroll="CranBody",
                                RopeTrollycontroll="CranRod", ropecontroll="CranRope",
                                RopeExtensionSpeed=1, RopeShortenSpeed=0.5)])
    prefab("MobileCran", O("MobileCran", layer="Machine", comps=comps, kids=kids + [body, op]))


def tower_crane():
    mast = [box("Mast%d" % i, [0, 1.5 + 3 * i, 0], [1.6, 3.0, 1.6], YEL) for i in range(10)]
    braces = [box("Brace%d" % i, [0, 1.5 + 3 * i, 0.81], [1.5, 0.12, 0.04], DARK, rot=[0, 0, 40])
              for i in range(10)]
    jib = O("Jib", [0, 30.5, 0], None, None, [], [
        box("Arm", [0, 0.6, 27], [1.2, 1.2, 58], YEL),
        box("Counter", [0, 0.6, -7], [1.2, 1.0, 14], YEL),
        box("Weight", [0, 0, -12], [2.0, 1.6, 3], CONCRETE),
        box("Top", [0, 3.8, 0], [1.0, 6.0, 1.0], YEL),
        O("CabMount", [1.2, -0.4, 1.0], None, None, [], [cab([0, 0, 0], (1.3, 1.5, 1.4))]),
        O("Trolley", [0, -0.2, 20], None, None, [], [
            box("Carriage", [0, 0, 0], [1.4, 0.5, 1.4], ORG),
            O("Rope", [0, -0.4, 0], comps=[
                C("Rope", linkCount=14, linkLength=1.0, linkMass=5, minLinks=3, maxLinks=30, resizable=True,
                  endAnchor=[0, 0.35, 0], linkRadius=0.05),
                C("RopeController", minJointCount=3, maxSpeed=2.5, acceleration=3, dampening=1),
                C("RopeView", thickness=0.08)])]),
        box("Light", [0, 7.0, 0], [0.3, 0.3, 0.3], RED)])
    op = O("Operator")
    prefab("TowerCrane", O("TowerCrane", layer="Machine",
                           kids=[box("Foot", [0, 0.3, 0], [4, 0.6, 4], CONCRETE)] + mast + braces + [jib, op]))


def gantry_crane():
    rails = [box("Rail%s" % s, [x, 0.1, 0], [0.3, 0.2, 26], STEEL) for s, x in (("L", -6), ("R", 6))]
    rope = O("Rope", [0, -0.3, 0], None, [1, 3, 1], [], [
        cyl("Cable", [0, -1, 0], 0.08, 2, DARK), O("End", [0, -2, 0])])
    gantry = O("Gantry", [0, 0, 0], None, None, [], [
        box("LegL", [-6, 4.5, 0], [0.6, 9, 0.8], YEL), box("LegR", [6, 4.5, 0], [0.6, 9, 0.8], YEL),
        box("Beam", [0, 9.3, 0], [13, 0.8, 1.0], YEL),
        box("BogieL", [-6, 0.4, 0], [0.8, 0.6, 2.4], DARK), box("BogieR", [6, 0.4, 0], [0.8, 0.6, 2.4], DARK),
        O("Trolley", [0, 8.7, 0], None, None, [], [box("Carriage", [0, 0.2, 0], [1.4, 0.6, 1.6], ORG), rope])])
    op = O("Operator", comps=[C("ShipBuildingCrane", body1="Gantry", body2="Gantry/Trolley",
                                rope="Gantry/Trolley/Rope", followpoint="Gantry/Trolley/Rope/End",
                                body1_min=[0, 0, -10], body1_max=[0, 0, 10], body2_min=[-5, 8.7, 0],
                                body2_max=[5, 8.7, 0], rope_min=[1, 0.5, 1], rope_max=[1, 4, 1],
                                rope_direction=[0, 1, 0], speed=3, body1_axis="GantryTravel",
                                body2_axis="GantryTrolley", rope_axis="GantryHoist")])
    prefab("GantryCrane", O("GantryCrane", layer="Machine", kids=rails + [gantry, op]))


def sawmill():
    s = 40.0  # the saw's own units: its carriage travels from -0.0956 to 0.0992 of them
    blade = O("Blade", [0.001196633, 0.01719581, -0.0009198475], None, None, [], [
        O("Disc", [0, 0, 0], [0, 0, 90], None, [C("WheelMover", Y=True, turnSpeed=20)],
          [cyl("Steel", [0, 0, 0], 1.3 / s, 0.04 / s, STEEL), box("Tooth", [0.6 / s, 0, 0], [0.1 / s, 0.05 / s, 0.1 / s], DARK)])])
    cutter = O("Cutter", [-0.0004100525, 0.0332502, 0.0992], None, None, [], [
        blade, box("Bridge", [0, 0.03, 0], [2.6 / s, 0.2 / s, 0.5 / s], ORG),
        box("PostL", [-1.2 / s, 0.0, 0], [0.15 / s, 1.3 / s, 0.3 / s], ORG),
        box("PostR", [1.2 / s, 0.0, 0], [0.15 / s, 1.3 / s, 0.3 / s], ORG)])
    frame = O("SawFrame", [0, 0, 0], None, [s, s, s], [], [cutter])
    dust = O("Dust", [0, 1.1, 0], [-60, 0, 0], None,
             [C("ParticleSystem", maxParticles=300, rateOverTime=60, startLifetime=1.2, startSpeed=1.5,
                startSize=0.15, startColor=[0.85, 0.75, 0.55, 1], gravityModifier=0.3, spreadAngle=40)],
             active=False)
    log = O("tree", [0, 1.05, 0], [90, 0, 0], None, [], [cyl("Bark", [0, 0, 0], 0.6, 7.0, [0.45, 0.3, 0.18, 1]),
                                                         cyl("EndA", [0, 3.51, 0], 0.5, 0.02, WOOD)])
    planks = [box("Planks%d" % i, [0, 0.85 + 0.12 * i, 0], [0.9, 0.1, 7.0], WOOD) for i in (1, 2)]
    for p in planks:
        p["active"] = False
    table = [box("Table", [0, 0.35, 0], [1.4, 0.7, 8.4], STEEL),
             box("RailL", [-1.2, 0.35, 0], [0.15, 0.7, 8.4], DARK), box("RailR", [1.2, 0.35, 0], [0.15, 0.7, 8.4], DARK),
             box("Shed", [0, 4.2, 0], [3.6, 0.2, 9.4], ORG), box("ShedPostA", [-1.7, 2.1, 4.5], [0.2, 4.2, 0.2], DARK),
             box("ShedPostB", [1.7, 2.1, 4.5], [0.2, 4.2, 0.2], DARK), box("ShedPostC", [-1.7, 2.1, -4.5], [0.2, 4.2, 0.2], DARK),
             box("ShedPostD", [1.7, 2.1, -4.5], [0.2, 4.2, 0.2], DARK)]
    prefab("Sawmill", O("Sawmill", layer="Machine", comps=[C("WoodCutter", Cutter="SawFrame/Cutter", Dust="Dust",
                         woodenBlock1="Planks1", woodenBlock2="Planks2")],
                        kids=table + [frame, dust, log] + planks))


# --- Bay signs ---------------------------------------------------------------------------------

FONT = {  # 5 x 7, rows top to bottom
    "A": "01110 10001 10001 11111 10001 10001 10001", "B": "11110 10001 10001 11110 10001 10001 11110",
    "C": "01111 10000 10000 10000 10000 10000 01111", "D": "11110 10001 10001 10001 10001 10001 11110",
    "E": "11111 10000 10000 11110 10000 10000 11111", "F": "11111 10000 10000 11110 10000 10000 10000",
    "G": "01111 10000 10000 10011 10001 10001 01111", "H": "10001 10001 10001 11111 10001 10001 10001",
    "I": "11111 00100 00100 00100 00100 00100 11111", "J": "00111 00010 00010 00010 00010 10010 01100",
    "K": "10001 10010 10100 11000 10100 10010 10001", "L": "10000 10000 10000 10000 10000 10000 11111",
    "M": "10001 11011 10101 10101 10001 10001 10001", "N": "10001 11001 10101 10011 10001 10001 10001",
    "O": "01110 10001 10001 10001 10001 10001 01110", "P": "11110 10001 10001 11110 10000 10000 10000",
    "R": "11110 10001 10001 11110 10100 10010 10001", "S": "01111 10000 10000 01110 00001 00001 11110",
    "T": "11111 00100 00100 00100 00100 00100 00100", "U": "10001 10001 10001 10001 10001 10001 01110",
    "V": "10001 10001 10001 10001 10001 01010 00100", "W": "10001 10001 10001 10101 10101 10101 01010",
    "X": "10001 10001 01010 00100 01010 10001 10001", "Y": "10001 10001 01010 00100 00100 00100 00100",
    "Q": "01110 10001 10001 10001 10101 10010 01101", "Z": "11111 00001 00010 00100 01000 10000 11111",
    " ": "00000 00000 00000 00000 00000 00000 00000", "-": "00000 00000 00000 01110 00000 00000 00000",
}


def write_png(path, width, height, rows):
    raw = bytearray()
    for row in rows:
        raw.append(0)
        for r, g, b in row:
            raw += bytes((r, g, b, 255))

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    png = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0))
    png += chunk(b"IDAT", zlib.compress(bytes(raw), 9)) + chunk(b"IEND", b"")
    with open(path, "wb") as f:
        f.write(png)


def sign_texture(key, text):
    """Dark letters on machine yellow with a dark border, 256 x 64."""
    w, h, px = 256, 64, 5
    bg, ink = (245, 190, 40), (30, 30, 32)
    rows = [[bg] * w for _ in range(h)]
    for y in range(h):
        for x in range(w):
            if x < 4 or y < 4 or x >= w - 4 or y >= h - 4:
                rows[y][x] = ink
    scale = px if len(text) * 6 * px <= w - 16 else max(2, (w - 16) // (len(text) * 6))
    tw = len(text) * 6 * scale - scale
    x0, y0 = (w - tw) // 2, (h - 7 * scale) // 2
    for i, ch in enumerate(text):
        glyph = FONT.get(ch, FONT[" "]).split()
        for gy, line in enumerate(glyph):
            for gx, bit in enumerate(line):
                if bit == "1":
                    for dy in range(scale):
                        for dx in range(scale):
                            rows[y0 + gy * scale + dy][x0 + (i * 6 + gx) * scale + dx] = ink
    # PNG rows run top to bottom; the engine's uv (0, 0) is the bottom left, as in the file's last row.
    path = os.path.join(ROOT, "textures", "yard", "sign_%s.png" % key)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    write_png(path, w, h, rows)
    return "textures/yard/sign_%s.png" % key


# --- The on-screen controls --------------------------------------------------------------------

def ui(name, amin, amax, pivot, size, pos, comps=(), kids=(), active=None):
    o = O(name, comps=[C("RectTransform", anchorMin=amin, anchorMax=amax, pivot=pivot,
                         sizeDelta=size, anchoredPosition=pos)] + list(comps), kids=kids, layer="UI")
    if active is not None:
        o["active"] = active
    return o


def text(name, words, size=22, align=4, amin=(0, 0), amax=(1, 1), pivot=(0.5, 0.5), box=(0, 0), pos=(0, 0),
         color=WHITE):
    return ui(name, list(amin), list(amax), list(pivot), list(box), list(pos),
              [C("Text", text=words, fontSize=size, alignment=align, color=color, raycastTarget=False)])


BTN = [170, 50]


def slot(col, row):
    """Bottom-right grid of the control panel: column 0 is the rightmost."""
    return [-24 - col * (BTN[0] + 10), 24 + row * (BTN[1] + 10)]


def hold(name, label, axis, value, col, row, color=(0.15, 0.25, 0.5, 0.85)):
    return ui(name, [1, 0], [1, 0], [1, 0], BTN, slot(col, row),
              [C("Image", color=list(color)), C("HoldButton", axis=axis, value=value)],
              [text("Text", label, 20)])


def press(name, label, calls, col, row, action=None, color=(0.75, 0.35, 0.1, 0.9), extra=()):
    comps = [C("Image", color=list(color)), C("Button", onClick=calls)]
    if action:
        comps.append(C("ButtonShortcut", action=action))
    return ui(name, [1, 0], [1, 0], [1, 0], BTN, slot(col, row), comps + list(extra), [text("Text", label, 20)])


def pointer(name, label, down, up, key, col, row):
    return ui(name, [1, 0], [1, 0], [1, 0], BTN, slot(col, row),
              [C("Image", color=[0.15, 0.25, 0.5, 0.85]), C("Button"),
               C("PointerEvents", onPointerDown=down, onPointerUp=up, key=key)],
              [text("Text", label, 20)])


def call(target, component, method, arg=None):
    c = {"target": target, "component": component, "method": method}
    if arg is not None:
        c["arg"] = arg
    return c


def axis_pair(name, label_minus, label_plus, axis, key_minus, key_plus, row, readout=None):
    """Two hold buttons on one axis, -1 on the left, +1 on the right."""
    return [hold(name + "Minus", "%s [%s]" % (label_minus, key_minus), axis, -1, 1, row),
            hold(name + "Plus", "%s [%s]" % (label_plus, key_plus), axis, 1, 0, row)]


def readout(name, label, joint, comp, measure, row):
    return ui(name, [1, 1], [1, 1], [1, 1], [300, 26], [-24, -70 - row * 28],
              [C("Text", text=label, fontSize=20, alignment=5, raycastTarget=False),
               C("JointReadout", joint=joint, component=comp, measure=measure, label=label,
                 text="/Canvas/Panels/%s/%s" % ("{panel}", name))])


def panel(name, help_line, controls, keys, readouts=()):
    comps = [C("RectTransform", anchorMin=[0, 0], anchorMax=[1, 1], sizeDelta=[0, 0])]
    comps += [C("VirtualAxisKeys", axis=a, positiveKey=p, negativeKey=n) for a, p, n in keys]
    kids = list(controls)
    for r in readouts:
        r["components"][2]["fields"]["text"] = r["components"][2]["fields"]["text"].replace("{panel}", name)
        kids.append(r)
    kids.append(text("Help", help_line, 18, 6, (0, 0), (0, 0), (0, 0), (760, 56), (16, 16)))
    return O(name, comps=comps, kids=kids, layer="UI", active=False)


# --- The yard ----------------------------------------------------------------------------------

# The jobs of the yard, each a small level of its own (scripts/make_yard_jobs.py builds them):
# the scene and the label of its button in the jobs list.
JOBS = [
    ("YardJobDig", "Dig and dump"),
    ("YardJobFire", "Put out the fire"),
    ("YardJobBlocks", "Place the blocks"),
    ("YardJobFence", "Put up the fence"),
    ("YardJobLogs", "Logs to the factory"),
    ("YardJobCrates", "Load the truck"),
    ("YardJobTrees", "Fell three trees"),
    ("YardJobSawmill", "Saw the logs"),
    ("YardJobPark", "Park the loader"),
]


def jobs_menu():
    """The JOBS button beside the picker's arrows and the list it opens over the yard."""
    button = ui("Jobs", [0, 1], [0, 1], [0, 1], [120, 30], [212, -54],
                [C("Image", color=[0.1, 0.5, 0.35, 0.9]), C("Button", onClick=[call("/Yard", "YardJobsMenu", "Toggle")])],
                [text("Text", "JOBS", 18)])
    rows = [ui("Job%d" % i, [0.5, 1], [0.5, 1], [0.5, 1], [440, 44], [0, -70 - i * 50],
               [C("Image", color=[0.12, 0.14, 0.2, 0.9]), C("Button", onClick=[call("/Yard", "YardJobsMenu", "Open", i)])],
               [text("Text", label, 22)]) for i, (_, label) in enumerate(JOBS)]
    close = ui("Close", [0.5, 0], [0.5, 0], [0.5, 0], [200, 40], [0, 16],
               [C("Image", color=[0.75, 0.35, 0.1, 0.9]), C("Button", onClick=[call("/Yard", "YardJobsMenu", "Hide")])],
               [text("Text", "CLOSE", 20)])
    card = ui("JobList", [0.5, 0.5], [0.5, 0.5], [0.5, 0.5], [500, 140 + 50 * len(JOBS)], [0, 0],
              [C("Image", color=[0.08, 0.16, 0.36, 0.96])],
              [text("Title", "JOBS", 34, 4, (0, 1), (1, 1), (0.5, 1), (0, 50), (0, -8), [1.0, 0.85, 0.3, 1])]
              + rows + [close], active=False)
    return button, card

ROW_A, ROW_B = 8.0, -26.0
COLS = [-72, -48, -24, 0, 24, 48, 72]


def pad(name, x, z, w, d, color, y=0.01):
    return box(name, [x, y, z], [w, 0.02, d], color)


def bay(key, title, x, z, facing_z=1):
    """The bay's floor, its lines and its sign, behind the machine as the camera sees it."""
    tex = sign_texture(key, title)
    sz = z + 17 * facing_z
    return O("Bay" + key, kids=[
        pad("Floor", x, z + 7, 20, 22, [0.62, 0.6, 0.56, 1]),
        pad("LineL", x - 10, z + 7, 0.25, 22, WHITE, 0.02), pad("LineR", x + 10, z + 7, 0.25, 22, WHITE, 0.02),
        box("PostL", [x - 2.6, 1.6, sz], [0.18, 3.2, 0.18], DARK), box("PostR", [x + 2.6, 1.6, sz], [0.18, 3.2, 0.18], DARK),
        box("Board", [x, 3.1, sz + 0.06], [6.0, 1.5, 0.1], DARK),
        O("Sign", [x, 3.1, sz], None, [5.8, 1.36, 1], [mesh("quad", WHITE, tex)]),
    ])


def goal(name, load, at, size, task, panel_name):
    return O(name, at, comps=[C("BayGoal", load=load, size=size, task=task,
                                text="/Canvas/Panels/%s/Goal" % panel_name)])


def goal_text():
    return ui("Goal", [0.5, 1], [0.5, 1], [0.5, 1], [820, 30], [0, -46],
              [C("Text", text="", fontSize=22, color=list(SIGNAL), raycastTarget=False)])


def place(name, prefab_name, at, rot=None, overrides=None):
    o = {"prefab": "machines/" + prefab_name, "name": name, "position": at}
    if rot:
        o["rotation"] = rot
    if overrides:
        o["overrides"] = overrides
    return o


def crate(name, at, size, color, mass, tag="Untagged", comps=()):
    return O(name, at, None, size, [mesh("box", color), C("BoxCollider"), C("Rigidbody", mass=mass, interpolation=1)]
             + list(comps), tag=tag)


def hook(name, at, extra_comps=(), kids=()):
    return O(name, at, comps=[C("Rigidbody", mass=80, interpolation=1, drag=0.5, angularDrag=2),
                              C("SphereCollider", radius=0.3)] + list(extra_comps),
             kids=[ball("Block", [0, 0, 0], 0.6, ORG), box("Shank", [0, -0.4, 0], [0.12, 0.4, 0.12], STEEL),
                   box("Lip", [0, -0.62, 0.12], [0.12, 0.12, 0.3], STEEL)] + list(kids))


def yard():
    machines = []  # (name, path to follow, operator, panel, vehicle, distance, height)
    objects = [
        O("Sun", rot=[50, -30, 0], comps=[C("Light", type="directional", intensity=1.1)]),
        O("Ground", [0, -0.5, -8], None, [260, 1, 130], [mesh("box", [0.5, 0.55, 0.42, 1]), C("BoxCollider")]),
        O("Road", [0, 0.005, -9], None, [190, 0.01, 7], [mesh("box", [0.25, 0.25, 0.27, 1])]),
    ]
    bays, loads, panels = [], [], []

    def add(name, path, operator, pnl, vehicle, dist, height):
        machines.append((name, path, operator, pnl, vehicle, dist, height))

    # Row A --------------------------------------------------------------------------------
    x = COLS[0]
    bays.append(bay("EXC", "EXCAVATOR", x, ROW_A))
    loads.append(crate("ExcavatorCrate", [x, 0.4, ROW_A + 6.6], [0.8, 0.8, 0.8], [0.85, 0.3, 0.2, 1], 200, "PickAble"))
    loads.append(pad("ExcavatorPad", x + 6.5, ROW_A, 4, 4, SIGNAL))
    loads.append(goal("ExcavatorGoal", "/Loads/ExcavatorCrate", [x + 6.5, 4, ROW_A], [4, 10, 4],
                      "Pick the crate [1], then swing it over the green pad", "Excavator"))
    objects.append(place("Excavator", "Excavator", [x, 0, ROW_A], overrides={
        "Operator": {"components": {"ExcavatorControl": {"pickObject": "/Loads/ExcavatorCrate"}}}}))
    panels.append(panel("Excavator", "Drive W A S D.  Hold the buttons or the keys to work the joints.", [
        *axis_pair("Body", "SLEW L", "SLEW R", "ExcvatorBody", "Q", "E", 0),
        *axis_pair("Boom", "BOOM DN", "BOOM UP", "ExcvatorArm", "F", "R", 1),
        *axis_pair("Arm", "ARM IN", "ARM OUT", "ExcvatorForeArm", "G", "T", 2),
        *axis_pair("Bucket", "CURL", "DUMP", "ExcvatorHand", "H", "Y", 3),
        press("Pick", "PICK [1]", [call("/Excavator/Operator", "ExcavatorControl", "PickObject")], 0, 4, "machine_1"),
        press("Collider", "BUCKET ON [2]", [call("/Excavator/Operator", "ExcavatorControl", "EnableCollider")], 1, 4, "machine_2"),
        goal_text()],
        [("ExcvatorBody", "E", "Q"), ("ExcvatorArm", "R", "F"), ("ExcvatorForeArm", "T", "G"), ("ExcvatorHand", "Y", "H")],
        [readout("BodyAngle", "Slew", "/Excavator/Turret", 1, 0, 0),
         readout("BoomAngle", "Boom", "/Excavator/Turret/Frame/Boom", 2, 0, 1),
         readout("ArmAngle", "Arm", "/Excavator/Turret/Frame/Boom/Arm", 2, 0, 2),
         readout("BucketAngle", "Bucket", "/Excavator/Turret/Frame/Boom/Arm/Bucket", 2, 0, 3)]))
    add("Excavator", "/Excavator", "/Excavator/Operator", "/Canvas/Panels/Excavator", "/Excavator", 13, 5)

    x = COLS[1]
    bays.append(bay("CEX", "COMPACT DIGGER", x, ROW_A))
    for i in range(4):
        loads.append(crate("CompactSoil%d" % i, [x - 1.2 + 0.8 * i, 0.3, ROW_A + 4.5], [0.6, 0.6, 0.6], SOIL, 60))
    objects.append(place("CompactExcavator", "CompactExcavator", [x, 0, ROW_A]))
    panels.append(panel("CompactExcavator", "Drive W A S D.  The boom hands over to the arm at its stop.", [
        *axis_pair("Boom", "BOOM DN", "BOOM UP", "ExcvatorArm", "F", "R", 0),
        *axis_pair("Bucket", "CURL", "DUMP", "ExcvatorHand", "H", "Y", 1)],
        [("ExcvatorArm", "F", "R"), ("ExcvatorHand", "Y", "H")],
        [readout("BoomAngle", "Boom", "/CompactExcavator/Body/Boom", 0, 0, 0),
         readout("ArmAngle", "Arm", "/CompactExcavator/Body/Boom/Arm", 0, 0, 1),
         readout("BucketAngle", "Bucket", "/CompactExcavator/Body/Boom/Arm/Bucket", 0, 0, 2)]))
    add("Compact excavator", "/CompactExcavator", "/CompactExcavator/Operator", "/Canvas/Panels/CompactExcavator",
        "/CompactExcavator", 9, 3.5)

    x = COLS[2]
    bays.append(bay("CUT", "TREE CUTTER", x, ROW_A))
    for i, dx in enumerate((-4, 0, 4)):
        bays.append(O("Tree%d" % i, [x + dx, 0, ROW_A + 9], kids=[
            cyl("Trunk", [0, 1.5, 0], 0.5, 3, [0.45, 0.3, 0.18, 1]),
            O("Crown", [0, 4.2, 0], None, [2.6, 3.2, 2.6], [mesh("sphere", [0.3, 0.55, 0.28, 1])])]))
    objects.append(place("TreeCutter", "TreeCutter", [x, 0, ROW_A]))
    panels.append(panel("TreeCutter", "Drive W A S D.  The saw head spins on its own.", [
        *axis_pair("Body", "SLEW L", "SLEW R", "CutterBody", "Q", "E", 0),
        *axis_pair("Boom", "BOOM DN", "BOOM UP", "CutterBoom", "F", "R", 1),
        *axis_pair("Arm", "ARM IN", "ARM OUT", "CutterArm", "G", "T", 2)],
        [("CutterBody", "E", "Q"), ("CutterBoom", "R", "F"), ("CutterArm", "T", "G")],
        [readout("BodyAngle", "Slew", "/TreeCutter/Turret", 1, 0, 0),
         readout("BoomAngle", "Boom", "/TreeCutter/Turret/Frame/Boom", 2, 0, 1),
         readout("ArmAngle", "Arm", "/TreeCutter/Turret/Frame/Boom/Arm", 2, 0, 2)]))
    add("Tree cutter", "/TreeCutter", "/TreeCutter/Operator", "/Canvas/Panels/TreeCutter", "/TreeCutter", 13, 5)

    x = COLS[3]
    bays.append(bay("DOZ", "BULLDOZER", x, ROW_A))
    loads.append(crate("DozerSoil", [x, 0.5, ROW_A + 5.0], [1.0, 1.0, 1.0], SOIL, 300))
    loads.append(crate("DozerSoil2", [x + 1.3, 0.5, ROW_A + 5.6], [1.0, 1.0, 1.0], SOIL, 300))
    loads.append(pad("DozerPad", x, ROW_A + 13, 5, 4, SIGNAL))
    loads.append(goal("DozerGoal", "/Loads/DozerSoil", [x, 1, ROW_A + 13], [5, 3, 4],
                      "Lower the blade and push the soil onto the green pad", "Bulldozer"))
    objects.append(place("Bulldozer", "Bulldozer", [x, 0, ROW_A]))
    panels.append(panel("Bulldozer", "Drive W A S D.", [
        *axis_pair("Arm", "LOWER", "RAISE", "BulldozerArm", "F", "R", 0),
        *axis_pair("Blade", "TILT BACK", "TILT FWD", "BulldozerHand", "G", "T", 1), goal_text()],
        [("BulldozerArm", "R", "F"), ("BulldozerHand", "T", "G")],
        [readout("ArmAngle", "Arm", "/Bulldozer/Arm", 0, 0, 0),
         readout("BladeAngle", "Blade", "/Bulldozer/Arm/Blade", 0, 0, 1)]))
    add("Bulldozer", "/Bulldozer", "/Bulldozer/Operator", "/Canvas/Panels/Bulldozer", "/Bulldozer", 11, 4)

    x = COLS[4]
    bays.append(bay("DRL", "DRILL RIG", x, ROW_A))
    for i, dx in enumerate((-2, 0, 2)):
        bays.append(cyl("DrillSpot%d" % i, [x + dx, 0.02, ROW_A + 8], 0.8, 0.02, DARK))
    objects.append(place("Driller", "Driller", [x, 0, ROW_A]))
    panels.append(panel("Driller", "Drive W A S D.  At its stop the mast hands over to the drill head.", [
        *axis_pair("Mast", "MAST FWD", "MAST BACK", "DrillArm", "F", "R", 0),
        *axis_pair("Swing", "SWING L", "SWING R", "DrillSwing", "G", "T", 1)],
        [("DrillArm", "R", "F"), ("DrillSwing", "T", "G")],
        [readout("MastAngle", "Mast", "/Driller/Arm", 0, 0, 0),
         readout("DrillPitch", "Drill pitch", "/Driller/Arm/Drill", 0, 0, 1),
         readout("DrillSwing", "Drill swing", "/Driller/Arm/Drill", 1, 0, 2)]))
    add("Drill rig", "/Driller", "/Driller/Operator", "/Canvas/Panels/Driller", "/Driller", 13, 5)

    x = COLS[5]
    bays.append(bay("TIP", "TIPPING TRUCK", x, ROW_A))
    for i in range(4):
        loads.append(crate("TipSoil%d" % i, [x - 0.5 + (i % 2), 2.13 + 0.55 * (i // 2), ROW_A - 1.6 - 0.6 * (i % 2)],
                           [0.5, 0.5, 0.5], SOIL, 40))
    loads.append(pad("TipPad", x, ROW_A - 4.5, 5, 4, SIGNAL))
    loads.append(goal("TipGoal", "/Loads/TipSoil0", [x, 1, ROW_A - 4.5], [5, 3, 4.5],
                      "Tip the body [1]: the soil goes onto the green pad", "TippingTruck"))
    objects.append(place("TippingTruck", "TippingTruck", [x, 0, ROW_A], overrides={"": {"tag": "Truck"}}))
    panels.append(panel("TippingTruck", "Drive W A S D.  Press TIP again to lower the body.", [
        press("Tip", "TIP [1]", [call("/TippingTruck/Operator", "Loader", "UnloadLoader")], 0, 0, "machine_1"),
        goal_text()], [],
        [readout("BodyAngle", "Body", "/TippingTruck/Hinge/Body", 2, 0, 0)]))
    add("Tipping truck", "/TippingTruck", "", "/Canvas/Panels/TippingTruck", "/TippingTruck", 13, 5)

    x = COLS[6]
    bays.append(bay("MIX", "CONCRETE MIXER", x, ROW_A))
    bays.append(O("Formwork", [x, 0, ROW_A - 6], kids=[
        box("Base", [0, 0.05, 0], [3, 0.1, 3], CONCRETE),
        box("SideA", [0, 0.3, 1.5], [3, 0.6, 0.1], WOOD), box("SideB", [0, 0.3, -1.5], [3, 0.6, 0.1], WOOD),
        box("SideC", [1.5, 0.3, 0], [0.1, 0.6, 3], WOOD), box("SideD", [-1.5, 0.3, 0], [0.1, 0.6, 3], WOOD)]))
    objects.append(place("MixerTruck", "MixerTruck", [x, 0, ROW_A]))
    panels.append(panel("MixerTruck", "Drive W A S D.  ON swings the arm out and spins the drum.", [
        press("On", "ON [1]", [call("/MixerTruck/Operator", "Mixture", "On")], 0, 0, "machine_1"),
        press("Off", "OFF [2]", [call("/MixerTruck/Operator", "Mixture", "off")], 1, 0, "machine_2"),
        ui("Pour", [1, 0], [1, 0], [1, 0], BTN, slot(0, 1),
           [C("Image", color=[0.15, 0.25, 0.5, 0.85]), C("HoldButton", axis="Mixture", value=1),
            C("Button", onClick=[call("/MixerTruck/Operator", "Mixture", "Unload")]),
            C("VirtualAxisKeys", axis="Mixture", positiveKey="3", negativeKey="")],
           [text("Text", "POUR [3]", 20)], active=False)],
        [], [readout("ChuteAngle", "Chute", "/MixerTruck/Chute", 2, 0, 0)]))
    # The buttons the mixer shows and hides are found once the panel exists: see below.
    add("Concrete mixer", "/MixerTruck", "/MixerTruck/Operator", "/Canvas/Panels/MixerTruck", "/MixerTruck", 13, 5)

    # Row B --------------------------------------------------------------------------------
    x = COLS[0]
    bays.append(bay("FRK", "FORKLIFT", x, ROW_B))
    loads.append(O("Pallet", [x, 0, ROW_B + 4.0], comps=[C("Rigidbody", mass=60, interpolation=1)], kids=[
        O("Deck", [0, 0.17, 0], None, [1.2, 0.05, 1.2], [mesh("box", WOOD), C("BoxCollider")]),
        O("RunnerL", [-0.5, 0.07, 0], None, [0.15, 0.14, 1.2], [mesh("box", WOOD), C("BoxCollider")]),
        O("RunnerM", [0, 0.07, 0], None, [0.15, 0.14, 1.2], [mesh("box", WOOD), C("BoxCollider")]),
        O("RunnerR", [0.5, 0.07, 0], None, [0.15, 0.14, 1.2], [mesh("box", WOOD), C("BoxCollider")]),
        O("Goods", [0, 0.55, 0], None, [1.0, 0.7, 1.0], [mesh("box", [0.35, 0.55, 0.8, 1]), C("BoxCollider")])]))
    loads.append(goal("ForkGoal", "/Loads/Pallet", [x, 1.6, ROW_B + 4.0], [3, 1.6, 6],
                      "Slide the forks under the pallet and lift it up", "Forklift"))
    objects.append(place("Forklift", "Forklift", [x, 0, ROW_B]))
    panels.append(panel("Forklift", "Drive W A S D.  UP and DOWN act while held.", [
        pointer("Up", "UP [R]", [call("/Forklift/Operator", "PalletJack", "UpPointerDown")],
                [call("/Forklift/Operator", "PalletJack", "UpPointerUp")], "R", 0, 1),
        pointer("Down", "DOWN [F]", [call("/Forklift/Operator", "PalletJack", "DownPointerDown")],
                [call("/Forklift/Operator", "PalletJack", "DownPointerUp")], "F", 1, 1),
        *axis_pair("Lift", "LOWER", "LIFT", "PalletHand", "G", "T", 0), goal_text()],
        [("PalletHand", "T", "G")],
        [readout("ForkHeight", "Forks", "/Forklift/Mast/Forks", 1, 1, 0)]))
    add("Forklift", "/Forklift", "/Forklift/Operator", "/Canvas/Panels/Forklift", "/Forklift", 9, 3.5)

    x = COLS[1]
    bays.append(bay("ROL", "ROAD ROLLER", x, ROW_B))
    bays.append(pad("Gravel", x, ROW_B + 10, 4, 14, [0.55, 0.5, 0.45, 1], 0.015))
    objects.append(place("RoadRoller", "RoadRoller", [x, 0, ROW_B]))
    panels.append(panel("RoadRoller", "Drive W A S D: the front drum steers and rolls.", [], []))
    add("Road roller", "/RoadRoller", "", "/Canvas/Panels/RoadRoller", "/RoadRoller", 11, 4)

    x = COLS[2]
    bays.append(bay("MCR", "MOBILE CRANE", x, ROW_B))
    loads.append(crate("Container", [x, 0.75, ROW_B + 9], [2.6, 1.5, 1.4], [0.2, 0.45, 0.75, 1], 600, "PickAble"))
    loads.append(pad("ContainerPad", x + 7, ROW_B + 9, 4, 4, SIGNAL))
    loads.append(O("ContainerZone", [x + 7, 2.5, ROW_B + 9], tag="DropZone", layer="Trigger",
                   comps=[C("BoxCollider", size=[3.5, 5, 3.5], isTrigger=True)]))
    loads.append(goal("ContainerGoal", "/Loads/Container", [x + 7, 1, ROW_B + 9], [4, 3, 4],
                      "Lower the hook onto the container, lift it, set it down in the green zone", "MobileCrane"))
    objects.append(place("MobileCrane", "MobileCrane", [x, 0, ROW_B], overrides={
        "Body/Boom/Arm2/Arm3/Rope": {"components": {"Rope": {"endBody": "/MobileCraneHook"}}}}))
    objects.append(hook("MobileCraneHook", [x, 3, ROW_B + 6], kids=[
        O("Grab", [0, -0.95, 0], layer="Trigger", comps=[
            C("BoxCollider", size=[1.4, 0.5, 1.4], isTrigger=True),
            C("AttachOnContact", ropend="/MobileCraneHook", tagToAttach="PickAble", newtag="Carried",
              droptag="DropZone", addnew_rigidboy=True, change_layer=False,
              btnDrop="/Canvas/Panels/MobileCrane/Carrying")])]))
    panels.append(panel("MobileCrane", "Drive W A S D.  The crane works while you sit in the truck.", [
        *axis_pair("Slew", "SLEW L", "SLEW R", "bodycontroll", "Q", "E", 0),
        *axis_pair("Boom", "BOOM UP", "BOOM DN", "LBowRotation", "R", "F", 1),
        *axis_pair("Tele", "EXTEND", "RETRACT", "ArmEx", "T", "G", 2),
        pointer("WinchUp", "HOIST [Y]", [call("/MobileCrane/Body/Boom/Arm2/Arm3/Rope", "RopeController", "UpRope", True)],
                [call("/MobileCrane/Body/Boom/Arm2/Arm3/Rope", "RopeController", "UpRope", False)], "Y", 0, 3),
        pointer("WinchDown", "LOWER [H]", [call("/MobileCrane/Body/Boom/Arm2/Arm3/Rope", "RopeController", "DownRope", True)],
                [call("/MobileCrane/Body/Boom/Arm2/Arm3/Rope", "RopeController", "DownRope", False)], "H", 1, 3),
        ui("Carrying", [0.5, 0], [0.5, 0], [0.5, 0], [520, 40], [0, 90], [C("Image", color=[0.1, 0.5, 0.35, 0.85])],
           [text("Text", "Carrying: lower it into the green zone", 20)], active=False),
        goal_text()],
        [("bodycontroll", "E", "Q"), ("LBowRotation", "F", "R"), ("ArmEx", "G", "T")],
        [readout("SlewAngle", "Slew", "/MobileCrane/Body", 1, 0, 0),
         readout("BoomAngle", "Boom", "/MobileCrane/Body/Boom", 0, 0, 1),
         readout("Arm2", "Section 2", "/MobileCrane/Body/Boom/Arm2", 2, 1, 2),
         readout("Arm3", "Section 3", "/MobileCrane/Body/Boom/Arm2/Arm3", 2, 1, 3)]))
    add("Mobile crane", "/MobileCrane", "", "/Canvas/Panels/MobileCrane", "/MobileCrane", 18, 7)

    x = COLS[3]
    bays.append(bay("MCN", "BOOM TRUCK", x, ROW_B))
    loads.append(O("Log", [x, 0.35, ROW_B + 7], [0, 0, 90], None,
                   [C("Rigidbody", mass=120, interpolation=1), C("CapsuleCollider", radius=0.35, height=4)],
                   [cyl("Bark", [0, 0, 0], 0.7, 4, [0.45, 0.3, 0.18, 1])], tag="PickAble"))
    loads.append(goal("LogGoal", "/Loads/Log", [x, 5, ROW_B + 7], [8, 6, 8],
                      "Lower the hook onto the log: it hooks on for good.  Lift it high", "MobileCran"))
    objects.append(place("MobileCran", "MobileCran", [x, 0, ROW_B], overrides={
        "Operator": {"components": {"MobileCran": {"rope": "/MobileCranRope"}}}}))
    objects.append(O("MobileCranRope", [x, 6, ROW_B], comps=[
        C("Rope", linkCount=8, linkLength=0.5, linkMass=3, minLinks=3, maxLinks=24, resizable=True,
          endBody="/MobileCranHook", endAnchor=[0, 0.3, 0]),
        C("RopeController", minJointCount=3, maxSpeed=1.5, acceleration=2),
        C("RopeView", thickness=0.06)]))
    objects.append(hook("MobileCranHook", [x, 2, ROW_B + 4], [C("Hook")]))
    panels.append(panel("MobileCran", "Drive W A S D.  The boom grows and shrinks.", [
        *axis_pair("Slew", "SLEW R", "SLEW L", "CranBody", "E", "Q", 0),
        *axis_pair("Rod", "SHORTER", "LONGER", "CranRod", "F", "R", 1),
        pointer("WinchUp", "HOIST [Y]", [call("/MobileCranRope", "RopeController", "UpRope", True)],
                [call("/MobileCranRope", "RopeController", "UpRope", False)], "Y", 0, 2),
        pointer("WinchDown", "LOWER [H]", [call("/MobileCranRope", "RopeController", "DownRope", True)],
                [call("/MobileCranRope", "RopeController", "DownRope", False)], "H", 1, 2), goal_text()],
        [("CranBody", "Q", "E"), ("CranRod", "R", "F")],
        [readout("SlewAngle", "Slew", "/MobileCran/Body", 1, 0, 0),
         readout("RodLength", "Boom stretch", "/MobileCran/Body/RodBase/Rod", 1, 2, 1)]))
    add("Boom truck", "/MobileCran", "/MobileCran/Operator", "/Canvas/Panels/MobileCran", "/MobileCran", 15, 6)

    x = COLS[4]
    bays.append(bay("GAN", "GANTRY CRANE", x, ROW_B))
    loads.append(O("SteelPlate", [x + 2, 0.1, ROW_B + 8], None, [2.0, 0.2, 1.4],
                   [mesh("box", [0.42, 0.45, 0.5, 1]), C("BoxCollider"),
                    C("Rigidbody", mass=50, interpolation=1, drag=4, angularDrag=4),
                    C("Magnet", magnet="/GantryMagnet", forceFactor=6000, distance=2.5)]))
    loads.append(goal("PlateGoal", "/Loads/SteelPlate", [x, 4, ROW_B + 8], [14, 4, 24],
                      "Bring the magnet over the plate and lower it: the plate jumps up", "GantryCrane"))
    objects.append(place("GantryCrane", "GantryCrane", [x, 0, ROW_B + 8], overrides={
        "Operator": {"components": {"ShipBuildingCrane": {"cam": "/Main Camera", "follower": "/GantryMagnet"}}}}))
    objects.append(O("GantryMagnet", [x, 4, ROW_B + 8], kids=[
        cyl("Disc", [0, 0, 0], 1.2, 0.3, DARK), box("Eye", [0, 0.3, 0], [0.2, 0.3, 0.2], STEEL)]))
    panels.append(panel("GantryCrane", "The stick (or I J K L) moves the gantry and the trolley as you see them.", [
        ui("Stick", [0, 0], [0, 0], [0.5, 0.5], [200, 200], [170, 210],
           [C("Image", color=[0.1, 0.1, 0.12, 0.5]),
            C("VirtualStick", horizontalAxis="GantryTrolley", verticalAxis="GantryTravel", target=None)],
           [ui("Knob", [0.5, 0.5], [0.5, 0.5], [0.5, 0.5], [70, 70], [0, 0], [C("Image", color=[0.9, 0.9, 0.9, 0.8], raycastTarget=False)])]),
        *axis_pair("Hoist", "RAISE", "LOWER", "GantryHoist", "Y", "H", 0), goal_text()],
        [("GantryTravel", "I", "K"), ("GantryTrolley", "L", "J"), ("GantryHoist", "H", "Y")],
        [readout("Travel", "Gantry", "/GantryCrane/Gantry", 2, 1, 0),
         readout("Trolley", "Trolley", "/GantryCrane/Gantry/Trolley", 0, 1, 1),
         readout("Hoist", "Rope", "/GantryCrane/Gantry/Trolley/Rope", 1, 2, 2)]))
    add("Gantry crane", "/GantryCrane/Gantry", "/GantryCrane/Operator", "/Canvas/Panels/GantryCrane", "", 20, 9)

    x = COLS[5]
    bays.append(bay("SAW", "SAWMILL", x, ROW_B))
    objects.append(place("Sawmill", "Sawmill", [x, 0, ROW_B + 8], overrides={
        "": {"components": {"WoodCutter": {"cutButton": "/Canvas/Panels/Sawmill/Cut"}}}}))
    panels.append(panel("Sawmill", "CUT runs the saw through the log: about 22 seconds.", [
        press("Cut", "CUT [1]", [call("/Sawmill", "WoodCutter", "Cut")], 0, 0, "machine_1")], []))
    add("Sawmill", "/Sawmill", "", "/Canvas/Panels/Sawmill", "", 12, 5)

    x = COLS[6]
    bays.append(bay("TWR", "TOWER CRANE", x, ROW_B))
    for i, dz in enumerate((14, 18)):
        loads.append(crate("ConcreteBlock%d" % i, [x + 1.5 * i - 0.75, 0.5, ROW_B + dz], [1.2, 1.0, 1.2], CONCRETE, 400,
                           "Connect", [C("FixedJoint")]))
    loads.append(pad("BlockPad", x - 12, ROW_B + 16, 4, 4, SIGNAL))
    loads.append(goal("BlockGoal", "/Loads/ConcreteBlock0", [x - 12, 1, ROW_B + 16], [4, 3, 4],
                      "Touch a block with the hook to couple it, carry it to the pad, RELEASE [1]", "TowerCrane"))
    objects.append(place("TowerCrane", "TowerCrane", [x, 0, ROW_B], overrides={
        "Jib/Trolley/Rope": {"components": {"Rope": {"endBody": "/TowerCraneHook"}}},
        "Operator": {"add_components": [C("CraneControll", rotateArm="/TowerCrane/Jib",
                                          extenderArm="/TowerCrane/Jib/Trolley",
                                          rotateSlider="/Canvas/Panels/TowerCrane/Slew",
                                          extendSlider="/Canvas/Panels/TowerCrane/Trolley", speedRote=8,
                                          speedMove=4)]}}))
    objects.append(hook("TowerCraneHook", [x, 12, ROW_B + 20], [C("Connectable", connectedTag="Connect")]))

    def slider(name, label, row, key_minus, key_plus):
        return ui(name, [1, 0], [1, 0], [1, 0], [350, 40], [-24, 24 + row * 60],
                  [C("Image", color=[0.1, 0.1, 0.12, 0.6]), C("Slider", value=0.5),
                   C("SliderKeys", slider="/Canvas/Panels/TowerCrane/" + name, positiveKey=key_plus,
                     negativeKey=key_minus)],
                  [ui("Handle", [0.5, 0], [0.5, 1], [0.5, 0.5], [24, 0], [0, 0], [C("Image", color=list(ORG), raycastTarget=False)]),
                   text("Text", "%s  [%s] [%s]" % (label, key_minus, key_plus), 18)])

    tower = panel("TowerCrane", "Levers: hold a key or drag; RESET [2] sets both to neutral.", [
        slider("Slew", "SLEW", 3, "E", "Q"), slider("Trolley", "TROLLEY", 2, "F", "R"),
        pointer("WinchUp", "HOIST [Y]", [call("/TowerCrane/Jib/Trolley/Rope", "RopeController", "UpRope", True)],
                [call("/TowerCrane/Jib/Trolley/Rope", "RopeController", "UpRope", False)], "Y", 0, 1),
        pointer("WinchDown", "LOWER [H]", [call("/TowerCrane/Jib/Trolley/Rope", "RopeController", "DownRope", True)],
                [call("/TowerCrane/Jib/Trolley/Rope", "RopeController", "DownRope", False)], "H", 1, 1),
        press("Release", "RELEASE [1]", [call("/TowerCraneHook", "Connectable", "Detach")], 0, 0, "machine_1"),
        press("Reset", "RESET [2]", [call("/TowerCrane/Operator", "CraneControll", "Reset")], 1, 0, "machine_2"),
        goal_text()], [],
        [readout("JibAngle", "Jib", "/TowerCrane/Jib", 1, 0, 0),
         readout("TrolleyAt", "Trolley", "/TowerCrane/Jib/Trolley", 2, 1, 1)])
    for k in tower["children"]:
        if k["name"] in ("Slew", "Trolley"):
            k["components"][3]["fields"]["slider"] = "/Canvas/Panels/TowerCrane/" + k["name"]
            k["components"][2]["fields"]["handleRect"] = "/Canvas/Panels/TowerCrane/%s/Handle" % k["name"]
    panels.append(tower)
    add("Tower crane", "/TowerCrane/Jib/Trolley", "/TowerCrane/Operator", "/Canvas/Panels/TowerCrane", "", 30, 6)

    # The mixer's three buttons.
    objects_by_name = {p["name"]: p for p in panels}
    mix = objects_by_name["MixerTruck"]
    for o in objects:
        if o.get("name") == "MixerTruck":
            o["overrides"] = {"Operator": {"components": {"Mixture": {
                "onbtn": "/Canvas/Panels/MixerTruck/On", "offbtn": "/Canvas/Panels/MixerTruck/Off",
                "unloadbtn": "/Canvas/Panels/MixerTruck/Pour"}}}}
    for k in mix["children"]:
        if k["name"] == "Off":
            k["active"] = False

    # Picker -------------------------------------------------------------------------------
    picks = []
    for i, m in enumerate(machines):
        picks.append(ui("Pick%d" % i, [0, 1], [0, 1], [0, 1], [190, 28], [16, -96 - i * 31],
                        [C("Image", color=[0.12, 0.14, 0.2, 0.8]),
                         C("Button", onClick=[call("/Yard", "MachinePicker", "Select", i)])],
                        [text("Text", m[0], 17)]))
    picker_ui = ui("Picker", [0, 0], [1, 1], [0.5, 0.5], [0, 0], [0, 0], [], [
        text("Title", "", 30, 3, (0, 1), (0, 1), (0, 1), (600, 36), (16, -12)),
        ui("Previous", [0, 1], [0, 1], [0, 1], [92, 30], [16, -54],
           [C("Image", color=[0.75, 0.35, 0.1, 0.9]), C("Button", onClick=[call("/Yard", "MachinePicker", "Previous")]),
            C("ButtonShortcut", action="machine_previous")], [text("Text", "< [B]", 18)]),
        ui("Next", [0, 1], [0, 1], [0, 1], [92, 30], [114, -54],
           [C("Image", color=[0.75, 0.35, 0.1, 0.9]), C("Button", onClick=[call("/Yard", "MachinePicker", "Next")]),
            C("ButtonShortcut", action="machine_next")], [text("Text", "[N] >", 18)]),
    ] + picks)
    jobs_button, job_list = jobs_menu()
    picker_ui["children"].append(jobs_button)
    canvas = O("Canvas", layer="UI", comps=[
        C("RectTransform", anchorMin=[0, 0], anchorMax=[1, 1], sizeDelta=[0, 0]),
        C("Canvas", sortingOrder=0, referenceResolution=[1280, 720])],
        kids=[picker_ui, O("Panels", layer="UI", comps=[C("RectTransform", anchorMin=[0, 0], anchorMax=[1, 1],
                                                            sizeDelta=[0, 0])], kids=panels), job_list])
    camera = O("Main Camera", [COLS[0], 5, ROW_A - 13], tag="MainCamera", comps=[
        C("Camera", depth=0, farClipPlane=600, clearColor=[0.62, 0.78, 0.92, 1]),
        C("FollowCamera", target="/Excavator", distance=13, height=5, Angle=15, smooth=0.4)])
    picker = O("Yard", comps=[C("MachinePicker",
        machines=[m[1] for m in machines], operators=[m[2] for m in machines], panels=[m[3] for m in machines],
        vehicles=[m[4] for m in machines], names=[m[0] for m in machines],
        cameraDistances=[float(m[5]) for m in machines], cameraHeights=[float(m[6]) for m in machines],
        followCamera="/Main Camera", title="/Canvas/Picker/Title"),
        C("YardJobsMenu", jobs=[j[0] for j in JOBS], panel="/Canvas/JobList")])
    scene = {"objects": objects + [O("Bays", kids=bays), O("Loads", kids=loads), camera, canvas, picker]}
    with open(os.path.join(ROOT, "scenes", "Yard.json"), "w") as f:
        json.dump(scene, f, indent=1)
        f.write("\n")


if __name__ == "__main__":
    excavator()
    compact_excavator()
    cutter()
    bulldozer()
    driller()
    tipper()
    mixer()
    forklift()
    road_roller()
    mobile_crane()
    mobile_cran()
    tower_crane()
    gantry_crane()
    sawmill()
    yard()
