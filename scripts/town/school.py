"""The school on Elm Street, front to the south: a two-storey brick block with its clock gable
over the entrance, a yard behind a fence with the gate on Elm Street, and a playground. Its
rooms are not entered; the stories meet at the gate. Local frame: front wall on z = 0, the
building to +z, the yard to -z."""
import math

from .building import door_frame, sign_board, T
from .palette import *  # noqa: F401,F403
from .props import bench, fence, tree
from .scene import anchor, ball, box, collider, cyl, group, obj, slab, window

W0, W1, D = -18.0, 18.0, 14.0
H = 8.0


def build():
    kids, a = [], []
    kids.append(slab("Body", W0, W1, 0, H, 0, D, BRICK, solid=True))
    kids.append(slab("Base", W0 - 0.05, W1 + 0.05, 0, 0.7, -0.05, D + 0.05, (0.5, 0.26, 0.22)))
    kids.append(slab("Band", W0 - 0.05, W1 + 0.05, 3.9, 4.2, -0.05, D + 0.05, CREAM))
    kids.append(slab("Roof", W0 - 0.4, W1 + 0.4, H, H + 0.3, -0.4, D + 0.4, ROOF_SCHOOL))
    kids.append(slab("RoofEdge", W0 - 0.45, W1 + 0.45, H - 0.3, H, -0.45, D + 0.45, CREAM))
    # Two rows of classroom windows on the front, one on the back.
    for row, sill in enumerate((1.2, 5.0)):
        for i, x in enumerate((-15.0, -11.0, -7.0, 7.0, 11.0, 15.0)):
            kids += window("Window%d%s" % (i + 1, "ab"[row]), "x", 0, x, sill, 2.2, 1.9, 0.0,
                           CREAM, GLASS, sides=(-1,))
    for i, x in enumerate((-13.0, -5.0, 5.0, 13.0)):
        kids += window("BackWindow%d" % (i + 1), "x", D, x, 1.4, 2.2, 1.9, 0.0, CREAM, GLASS,
                       sides=(1,))
    # The clock gable: a tall front bay with its triangle top, the clock, the name, the doors.
    gable = [slab("Bay", -4.0, 4.0, 0, 10.5, -1.2, 0.2, CREAM, solid=True),
             slab("BayEdge", -4.15, 4.15, 10.3, 10.6, -1.35, 0.3, (0.5, 0.26, 0.22))]
    span, rise = 8.3, 3.6
    side = span / math.sqrt(2)
    gable.append(obj("Gable", (0, 10.6, -0.5), None, (1, rise / (span / 2), 1), None,
                     [box("Face", (0, 0, 0), (side, side, 1.2), ROOF_SCHOOL, rot=(0, 0, 45))]))
    gable.append(slab("GableFill", -3.9, 3.9, 10.6, 11.2, -1.25, 0.25, CREAM))
    # The clock keeps the player's own time.
    gable.append({"prefab": "WallClock", "name": "Clock", "position": [0, 8.6, -1.28],
                  "rotation": [0, 180, 0], "scale": [1.7, 1.7, 1.7]})
    gable.append(sign_board("Sign", (0, 5.6, -1.28), 6.0, 1.5, "sign_school.png"))
    gable.append(slab("DoorL", -1.25, -0.02, 0, 2.6, -1.26, -1.18, (0.55, 0.26, 0.2)))
    gable.append(slab("DoorR", 0.02, 1.25, 0, 2.6, -1.26, -1.18, (0.55, 0.26, 0.2)))
    gable.append(slab("DoorTop", -1.4, 1.4, 2.6, 2.8, -1.28, -1.18, CREAM))
    gable.append(slab("Step", -2.2, 2.2, 0, 0.15, -2.2, -1.2, CONCRETE, solid=True))
    gable.append(slab("Canopy", -2.0, 2.0, 3.0, 3.15, -2.4, -1.2, (0.5, 0.26, 0.22)))
    gable.append(cyl("BellTurret", (0, 12.8, -0.5), 0.5, 1.4, CREAM))
    gable.append(ball("BellTop", (0, 14.4, -0.5), (1.1, 0.9, 1.1), ROOF_SCHOOL))
    kids.append(group("ClockGable", kids=gable))

    yard = []
    yard.append(slab("Yard", W0, W1, 0, 0.03, -14.0, 0, (0.74, 0.7, 0.64)))
    # The fence along the pavement with its gate, and round the yard's sides.
    yard.append(fence("FenceWest", W0 - 6.0, -13.8, -2.0, -13.8, 1.2, (0.2, 0.36, 0.26)))
    yard.append(fence("FenceEast", 2.0, -13.8, W1 + 6.0, -13.8, 1.2, (0.2, 0.36, 0.26)))
    for i, x in enumerate((-2.0, 2.0)):
        yard.append(slab("GatePost%d" % (i + 1), x - 0.25, x + 0.25, 0, 2.0, -14.05, -13.55,
                         BRICK, solid=True))
    yard.append(slab("GateArch", -2.25, 2.25, 2.0, 2.4, -14.05, -13.55, BRICK))
    yard.append(fence("FenceSideW", W0 - 6.0, -13.8, W0 - 6.0, D + 4.0, 1.2, (0.2, 0.36, 0.26)))
    yard.append(fence("FenceSideE", W1 + 6.0, -13.8, W1 + 6.0, D + 4.0, 1.2, (0.2, 0.36, 0.26)))
    yard.append(cyl("FlagPole", (-10.0, 0, -9.0), 0.08, 7.0, STEEL, solid=True))
    yard.append(box("Flag", (-9.25, 6.3, -9.0), (1.4, 0.9, 0.03), (0.2, 0.5, 0.32)))
    for i, x in enumerate((-14.0, 14.0)):
        yard.append(bench("Bench%d" % (i + 1), (x, 0, -3.0), 180))
        yard.append(tree("Tree%d" % (i + 1), (x, 0, -9.0), 0, 0.9))
    # Hopscotch squares on the yard.
    for i in range(5):
        yard.append(box("Hop%d" % (i + 1), (6.0, 0.035, -4.0 - i * 0.9), (0.8, 0.01, 0.8),
                        (0.96, 0.92, 0.5) if i % 2 else (0.96, 0.96, 0.94)))
    # A bicycle rack.
    for i in range(4):
        yard.append(cyl("Rack%d" % (i + 1), (9.0 + i * 0.8, 0, -1.0), 0.04, 0.8, DARK_STEEL))
    kids.append(group("Yard", kids=yard))

    play = []
    # The playground west of the school: swings, a slide, a sandpit.
    ox = W0 - 16.0
    play.append(slab("Ground", ox - 8.0, ox + 8.0, 0, 0.03, -12.0, 4.0, (0.82, 0.72, 0.5)))
    for i, x in enumerate((ox - 4.0, ox - 0.5)):
        play.append(cyl("SwingLeg%dA" % (i + 1), (x, 0, -6.0), 0.08, 2.6, (0.2, 0.4, 0.7),
                        solid=True))
    play.append(box("SwingBeam", (ox - 2.25, 2.6, -6.0), (3.8, 0.14, 0.14), (0.2, 0.4, 0.7)))
    for i, x in enumerate((ox - 3.2, ox - 1.3)):
        play.append(box("SwingSeat%d" % (i + 1), (x, 0.6, -6.0), (0.6, 0.06, 0.3),
                        (0.9, 0.3, 0.3)))
        play.append(box("SwingRope%d" % (i + 1), (x, 1.6, -6.0), (0.03, 2.0, 0.03), STEEL))
    play.append(obj("Slide", (ox + 4.0, 0, -4.0), None, None, [collider((1.2, 2.6, 4.6),
                                                                         (0, 1.3, 0))], [
        slab("Tower", -0.6, 0.6, 0, 2.2, 1.0, 2.2, (0.9, 0.8, 0.3)),
        box("Chute", (0, 1.2, -0.6), (0.8, 0.08, 3.6), (0.2, 0.6, 0.8), rot=(-32, 0, 0)),
        box("Ladder", (0, 1.1, 2.4), (0.6, 2.2, 0.1), (0.9, 0.3, 0.3))]))
    play.append(slab("Sandpit", ox - 4.0, ox, 0, 0.25, 0.0, 3.0, (0.94, 0.86, 0.62)))
    play.append(slab("SandpitRim", ox - 4.1, ox + 0.1, 0, 0.2, -0.1, 3.1, WOOD))
    kids.append(group("Playground", kids=play))

    a.append(anchor("Gate", (0, 0.15, -15.0), 0, "On the pavement at the gate, facing the school"))
    a.append(anchor("YardGate", (0, 0, -12.0), 0, "Just inside the gate"))
    a.append(anchor("Entrance", (0, 0, -3.5), 0, "Before the doors under the clock"))
    a.append(anchor("Yard", (8.0, 0, -7.0), 0))
    a.append(anchor("Playground", (W0 - 16.0, 0, -9.0), 0))
    a.append(anchor("DropOff", (0, 0, -17.75), -90,
                    "Westbound lane of Elm Street at the gate, where a car stops"))
    a.append(anchor("DropOffEast", (0, 0, -21.25), 90,
                    "Eastbound lane of Elm Street at the gate"))
    kids.append(group("Anchors", kids=a))
    return group("School", kids=kids, note="The school on Elm Street: generated by "
                 "scripts/make_town.py. Front to the south; local x across, z into the building.")
