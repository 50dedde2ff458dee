#!/usr/bin/env python3
"""A whole-game kill run: the headless game on one data folder, its input changing
settings in the main menu's options as fast as a player can tap (language, controls,
mute, the frame-time switch), killed with SIGKILL at a random moment, again and again on
the same folder. After every kill the preferences file must load clean (tests/prefs'
prefs_check reads it as the game does) and hold every value it held before the run or
one the run set (the run's trace lists each value the game set), with no key lost.

    scripts/kills.py [--kills N] [--seed S] [--game EXE] [--check EXE] [--out DIR]

N kills (default 20), seeded by S (default 1); the release build by default. Prints the
kills made, how many landed after the run had saved and how many in the middle of a save
(a temporary file left behind), and exits 1 at the first file that does not load, holds
a value from nowhere or has lost a key.
"""
import argparse
import json
import os
import random
import shutil
import signal
import struct
import subprocess
import sys
import time

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..")
SETTINGS = ["LanguageButton%d" % i for i in range(10)] + ["SwipeButton", "JoystickButton", "MuteToggle",
                                                          "FrameTimeToggle"]


def settings_script(rng, seconds):
    lines = ['{"t":0.1,"click":"OptionsButton"}']
    t = 0.2
    while t < seconds:
        click = rng.choice(SETTINGS)
        if rng.random() < 0.03:
            lines.append(json.dumps({"t": round(t, 2), "click": "OptionsClose"}))
            t += 0.1
            click = "OptionsButton"
        lines.append(json.dumps({"t": round(t, 2), "click": click}))
        t += rng.uniform(0.02, 0.3)
    return "\n".join(lines) + "\n"


def as_float32(x):
    return struct.unpack("f", struct.pack("f", float(x)))[0]


def read_prefs(check, folder):
    """(values, error): values by key as (kind, number); error when it does not load."""
    p = subprocess.run([check, folder], capture_output=True, text=True)
    if p.returncode != 0:
        return None, p.stderr.strip()
    values = {}
    for line in p.stdout.splitlines():
        kind, key, value = line.split("\t")
        values[key] = (kind, int(value) if kind == "int" else as_float32(value))
    return values, None


def traced_writes(trace):
    """Every (kind, value) the run set, by key."""
    out = {}
    try:
        with open(trace) as f:
            for line in f:
                try:
                    e = json.loads(line)
                except ValueError:
                    continue  # the last line, cut by the kill
                if e.get("event") != "pref_write":
                    continue
                if "int" in e:
                    out.setdefault(e["key"], set()).add(("int", int(e["int"])))
                else:
                    out.setdefault(e["key"], set()).add(("float", as_float32(e["float"])))
    except FileNotFoundError:
        pass
    return out


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--kills", type=int, default=20)
    ap.add_argument("--seed", type=int, default=1)
    ap.add_argument("--game", default=os.path.join(ROOT, "build/release/app/tiptoe"))
    ap.add_argument("--check", default=os.path.join(ROOT, "build/release/tests/prefs/prefs_check"))
    ap.add_argument("--out", default=os.path.join(ROOT, "build/kills"))
    ap.add_argument("--max-delay", type=float, default=3.0, help="latest kill, seconds of real time")
    args = ap.parse_args()

    rng = random.Random(args.seed)
    shutil.rmtree(args.out, ignore_errors=True)
    # The checker itself first: a whole file loads, one cut short after a line does not.
    probe = os.path.join(args.out, "probe")
    os.makedirs(probe)
    for text, loads in (("tiptoe-prefs\t1\nint\tLanguage\t3\nend\t1\n", True),
                        ("tiptoe-prefs\t1\nint\tLanguage\t3\nint\tContrType\t1\nend\t1\n", False),
                        ("tiptoe-prefs\t1\nint\tLanguage\t3\n", False)):
        with open(os.path.join(probe, "prefs.txt"), "w") as f:
            f.write(text)
        if (read_prefs(args.check, probe)[0] is not None) != loads:
            print("kills: %s misreads a %s file" % (args.check, "whole" if loads else "damaged"))
            return 1
    data = os.path.join(args.out, "data")
    os.makedirs(data)
    before = {}
    kills = saved = exited = mid_save = 0
    for round_ in range(1, args.kills + 1):
        script = os.path.join(args.out, "script.jsonl")
        with open(script, "w") as f:
            f.write(settings_script(rng, 3000))
        trace = os.path.join(args.out, "trace.jsonl")
        log = open(os.path.join(args.out, "game.log"), "w")
        game = subprocess.Popen([args.game, "--headless", "--scene", "MainMenu", "--seed", str(round_),
                                 "--data-dir", data, "--script", script, "--seconds", "3000", "--trace", trace],
                                stdout=log, stderr=subprocess.STDOUT)
        time.sleep(rng.uniform(0.02, args.max_delay))
        if game.poll() is None:
            game.send_signal(signal.SIGKILL)
            kills += 1
        else:
            exited += 1
        game.wait()
        log.close()
        # A temporary file left behind: the kill came in the middle of a save.
        if any(name.endswith(".tmp") for name in os.listdir(data)):
            mid_save += 1

        after, error = read_prefs(args.check, data)
        if after is None:
            if not before and not os.path.exists(os.path.join(data, "prefs.txt")):
                continue  # killed before its first save: nothing to lose yet
            print("kills: round %d: the preferences file does not load: %s" % (round_, error))
            return 1
        allowed = traced_writes(trace)
        for key, value in after.items():
            if value != before.get(key) and value not in allowed.get(key, set()):
                print("kills: round %d: %s holds %r, neither its old value %r nor one the run set" %
                      (round_, key, value, before.get(key)))
                return 1
        lost = sorted(set(before) - set(after))
        if lost:
            print("kills: round %d: keys lost: %s" % (round_, ", ".join(lost)))
            return 1
        if after != before:
            saved += 1
        before = after
    print("kills: %d kills of the whole game (%d runs ended before their kill), the preferences file loaded "
          "clean after each, every value old or new, no key lost; %d kills came after a save of that run, "
          "%d in the middle of a save" % (kills, exited, saved, mid_save))
    return 0


if __name__ == "__main__":
    sys.exit(main())
