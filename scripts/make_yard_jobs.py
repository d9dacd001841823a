#!/usr/bin/env python3
"""Builds the jobs of the machine yard: one small level per job (assets/scenes/YardJob*.json)
and the prefabs only they use (assets/prefabs/jobs/).

Standard library only:  python3 scripts/make_yard.py && python3 scripts/make_yard_jobs.py
Each job is a scene of its own with a game controller, a briefing, the level-complete and
game-over panels laid out as in the play scene (copied from GamePlay.json, their buttons sent
to the job's own set-up), the machines from assets/prefabs/machines/ and the task detectors
that stage and judge the job.
"""
import copy
import json
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import make_yard as Y  # noqa: E402
from make_yard import (BLUE, C, CONCRETE, DARK, GLASS, O, ORG, RED, SIGNAL, SOIL, STEEL, WHITE, WOOD,  # noqa: E402
                       YEL, ball, box, call, cyl, hold, mesh, panel, pointer, press, readout, text, ui)

ROOT = Y.ROOT
JOB_SCENES = [j[0] for j in Y.JOBS]
GRASS = [0.5, 0.55, 0.42, 1]
WATER = [0.2, 0.45, 0.7, 0.85]
BARK = [0.45, 0.3, 0.18, 1]
LEAF = [0.3, 0.55, 0.28, 1]
FIRE = [1.0, 0.45, 0.1, 1]


def load(rel):
    with open(os.path.join(ROOT, rel)) as f:
        return json.load(f)


def prefab_tree(name):
    return load(os.path.join("prefabs", "machines", name + ".json"))


def write(rel, obj):
    path = os.path.join(ROOT, rel)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as f:
        json.dump(obj, f, indent=1)
        f.write("\n")


def find(obj, path):
    """The object at a child-name path inside an object tree."""
    for name in path.split("/") if path else []:
        obj = next(k for k in obj.get("children", []) if k.get("name") == name)
    return obj


def comp(obj, kind):
    return next(c for c in obj.get("components", []) if c["type"] == kind)


def trigger(name, pos, size, tag="Untagged", comps=(), kids=(), rot=None, layer="Trigger", center=None, scale=None,
            **extra):
    f = {"size": size, "isTrigger": True}
    if center:
        f["center"] = center
    return O(name, pos, rot, scale, [C("BoxCollider", **f)] + list(comps), kids, tag=tag, layer=layer, **extra)


def pad(name, pos, w, d, color=SIGNAL, y=0.015):
    return box(name, [pos[0], y, pos[1]], [w, 0.02, d], color)


def camera(name, pos, rot=None, follow=None, active=True, **follow_fields):
    comps = [C("Camera", depth=0, farClipPlane=500, clearColor=[0.62, 0.78, 0.92, 1])]
    if follow:
        comps.append(C("FollowCamera", target=follow, **follow_fields))
    o = O(name, pos, rot, None, comps, tag="MainCamera")
    if not active:
        o["active"] = False
    return o


def particles(name, pos, rot, color, rate, speed, size, life, gravity=0.0, spread=20, emitting=True, active=True,
              play=True, maxp=400):
    o = O(name, pos, rot, None, [C("ParticleSystem", maxParticles=maxp, rateOverTime=rate, startSpeed=speed,
                                   startSize=size, startLifetime=life, startColor=color, gravityModifier=gravity,
                                   spreadAngle=spread, emissionEnabled=emitting, playOnAwake=play)])
    if not active:
        o["active"] = False
    return o


def world(size=(120, 120), extra=()):
    return [O("Sun", rot=[50, -30, 0], comps=[C("Light", type="directional", intensity=1.1)]),
            O("Ground", [0, -0.5, 0], None, [size[0], 1, size[1]], [mesh("box", GRASS), C("BoxCollider")])] + list(extra)


# --- The panels of the play scene, sent to the job's set-up -------------------------------------

def play_panels():
    scene = load(os.path.join("scenes", "GamePlay.json"))
    canvas = next(o for o in scene["objects"] if o["name"] == "Canvas")
    kids = {k["name"]: copy.deepcopy(k) for k in canvas["children"]}

    def send(obj, method):
        comp(obj, "Button")["fields"]["onClick"] = [call("/YardJob", "YardJob", method)]

    briefing = kids["Briefing"]
    card = find(briefing, "Card")
    start = find(card, "Close")
    start["name"] = "Start"
    send(start, "btnStart")
    complete = kids["LevelComplete"]
    for name, method in (("Next", "btnNext"), ("Replay", "btnReplay"), ("Menu", "btnYard")):
        send(find(complete, "Card/" + name), method)
    find(complete, "Card/Subtitle")["components"][1]["fields"]["text"] = "Job done, well worked!"
    over = kids["GameOver"]
    for name, method in (("Replay", "btnReplay"), ("Menu", "btnYard")):
        send(find(over, "Card/" + name), method)
    find(over, "Card/Subtitle")["components"][1]["fields"]["text"] = "The job went wrong. Try again!"
    return briefing, complete, over


def popup():
    """The instruction pop-up the detectors switch on with a text of their own."""
    return ui("Instruction", [0.5, 1], [0.5, 1], [0.5, 1], [820, 90], [0, -80],
              [C("Image", color=[0.05, 0.1, 0.26, 0.9], raycastTarget=False)],
              [text("Text", "", 34)], active=False)


def top_bar(title):
    return [
        text("JobTitle", title.upper(), 28, 3, (0, 1), (0, 1), (0, 1), (600, 36), (16, -12)),
        ui("Yard", [0, 1], [0, 1], [0, 1], [120, 32], [16, -54],
           [C("Image", color=[0.75, 0.35, 0.1, 0.9]), C("Button", onClick=[call("/YardJob", "YardJob", "btnYard")])],
           [text("Text", "< YARD", 18)]),
        ui("Brief", [0, 1], [0, 1], [0, 1], [120, 32], [144, -54],
           [C("Image", color=[0.1, 0.5, 0.35, 0.9]), C("Button", onClick=[call("/YardJob", "YardJob", "btnBriefing")])],
           [text("Text", "BRIEFING", 18)]),
    ]


def hud_panel(name, help_line, controls=(), keys=(), readouts=(), active=True):
    """A machine's on-screen controls, as in the yard, shown from the start unless asked."""
    p = panel(name, help_line, list(controls), list(keys), list(readouts))
    p["active"] = active
    return p


def play_controls(obj):
    """The job's own controls take no keyboard focus, as the play scene's: the keys drive and
    work the machines, and Space (the hand brake) must not press a focused button."""
    for c in obj.get("components", []):
        if c["type"] in ("Button", "Slider"):
            c["fields"]["navigable"] = False
    for k in obj.get("children", []):
        play_controls(k)


def job(scene, level, title, task, objects, panels, extra_ui=()):
    """The job's scene: its world and machines, the game controller, the set-up and the canvas."""
    index = JOB_SCENES.index(scene)
    next_job = JOB_SCENES[index + 1] if index + 1 < len(JOB_SCENES) else ""
    briefing, complete, over = play_panels()
    hud = O("Panels", layer="UI", comps=[C("RectTransform", anchorMin=[0, 0], anchorMax=[1, 1], sizeDelta=[0, 0])],
            kids=top_bar(title) + list(panels))
    play_controls(hud)
    canvas = O("Canvas", layer="UI", comps=[
        C("RectTransform", anchorMin=[0, 0], anchorMax=[1, 1], sizeDelta=[0, 0]),
        C("Canvas", sortingOrder=0, referenceResolution=[1280, 720])],
        kids=[hud] + list(extra_ui) + [popup(), briefing, complete, over])
    manager = O("GameManager", comps=[C("GameManager", pnGamePlay="/Canvas/Panels",
                                        pnLevelComplete="/Canvas/LevelComplete", pnGameOver="/Canvas/GameOver")])
    setup = O("YardJob", comps=[C("YardJob", level=level, title=title.upper(), task=task,
                                  briefing="/Canvas/Briefing", briefingTitle="/Canvas/Briefing/Card/Title",
                                  briefingText="/Canvas/Briefing/Card/Text", nextJob=next_job)])
    write(os.path.join("scenes", scene + ".json"),
          {"_note": "Written by scripts/make_yard_jobs.py.", "objects": objects + [manager, setup, canvas]})


def place(name, prefab_name, at, rot=None, overrides=None, **extra):
    o = {"prefab": prefab_name, "name": name, "position": at}
    if rot:
        o["rotation"] = rot
    if overrides:
        o["overrides"] = overrides
    o.update(extra)
    return o


def drive_panel(name, help_line):
    return hud_panel(name, help_line, [text("Goal", "", 22, 4, (0.5, 1), (0.5, 1), (0.5, 1), (820, 30), (0, -46),
                                            SIGNAL)])


# --- A little rotation maths, in the engine's Euler order (roll z, then pitch x, then yaw y) ------

def rot_matrix(e):
    import math
    x, y, z = (math.radians(v) for v in e)
    cx, sx, cy, sy, cz, sz = math.cos(x), math.sin(x), math.cos(y), math.sin(y), math.cos(z), math.sin(z)
    ry = [[cy, 0, sy], [0, 1, 0], [-sy, 0, cy]]
    rx = [[1, 0, 0], [0, cx, -sx], [0, sx, cx]]
    rz = [[cz, -sz, 0], [sz, cz, 0], [0, 0, 1]]
    return mul(mul(ry, rx), rz)


def mul(a, b):
    return [[sum(a[i][k] * b[k][j] for k in range(3)) for j in range(3)] for i in range(3)]


def apply(m, v):
    return [sum(m[i][k] * v[k] for k in range(3)) for i in range(3)]


def transpose(m):
    return [[m[j][i] for j in range(3)] for i in range(3)]


def euler_of(m):
    """Euler angles (x, y, z) of a rotation matrix made as Ry Rx Rz."""
    import math
    x = math.degrees(math.asin(max(-1.0, min(1.0, -m[1][2]))))
    y = math.degrees(math.atan2(m[0][2], m[2][2]))
    z = math.degrees(math.atan2(m[1][0], m[1][1]))
    return [round(x, 3), round(y, 3), round(z, 3)]


def look_rotation(fwd, up=(0, 1, 0)):
    """Euler angles turning +z onto `fwd` with `up` kept up."""
    import math
    f = [v / math.sqrt(sum(c * c for c in fwd)) for v in fwd]
    r = [up[1] * f[2] - up[2] * f[1], up[2] * f[0] - up[0] * f[2], up[0] * f[1] - up[1] * f[0]]
    n = math.sqrt(sum(c * c for c in r))
    r = [c / n for c in r]
    u = [f[1] * r[2] - f[2] * r[1], f[2] * r[0] - f[0] * r[2], f[0] * r[1] - f[1] * r[0]]
    return euler_of([[r[0], u[0], f[0]], [r[1], u[1], f[1]], [r[2], u[2], f[2]]])


# --- Jobs ------------------------------------------------------------------------------------------

def fire_truck():
    comps, kids = Y.truck_base("FireTruck", 8000, color=RED)
    for c in comps:
        if c["type"] == "VehicleController":
            c["fields"]["controlEnabled"] = True
            c["fields"]["maxSpeed"] = 7
    jet = particles("Jet", [0, 0, 1.4], None, [0.75, 0.85, 1.0, 0.9], 160, 12, 0.3, 1.6, gravity=0.6, spread=6,
                    emitting=False, maxp=600)
    cannon = O("Cannon", [0, 2.85, 0.4], None, None, [], [
        cyl("Mount", [0, -0.1, 0], 0.5, 0.3, STEEL),
        cyl("Barrel", [0, 0.1, 0.6], 0.22, 1.4, STEEL, rot=[90, 0, 0]), jet])
    ladder = box("Ladder", [0, 2.65, -1.2], [0.9, 0.1, 3.4], STEEL)
    tank = box("Tank", [0, 1.9, -1.2], [2.1, 1.4, 3.4], RED)
    stripe = box("Stripe", [0, 1.7, -1.2], [2.14, 0.2, 3.44], WHITE)
    return O("FireTruck", tag="Player", layer="Vehicle", comps=comps, kids=kids + [tank, stripe, ladder, cannon])


def job_fire():
    shed = O("Shed", [0, 0, 40], kids=[
        box("Walls", [0, 1.6, 0], [6, 3.2, 5], [0.62, 0.42, 0.3, 1], comps=[C("BoxCollider")]),
        box("Roof", [0, 3.4, 0], [6.6, 0.3, 5.6], DARK), box("Door", [0, 1.1, -2.51], [1.4, 2.2, 0.04], WOOD)])
    fire = O("Fire", [0, 0, 40], kids=[
        particles("Flames", [0, 3.6, 0], [-90, 0, 0], FIRE, 140, 2.6, 1.4, 1.3, gravity=-0.15, spread=35),
        particles("Flames2", [1.8, 2.0, -2.4], [-90, 0, 0], [1.0, 0.7, 0.15, 1], 90, 2.0, 1.0, 1.1, spread=30),
        particles("Flames3", [-1.8, 2.2, -2.4], [-90, 0, 0], [1.0, 0.55, 0.1, 1], 90, 2.0, 1.0, 1.1, spread=30),
        particles("Smoke", [0, 4.5, 0], [-90, 0, 0], [0.25, 0.25, 0.27, 0.7], 25, 1.5, 1.6, 3.5, gravity=-0.05,
                  spread=25),
        O("Glow", [0, 3, -3], comps=[C("Light", type="point", color=[1, 0.55, 0.2, 1], intensity=2)])])
    truck = place("FireTruck", "jobs/FireTruck", [0, 0, 0])
    zone = trigger("FireZone", [0, 1.5, 27], [7, 3, 5], kids=[pad("Mark", [0, 0], 7, 5)],
                   comps=[C("Waterflow", water_thrower="/FireTruck/Cannon", water="/FireTruck/Cannon/Jet",
                            firettruck="/FireTruck", fire="/Fire", truckCamera="/TruckCamera",
                            AnimationCamera="/SprayCamera", fireLookAt="/FireLookAt")])
    # The mark's pad lies on the ground under the zone.
    zone["children"][0]["position"] = [0, -1.485, 0]
    pond = O("Pond", [-14, 0, 18], kids=[
        box("Water", [0, 0.02, 0], [10, 0.04, 14], WATER),
        box("Shore", [0, 0.01, 0], [11.5, 0.02, 15.5], [0.6, 0.55, 0.4, 1]),
        trigger("Hazard", [0, 1, 0], [10, 2, 14], comps=[C("WaterDetector")])])
    objects = world(extra=[
        box("Road", [0, 0.005, 20], [8, 0.01, 50], [0.25, 0.25, 0.27, 1]),
        shed, fire, O("FireLookAt", [0, 3.2, 40]), O("Approach", [0, 0, 16]), pond, truck, zone,
        camera("TruckCamera", [0, 5, -10], follow="/FireTruck", distance=12, height=4, Angle=15, smooth=0.4),
        camera("SprayCamera", [13, 8, 15], look_rotation([-13, -6, 15]), active=False)])
    job("YardJobFire", 0, "Put out the fire",
        "The shed at the end of the road is on fire. Drive the fire truck (W A S D) onto the green mark in "
        "front of it: the cannon does the rest. Keep out of the pond!",
        objects, [drive_panel("FireTruck", "Drive W A S D.")])


def dig_excavator():
    """The yard's excavator with the dig detector on its bucket: the soil it carries as the
    bucket's child 0 and its dust as child 1."""
    e = prefab_tree("Excavator")
    e["name"] = "DigExcavator"
    bucket = find(e, "Turret/Frame/Boom/Arm/Bucket")
    soil = O("Soil", [0.45, -0.05, 0], None, [0.8, 0.5, 1.1], [mesh("sphere", SOIL)], active=False)
    dust = particles("Dust", [0.5, 0.2, 0], [-90, 0, 0], [0.72, 0.6, 0.45, 0.8], 40, 1.5, 0.5, 1.2, gravity=0.2,
                     spread=50, active=False)
    bucket["children"] = [soil, dust] + bucket["children"]
    bucket["components"].append(C("NEWDIGING", GravelPlace="/Truck/Hinge/Body/Bed/GravelPlace", Excavator="."))
    comp(e, "VehicleController")["fields"]["controlEnabled"] = False
    return e


def excavator_panel(root):
    return hud_panel("Excavator", "Hold the buttons or the keys to work the joints.", [
        *Y.axis_pair("Body", "SLEW L", "SLEW R", "ExcvatorBody", "Q", "E", 0),
        *Y.axis_pair("Boom", "BOOM DN", "BOOM UP", "ExcvatorArm", "F", "R", 1),
        *Y.axis_pair("Arm", "ARM IN", "ARM OUT", "ExcvatorForeArm", "G", "T", 2),
        *Y.axis_pair("Bucket", "CURL", "DUMP", "ExcvatorHand", "H", "Y", 3)],
        [("ExcvatorBody", "E", "Q"), ("ExcvatorArm", "R", "F"), ("ExcvatorForeArm", "T", "G"),
         ("ExcvatorHand", "Y", "H")],
        [readout("BodyAngle", "Slew", root + "/Turret", 1, 0, 0),
         readout("BoomAngle", "Boom", root + "/Turret/Frame/Boom", 2, 0, 1),
         readout("ArmAngle", "Arm", root + "/Turret/Frame/Boom/Arm", 2, 0, 2),
         readout("BucketAngle", "Bucket", root + "/Turret/Frame/Boom/Arm/Bucket", 2, 0, 3)])


def job_dig():
    trench = [box("TrenchFloor", [0, 0.012, DIG_Z], [3.0, 0.02, 4.2], [0.3, 0.22, 0.14, 1]),
              box("BankL", [-1.55, 0.5, DIG_Z], [0.5, 1.0, 4.6], SOIL), box("BankR", [1.55, 0.5, DIG_Z], [0.5, 1.0, 4.6], SOIL)]
    for i in range(3):
        y = 0.75 - i * 0.3  # the top layer first: each dig goes deeper
        trench.append(trigger("DigArea%d" % i, [0, y, DIG_Z], [2.6, 0.3, 4.0], tag="DigArea",
                              kids=[box("Soil", [0, 0, 0], [2.6, 0.28, 4.0], SOIL)]))
    # The dump place is the air over the truck's body, as high as the bucket swings; the heap
    # grows on the body's floor.
    heap = O("Heap", [0, -3.4, 0], None, [0.01, 0.01, 0.01], [], [
        O("Mound", [0, 0.5, 0], None, [2.0, 1.4, 3.2], [mesh("sphere", SOIL)])])
    gravel = trigger("GravelPlace", [0, 3.6, 1.7], [2.4, 7.0, 3.6], tag="GravelPlace", kids=[heap], active=False)
    # Parked for good: the bucket swinging over it does not push it away.
    truck = place("Truck", "machines/TippingTruck", TRUCK_AT, [0, 0, 0],
                  {"": {"components": {"Rigidbody": {"constraints": 126}}},
                   "Hinge/Body/Bed": {"add_children": [gravel]}}, tag="Truck")
    objects = world(extra=[
        O("Trench", kids=trench), place("DigExcavator", "jobs/DigExcavator", [0, 0, 0]), truck,
        camera("Camera", [-9, 9, -8], [30, 40, 0])])
    job("YardJobDig", 3, "Dig and dump",
        "Dig the trench in front of the excavator and dump each bucket of soil in the truck beside it: "
        "lower the bucket into the soil, lift it, swing it over the truck's body. Three loads finish the job.",
        objects, [excavator_panel("/DigExcavator")])


def crane_slider(name, label, row, key_minus, key_plus):
    path = "/Canvas/Panels/TowerCrane/" + name
    return ui(name, [1, 0], [1, 0], [1, 0], [350, 40], [-24, 24 + row * 60],
              [C("Image", color=[0.1, 0.1, 0.12, 0.6]), C("Slider", value=0.5, handleRect=path + "/Handle"),
               C("SliderKeys", slider=path, positiveKey=key_plus, negativeKey=key_minus)],
              [ui("Handle", [0.5, 0], [0.5, 1], [0.5, 0.5], [24, 0], [0, 0],
                  [C("Image", color=list(ORG), raycastTarget=False)]),
               text("Text", "%s  [%s] [%s]" % (label, key_minus, key_plus), 18)])


def tower_crane(jib_yaw=0.0, trolley=20.0, rope_links=10):
    """The yard's tower crane with its hook (which couples what it bumps into tagged "Connect"),
    its levers and its winch."""
    rope = "/TowerCrane/Jib/Trolley/Rope"
    crane = place("TowerCrane", "machines/TowerCrane", [0, 0, 0], overrides={
        "Jib": {"rotation": [0, jib_yaw, 0]},
        "Jib/Trolley": {"position": [0, -0.2, trolley]},
        "Jib/Trolley/Rope": {"components": {"Rope": {"endBody": "/Hook", "linkCount": rope_links}}},
        "Operator": {"add_components": [C("CraneControll", rotateArm="/TowerCrane/Jib",
                                          extenderArm="/TowerCrane/Jib/Trolley",
                                          rotateSlider="/Canvas/Panels/TowerCrane/Slew",
                                          extendSlider="/Canvas/Panels/TowerCrane/Trolley", speedRote=5,
                                          speedMove=4)]}})
    import math
    yaw = math.radians(jib_yaw)
    hook_at = [trolley * math.sin(yaw), 30.5 - 0.6 - rope_links - 0.35, trolley * math.cos(yaw)]
    hook = Y.hook("Hook", hook_at, [C("Connectable", connectedTag="Connect")])
    # A job's crane swings its load less than the yard's: the air holds the hook back harder.
    comp(hook, "Rigidbody")["fields"].update(drag=25, angularDrag=8)
    controls = hud_panel("TowerCrane", "Levers: hold a key or drag.  The hook couples a marked load it touches.", [
        crane_slider("Slew", "SLEW", 3, "E", "Q"), crane_slider("Trolley", "TROLLEY", 2, "F", "R"),
        pointer("WinchUp", "HOIST [Y]", [call(rope, "RopeController", "UpRope", True)],
                [call(rope, "RopeController", "UpRope", False)], "Y", 0, 1),
        pointer("WinchDown", "LOWER [H]", [call(rope, "RopeController", "DownRope", True)],
                [call(rope, "RopeController", "DownRope", False)], "H", 1, 1)], [],
        [readout("JibAngle", "Jib", "/TowerCrane/Jib", 1, 0, 0),
         readout("TrolleyAt", "Trolley", "/TowerCrane/Jib/Trolley", 2, 1, 1)])
    return crane, hook, controls


def concrete(name, at, tag, active_marker):
    """A block of the wall, held where it stands by its joint until the hook couples it."""
    marker = O("Marker", [0, 0.75, 0], None, [0.3, 0.3, 0.3], [mesh("sphere", SIGNAL)])
    if not active_marker:
        marker["active"] = False
    return O(name, at, None, None,
             [C("Rigidbody", mass=150, interpolation=1, drag=25, angularDrag=8), C("BoxCollider", size=[1.6, 0.8, 0.8]),
              C("FixedJoint")],
             [box("Shape", [0, 0, 0], [1.6, 0.8, 0.8], CONCRETE), marker], tag=tag)


def job_blocks():
    crane, hook, controls = tower_crane()
    blocks = [concrete("Block1", [0, 1.2, 20], "Connect", True), concrete("Block2", [0, 0.4, 20], "Untagged", False)]
    slots = []
    for i, y in enumerate((0.4, 1.2)):
        last = i == 1
        # Block-sized, so its own renderer is the ghost of the block; the volume reaches above it.
        slots.append(trigger("Slot%d" % (i + 1), [0, y, 0], [2.5, 3.2, 3.75], center=[0, 1.0, 0], scale=[1.6, 0.8, 0.8], comps=[
            mesh("box", [0.15, 0.9, 0.65, 0.35]),
            C("BlockDetector", Animat="/Wall/Done%d" % (i + 1), Next="" if last else "/Wall/Slot2",
              NextBlock="" if last else "/Block2", Px=0, Py=y, Pz=0, Rx=0, Ry=0, Rz=0, isLast=last)],
            active=(i == 0)))
    wall = O("Wall", [20, 0, 0], [0, 90, 0], None, [], [
        box("Footing", [0, 0.0, 0], [4, 0.02, 2], [0.55, 0.55, 0.5, 1])] + slots + [
        O("Done1", [0, 0, 0], kids=[pad("Glow", [0, 0], 2.2, 1.2)], active=False),
        O("Done2", [0, 0, 0], kids=[box("Flag", [1.3, 1.5, 0], [0.05, 1.2, 0.6], SIGNAL)], active=False)])
    objects = world(extra=[crane, hook] + blocks + [wall,
                    camera("Camera", [22, 12, 22], look_rotation([-10, -7.5, -10]))])
    job("YardJobBlocks", 0, "Place the blocks",
        "Build the wall with the tower crane: lower the hook onto the marked block (H) to couple it, hoist it (Y), "
        "swing the jib (E, Q) and run the trolley (R, F) over the green ghost and lower the block into it. "
        "Two blocks, the second on the first.", objects, [controls])


def fence_panel(name, at):
    """A fence panel: its frame hangs from the crane; its three boards show once it is up."""
    boards = [O("Board%d" % i, [-0.6 + 0.6 * i, 0.75, 0], None, [0.5, 1.2, 0.06], [mesh("box", WOOD)], active=False)
              for i in range(3)]
    frame = [box("Top", [0, 1.45, 0], [2.0, 0.1, 0.1], DARK), box("Bottom", [0, 0.05, 0], [2.0, 0.1, 0.1], DARK),
             box("PostL", [-0.95, 0.75, 0], [0.1, 1.5, 0.1], DARK), box("PostR", [0.95, 0.75, 0], [0.1, 1.5, 0.1], DARK),
             ball("Marker", [0, 1.8, 0], 0.3, SIGNAL)]
    return O(name, at, None, None,
             [C("Rigidbody", mass=120, interpolation=1, drag=25, angularDrag=8),
              C("BoxCollider", center=[0, 0.75, 0], size=[2.0, 1.5, 0.2]), C("FixedJoint")],
             boards + frame, tag="Connect")


def job_fence():
    crane, hook, controls = tower_crane()
    panels = [fence_panel("PanelA", [0, 0, 20]), fence_panel("PanelB", [0, 0, 14])]
    lines = []
    for i, z in enumerate((0.0, 2.2)):
        me, other = ("A", "B") if i == 0 else ("B", "A")
        ghost = trigger("Slot", [0, 0.75, 0], [1.05, 2.4, 14], scale=[2.0, 1.5, 0.2], comps=[
            mesh("box", [0.15, 0.9, 0.65, 0.35]),
            C("FenceDetector", otherDetector="/Fence/Place%s/Slot" % other, LAstCutScene="/Closing",
              Crane="/TowerCrane", CraneCam="/Camera", Controls="/Canvas/Panels/TowerCrane",
              RuntimeInst="/Canvas/Instruction")])
        lines.append(O("Place" + me, [0, 0, z], [0, 90, 0], kids=[ghost]))
    posts = [box("Post%d" % i, [0, 0.8, z], [0.16, 1.6, 0.16], DARK) for i, z in enumerate((-1.1, 1.1, 3.3))]
    fence = O("Fence", [20, 0, 0], kids=lines + posts + [box("Line", [0, 0.01, 1.1], [0.4, 0.02, 4.6], WHITE)])
    closing = O("Closing", active=False, kids=[
        camera("CloseCamera", [30, 6, 8], [15, -125, 0]),
        particles("Confetti", [20, 6, 0], [-90, 0, 0], [1.0, 0.8, 0.2, 1], 60, 6, 0.25, 3, gravity=0.4, spread=60),
        particles("Confetti2", [20, 6, 0], [-90, 0, 0], [0.2, 0.8, 1.0, 1], 60, 6, 0.25, 3, gravity=0.4, spread=60)])
    objects = world(extra=[crane, hook] + panels + [fence, closing,
                           camera("Camera", [22, 12, 22], look_rotation([-10, -7.5, -10]))])
    job("YardJobFence", 0, "Put up the fence",
        "Put up the two fence panels with the tower crane: lower the hook onto a panel's marker (H), hoist it (Y), "
        "swing the jib (E, Q), run the trolley (R, F) and lower the panel between the posts. Either place first.",
        objects, [controls])


# The log grab's magic poses: where a picked log sits in the claw, and where a dropped one
# settles on the truck's bed (its local rotation there; its position ends at the bed's origin).
HELD_AT, HELD_ROT = [0.22, 0.31, -0.41], [-75.611, -106.967, -2.08]
SETTLED_ROT = [49.983, 24.185, 82.47701]
LOG_R = 0.22


def rodrigues(v, w):
    """A rotation matrix turning unit vector v onto unit vector w."""
    import math
    c = sum(a * b for a, b in zip(v, w))
    k = [v[1] * w[2] - v[2] * w[1], v[2] * w[0] - v[0] * w[2], v[0] * w[1] - v[1] * w[0]]
    s = math.sqrt(sum(a * a for a in k))
    if s < 1e-9:
        return [[1, 0, 0], [0, 1, 0], [0, 0, 1]]
    k = [a / s for a in k]
    K = [[0, -k[2], k[1]], [k[2], 0, -k[0]], [-k[1], k[0], 0]]
    K2 = mul(K, K)
    return [[(1 if i == j else 0) + s * K[i][j] + (1 - c) * K2[i][j] for j in range(3)] for i in range(3)]


def grab_log(name, centre, armed):
    """A log for the grab, tagged "Tree", laid so that once it sits in the claw it lies across
    it; its marker is child 0. Its volume is a trigger: it is moved by hand, never pushed."""
    r1 = rot_matrix(HELD_ROT)
    axis = apply(transpose(r1), [1, 0, 0])
    c = apply(transpose(r1), [-v for v in HELD_AT])
    look = look_rotation(axis, [0, 1, 0] if abs(axis[1]) < 0.9 else [1, 0, 0])
    log_in_world = rot_matrix(HELD_ROT)  # as if the claw stood square to the world
    pos = [centre[i] - apply(log_in_world, c)[i] for i in range(3)]
    marker = ball("Marker", [c[0], c[1] + 0.6, c[2]], 0.3, SIGNAL)
    if not armed:
        marker["active"] = False
    body = O(name, [round(v, 4) for v in pos], HELD_ROT, None,
             [C("BoxCollider", center=[round(v, 4) for v in c], size=[0.9, 0.9, 0.9], isTrigger=True)],
             [marker, O("Bark", [round(v, 4) for v in c], look, None, [], [
                 cyl("Trunk", [0, 0, 0], 2 * LOG_R, 3.2, BARK, rot=[90, 0, 0]),
                 cyl("EndA", [0, 0, 1.61], 2 * LOG_R - 0.06, 0.02, WOOD, rot=[90, 0, 0])])], tag="Tree")
    if not armed:
        body["components"][0]["enabled"] = False
    return body


def log_grabber():
    e = prefab_tree("CompactExcavator")
    e["name"] = "LogGrabber"
    comp(e, "VehicleController")["fields"]["controlEnabled"] = True
    bucket = find(e, "Body/Boom/Arm/Bucket")
    jaw = O("Jaw", [0, 0.3, 0.3], [16, 0, 0], None, [], [box("Thumb", [0, 0, 0.35], [0.5, 0.08, 0.7], STEEL)])
    claw = O("Claw", [0, -0.05, 0.25], None, None, [
        C("BoxCollider", size=[1.0, 0.8, 1.0], isTrigger=True),
        C("ExcPickDetector", Arm="Body/Boom/Arm/Bucket/Jaw", tree2="/Log2", Fader="/Fader", truck="/Truck",
          Excatavtor=".", ExcavatorCam="/ExcavatorCamera", TruckCam="/TruckCamera", tree1="/Log1",
          InternalTrees="/Truck/InternalTrees", Arrows="/Arrows", CompactControlls="/Canvas/Panels/CompactExcavator",
          RuntimeInst="/Canvas/Instruction")], layer="Trigger")
    bucket["children"] += [jaw, claw]
    return e


def job_logs():
    # The drop point's parent turns the settled log to lie along the truck, centred on its bed.
    bed_centre = [0, 2.05, -1.2]
    r1 = rot_matrix(HELD_ROT)
    axis = apply(transpose(r1), [1, 0, 0])
    c = apply(transpose(r1), [-v for v in HELD_AT])
    r2 = rot_matrix(SETTLED_ROT)
    rb = rodrigues(apply(r2, axis), [0, 0, 1])
    bed_pos = [bed_centre[i] - apply(mul(rb, r2), c)[i] for i in range(3)]
    inv = transpose(rb)
    drop_local = apply(inv, [bed_centre[i] - bed_pos[i] + (0, 1.6, 0)[i] for i in range(3)])
    drop = trigger("DropPoint", [round(v, 4) for v in drop_local], [2.6, 3.2, 4.0], tag="DropPoint",
                   rot=euler_of(inv))
    bed = O("DropBed", [round(v, 4) for v in bed_pos], euler_of(rb), kids=[drop])
    on_truck = O("InternalTrees", [0, 0, 0], active=False, kids=[
        cyl("LogA", [-0.3, 2.0, -1.2], 2 * LOG_R, 3.2, BARK, rot=[90, 0, 0]),
        cyl("LogB", [0.3, 2.0, -1.2], 2 * LOG_R, 3.2, BARK, rot=[90, 0, 0])])
    sensor = O("Sensors", kids=[trigger("Sensor", [0, 1.2, 0], [2.2, 1.6, 5.6], tag="Truck")])
    truck = place("Truck", "machines/TippingTruck", [0, 0, LOG_TRUCK_Z], [0, 90, 0], {
        "": {"components": {"Rigidbody": {"constraints": 126}}, "add_children": [bed, on_truck, sensor]}})
    factory = O("Factory", [60, 0, 40], kids=[
        box("Hall", [0, 3, 12], [16, 6, 10], [0.55, 0.6, 0.68, 1], comps=[C("BoxCollider")]),
        box("Roof", [0, 6.2, 12], [16.6, 0.4, 10.6], DARK),
        box("Gate", [0, 2.2, 6.95], [6, 4.4, 0.1], [0.3, 0.32, 0.36, 1]),
        O("SignBoard", [0, 5, 6.9], None, [7, 1.2, 0.1], [mesh("box", YEL)]),
        pad("Bay", [0, 2], 4, 7, WHITE, 0.012),
        trigger("Parking", [0, 1.2, 2], [3.2, 2.4, 6.5], comps=[
            C("Parking", Pointer="/Factory/Pointer", camera="/TruckCamera")]),
        O("Pointer", [0, 0, 2], kids=[pad("Glow", [0, 0], 3.4, 6.8), ball("Beacon", [0, 3.5, 0], 0.6, SIGNAL)])])
    arrows = O("Arrows", [0, 0, 0], active=False, kids=[
        O("Arrow%d" % i, [x, 0.03, z], look_rotation([60 - x, 0, 42 - z]), None, [], [
            box("Shaft", [0, 0, -0.6], [0.5, 0.04, 1.6], SIGNAL), box("Head", [0, 0, 0.6], [1.2, 0.04, 0.6], SIGNAL)])
        for i, (x, z) in enumerate(((12, 18), (30, 26), (48, 34)))])
    grabber = place("LogGrabber", "jobs/LogGrabber", [0, 0, 0])
    logs = [grab_log("Log1", [0, 0.6, LOG_Z], True), grab_log("Log2", [0, LOG_R, LOG_Z], False)]
    fader = O("Fader", comps=[C("Animator", controller="Fader"), C("AnimatorFade")])
    objects = world(size=(160, 160), extra=[
        box("Road", [30, 0.005, 22], [70, 0.01, 8], [0.25, 0.25, 0.27, 1], rot=[0, -33, 0]),
        grabber, truck] + logs + [factory, arrows, fader,
        camera("ExcavatorCamera", [0, 5, -9], follow="/LogGrabber", distance=9, height=3.5, Angle=18, smooth=0.4),
        camera("TruckCamera", [0, 6, 0], follow="/Truck", active=False, distance=10, height=4, Angle=15, smooth=0.4)])
    panel_ce = hud_panel("CompactExcavator", "Drive W A S D.  The boom hands over to the arm at its stop.", [
        *Y.axis_pair("Boom", "BOOM DN", "BOOM UP", "ExcvatorArm", "F", "R", 0),
        *Y.axis_pair("Bucket", "CURL", "DUMP", "ExcvatorHand", "H", "Y", 1)],
        [("ExcvatorArm", "F", "R"), ("ExcvatorHand", "Y", "H")],
        [readout("BoomAngle", "Boom", "/LogGrabber/Body/Boom", 0, 0, 0),
         readout("BucketAngle", "Bucket", "/LogGrabber/Body/Boom/Arm/Bucket", 0, 0, 1)])
    job("YardJobLogs", 0, "Logs to the factory",
        "Load the two logs onto the truck with the compact excavator: lower the grab onto the marked log (F), lift "
        "it (R), drive up to the truck and over its body, where the grab lets go. Then drive the truck to the factory "
        "and park it in the marked bay.", objects, [panel_ce])


def lifter(name, detector_at, detector_centre, box_size, control=True):
    """The yard's forklift with the lifter detector on its forks. The detector's object stands
    where the loads it takes up come to rest, measured back from the forks (its offsets are
    the detector's own), its volume over the tines."""
    e = prefab_tree("Forklift")
    e["name"] = name
    comp(e, "VehicleController")["fields"]["controlEnabled"] = control
    forks = find(e, "Mast/Forks")
    forks["children"].append(trigger("Reach", detector_at, box_size, center=detector_centre,
                                     comps=[C("LifterDetector")]))
    return e


def forklift_panel(root, help_line="Drive W A S D.  UP and DOWN act while held."):
    return hud_panel("Forklift", help_line, [
        pointer("Up", "UP [R]", [call(root + "/Operator", "PalletJack", "UpPointerDown")],
                [call(root + "/Operator", "PalletJack", "UpPointerUp")], "R", 0, 1),
        pointer("Down", "DOWN [F]", [call(root + "/Operator", "PalletJack", "DownPointerDown")],
                [call(root + "/Operator", "PalletJack", "DownPointerUp")], "F", 1, 1)], [],
        [readout("ForkHeight", "Forks", root + "/Mast/Forks", 1, 1, 0)])


def crate(i, at, last, truck_slot):
    """A crate to load (tagged "Block"), its marker child 0; only the first is ready at first."""
    marker = ball("Marker", [0, 1.1, 0], 0.3, SIGNAL)
    if i > 1:
        marker["active"] = False
    nxt = "/LoaderStage/Pile%d/Crate" % (i + 1) if not last else "/TruckStage"
    fields = dict(Px=truck_slot[0], Py=truck_slot[1], Pz=truck_slot[2], Rx=0, Ry=0, Rz=0, next=nxt, isLast=last)
    if last:
        fields.update(loaderlevel="/LoaderStage", control="/Canvas/Panels/Forklift")
    body = O("Crate", [0, 0, 0], None, None,
             [C("BoxCollider", center=[0, 0.36, 0], size=[0.8, 0.7, 0.8]), C("BlockDetectingTruck", **fields)],
             [marker, box("Box", [0, 0.36, 0], [0.8, 0.7, 0.8], [0.72, 0.5, 0.25, 1]),
              box("Band", [0, 0.36, 0], [0.82, 0.12, 0.82], DARK)], tag="Block")
    if i > 1:
        body["components"][0]["enabled"] = False
    # Where a forklift lines up to drive its forks straight in from the truck's side, and where it
    # turns round afterwards.
    ways = [O("Start", [0, 0, 6]), O("Approach", [0, 0, 3]), O("Turn", [8, 0, -2])]
    return O("Pile%d" % i, at, kids=[box("Pallet", [0, 0.0, 0], [1.0, 0.02, 1.0], WOOD), body] + ways)


def job_crates():
    # Where each crate comes to rest on the truck's body, in the truck's frame.
    slots = [[0, 1.84, -2.3], [0, 1.84, -1.2], [0, 1.84, -0.1]]
    # The bed's volume; its renderer, switched off after the last crate outside levels 4 and 7,
    # is a faint glow over the body.
    bed = trigger("LoadBed", [0, 2.6, -1.2], [1, 1, 1], tag="TruckDetect", scale=[2.6, 2.2, 4.2],
                  comps=[mesh("box", [0.15, 0.9, 0.65, 0.18])])
    truck = place("LoadingTruck", "machines/TippingTruck", [0, 0, CRATE_TRUCK_Z], [0, 90, 0], {
        "": {"components": {"Rigidbody": {"constraints": 126}}, "add_children": [bed]}})
    piles = [crate(i + 1, [x, 0, 0], i == 2, slots[i]) for i, x in enumerate((-4, 0, 4))]
    bay = trigger("LoadingBay", [0, 2, CRATE_TRUCK_Z], [7, 4, 4], comps=[C("LoadingObjects", objectName="Crate")])
    # Where the forklift lines up for the truck, and a place off to the side to turn round at.
    spot = O("LoadSpot", [-1.2, 0, CRATE_TRUCK_Z - 4.5], kids=[O("Start", [0, 0, -3]), O("Turn", [10, 0, -8])])
    loader = place("Forklift", "jobs/CrateLifter", [-4, 0, 12], [0, 180, 0])
    stage = O("LoaderStage", kids=[loader, truck] + piles + [bay, spot,
              camera("LifterCamera", [0, 5, -10], follow="/LoaderStage/Forklift", distance=8, height=3.5, Angle=18,
                     smooth=0.4)])
    loaded = place("LoadedTruck", "machines/TippingTruck", [0, 0, CRATE_TRUCK_Z], [0, 90, 0], {
        "": {"components": {"VehicleController": {"controlEnabled": True}},
             "add_children": [O("Sensors", kids=[trigger("Sensor", [0, 1.2, 0], [2.2, 1.6, 5.6], tag="Truck")]),
                              O("Load", kids=[box("Crate%d" % i, [0, 2.2, z], [0.8, 0.7, 0.8], [0.72, 0.5, 0.25, 1])
                                              for i, z in enumerate((-2.3, -1.2, -0.1))])]}})
    depot = O("Depot", [-30, 0, 44], kids=[
        box("Shed", [0, 2.5, 8], [12, 5, 6], [0.6, 0.55, 0.5, 1], comps=[C("BoxCollider")]),
        pad("Bay", [0, 0], 4, 7, WHITE, 0.012),
        trigger("Parking", [0, 1.2, 0], [3.2, 2.4, 6.5], rot=[0, 0, 0], comps=[
            C("Parking", Pointer="/Depot/Pointer", camera="/TruckStage/TruckCamera",
              Door="/TruckStage/LoadedTruck/Hinge/Body/Door", Trail="/TruckStage/LoadedTruck/Hinge")]),
        O("Pointer", [0, 0, 0], kids=[pad("Glow", [0, 0], 3.4, 6.8), ball("Beacon", [0, 3.5, 0], 0.6, SIGNAL)])])
    truck_stage = O("TruckStage", active=False, kids=[
        loaded, camera("TruckCamera", [0, 6, 0], follow="/TruckStage/LoadedTruck", distance=10, height=4, Angle=15,
                       smooth=0.4)])
    objects = world(extra=[stage, truck_stage, depot])
    job("YardJobCrates", 4, "Load the truck",
        "Load the three crates onto the truck with the forklift: drive the forks into the marked crate, lift them "
        "(R) and drive up to the truck's body, where the crate goes aboard. Then drive the loaded truck to the depot "
        "and park it in the marked bay.", objects, [forklift_panel("/LoaderStage/Forklift")])


def tree_cutter():
    """The yard's tree cutter with a cutting edge round its saw: a volume tagged "Cutter"."""
    e = prefab_tree("TreeCutter")
    comp(e, "VehicleController")["fields"]["controlEnabled"] = False
    head = find(e, "Turret/Frame/Boom/Arm/Head")
    head["children"].append(O("Blade", [0.9, 0, 0], [90, 0, 0], None,
                              [C("BoxCollider", size=[1.5, 0.3, 1.5], isTrigger=True)], tag="Cutter", layer="Trigger"))
    return e


def felling_tree(i, at, height=6.0):
    """A tree in two parts, held still (kinematic) until cut: the crown above its upper spot,
    the trunk above its lower spot. The lower spot waits, switched off, for the upper cut."""
    root = "/Trees/Tree%d" % i
    spot_fields = dict(Upperbranch=root + "/Crown", LowerBranch=root + "/Trunk", particle=root + "/Chips",
                       Main="/Main")
    ring = [0.95, 0.35, 0.1, 1]
    upper = trigger("UpperSpot", [0, UPPER_CUT, 0], [1.4, 0.7, 1.4], comps=[
        mesh("cylinder", ring), C("TreeCuttingDetector", LowerDetector=root + "/LowerSpot", Upper=True,
                                  **spot_fields)], scale=[0.62, 0.06, 0.62])
    upper["components"][0]["fields"]["size"] = [1.4 / 0.62, 0.7 / 0.06, 1.4 / 0.62]
    lower = trigger("LowerSpot", [0, LOWER_CUT, 0], [1.4, 0.7, 1.4], comps=[
        mesh("cylinder", ring), C("TreeCuttingDetector", Lower=True, **spot_fields)], scale=[0.62, 0.06, 0.62],
        active=False)
    lower["components"][0]["fields"]["size"] = [1.4 / 0.62, 0.7 / 0.06, 1.4 / 0.62]
    trunk = O("Trunk", [0, 0, 0], None, None,
              [C("Rigidbody", mass=300, isKinematic=True, interpolation=1),
               C("BoxCollider", center=[0, UPPER_CUT / 2, 0], size=[0.5, UPPER_CUT, 0.5])],
              [cyl("Wood", [0, UPPER_CUT / 2, 0], 0.55, UPPER_CUT, BARK)])
    # The crown's own centre stands off the trunk's axis, so once cut it tips over the side.
    lean = 0.45
    crown = O("Crown", [lean, UPPER_CUT, 0], None, None,
              [C("Rigidbody", mass=150, isKinematic=True, interpolation=1),
               C("BoxCollider", center=[-lean, 1.8, 0], size=[2.0, 2.8, 2.0])],
              [cyl("Wood", [-lean, 0.5, 0], 0.45, 1.0, BARK),
               O("Leaves", [-lean, 2.0, 0], None, [2.6, 3.0, 2.6], [mesh("sphere", LEAF)])])
    chips = particles("Chips", [0, 1.5, 0], [-90, 0, 0], [0.85, 0.72, 0.5, 1], 60, 3, 0.15, 0.8, gravity=1,
                      spread=60, emitting=False)
    return O("Tree%d" % i, at, kids=[trunk, crown, upper, lower, chips])


# Where the lifter detector puts a log's bundle, measured from its own object.
BUNDLE_AT, BUNDLE_ROT = [0.8995365, -0.8517442, -2.463837], [-4.582, 92.242, -0.179]
# Where the sawmill's intake puts the log on the saw, in the sawmill's frame.
INTAKE_AT = [0.0932, 0, 0.0207]
SAW_LOG_Y = 1.05


def saw_log(name, at):
    """A log for the sawmill: the bundle object is named "tree" (the wood cutter looks for it),
    its collider child tagged "pickableTree" with the marker as child 0. Laid as it will lie on
    the saw (along its own z), on two trestles."""
    off = [-INTAKE_AT[0], SAW_LOG_Y, -INTAKE_AT[2]]
    # A trigger: carried on the forks it pushes nothing and is no wall to the lifter's own route.
    log = O("Log", off, None, None, [C("BoxCollider", size=[0.6, 0.6, 6.8], isTrigger=True)],
            [ball("Marker", [0, 0.8, 0], 0.3, SIGNAL),
             cyl("Bark", [0, 0, 0], 0.6, 7.0, BARK, rot=[90, 0, 0]),
             cyl("EndA", [0, 0, 3.51], 0.5, 0.02, WOOD, rot=[90, 0, 0])], tag="pickableTree")
    bundle = O("tree", [0, 0, 0], None, None, [], [log])
    trestles = [box("Trestle%d" % i, [-INTAKE_AT[0], (SAW_LOG_Y - 0.3) / 2, z - INTAKE_AT[2]], [0.8, SAW_LOG_Y - 0.3, 0.3],
                    WOOD) for i, z in enumerate((-2.5, 2.5))]
    return O(name, at, kids=[bundle] + trestles + [O("Start", [-8, 0, 0]), O("Approach", [-4.2, 0, 0])])


def log_lifter():
    """The forklift with the lifter detector placed so that a bundle it takes up lies across
    the tines: the log's middle over the tines' middle."""
    r = rot_matrix(BUNDLE_ROT)
    log_in_bundle = [-INTAKE_AT[0], SAW_LOG_Y, -INTAKE_AT[2]]
    centre_in_detector = [BUNDLE_AT[i] + apply(r, log_in_bundle)[i] for i in range(3)]
    tines = [0, 0.45, 0.6]  # over the tines, in the forks' frame
    at = [round(tines[i] - centre_in_detector[i], 4) for i in range(3)]
    centre = [round(tines[i] - at[i], 4) for i in range(3)]
    return lifter("LogLifter", at, centre, [1.2, 0.8, 1.6])


UPPER_CUT = 2.6
LOWER_CUT = 0.5
CRATE_TRUCK_Z = 24.0
LOG_Z = 7.0
LOG_TRUCK_Z = 14.0
DIG_Z = 7.5
TRUCK_AT = [6.5, 0, 1.0]


def job_trees():
    import math
    trees = [felling_tree(i + 1, [TREE_R * math.sin(math.radians(a)), 0, TREE_R * math.cos(math.radians(a))])
             for i, a in enumerate(TREE_ANGLES)]
    objects = world(extra=[place("TreeCutter", "jobs/FellingCutter", [0, 0, 0]), O("Trees", kids=trees),
                           O("Main", comps=[C("Level1AI")]),
                           camera("Camera", [-10, 9, -9], [30, 42, 0])])
    panel_tc = hud_panel("TreeCutter", "The saw spins on its own: hold it against a spot.", [
        *Y.axis_pair("Body", "SLEW L", "SLEW R", "CutterBody", "Q", "E", 0),
        *Y.axis_pair("Boom", "BOOM DN", "BOOM UP", "CutterBoom", "F", "R", 1),
        *Y.axis_pair("Arm", "ARM IN", "ARM OUT", "CutterArm", "G", "T", 2)],
        [("CutterBody", "E", "Q"), ("CutterBoom", "R", "F"), ("CutterArm", "T", "G")],
        [readout("BodyAngle", "Slew", "/TreeCutter/Turret", 1, 0, 0),
         readout("BoomAngle", "Boom", "/TreeCutter/Turret/Frame/Boom", 2, 0, 1),
         readout("ArmAngle", "Arm", "/TreeCutter/Turret/Frame/Boom/Arm", 2, 0, 2)])
    job("YardJobTrees", 0, "Fell three trees",
        "Fell the three trees with the tree cutter: hold the spinning saw against a tree's upper mark until the crown "
        "drops, then against the mark at its foot until the trunk falls. The third tree finishes the job.",
        objects, [panel_tc])


TREE_R = 6.5
TREE_ANGLES = (-40, 0, 40)


def job_sawmill():
    mill = place("Sawmill", "machines/Sawmill", [0, 0, 0], overrides={
        "": {"components": {"WoodCutter": {"cutButton": "/Canvas/Panels/Sawmill/Cut", "Lifter": "/Forklift",
                                           "LifterCam": "/LifterCamera", "AnimCam": "/SawCamera",
                                           "LifterControlls": "/Canvas/Panels/Forklift"}},
             "add_children": [trigger("Intake", [2.0, 1.0, 0], [2.4, 2.2, 7.5], comps=[
                 C("MachineDetectionTree", cutBtn="/Canvas/Panels/Sawmill/Cut", Lifter="/Forklift",
                   LifterCam="/LifterCamera", AnimCam="/SawCamera", LifterControlls="/Canvas/Panels/Forklift")],
                 kids=[O("Start", [10, -1.0, 0]), O("Approach", [5.2, -1.0, 0])])]},
        # The saw's own sample log goes: the logs come from the yard.
        "tree": {"name": "SampleLog", "active": False},
        "Planks1": {"tag": "Phattay"}, "Planks2": {"tag": "Phattay"}})
    logs = O("Logs", kids=[saw_log("Pile1", [20, 0, -6]), saw_log("Pile2", [20, 0, -15])])
    # Sawn planks stacked by the canal; none may go in.
    stack = O("PlankStack", [-6, 0, -12], kids=[
        O("Plank%d" % i, [0, 0.06 + 0.13 * i, 0], None, None,
          [C("Rigidbody", mass=25, interpolation=1), C("BoxCollider", size=[3.0, 0.12, 0.5])],
          [box("Wood", [0, 0, 0], [3.0, 0.12, 0.5], WOOD)], tag="Phattay") for i in range(3)] + [
        O("Behind", [0, 0, 7])])
    canal = O("Canal", [-6, 0, -17], kids=[
        box("Water", [0, 0.02, 0], [16, 0.04, 4], WATER), box("Bank", [0, 0.01, 0], [17, 0.02, 5], SOIL),
        O("Edge", [0, 0, 3.2]),
        trigger("NoPlanks", [0, 0.6, 0], [16, 1.2, 4], comps=[C("PhattayDetector")])])
    objects = world(extra=[mill, logs, stack, canal,
                           place("Forklift", "jobs/LogLifter", [12, 0, -6], [0, 90, 0]),
                           camera("LifterCamera", [14, 5, -12], follow="/Forklift", distance=9, height=3.5, Angle=18,
                                  smooth=0.4),
                           camera("SawCamera", [7, 5, -7], [25, -45, 0], active=False)])
    saw_panel = hud_panel("Sawmill", "The saw takes about 22 seconds.", [
        press("Cut", "CUT [1]", [call("/Sawmill", "WoodCutter", "Cut")], 0, 0, "machine_1")])
    find(saw_panel, "Cut")["active"] = False
    job("YardJobSawmill", 0, "Saw the logs",
        "Saw the two logs into planks: drive the forklift's forks into a marked log, carry it to the sawmill and set it "
        "on the saw's side, then press CUT. Keep the planks by the canal out of the water!",
        objects, [forklift_panel("/Forklift"), saw_panel])


def block_loader():
    """The forklift as the yard's loader: a pallet of blocks on its forks, the collider that
    parking places know it by (tagged "Loader") two levels below its root."""
    e = prefab_tree("Forklift")
    e["name"] = "BlockLoader"
    find(e, "Body")["children"].append(trigger("Sensor", [0, 0.8, -0.3], [1.4, 1.2, 2.4], tag="Loader"))
    load = O("Blocks", [0, 0.1, 0.6], kids=[box("Pallet", [0, 0, 0], [1.1, 0.1, 1.1], WOOD)] + [
        box("Block%d" % i, [x, 0.3, z], [0.5, 0.4, 0.5], CONCRETE) for i, (x, z) in
        enumerate(((-0.27, -0.27), (0.27, -0.27), (-0.27, 0.27), (0.27, 0.27)))] +
        [box("Top", [0, 0.7, 0], [0.5, 0.4, 0.5], CONCRETE)])
    find(e, "Mast/Forks")["children"].append(load)
    return e


def parking_place(name, at, yaw, camera_path, extra=None):
    fields = dict(Pointer="/%s/Pointer" % name, camera=camera_path)
    fields.update(extra or {})
    return O(name, at, [0, yaw, 0], kids=[
        pad("Lines", [0, 0], 4.2, 8, WHITE, 0.012), pad("Inner", [0, 0], 3.8, 7.6, [0.35, 0.36, 0.38, 1], 0.014),
        trigger("Place", [0, 1.0, 0], [3.2, 2.0, 6.0], comps=[C("Parking", **fields)]),
        O("Pointer", [0, 0, 0], kids=[pad("Glow", [0, 0], 3.4, 6.4, SIGNAL, 0.016),
                                      ball("Beacon", [0, 3.5, 0], 0.6, SIGNAL)])])


def job_park():
    cam = "/Camera"
    crane = place("MobileCrane", "machines/MobileCrane", [-12, 0, 0], overrides={
        "": {"tag": "Untagged", "add_children": [trigger("Sensor", [0, 1.2, 0], [2.4, 1.6, 7.0], tag="Moblie Crane")]},
        "Body/Boom/Arm2/Arm3/Rope": {"components": {"Rope": {"endBody": "/CraneHook"}}}})
    truck = place("TippingTruck", "machines/TippingTruck", [12, 0, 0], overrides={
        "": {"add_children": [O("Sensors", kids=[trigger("Sensor", [0, 1.2, 0], [2.2, 1.6, 5.6], tag="Truck")])]}})
    places = [
        parking_place("LoaderBay", [0, 0, 24], 0, cam,
                      {"Blocks": "/Loader/Mast/Forks/Blocks"}),
        parking_place("CraneBay", [-12, 0, 26], 0, cam),
        parking_place("TruckBay", [12, 0, 26], 0, cam,
                      {"Door": "/TippingTruck/Hinge/Body/Door", "Trail": "/TippingTruck/Hinge"})]
    machines = [("Loader", "/Loader", "/Loader/Operator", "/Canvas/Panels/Forklift", "/Loader", 9, 3.5),
                ("Mobile crane", "/MobileCrane", "", "/Canvas/Panels/Drive", "/MobileCrane", 16, 6),
                ("Tipping truck", "/TippingTruck", "/TippingTruck/Operator", "/Canvas/Panels/TippingTruck",
                 "/TippingTruck", 13, 5)]
    picker = O("Picker", comps=[C("MachinePicker",
        machines=[m[1] for m in machines], operators=[m[2] for m in machines], panels=[m[3] for m in machines],
        vehicles=[m[4] for m in machines], names=[m[0] for m in machines],
        cameraDistances=[float(m[5]) for m in machines], cameraHeights=[float(m[6]) for m in machines],
        followCamera=cam, title="/Canvas/Panels/Picked")])
    objects = world(extra=[place("Loader", "jobs/BlockLoader", [0, 0, 0]), crane,
                           Y.hook("CraneHook", [-12, 3, 5]), truck] + places + [picker,
                           camera("Camera", [0, 5, -10], follow="/Loader", distance=9, height=3.5, Angle=18,
                                  smooth=0.4)])
    pick_ui = [text("Picked", "", 24, 4, (0.5, 1), (0.5, 1), (0.5, 1), (500, 32), (0, -12)),
               ui("PrevMachine", [0.5, 1], [0.5, 1], [0.5, 1], [92, 30], [-51, -50],
                  [C("Image", color=[0.75, 0.35, 0.1, 0.9]), C("Button", onClick=[call("/Picker", "MachinePicker", "Previous")]),
                   C("ButtonShortcut", action="machine_previous")], [text("Text", "< [B]", 18)]),
               ui("NextMachine", [0.5, 1], [0.5, 1], [0.5, 1], [92, 30], [51, -50],
                  [C("Image", color=[0.75, 0.35, 0.1, 0.9]), C("Button", onClick=[call("/Picker", "MachinePicker", "Next")]),
                   C("ButtonShortcut", action="machine_next")], [text("Text", "[N] >", 18)])]
    panels = [forklift_panel("/Loader", "Drive W A S D onto the loader's bay."),
              hud_panel("Drive", "Drive W A S D onto the crane's bay.", active=False),
              hud_panel("TippingTruck", "Drive W A S D onto the truck's bay, or tip the body where you are.", [
                  press("Tip", "TIP [1]", [call("/TruckBay/Place", "Parking", "Unload")], 0, 0, "machine_1")],
                  active=False)] + pick_ui
    job("YardJobPark", 0, "Park the loader",
        "Park a machine in its bay at the end of the yard: the loader with its pallet, the mobile crane or the tipping "
        "truck ([N] and [B] change machine). A machine in its bay is locked in place; the truck can also tip its "
        "body (TIP).", objects, panels)


def main():
    write(os.path.join("prefabs", "jobs", "FireTruck.json"), fire_truck())
    write(os.path.join("prefabs", "jobs", "DigExcavator.json"), dig_excavator())
    write(os.path.join("prefabs", "jobs", "LogGrabber.json"), log_grabber())
    write(os.path.join("prefabs", "jobs", "FellingCutter.json"), tree_cutter())
    write(os.path.join("prefabs", "jobs", "LogLifter.json"), log_lifter())
    write(os.path.join("prefabs", "jobs", "BlockLoader.json"), block_loader())
    # The crate lands 1.35 m to the left of and 1.74 m ahead of the detector's object: that is
    # over the tines' middle.
    write(os.path.join("prefabs", "jobs", "CrateLifter.json"),
          lifter("CrateLifter", [1.35, 0.06, 0.6 - 1.74], [-1.35, 0.3, 1.74], [1.0, 0.6, 1.3]))
    job_dig()
    job_fire()
    job_blocks()
    job_fence()
    job_logs()
    job_crates()
    job_trees()
    job_sawmill()
    job_park()


if __name__ == "__main__":
    main()
