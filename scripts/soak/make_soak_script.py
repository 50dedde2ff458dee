#!/usr/bin/env python3
"""Writes a seeded random input script for a soak run (docs/headless.md has the format).

A monkey at the controls: walking and running, looking about through the touch pad and
the joystick, picking up, dropping and throwing, doors and locks, hiding and coming
out, eating, jumping, the in-game windows, restarts and going on to the next level,
the main menu's levels, languages, options and sound, and the back key. Widgets that
are not on screen at that moment are skipped by the game with a warning, as a tap on
nothing would be.

    make_soak_script.py SEED SECONDS > script.jsonl
"""
import json
import random
import sys

# (weight, what); each picks its own values from the seeded generator.
MENU_CLICKS = ["PlayButton", "BackButton", "ExtrasButton", "OptionsButton", "OptionsClose", "MuteToggle",
               "SwipeButton", "JoystickButton", "RateButton", "MoreGamesButton", "FrameTimeToggle"]
LEVEL_CLICKS = ["PickButton", "DropButton", "DoorButton", "LockButton", "HideButton", "UnhideButton",
                "DonutButton", "ActivateButton", "DeactivateButton", "JumpButton",
                "OptionsButton", "OptionsClose", "TasksButton", "TasksClose", "HelpButton", "HelpClose",
                "RestartButton", "ContinueButton", "MenuButton", "SwipeButton", "JoystickButton"]


def events(rng, seconds):
    t = 0.5
    while t < seconds:
        roll = rng.random()
        if roll < 0.30:
            axis = rng.choice(["Vertical", "Horizontal"])
            yield {"t": t, "axis": axis, "value": round(rng.choice([-1, 0, 1, rng.uniform(-1, 1)]), 3)}
        elif roll < 0.45:
            source = rng.choice(["touch", "standard"])
            value = rng.uniform(-40, 40) if source == "touch" else rng.uniform(-1, 1)
            yield {"t": t, "axis": rng.choice(["Horizontal1", "Vertical1"]), "value": round(value, 3), "source": source}
        elif roll < 0.52:
            yield {"t": t, rng.choice(["press", "release"]): "RunButton"}
        elif roll < 0.80:
            yield {"t": t, "click": rng.choice(LEVEL_CLICKS)}
        elif roll < 0.90:
            yield {"t": t, "click": rng.choice(MENU_CLICKS)}
        elif roll < 0.94:
            yield {"t": t, "click": "LevelButton%d" % rng.randint(1, 15)}
        elif roll < 0.97:
            yield {"t": t, "click": "LanguageButton%d" % rng.randint(0, 9)}
        elif roll < 0.985:
            yield {"t": t, "button": "Jump"}
        else:
            yield {"t": t, "key": "escape"}  # the back key: leaves the scene
        t = round(t + rng.uniform(0.05, 1.2), 2)


def main():
    seed, seconds = int(sys.argv[1]), float(sys.argv[2])
    rng = random.Random(seed)
    print("# soak script, seed %d, %.0f s" % (seed, seconds))
    for e in events(rng, seconds):
        print(json.dumps(e, separators=(",", ":")))


if __name__ == "__main__":
    main()
