#!/usr/bin/env python3
"""Writes a seeded random input script for a soak run (docs/headless.md has the format).

A monkey at the controls: walking and running, looking about through the touch pad and
the joystick, picking up, dropping and throwing (the drop button held to charge the
gauge), doors and locks, hiding and coming out, eating, jumping, the in-game windows,
restarts and going on to the next level, the main menu's levels, languages, options
and sound, and the back key. Widgets that are not on screen at that moment are skipped
by the game with a warning, as a tap on nothing would be. A script is one visit of the
game, ended by quitting (or the back key in the main menu): scripts/soak.sh then starts
the game again on the same data folder, which is the restart a player makes. The child roams and chases as in play (no --enemy-still), so a
monkey that walks about is caught now and then.

    make_soak_script.py SEED SECONDS [--all-open] [--long] > script.jsonl
      --all-open: the data folder has every level open, so any may be chosen
      --long: one level for all the SECONDS, restarted whenever the player is caught
      --test-house: a visit of the test house alone (the game started with --scene TestHouse)
      --still: with --test-house, the child is held still (--enemy-still): the whole route
    make_soak_script.py --ads SEED        prints an --ads answer for the run's ad network

Each part of a soak run draws its own ad answers: every load filling, loads failing
(no fill, an internal error, for a while or always), shows failing, answers coming late
and the advertising SDK failing to start, so a run plays the ad manager's failing and
its succeeding paths.
"""
import json
import os
import random
import sys

ROUTES = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "routes")

# (weight, what); each picks its own values from the seeded generator.
# (Not the play button: the level choice is made on purpose, with its scene mark.)
MENU_CLICKS = ["BackButton", "ExtrasButton", "OptionsButton", "OptionsClose", "MuteToggle",
               "SwipeButton", "JoystickButton", "RateButton", "MoreGamesButton", "FrameTimeToggle"]
LEVEL_CLICKS = ["PickButton", "DropButton", "DoorButton", "LockButton", "HideButton", "UnhideButton",
                "DonutButton", "ActivateButton", "DeactivateButton", "JumpButton",
                "OptionsButton", "OptionsClose", "TasksButton", "TasksClose", "HelpButton", "HelpClose",
                "RestartButton", "ContinueButton", "MenuButton", "SwipeButton", "JoystickButton",
                "AdSkip", "AdClose"]


WINDOW_CLOSE = {"TasksButton": "TasksClose", "HelpButton": "HelpClose", "OptionsButton": "OptionsClose"}
# Whatever may cover the HUD: an advertisement (closed after its countdown, or skipped),
# the in-game windows.
CLEAR_SCREEN = ["AdClose", "AdSkip", "TasksClose", "HelpClose", "OptionsClose"]


def level_event(rng, t, clicks=LEVEL_CLICKS):
    roll = rng.random()
    if roll < 0.04:
        # A throw: the drop button held while the gauge charges, then let go.
        return [{"t": t, "press": "DropButton"},
                {"t": round(t + rng.uniform(0.05, 1.5), 2), "release": "DropButton"}]
    e = single_level_event(rng, t, rng.random(), clicks)
    close = WINDOW_CLOSE.get(e.get("click"))
    if close and rng.random() < 0.8:
        # Most windows opened are closed again a moment later.
        return [e, {"t": round(t + rng.uniform(0.3, 3.0), 2), "click": close}]
    return [e]


def single_level_event(rng, t, roll, clicks):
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
        return {"t": t, "click": rng.choice(clicks)}
    return {"t": t, "button": "Jump"}


def menu_events(rng, t):
    roll = rng.random()
    if roll < 0.5:
        return [{"t": t, "click": rng.choice(MENU_CLICKS)}]
    if roll < 0.8:
        # A language, chosen in the options window.
        return [{"t": t, "click": "OptionsButton"},
                {"t": round(t + 0.3, 2), "click": "LanguageButton%d" % rng.randint(0, 9)},
                {"t": round(t + 0.6, 2), "click": "OptionsClose"}]
    return [{"t": t, "click": "LevelButton%d" % rng.randint(1, 15)}]


def route(level):
    """The bot's winning route of a level (scripts/routes), times from its first frame."""
    return route_file("level%d.jsonl" % level)


def route_file(name):
    path = os.path.join(ROUTES, name)
    if not os.path.exists(path):
        return []
    out = []
    with open(path) as f:
        for line in f:
            if line.startswith("#") or not line.strip():
                continue
            e = json.loads(line)
            if "t" in e and "quit" not in e:
                out.append(e)
    return out


def events(rng, seconds, all_open, long_visit=False):
    # One visit of the game: the menu (a few taps, a language now and then, the extras
    # scene), then a level, waited for with a scene mark so its play starts with the
    # level whatever the loading screen and its advertisement took (the times after a
    # mark count from it). Half the visits begin with the bot's route of that level
    # (picking up, doors, locks, the task), cut short at a random point; the child
    # roams and may catch the player on the way. Play (half a minute to a minute and a
    # half, restarted up to twice) ends with the game quitting, as a player closes it
    # (a level has no way back to the menu but its game-over and win windows, which
    # the monkey taps too); scripts/soak.sh starts it again. Now and then the back key
    # in the menu quits before any level. A long visit stays in its level for all its
    # seconds (the game-over window's menu button left out, restarted as often as it
    # takes), so one process plays long enough for its memory to be watched.
    t = 4.0  # the splash
    for _ in range(rng.randint(0, 4)):
        batch = menu_events(rng, t)
        yield from batch
        t = round(batch[-1]["t"] + rng.uniform(0.2, 1.0), 2)
        if batch[0].get("click") == "ExtrasButton":  # the extras scene, and back
            t = round(t + 2.0, 2)
            yield {"t": t, "click": "BackButton"}
            t = round(t + 1.0, 2)
    if not long_visit and rng.random() < 0.05:
        yield {"t": t, "key": "escape"}  # quits from the menu
        return
    if all_open:
        level = rng.choice([1, 2, 3]) if rng.random() < 0.3 else rng.randint(1, 15)
    else:
        level = 1  # the only level open on a new data folder
    # Whatever is in the way (an advertisement, the options window) is closed first;
    # the level is chosen twice, the second time after an ad's countdown.
    for _ in range(2):
        for click in ("AdSkip", "AdClose", "OptionsClose", "BackButton", "PlayButton", "LevelButton%d" % level):
            yield {"t": t, "click": click}
            t = round(t + 0.3, 2)
        t = round(t + 5.5, 2)
    # The loading screen may show an interstitial once its bar is most of the way: a
    # visit that plays the bot's route closes it as soon as it can (a watch, for the
    # rest of the visit), so the route starts with the level; the others tap at it now
    # and then, leaving it up a while, and their play starts whenever the level came.
    with_route = rng.random() < 0.5
    if with_route:
        yield {"watch": "AdClose"}
    else:
        for wait in (2.0, 5.0, 9.0, 13.0, 17.0):
            yield {"t": round(t + wait, 2), "click": rng.choice(["AdClose", "AdClose", "AdSkip"])}
        for wait in (22.0, 28.0):  # however late it came, it is closed in the end
            yield {"t": round(t + wait, 2), "click": "AdClose"}
    yield {"scene": str(level)}
    played, t = t + 14.0, 0.2  # the loading screen's time, a guess
    clicks = [c for c in LEVEL_CLICKS if c != "MenuButton"] if long_visit else LEVEL_CLICKS
    for restarts in range(1000 if long_visit else 3):
        if restarts == 0 and with_route:
            steps = route(level)
            if steps:
                last = steps[-1]["t"] * rng.uniform(0.3, 1.1)
                for e in steps:
                    if e["t"] <= last:
                        yield e
                t = round(last + 0.5, 2)
        end = t + rng.uniform(30, 90)
        while t < end and played + t < seconds:
            batch = level_event(rng, t, clicks)
            yield from batch
            t = round(max(t, batch[-1]["t"]) + rng.uniform(0.05, 1.0), 2)
        if played + t >= seconds or (not long_visit and (restarts == 2 or rng.random() < 0.6)):
            break
        # A restart, from the HUD or the game-over window; play goes on in the same
        # level (or the next one, after a win and its continue button).
        for click in CLEAR_SCREEN + ["RestartButton"]:
            yield {"t": t, "click": click}
            t = round(t + 0.3, 2)
    yield {"t": round(t + 0.5, 2), "quit": True}


def test_house_events(rng, seconds, still):
    # The test house, started on its own (--scene TestHouse): one of its routes, which
    # carry, throw, hide, open the lock and break the kitchen window, then the monkey
    # and its restarts, as in a level. With the child roaming the route is cut short at
    # a random point (it is often caught first); with the child held still
    # (--enemy-still) it is played to its end.
    steps = route_file(rng.choice(["test_house.jsonl", "test_house.jsonl", "test_house_break_window.jsonl"]))
    last = steps[-1]["t"] * (1.0 if still else rng.uniform(0.5, 1.1))
    for e in steps:
        if e["t"] <= last:
            yield e
    t = round(last + 0.5, 2)
    for restarts in range(3):
        end = t + rng.uniform(30, 90)
        while t < end and t < seconds:
            batch = level_event(rng, t)
            yield from batch
            t = round(max(t, batch[-1]["t"]) + rng.uniform(0.05, 1.0), 2)
        if restarts == 2 or t >= seconds or rng.random() < 0.6:
            break
        for click in CLEAR_SCREEN + ["RestartButton"]:
            yield {"t": t, "click": click}
            t = round(t + 0.3, 2)
    yield {"t": round(t + 0.5, 2), "quit": True}


AD_KINDS = ["interstitial", "rewarded", "banner", "mediation-interstitial", "mediation-rewarded",
            "mediation-banner"]


def ad_outcome(rng):
    roll = rng.random()
    if roll < 0.3:
        return "fill"
    if roll < 0.45:
        return rng.choice(["no-fill", "no-fill:%d" % rng.randint(1, 4)])
    if roll < 0.6:
        return rng.choice(["fail-load", "fail-load:%d" % rng.randint(1, 4)])
    if roll < 0.75:
        return "fail-show"
    if roll < 0.9:
        return "late:%d" % rng.randint(1, 4)
    return "late:%d+fail-show" % rng.randint(1, 3)


def ads_spec(rng):
    # One part in five keeps the default (every load fills at once).
    if rng.random() < 0.2:
        return ""
    answers = ["%s=%s" % (kind, ad_outcome(rng)) for kind in AD_KINDS if rng.random() < 0.6]
    roll = rng.random()
    if roll < 0.1:
        answers.append("init=fail")
    elif roll < 0.2:
        answers.append("init=late:%d" % rng.randint(1, 3))
    return ",".join(answers)


def main():
    if sys.argv[1] == "--ads":
        print(ads_spec(random.Random("ads %s" % sys.argv[2])))
        return
    seed, seconds = int(sys.argv[1]), float(sys.argv[2])
    all_open = "--all-open" in sys.argv[3:]
    long_visit = "--long" in sys.argv[3:]
    test_house = "--test-house" in sys.argv[3:]
    still = "--still" in sys.argv[3:]
    rng = random.Random(seed)
    print("# soak script, seed %d, %.0f s%s" % (seed, seconds, ", every level open" if all_open else ""))
    visit = test_house_events(rng, seconds, still) if test_house else events(rng, seconds, all_open, long_visit)
    for e in visit:
        print(json.dumps(e, separators=(",", ":")))


if __name__ == "__main__":
    main()
