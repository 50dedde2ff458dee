#!/usr/bin/env python3
"""Writes a seeded random input script for a soak run (docs/headless.md has the format).

A monkey at the controls: walking and running, looking about through the touch pad and
the joystick, picking up, dropping and throwing, doors and locks, hiding and coming
out, eating, jumping, the in-game windows, restarts and going on to the next level,
the main menu's levels, languages, options and sound, and the back key. Widgets that
are not on screen at that moment are skipped by the game with a warning, as a tap on
nothing would be. The back key in the main menu quits: scripts/soak.sh then starts the
game again on the same data folder, which is the restart a player makes.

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
                "RestartButton", "ContinueButton", "MenuButton", "SwipeButton", "JoystickButton",
                "AdSkip", "AdClose"]


def level_event(rng, t):
    roll = rng.random()
    if roll < 0.35:
        axis = rng.choice(["Vertical", "Horizontal"])
        return {"t": t, "axis": axis, "value": round(rng.choice([-1, 0, 1, 1, rng.uniform(-1, 1)]), 3)}
    if roll < 0.50:
        source = rng.choice(["touch", "standard"])
        value = rng.uniform(-40, 40) if source == "touch" else rng.uniform(-1, 1)
        return {"t": t, "axis": rng.choice(["Horizontal1", "Vertical1"]), "value": round(value, 3), "source": source}
    if roll < 0.58:
        return {"t": t, rng.choice(["press", "release"]): "RunButton"}
    if roll < 0.95:
        return {"t": t, "click": rng.choice(LEVEL_CLICKS)}
    return {"t": t, "button": "Jump"}


def menu_event(rng, t):
    roll = rng.random()
    if roll < 0.5:
        return {"t": t, "click": rng.choice(MENU_CLICKS)}
    if roll < 0.8:
        return {"t": t, "click": "LanguageButton%d" % rng.randint(0, 9)}
    return {"t": t, "click": "LevelButton%d" % rng.randint(1, 15)}


def events(rng, seconds):
    # Turns of the menu (a few taps, then a level) and of play in a level (half a minute
    # to two minutes), left by the back key, the HUD's menu or a restart. Now and then
    # the back key in the menu quits the game.
    t = 4.0  # the splash
    while t < seconds:
        for _ in range(rng.randint(0, 4)):
            e = menu_event(rng, t)
            yield e
            t = round(t + rng.uniform(0.2, 1.0), 2)
            if e.get("click") == "ExtrasButton":  # the extras scene, and back
                t = round(t + 2.0, 2)
                yield {"t": t, "click": "BackButton"}
                t = round(t + 1.0, 2)
        if rng.random() < 0.05:
            yield {"t": t, "key": "escape"}  # quits from the menu
            t = round(t + 4.0, 2)
            continue
        yield {"t": t, "click": "PlayButton"}
        t = round(t + 0.6, 2)
        level = rng.choice([1, 1, 1, 2, 3]) if rng.random() < 0.9 else rng.randint(1, 15)
        yield {"t": t, "click": "LevelButton%d" % level}
        # The loading screen may show an interstitial: skip it, or wait and close it.
        for wait, click in ((2.0, "AdSkip"), (3.0, "AdClose"), (6.0, "AdClose")):
            yield {"t": round(t + wait, 2), "click": click}
        t = round(t + 7.0, 2)
        end = t + rng.uniform(30, 120)
        while t < end and t < seconds:
            yield level_event(rng, t)
            t = round(t + rng.uniform(0.05, 1.0), 2)
        leave = rng.random()
        if leave < 0.5:
            yield {"t": t, "key": "escape"}
        elif leave < 0.8:
            yield {"t": t, "click": "OptionsButton"}
            yield {"t": round(t + 0.5, 2), "click": "MenuButton"}
        else:
            yield {"t": t, "click": "RestartButton"}
        t = round(t + 2.0, 2)


def main():
    seed, seconds = int(sys.argv[1]), float(sys.argv[2])
    rng = random.Random(seed)
    print("# soak script, seed %d, %.0f s" % (seed, seconds))
    for e in events(rng, seconds):
        print(json.dumps(e, separators=(",", ":")))


if __name__ == "__main__":
    main()
