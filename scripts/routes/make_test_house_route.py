#!/usr/bin/env python3
"""Writes test_house.jsonl: the test house played from the player's start to the bedroom.

The route is a list of moves a player would make with the on-screen controls: turn and
tilt the view on the swipe pad, push the move stick, press HUD buttons. The script is
made of frames of the headless run (0.02 s each), so a turn of the view is exact: under
the swipe scheme the view turns axis x sensitivity / 20 degrees a frame, at the
first-run sensitivity of 4.9 (pitch at 0.6 of that).

    python3 scripts/routes/make_test_house_route.py [--until SECONDS] [OUT]

--until cuts the script at a moment (for screenshots of the route half way).
"""

import json
import math
import sys

FRAME = 0.02
SENSITIVITY = 4.9
YAW_PER_UNIT = SENSITIVITY / 20.0          # degrees a frame per unit of Horizontal1
PITCH_PER_UNIT = SENSITIVITY * 0.6 / 20.0  # degrees a frame per unit of Vertical1
TURN_RATE = 5.0                            # degrees a frame: a brisk swipe
WALK = 4.2 * FRAME                         # metres a frame at a walk


class Route:
    def __init__(self, x, z, yaw):
        self.frame = 25  # the HUD settles first (the control scheme shows at 2.2 s; moving before is fine)
        self.x, self.z, self.yaw, self.pitch = x, z, yaw, 0.0
        self.lines = []

    def t(self):
        return round(self.frame * FRAME, 2)

    def note(self, text):
        self.lines.append("# %s (t=%.2f)" % (text, self.t()))

    def emit(self, **event):
        event = {"t": self.t(), **event}
        self.lines.append(json.dumps(event, separators=(",", ":")))

    def wait(self, seconds):
        self.frame += round(seconds / FRAME)

    def turn(self, degrees):
        """Turns the view right by `degrees` (left when negative) on the swipe pad."""
        if abs(degrees) < 1e-6:
            return
        frames = math.ceil(abs(degrees) / TURN_RATE - 1e-9)
        value = degrees / (frames * YAW_PER_UNIT)
        self.emit(axis="Horizontal1", value=round(value, 6), source="touch")
        self.frame += frames
        self.emit(axis="Horizontal1", value=0, source="touch")
        self.yaw -= degrees

    def face(self, yaw):
        """Turns to the heading `yaw` (the level's convention: 0 looks down -Z, 90 down -X)."""
        d = (self.yaw - yaw + 180.0) % 360.0 - 180.0
        self.turn(d)

    def tilt(self, degrees):
        """Tilts the view up by `degrees` (down when negative)."""
        if abs(degrees) < 1e-6:
            return
        frames = math.ceil(abs(degrees) / TURN_RATE - 1e-9)
        value = degrees / (frames * PITCH_PER_UNIT)
        self.emit(axis="Vertical1", value=round(value, 6), source="touch")
        self.frame += frames
        self.emit(axis="Vertical1", value=0, source="touch")
        self.pitch += degrees

    def look_at_pitch(self, pitch):
        self.tilt(pitch - self.pitch)

    def walk(self, metres, strafe=0.0):
        frames = round(metres / WALK)
        self.emit(axis="Vertical", value=1)
        self.frame += frames
        self.emit(axis="Vertical", value=0)
        a = math.radians(self.yaw)
        self.x -= math.sin(a) * frames * WALK
        self.z -= math.cos(a) * frames * WALK

    def goto(self, x, z):
        dx, dz = x - self.x, z - self.z
        self.face(math.degrees(math.atan2(-dx, -dz)))
        self.walk(math.hypot(dx, dz))

    def at(self, x, z):
        """Where the player really stands (from a headless run): the steps and walls
        slow and nudge a walk, so the plan is put right before the next aim."""
        self.x, self.z = x, z

    def click(self, name):
        self.emit(click=name)
        self.frame += 1

    def press(self, name):
        self.emit(press=name)
        self.frame += 1

    def release(self, name):
        self.emit(release=name)
        self.frame += 1


def test_house():
    r = Route(5.0, 9.0, -90.0)
    r.note("living room: the ball on the floor by the rug")
    r.goto(4.3, 8.25)
    r.face(math.degrees(math.atan2(4.3 - 3.2, 8.25 - 7.6)))
    r.look_at_pitch(-48)
    r.wait(0.1)
    r.click("PickButton")
    r.look_at_pitch(0)
    r.note("throw it across the room, towards the sofa")
    r.face(200)
    r.wait(0.2)
    r.press("DropButton")
    r.wait(0.3)
    r.release("DropButton")
    r.wait(0.3)

    r.note("kitchen: through the doorway to the key")
    r.goto(2.0, 6.8)
    r.goto(2.0, 5.6)
    r.goto(1.55, 4.7)
    r.wait(0.2)

    r.note("back to the living-room door")
    r.goto(2.0, 6.6)
    r.goto(6.5, 9.0)
    r.face(-90)
    r.wait(0.1)
    r.click("DoorButton")
    r.wait(1.0)

    r.note("through the hall to the foot of the stairs")
    r.goto(9.2, 9.0)
    r.goto(12.0, 11.5)
    r.goto(13.3, 11.5)
    r.note("up the stairs")
    r.face(0)
    r.walk(11.5 - 5.3 + 0.9)  # the steps slow the walk a little
    r.at(13.28, 5.3)

    r.note("along the upstairs corridor, by the wall, past the toy block")
    r.face(90)
    r.goto(8.2, 5.55)
    r.goto(7.4, 5.36)
    r.at(7.43, 5.33)
    r.note("aim at the lock, open it, then the door")
    lock = (6.06, 4.10, 5.36)  # on the corridor face of the leaf, above the handle
    eye = 2.88 + 1.62
    r.face(math.degrees(math.atan2(-(lock[0] - r.x), -(lock[2] - r.z))))
    r.look_at_pitch(-math.degrees(math.atan2(eye - lock[1], math.hypot(lock[0] - r.x, lock[2] - r.z))))
    r.wait(0.1)
    r.click("LockButton")
    r.wait(0.1)
    r.click("DoorButton")
    r.wait(0.9)
    r.look_at_pitch(0)
    r.note("into the bedroom")
    r.goto(6.6, 5.0)
    r.goto(4.5, 5.0)
    r.note("to the bed, and hide in it")
    r.goto(2.2, 3.0)
    r.wait(0.1)
    r.click("HideButton")
    r.wait(1.7)
    r.note("the end: a while in the hiding view, short of the win window (five seconds after the lock)")
    r.emit(quit=True)
    return r


def main(argv):
    until = None
    out = "scripts/routes/test_house.jsonl"
    args = list(argv)
    while args:
        a = args.pop(0)
        if a == "--until":
            until = float(args.pop(0))
        else:
            out = a
    r = test_house()
    lines = r.lines
    if until is not None:
        lines = [l for l in lines if l.startswith("#") or json.loads(l)["t"] < until]
    with open(out, "w") as f:
        f.write("# The test house from the player's start to the bedroom, made by make_test_house_route.py.\n")
        f.write("\n".join(lines) + "\n")


if __name__ == "__main__":
    main(sys.argv[1:])
