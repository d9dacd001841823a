"""The bank on High Street, front to the south: a portico of six columns under a pediment, the
banking hall with its counter and the vault door, and the covered bay where the cash van stands
by the side door. Local frame: front wall on z = 0, the building to +z."""
import math

from .building import (Rect, ceiling, door_frame, floor, outer_walls, partition, pitched_roof,
                       sign_board, single_door, swinging_doors, T)
from .palette import *  # noqa: F401,F403
from .props import bench, bollard, cabinet, chair, plant, rug, table, tree
from .scene import anchor, box, collider, cyl, group, indoor, obj, renderer, slab

FL = 0.4       # the hall's floor, two steps up
CEIL = 6.6
WALL_H = 7.2
B = Rect(-12, 12, 0, 18)
BAY = (16.5, 0, 8.0)  # the cash van's place in its bay, nose to the street


def build():
    kids, a = [], []
    kids += outer_walls(B, WALL_H, STONE, (0.94, 0.92, 0.86), {
        "front": ([(0, 2.4, 0, FL + 2.2)], [(-5.5, 1.6, 1.4, 3.2), (5.5, 1.6, 1.4, 3.2)]),
        "back": ((), [(-6, 1.6, 2.0, 2.6), (6, 1.6, 2.0, 2.6)]),
        "left": ((), [(5, 1.6, 1.4, 3.2), (12, 1.6, 1.4, 3.2)]),
        "right": ([(14.5, 1.2, 0, FL + 2.2)], [(5, 1.6, 1.4, 3.2)]),
    }, floor_y=FL, ceil_y=CEIL, frame_c=(0.7, 0.66, 0.56))
    kids.append(ceiling("Ceiling", B, CEIL))
    kids.append(slab("Roof", B.x0 - 0.5, B.x1 + 0.5, WALL_H, WALL_H + 0.35, B.z0 - 0.5,
                     B.z1 + 0.5, ROOF_GREY))
    kids.append(slab("Cornice", B.x0 - 0.6, B.x1 + 0.6, WALL_H - 0.35, WALL_H, B.z0 - 0.6,
                     B.z1 + 0.6, (0.8, 0.76, 0.66)))
    # A darker stone base round the outside.
    x0, x1, z0, z1 = B.x0 - T / 2 - 0.05, B.x1 + T / 2 + 0.05, B.z0 - T / 2 - 0.05, B.z1 + T / 2 + 0.05
    for n, (a0, a1, b0, b1) in (("PlinthBack", (x0, x1, z1 - 0.06, z1)),
                                ("PlinthWest", (x0, x0 + 0.06, z0, z1)),
                                ("PlinthEast", (x1 - 0.06, x1, z0, z1))):
        kids.append(slab(n, a0, a1, 0, 0.8, b0, b1, (0.7, 0.66, 0.58)))

    # The portico: steps, six columns, the entablature with the name, the pediment.
    portico = [slab("StepLow", -10.5, 10.5, 0, 0.2, -6.6, -0.2, (0.8, 0.77, 0.7), solid=True),
               slab("StepHigh", -10.0, 10.0, 0.2, 0.4, -5.8, -0.2, (0.84, 0.81, 0.74),
                    solid=True)]
    for i, x in enumerate((-8.5, -5.1, -1.7, 1.7, 5.1, 8.5)):
        portico.append(cyl("Column%d" % (i + 1), (x, FL, -4.6), 0.45, 5.6, (0.95, 0.93, 0.88),
                           solid=True))
        portico.append(slab("Base%d" % (i + 1), x - 0.6, x + 0.6, FL, FL + 0.25, -5.2, -4.0,
                            (0.88, 0.85, 0.78)))
        portico.append(slab("Capital%d" % (i + 1), x - 0.6, x + 0.6, FL + 5.35, FL + 5.6,
                            -5.2, -4.0, (0.88, 0.85, 0.78)))
    portico.append(slab("Entablature", -10.0, 10.0, FL + 5.6, WALL_H, -5.7, -0.15,
                        (0.9, 0.87, 0.8)))
    portico.append(sign_board("Sign", (0, FL + 6.2, -5.77), 6.4, 1.0, "sign_bank.png"))
    # The pediment: a shallow roof over the portico whose front gable stands on the
    # entablature (its hidden lower half inside it).
    portico += pitched_roof("Pediment", Rect(-10.0, 10.0, -5.7, -0.15), WALL_H, 1.2, ROOF_GREY,
                            overhang=0.3, ridge_along="z", gable_c=(0.9, 0.87, 0.8), thick=0.2)
    kids.append(group("Portico", kids=portico))
    kids.append(swinging_doors("Door", (0, FL, 0), 0, "BankDoor", "bankdooropenclose",
                               (0.42, 0.3, 0.16)))
    kids += door_frame("DoorFrame", "x", 0, 0.0, 2.4, FL + 2.2, -1, (0.7, 0.66, 0.56))
    kids += single_door("SideDoor", "z", 12, 14.5, -1, DARK_STEEL, FL)
    kids.append(slab("SideStep", 12.15, 13.0, 0, 0.2, 13.7, 15.3, (0.8, 0.77, 0.7), solid=True))

    kids.append(floor("FloorHall", B.x0 + T / 2, B.x1 - T / 2, T / 2, B.z1 - T / 2,
                      "bank_floor.png", y=FL))
    hall = []
    # The counter across the hall, its glass screens and three windows; staff behind it.
    cz = 10.0
    hall.append(cabinet("Counter", (0, FL, cz), 20.0, 1.1, 0.8, WOOD_DARK, (0.86, 0.82, 0.72),
                        handles=False))
    for i, x in enumerate((-6.0, 0.0, 6.0)):
        hall.append(box("Screen%d" % (i + 1), (x, FL + 1.8, cz), (4.0, 1.3, 0.04),
                        (0.7, 0.85, 0.95, 0.35)))
        hall.append(box("Sign%d" % (i + 1), (x, FL + 2.6, cz), (1.2, 0.3, 0.06),
                        indoor((0.3, 0.4, 0.32))))
        hall.append(chair("TellerChair%d" % (i + 1), (x, FL, cz + 1.0), 180, DARK_STEEL,
                          FABRIC_GREEN, solid=False))
        hall.append(box("Till%d" % (i + 1), (x + 0.8, FL + 1.2, cz), (0.4, 0.2, 0.35),
                        indoor(FABRIC_GREY)))
    hall.append(slab("CounterEnd", 10.0, 11.85, FL, FL + 1.1, cz - 0.4, cz + 0.4,
                     indoor(WOOD_DARK), solid=True))
    hall.append(slab("CounterGate", -11.85, -10.0, FL, FL + 1.1, cz - 0.05, cz + 0.05,
                     indoor(WOOD)))
    # The vault door in the back wall.
    hall.append(obj("VaultDoor", (0, FL + 1.6, 17.78), (90, 0, 0), (2.6, 0.1, 2.6), None, [
        obj("Disc", None, None, None, [renderer("cylinder", indoor(STEEL))]),
        obj("Wheel", (0, -1.2, 0), None, (0.35, 0.6, 0.35),
            [renderer("cylinder", indoor(DARK_STEEL))])]))
    hall.append(slab("VaultFrame", -1.6, 1.6, FL, FL + 3.3, 17.8, 17.84, indoor(DARK_STEEL)))
    hall.append(table("StaffDesk", (-8.0, FL, 14.5), 1.8, 0.9, 0.75, WOOD_LIGHT))
    hall.append(table("StaffDeskB", (8.0, FL, 14.5), 1.8, 0.9, 0.75, WOOD_LIGHT))
    hall.append(cabinet("Safes", (-11.5, FL, 15.5), 3.0, 1.6, 0.6, DARK_STEEL, yaw=90))
    for i, x in enumerate((-8.0, 8.0)):
        hall.append(bench("Bench%d" % (i + 1), (x, FL, 1.0), 0, inside=True, c=WOOD_DARK))
    for i, x in enumerate((-3.5, -1.2, 1.2, 3.5)):
        hall.append(cyl("QueuePost%d" % (i + 1), (x, FL, 6.0), 0.05, 1.0, indoor(LEMON)))
    hall.append(box("QueueRope", (0, FL + 0.85, 6.0), (7.0, 0.05, 0.05), indoor(FABRIC_RED)))
    hall.append(plant("PlantL", (-11.0, FL, 8.5), 1.4))
    hall.append(plant("PlantR", (11.0, FL, 8.5), 1.4))
    hall.append(rug("Carpet", (0, FL, 3.5), 3.0, 5.0, (0.55, 0.16, 0.2)))
    kids.append(group("Hall", kids=hall))

    bay = []
    bay.append(slab("Pad", 12.8, 21.0, 0, 0.06, 1.0, 17.0, CONCRETE))
    bay.append(slab("Drive", 13.5, 19.5, 0, 0.05, -14.0, 1.0, CONCRETE))
    bay.append(slab("Canopy", 12.4, 21.2, 4.2, 4.45, 1.0, 16.0, ROOF_GREY))
    for i, (x, z) in enumerate(((20.6, 1.6), (20.6, 15.4))):
        bay.append(cyl("CanopyPost%d" % (i + 1), (x, 0, z), 0.15, 4.2, DARK_STEEL, solid=True))
    for i, z in enumerate((3.0, 6.0, 9.0, 12.0)):
        bay.append(bollard("Bollard%d" % (i + 1), (21.4, 0, z)))
    bay.append(box("BayMark", (BAY[0], 0.065, BAY[2]), (2.6, 0.01, 5.4), (0.86, 0.78, 0.3)))
    bay.append(box("Camera", (12.45, 3.6, 2.0), (0.25, 0.2, 0.4), DARK_STEEL))
    kids.append(group("CashBay", kids=bay))

    square = []
    square.append(slab("Forecourt", -12.0, 12.0, 0, 0.05, -14.0, -6.6, (1, 1, 1), "paving.png",
                      solid=True))
    for i, x in enumerate((-9.0, 9.0)):
        square.append(tree("Tree%d" % (i + 1), (x, 0, -11.0), 1, 1.0))
    kids.append(group("Square", kids=square))

    a.append(anchor("Entrance", (0, 0.05, -8.5), 0, "Before the steps, facing the doors"))
    a.append(anchor("Porch", (0, FL, -2.0), 0, "Under the portico at the doors"))
    a.append(anchor("Hall", (0, FL, 3.0), 0, "Inside the doors, the counter ahead"))
    a.append(anchor("CounterFront", (0, FL, 8.7), 0, "At the middle window of the counter"))
    a.append(anchor("CounterWest", (-6.0, FL, 8.7), 0))
    a.append(anchor("CounterEast", (6.0, FL, 8.7), 0))
    a.append(anchor("BehindCounter", (0, FL, 12.5), 180, "The staff side, the vault behind"))
    a.append(anchor("Vault", (0, FL, 16.6), 0, "Before the vault door"))
    a.append(anchor("SideDoorInside", (10.8, FL, 14.5), 90))
    a.append(anchor("SideDoorOutside", (13.4, 0, 14.5), 90))
    a.append(anchor("CashVanBay", BAY, 180, "The cash van's place, nose to High Street"))
    a.append(anchor("CashVanDriverDoor", (BAY[0] + 1.7, 0, BAY[2]), -90))
    a.append(anchor("CashBayDrive", (BAY[0], 0, -7.0), 0, "On the bay's drive off High Street"))
    a.append(anchor("StreetStop", (-4.0, 0, -17.75), -90,
                    "Westbound lane of High Street before the bank"))
    kids.append(group("Anchors", kids=a))
    return group("Bank", kids=kids, note="The bank on High Street: generated by "
                 "scripts/make_town.py. Front to the south; local x across, z into the building.")
