#!/usr/bin/env python3
"""Writes the machinery playground: assets/scenes/Machinery_Preview.json and the art of its
ground, assets/Resources/Sprites/Props/machinery/preview_terrain.svg, from one profile.

A level-shaped scene, left to right: a river with a log that drifts to its stop, a road
over a bascule bridge to a buffer stop, a harbour with a lifeboat rocked by wave bodies, a
sinking barge and a ship that sails by itself, a container yard with a travelling gantry
and a tower crane whose crate belongs on a marker, and above it all an elevated metro whose
train takes the camera once the crate is placed. The UI carries the shuttling hoist and
forklift. Its input script assets/solutions/Machinery_Preview.txt is written by hand.

    tools/machinery/machinery_preview.py
"""
import json
import os

ROOT = os.path.normpath(os.path.join(os.path.dirname(__file__), "..", ".."))
SCENE = os.path.join(ROOT, "assets", "scenes", "Machinery_Preview.json")
TERRAIN = os.path.join(ROOT, "assets", "Resources", "Sprites", "Props", "machinery", "preview_terrain.svg")

DEPTH = -3.2  # basin floors
SURFACE = -0.8  # water surfaces
METRO_Y = 10.2  # the metro's rail top, above the tower crane's jib
# The ground's top, left to right: walls at both ends, the river, the bridge's gap, the harbour.
PROFILE = [(-52, 12), (-50, 0), (-46, 0), (-46, DEPTH), (-34, DEPTH), (-34, 0), (-22, 0), (-22, DEPTH),
           (-14, DEPTH), (-14, 0), (6, 0), (6, DEPTH), (48, DEPTH), (48, 0), (112, 0), (114, 12)]
ART_LEFT, ART_RIGHT, ART_TOP, ART_BOTTOM = -54, 116, 12, -10
PX = 40  # art pixels per world unit


def terrain_svg():
    w = (ART_RIGHT - ART_LEFT) * PX
    h = (ART_TOP - ART_BOTTOM) * PX

    def pt(x, y):
        return f"{(x - ART_LEFT) * PX:.0f} {(ART_TOP - y) * PX:.0f}"

    earth = "M " + " L ".join(pt(x, y) for x, y in PROFILE) + f" L {pt(ART_RIGHT, ART_BOTTOM)} L {pt(ART_LEFT, ART_BOTTOM)} Z"
    paving = []
    for (x0, y0), (x1, y1) in zip(PROFILE, PROFILE[1:]):
        if y0 == y1 == 0:
            paving.append(f'<path d="M {pt(x0, 0)} L {pt(x1, 0)}" stroke="#aab2bf" stroke-width="{0.5 * PX:.0f}"/>')
            paving.append(f'<path d="M {pt(x0, -0.28)} L {pt(x1, -0.28)}" stroke="#1d2733" stroke-width="4"/>')
        if x0 == x1 and min(y0, y1) == DEPTH:  # a quay wall
            paving.append(f'<rect x="{(x0 - ART_LEFT) * PX - 10:.0f}" y="{(ART_TOP - 0) * PX:.0f}" width="20" height="{-DEPTH * PX:.0f}" fill="#8e99a8" stroke="#1d2733" stroke-width="4"/>')
    stones = []
    for i, x in enumerate(range(ART_LEFT + 2, ART_RIGHT - 2, 3)):
        y = -2 - (i * 7 % 5) * 1.4
        stones.append(f'<ellipse cx="{(x - ART_LEFT) * PX:.0f}" cy="{(ART_TOP - y) * PX:.0f}" rx="{10 + i % 3 * 4}" ry="{7 + i % 2 * 3}" fill="#7a4f2e" fill-opacity="0.6"/>')
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" viewBox="0 0 {w} {h}">\n'
            '  <defs>\n    <linearGradient id="earth" x1="0%" y1="0%" x2="0%" y2="100%"><stop offset="0" stop-color="#b7834f"/><stop offset="1" stop-color="#8b5a2b"/></linearGradient>\n  </defs>\n'
            f'  <path d="{earth}" fill="url(#earth)" stroke="#1d2733" stroke-width="4" stroke-linejoin="round"/>\n  '
            + "\n  ".join(stones + paving) + "\n</svg>\n")


def obj(template, name, pos, **more):
    o = {"template": template, "name": name, "position": [pos[0], pos[1], 0]}
    o.update(more)
    return o


def field(path, type_, **fields):
    return {"path": path, "type": type_, "fields": fields}


def scene():
    objects = []
    # The UI decorations' own canvas comes first, so the level's controls are drawn over it.
    objects.append({"name": "Decorations", "components": [{"type": "Canvas", "scale_with_screen": true}, {"type": "RectTransform"}],
                    "children": [{"template": "Props/Machinery/UI Crane Hoist", "name": "Crane Hoist"},
                                 {"template": "Props/Machinery/UI Forklift", "name": "Forklift"}]})
    objects.append({"include": "Templates/Level", "overrides": [
        field("Main Camera", "Camera", background="#8fd0f5"),
        field("Main Camera", "game_script", vehicles=["Car", "Bascule Bridge", "Tower Crane"], vehicleindex=0,
              xmin=-36, xmax=98, objectcount=1, useobjectspositioning=True),
        field("Canvas/Mission Box/mission box/mission text", "Typewriter",
              englishtext="The machines of the harbour: drive the car over the bridge to the buffer stop, "
                          "raise the bridge, and let the tower crane set its crate on the marker - then ride the metro.")]})
    objects.append(obj("Props/City Backdrop", "Backdrop West", (-60, 0)))
    objects.append(obj("Props/City Backdrop", "Backdrop East", (72, 0)))
    objects.append({"name": "Ground", "layer": "Ground",
                    "components": [{"type": "EdgeCollider", "points": [list(p) for p in PROFILE], "friction": 0.9}],
                    "children": [{"name": "ground art", "position": [(ART_LEFT + ART_RIGHT) / 2, (ART_TOP + ART_BOTTOM) / 2, 0],
                                  "components": [{"type": "SpriteRenderer", "sprite": "Sprites/Props/machinery/preview_terrain",
                                                  "size": [ART_RIGHT - ART_LEFT, ART_TOP - ART_BOTTOM], "sorting_order": 1}]}]})
    # The river and its log.
    objects.append(obj("Props/Machinery/Log Current", "River", (-46, SURFACE)))
    # The road: the car, the bascule bridge over its water, the buffer stop.
    objects.append(obj("Vehicles/Car", "Car", (-28, 0.02)))
    objects.append(obj("Vehicles/Bascule Bridge", "Bascule Bridge", (-22, 0)))
    objects.append(obj("Props/Machinery/Water", "Bridge Water", (-18, SURFACE + 0.3), scale=[0.8, 1, 1]))
    objects.append(obj("Props/Machinery/Road Stopper", "Buffer Stop", (4, 0),
                       overrides=[field(".", "level_1_moving", body="Car/body")]))
    # The harbour.
    objects.append(obj("Props/Machinery/Water", "Harbour Water", (27, SURFACE + 0.3), scale=[4.2, 1, 1]))
    objects.append(obj("Props/Machinery/Lifeboat", "Lifeboat", (10, SURFACE)))
    objects.append(obj("Props/Machinery/Wave Creator", "Wave Creator", (10, 8)))
    objects.append(obj("Props/Machinery/Sinking Barge", "Sinking Barge", (17, SURFACE + 0.5),
                       overrides=[field(".", "barge_sinking", decrementy=0.02)]))
    objects.append(obj("Props/Machinery/Automatic Ship", "Automatic Ship", (42, SURFACE),
                       overrides=[field(".", "Automatic_Ship", speed=-0.25),
                                  field(".", "SpriteRenderer", flip_x=True)]))
    # The container yard.
    objects.append(obj("Props/Rails", "Gantry Rails", (70, 0)))
    objects.append(obj("Props/Machinery/Travelling Gantry", "Travelling Gantry", (56, 0.35)))
    objects.append(obj("Vehicles/Tower Crane", "Tower Crane", (98, 0)))
    objects.append(obj("Props/Crate", "Crate", (102, 0.5)))
    objects.append(obj("Props/Placement Marker", "Marker", (106, 0.5)))
    # The metro above it all.
    for i, x in enumerate(range(-40, 140, 20)):
        objects.append(obj("Props/Machinery/Metro Track", f"Metro Track {i + 1}", (x, METRO_Y)))
    objects.append(obj("Props/Machinery/Metro Train", "Metro Train", (110, METRO_Y)))
    return {"comment": "Written by tools/machinery/machinery_preview.py: the machinery at work, played by "
                       "assets/solutions/Machinery_Preview.txt.", "objects": objects}


def main():
    with open(TERRAIN, "w") as f:
        f.write(terrain_svg())
    with open(SCENE, "w") as f:
        f.write(json.dumps(scene(), indent=1, ensure_ascii=False) + "\n")
    print("wrote", os.path.relpath(SCENE, ROOT), "and", os.path.relpath(TERRAIN, ROOT))


if __name__ == "__main__":
    main()
