"""The shops: the supermarket with its car park, the beauty parlor, and the bakery and cafe
beside it on High Street. Local frames: front wall on z = 0 facing -z, the shop to +z."""
from .building import (Rect, ceiling, door_frame, double_door, flat_roof, floor, outer_walls,
                       parapet, partition, sign_board, single_door, T)
from .palette import *  # noqa: F401,F403
from .props import (armchair, bench, bollard, cabinet, cart, chair, hedge, picture, plant, rug,
                    shelf_unit, sofa, table, tree)
from .scene import anchor, ball, box, collider, cyl, group, indoor, obj, slab

FL = 0.2


# --- Supermarket ------------------------------------------------------------------------------

SM = Rect(-20, 20, 0, 26)
SM_CEIL = 5.6
SM_WALL = 6.4
SM_DOOR_X = -6.0
AISLES = (-14.0, -9.0, -4.0, 1.0, 6.0)  # shelf units' centres along x


def supermarket():
    kids, a = [], []
    # The front is glass between the corner piers: a low wall, tall panes, the entrance open.
    kids += outer_walls(SM, SM_WALL, (0.93, 0.91, 0.86), (0.96, 0.96, 0.94), {
        "front": ([(SM_DOOR_X, 3.0, 0, FL + 2.6)],
                  [(-14.5, 7.0, 0.6, 3.0), (4.5, 13.0, 0.6, 3.0), (16.0, 3.0, 0.6, 3.0)]),
        "back": ([(12.0, 3.0, 0, 3.2)], ()),
        "left": ((), [(8.0, 3.0, 2.0, 1.5), (18.0, 3.0, 2.0, 1.5)]),
        "right": ((), [(8.0, 3.0, 2.0, 1.5)]),
    }, floor_y=FL, ceil_y=SM_CEIL, frame_c=(0.2, 0.5, 0.3), glass_c=(0.6, 0.8, 0.9))
    kids.append(ceiling("Ceiling", SM, SM_CEIL))
    kids.append(flat_roof("Roof", SM, SM_WALL - 0.3, ROOF_GREY))
    kids += parapet("Parapet", SM, SM_WALL, 0.6, (0.93, 0.91, 0.86), (0.16, 0.5, 0.28))
    # The canopy over the front, the name on it.
    kids.append(slab("Canopy", -20.4, 20.4, 4.0, 4.4, -2.6, -0.15, (0.16, 0.5, 0.28)))
    for i, x in enumerate((-19.6, -10.0, 2.0, 19.6)):
        kids.append(cyl("CanopyPost%d" % (i + 1), (x, 0, -2.3), 0.12, 4.0, STEEL, solid=True))
    kids.append(sign_board("Sign", (0, 5.3, -0.32), 12.0, 1.5, "sign_supermarket.png"))
    kids.append(slab("EntranceMat", SM_DOOR_X - 1.5, SM_DOOR_X + 1.5, 0, 0.06, -2.6, -0.15,
                     (0.3, 0.32, 0.36)))

    kids.append(floor("Floor", SM.x0 + T / 2, SM.x1 - T / 2, T / 2, SM.z1 - T / 2,
                      "shop_floor.png"))
    inside = []
    for i, x in enumerate(AISLES):
        inside.append(shelf_unit("Shelf%d" % (i + 1), (x, FL, 15.0), 11.0, 2.0, 1.0,
                                 "shelf_products_%d.png" % (i % 3 + 1)))
        inside.append(box("AisleSign%d" % (i + 1), (x, 3.4, 15.0), (0.9, 0.5, 0.06),
                          indoor((0.16, 0.5, 0.28))))
        inside.append(box("AisleCord%d" % (i + 1), (x, 4.5, 15.0), (0.02, 1.7, 0.02),
                          indoor(DARK_STEEL)))
    # Freezers along the back wall, fruit near the door, the checkouts by the windows.
    for i in range(4):
        x = -15.0 + i * 5.0
        inside.append(cabinet("Freezer%d" % (i + 1), (x, FL, 24.9), 4.6, 1.0, 1.2, WHITE,
                              handles=False, yaw=180))
        inside.append(box("FreezerGlass%d" % (i + 1), (x, FL + 1.02, 24.9), (4.4, 0.04, 1.0),
                          indoor((0.6, 0.8, 0.95))))
    for i, (x, tex) in enumerate(((-16.0, "crate_apples.png"), (-12.5, "crate_lemons.png"),
                                  (-9.0, "crate_greens.png"))):
        inside.append(obj("FruitStand%d" % (i + 1), (x, FL, 5.2), None, None,
                          [collider((2.6, 1.0, 1.4), (0, 0.5, 0))], [
                              box("Stand", (0, 0.35, 0), (2.6, 0.7, 1.4), indoor(WOOD)),
                              box("Fruit", (0, 0.8, 0), (2.4, 0.2, 1.2), indoor((1, 1, 1)),
                                  tex)]))
    for i, x in enumerate((6.0, 10.5, 15.0)):
        inside.append(obj("Checkout%d" % (i + 1), (x, FL, 4.0), None, None,
                          [collider((1.0, 1.0, 3.0), (0, 0.5, 0))], [
                              box("Counter", (0, 0.45, 0), (1.0, 0.9, 3.0), indoor(FABRIC_GREY)),
                              box("Belt", (0, 0.91, 0.4), (0.7, 0.02, 2.0), indoor(BLACK)),
                              box("Till", (0.2, 1.1, -1.1), (0.4, 0.3, 0.4), indoor(BLACK)),
                              cyl("LightPole", (0.45, 0.9, -1.4), 0.03, 1.0, indoor(STEEL)),
                              box("Number", (0.45, 2.0, -1.4), (0.05, 0.3, 0.3),
                                  indoor(LEMON))]))
    for i, x in enumerate((3.5, 8.0)):
        inside.append(cart("Cart%d" % (i + 1), (x, FL, 9.0), 180))
    inside.append(cabinet("Baskets", (-1.0, FL, 1.2), 1.0, 0.6, 0.6, (0.2, 0.5, 0.3),
                          handles=False))
    kids.append(group("Inside", kids=inside))

    park = []
    park.append(slab("CarPark", -22.0, 22.0, 0, 0.02, -22.0, -0.15, (1, 1, 1),
                     "supermarket_carpark.png"))
    park.append(slab("Walk", -20.0, 20.0, 0.04, 0.1, -4.0, -0.15, (0.78, 0.78, 0.78)))
    # The trolley corral.
    corral = [slab("RailA", -1.6, 1.6, 0.9, 1.0, -0.6, -0.5, STEEL),
              slab("RailB", -1.6, 1.6, 0.9, 1.0, 0.5, 0.6, STEEL),
              slab("Roof", -1.8, 1.8, 2.2, 2.3, -0.8, 0.8, (0.16, 0.5, 0.28))]
    for i, (x, z) in enumerate(((-1.6, -0.6), (1.6, -0.6), (-1.6, 0.6), (1.6, 0.6))):
        corral.append(cyl("Post%d" % (i + 1), (x, 0, z), 0.05, 2.2, STEEL))
    for i in range(3):
        corral.append(cart("Cart%d" % (i + 1), (-0.9 + i * 0.5, 0.04, 0), 90, inside=False))
    park.append(obj("Corral", (0.0, 0.04, -11.0), None, None,
                    [collider((3.4, 2.3, 1.4), (0, 1.15, 0))], corral))
    for i, x in enumerate((-21.2, 21.2)):
        park.append(tree("Tree%d" % (i + 1), (x, 0, -11.0), 0, 1.0))
    kids.append(group("CarPark", kids=park))

    a.append(anchor("Entrance", (SM_DOOR_X, 0, -5.0), 0, "Before the doors, facing them"))
    a.append(anchor("Inside", (SM_DOOR_X, FL, 2.5), 0, "Just inside the doors"))
    for i, x in enumerate(AISLES[:-1]):
        a.append(anchor("Aisle%d" % (i + 1), ((x + AISLES[i + 1]) / 2, FL, 12.0), 0,
                        "Between shelves %d and %d, facing along the aisle" % (i + 1, i + 2)))
    a.append(anchor("ShelfFront1", (-12.9, FL, 15.0), -90, "Facing the east side of shelf 1"))
    a.append(anchor("ShelfFront3", (-2.9, FL, 15.0), -90, "Facing the east side of shelf 3"))
    a.append(anchor("ShelfFront5", (7.1, FL, 18.0), -90, "Facing the east side of shelf 5"))
    a.append(anchor("FruitStand", (-12.5, FL, 6.8), 180, "Before the fruit stands"))
    a.append(anchor("Freezers", (-5.0, FL, 23.2), 0))
    a.append(anchor("CartSpot", (4.5, FL, 7.5), 0, "By the trolleys inside"))
    a.append(anchor("Checkout", (8.2, FL, 4.0), 90, "At the middle checkout"))
    for i, x in enumerate((-16.5, -10.5, 4.5, 10.5)):
        a.append(anchor("CarParkBay%d" % (i + 1), (x, 0, -19.25), 180,
                        "A bay of the front row, nose to the street"))
    a.append(anchor("CarParkEntrance", (0.0, 0, -17.0), 180, "The car park's middle lane"))
    a.append(anchor("CashVanDestination", (-14.0, 0, -14.0), 90,
                    "Where the cash van's drive ends, in the car park's lane"))
    a.append(anchor("StreetStop", (0.0, 0, -25.75), -90,
                    "Westbound lane of High Street before the car park"))
    kids.append(group("Anchors", kids=a))
    return group("Supermarket", kids=kids, note="The supermarket on High Street: generated by "
                 "scripts/make_town.py. Front to the south; local x across, z into the building.")


# --- Beauty parlor ----------------------------------------------------------------------------

BP = Rect(-6, 6, 0, 10)


def parlor():
    kids, a = [], []
    kids += outer_walls(BP, 4.6, PINK, (0.99, 0.92, 0.95), {
        "front": ([(2.6, 1.2, 0, FL + 2.2)], [(-2.4, 5.0, 0.7, 2.4)]),
        "back": ((), [(0, 1.4, 1.6, 1.0)]),
        "left": ((), [(5, 1.4, 1.3, 1.4)]),
    }, floor_y=FL, ceil_y=4.0, frame_c=(0.6, 0.3, 0.5))
    kids.append(ceiling("Ceiling", BP, 4.0))
    kids.append(flat_roof("Roof", BP, 4.3, ROOF_PLUM))
    kids += parapet("Parapet", BP, 4.6, 0.5, PINK, LILAC)
    # A striped awning over the window and the door, the name above it.
    kids.append(box("Awning", (0, 3.1, -0.9), (12.2, 0.08, 1.9), (1, 1, 1), "awning_lilac.png",
                    rot=(-16, 0, 0)))
    kids.append(slab("AwningValance", -6.1, 6.1, 2.55, 2.8, -1.86, -1.8, LILAC))
    kids.append(sign_board("Sign", (0, 3.9, -0.25), 7.0, 1.0, "sign_parlor.png"))
    kids.append({"prefab": "HouseDoor", "name": "Door", "position": [2.6, FL, 0],
                 "overrides": {"Step": {"active": False}}})
    kids.append(floor("Floor", BP.x0 + T / 2, BP.x1 - T / 2, T / 2, BP.z1 - T / 2,
                      "parlor_floor.png"))
    inside = []
    for i, z in enumerate((4.0, 7.0)):
        inside.append(obj("SalonChair%d" % (i + 1), (-4.3, FL, z), (0, 90, 0), None, None, [
            box("Seat", (0, 0.55, 0), (0.6, 0.12, 0.6), indoor(LILAC)),
            box("Back", (0, 1.0, -0.27), (0.6, 0.8, 0.1), indoor(LILAC)),
            box("Column", (0, 0.27, 0), (0.12, 0.5, 0.12), indoor(STEEL)),
            box("Foot", (0, 0.03, 0), (0.6, 0.06, 0.6), indoor(STEEL))]))
        inside.append(box("Mirror%d" % (i + 1), (-5.8, 1.8, z), (0.04, 1.2, 0.9),
                          indoor((0.8, 0.9, 0.96))))
        inside.append(cabinet("Station%d" % (i + 1), (-5.6, FL, z), 1.0, 0.8, 0.4, WHITE,
                              yaw=90, handles=False))
    inside.append(obj("Dryer", (3.5, FL, 8.6), None, None, [collider((0.8, 1.6, 0.8), (0, 0.8, 0))], [
        box("Seat", (0, 0.45, 0), (0.7, 0.1, 0.6), indoor(LILAC)),
        cyl("Stand", (0.0, 0, -0.3), 0.04, 1.3, indoor(STEEL)),
        ball("Hood", (0, 1.45, -0.1), (0.6, 0.5, 0.6), indoor((0.95, 0.9, 0.95)))]))
    inside.append(sofa("Sofa", (3.2, FL, 5.0), -90, 2.2, (0.84, 0.5, 0.66)))
    inside.append(cabinet("Reception", (1.5, FL, 1.6), 1.8, 1.0, 0.6, WHITE, LILAC,
                          handles=False))
    inside.append(cabinet("Shelf", (0, FL, 9.6), 2.4, 1.8, 0.35, WHITE, yaw=180, handles=False))
    for i, c in enumerate((FABRIC_RED, LILAC, MINT, LEMON, PINK)):
        inside.append(cyl("Bottle%d" % (i + 1), (-0.9 + i * 0.45, FL + 1.8, 9.6), 0.06, 0.26,
                          indoor(c)))
    inside.append(plant("Plant", (5.3, FL, 1.0), 1.0))
    kids.append(group("Inside", kids=inside))
    a.append(anchor("Door", (2.6, 0.15, -1.6), 0, "On the pavement before the door"))
    a.append(anchor("Inside", (2.0, FL, 3.4), 0))
    a.append(anchor("SalonChair", (-4.3, FL, 4.0), 90, "The first salon chair, facing the mirror"))
    a.append(anchor("StreetStop", (2.6, 0, -7.25), 90,
                    "Eastbound lane of High Street before the parlor"))
    kids.append(group("Anchors", kids=a))
    return group("BeautyParlor", kids=kids, note="The beauty parlor on High Street: generated by "
                 "scripts/make_town.py. Front to the south, on the pavement.")


def small_shop(name, sign_tex, wall_c, awning_tex, roof_c):
    """A shop front with its name and awning, closed behind its glass door."""
    r = Rect(-6, 6, 0, 9)
    kids = [slab("Body", r.x0, r.x1, 0, 5.2, r.z0, r.z1, wall_c, solid=True),
            slab("Roof", r.x0 - 0.2, r.x1 + 0.2, 5.2, 5.5, r.z0 - 0.2, r.z1 + 0.2, roof_c),
            slab("Window", -5.2, -0.6, 0.7, 2.6, -0.04, 0.01, GLASS),
            slab("WindowFrame", -5.3, -0.5, 0.6, 2.7, -0.03, 0.01, FRAME),
            slab("Door", 1.6, 2.8, 0, 2.2, -0.05, 0.01, (0.5, 0.7, 0.82)),
            slab("DoorFrame", 1.5, 2.9, 0, 2.3, -0.04, 0.01, FRAME),
            box("Awning", (0, 3.0, -0.85), (12.0, 0.08, 1.8), (1, 1, 1), awning_tex,
                rot=(-16, 0, 0)),
            sign_board("Sign", (0, 4.3, -0.08), 6.0, 1.2, sign_tex),
            slab("UpperWindowA", -4.2, -1.8, 3.6, 3.7, -0.03, 0.01, FRAME)]
    return group(name, kids=kids, note="A closed shop on High Street: generated by "
                 "scripts/make_town.py.")
