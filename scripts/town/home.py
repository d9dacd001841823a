"""The family home: a bungalow on Elm Street with its front to the south. Kitchen and dining room
(the breakfast table, its tray, the girl's chair), the parents' bedroom, the hall and lounge, the
children's room and the garage with the family car; a front garden with the path and the
driveway. Local frame: the front wall on z = 0, the house to +z, x across."""
from .building import (Rect, ceiling, door_frame, double_door, floor, outer_walls, partition,
                       pitched_roof, sign_board, single_door, T)
from .palette import *  # noqa: F401,F403
from .props import (armchair, bed, cabinet, chair, floor_lamp, hedge, parked_car, picture, plant,
                    rug, sofa, table, table_lamp, tree, fence)
from .scene import anchor, ball, box, cyl, group, indoor, obj, slab

FL = 0.2      # floor top
CEIL = 4.4    # ceiling underside
WALL_H = 4.6  # outer walls reach the roof

HOUSE = Rect(-16, 16, 0, 20)
DOOR = (0, 2.4)              # opening from y 0 to 2.4: a 2.2 door over the 0.2 floor
FRONT_DOOR_X = 1.0
GARAGE_X, GARAGE_W, GARAGE_TOP = 11.0, 5.0, 3.2


def door(c):
    return (c, 1.2, 0, FL + 2.2)


def build():
    kids = []
    a = []  # anchors

    # --- Shell -------------------------------------------------------------------------------
    win = 1.6
    kids += outer_walls(HOUSE, WALL_H, SAND, CREAM, {
        "front": ([(FRONT_DOOR_X, 1.2, 0, FL + 2.2), (GARAGE_X, GARAGE_W, 0, GARAGE_TOP, 0.04)],
                  [(-13, win, 1.2, 1.5), (-7, win, 1.2, 1.5), (4.3, 1.2, 1.2, 1.5)]),
        "back": ((), [(-12, win, 1.2, 1.5), (-8, win, 1.2, 1.5), (-1.6, 1.2, 1.2, 1.5), (3.6, 1.2, 1.2, 1.5),
                      (11, win, 1.2, 1.5)]),
        "left": ((), [(6.5, 2.0, 1.2, 1.5), (16.5, win, 1.2, 1.5)]),
        "right": ((), [(6, 1.2, 2.2, 0.8), (16, win, 1.2, 1.5)]),
    }, floor_y=FL, ceil_y=CEIL)
    # The garage has no lining colour of its own: plain walls inside read as a garage.
    kids += partition("WallKitchen", "z", -4, 0 + T / 2, 20 - T / 2, CEIL, CREAM,
                      [door(4.5), door(16.5)])
    kids += partition("WallGarage", "z", 6, 0 + T / 2, 20 - T / 2, CEIL, WHITE,
                      [door(9.0), door(16.0)])
    kids += partition("WallBedroom", "x", 13, -16 + T / 2, -4 - 0.1, CEIL, CREAM)
    kids += partition("WallKids", "x", 12, 6 + 0.1, 16 - T / 2, CEIL, (0.94, 0.94, 0.9))
    kids.append(ceiling("Ceiling", HOUSE, CEIL))
    kids += pitched_roof("Roof", HOUSE, WALL_H, 5.0, ROOF_HOME, gable_c=SAND)
    kids.append(slab("Chimney", -11, -9.8, 6.0, 11.2, 13.0, 14.2, BRICK))
    kids.append(slab("ChimneyCap", -11.15, -9.65, 11.2, 11.4, 12.85, 14.35, DARK_STEEL))
    # Eaves trim along the front and back.
    for n, z in (("EaveFront", -0.1), ("EaveBack", 20.1)):
        kids.append(slab(n, -16.2, 16.2, 4.45, 4.7, z - 0.18, z + 0.18, WHITE))

    # The front door: the house door that opens as one comes near (its own frame; the step is
    # ours, down to the garden), a porch roof and a lamp.
    kids.append({"prefab": "HouseDoor", "name": "FrontDoor", "position": [FRONT_DOOR_X, FL, 0],
                 "overrides": {"Step": {"active": False}}})
    kids.append(slab("FrontStep", -0.6, 2.6, 0, 0.12, -0.9, -0.15, CONCRETE, solid=True))
    kids.append(slab("Porch", -1.2, 3.2, 3.0, 3.12, -1.6, -0.15, WHITE))
    kids.append(sign_board("HouseNumber", (3.3, 2.4, -0.2), 0.5, 0.38, "sign_home.png"))
    kids.append(box("DoorLamp", (-0.45, 2.7, -0.22), (0.18, 0.28, 0.14), LAMP))
    # The garage door rolled up under the garage ceiling, its frame.
    kids += door_frame("GarageFrame", "x", 0, GARAGE_X, GARAGE_W, GARAGE_TOP, -1, WHITE)
    kids.append(slab("GarageDoorRolled", GARAGE_X - 2.5, GARAGE_X + 2.5, GARAGE_TOP - 0.05,
                     GARAGE_TOP + 0.2, 0.2, 1.0, WHITE))

    # --- Floors ------------------------------------------------------------------------------
    kids.append(floor("FloorKitchen", -16 + T / 2, -4 - 0.1, T / 2, 13 - 0.1,
                      "kitchen_floor.png"))
    kids.append(floor("FloorBedroom", -16 + T / 2, -4 - 0.1, 13 + 0.1, 20 - T / 2,
                      "wood_floor_bedroom.png"))
    kids.append(floor("FloorLounge", -4 + 0.1, 6 - 0.1, T / 2, 20 - T / 2, "wood_floor.png"))
    kids.append(floor("FloorKids", 6 + 0.1, 16 - T / 2, 12 + 0.1, 20 - T / 2,
                      "wood_floor_kids.png"))
    # The garage floor takes the sun through its wide door: raised less than the rooms'.
    kids.append(floor("FloorGarage", 6 + 0.1, 16 - T / 2, T / 2, 12 - 0.1, "garage_floor.png",
                      c=(0.7, 0.7, 0.7), y=0.04))

    kitchen = []
    # Counter along the west wall, the stove and sink in it, wall cupboards above, the fridge.
    kitchen.append(cabinet("Counter", (-15.45, FL, 6.0), 10.0, 0.9, 0.6, WHITE, WOOD_DARK,
                           yaw=90))
    kitchen.append(box("Stove", (-15.42, FL + 0.96, 4.0), (0.56, 0.02, 0.7), indoor(BLACK)))
    kitchen.append(box("Sink", (-15.42, FL + 0.96, 8.0), (0.5, 0.02, 0.8), indoor(STEEL)))
    kitchen.append(box("Tap", (-15.7, FL + 1.1, 8.0), (0.05, 0.3, 0.05), indoor(STEEL)))
    kitchen.append(cabinet("WallCupboards", (-15.6, FL + 1.9, 6.0), 10.0, 0.7, 0.35,
                           (0.82, 0.9, 0.84), yaw=90))
    kitchen.append(cabinet("Fridge", (-15.4, FL, 11.9), 1.2, 2.0, 0.8, (0.9, 0.92, 0.94),
                           yaw=90, handles=True))
    # The shelf by the door with a spare tray on it.
    kitchen.append(cabinet("Dresser", (-7.0, FL, 12.6), 2.4, 1.0, 0.45, WOOD, WOOD_DARK,
                           yaw=180))
    kitchen.append(tray("ShelfTray", (-7.0, FL + 1.05, 12.6), cups=False))
    # The breakfast table, its chairs and the tray the family eats from.
    kitchen.append(table("BreakfastTable", (-10.0, FL, 11.1), 3.0, 1.2, 0.78, WOOD_LIGHT))
    kitchen.append(tray("Tray", (-10.0, FL + 0.79, 11.1)))
    for i, x in enumerate((-11.0, -9.0)):
        kitchen.append(obj("Plate%d" % (i + 1), (x, FL + 0.8, 11.45), None, (0.3, 0.01, 0.3),
                           [ren("cylinder", WHITE)]))
    kitchen.append(chair("GirlChair", (-10.7, FL, 12.25), 180, FABRIC_RED, WOOD_LIGHT))
    kitchen.append(chair("MotherChair", (-9.3, FL, 12.25), 180, FABRIC_BLUE, WOOD_LIGHT))
    kitchen.append(chair("FatherChair", (-12.1, FL, 11.1), 90, FABRIC_GREEN, WOOD_LIGHT))
    kitchen.append(chair("BoyChair", (-7.9, FL, 11.1), -90, (0.9, 0.8, 0.3), WOOD_LIGHT))
    kitchen.append(obj("TableLamp", (-10, 3.0, 11.1), None, (0.7, 0.12, 0.7),
                       [ren("cylinder", indoor((0.9, 0.86, 0.7)))]))
    kitchen.append(box("TableLampCord", (-10, 3.7, 11.1), (0.02, 1.4, 0.02), indoor(BLACK)))
    kitchen.append(plant("Plant", (-5.0, FL, 1.0)))
    kitchen.append(rug("DoorMat", (-5.0, FL, 4.5), 1.0, 1.4, (0.5, 0.34, 0.3)))
    kitchen.append(picture("Picture", (-10, 2.4, 12.88), (1.4, 0.9), "-z", None,
                           (0.56, 0.72, 0.86)))
    kids.append(group("Kitchen", kids=kitchen))

    lounge = []
    lounge.append(rug("Rug", (1.0, FL, 15.5), 5.0, 4.0, (0.64, 0.36, 0.3)))
    lounge.append(sofa("Sofa", (1.0, FL, 12.6), 0, 3.0, FABRIC_BLUE))
    lounge.append(table("CoffeeTable", (1.0, FL, 15.2), 1.4, 0.8, 0.45, WOOD))
    lounge.append(armchair("ArmchairA", (-2.6, FL, 14.9), 90, FABRIC_GREEN))
    lounge.append(armchair("ArmchairB", (4.6, FL, 14.6), -90, FABRIC_GREEN))
    lounge.append(cabinet("TvStand", (1.0, FL, 19.5), 2.4, 0.5, 0.45, WOOD_DARK, yaw=180))
    lounge.append(box("Tv", (1.0, FL + 1.05, 19.55), (1.8, 1.0, 0.08), indoor(BLACK)))
    lounge.append(box("TvScreen", (1.0, FL + 1.05, 19.5), (1.7, 0.9, 0.02),
                      indoor((0.2, 0.3, 0.42))))
    lounge.append(floor_lamp("LampA", (-3.3, FL, 19.2)))
    lounge.append(floor_lamp("LampB", (5.3, FL, 19.2)))
    # The wooden chair a visitor is offered, by the hall wall.
    lounge.append(chair("LoungeChair", (-3.3, FL, 9.0), 90, WOOD, FABRIC_RED))
    lounge.append(cabinet("Bookcase", (-3.65, FL, 2.6), 2.4, 2.0, 0.4, WOOD, yaw=90,
                          handles=False))
    for i in range(4):
        lounge.append(box("Books%d" % (i + 1), (-3.4, FL + 0.4 + i * 0.42, 2.6),
                          (0.1, 0.28, 2.0), indoor([FABRIC_RED, FABRIC_BLUE, LEMON, MINT][i])))
    lounge.append(cabinet("ShoeCabinet", (5.55, FL, 3.0), 1.6, 0.9, 0.45, WHITE, WOOD, yaw=-90))
    lounge.append(plant("Plant", (5.3, FL, 6.5), 1.2))
    lounge.append(rug("HallRug", (1.0, FL, 3.0), 2.4, 3.6, (0.36, 0.44, 0.6)))
    lounge.append(picture("Picture", (1.0, 2.8, 19.78), (2.0, 0.8), "-z", None,
                          (0.9, 0.7, 0.5)))
    kids.append(group("Lounge", kids=lounge))

    bedroom = []
    bedroom.append(bed("Bed", (-10.0, FL, 18.78), 180, 2.0, "bedcover_blue.png"))
    bedroom.append(cabinet("NightstandL", (-11.5, FL, 19.5), 0.6, 0.55, 0.45, WOOD, yaw=180))
    bedroom.append(cabinet("NightstandR", (-8.5, FL, 19.5), 0.6, 0.55, 0.45, WOOD, yaw=180))
    bedroom.append(table_lamp("LampL", (-11.5, FL + 0.55, 19.5)))
    bedroom.append(table_lamp("LampR", (-8.5, FL + 0.55, 19.5)))
    bedroom.append(cabinet("Wardrobe", (-15.5, FL, 15.5), 2.4, 2.3, 0.6, WOOD_LIGHT, yaw=90))
    bedroom.append(rug("Rug", (-10.0, FL, 16.4), 3.0, 1.6, (0.7, 0.62, 0.5)))
    bedroom.append(cabinet("Dresser", (-6.0, FL, 19.55), 1.6, 0.8, 0.45, WOOD_LIGHT, yaw=180))
    kids.append(group("Bedroom", kids=bedroom))

    children = []
    children.append(bed("BedGirl", (8.8, FL, 18.78), 180, 1.1, "bedcover_pink.png", pillows=1,
                        c=WHITE))
    children.append(bed("BedBoy", (13.8, FL, 18.78), 180, 1.1, "bedcover_blue.png", pillows=1,
                        c=WHITE))
    children.append(table("Desk", (15.3, FL, 14.2), 1.0, 1.6, 0.72, WHITE))
    children.append(chair("DeskChair", (14.5, FL, 14.2), 90, WHITE, FABRIC_BLUE))
    children.append(cabinet("ToyBox", (11.3, FL, 19.55), 1.0, 0.5, 0.45, LEMON, yaw=180,
                            handles=False))
    children.append(ball("Ball", (11.0, FL + 0.15, 15.0), (0.3, 0.3, 0.3), indoor(FABRIC_RED)))
    children.append(rug("Rug", (11.3, FL, 15.8), 3.0, 2.4, (0.56, 0.8, 0.7)))
    kids.append(group("KidsRoom", kids=children))

    garage = []
    garage.append(parked_car("FamilyCar", (11.0, 0.04, 6.2), 180, "family"))
    garage.append(cabinet("Workbench", (15.45, 0.04, 9.5), 2.6, 0.9, 0.7, WOOD, DARK_STEEL,
                          yaw=-90, handles=False))
    garage.append(cabinet("ToolShelf", (15.6, 0.04, 3.0), 2.4, 2.0, 0.4, DARK_STEEL, yaw=-90,
                          handles=False))
    garage.append(box("ToolBoard", (15.83, 2.0, 9.5), (0.04, 1.0, 2.4), indoor(WOOD_LIGHT)))
    for i, c in enumerate((FABRIC_RED, STEEL, LEMON)):
        garage.append(box("Tin%d" % (i + 1), (15.5, 1.1 + i * 0.5, 2.4 + i * 0.4),
                          (0.3, 0.3, 0.3), indoor(c)))
    kids.append(group("Garage", kids=garage))

    # --- Garden ------------------------------------------------------------------------------
    garden = []
    garden.append(slab("Path", FRONT_DOOR_X - 0.9, FRONT_DOOR_X + 0.9, 0, 0.04, -7.0, -0.9,
                       (0.76, 0.7, 0.6)))
    garden.append(slab("Driveway", GARAGE_X - 2.9, GARAGE_X + 2.9, 0, 0.05, -7.0, 0,
                       CONCRETE))
    garden.append(hedge("HedgeWest", -16.0, -0.8, -6.8, -6.2))
    garden.append(hedge("HedgeMiddle", 2.8, 7.8, -6.8, -6.2))
    garden.append(hedge("HedgeEast", 14.2, 16.0, -6.8, -6.2))
    garden.append(cyl("MailboxPost", (2.2, 0, -5.6), 0.05, 1.0, WOOD_DARK))
    garden.append(box("Mailbox", (2.2, 1.1, -5.6), (0.3, 0.3, 0.45), (0.2, 0.4, 0.7)))
    garden.append(tree("Tree", (-9.0, 0, -3.2), 2, 1.0))
    garden.append(plant("PlanterL", (-0.3, 0, -1.2), 1.0, inside=False))
    garden.append(plant("PlanterR", (2.3, 0, -1.2), 1.0, inside=False))
    garden.append(fence("FenceWest", -16.6, -6.5, -16.6, 24.0))
    garden.append(fence("FenceEast", 16.6, -6.5, 16.6, 24.0))
    garden.append(fence("FenceBack", -16.6, 24.0, 16.6, 24.0))
    kids.append(group("Garden", kids=garden))

    # --- Anchors -----------------------------------------------------------------------------
    a.append(anchor("KitchenSpawn", (-10.0, FL, 6.2), 0,
                    "In the kitchen, 4 m short of the breakfast table, facing it"))
    a.append(anchor("BreakfastTable", (-10.0, FL, 9.7), 0, "At the table's near side"))
    a.append(anchor("TableEnd", (-6.2, FL, 11.1), -90, "By the table's east end, facing it"))
    a.append(anchor("KitchenDoor", (-5.2, FL, 4.5), 90))
    a.append(anchor("Lounge", (1.0, FL, 8.5), 0, "In the lounge, the sofa ahead"))
    a.append(anchor("LoungeChair", (-2.3, FL, 9.0), -90, "Before the wooden chair by the wall"))
    a.append(anchor("LampA", (-2.7, FL, 18.4), -30))
    a.append(anchor("LampB", (4.7, FL, 18.4), 30))
    a.append(anchor("BedroomDoor", (-5.3, FL, 16.5), -90))
    a.append(anchor("BedSide", (-8.0, FL, 17.2), -90, "Beside the parents' bed"))
    a.append(anchor("BedLeft", (-10.5, FL + 0.6, 18.4), 180, "Lying place, left half of the bed"))
    a.append(anchor("BedRight", (-9.5, FL + 0.6, 18.4), 180, "Lying place, right half"))
    a.append(anchor("BedroomCorner", (-13.5, FL, 17.8), 90, "By the wardrobe"))
    a.append(anchor("KidsRoom", (11.3, FL, 14.0), 0))
    a.append(anchor("KidsRoomChairSpot", (9.0, FL, 13.2), 0, "Where a carried chair goes"))
    a.append(anchor("GarageCarBay", (11.0, 0, 6.2), 180,
                    "The family car's place, nose to the garage door"))
    a.append(anchor("GarageDriverDoor", (12.8, 0.04, 6.6), -90))
    a.append(anchor("GarageDoor", (7.4, 0.04, 9.0), 90, "Inside the garage by the lounge door"))
    a.append(anchor("FrontDoor", (FRONT_DOOR_X, 0, -2.2), 0, "On the path before the door"))
    a.append(anchor("FrontPath", (FRONT_DOOR_X, 0, -5.0), 180,
                    "Where someone waits for a car, facing the street"))
    a.append(anchor("StreetStop", (FRONT_DOOR_X, 0, -10.75), -90,
                    "Westbound lane of Elm Street before the house, where a car stops"))
    a.append(anchor("DrivewayEnd", (GARAGE_X, 0, -5.0), 180))
    kids.append(group("Anchors", kids=a))

    return group("Home", kids=kids, note="The family home on Elm Street: generated by "
                 "scripts/make_town.py. Front to the south; local x across, z into the house.")


def ren(mesh, c):
    from .scene import renderer
    return renderer(mesh, c)


def tray(name, pos, cups=True):
    kids = [box("Board", (0, 0.015, 0), (0.6, 0.03, 0.4), indoor(WOOD_LIGHT)),
            box("RimA", (0, 0.04, 0.19), (0.6, 0.04, 0.02), indoor(WOOD)),
            box("RimB", (0, 0.04, -0.19), (0.6, 0.04, 0.02), indoor(WOOD))]
    if cups:
        kids += [cyl("CupA", (-0.18, 0.03, -0.08), 0.045, 0.1, indoor(WHITE)),
                 cyl("CupB", (0.0, 0.03, -0.08), 0.045, 0.1, indoor(FABRIC_BLUE)),
                 cyl("Jug", (0.18, 0.03, 0.06), 0.06, 0.18, indoor(WHITE)),
                 ball("Bread", (-0.12, 0.08, 0.1), (0.2, 0.1, 0.12), indoor((0.86, 0.62, 0.34))),
                 ball("Apple", (0.06, 0.07, 0.1), (0.08, 0.08, 0.08), indoor(FABRIC_RED))]
    return group(name, pos, kids=kids)
