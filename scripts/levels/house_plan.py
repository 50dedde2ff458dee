"""Where everything of the house stands (see house.py for the plan)."""

import furniture as f
from house import (BASE_Y, DOOR_TOP, DOWN_HOLE, DOWN_X, DOWN_Z0, FLIGHT, GROUND_Y, ROOF_Y, SLAB, UP_HOLE, UP_X, UP_Z0,
                   UPPER_WALL_H, UPPER_Y, WALL_H, House, linings, slab)

G, U, B = GROUND_Y, UPPER_Y, BASE_Y
UPPER_BASE = UPPER_Y - SLAB  # upper walls stand on the slab's underside
CEIL_G = WALL_H              # ground-floor ceiling
CEIL_U = ROOF_Y
CEIL_B = -SLAB

# Free floor points of every room: roam points and places for the bot to look from.
ROOM_POINTS = {
    "kitchen": [(2.0, G, 4.6), (4.9, G, 2.2)],
    "living": [(3.5, G, 7.2), (3.4, G, 10.4)],
    "dining": [(7.0, G, 3.4), (10.0, G, 0.8)],
    "study": [(13.0, G, 2.6)],
    "hall": [(8.5, G, 9.0), (9.5, G, 5.3), (13.4, G, 7.0), (13.4, G, 11.2)],
    "parents": [(3.6, U, 3.8)],
    "child": [(3.6, U, 7.6)],
    "nursery": [(8.5, U, 9.2)],
    "bath": [(8.0, U, 2.2)],
    "guest": [(11.8, U, 2.6)],
    "corridor": [(8.0, U, 5.5), (13.0, U, 5.5)],
    "landing": [(13.0, U, 9.5)],
    "storage": [(8.5, B, 3.5), (8.6, B, 8.4)],
    "boiler": [(13.6, B, 2.4)],
    "cellar": [(14.0, B, 5.2), (14.2, B, 9.6)],
}

FLOOR_OF_ROOM = {"kitchen": 1, "living": 1, "dining": 1, "study": 1, "hall": 1,
                 "parents": 2, "child": 2, "nursery": 2, "bath": 2, "guest": 2, "corridor": 2, "landing": 2,
                 "storage": 0, "boiler": 0, "cellar": 0}

# The two ways out that "Home" zones stand at.
HOME = {"front": {"center": [8.5, G + 0.9, 11.3], "size": [1.6, 1.8, 1.2]},
        "back": {"center": [4.5, G + 0.9, 0.75], "size": [1.4, 1.8, 1.1]}}
START = {"front": ([8.5, G, 10.0], 0.0), "back": ([4.5, G, 1.9], 180.0)}


def build():
    h = House()
    ground(h)
    upper(h)
    basement(h)
    linings(h)
    return h


# --- ground floor ----------------------------------------------------------------------

def ground(h):
    y = G
    h.room("kitchen", 1, (0, 0, 6, 5.5), y, "tiles_kitchen", "paint_cream")
    h.room("living", 1, (0, 5.5, 6, 12), y, "wood", "wallpaper_green")
    h.room("dining", 1, (6, 0, 11, 4), y, "parquet", "wallpaper_red")
    h.room("study", 1, (11, 0, 16, 4), y, "carpet_green", "wood_panel")
    h.room("hall", 1, (6, 4, 16, 12), y, "parquet", "wallpaper_stripes")
    slab(h, "KitchenFloor", (0, 0, 6, 5.5), y, "tiles_kitchen", ceiling_below=False)
    slab(h, "LivingFloor", (0, 5.5, 6, 12), y, "wood", ceiling_below=False)
    slab(h, "DiningFloor", (6, 0, 11, 4), y, "parquet")
    slab(h, "StudyFloor", (11, 0, 16, 4), y, "carpet_green")
    slab(h, "HallFloor", (6, 4, 16, 12), y, "parquet", holes=[DOWN_HOLE])

    H = WALL_H
    n = [h.window((0, 0), (16, 0), 2.0, y, breakable=True),
         {"at": 4.5, "width": 1.0, "top": DOOR_TOP},  # the back door (a fixed leaf)
         h.window((0, 0), (16, 0), 8.5, y, breakable=True), h.window((0, 0), (16, 0), 13.5, y)]
    h.wall((0, 0), (16, 0), y, H, openings=n)
    h.wall((16, 0), (16, 12), y, H, openings=[h.window((16, 0), (16, 12), 5.0, y, width=1.2)])
    s = [h.window((16, 12), (0, 12), 5.5, y), {"at": 7.5, "width": 1.1, "top": DOOR_TOP},  # front door
         h.window((16, 12), (0, 12), 13.0, y)]
    h.wall((16, 12), (0, 12), y, H, openings=s)
    h.wall((0, 12), (0, 0), y, H, openings=[h.window((0, 12), (0, 0), 3.0, y, breakable=True),
                                           h.window((0, 12), (0, 0), 9.5, y)])
    # The two outside doors are fixed leaves: the way out is the mat in front of them.
    outside_door(h, (4.5, y, 0.0), "x", "BackDoor")
    outside_door(h, (8.5, y, 12.0), "x", "FrontDoor", width=1.1)

    h.wall((0, 5.5), (6, 5.5), y, H, openings=[h.door("KitchenLivingDoor", (0, 5.5), (6, 5.5), 3.0, y, into=(3, 7))])
    h.wall((6, 0), (6, 12), y, H, openings=[
        {"at": 2.0, "width": 1.2, "top": DOOR_TOP},  # the arch from the kitchen to the dining room
        h.door("KitchenDoor", (6, 0), (6, 12), 4.75, y, into=(5, 4.75)),
        h.door("LivingRoomDoor", (6, 0), (6, 12), 6.5, y, into=(5, 6.5))])
    h.wall((6, 4), (16, 4), y, H, openings=[h.door("DiningDoor", (6, 4), (16, 4), 2.5, y, into=(8.5, 3), hinge_at_end=True),
                                           h.door("StudyDoor", (6, 4), (16, 4), 7.5, y, into=(13.5, 3))])
    h.wall((11, 0), (11, 4), y, H)
    # The wall under the flight up, and the banisters round the flight down.
    # (It stops short of the foot of the flight, so the first steps are open to the hall.)
    h.wall((UP_HOLE[0] - 0.05, UP_HOLE[1]), (UP_HOLE[0] - 0.05, UP_Z0 - 1.4), y, H, material="wood_panel")
    x0, z0, x1, z1 = DOWN_HOLE
    h.wall((x1 + 0.04, z0), (x1 + 0.04, z1), y, 1.0, material="darkwood", thickness=0.08)
    h.wall((x0 - 0.04, z0), (x0 - 0.04, z1), y, 1.0, material="darkwood", thickness=0.08)
    h.wall((x0 - 0.04, z0 - 0.04), (x1 + 0.04, z0 - 0.04), y, 1.0, material="darkwood", thickness=0.08)
    h.stairs.append({"start": [UP_X, y, UP_Z0], "yaw": 0, "width": FLIGHT["width"], "steps": FLIGHT["steps"],
                     "rise": FLIGHT["rise"], "run": FLIGHT["run"], "material": "wood"})

    # Kitchen: the chequered floor, a red kettle on the stove.
    f.counter(h, (0.38, y, 2.6), 90, w=3.0)
    h.boxes = [b for b in h.boxes if not (b["name"] == "WallCupboard" and b["center"][0] < 1)]  # the window
    h.box("Kettle", (0.4, y + 1.02, 3.35), (0.2, 0.2, 0.2), "paint_red", solid=False)
    f.fridge(h, (0.45, y, 0.45), 90)
    f.table(h, (3.2, y, 3.0), 0, w=1.4, d=0.8, ht=0.76, mat="wood", name="KitchenTable")
    for (x, z, r) in ((2.75, 2.35, 0), (3.65, 2.35, 0), (2.75, 3.65, 180), (3.65, 3.65, 180)):
        f.chair(h, (x, y, z), r, mat="wood", seat="paint_red")
    f.shelf(h, (5.45, y, 0.25), 0, w=0.8, ht=1.9, boards=5, mat="paint_white", seed=11, things=0.9)
    f.ceiling_lamp(h, "kitchen", 3.2, 3.0, CEIL_G, colour=(1.0, 0.92, 0.8), intensity=0.9, rng=5.5)
    h.pick("Pan", (3.0, y + 0.8, 3.1), (0.3, 0.06, 0.3), "cylinder", "metal", 0.8)
    h.pick("Mug", (3.5, y + 0.82, 2.9), (0.09, 0.1, 0.09), "cylinder", "paint_white", 0.3)

    # Living room: green walls, the television, the sofa under the window.
    f.rug(h, 2.9, 9.0, y, 3.0, 2.4, "rug")
    f.sofa(h, (0.55, y, 9.0), 90, w=2.2)
    f.table(h, (2.4, y, 9.0), 0, w=0.6, d=1.1, ht=0.42, mat="darkwood", name="CoffeeTable")
    f.tv(h, (5.6, y, 9.5), 270)
    f.armchair(h, (3.0, y, 11.35), 180)
    f.shelf(h, (4.9, y, 11.78), 180, w=1.2, ht=1.9, seed=5)
    f.floor_lamp(h, (0.45, y, 11.5), "living", intensity=0.8)
    f.floor_lamp(h, (0.45, y, 6.0), "living", colour=(1.0, 0.8, 0.55), intensity=0.55, rng=3.5)
    f.picture(h, 1.3, 1.6, 5.5, 0.9, 0.6, "+z", "paint_blue")
    h.pick("Ball", (3.6, y + 0.16, 7.4), (0.3, 0.3, 0.3), "sphere", "toy", 0.5)
    h.pick("Cushion", (2.3, y + 0.5, 8.7), (0.35, 0.12, 0.35), "box", "paint_yellow", 0.4)
    h.spot("bed_living", 1.45, y, 9.0)

    # Dining room: red walls, the long table and its six chairs.
    f.table(h, (8.5, y, 2.0), 0, w=1.8, d=0.9, ht=0.76, mat="darkwood", name="DiningTable")
    for (x, z, r) in ((7.95, 1.3, 0), (9.05, 1.3, 0), (7.95, 2.7, 180), (9.05, 2.7, 180), (7.35, 2.0, 90), (9.65, 2.0, 270)):
        f.chair(h, (x, y, z), r, mat="darkwood", seat="fabric")
    f.dresser(h, (10.7, y, 2.0), 270, w=1.4, mirror=False)
    h.box("Candle", (8.5, y + 0.86, 2.0), (0.05, 0.16, 0.05), "paint_white", solid=False)
    f.ceiling_lamp(h, "dining", 8.5, 2.0, CEIL_G, colour=(1.0, 0.8, 0.55), intensity=0.7, rng=4.5)
    h.pick("Plate", (8.2, y + 0.78, 1.8), (0.24, 0.02, 0.24), "cylinder", "porcelain", 0.3)

    # Study: wood panelling, the desk under the window, the shelves of books.
    f.desk(h, (13.5, y, 0.45), 0, w=1.4)
    f.shelf(h, (15.78, y, 1.1), 270, w=1.0, ht=2.0, seed=21)
    f.shelf(h, (15.78, y, 2.2), 270, w=1.0, ht=2.0, seed=22)
    f.armchair(h, (11.8, y, 3.0), 90, mat="leather")
    h.box("Safe", (11.4, y + 0.35, 0.45), (0.6, 0.7, 0.55), "metal")
    f.floor_lamp(h, (12.3, y, 0.35), "study", colour=(1.0, 0.85, 0.6), intensity=0.6, rng=4.0)

    # Hall: the grandfather clock, the coats by the front door, the runner.
    f.rug(h, 8.5, 8.3, y, 1.2, 5.0, "rug_runner")
    f.clock(h, (6.3, y, 9.3), 90)
    f.coat_rack(h, (7.1, y, 11.6))
    f.dresser(h, (10.2, y, 11.72), 180, w=0.9, mirror=False)
    f.table(h, (14.3, y, 9.0), 270, w=1.2, d=0.38, ht=0.8, mat="darkwood", name="Console")
    h.box("LampFoot", (14.3, y + 0.9, 9.4), (0.06, 0.2, 0.06), "brass", solid=False)
    h.box("LampShade", (14.3, y + 1.08, 9.4), (0.28, 0.2, 0.28), "lampshade", solid=False)
    h.lamp("hall", (14.3, y + 1.08, 9.4), [1.0, 0.78, 0.5], 0.5, 3.5)
    f.picture(h, 14.55, 1.7, 8.6, 0.7, 0.5, "-x", "paint_green")
    f.ceiling_lamp(h, "hall", 8.5, 8.0, CEIL_G, colour=(1.0, 0.85, 0.65), intensity=0.75, rng=6.0)
    f.ceiling_lamp(h, "hall", 13.4, 5.4, CEIL_G, colour=(1.0, 0.85, 0.65), intensity=0.5, rng=4.5)
    h.box("DoorMat", (8.5, y + 0.005, 11.4), (1.2, 0.01, 0.7), "doormat", solid=False)
    h.box("DoorMat", (4.5, y + 0.005, 0.6), (1.0, 0.01, 0.6), "doormat", solid=False)
    h.pick("Shoe", (7.6, y + 0.06, 11.2), (0.12, 0.1, 0.28), "box", "black", 0.4)
    h.pick("Umbrella", (9.5, y + 0.05, 11.5), (0.08, 0.08, 0.8), "cylinder", "paint_blue", 0.5)


def outside_door(h, at, along, name, width=1.0):
    x, y, z = at
    h.box(name, (x, y + 1.1, z), (width - 0.04, 2.2, 0.07), "door")
    h.box(name + "Handle", (x + width * 0.35, y + 1.0, z - 0.06), (0.12, 0.03, 0.04), "brass", solid=False)
    h.box(name + "Pane", (x, y + 1.75, z - 0.04), (width * 0.5, 0.4, 0.01), "glass", solid=False)


# --- upper floor -----------------------------------------------------------------------

def upper(h):
    y = U
    b = UPPER_BASE
    H = UPPER_WALL_H
    h.room("parents", 2, (0, 0, 6, 5.5), y, "carpet", "wallpaper_rose")
    h.room("child", 2, (0, 5.5, 6, 12), y, "carpet_blue", "wallpaper_blue")
    h.room("nursery", 2, (6, 7, 11, 12), y, "carpet_pink", "wallpaper_yellow")
    h.room("bath", 2, (6, 0, 10, 4), y, "tiles_bath", "tiles_wall")
    h.room("guest", 2, (10, 0, 16, 4), y, "wood", "paint_cream")
    h.room("corridor", 2, (6, 4, 16, 7), y, "wood", None)
    h.room("landing", 2, (11, 7, 16, 12), y, "wood", None)
    slab(h, "ParentsFloor", (0, 0, 6, 5.5), y, "carpet")
    slab(h, "ChildFloor", (0, 5.5, 6, 12), y, "carpet_blue")
    slab(h, "NurseryFloor", (6, 7, 11, 12), y, "carpet_pink")
    slab(h, "BathFloor", (6, 0, 10, 4), y, "tiles_bath")
    slab(h, "GuestFloor", (10, 0, 16, 4), y, "wood")
    slab(h, "CorridorFloor", (6, 4, 16, 7), y, "wood", holes=[UP_HOLE])
    slab(h, "LandingFloor", (11, 7, 16, 12), y, "wood", holes=[UP_HOLE])
    h.box("Roof", (8, ROOF_Y + 0.075, 6), (16.3, 0.15, 12.3), "ceiling")
    h.box("Ceiling", (8, ROOF_Y - 0.006, 6), (16, 0.01, 12), "ceiling", solid=False)

    win = dict(bottom=1.1, top=2.2)
    h.wall((0, 0), (16, 0), b, H, openings=[h.window((0, 0), (16, 0), 3.0, b, **win),
                                           h.window((0, 0), (16, 0), 8.0, b, width=0.8, bottom=1.6, top=2.2),
                                           h.window((0, 0), (16, 0), 13.0, b, **win)])
    h.wall((16, 0), (16, 12), b, H, openings=[h.window((16, 0), (16, 12), 9.0, b, width=1.2, **win)])
    h.wall((16, 12), (0, 12), b, H, openings=[h.window((16, 12), (0, 12), 3.5, b, **win),
                                             h.window((16, 12), (0, 12), 7.5, b, **win),
                                             h.window((16, 12), (0, 12), 13.0, b, **win)])
    h.wall((0, 12), (0, 0), b, H, openings=[h.window((0, 12), (0, 0), 3.0, b, **win),
                                           h.window((0, 12), (0, 0), 9.5, b, **win)])
    top = {"top": DOOR_TOP + SLAB}
    def door(name, a, c, at, into, width=1.0):
        o = h.door(name, a, c, at, y, into, width=width)
        o["bottom"] = SLAB
        o["top"] = DOOR_TOP + SLAB
        return o
    h.wall((0, 5.5), (6, 5.5), b, H)
    h.wall((6, 0), (6, 12), b, H, openings=[door("ParentsDoor", (6, 0), (6, 12), 4.75, (5, 4.75)),
                                           door("ChildDoor", (6, 0), (6, 12), 6.3, (5, 6.3), width=0.9)])
    h.wall((6, 4), (16, 4), b, H, openings=[door("BathroomDoor", (6, 4), (16, 4), 2.0, (8, 3)),
                                           door("GuestDoor", (6, 4), (16, 4), 7.0, (13, 3))])
    h.wall((10, 0), (10, 4), b, H)
    h.wall((6, 7), (11, 7), b, H, openings=[door("NurseryDoor", (6, 7), (11, 7), 2.5, (8.5, 8))])
    h.wall((11, 7), (11, 12), b, H)
    x0, z0, x1, z1 = UP_HOLE
    h.wall((x0 - 0.04, z0), (x0 - 0.04, z1 + 0.04), y, 1.0, material="darkwood", thickness=0.08)
    h.wall((x0 - 0.04, z1 + 0.04), (16, z1 + 0.04), y, 1.0, material="darkwood", thickness=0.08)

    # Parents' bedroom: rose walls, the double bed, two wardrobes.
    f.bed(h, (1.1, y, 2.75), 90, w=1.6, l=2.1, blanket="bedding_red")
    f.nightstand(h, (0.3, y, 1.6), 90, lamp_room="parents")
    f.nightstand(h, (0.3, y, 3.9), 90, lamp_room="parents")
    f.wardrobe(h, (5.62, y, 1.0), 270, w=1.2)
    f.wardrobe(h, (5.62, y, 2.3), 270, w=1.2)
    f.dresser(h, (3.0, y, 5.18), 180, w=1.2)
    h.spot("bed_parents", 2.45, y, 2.75)
    h.pick("Slipper", (2.6, y + 0.05, 4.0), (0.1, 0.08, 0.26), "box", "bedding_red", 0.3)

    # Child's bedroom: blue walls, the race-track rug, the toy shelf.
    f.bed(h, (1.05, y, 10.7), 90, w=1.0, l=2.0, blanket="bedding_blue", headboard="paint_blue")
    f.desk(h, (4.1, y, 11.6), 180, w=1.2)
    f.shelf(h, (5.78, y, 9.0), 270, w=1.0, ht=1.2, boards=3, mat="paint_white", seed=31, things=0.8)
    f.toy_box(h, (3.0, y, 5.85), 0)
    f.rug(h, 3.0, 8.6, y, 2.2, 2.0, "rug_kids")
    f.picture(h, 0.0, y + 1.6, 6.6, 0.8, 0.6, "+x", "paint_yellow")
    h.spot("bed_child", 2.4, y, 10.7)
    h.pick("ToyCar", (3.4, y + 0.06, 8.3), (0.2, 0.1, 0.12), "box", "plastic", 0.3)
    h.pick("BigBall", (4.2, y + 0.2, 7.0), (0.4, 0.4, 0.4), "sphere", "plastic", 0.6)

    # Nursery: yellow walls, the crib and its mobile, the night-light.
    f.crib(h, (8.5, y, 11.4), 180)
    f.mobile(h, 8.5, 11.4, CEIL_U)
    f.dresser(h, (10.68, y, 9.2), 270, w=1.0, mirror=False)  # the changing table
    h.box("ChangingPad", (10.68, y + 0.93, 9.2), (0.5, 0.06, 0.9), "bedding_pink", solid=False)
    f.armchair(h, (6.55, y, 9.6), 90, mat="fabric_light")
    f.toy_box(h, (10.35, y, 11.55), 180)
    h.box("NightLight", (6.35, y + 0.06, 11.6), (0.14, 0.12, 0.14), "nightlight", solid=False)
    h.lamp("nursery", (6.4, y + 0.3, 11.5), [1.0, 0.7, 0.85], 0.35, 3.0, keep=True)
    h.pick("Teddy", (7.4, y + 0.15, 8.2), (0.25, 0.3, 0.2), "box", "cardboard", 0.4)

    # Bathroom: blue tiles, the tub, the mirror over the basin.
    f.bathtub(h, (7.0, y, 0.45), 0)
    f.toilet(h, (9.68, y, 1.0), 270)
    f.basin(h, (9.7, y, 2.65), 270)
    h.box("LaundryBasket", (6.4, y + 0.3, 3.45), (0.45, 0.6, 0.45), "cardboard")
    f.ceiling_lamp(h, "bath", 8.0, 2.0, CEIL_U, colour=(0.85, 0.92, 1.0), intensity=0.7, rng=4.5, shade="porcelain")

    # Guest room: cream walls, the narrow bed, the suitcase.
    f.bed(h, (14.95, y, 2.0), 270, w=1.2, l=2.0, blanket="bedding_green")
    f.nightstand(h, (15.72, y, 0.55), 270, lamp_room="guest", intensity=0.45)
    f.wardrobe(h, (10.42, y, 1.2), 90, w=1.2)
    f.armchair(h, (12.0, y, 0.5), 0, mat="fabric")
    h.box("Suitcase", (15.4, y + 0.35, 3.55), (0.7, 0.7, 0.25), "leather")
    h.spot("bed_guest", 13.5, y, 2.0)

    # Corridor and landing: pictures, the reading corner, the linen cupboard.
    f.rug(h, 9.5, 5.5, y, 5.0, 1.0, "rug_runner")
    for x, mat in ((7.2, "paint_green"), (10.0, "paint_blue"), (14.5, "paint_red")):
        f.picture(h, x, y + 1.6, 4.0, 0.6, 0.45, "+z", mat)
    f.shelf(h, (11.28, y, 9.4), 90, w=1.2, ht=1.9, seed=41)
    f.wardrobe(h, (11.35, y, 11.3), 90, w=1.0, mat="paint_white")
    f.armchair(h, (13.2, y, 11.45), 180, mat="leather")
    f.floor_lamp(h, (12.2, y, 11.65), "landing", intensity=0.6, rng=4.0)
    f.ceiling_lamp(h, "corridor", 9.0, 5.5, CEIL_U, intensity=0.6, rng=5.0)
    f.ceiling_lamp(h, "parents", 3.2, 2.75, CEIL_U, colour=(1.0, 0.8, 0.7), intensity=0.55, rng=5.0)
    f.ceiling_lamp(h, "child", 3.0, 8.6, CEIL_U, colour=(0.8, 0.85, 1.0), intensity=0.55, rng=5.0)
    f.ceiling_lamp(h, "nursery", 8.5, 9.0, CEIL_U, colour=(1.0, 0.85, 0.75), intensity=0.45, rng=4.5)
    f.ceiling_lamp(h, "guest", 12.8, 2.0, CEIL_U, intensity=0.5, rng=4.5)


# --- basement --------------------------------------------------------------------------

def basement(h):
    y = B
    H = WALL_H
    h.room("storage", 0, (6, 0, 11, 12), y, "concrete", "brick")
    h.room("boiler", 0, (11, 0, 16, 4), y, "concrete", "concrete")
    h.room("cellar", 0, (11, 4, 16, 12), y, "concrete", "brick")
    slab(h, "BasementFloor", (6, 0, 16, 12), y, "concrete", ceiling_below=False)
    for a, c in (((6, 0), (16, 0)), ((16, 0), (16, 12)), ((16, 12), (6, 12)), ((6, 12), (6, 0))):
        h.wall(a, c, y, H, material="concrete")
    h.wall((11, 0), (11, 12), y, H, material="concrete",
           openings=[h.door("StorageDoor", (11, 0), (11, 12), 5.2, y, into=(10, 5.2))])
    h.wall((11, 4), (16, 4), y, H, material="concrete",
           openings=[h.door("BoilerDoor", (11, 4), (16, 4), 3.0, y, into=(14, 3))])
    h.stairs.append({"start": [DOWN_X, y, DOWN_Z0], "yaw": 180, "width": FLIGHT["width"], "steps": FLIGHT["steps"],
                     "rise": FLIGHT["rise"], "run": FLIGHT["run"], "material": "darkwood"})

    # Storage: racks of boxes, furniture under dust sheets, an old bed.
    f.rack(h, (6.35, y, 2.0), 90, seed=51)
    f.rack(h, (6.35, y, 5.0), 90, seed=52)
    f.rack(h, (6.35, y, 8.0), 90, seed=53)
    f.rack(h, (9.0, y, 0.35), 0, w=2.0, seed=54)
    f.covered(h, (9.0, y, 6.4), 0, w=1.3, d=0.7, ht=0.9)
    f.covered(h, (10.5, y, 3.0), 0, w=0.7, d=0.7, ht=1.3)
    f.wardrobe(h, (10.62, y, 10.6), 270, w=1.2, mat="wood")
    for i, (dx, dy) in enumerate(((0, 0), (0.62, 0), (0.3, 0.6))):
        h.box("Crate", (9.6 + dx, y + 0.3 + dy, 11.55), (0.6, 0.6, 0.6), "cardboard")
    f.bed(h, (7.1, y, 11.1), 90, w=0.9, l=1.9, blanket="bedding_green", headboard="metal")
    h.spot("bed_storage", 8.45, y, 11.1)
    h.box("Bulb", (8.5, CEIL_B - 0.25, 3.0), (0.08, 0.12, 0.08), "lamp", solid=False)
    h.lamp("storage", (8.5, CEIL_B - 0.35, 3.0), [1.0, 0.8, 0.5], 0.55, 5.0)
    h.box("Bulb", (8.5, CEIL_B - 0.25, 9.0), (0.08, 0.12, 0.08), "lamp", solid=False)
    h.lamp("storage", (8.5, CEIL_B - 0.35, 9.0), [1.0, 0.8, 0.5], 0.45, 5.0)
    h.pick("Paint", (8.0, y + 0.12, 4.6), (0.22, 0.24, 0.22), "cylinder", "paint_blue", 1.2)
    h.pick("Box", (9.9, y + 0.2, 8.8), (0.4, 0.4, 0.4), "box", "cardboard", 1.2)

    # Boiler room: the boiler, the washing machines, the fuse box.
    f.boiler(h, (15.6, y, 1.2), 270)
    f.washing_machine(h, (12.0, y, 0.38), 0)
    f.washing_machine(h, (12.65, y, 0.38), 0)
    h.box("FuseBox", (14.2, y + 1.5, 0.12), (0.5, 0.6, 0.1), "metal")
    for i in range(4):
        h.box("Pipe", (13.5, CEIL_B - 0.15 - i * 0.01, 0.3 + i * 0.12), (5.0, 0.06, 0.06), "brass", solid=False)
    h.box("Bulb", (13.5, CEIL_B - 0.25, 2.0), (0.08, 0.12, 0.08), "lamp", solid=False)
    h.lamp("boiler", (13.5, CEIL_B - 0.35, 2.0), [1.0, 0.75, 0.45], 0.5, 4.5)

    # The cellar at the foot of the flight: a work bench, old bicycles' boxes.
    f.table(h, (15.62, y, 8.4), 270, w=1.6, d=0.65, ht=0.9, mat="wood", name="WorkBench")
    h.box("Vice", (15.6, y + 0.97, 8.0), (0.2, 0.12, 0.15), "metal", solid=False)
    h.box("ToolBoard", (15.9, y + 1.6, 8.4), (0.03, 0.8, 1.4), "wood", solid=False)
    h.box("OldBoxes", (15.5, y + 0.4, 11.4), (0.8, 0.8, 0.9), "cardboard")
    h.box("Bulb", (14.0, CEIL_B - 0.25, 8.0), (0.08, 0.12, 0.08), "lamp", solid=False)
    h.lamp("cellar", (14.0, CEIL_B - 0.35, 8.0), [1.0, 0.78, 0.5], 0.45, 5.0)
    h.pick("Bucket", (13.2, y + 0.15, 11.3), (0.3, 0.3, 0.3), "cylinder", "plastic", 0.8)
