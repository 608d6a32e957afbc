#!/usr/bin/env python3
"""Plays a scene headless with an input script and prints where named objects are at chosen
times: the loop of writing a level's solution (drive, look where things are, adjust).

    tools/where.py City_Level_1 --input assets/solutions/City_Level_1.txt \\
        --at 2,5.5,10 --show "Car/body" --show "Main Camera" \\
        --field "Main Camera:game_script.checkpointindex"

    --show PATH      an object by its dump path (or a name: every object of that name)
    --field P:C.F    a component field of the object at path P (C the component type)
    --at T,T,...     times in seconds of run time (default: every second to the end)
    --size WxH       the screen (default 1280x720)
    --shots DIR      also save a screenshot at each time, DIR/<T>.png
    --binary FILE    the game (default build/release/hookhaul)

Each time is a `dump` command added to a copy of the input script, so the run is the same
run the tests replay. The run ends a little after the last time asked for.
"""
import argparse
import json
import os
import subprocess
import sys
import tempfile

ROOT = os.path.normpath(os.path.join(os.path.dirname(__file__), ".."))


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("scene")
    ap.add_argument("--input", default=None)
    ap.add_argument("--at", default=None)
    ap.add_argument("--show", action="append", default=[])
    ap.add_argument("--field", action="append", default=[])
    ap.add_argument("--size", default="1280x720")
    ap.add_argument("--shots", default=None)
    ap.add_argument("--prefs", default=None)
    ap.add_argument("--binary", default=os.path.join(ROOT, "build", "release", "hookhaul"))
    a = ap.parse_args()

    script = open(a.input).read() if a.input else ""
    last_command = 0.0
    for line in script.splitlines():
        words = line.split("#", 1)[0].split()
        if len(words) >= 2 and words[0] == "at":
            last_command = max(last_command, float(words[1]))
    if a.at:
        times = [float(t) for t in a.at.split(",")]
    else:
        times = [float(t) for t in range(0, int(last_command) + 2)]
    with tempfile.TemporaryDirectory() as tmp:
        lines = [script.rstrip("\n")]
        for i, t in enumerate(times):
            lines.append("at %g dump %s" % (t, os.path.join(tmp, "%d.json" % i)))
            if a.shots:
                os.makedirs(a.shots, exist_ok=True)
                lines.append("at %g screenshot %s" % (t, os.path.join(os.path.abspath(a.shots), "%g.png" % t)))
        path = os.path.join(tmp, "input.txt")
        with open(path, "w") as f:
            f.write("\n".join(lines) + "\n")
        cmd = [a.binary, "--headless", "--scene", a.scene, "--size", a.size, "--input", path,
               "--seconds", "%g" % (max(times + [last_command]) + 0.1),
               "--prefs", a.prefs or os.path.join(tmp, "prefs")]
        run = subprocess.run(cmd, stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True)
        if run.stdout.strip():
            sys.stdout.write(run.stdout)
        for i, t in enumerate(times):
            file = os.path.join(tmp, "%d.json" % i)
            if not os.path.exists(file):
                print("t=%g: no dump (the run ended first, exit %d)" % (t, run.returncode))
                continue
            doc = json.load(open(file))
            by_path = {o["path"]: o for o in doc["objects"]}
            print("t=%g  frame %d  timescale %g" % (t, doc["frame"], doc["timescale"]))
            for want in a.show:
                found = [by_path[want]] if want in by_path else [o for o in doc["objects"] if o["name"] == want]
                if not found:
                    print("  %-40s (none)" % want)
                for o in found:
                    x, y, _ = o["position"]
                    print("  %-40s x %8.3f  y %8.3f  rot %7.2f  %s" %
                          (o["path"], x, y, o["rotation"], "active" if o["active"] else "inactive"))
            for spec in a.field:
                obj, _, rest = spec.rpartition(":")
                comp, _, field = rest.partition(".")
                o = by_path.get(obj)
                value = o and o["components"].get(comp, {}).get(field)
                print("  %-40s %s" % (spec, json.dumps(value)))
        sys.exit(run.returncode)


if __name__ == "__main__":
    main()
