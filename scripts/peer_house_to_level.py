#!/usr/bin/env python3
"""Turns the reference house of bench/peer/peer-house.json into one of our levels
(content/levels/peer_house.json), so the same house can be played and drawn in a
window (tiptoe --scene PeerHouse) for a frame-rate run beside other engines.

What carries over as it stands: every static box (floors, walls, furniture), the
loose boxes and balls (as things to pick up), the trigger volumes, the lamps, the
player's start facing its first waypoint. Our level format turns boxes about the
vertical only, so the one ramp (tilted about x) becomes a flight of steps of the same
slope, length and width; the directional light is left to the level's own moonlight.

    scripts/peer_house_to_level.py [bench/peer/peer-house.json] [content/levels/peer_house.json]
"""

import json
import math
import sys


def rotate_x(v, degrees):
    a = math.radians(degrees)
    x, y, z = v
    return (x, y * math.cos(a) - z * math.sin(a), y * math.sin(a) + z * math.cos(a))


def material_of(box):
    cx, cy, cz = box["center"]
    sx, sy, sz = box["size"]
    if sy <= 0.25 and max(sx, sz) >= 2.0:
        return "wood" if cy < 2.0 else "carpet"
    if sy >= 2.0 and min(sx, sz) <= 0.3:
        return "plaster"
    return "darkwood"


def ramp_to_stairs(box):
    rx = box["rotation_deg"][0]
    half = box["size"][2] / 2
    ax = rotate_x((0, 0, 1), rx)
    c = box["center"]
    ends = [tuple(c[i] + s * half * ax[i] for i in range(3)) for s in (-1, 1)]
    low, high = sorted(ends, key=lambda p: p[1])
    thickness_up = box["size"][1] / 2 * math.cos(math.radians(rx))
    height = high[1] - low[1] + 2 * thickness_up
    run_total = abs(high[2] - low[2])
    steps = max(2, round(height / 0.18))
    return {
        "start": [round(low[0], 4), round(max(0.0, low[1] - thickness_up), 4), round(low[2], 4)],
        "yaw": 180.0 if high[2] > low[2] else 0.0,  # yaw 0 climbs towards -z
        "width": box["size"][0],
        "steps": steps,
        "rise": round(height / steps, 4),
        "run": round(run_total / steps, 4),
        "material": "wood",
    }


def convert(peer):
    boxes, stairs = [], []
    for i, b in enumerate(peer["static_boxes"]):
        rx, ry, rz = b["rotation_deg"]
        if rx != 0 or rz != 0:
            stairs.append(ramp_to_stairs(b))
            continue
        boxes.append({"name": "Box%d" % i, "center": b["center"], "size": b["size"], "yaw": ry,
                      "material": material_of(b)})
    items = []
    for i, p in enumerate(peer["rigid_props"]):
        item = {"kind": "pick", "name": "Prop%d" % i, "position": p["position"], "mass": p["mass"]}
        if "sphere_radius" in p:
            r = p["sphere_radius"]
            item.update({"shape": "sphere", "size": [2 * r] * 3, "material": "toy"})
        else:
            item.update({"shape": "box", "size": p["box_size"], "material": "cardboard"})
        items.append(item)
    volumes = [{"name": "Volume%d" % i, "center": t["center"], "size": t["size"]}
               for i, t in enumerate(peer["triggers"])]
    lights = [{"position": l["position"], "intensity": l.get("energy", 1.0), "range": l.get("range", 6.0)}
              for l in peer["lights"] if l["type"] != "directional"]
    player = peer["player"]
    start = player["start"]
    feet = [start[0], round(start[1] - player["capsule_cylinder_height"] / 2 - player["capsule_radius"], 4), start[2]]
    first = next(w for w in player["waypoints"] if (w[0], w[2]) != (start[0], start[2]))
    yaw = math.degrees(math.atan2(-(first[0] - start[0]), -(first[2] - start[2])))
    return {
        "name": "PeerHouse",
        "task": "The reference house other engines were measured on: walk the loop through both floors.",
        "playerStart": [feet[0], max(0.0, feet[1]), feet[2]],
        "playerYaw": round(yaw, 3),
        "boxes": boxes,
        "stairs": stairs,
        "items": items,
        "volumes": volumes,
        "lights": lights,
        "roamPoints": [w for w in player["waypoints"]],
    }


def main(argv):
    src = argv[1] if len(argv) > 1 else "bench/peer/peer-house.json"
    dst = argv[2] if len(argv) > 2 else "content/levels/peer_house.json"
    with open(src) as f:
        level = convert(json.load(f))
    with open(dst, "w") as f:
        json.dump(level, f, indent=1)
        f.write("\n")
    print("wrote %s: %d boxes, %d stairs, %d items, %d volumes, %d lights" % (
        dst, len(level["boxes"]), len(level["stairs"]), len(level["items"]), len(level["volumes"]),
        len(level["lights"])))


if __name__ == "__main__":
    main(sys.argv)
