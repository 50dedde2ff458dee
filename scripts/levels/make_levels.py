#!/usr/bin/env python3
"""Writes content/levels/1.json .. 15.json: one house, fifteen tasks.

The house (house.py, house_plan.py) is the same in every level; the table below says
per level what the task is, where its items and zones lie, which doors are locked,
how many donuts there are, where the enemy roams and how dark the night is. Task texts
in the game's ten languages are in tasks.py.

    python3 scripts/levels/make_levels.py [--out content/levels] [--map]

--map prints each floor of the house as text, to check what stands where.
"""

import argparse
import json
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import house_plan  # noqa: E402
from house_plan import B, G, HOME, ROOM_POINTS, START, U  # noqa: E402
from tasks import TASKS  # noqa: E402

# --- what each level asks ------------------------------------------------------------
#
# kind:     "key" (open the lock with the key), "loot" (bring the loot to "Home"),
#           "deactivate" (take the item to the zone, switch the thing off), "activate"
#           (take the item to the zone, switch it on), "end" (deactivate, then the end scene)
# item:     where the key, loot or item lies
# zone:     where the activation or deactivation is offered; target: what it switches
# lock:     the door whose lock the key opens (key levels)
# home:     "front" or "back"; start: "front" or "back"
# locked:   other doors that stay locked (the player takes another way)
# donuts, dark (0 = every lamp on, 1 = only night-lights), roam: the rooms the enemy walks

LEVELS = {
    # The first night: the enemy starts upstairs and mostly stays there.
    1: dict(kind="key", item=(3.0, G, 7.3), lock="StudyDoor", start="front", donuts=5, dark=0.0,
            roam=["corridor", "parents", "child", "landing", "guest", "hall"]),
    2: dict(kind="deactivate", item=(1.6, G, 4.8), itemLook=("Remote", (0.06, 0.03, 0.18), "black"),
            zone=(4.5, G, 9.5), target=((5.36, G + 0.88, 9.5), (0.01, 0.62, 1.1), "screen", "TvScreen"),
            start="front", donuts=5, dark=0.05, roam=["hall", "living", "kitchen", "dining"]),
    3: dict(kind="deactivate", item=(6.9, G, 3.4), itemLook=("Pliers", (0.2, 0.03, 0.06), "paint_red"),
            zone=(9.7, U, 9.2), target=((10.68, U + 1.05, 9.6), (0.1, 0.16, 0.08), "monitor_led", "BabyMonitor"),
            locked=["GuestDoor"], start="front", donuts=4, dark=0.1,
            roam=["hall", "dining", "corridor", "nursery", "landing"]),
    4: dict(kind="loot", item=(4.6, U, 9.6), itemLook=("PiggyBank", (0.3, 0.24, 0.2), "piggy"), home="front",
            locked=["BathroomDoor"], start="front", donuts=4, dark=0.15,
            roam=["hall", "landing", "corridor", "child", "living"]),
    5: dict(kind="activate", item=(9.0, B, 3.6), itemLook=("Fuse", (0.08, 0.14, 0.08), "brass"),
            zone=(14.2, B, 0.9), target=((14.2, B + 1.5, 0.2), (0.42, 0.5, 0.02), "fuse_on", "FuseBoxLights"),
            locked=["GuestDoor", "ParentsDoor"], start="front", donuts=4, dark=0.25,
            roam=["hall", "cellar", "storage", "boiler", "kitchen"]),
    6: dict(kind="key", item=(8.0, U, 3.3), lock="StorageDoor", start="front", donuts=3, dark=0.3,
            roam=["hall", "corridor", "bath", "cellar", "storage"]),
    7: dict(kind="loot", item=(4.8, U, 0.75), itemLook=("JewelBox", (0.3, 0.18, 0.22), "jewel"), home="back",
            locked=["StudyDoor", "DiningDoor", "NurseryDoor"], start="front", donuts=3, dark=0.35,
            roam=["hall", "corridor", "parents", "kitchen", "landing", "living"]),
    8: dict(kind="loot", item=(9.9, B, 8.0), itemLook=("CoinBox", (0.28, 0.2, 0.28), "brass"), home="front",
            locked=["ChildDoor", "GuestDoor", "KitchenDoor"], start="front", donuts=3, dark=0.4,
            roam=["hall", "cellar", "storage", "boiler", "living", "corridor"]),
    9: dict(kind="loot", item=(9.8, U, 8.0), itemLook=("SilverRattle", (0.12, 0.22, 0.12), "metal"), home="back",
            locked=["KitchenDoor", "BathroomDoor", "BoilerDoor"], start="front", donuts=2, dark=0.45,
            roam=["hall", "nursery", "corridor", "dining", "kitchen", "landing", "living"]),
    10: dict(kind="loot", item=(14.6, B, 2.9), itemLook=("ToolCase", (0.45, 0.14, 0.3), "plastic"), home="back",
             locked=["KitchenDoor", "LivingRoomDoor", "StorageDoor", "ParentsDoor"], start="front", donuts=2, dark=0.5,
             roam=["hall", "cellar", "boiler", "dining", "kitchen", "study", "corridor"]),
    11: dict(kind="activate", item=(11.8, U, 3.3), itemLook=("Cassette", (0.12, 0.03, 0.08), "black"),
             zone=(8.4, B, 6.9), target=((9.0, B + 0.96, 6.4), (0.4, 0.14, 0.2), "radio_on", "OldRadio"),
             locked=["StudyDoor", "ChildDoor", "NurseryDoor"], start="back", donuts=2, dark=0.55,
             roam=["kitchen", "hall", "corridor", "guest", "cellar", "storage", "landing"]),
    12: dict(kind="key", item=(12.4, B, 2.9), lock="GuestDoor", start="back", donuts=2, dark=0.6,
             roam=["kitchen", "hall", "cellar", "boiler", "corridor", "landing", "storage"]),
    13: dict(kind="deactivate", item=(4.6, U, 0.8), itemLook=("WireCutters", (0.2, 0.03, 0.07), "paint_yellow"),
             zone=(15.0, B, 2.6), target=((15.28, B + 1.35, 1.2), (0.02, 0.2, 0.2), "alarm_led", "AlarmSiren"),
             locked=["DiningDoor", "ChildDoor", "StorageDoor"], start="front", donuts=1, dark=0.65,
             roam=["hall", "corridor", "parents", "cellar", "boiler", "landing", "living", "kitchen"]),
    14: dict(kind="loot", item=(11.3, U, 3.3), itemLook=("Laptop", (0.34, 0.03, 0.24), "black"), home="back",
             locked=["KitchenDoor", "DiningDoor", "BathroomDoor", "NurseryDoor", "BoilerDoor"], start="front",
             donuts=1, dark=0.75,
             roam=["hall", "corridor", "guest", "living", "kitchen", "landing", "child", "study"]),
    15: dict(kind="end", item=(7.6, B, 9.8), itemLook=("FusePuller", (0.1, 0.2, 0.05), "paint_red"),
             zone=(7.4, U, 10.6), target=((6.35, U + 0.06, 11.6), (0.16, 0.14, 0.16), "nightlight", "NightLightStars"),
             endScene=((8.5, G + 1.3, 11.4), (1.0, 2.0, 0.05), "dawn", "EndScene"),
             locked=["LivingRoomDoor", "StudyDoor", "ParentsDoor", "GuestDoor", "BoilerDoor"], start="back",
             donuts=1, dark=0.85,
             roam=["kitchen", "hall", "cellar", "storage", "corridor", "nursery", "landing", "dining"]),
}

ENEMY_ROOM = {1: 'guest', 2: 'dining', 3: 'landing', 4: 'corridor', 5: 'kitchen', 6: 'cellar', 7: 'landing', 8: 'storage', 9: 'landing', 10: 'cellar', 11: 'hall', 12: 'landing', 13: 'boiler', 14: 'landing', 15: 'hall'}

# Where donuts may lie, in the order levels take them (each level starts further on).
DONUT_SPOTS = [  # floating at chest height over open floor, where walking through them collects them
    (4.6, G + 0.6, 4.3), (3.8, G + 0.6, 8.0), (7.0, G + 0.6, 0.8), (13.4, G + 0.6, 6.4), (9.6, G + 0.6, 9.6),
    (8.5, U + 0.6, 8.3), (3.6, U + 0.6, 4.4), (13.0, U + 0.6, 9.0), (8.6, B + 0.6, 5.6), (14.0, B + 0.6, 6.6),
    (11.5, U + 0.6, 2.2), (7.0, U + 0.6, 2.4),
]

BEDS = [  # (spot, size, view yaw: where the hiding view looks)
    ("bed_living", (1.4, 1.8, 2.0), -90),
    ("bed_parents", (1.8, 1.8, 2.4), -90),
    ("bed_child", (1.6, 1.8, 1.6), -90),
    ("bed_guest", (1.8, 1.8, 2.0), 90),
    ("bed_storage", (1.4, 1.8, 1.4), -90),
]

FLOORS = [  # (name, floor number, centre, size): which floor the player and the enemy are on
    ("Floor0", 0, (11.0, B / 2, 6.0), (10.0, -B, 12.0)),
    ("Floor1", 1, (8.0, U / 2, 6.0), (16.0, U, 12.0)),
    ("Floor2", 2, (8.0, (U + 5.48) / 2, 6.0), (16.0, 5.48 - U, 12.0)),
]


def r3(v):
    return [round(float(x), 3) for x in v]


def level_json(number, spec, house):
    d = spec["dark"]
    out = {
        "name": "Level%d" % number,
        "task": TASKS[number],
        "playerStart": START[spec["start"]][0],
        "playerYaw": START[spec["start"]][1],
        "ambient": r3((0.07 * (1 - 0.55 * d), 0.07 * (1 - 0.55 * d), 0.10 * (1 - 0.45 * d))),
        "fogColor": [0.02, 0.02, 0.035],
        "fogDensity": round(0.03 + 0.025 * d, 4),
    }
    out["boxes"] = house.boxes
    out["walls"] = house.walls
    out["windows"] = house.windows
    out["stairs"] = house.stairs

    locked = set(spec.get("locked", []))
    if spec["kind"] == "key":
        locked.add(spec["lock"])
    doors = []
    for name, door in house.doors.items():
        dd = dict(door)
        if name in locked:
            dd["locked"] = True
        doors.append(dd)
    out["doors"] = doors

    items = []
    kind = spec["kind"]
    if kind == "key":
        items.append({"kind": "key", "position": r3(spec["item"]), "yaw": 30})
    else:
        look = spec["itemLook"]
        name = {"loot": "Loot", "activate": "ItemForActivate", "deactivate": "ItemForDisactivate",
                "end": "ItemForDisactivate"}[kind]
        items.append({"kind": "item", "name": name, "position": r3(spec["item"]), "size": r3(look[1]),
                      "material": look[2]})
    if "target" in spec:
        pos, size, material, label = spec["target"]
        tkind = "activationTarget" if kind == "activate" else "deactivationTarget"
        items.append({"kind": tkind, "name": label, "position": r3(pos), "size": r3(size), "material": material})
    if "endScene" in spec:
        pos, size, material, label = spec["endScene"]
        items.append({"kind": "endScene", "name": label, "position": r3(pos), "size": r3(size), "material": material})
    n = spec["donuts"]
    first = (number * 5) % len(DONUT_SPOTS)
    for i in range(n):
        items.append({"kind": "donut", "position": r3(DONUT_SPOTS[(first + i * 3) % len(DONUT_SPOTS)])})
    for spot, size, yaw in BEDS:
        items.append({"kind": "bed", "name": "Bed", "position": r3(house.spots[spot]), "size": r3(size), "yaw": yaw})
    items.extend(house.picks)
    out["items"] = items

    # Lamps: dimmer with the level's darkness; past a quarter of it the lamps of the
    # rooms the task does not lead through go out one by one (night-lights stay on).
    lights = []
    for i, lamp in enumerate(house.lamps):
        off_from = ((i * 7) % 10) / 10.0 * 0.8 + 0.2
        if not lamp["keep"] and d >= off_from:
            continue
        lights.append({"position": lamp["position"], "color": r3(lamp["color"]),
                       "intensity": round(lamp["intensity"] * (1 - 0.35 * d), 3), "range": lamp["range"]})
    out["lights"] = lights

    volumes = []
    for name, number_, c, s in FLOORS:
        volumes.append({"name": name, "center": r3(c), "size": r3(s), "floor": number_})
    if kind == "loot":
        home = HOME[spec["home"]]
        volumes.append({"name": "Home", "center": home["center"], "size": home["size"]})
    if "zone" in spec:
        zx, zy, zz = spec["zone"]
        volumes.append({"name": "ActivateObj" if kind == "activate" else "DisActivateObj",
                        "center": r3((zx, zy + 0.9, zz)), "size": [1.6, 1.8, 1.6]})
    out["volumes"] = volumes

    roam = []
    for room in spec["roam"]:
        roam.extend(r3(p) for p in ROOM_POINTS[room])
    out["roamPoints"] = roam
    # The enemy starts in a room away from the player; later levels nearer the task.
    out["enemy"] = {"position": r3(ROOM_POINTS[ENEMY_ROOM[number]][-1]), "yaw": 180}
    return out


def write_compact(path, data):
    """One element of each list a line: diffs stay readable."""
    lines = ["{"]
    keys = list(data.keys())
    for ki, k in enumerate(keys):
        v = data[k]
        comma = "," if ki < len(keys) - 1 else ""
        if isinstance(v, list) and v and isinstance(v[0], (dict, list, str)):
            lines.append('  "%s": [' % k)
            for i, e in enumerate(v):
                lines.append("    " + json.dumps(e, ensure_ascii=False, separators=(", ", ": ")) + ("," if i < len(v) - 1 else ""))
            lines.append("  ]" + comma)
        else:
            lines.append('  "%s": %s%s' % (k, json.dumps(v, ensure_ascii=False), comma))
    lines.append("}")
    with open(path, "w", encoding="utf-8") as f:
        f.write("\n".join(lines) + "\n")


def print_map(house):
    for floor, y in ((0, B), (1, G), (2, U)):
        print("floor", floor)
        grid = [[" "] * 64 for _ in range(48)]
        for b in house.boxes:
            if b.get("solid", True) is False:
                continue
            cy = b["center"][1]
            if not (y + 0.05 < cy < y + 2.0):
                continue
            x0, x1 = b["center"][0] - b["size"][0] / 2, b["center"][0] + b["size"][0] / 2
            z0, z1 = b["center"][2] - b["size"][2] / 2, b["center"][2] + b["size"][2] / 2
            for gz in range(48):
                for gx in range(64):
                    px, pz = (gx + 0.5) / 4, (gz + 0.5) / 4
                    if x0 <= px <= x1 and z0 <= pz <= z1:
                        grid[gz][gx] = "#"
        print("\n".join("".join(r) for r in grid))


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--out", default=os.path.join(os.path.dirname(__file__), "..", "..", "content", "levels"))
    ap.add_argument("--map", action="store_true")
    args = ap.parse_args()
    house = house_plan.build()
    if args.map:
        print_map(house)
        return
    for number, spec in LEVELS.items():
        write_compact(os.path.join(args.out, "%d.json" % number), level_json(number, spec, house))
    print("wrote %d levels, %d boxes and %d walls each" % (len(LEVELS), len(house.boxes) + len(house.windows), len(house.walls)))


if __name__ == "__main__":
    main()
