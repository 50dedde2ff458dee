"""Furniture made of parts. Each maker takes the house, the floor point it stands on
(x, y, z) and a turn (0: its front faces +z, 90: +x, 180: -z, 270: -x)."""

import math
import random

def at(o, rot, lx, lz):
    """The floor point lx across and lz forward of `o` in a piece's turned frame."""
    t = math.radians(rot)
    c, s = round(math.cos(t)), round(math.sin(t))
    return (o[0] + lx * c + lz * s, o[1], o[2] - lx * s + lz * c)


BOOK_COLOURS = ["paint_red", "paint_green", "paint_blue", "paint_yellow", "paint_white", "darkwood", "cardboard"]


def table(h, o, rot=0, w=1.6, d=0.9, ht=0.75, mat="darkwood", name="Table"):
    h.part(o, rot, name, (0, ht - 0.025, 0), (w, 0.05, d), mat)
    for sx in (-1, 1):
        for sz in (-1, 1):
            h.part(o, rot, name + "Leg", (sx * (w / 2 - 0.07), (ht - 0.05) / 2, sz * (d / 2 - 0.07)), (0.06, ht - 0.05, 0.06), mat)


def chair(h, o, rot=0, mat="darkwood", seat="fabric"):
    h.part(o, rot, "ChairSeat", (0, 0.45, 0), (0.44, 0.06, 0.44), seat)
    for sx in (-1, 1):
        for sz in (-1, 1):
            h.part(o, rot, "ChairLeg", (sx * 0.19, 0.21, sz * 0.19), (0.04, 0.42, 0.04), mat, solid=False)
    h.part(o, rot, "ChairBack", (0, 0.74, -0.2), (0.44, 0.52, 0.04), mat)


def sofa(h, o, rot=0, w=2.2, d=0.9, mat="fabric", cushion="fabric_light"):
    h.part(o, rot, "SofaBase", (0, 0.2, 0.05), (w - 0.3, 0.4, d - 0.1), mat)
    h.part(o, rot, "SofaBack", (0, 0.45, -d / 2 + 0.1), (w, 0.9, 0.2), mat)
    for sx in (-1, 1):
        h.part(o, rot, "SofaArm", (sx * (w / 2 - 0.1), 0.32, 0.0), (0.2, 0.64, d), mat)
        h.part(o, rot, "SofaCushion", (sx * (w - 0.4) / 4, 0.46, 0.08), ((w - 0.44) / 2, 0.12, d - 0.3), cushion, solid=False)
    h.part(o, rot, "SofaPillow", (-(w / 2 - 0.42), 0.62, -d / 2 + 0.3), (0.36, 0.3, 0.12), "paint_yellow", solid=False)


def armchair(h, o, rot=0, mat="leather"):
    sofa(h, o, rot, w=0.95, d=0.85, mat=mat, cushion=mat)


def bed(h, o, rot=0, w=1.6, l=2.1, blanket="bedding_blue", headboard="darkwood"):
    """A bed whose head is at the back (-z local)."""
    h.part(o, rot, "BedFrame", (0, 0.17, 0), (w, 0.3, l), headboard)
    h.part(o, rot, "Mattress", (0, 0.42, 0.02), (w - 0.08, 0.2, l - 0.1), "bedding")
    h.part(o, rot, "Blanket", (0, 0.54, l * 0.16), (w - 0.02, 0.06, l * 0.62), blanket, solid=False)
    pillows = 2 if w > 1.2 else 1
    for i in range(pillows):
        x = 0 if pillows == 1 else (-w / 4 if i == 0 else w / 4)
        h.part(o, rot, "Pillow", (x, 0.57, -l / 2 + 0.3), (w / pillows - 0.2, 0.12, 0.38), "bedding", solid=False)
    h.part(o, rot, "Headboard", (0, 0.55, -l / 2 + 0.04), (w, 1.1, 0.08), headboard)


def nightstand(h, o, rot=0, lamp_room=None, shade_colour=(1.0, 0.78, 0.5), intensity=0.55):
    h.part(o, rot, "Nightstand", (0, 0.27, 0), (0.45, 0.54, 0.4), "darkwood")
    h.part(o, rot, "Drawer", (0, 0.38, 0.205), (0.36, 0.12, 0.01), "wood", solid=False)
    if lamp_room:
        h.part(o, rot, "LampFoot", (0, 0.64, 0), (0.06, 0.2, 0.06), "brass", solid=False)
        h.part(o, rot, "LampShade", (0, 0.82, 0), (0.28, 0.2, 0.28), "lampshade", solid=False)
        h.lamp(lamp_room, (o[0], o[1] + 0.82, o[2]), list(shade_colour), intensity, 3.5)


def floor_lamp(h, o, room, colour=(1.0, 0.75, 0.45), intensity=0.75, rng=4.5, keep=False):
    h.box("LampBase", (o[0], o[1] + 0.02, o[2]), (0.3, 0.04, 0.3), "metal", solid=False)
    h.box("LampPole", (o[0], o[1] + 0.75, o[2]), (0.04, 1.45, 0.04), "metal")
    h.box("LampShade", (o[0], o[1] + 1.58, o[2]), (0.42, 0.32, 0.42), "lampshade", solid=False)
    h.lamp(room, (o[0], o[1] + 1.55, o[2]), list(colour), intensity, rng, keep)


def ceiling_lamp(h, room, x, z, ceiling_y, colour=(1.0, 0.85, 0.62), intensity=0.8, rng=5.5, shade="lampshade"):
    h.box("LampCord", (x, ceiling_y - 0.2, z), (0.02, 0.4, 0.02), "metal", solid=False)
    h.box("LampShade", (x, ceiling_y - 0.5, z), (0.5, 0.22, 0.5), shade, solid=False)
    # The bulb hangs inside the shade: the room sees the light, not a white disc.
    h.lamp(room, (x, ceiling_y - 0.52, z), list(colour), intensity, rng)


def wardrobe(h, o, rot=0, w=1.2, d=0.6, ht=2.0, mat="darkwood"):
    h.part(o, rot, "Wardrobe", (0, ht / 2, 0), (w, ht, d), mat)
    h.part(o, rot, "WardrobeSeam", (0, ht / 2, d / 2 + 0.005), (0.015, ht - 0.12, 0.01), "black", solid=False)
    for sx in (-1, 1):
        h.part(o, rot, "Handle", (sx * 0.07, ht * 0.52, d / 2 + 0.02), (0.025, 0.16, 0.03), "brass", solid=False)
    h.part(o, rot, "WardrobeTop", (0, ht + 0.03, 0), (w + 0.06, 0.06, d + 0.04), mat)


def shelf(h, o, rot=0, w=1.0, d=0.35, ht=1.9, boards=5, mat="darkwood", seed=1, things=None):
    rnd = random.Random(seed)
    h.part(o, rot, "ShelfBack", (0, ht / 2, -d / 2 + 0.01), (w, ht, 0.02), mat)
    for sx in (-1, 1):
        h.part(o, rot, "ShelfSide", (sx * (w / 2 - 0.015), ht / 2, 0), (0.03, ht, d), mat)
    step = (ht - 0.05) / (boards - 1)
    for i in range(boards):
        y = 0.03 + i * step
        h.part(o, rot, "ShelfBoard", (0, y, 0), (w - 0.04, 0.03, d), mat, solid=(i == 0))
        if i == boards - 1:
            continue
        x = -w / 2 + 0.06
        room_h = step - 0.06
        while x < w / 2 - 0.1:
            kind = rnd.random() if things is None else things
            if kind < 0.7:  # a run of books
                bw = rnd.uniform(0.03, 0.06)
                bh = min(room_h, rnd.uniform(0.16, 0.26))
                h.part(o, rot, "Book", (x + bw / 2, y + 0.015 + bh / 2, 0.01), (bw, bh, d * 0.75), rnd.choice(BOOK_COLOURS), solid=False)
                x += bw + 0.005
            elif kind < 0.85:  # a box
                bw = rnd.uniform(0.15, 0.25)
                bh = min(room_h, rnd.uniform(0.1, 0.2))
                h.part(o, rot, "ShelfBox", (x + bw / 2, y + 0.015 + bh / 2, 0.02), (bw, bh, d * 0.7), rnd.choice(["cardboard", "paint_white", "toy"]), solid=False)
                x += bw + 0.03
            else:  # a jar or a vase
                h.part(o, rot, "Jar", (x + 0.05, y + 0.1, 0.03), (0.09, 0.17, 0.09), rnd.choice(["glass", "porcelain", "paint_blue"]), solid=False)
                x += 0.14


def rug(h, x, z, y, w, d, mat="rug"):
    h.box("Rug", (x, y + 0.005, z), (w, 0.01, d), mat, solid=False)


def picture(h, x, y, z, w, ht, facing, mat="paint_blue"):
    """A framed picture on a wall; facing is the direction it looks ('+x', '-x', '+z', '-z')."""
    off = 0.1
    if facing in ("+z", "-z"):
        dz = off if facing == "+z" else -off
        h.box("PictureFrame", (x, y, z + dz), (w + 0.08, ht + 0.08, 0.02), "darkwood", solid=False)
        h.box("Picture", (x, y, z + dz * 1.15), (w, ht, 0.01), mat, solid=False)
    else:
        dx = off if facing == "+x" else -off
        h.box("PictureFrame", (x + dx, y, z), (0.02, ht + 0.08, w + 0.08), "darkwood", solid=False)
        h.box("Picture", (x + dx * 1.15, y, z), (0.01, ht, w), mat, solid=False)


def counter(h, o, rot=0, w=3.0, with_sink=True, with_stove=True):
    h.part(o, rot, "Cabinets", (0, 0.44, 0), (w, 0.88, 0.6), "paint_white")
    h.part(o, rot, "Worktop", (0, 0.9, 0.01), (w + 0.02, 0.04, 0.62), "worktop")
    n = int(w / 0.6)
    for i in range(n):
        h.part(o, rot, "CabinetSeam", (-w / 2 + (i + 1) * w / n, 0.44, 0.305), (0.01, 0.8, 0.01), "black", solid=False)
    if with_sink:
        h.part(o, rot, "KitchenSink", (-w / 4, 0.915, 0.02), (0.5, 0.02, 0.4), "metal", solid=False)
        h.part(o, rot, "Tap", (-w / 4, 1.02, -0.2), (0.04, 0.2, 0.04), "metal", solid=False)
    if with_stove:
        h.part(o, rot, "Stove", (w / 4, 0.925, 0.02), (0.55, 0.02, 0.5), "black", solid=False)
    # Wall cupboards above.
    h.part(o, rot, "WallCupboard", (0, 1.8, -0.12), (w, 0.7, 0.35), "paint_white")


def fridge(h, o, rot=0):
    h.part(o, rot, "Fridge", (0, 0.92, 0), (0.7, 1.84, 0.68), "porcelain")
    h.part(o, rot, "FridgeSeam", (0, 1.25, 0.345), (0.66, 0.012, 0.01), "black", solid=False)
    h.part(o, rot, "FridgeHandle", (0.28, 1.0, 0.36), (0.03, 0.35, 0.03), "metal", solid=False)


def tv(h, o, rot=0):
    h.part(o, rot, "TvCabinet", (0, 0.25, 0), (1.6, 0.5, 0.45), "darkwood")
    h.part(o, rot, "Tv", (0, 0.88, -0.05), (1.2, 0.72, 0.07), "black")


def crib(h, o, rot=0):
    h.part(o, rot, "CribBase", (0, 0.42, 0), (1.3, 0.08, 0.7), "paint_white")
    h.part(o, rot, "CribMattress", (0, 0.5, 0), (1.22, 0.08, 0.62), "bedding_pink", solid=False)
    for sx in (-1, 1):
        for sz in (-1, 1):
            h.part(o, rot, "CribPost", (sx * 0.63, 0.5, sz * 0.33), (0.05, 1.0, 0.05), "paint_white")
    for sz in (-1, 1):
        h.part(o, rot, "CribRail", (0, 0.97, sz * 0.33), (1.3, 0.04, 0.04), "paint_white")
        for i in range(9):
            h.part(o, rot, "CribBar", (-0.52 + i * 0.13, 0.72, sz * 0.33), (0.02, 0.46, 0.02), "paint_white", solid=False)
    for sx in (-1, 1):
        h.part(o, rot, "CribRail", (sx * 0.63, 0.97, 0), (0.04, 0.04, 0.7), "paint_white")
        h.part(o, rot, "CribEnd", (sx * 0.63, 0.72, 0), (0.02, 0.46, 0.62), "paint_white", solid=False)


def mobile(h, x, z, ceiling_y):
    """The nursery's mobile: coloured shapes hanging from a cross."""
    h.box("MobileCord", (x, ceiling_y - 0.25, z), (0.01, 0.5, 0.01), "metal", solid=False)
    h.box("MobileBar", (x, ceiling_y - 0.5, z), (0.6, 0.015, 0.015), "paint_white", solid=False)
    h.box("MobileBar", (x, ceiling_y - 0.5, z), (0.015, 0.015, 0.6), "paint_white", solid=False)
    for (dx, dz, mat) in ((0.28, 0, "paint_yellow"), (-0.28, 0, "paint_blue"), (0, 0.28, "paint_red"), (0, -0.28, "paint_green")):
        h.box("MobileToy", (x + dx, ceiling_y - 0.68, z + dz), (0.1, 0.1, 0.1), mat, solid=False)


def bathtub(h, o, rot=0):
    h.part(o, rot, "Bathtub", (0, 0.28, 0), (1.7, 0.56, 0.76), "porcelain")
    h.part(o, rot, "BathWater", (0, 0.5, 0), (1.52, 0.02, 0.58), "water", solid=False)
    h.part(o, rot, "BathTap", (-0.75, 0.7, 0), (0.06, 0.2, 0.06), "metal", solid=False)


def toilet(h, o, rot=0):
    h.part(o, rot, "Toilet", (0, 0.2, 0.05), (0.4, 0.4, 0.55), "porcelain")
    h.part(o, rot, "ToiletTank", (0, 0.6, -0.2), (0.42, 0.42, 0.18), "porcelain")
    h.part(o, rot, "ToiletSeat", (0, 0.42, 0.07), (0.38, 0.03, 0.48), "paint_white", solid=False)


def basin(h, o, rot=0):
    h.part(o, rot, "Pedestal", (0, 0.4, -0.05), (0.2, 0.8, 0.2), "porcelain")
    h.part(o, rot, "Basin", (0, 0.86, 0), (0.6, 0.14, 0.45), "porcelain")
    h.part(o, rot, "Mirror", (0, 1.55, -0.21), (0.55, 0.7, 0.02), "mirror", solid=False)


def clock(h, o, rot=0):
    """The hall's grandfather clock: the one thing nobody forgets in this house."""
    h.part(o, rot, "Clock", (0, 1.0, 0), (0.5, 2.0, 0.35), "darkwood")
    h.part(o, rot, "ClockFace", (0, 1.62, 0.18), (0.34, 0.34, 0.01), "paint_white", solid=False)
    h.part(o, rot, "ClockHand", (0, 1.66, 0.19), (0.02, 0.13, 0.005), "black", solid=False)
    h.part(o, rot, "ClockHand", (0.04, 1.62, 0.19), (0.1, 0.02, 0.005), "black", solid=False)
    h.part(o, rot, "Pendulum", (0, 0.9, 0.18), (0.12, 0.5, 0.01), "brass", solid=False)


def dresser(h, o, rot=0, w=1.2, mirror=True):
    h.part(o, rot, "Dresser", (0, 0.45, 0), (w, 0.9, 0.5), "wood")
    for i in range(3):
        h.part(o, rot, "Drawer", (0, 0.18 + i * 0.27, 0.255), (w - 0.1, 0.2, 0.01), "darkwood", solid=False)
    if mirror:
        h.part(o, rot, "Mirror", (0, 1.4, -0.22), (w * 0.6, 0.8, 0.02), "mirror", solid=False)


def boiler(h, o, rot=0):
    h.part(o, rot, "Boiler", (0, 0.9, 0), (0.75, 1.8, 0.6), "metal")
    h.part(o, rot, "BoilerPanel", (0, 1.3, 0.305), (0.4, 0.25, 0.01), "black", solid=False)
    for i in range(3):
        h.part(o, rot, "Pipe", (-0.25 + i * 0.25, 2.25, -0.1), (0.07, 0.9, 0.07), "brass", solid=False)


def washing_machine(h, o, rot=0):
    h.part(o, rot, "Washer", (0, 0.43, 0), (0.6, 0.86, 0.6), "porcelain")
    h.part(o, rot, "WasherDoor", (0, 0.42, 0.305), (0.34, 0.34, 0.01), "glass", solid=False)


def rack(h, o, rot=0, w=1.8, d=0.5, ht=2.0, seed=3):
    """Metal shelving with boxes on it (the storage room)."""
    rnd = random.Random(seed)
    for sx in (-1, 1):
        for sz in (-1, 1):
            h.part(o, rot, "RackPost", (sx * (w / 2 - 0.02), ht / 2, sz * (d / 2 - 0.02)), (0.04, ht, 0.04), "metal")
    for i in range(4):
        y = 0.1 + i * (ht - 0.15) / 3
        h.part(o, rot, "RackShelf", (0, y, 0), (w, 0.03, d), "metal", solid=(i == 0))
        if i == 3:
            continue
        x = -w / 2 + 0.1
        while x < w / 2 - 0.35:
            bw = rnd.uniform(0.25, 0.45)
            bh = rnd.uniform(0.2, 0.4)
            h.part(o, rot, "StoredBox", (x + bw / 2, y + 0.015 + bh / 2, 0), (bw, bh, d - 0.08), rnd.choice(["cardboard", "cardboard", "paint_blue", "plastic"]))
            x += bw + rnd.uniform(0.03, 0.2)


def desk(h, o, rot=0, w=1.4):
    table(h, o, rot, w=w, d=0.7, ht=0.76, mat="wood", name="Desk")
    h.part(o, rot, "DeskDrawers", (w / 2 - 0.25, 0.36, 0), (0.4, 0.7, 0.62), "wood")
    h.part(o, rot, "Monitor", (0, 1.0, -0.2), (0.55, 0.34, 0.04), "black", solid=False)
    h.part(o, rot, "Keyboard", (0, 0.775, 0.05), (0.45, 0.02, 0.15), "black", solid=False)
    # The chair stands in front of the desk, facing it.
    chair(h, at(o, rot, 0.0, 0.55), (rot + 180) % 360, mat="black", seat="black")


def covered(h, o, rot=0, w=1.2, d=0.6, ht=1.0):
    """Old furniture under a dust sheet."""
    h.part(o, rot, "DustSheet", (0, ht / 2, 0), (w, ht, d), "bedding")
    h.part(o, rot, "DustSheetHem", (0, 0.05, 0), (w + 0.06, 0.1, d + 0.06), "bedding", solid=False)


def toy_box(h, o, rot=0):
    h.part(o, rot, "ToyBox", (0, 0.25, 0), (0.9, 0.5, 0.5), "paint_red")
    h.part(o, rot, "ToyBoxLid", (0, 0.52, 0), (0.94, 0.04, 0.54), "paint_yellow")


def coat_rack(h, o):
    h.box("CoatRack", (o[0], o[1] + 0.9, o[2]), (0.05, 1.8, 0.05), "darkwood")
    h.box("CoatRackFoot", (o[0], o[1] + 0.03, o[2]), (0.45, 0.06, 0.45), "darkwood", solid=False)
    h.box("Coat", (o[0] + 0.12, o[1] + 1.25, o[2]), (0.18, 0.8, 0.4), "fabric", solid=False)
    h.box("Coat", (o[0] - 0.1, o[1] + 1.3, o[2] + 0.05), (0.16, 0.7, 0.36), "paint_red", solid=False)
