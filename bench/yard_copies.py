#!/usr/bin/env python3
"""Writes a scene with N copies of the vehicle yard's vehicles and loads, side by side, every
vehicle that drives on wheels driving to and fro.

    bench/yard_copies.py [--idle] N OUT.json [CATALOGUE_TOOL]

The copies are Vehicle_Yard's own objects (ground, water, pits, rails, vehicles, loads and
fires), the first where the yard has them and each other one a stride further along x, far
enough that nothing of one copy meets another; the level's camera, UI and backdrop come
once, as in the yard, and the camera stays put, so only what the copies hold grows with N.
Each kind with drive buttons gets a shuttle_drive at its own full drive speed, read from the
game's catalogue through CATALOGUE_TOOL (default build/release/tools/yard/hh_yard_catalogue);
the rest idle with their loads resting. With --idle nothing drives, and the copies fall
asleep. The scaling figures of bench/frame_figures.sh run it with --scene-file; it is not a
level and ships nowhere.
"""
import json
import os
import subprocess
import sys

ROOT = os.path.normpath(os.path.join(os.path.dirname(__file__), ".."))
STRIDE = 1000.0  # the yard spans about 780 units and its side walls stand 25 beyond it
SHUTTLE = 2.0    # how far each vehicle drives before it turns back, world units


def drive_speeds(tool):
    rows = json.loads(subprocess.run([tool], check=True, stdout=subprocess.PIPE, text=True).stdout)
    return {r["name"]: r["wheel_factor"] for r in rows
            if r["motion"] == "wheeled" and r["controls"]["drive_buttons"]}


def copies(n, speeds):
    with open(os.path.join(ROOT, "assets", "scenes", "Vehicle_Yard.json"), encoding="utf-8") as f:
        yard = json.load(f)
    once = [o for o in yard["objects"] if "include" in o or o.get("template") == "Props/City Backdrop"]
    out = list(yard["objects"])
    # The camera stays where it starts: one following a vehicle would carry the backdrop's
    # parallax rows along, a cost of the backdrop that no copy adds to.
    level = next(o for o in out if "include" in o)
    next(v for v in level["overrides"] if v.get("type") == "game_script")["fields"]["followvehiclescript"] = False
    for k in range(1, n):
        for o in yard["objects"]:
            if o in once:
                continue
            c = json.loads(json.dumps(o))
            p = c.get("position", [0, 0, 0])
            c["position"] = [p[0] + k * STRIDE] + list(p[1:])
            out.append(c)
    for o in out:
        kind = o.get("template", "").removeprefix("Vehicles/")
        if kind in speeds:
            o.setdefault("components", []).append(
                {"type": "shuttle_drive", "speed": speeds[kind], "distance": SHUTTLE})
    return {"objects": out}


def main():
    args = sys.argv[1:]
    idle = args[:1] == ["--idle"]
    if idle:
        args = args[1:]
    if len(args) not in (2, 3) or not args[0].isdigit() or int(args[0]) < 1:
        sys.exit("usage: yard_copies.py [--idle] N OUT.json [CATALOGUE_TOOL]")
    tool = args[2] if len(args) == 3 else os.path.join(ROOT, "build", "release", "tools", "yard", "hh_yard_catalogue")
    with open(args[1], "w", encoding="utf-8") as f:
        json.dump(copies(int(args[0]), {} if idle else drive_speeds(tool)), f, indent=1, ensure_ascii=False)
        f.write("\n")


if __name__ == "__main__":
    main()
