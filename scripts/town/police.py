"""The police station on High Street, front to the south: the hall with the duty post, the
lockup with its cell, the meeting room, the chief's office and the officers' office; a
forecourt with the parking bays, the barrier and its guard hut, the flag; the blue light bar on
the entrance tower. Local frame: front wall on z = 0, the building to +z, the forecourt to -z."""
from .building import (Rect, ceiling, door_frame, flat_roof, floor, outer_walls, parapet,
                       partition, sign_board, swinging_doors, T)
from .palette import *  # noqa: F401,F403
from .props import (bench, bollard, cabinet, chair, hedge, parked_car, picture, plant, rug, table,
                    fence)
from .scene import anchor, ball, box, collider, cyl, group, indoor, obj, slab

FL = 0.2
CEIL = 4.4
WALL_H = 4.9
HALL_DEPTH = 11.0
B = Rect(-17, 17, 0, 20)

BAYS = [(-18.0 + 3.2 * i, -3.25) for i in range(6)]  # parking bay centres, noses to +z
DRIVE_X0, DRIVE_X1 = 10.0, 16.0  # the driveway from High Street


def door(c, w=1.2):
    return (c, w, 0, FL + 2.2)


def desk(name, pos, yaw, with_pc=True):
    kids = [box("Top", (0, 0.74, 0), (1.6, 0.05, 0.8), indoor(WOOD_LIGHT)),
            box("Side", (-0.76, 0.36, 0), (0.06, 0.72, 0.76), indoor(DARK_STEEL)),
            box("Drawers", (0.55, 0.36, 0), (0.5, 0.72, 0.76), indoor(DARK_STEEL))]
    if with_pc:
        kids += [box("Screen", (0, 1.03, 0.22), (0.55, 0.36, 0.04), indoor(BLACK)),
                 box("Stand", (0, 0.82, 0.26), (0.08, 0.12, 0.08), indoor(BLACK)),
                 box("Keyboard", (0, 0.775, -0.1), (0.45, 0.02, 0.15), indoor(FABRIC_GREY))]
    return obj(name, pos, (0, yaw, 0), None, [collider((1.6, 0.8, 0.8), (0, 0.4, 0))], kids)


def build():
    kids, a = [], []
    win = 1.8
    kids += outer_walls(B, WALL_H, POLICE_WHITE, (0.92, 0.94, 0.97), {
        "front": ([(0, 2.4, 0, FL + 2.2)],
                  [(-13, win, 1.1, 1.6), (-8, win, 1.1, 1.6), (8, win, 1.1, 1.6),
                   (13, win, 1.1, 1.6)]),
        "back": ((), [(-12.5, 1.4, 2.6, 0.8), (-3.5, win, 1.1, 1.6), (5, win, 1.1, 1.6),
                      (13, win, 1.1, 1.6)]),
        "left": ((), [(5.5, win, 1.1, 1.6)]),
        "right": ((), [(5.5, win, 1.1, 1.6)]),
    }, floor_y=FL, ceil_y=CEIL, frame_c=POLICE_NAVY)
    kids.append(slab("Plinth", B.x0 - T / 2 - 0.03, B.x1 + T / 2 + 0.03, 0, 0.6,
                     -T / 2 - 0.03, -T / 2 + 0.01, POLICE_NAVY))
    # Back rooms: lockup, meeting room, chief's office, officers' office.
    kids += partition("WallHall", "x", HALL_DEPTH, -17 + T / 2, 17 - T / 2, CEIL, (0.9, 0.92, 0.96),
                      [door(-12.5), door(-3.5), door(5.0), door(13.0)])
    for n, x in (("WallLockup", -8.0), ("WallMeeting", 1.0), ("WallChief", 9.0)):
        kids += partition(n, "z", x, HALL_DEPTH + 0.1, 20 - T / 2, CEIL, (0.9, 0.92, 0.96))
    kids.append(ceiling("Ceiling", B, CEIL))
    kids.append(flat_roof("Roof", B, WALL_H - 0.3, POLICE_NAVY, 0.3))
    kids += parapet("Parapet", B, WALL_H, 0.7, POLICE_WHITE, POLICE_NAVY)
    kids.append(slab("RoofUnit", 6, 10, WALL_H, WALL_H + 1.2, 12, 16, STEEL))
    kids.append(slab("RoofUnitB", -12, -9, WALL_H, WALL_H + 0.9, 14, 17, STEEL))

    # The entrance tower: a porch on two pillars, the sign, the light bar on top.
    tower = [slab("Front", -3.2, 3.2, 2.8, 7.6, -1.8, -0.15, POLICE_WHITE),
             slab("Cap", -3.35, 3.35, 7.6, 7.8, -1.95, 0.3, POLICE_NAVY),
             slab("Band", -3.22, 3.22, 2.8, 3.15, -1.83, -0.15, POLICE_NAVY),
             cyl("PillarL", (-2.8, 0, -1.4), 0.2, 2.8, POLICE_WHITE, solid=True),
             cyl("PillarR", (2.8, 0, -1.4), 0.2, 2.8, POLICE_WHITE, solid=True),
             sign_board("Sign", (0, 5.6, -1.88), 5.2, 1.3, "sign_police.png"),
             slab("BarBase", -2.6, 2.6, 7.8, 7.95, -1.0, -0.4, DARK_STEEL),
             slab("BarBlueL", -2.5, -0.9, 7.95, 8.35, -0.95, -0.45, POLICE_BLUE),
             slab("BarWhite", -0.9, 0.9, 7.95, 8.35, -0.95, -0.45, (0.94, 0.96, 1.0)),
             slab("BarBlueR", 0.9, 2.5, 7.95, 8.35, -0.95, -0.45, POLICE_BLUE),
             slab("Step", -2.0, 2.0, 0, 0.12, -1.8, -0.15, CONCRETE, solid=True)]
    kids.append(group("EntranceTower", kids=tower))
    kids.append(swinging_doors("Door", (0, FL, 0), 0, "PoliceStationDoor",
                               "policestationdooropenclose", glass=True))
    kids += door_frame("DoorFrame", "x", 0, 0.0, 2.4, FL + 2.2, -1, POLICE_NAVY)

    # --- Floors ------------------------------------------------------------------------------
    kids.append(floor("FloorHall", B.x0 + T / 2, B.x1 - T / 2, T / 2, HALL_DEPTH - 0.1,
                      "station_floor.png"))
    for n, x0, x1 in (("FloorLockup", -17 + T / 2, -8.1), ("FloorMeeting", -7.9, 0.9),
                      ("FloorChief", 1.1, 8.9), ("FloorOffice", 9.1, 17 - T / 2)):
        kids.append(floor(n, x0, x1, HALL_DEPTH + 0.1, 20 - T / 2, "office_floor.png"))

    hall = []
    # The duty post: a counter facing the door, its officer's chair and screen behind it.
    hall.append(cabinet("DutyCounter", (-4.0, FL, 6.5), 5.0, 1.1, 0.7, POLICE_NAVY, WOOD_LIGHT,
                        handles=False))
    hall.append(box("DutyScreen", (-4.6, FL + 1.4, 6.7), (0.6, 0.4, 0.05), indoor(BLACK)))
    hall.append(box("DutyPhone", (-3.2, FL + 1.18, 6.5), (0.25, 0.1, 0.2), indoor(BLACK)))
    hall.append(chair("DutyChair", (-4.0, FL, 7.6), 180, DARK_STEEL, FABRIC_BLUE, solid=False))
    hall.append(picture("Emblem", (-4.0, 1.9, 10.88), (1.8, 1.2), "-z", "flag_police.png"))
    hall.append(slab("Stripe", -16.85, 16.85, 2.7, 2.9, HALL_DEPTH - 0.13, HALL_DEPTH - 0.1,
                     indoor(POLICE_BLUE)))
    for i, x in enumerate((-14.0, 11.5)):
        hall.append(bench("Bench%d" % (i + 1), (x, FL, 1.0), 0, inside=True, c=FABRIC_BLUE))
    hall.append(picture("WantedBoard", (9.0, 1.8, 10.88), (2.4, 1.2), "-z", "wanted.png"))
    hall.append(picture("Roster", (-10.0, 1.9, 10.88), (2.0, 1.0), "-z", "briefing_board.png"))
    hall.append(plant("PlantL", (-2.0, FL, 1.0), 1.2))
    hall.append(plant("PlantR", (2.0, FL, 1.0), 1.2))
    hall.append(plant("PlantCorner", (16.2, FL, 10.2), 1.3))
    hall.append(rug("Mat", (0, FL, 1.6), 2.6, 2.0, POLICE_NAVY))
    hall.append(cabinet("WaterCooler", (16.4, FL, 3.0), 0.4, 1.2, 0.4, WHITE, yaw=-90,
                        handles=False))
    kids.append(group("Hall", kids=hall))

    lockup = []
    # The cell: the jail cell whose barred door slides open; the volumes and buttons that work
    # it belong to the level that puts a prisoner in it, so they wait switched off here.
    lockup.append({"prefab": "JailCell", "name": "JailCell", "position": [-12.5, FL, 16.0],
                   "overrides": {"StopVolume": {"active": False}, "PressVolume": {"active": False},
                                 "LockVolume": {"active": False}, "Buttons": {"active": False}}})
    for n, x0, x1 in (("CellWallWest", -16.85, -14.6), ("CellWallEast", -10.4, -8.1)):
        lockup.append(slab(n, x0, x1, FL, CEIL, 15.9, 16.1, indoor((0.9, 0.92, 0.96)),
                           solid=True))
    lockup.append(cabinet("GuardDesk", (-9.2, FL, 13.6), 1.6, 0.75, 0.7, WOOD, yaw=-90,
                          handles=False))
    lockup.append(chair("GuardChair", (-10.2, FL, 13.6), 90, DARK_STEEL, FABRIC_GREY,
                        solid=False))
    lockup.append(box("KeyBoard", (-8.12, 2.0, 13.0), (0.04, 0.6, 0.8), indoor(WOOD_LIGHT)))
    kids.append(group("Lockup", kids=lockup))

    meeting = []
    meeting.append(table("Table", (-3.5, FL, 15.5), 5.0, 1.6, 0.76, WOOD))
    for i in range(4):
        x = -5.4 + i * 1.27
        meeting.append(chair("ChairS%d" % (i + 1), (x, FL, 14.3), 0, DARK_STEEL, FABRIC_BLUE))
        meeting.append(chair("ChairN%d" % (i + 1), (x, FL, 16.7), 180, DARK_STEEL, FABRIC_BLUE))
    meeting.append(picture("Board", (-3.5, 2.4, 19.82), (4.0, 1.6), "-z", "briefing_board.png"))
    meeting.append(chair("HeadChair", (-0.4, FL, 15.5), -90, DARK_STEEL, FABRIC_RED,
                         solid=False))
    kids.append(group("MeetingRoom", kids=meeting))

    chief = []
    chief.append(obj("ChiefDesk", (5.0, FL, 16.6), None, None,
                     [collider((3.0, 0.8, 1.2), (0, 0.4, 0))], [
                         box("Top", (0, 0.76, 0), (3.0, 0.07, 1.2), indoor(WOOD_DARK)),
                         box("Front", (0, 0.37, -0.5), (2.9, 0.72, 0.06), indoor(WOOD_DARK)),
                         box("SideL", (-1.42, 0.37, 0), (0.08, 0.72, 1.1), indoor(WOOD_DARK)),
                         box("SideR", (1.42, 0.37, 0), (0.08, 0.72, 1.1), indoor(WOOD_DARK)),
                         box("Blotter", (0, 0.8, 0), (0.9, 0.01, 0.55), indoor(FABRIC_GREEN)),
                         box("Nameplate", (0, 0.86, -0.42), (0.5, 0.1, 0.04), indoor(LEMON))]))
    # His chair: high-backed; nothing solid, so he can be sat down in it.
    chief.append(obj("ChiefChair", (5.0, FL, 18.1), (0, 180, 0), None, None, [
        box("Seat", (0, 0.48, 0), (0.62, 0.1, 0.6), indoor(BLACK)),
        box("Back", (0, 1.0, -0.27), (0.62, 1.0, 0.1), indoor(BLACK)),
        box("Column", (0, 0.22, 0), (0.08, 0.44, 0.08), indoor(DARK_STEEL)),
        box("Foot", (0, 0.03, 0), (0.6, 0.06, 0.6), indoor(DARK_STEEL))]))
    for i, x in enumerate((4.2, 5.8)):
        chief.append(chair("VisitorChair%d" % (i + 1), (x, FL, 15.1), 0, WOOD_DARK, FABRIC_RED,
                           solid=False))
    chief.append(cabinet("Files", (8.55, FL, 18.5), 1.4, 1.8, 0.5, DARK_STEEL, yaw=-90))
    chief.append(cyl("FlagPole", (2.0, FL, 19.2), 0.03, 2.6, indoor(STEEL)))
    chief.append(box("Flag", (2.5, FL + 2.15, 19.2), (0.9, 0.6, 0.02), indoor((1, 1, 1)),
                     "flag_police.png"))
    chief.append(plant("Plant", (8.3, FL, 12.0), 1.2))
    chief.append(rug("Rug", (5.0, FL, 15.0), 3.4, 2.4, (0.55, 0.18, 0.18)))
    chief.append(picture("Portrait", (5.0, 2.7, 19.82), (1.4, 1.0), "-z", None, (0.5, 0.58, 0.7)))
    kids.append(group("ChiefOffice", kids=chief))

    office = []
    office.append(desk("DeskA", (13.0, FL, 16.0), 0))
    office.append(chair("OfficerSeat", (13.0, FL, 17.2), 180, DARK_STEEL, FABRIC_BLUE,
                        solid=False))
    office.append(desk("DeskB", (13.0, FL, 13.0), 180))
    office.append(chair("ChairB", (13.0, FL, 11.9), 0, DARK_STEEL, FABRIC_BLUE, solid=False))
    office.append(cabinet("Lockers", (16.55, FL, 15.5), 3.0, 2.0, 0.5, (0.5, 0.56, 0.66),
                          yaw=-90))
    office.append(cabinet("Printer", (9.55, FL, 18.8), 0.9, 0.9, 0.6, FABRIC_GREY, yaw=90,
                          handles=False))
    kids.append(group("Office", kids=office))

    # --- Forecourt -----------------------------------------------------------------------------
    yard = []
    yard.append(slab("Tarmac", -20.0, 20.0, 0, 0.02, -22.0, -0.15, (1, 1, 1),
                     "police_forecourt.png"))
    yard.append(parked_car("StationCar", (BAYS[2][0], 0, BAYS[2][1]), 0, "police"))
    for i, (x, z) in enumerate(BAYS):
        yard.append(box("WheelStop%d" % (i + 1), (x, 0.08, -0.9), (1.8, 0.1, 0.2), CONCRETE))
    # The fence round the forecourt, open at the path and at the driveway.
    yard.append(fence("FenceFrontWest", -20.0, -21.8, -1.6, -21.8, 1.0, POLICE_NAVY))
    yard.append(fence("FenceFrontEast", 1.6, -21.8, DRIVE_X0 - 0.2, -21.8, 1.0, POLICE_NAVY))
    yard.append(fence("FenceWest", -20.0, -21.8, -20.0, 0.0, 1.0, POLICE_NAVY))
    yard.append(fence("FenceEast", 20.0, -21.8, 20.0, 0.0, 1.0, POLICE_NAVY))
    # The barrier: its arm's pivot on a post, the arm reaching across the driveway (+x), raised.
    post = (DRIVE_X0 - 0.1, 0, -20.6)
    arm = [box("Arm", (2.9, 0, 0), (5.8, 0.12, 0.12), WHITE)]
    for i in range(3):
        arm.append(box("Stripe%d" % (i + 1), (0.9 + i * 1.9, 0, 0), (0.7, 0.13, 0.13),
                       (0.85, 0.12, 0.12)))
    yard.append(obj("BarrierPost", post, None, None, [collider((0.4, 1.1, 0.4), (0, 0.55, 0))], [
        box("Post", (0, 0.55, 0), (0.35, 1.1, 0.35), POLICE_NAVY),
        obj("BarrierPivot", (0, 1.0, 0), (0, 0, 80), None, None, arm,
            note="Raised; an animator that lowers it turns this pivot about z")]))
    yard.append(box("BarrierRest", (DRIVE_X1 - 0.2, 0.45, -20.6), (0.25, 0.9, 0.25), POLICE_NAVY))
    hut = [slab("Walls", 0, 3.0, 0, 2.6, 0, 3.0, POLICE_WHITE, solid=True),
           slab("Roof", -0.25, 3.25, 2.6, 2.8, -0.25, 3.25, POLICE_NAVY),
           slab("Window", -0.03, 3.03, 1.1, 2.0, 0.5, 2.5, GLASS),
           slab("WindowFront", 0.4, 2.6, 1.1, 2.0, -0.03, 3.03, GLASS),
           slab("Door", 0.9, 2.1, 0, 2.2, 2.99, 3.03, DOOR_WOOD),
           slab("Lamp", 1.2, 1.8, 2.8, 3.0, 1.2, 1.8, POLICE_BLUE)]
    yard.append(group("GuardHut", (DRIVE_X1 + 0.5, 0, -21.5), kids=hut))
    # The flag on its mast at the forecourt's west corner.
    yard.append(cyl("FlagMast", (-18.0, 0, -19.5), 0.1, 10.0, STEEL, solid=True))
    yard.append(ball("MastTop", (-18.0, 10.05, -19.5), (0.26, 0.26, 0.26), LEMON))
    yard.append(box("Flag", (-16.85, 9.1, -19.5), (2.1, 1.4, 0.03), (1, 1, 1), "flag_police.png"))
    yard.append(slab("FlagBase", -18.6, -17.4, 0, 0.3, -20.1, -18.9, CONCRETE, solid=True))
    for i, x in enumerate((-1.4, 1.4)):
        yard.append(bollard("Bollard%d" % (i + 1), (x, 0, -21.4)))
    yard.append(slab("Path", -1.4, 1.4, 0, 0.05, -22.0, -1.8, (0.78, 0.78, 0.8)))
    # Hedges along the building's sides, trees behind.
    yard.append(hedge("HedgeWest", -20.4, -17.6, 0.5, 19.5, 1.2))
    kids.append(group("Forecourt", kids=yard))

    # --- Anchors -----------------------------------------------------------------------------
    a.append(anchor("FrontDoor", (0.0, 0, -4.0), 0, "On the forecourt before the entrance"))
    a.append(anchor("Forecourt", (-6.0, 0, -13.0), 0,
                    "On the forecourt facing the building, the parking bays ahead left"))
    a.append(anchor("Hall", (6.0, FL, 6.0), 0, "In the hall, the back rooms' doors ahead"))
    a.append(anchor("HallWest", (-10.0, FL, 6.0), 0))
    a.append(anchor("HallEntrance", (0.0, FL, 3.0), 0, "Just inside the doors"))
    a.append(anchor("DutyPost", (-4.0, FL, 8.3), 180, "Behind the duty counter, facing the door"))
    a.append(anchor("DutyCounterFront", (-4.0, FL, 5.0), 0, "Before the counter"))
    a.append(anchor("LockupDoor", (-12.5, FL, 10.0), 0, "In the hall before the lockup"))
    a.append(anchor("CellDoorFront", (-12.5, FL, 14.5), 0, "Before the cell door"))
    a.append(anchor("CellInside", (-12.5, FL, 18.0), 180))
    a.append(anchor("MeetingRoomDoor", (-3.5, FL, 10.0), 0, "In the hall before the meeting room"))
    a.append(anchor("MeetingRoom", (-3.5, FL, 12.6), 0, "Inside, the table ahead"))
    a.append(anchor("MeetingSeat", (-0.4, FL, 15.5), -90, "The head of the table's chair"))
    a.append(anchor("ChiefOfficeDoor", (5.0, FL, 10.0), 0))
    a.append(anchor("ChiefDeskFront", (5.0, FL, 13.6), 0, "Before the chief's desk: where one "
                    "salutes"))
    a.append(anchor("ChiefChair", (5.0, FL, 18.1), 180, "The chief's chair, facing the door"))
    a.append(anchor("OfficeDoor", (13.0, FL, 10.0), 0))
    a.append(anchor("OfficeEntrance", (13.0, FL, 12.4), 0))
    a.append(anchor("OfficerSeat", (13.0, FL, 17.2), 180, "The officer's own chair at desk A"))
    for i, (x, z) in enumerate(BAYS):
        a.append(anchor("ParkingBay%d" % (i + 1), (x, 0, z), 0, "Bay %d, nose to the building"
                        % (i + 1) if i != 2 else "Bay 3, where StationCar stands"))
    a.append(anchor("DriverDoorBay1", (BAYS[0][0] - 1.6, 0, BAYS[0][1]), 90,
                    "Beside the driver's door of a car in bay 1"))
    a.append(anchor("DriverDoorBay3", (BAYS[2][0] - 1.6, 0, BAYS[2][1]), 90))
    a.append(anchor("Barrier", ((DRIVE_X0 + DRIVE_X1) / 2, 0, -18.0), 180,
                    "On the driveway inside the barrier"))
    a.append(anchor("GuardPost", (DRIVE_X1 + 1.8, 0, -17.2), 180, "By the guard hut, facing the "
                    "street"))
    a.append(anchor("StreetStop", ((DRIVE_X0 + DRIVE_X1) / 2, 0, -25.75), -90,
                    "Westbound lane of High Street at the driveway"))
    a.append(anchor("Flag", (-16.0, 0, -18.0), 0))
    kids.append(group("Anchors", kids=a))
    return group("PoliceStation", kids=kids, note="The police station on High Street: "
                 "generated by scripts/make_town.py. Front to the south; local x across, z into "
                 "the building.")
