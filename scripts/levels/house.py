"""The family house every level is played in, as boxes, walls, stairs and doors.

Three floors joined by two flights in the entrance hall:

  basement (floor 0, y = -2.88): storage room, boiler room, the corridor at the foot
                                 of the basement flight; under the east part only
  ground   (floor 1, y = 0):     hall with the front door, kitchen with the back door,
                                 living room, dining room, study
  upper    (floor 2, y = 2.88):  parents' bedroom, child's bedroom, nursery, bathroom,
                                 guest room, corridor and the landing

Plan (metres, x east, z south; the house is 16 x 12):

  z=0  +--------+-----+-----+-----+        +--------+-----+------------+
       |kitchen |dining     |study|        |parents'|bath |guest room  |
       |   back door        |     |        |bedroom |     |            |
  z=4  |        +--d--+-----+--d--+        |        +--d--+----d-------+
       |        d   hall          |        |        d  corridor        |
  z=5.5+---d----+           [down]|[up]    +--------+--d--+  landing   |
       | living d                 |        |child's d nursery| [hole]  |
  z=12 +--------+----front door---+        +--------+-----+------------+
         ground floor                         upper floor

Furniture is made of parts (seat, back and arms of a sofa; top and legs of a table)
so it reads as what it is in the dark, and it stands on the navigation mesh as an
obstacle: it blocks sight and gives cover. Every room has its own floor, wall lining
and light colour, and one thing to know it by (the hall clock, the kitchen's chequered
floor, the green living room with its television, the nursery's mobile, ...).
"""

import math
import random

# --- heights ------------------------------------------------------------------------

SLAB = 0.2
BASE_Y = -2.88          # basement floor
GROUND_Y = 0.0
UPPER_Y = 2.88
WALL_H = 2.68           # ground and basement walls, floor top to slab bottom
UPPER_WALL_H = 2.8      # upper walls from the slab bottom (2.68) to the roof
ROOF_Y = 5.48
DOOR_TOP = 2.25
FLIGHT = dict(rise=0.18, run=0.28, steps=16, width=1.1)
FLIGHT_RUN = FLIGHT["run"] * FLIGHT["steps"]  # 4.48

# The flight up: along the east wall, climbing north from z = 11.2 to 6.72.
UP_X, UP_Z0 = 15.2, 11.2
UP_HOLE = (UP_X - 0.6, UP_Z0 - FLIGHT_RUN, UP_X + 0.6, UP_Z0 + 0.05)
# The flight down: climbs south from the basement corridor (z = 6.3) to the hall (10.78).
DOWN_X, DOWN_Z0 = 11.65, 6.3
DOWN_HOLE = (DOWN_X - 0.6, DOWN_Z0 - 0.02, DOWN_X + 0.6, DOWN_Z0 + FLIGHT_RUN)


def r3(v):
    return [round(float(x), 3) for x in v]


class House:
    def __init__(self):
        self.boxes = []
        self.walls = []
        self.stairs = []
        self.doors = {}       # name -> door dict (without "locked")
        self.lamps = []       # dict(position, color, intensity, range, room, keep)
        self.windows = []     # glass panes
        self.rooms = {}       # name -> dict(floor, rect, y)
        self.spots = {}       # named places on the floor for items, zones, roam points
        self.picks = []

    # --- primitives -------------------------------------------------------------------

    def box(self, name, center, size, material, walkable=False, solid=True, visible=True):
        b = {"name": name, "center": r3(center), "size": r3(size), "material": material}
        if not walkable:
            b["walkable"] = False
        if not solid:
            b["solid"] = False
        if not visible:
            b["visible"] = False
        self.boxes.append(b)
        return b

    def part(self, origin, rot, name, local_center, size, material, solid=True):
        """A furniture part: `local_center` in the piece's own frame (x across, y up,
        z towards the piece's front) turned by `rot` (0, 90, 180 or 270 degrees; 0
        faces +z, 90 faces +x) and moved to `origin` (x, y, z of the floor point)."""
        lx, ly, lz = local_center
        t = math.radians(rot)
        c, s = round(math.cos(t)), round(math.sin(t))
        x = origin[0] + lx * c + lz * s
        z = origin[2] - lx * s + lz * c
        sx, sy, sz = size
        if rot % 180:
            sx, sz = sz, sx
        return self.box(name, (x, origin[1] + ly, z), (sx, sy, sz), material, solid=solid)

    def lamp(self, room, position, color, intensity, rng, keep=False):
        """keep: the lamp stays on even in the darkest levels (a night-light)."""
        self.lamps.append(dict(room=room, position=r3(position), color=color, intensity=intensity, range=rng, keep=keep))

    def room(self, name, floor, rect, y, floor_material, lining, ceiling=True):
        self.rooms[name] = dict(floor=floor, rect=rect, y=y, floorMaterial=floor_material, lining=lining)

    def spot(self, name, x, y, z):
        self.spots[name] = (x, y, z)

    def pick(self, name, position, size, shape="box", material="cardboard", mass=1.0):
        p = {"kind": "pick", "name": name, "position": r3(position), "size": r3(size), "material": material, "mass": mass}
        if shape != "box":
            p["shape"] = shape
        self.picks.append(p)

    def wall(self, a, b, y, h, material="plaster", openings=(), thickness=0.15):
        w = {"from": r3(a), "to": r3(b), "baseY": round(y, 3), "height": round(h, 3), "material": material}
        if abs(thickness - 0.15) > 1e-6:
            w["thickness"] = thickness
        if openings:
            w["openings"] = [dict(o) for o in openings]
        self.walls.append(w)
        return w

    def door(self, name, wall_from, wall_to, at, y, into, width=1.0, hinge_at_end=False):
        """A door in the opening at `at` along the wall from wall_from to wall_to that
        swings into the room holding the floor point `into` (x, z); its lock, if it
        gets one, is on the face the player meets coming from outside the room."""
        ax, az = wall_from
        bx, bz = wall_to
        length = math.hypot(bx - ax, bz - az)
        dx, dz = (bx - ax) / length, (bz - az) / length
        if hinge_at_end:  # hinged on the far side of the opening: the leaf runs back along the wall
            start = at + width / 2 - 0.02
            dx, dz = -dx, -dz
            hinge = (ax - dx * start, y, az - dz * start)
        else:
            start = at - width / 2 + 0.02
            hinge = (ax + dx * start, y, az + dz * start)
        yaw = math.degrees(math.atan2(-dz, dx))
        # The leaf's own +z face points (sin yaw, cos yaw); a positive swing turns the
        # leaf towards its -z side.
        t = math.radians(yaw)
        side = (into[0] - hinge[0]) * math.sin(t) + (into[1] - hinge[2]) * math.cos(t)
        swing = 100 if side < 0 else -100
        self.doors[name] = {"name": name, "hinge": r3(hinge), "yaw": round(yaw, 3) + 0.0, "width": round(width - 0.04, 3),
                            "height": 2.2, "openAngle": swing}
        return {"at": at, "width": width, "top": DOOR_TOP}

    def window(self, a, b, at, y, width=1.4, bottom=0.9, top=2.0, breakable=False):
        """A window opening in an outside wall with its pane; returns the opening. A
        breakable pane shatters when something is thrown into it."""
        ax, az = a
        bx, bz = b
        length = math.hypot(bx - ax, bz - az)
        dx, dz = (bx - ax) / length, (bz - az) / length
        cx, cz = ax + dx * at, az + dz * at
        pane = {"name": "Window", "center": r3((cx, y + (bottom + top) / 2, cz)), "size": r3((width, top - bottom, 0.03))}
        if abs(dz) >= 0.5:
            pane["yaw"] = 90
        if breakable:
            pane["breakable"] = True
        self.windows.append(pane)
        # Sill and a cross bar so a window reads as one from inside.
        sill = (width + 0.1, 0.05, 0.25) if abs(dz) < 0.5 else (0.25, 0.05, width + 0.1)
        self.box("Sill", (cx, y + bottom - 0.025, cz), sill, "paint_white")
        bar = (width, 0.04, 0.05) if abs(dz) < 0.5 else (0.05, 0.04, width)
        self.box("WindowBar", (cx, y + (bottom + top) / 2, cz), bar, "paint_white", solid=False)
        return {"at": at, "width": width, "bottom": bottom, "top": top}


# --- floor slabs with holes -------------------------------------------------------------

def rect_minus(rect, holes):
    """The rectangle less the holes, as rectangles (cut on every hole edge, rows merged)."""
    x0, z0, x1, z1 = rect
    xs = sorted({x0, x1} | {min(max(h[0], x0), x1) for h in holes} | {min(max(h[2], x0), x1) for h in holes})
    zs = sorted({z0, z1} | {min(max(h[1], z0), z1) for h in holes} | {min(max(h[3], z0), z1) for h in holes})
    out = []
    for j in range(len(zs) - 1):
        row = []
        for i in range(len(xs) - 1):
            cx, cz = (xs[i] + xs[i + 1]) / 2, (zs[j] + zs[j + 1]) / 2
            inside = any(h[0] <= cx <= h[2] and h[1] <= cz <= h[3] for h in holes)
            if xs[i + 1] - xs[i] < 1e-6 or zs[j + 1] - zs[j] < 1e-6:
                continue
            if not inside:
                if row and abs(row[-1][2] - xs[i]) < 1e-6:
                    row[-1][2] = xs[i + 1]
                else:
                    row.append([xs[i], zs[j], xs[i + 1], zs[j + 1]])
        out.extend(row)
    return out


def slab(house, name, rect, top, material, holes=(), ceiling_below=True):
    for x0, z0, x1, z1 in rect_minus(rect, holes):
        house.box(name, ((x0 + x1) / 2, top - SLAB / 2, (z0 + z1) / 2), (x1 - x0, SLAB, z1 - z0), material, walkable=True)
        if ceiling_below:
            house.box("Ceiling", ((x0 + x1) / 2, top - SLAB - 0.006, (z0 + z1) / 2), (x1 - x0, 0.01, z1 - z0),
                      "ceiling", solid=False)


# --- wall linings: each room's own walls ------------------------------------------------

def linings(house):
    """A thin, non-solid skin on the inner face of every room's walls, in the room's
    own material, with the openings of the walls behind it left open."""
    for name, room in house.rooms.items():
        mat = room["lining"]
        if not mat:
            continue
        x0, z0, x1, z1 = room["rect"]
        y = room["y"]
        h = (WALL_H if room["floor"] < 2 else UPPER_WALL_H - SLAB) - 0.01
        sides = [((x0, z0), (x1, z0), (0, 1)), ((x1, z0), (x1, z1), (-1, 0)),
                 ((x1, z1), (x0, z1), (0, -1)), ((x0, z1), (x0, z0), (1, 0))]
        for a, b, inward in sides:
            horizontal = abs(a[1] - b[1]) < 1e-6
            lo, hi = (min(a[0], b[0]), max(a[0], b[0])) if horizontal else (min(a[1], b[1]), max(a[1], b[1]))
            fixed = a[1] if horizontal else a[0]
            cuts = []
            for w in house.walls:
                (fx, fz), (tx, tz) = w["from"], w["to"]
                if abs(w["baseY"] - (y if room["floor"] < 2 else y - SLAB)) > 0.05:
                    continue
                if horizontal and abs(fz - tz) < 1e-6 and abs(fz - fixed) < 1e-6:
                    sgn, origin = (1 if tx > fx else -1), fx
                elif not horizontal and abs(fx - tx) < 1e-6 and abs(fx - fixed) < 1e-6:
                    sgn, origin = (1 if tz > fz else -1), fz
                else:
                    continue
                for o in w.get("openings", []):
                    c = origin + sgn * o["at"]
                    base = w["baseY"]
                    cuts.append((c - o["width"] / 2, c + o["width"] / 2, base + o.get("bottom", 0) - y, base + o["top"] - y))
            cuts = [c for c in cuts if c[1] > lo and c[0] < hi]
            cuts.sort()
            off = 0.085
            def piece(p0, p1, bottom, top):
                if p1 - p0 < 0.02 or top - bottom < 0.02:
                    return
                mid = (p0 + p1) / 2
                if horizontal:
                    c = (mid, y + (bottom + top) / 2, fixed + inward[1] * off)
                    s = (p1 - p0, top - bottom, 0.01)
                else:
                    c = (fixed + inward[0] * off, y + (bottom + top) / 2, mid)
                    s = (0.01, top - bottom, p1 - p0)
                house.box("Lining", c, s, mat, solid=False)
                if bottom == 0 and top == h:
                    # A skirting board along the foot of the wall.
                    if horizontal:
                        house.box("Skirting", (mid, y + 0.05, fixed + inward[1] * (off + 0.01)), (p1 - p0, 0.1, 0.02),
                                  "paint_white", solid=False)
                    else:
                        house.box("Skirting", (fixed + inward[0] * (off + 0.01), y + 0.05, mid), (0.02, 0.1, p1 - p0),
                                  "paint_white", solid=False)
            cursor = lo + off
            end = hi - off
            for c0, c1, bottom, top in cuts:
                c0, c1 = max(c0, lo + off), min(c1, end)
                piece(cursor, c0, 0, h)
                piece(c0, c1, 0, bottom)
                piece(c0, c1, top, h)
                cursor = max(cursor, c1)
            piece(cursor, end, 0, h)
