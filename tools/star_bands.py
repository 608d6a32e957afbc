#!/usr/bin/env python3
"""Sets a level's star bands from its recorded solution: replays the solution headless, reads
the play time the game rated it by, and writes `threestartime` (that time with a margin of a
third, up to the next 5 s) and `twostartime` (twice that, but never past the level's clock when
it runs: a win always comes within the clock) into the level's controller settings.

    tools/star_bands.py City_Level_3 [City_Level_4 ...]

Run it after recording or re-recording a solution; the solutions test requires that a level's
own solution earns three stars.
"""
import json
import math
import os
import subprocess
import sys
import tempfile

ROOT = os.path.normpath(os.path.join(os.path.dirname(__file__), ".."))
BINARY = os.path.join(ROOT, "build", "release", "hookhaul")


def solution_tenths(level):
    script = os.path.join(ROOT, "assets", "solutions", level + ".txt")
    last = 0.0
    for line in open(script):
        words = line.split("#", 1)[0].split()
        if len(words) >= 2 and words[0] == "at":
            last = max(last, float(words[1]))
    with tempfile.TemporaryDirectory() as tmp:
        dump = os.path.join(tmp, "end.json")
        subprocess.run([BINARY, "--headless", "--scene", level, "--size", "1280x720", "--seconds", "%g" % (last + 1),
                        "--input", script, "--prefs", os.path.join(tmp, "prefs"), "--dump", dump],
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, check=False)
        doc = json.load(open(dump))
        tenths = doc["prefs"].get("best_" + level)
        if not tenths:
            sys.exit("%s: its solution did not win" % level)
        return tenths


def set_bands(level):
    seconds = solution_tenths(level) / 10.0
    three = max(10, int(math.ceil(seconds * 4 / 3 / 5.0)) * 5)
    path = os.path.join(ROOT, "assets", "scenes", level + ".json")
    doc = json.load(open(path))
    for entry in doc["objects"]:
        for ov in entry.get("overrides", []) if "include" in entry else []:
            if ov.get("path") == "Main Camera" and ov.get("type") == "game_script":
                fields = ov["fields"]
                two = 2 * three
                if fields.get("usegametimer") and fields.get("gametime"):
                    two = max(three, min(two, int(fields["gametime"])))
                fields["threestartime"] = three
                fields["twostartime"] = two
                with open(path, "w", encoding="utf-8") as f:
                    json.dump(doc, f, indent=1, ensure_ascii=False)
                    f.write("\n")
                print("%s: solution %.1f s, three stars up to %d s, two up to %d s" % (level, seconds, three, two))
                return
    sys.exit("%s: no game_script override on Main Camera" % level)


if __name__ == "__main__":
    for name in sys.argv[1:]:
        set_bands(name)
