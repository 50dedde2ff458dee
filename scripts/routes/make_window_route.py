#!/usr/bin/env python3
"""Writes test_house_break_window.jsonl: from the player's start into the kitchen, the
can off the kitchen table, and a throw from a step in front of the kitchen window,
which breaks it. Uses the moves of make_test_house_route.py.

    python3 scripts/routes/make_window_route.py [OUT]
"""

import sys

from make_test_house_route import Route


def break_window():
    r = Route(5.0, 9.0, -90.0)
    r.note("into the kitchen by the doorway at x 2")
    r.goto(4.3, 8.25)
    r.goto(2.0, 7.2)
    r.face(0)
    r.walk(2.4)
    r.goto(4.6, 4.3)
    r.note("the can on the kitchen table, low and to the left")
    r.face(-33)
    r.turn(-16)
    r.look_at_pitch(-27)
    r.wait(0.2)
    r.click("PickButton")
    r.wait(0.2)
    r.note("up to the window over the counter; a throw rises, so from close by")
    r.face(4)
    r.turn(-6)
    r.walk(3.0)
    r.look_at_pitch(-10)
    r.wait(0.2)
    r.press("DropButton")
    r.wait(0.5)
    r.release("DropButton")
    r.wait(2.0)
    r.emit(quit=True)
    return r


def main(argv):
    out = argv[0] if argv else "scripts/routes/test_house_break_window.jsonl"
    with open(out, "w") as f:
        f.write("# The kitchen window broken with the can, made by make_window_route.py.\n")
        f.write("\n".join(break_window().lines) + "\n")


if __name__ == "__main__":
    main(sys.argv[1:])
