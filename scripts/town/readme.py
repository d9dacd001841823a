"""The town's README: how it is made, its map, its anchors and how levels use them."""
import math

# Footprints for the map (world x0, x1, z0, z1), their fill and their label.
AREAS = [
    ("Home yard", (-137, -103, 65.5, 72.5), ":", ""),
    ("Home", (-136, -104, 72.5, 92.5), "#", "HOME"),
    ("School yard", (96, 144, 65.7, 79.5), ":", ""),
    ("School", (102, 138, 79.5, 93.5), "#", "SCHOOL"),
    ("Playground", (78, 94, 67.5, 83.5), ":", "pl"),
    ("Police forecourt", (100, 140, -54.5, -32.5), ".", "parking"),
    ("Police station", (103, 137, -32.5, -12.5), "#", "POLICE"),
    ("Bank square", (-7, 17, -54.5, -40.5), ":", ""),
    ("Bank", (-7, 17, -40.5, -22.5), "#", "BANK"),
    ("Cash bay", (17.8, 26, -54.5, -23.5), ".", "$"),
    ("Supermarket car park", (-142, -98, -54.5, -32.5), ".", "parking"),
    ("Supermarket", (-140, -100, -32.5, -6.5), "#", "SUPERMKT"),
    ("Beauty parlor", (-44, -32, -54.5, -44.5), "#", "BP"),
    ("Bakery", (-27, -15, -54.5, -45.5), "#", "bk"),
    ("Cafe", (35, 47, -54.5, -45.5), "#", "cf"),
    ("Market walk", (-4, 4, -90, -65.5), ":", ""),
    ("Market square", (-25, 25, -130, -90), ":", "MARKET"),
    ("Helipad drive", (116.5, 123.5, -109, -65.5), ".", ""),
    ("Helipad", (109, 131, -131, -109), "#", "H"),
    ("Pond", (-137, -103, -133, -107), "~", "POND"),
]


def ascii_map(plan, houses):
    x_min, x_max, z_min, z_max = -200, 200, -200, 200
    cw, ch = 5.0, 10.0  # metres per character across, per line
    cols, rows = int((x_max - x_min) / cw), int((z_max - z_min) / ch)
    grid = [[" "] * cols for _ in range(rows)]

    def cell(x, z):
        return int((x - x_min) / cw), int((z_max - z) / ch)

    def fill(x0, x1, z0, z1, c):
        a, b = cell(x0, z1)
        e, f = cell(x1, z0)
        for j in range(max(0, b), min(rows, f + 1)):
            for i in range(max(0, a), min(cols, e + 1)):
                grid[j][i] = c

    def label(x0, x1, z0, z1, text):
        if not text:
            return
        a, _ = cell(x0, z1)
        e, _ = cell(x1, z0)
        _, mid = cell(0, (z0 + z1) / 2)
        start = max(a, (a + e + 1 - len(text)) // 2)
        for k, c in enumerate(text):
            if 0 <= start + k < cols and 0 <= mid < rows:
                grid[mid][start + k] = c

    lo, hi = plan.GRID[0], plan.GRID[-1]
    for z in plan.GRID:
        fill(lo, hi, z, z, "=")
    for x in plan.GRID:
        fill(x, x, lo, hi, "|")
    for x in plan.GRID:
        for z in plan.GRID:
            fill(x, x, z, z, "+")
    for _, (x0, x1, z0, z1), c, _ in AREAS:
        fill(x0, x1, z0, z1, c)
    for name, (x, z), yaw, _, _ in houses:
        a = math.radians(yaw)
        cx, cz = x + 4.5 * math.sin(a), z + 4.5 * math.cos(a)
        fill(cx - 4, cx + 4, cz - 4, cz + 4, "h")
    for _, (x0, x1, z0, z1), _, text in AREAS:
        label(x0, x1, z0, z1, text)
    # Street names: those along x written into their road, those along z above the map.
    for z, name in plan.STREETS_X.items():
        i, j = cell(plan.GRID[0] + 12, z)
        for k, c in enumerate(" %s " % name):
            grid[j][i + k] = c
    head = [" "] * cols
    for x, name in plan.STREETS_Z.items():
        i, _ = cell(x, 0)
        start = max(0, min(cols - len(name), i - len(name) // 2))
        for k, c in enumerate(name):
            head[start + k] = c
    lines = ["".join(head).rstrip()] + ["".join(r).rstrip() for r in grid]
    while len(lines) > 1 and not lines[1].strip():
        del lines[1]
    while lines and not lines[-1].strip():
        lines.pop()
    return "\n".join(lines)


def text(town):
    from . import plan
    anchors = town.anchors()
    out = []
    w = out.append
    w("# The town")
    w("")
    w("One town for all twenty levels of the play scene. Each building or block is a prefab here,")
    w("placed under `/Town` in `assets/scenes/GamePlay.json`. **Generated**: the prefabs, their")
    w("placement and this file come from `python3 scripts/make_town.py` (its modules in")
    w("`scripts/town/`), the pictures in `assets/textures/town/` from")
    w("`python3 scripts/make_town_textures.py` (Pillow, Debian's `python3-pil`). Change the town")
    w("there and run them again; hand edits to these files are lost on the next run. The level")
    w("prefabs in `assets/prefabs/levels/` are not generated: they are the level developers' own.")
    w("")
    w("## Frame and sizes")
    w("")
    w("- World x runs east, z north, y up; metres. The map below has north up.")
    w("- Streets run along x at z = -180, -60, 60, 180 and along z at x = -180, -60, 60, 180:")
    for z, n in sorted(plan.STREETS_X.items()):
        w("  %s along z = %g;" % (n, z))
    for x, n in sorted(plan.STREETS_Z.items()):
        w("  %s along x = %g;" % (n, x))
    w("  carriageways 7 m wide, pavements 2 m (top at y = 0.15) with kerbs. Traffic keeps right:")
    w("  on a street along x the eastbound lane's middle is 1.75 m south of the line, the")
    w("  westbound one 1.75 m north; on a street along z northbound is 1.75 m east, southbound")
    w("  1.75 m west. The ground is y = 0; a hedgerow 15 m outside the ring road closes the town.")
    w("- Floors of buildings you enter are at y = 0.2 (the bank's at 0.4, the garage's at 0.04),")
    w("  rooms 4.2 m high (the bank hall and the supermarket higher); doorways 1.2 x 2.2, double")
    w("  doors 2.4 wide. The home's, the parlor's, the station's and the bank's front doors")
    w("  swing open as the officer comes near (the world's door components and controllers);")
    w("  other doors stand open on their hinges. Leaves have no colliders, so a doorway never")
    w("  stops anyone.")
    w("- Walls, furniture, hedges, fences, trees, lamps and pavements carry box colliders, so")
    w("  people and cars cannot pass through them and the navigation mesh bakes round them.")
    w("  Chairs people are sat down in (the officer's seat, the chief's chair, salon chairs, the")
    w("  duty chair) have none.")
    w("- Rooms are lit by the ambient alone (their roofs shade them): their colours are raised so")
    w("  they read like the street. A level's own props indoors should do the same (the")
    w("  generator's `indoor()` factor is (2.4, 2.3, 2.05) on red, green, blue).")
    w("")
    w("## Map")
    w("")
    w("![The town from above, north up](map.png)")
    w("")
    w("The picture is drawn by `python3 scripts/town_view.py assets/prefabs/town/map.png --map`;")
    w("the same script takes one from any point (`--eye X Y Z --at X Y Z`), handy when placing a")
    w("level's things.")
    w("")
    w("One character is 5 m across and 10 m down. `=`/`|` streets, `+` junctions, `#` buildings,")
    w("`h` neighbours' houses, `.` car parks and drives, `:` yards and squares, `~` the pond.")
    w("")
    w("```")
    w(ascii_map(plan, plan.HOUSES))
    w("```")
    w("")
    w("Drives at the cars' 14 m/s top speed, with the turns: home to school about 20 s along Elm")
    w("Street, school to the police station about 25 s, station to home about 35 s, home to the")
    w("supermarket about 25 s, the station to the bank about 12 s; the cash van's drive below")
    w("(480 m) about 50 s at a van's pace.")
    w("")
    w("## Buildings")
    w("")
    w("| prefab | origin (x, z) | what is there |")
    w("|---|---|---|")
    desc = {
        "Countryside": "ground plane and the `Floor` collider, fields, woods, hills on the horizon",
        "Roads": "carriageways, junctions, pavements, kerbs, street names, lamps; `CashVanRoute`",
        "Home": "kitchen and dining room, parents' bedroom, lounge, children's room, garage with "
                "`FamilyCar`; front garden, path and driveway",
        "School": "brick block with the clock gable, fenced yard with the gate on Elm Street, "
                  "playground",
        "PoliceStation": "hall with the duty post, lockup with the cell and `CellDoor`, meeting "
                         "room, chief's office and chair, officers' office; forecourt with six "
                         "bays (`StationCar` in bay 3), barrier and guard hut, flag",
        "Bank": "portico, banking hall with counter and vault door, side door to the cash van's "
                "covered bay",
        "Supermarket": "five shelf units, fruit stands, freezers, checkouts, trolleys; car park "
                       "with a trolley corral",
        "BeautyParlor": "salon chairs and mirrors, dryer, sofa, reception",
        "Bakery": "shop front (closed)", "Cafe": "shop front (closed)",
        "MarketSquare": "plaza with six striped stalls, fountain, benches; arch on High Street",
        "Helipad": "pad with the H, lights, windsock, control hut, fenced field and drive",
        "Park": "pond with a bridge, paths, benches, bandstand",
        "Houses": "the neighbours' houses (closed)",
        "Trees": "the blocks' trees",
    }
    for name in town.prefabs:
        origin, yaw = town.places[name]
        o = "%g, %g" % (origin[0], origin[2]) + (" (turned %g)" % yaw if yaw else "")
        w("| `town/%s` | %s | %s |" % (name, o, desc.get(name, "")))
    w("")
    w("## Anchors")
    w("")
    w("Empty objects under each building's `Anchors` child marking where stories happen: their")
    w("world position (what a level prefab at the world origin writes as a child's `position`) and")
    w("the yaw a checkpoint placed there should have (`rotation` [0, yaw, 0]; the player is turned")
    w("to it by the task script's place step). Inside a building y is its floor.")
    w("")
    w("| anchor | world x, y, z | yaw | |")
    w("|---|---|---|---|")
    for path, pos, yaw, note in anchors:
        w("| `%s` | %g, %g, %g | %d | %s |" % (path, round(pos[0], 2), round(pos[1], 2),
                                                round(pos[2], 2), round(yaw) % 360, note))
    w("")
    w("The cash van's drive, `/Town/Roads/CashVanRoute/WP00` to `WP%02d` (each facing the next),"
      % (len(plan.CASH_VAN_ROUTE) - 1))
    w("from its bay at the bank out onto High Street eastbound, up Station Avenue, west along Elm")
    w("Street, down Mill Lane and west along High Street into the supermarket's car park:")
    w("")
    w("    " + ", ".join("(%g, %g)" % p for p in plan.CASH_VAN_ROUTE))
    w("")
    w("## Town objects the levels switch")
    w("")
    w("| object | what it is | holders' fields pointing at it |")
    w("|---|---|---|")
    w("| `/Town/Home/Garage/FamilyCar` | the family car parked in the garage, where "
      "`/Vehicles/Car` waits | `gragecar`, `garragecar` |")
    w("| `/Town/PoliceStation/Forecourt/StationCar` | the police car in bay 3, where "
      "`/Vehicles/Car2` waits | `policestationcar`, `policestationcarpark`, `policecarpark` |")
    w("| `/Town/Home/Kitchen/Tray`, `GirlChair`, `ShelfTray` | breakfast | `tray_table`, "
      "`chair_girl`, `shelf_tray` |")
    w("| `/Town/Home/Lounge/LoungeChair`, `LampA`, `LampB` | what levels 7 and 16 carry away | "
      "`loungechair`, `chairplaced`, `lampplace1`, `lampplace2` |")
    w("| `/Town/PoliceStation/Lockup/JailCell/DoorTrack/Door` | the cell's barred door "
      "(JailDoor controller), shut; the cell's own volumes and buttons wait switched off "
      "(`StopVolume`, `PressVolume`, `LockVolume`, `Buttons`) | a jail volume's `jaildoor` |")
    w("| `/Town/PoliceStation/Forecourt/BarrierPost/BarrierPivot` | the barrier arm's pivot, "
      "raised (80 degrees about z) | a barrier's `soldier` |")
    w("| `/Town/Home/FrontDoor`, `/Town/BeautyParlor/Door` | house doors that open as the "
      "officer comes near | |")
    w("| `/Town/PoliceStation/Door`, `/Town/Bank/Door` | the entrances' swinging doors "
      "(`HingeR`, `HingeL`, `Volume`) | |")
    w("| `/Town/School/ClockGable/Clock` | the clock over the school's door, on the player's "
      "time | |")
    w("| `/Town/*/…Mount/…` | other doors' hinges, standing open | |")
    w("")
    w("`/Vehicles/Car` (the family car) stands in the home's garage on `FamilyCar`'s place and")
    w("`/Vehicles/Car2` (the police car, number 07) in the station's bay 3 on `StationCar`'s: a")
    w("level that hands the officer into one of them switches its parked twin off in the same")
    w("task (the holders' fields above), or the two would stand in each other.")
    w("")
    w("## Using the town from a level prefab")
    w("")
    w("A level root (`assets/prefabs/levels/LevelNN.json`) stands at the world origin, so its")
    w("children's positions are world positions. Put its checkpoints at the anchors' positions")
    w("and yaws, as placements of `levels/Checkpoint` in the open and `levels/CheckpointIndoor`")
    w("under a roof (its colours raised for the shade); name town objects by absolute path in")
    w("the holder's fields; add the level's own props, characters and volumes as children:")
    w("")
    w("```json")
    w('{"name": "Level1", "active": false,')
    w(' "components": [{"type": "homeline9", "fields": {')
    w('   "VF_checkpoint": "VF_checkpoint", "Level_Checkpoints": ["Checkpoint1"],')
    w('   "tray_table": "/Town/Home/Kitchen/Tray",')
    w('   "spawnpoint": "/Town/PoliceStation/Anchors/OfficeEntrance"}}],')
    w(' "children": [')
    w('   {"prefab": "levels/CheckpointIndoor", "name": "VF_checkpoint", "position": [-130, 0.2, 82.2]},')
    w('   {"prefab": "levels/CheckpointIndoor", "name": "Checkpoint1", "active": false,')
    w('    "position": [-126.2, 0.2, 83.6], "rotation": [0, -90, 0]}]}')
    w("```")
    w("")
    w("Relative paths (`\"Checkpoint1\"`) name the level's own children; `/Town/...`,")
    w("`/Vehicles/...`, `/Player/...` and `/Canvas/...` are found wherever the prefab stands.")
    w("The spawns of `/Spawns` (the game controller's start markers) and the `Start` children of")
    w("levels 16 to 20 stand at anchors too (see GamePlay.json).")
    w("")
    return "\n".join(out)
