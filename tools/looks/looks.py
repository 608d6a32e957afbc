#!/usr/bin/env python3
"""Writes the region looks' templates under assets/Resources/Props/<Region>/.

A look is a backdrop (sky, clouds, layers of scenery that the camera's movement slides by
their parallax factors) and the ground pieces that vehicles drive on. The backdrops repeat
the same few sprites across their span, so they are written here rather than by hand:
change a layout below and run `tools/looks/looks.py` from the repository root.
"""
import json
import os

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "assets", "Resources", "Props")

# Every backdrop spans x = SPAN_LEFT to SPAN_RIGHT from its root: at the widest screens
# (2400x1080, half a view 16 units wide) the camera may range over root-14 to root+94.
SPAN_LEFT, SPAN_RIGHT = -30, 110
SPAN_MID, SPAN_WIDTH = (SPAN_LEFT + SPAN_RIGHT) / 2, SPAN_RIGHT - SPAN_LEFT


def sprite(path, size, order, pivot=(0.5, 0), **extra):
    c = {"type": "SpriteRenderer", "sprite": path, "size": list(size), "pivot": list(pivot), "sorting_order": order}
    c.update(extra)
    return c


def obj(name, pos, components=(), children=(), **extra):
    o = {"name": name, "position": [pos[0], pos[1], 0], "components": list(components)}
    if children:
        o["children"] = list(children)
    o.update(extra)
    return o


def parallax(factor):
    return {"type": "parallax", "parallaxeffectmultiplier": factor}


def drift(speed, left, right):
    """Scenery that drifts at `speed` and comes round within [left, right] of its parent."""
    return {"type": "scenery_drift", "speed": speed, "left": left, "right": right}


def layer(name, factor, children, comment):
    """A group of scenery that follows `factor` of the camera's movement (0: fixed)."""
    return obj(name, (0, 0), [parallax(factor)] if factor else [], children, comment=comment)


def row(prefix, sprite_path, size, order, xs, y, start=1, **extra):
    return [obj(f"{prefix} {i}", (x, y), [sprite(sprite_path, size, order, **extra)]) for i, x in enumerate(xs, start)]


def tiles(prefix, sprite_paths, size, order, y, left=SPAN_LEFT, right=SPAN_RIGHT):
    """Sprites of width size[0] laid edge to edge over [left, right], alternating paths."""
    step = round(size[0])  # a width a little over a whole number overlaps its neighbour: no seam shows
    out, x, i = [], left + step / 2, 0
    while x - step / 2 < right:
        out.append(obj(f"{prefix} {i + 1}", (round(x, 2), y), [sprite(sprite_paths[i % len(sprite_paths)], size, order)]))
        x += step
        i += 1
    return out


def clouds(cloud_template, y):
    """A drifting cloud row over the whole span: its cloudbuster stands 6 left of the row's
    root, where the leftmost cloud goes round to the right end."""
    return {"template": "Props/Scenery/Cloud Row", "position": [SPAN_LEFT, 0, 0], "overrides": [
        {"path": ".", "type": "cloud", "fields": {
            "cloudobject": cloud_template, "initialxpos": SPAN_LEFT + 3, "initialypos": y,
            "count": int((SPAN_WIDTH + 10) / 5.6)}}]}


def road(name, sprite_path, comment):
    return {
        "name": name,
        "comment": comment,
        "layer": "Ground",
        "components": [{"type": "EdgeCollider", "points": [[10.02, 0], [-10.02, 0]], "friction": 0.9}],
        "children": [obj("art", (0, 0), [sprite(sprite_path, (20.04, 8.0), 0, pivot=(0.5, 0.9))])],
    }


def steam(name, pos, seed):
    """Steam rising from a cooling tower's open top, drifting with the wind."""
    return obj(name, pos, [{
        "type": "ParticleEmitter", "rate": 5, "start_lifetime": 6, "start_size": 2.2, "end_size": 2.6,
        "start_speed": 1.1, "speed_variation": 0.3, "direction": [0.1, 1], "spread": 14, "shape_radius": 1.2,
        "gravity": [0.35, 0.05], "color_start": [1, 1, 1, 0.9], "color_end": [0.92, 0.95, 0.9, 0],
        "sprite": "Sprites/Nuclear/steam", "max_particles": 40, "seed": seed, "sorting_order": -71}])


# --- Nuclear ------------------------------------------------------------------------------

def nuclear_backdrop():
    s = "Sprites/Nuclear/"
    tower_xs = [-18, -10.5, 33, 78, 85.5]
    towers = row("cooling tower", s + "cooling_tower", (7, 10), -70, tower_xs, 0.3)
    towers += [steam(f"steam {i + 1}", (x, 10.0), 101 + i) for i, x in enumerate(tower_xs)]
    halls = row("reactor", s + "reactor", (6, 7.6), -66, [-1, 46, 96], 0.3)
    halls += row("turbine hall", s + "turbine_hall", (9, 7), -64, [10, 58, 104], 0.3)
    halls += row("reactor", s + "reactor", (6, 7.6), -66, [21, 68], 0.3, start=4)
    fence_xs = [x + 0.0 for x in range(-28, 112, 4)]
    near = row("fence", s + "fence", (4, 2), -40, fence_xs, 0.3)
    near += row("pipes", s + "pipes", (8, 3), -42, [-22, -14, 26, 34, 42, 86, 94], 0.3)
    near += row("hazard sign", s + "hazard_sign", (1.0, 1.625), -38, [-6, 15, 39, 61, 82, 101], 0.3)
    return {
        "name": "Nuclear Backdrop",
        "comment": ("Green-grey sky, drifting clouds, a distant plant, cooling towers letting off steam, reactor "
                    "halls, and near the road fences, pipe racks and radiation signs, all behind the play (sorting "
                    "orders -100 to -38). It spans x = -30 to 110 from the root and rises from the root's y, which goes "
                    "on the road surface (lay 'Props/Nuclear/Nuclear Road' pieces there). The layers 'far', 'plant' "
                    "and 'near' follow 0.7, 0.45 and 0.15 of the camera's movement. The sky fades at its top into "
                    "the camera's background: give the level's camera #a7bb9c."),
        "children": [
            obj("sky", (SPAN_MID, -1), [sprite(s + "sky", (SPAN_WIDTH + 6, 24), -100)]),
            clouds("Props/Nuclear/Smog Cloud", 10.2),
            layer("far", 0.7, tiles("skyline", [s + "skyline_a", s + "skyline_b"], (30, 9), -90, 0.3),
                  "the distant plant, flat and pale"),
            layer("plant", 0.45, towers + halls, "cooling towers with their steam, reactors and turbine halls"),
            layer("near", 0.15, near, "the site's fence, pipe racks and warning signs behind the road"),
        ],
    }


# --- Docks -------------------------------------------------------------------------------

# Heights from the quay's driving surface (the roots' y): the far quay across the basin
# stands FAR_QUAY high, the water's collider tops out at WATERLINE.
FAR_QUAY, WATERLINE = 1.3, -0.6


def docks_backdrop():
    s = "Sprites/Docks/"
    far = tiles("horizon", [s + "horizon_a", s + "horizon_b"], (30, 6), -90, FAR_QUAY - 0.1)
    lane = (SPAN_LEFT - 5, SPAN_RIGHT + 5)
    far += [obj("ship 1", (20, FAR_QUAY + 0.3), [sprite(s + "ship_container", (4.8, 1.8), -88), drift(-0.6, *lane)]),
            obj("ship 2", (70, FAR_QUAY + 0.3),
                [sprite(s + "ship_tanker", (4.8, 1.56), -88, flip_x=True), drift(0.45, *lane)])]
    mid = row("crane", s + "gantry_crane", (9, 9.9), -66, [-20, 14, 56, 98], FAR_QUAY)
    mid += row("containers", s + "containers_a", (6, 3), -62, [-8, 30, 70, 106], FAR_QUAY)
    mid += row("containers", s + "containers_b", (6, 3), -62, [-2, 38, 82], FAR_QUAY, start=5)
    mid += row("warehouse", s + "warehouse", (10, 5), -64, [2, 46, 88], FAR_QUAY)
    near = row("bollard", s + "bollard", (0.6, 0.6), -40, [x + 0.0 for x in range(-27, 110, 6)], FAR_QUAY)
    near += row("lamp post", s + "lamp_post", (1.2, 4.5), -40, [-24, -6, 12, 30, 48, 66, 84, 102], FAR_QUAY)
    return {
        "name": "Docks Backdrop",
        "comment": ("Sky, drifting clouds, the open sea with ships passing and a far shore, and across the basin the "
                    "opposite quay with its cranes, container stacks, warehouses, floodlights and bollards, all "
                    "behind the play (sorting orders -100 to -40). It spans x = -30 to 110 from the root, whose y "
                    "goes on the quays' driving surface: lay 'Props/Docks/Docks Quay' pieces there and 'Props/Docks/"
                    "Docks Sea' at the same y. The layers 'far', 'cranes' and 'near' follow 0.7, 0.45 and 0.15 of "
                    "the camera's movement. The sky fades at its top into the camera's background: give the "
                    "level's camera #7cc4ee."),
        "children": [
            obj("sky", (SPAN_MID, -1), [sprite(s + "sky", (SPAN_WIDTH + 6, 24), -100)]),
            clouds("Props/Scenery/Cloud", 10.4),
            layer("far", 0.7, far, "the open sea, the far shore and the ships passing out there"),
            obj("far quay", (0, 0), [], tiles("quay face", [s + "far_quay"], (20.04, 1.0), -45, FAR_QUAY - 1.0),
                comment="the opposite quay's face across the basin, fixed: the layers above stand on it"),
            layer("cranes", 0.45, mid, "container cranes, stacks and warehouses on the far quay"),
            layer("near", 0.15, near, "floodlights and bollards along the far quay's edge"),
        ],
    }


def docks_quay():
    s = "Sprites/Docks/"
    return {
        "name": "Docks Quay",
        "comment": ("A 20-unit piece of quay centred on the root, its driving surface at the root's y. Lay pieces end "
                    "to end every 20 units like a road; end a quay over the water with 'Props/Docks/Quay End' at the "
                    "last piece's edge. The apron (0.8 up) is behind the vehicles; the quay wall (9 down) is drawn "
                    "over the water of 'Props/Docks/Docks Sea' (sorting order 22), so a sea may run on under the quays."),
        "layer": "Ground",
        "components": [{"type": "EdgeCollider", "points": [[10.02, 0], [-10.02, 0]], "friction": 0.9}],
        "children": [
            obj("apron", (0, 0), [sprite(s + "quay_apron", (20.04, 0.8), 0)]),
            obj("wall", (0, 0), [sprite(s + "quay_wall", (20.04, 9.0), 22, pivot=(0.5, 1))]),
        ],
    }


def quay_end():
    return {
        "name": "Quay End",
        "comment": ("Where a quay ends over the water: put the root on the quay's edge at its driving surface. Its "
                    "corner post is a wall 0.52 wide from just under the surface down through the water, so boats "
                    "stay in their basin and wheels on the quay never catch it. The art is the same from both sides."),
        "layer": "Ground",
        "components": [{"type": "BoxCollider", "size": [0.52, 3.6], "offset": [0, -1.82], "friction": 0.3}],
        "children": [obj("post", (0, 0), [sprite("Sprites/Docks/quay_end", (1.2, 9.8), 23, pivot=(0.5, 1 - 80 / 980))])],
    }


def docks_sea():
    s = "Sprites/Docks/"
    deep = tiles("deep", [s + "sea_deep"], (20.04, 9.6), -5, 0.6 - 9.6, left=-80, right=80)
    # The waves roll right and come round every 20 units, the period of their art: one more
    # tile at the right keeps the whole width covered wherever they are in the round.
    surface = tiles("surface", [s + "sea_surface"], (20.04, 0.8), 20, 0.1 - 0.8, left=-80, right=100)
    return {
        "name": "Docks Sea",
        "comment": ("The harbour's water, 160 units wide and centred on the root, whose y goes on the quays' driving "
                    "surface. 'Water' is the surface that boats float on: a solid body whose top is 0.6 below the "
                    "root (a boat's keel rests there); bound the boats' basin with quays ('Props/Docks/Quay End' "
                    "walls). The deep water is behind the vehicles, the near surface band with its wave crests "
                    "over their hulls (sorting order 20); quay walls cover both."),
        "children": [
            obj("Water", (0, WATERLINE - 1.2), [{"type": "RigidBody", "kind": "static"},
                                                {"type": "BoxCollider", "size": [160, 2.4], "friction": 0.0}],
                layer="Water"),
            obj("deep water", (0, 0), [], deep),
            obj("waves", (-10, 0), [drift(0.35, -20, 0)], surface),
        ],
    }


def smog_cloud():
    return {"template": "Props/Scenery/Cloud", "name": "smog cloud",
            "comment": "A cloud of the Nuclear look's row: the drifting cloud with the plant's smoggy art.",
            "overrides": [{"path": ".", "type": "SpriteRenderer", "fields": {"sprite": "Sprites/Nuclear/cloud"}}]}


LOOKS = {
    "Nuclear/Nuclear Backdrop": nuclear_backdrop,
    "Nuclear/Smog Cloud": smog_cloud,
    "Nuclear/Nuclear Road": lambda: road(
        "Nuclear Road", "Sprites/Nuclear/road",
        "A 20-unit piece of plant road centred on the root, its driving surface at the root's y. Lay pieces end to "
        "end every 20 units (x = ..., 10, 30, 50, ...) for a longer road; the art reaches 7.2 units down and 0.8 up "
        "(the far half of the carriageway and a concrete apron, behind the vehicles)."),
    "Docks/Docks Backdrop": docks_backdrop,
    "Docks/Docks Quay": docks_quay,
    "Docks/Quay End": quay_end,
    "Docks/Docks Sea": docks_sea,
}


def pieces(template, prefix, xs):
    return [{"template": template, "name": f"{prefix} {i + 1}", "position": [x, 0, 0]} for i, x in enumerate(xs)]


def preview(look, background, ground, speaker, text, extra=(), car_x=-44, vehicleindex=0):
    """A scene with the look and a car to drive through it; the camera ranges over x -50 to 50
    and the side walls stand at -75 and 75."""
    return {"objects": [
        {"include": "Templates/Level", "overrides": [
            {"path": "Main Camera", "type": "Camera", "fields": {"background": background}},
            {"path": "Main Camera", "type": "game_script", "fields": {
                "vehicles": ["Car"] + [e["name"] for e in extra if e.get("template", "").startswith("Vehicles/")],
                "vehicleindex": vehicleindex, "xmin": -50, "xmax": 50, "leveltoload": ""}},
            {"path": "Canvas/Mission Box/mission box/character", "type": "Image",
             "fields": {"sprite": "Sprites/Portraits/" + speaker}},
            {"path": "Canvas/Mission Box/mission box/mission text", "type": "Typewriter",
             "fields": {"englishtext": text}},
        ]},
        {"template": look, "position": [-40, 0, 0]},
        *ground,
        *extra,
        {"template": "Vehicles/Car", "name": "Car", "position": [car_x, 0.02, 0]},
    ]}


SCENES = {
    "Scenery_Nuclear": lambda: preview(
        "Props/Nuclear/Nuclear Backdrop", "#a7bb9c", pieces("Props/Nuclear/Nuclear Road", "Road", range(-70, 71, 20)),
        "scientist", "The nuclear plant's look: drive the car from one end of the road to the other."),
    "Scenery_Docks": lambda: preview(
        "Props/Docks/Docks Backdrop", "#7cc4ee",
        [{"template": "Props/Docks/Docks Sea", "position": [0, 0, 0]},
         *pieces("Props/Docks/Docks Quay", "West Quay", [-70, -50, -30]),
         {"template": "Props/Docks/Quay End", "name": "West Quay End", "position": [-20, 0, 0]},
         {"template": "Props/Docks/Quay End", "name": "East Quay End", "position": [60, 0, 0]},
         *pieces("Props/Docks/Docks Quay", "East Quay", [70])],
        "harbour_master", "The docks' look: sail the tug across the basin, or switch to the car on the quay.",
        extra=[{"template": "Vehicles/Tug Boat", "name": "Tug Boat", "position": [-14, -0.28, 0]}],
        car_x=-24, vehicleindex=1),
}


def main():
    scenes = os.path.join(ROOT, "..", "..", "scenes")
    for name, make in SCENES.items():
        with open(os.path.join(scenes, name + ".json"), "w", encoding="utf-8") as f:
            json.dump(make(), f, indent=1, ensure_ascii=False)
            f.write("\n")
    for path, make in LOOKS.items():
        file = os.path.join(ROOT, path + ".json")
        os.makedirs(os.path.dirname(file), exist_ok=True)
        with open(file, "w", encoding="utf-8") as f:
            json.dump(make(), f, indent=1, ensure_ascii=False)
            f.write("\n")


if __name__ == "__main__":
    main()
