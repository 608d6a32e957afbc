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


# The scenery scripts are not in this tree yet: until they are, layers hold still.
SCENERY_SCRIPTS = False


def parallax(factor):
    return {"type": "parallax", "parallaxeffectmultiplier": factor}


def layer(name, factor, children, comment):
    """A group of scenery that follows `factor` of the camera's movement (0: fixed)."""
    return obj(name, (0, 0), [parallax(factor)] if factor and SCENERY_SCRIPTS else [], children, comment=comment)


def row(prefix, sprite_path, size, order, xs, y, start=1, **extra):
    return [obj(f"{prefix} {i}", (x, y), [sprite(sprite_path, size, order, **extra)]) for i, x in enumerate(xs, start)]


def tiles(prefix, sprite_paths, size, order, y, left=SPAN_LEFT, right=SPAN_RIGHT):
    """Sprites of width size[0] laid edge to edge over [left, right], alternating paths."""
    out, x, i = [], left + size[0] / 2, 0
    while x - size[0] / 2 < right:
        out.append(obj(f"{prefix} {i + 1}", (round(x, 2), y), [sprite(sprite_paths[i % len(sprite_paths)], size, order)]))
        x += size[0]
        i += 1
    return out


def clouds(sprite_path, size, ys, order=-95):
    """A drifting cloud row over the span; copies wrap around at "cloudbuster"."""
    xs = [SPAN_LEFT + 6 + 13 * i for i in range(11)]
    return obj("Cloud", (0, 0), [], [
        obj(f"cloud {i + 1}", (x, ys[i % len(ys)]), [sprite(sprite_path, size, order, pivot=(0.5, 0.5))])
        for i, x in enumerate(xs)])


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
            clouds(s + "cloud", (6, 2.0), [12.6, 11.2, 13.2, 11.8]),
            layer("far", 0.7, tiles("skyline", [s + "skyline_a", s + "skyline_b"], (30, 9), -90, 0.3),
                  "the distant plant, flat and pale"),
            layer("plant", 0.45, towers + halls, "cooling towers with their steam, reactors and turbine halls"),
            layer("near", 0.15, near, "the site's fence, pipe racks and warning signs behind the road"),
        ],
    }


LOOKS = {
    "Nuclear/Nuclear Backdrop": nuclear_backdrop,
    "Nuclear/Nuclear Road": lambda: road(
        "Nuclear Road", "Sprites/Nuclear/road",
        "A 20-unit piece of plant road centred on the root, its driving surface at the root's y. Lay pieces end to "
        "end every 20 units (x = ..., 10, 30, 50, ...) for a longer road; the art reaches 7.2 units down and 0.8 up "
        "(the far half of the carriageway and a concrete apron, behind the vehicles)."),
}


def preview(look, background, road_template, speaker, text, extra=()):
    """A scene with the look and a car to drive through it; the camera ranges over x -50 to 50."""
    roads = [{"template": road_template, "name": f"Road {i + 1}", "position": [x, 0, 0]}
             for i, x in enumerate(range(-70, 71, 20))]
    return {"objects": [
        {"include": "Templates/Level", "overrides": [
            {"path": "Main Camera", "type": "Camera", "fields": {"background": background}},
            {"path": "Main Camera", "type": "game_script", "fields": {
                "vehicles": ["Car"] + [e["name"] for e in extra if e.get("template", "").startswith("Vehicles/")],
                "vehicleindex": 0, "xmin": -50, "xmax": 50, "leveltoload": ""}},
            {"path": "Canvas/Mission Box/mission box/character", "type": "Image",
             "fields": {"sprite": "Sprites/Portraits/" + speaker}},
            {"path": "Canvas/Mission Box/mission box/mission text", "type": "Typewriter",
             "fields": {"englishtext": text}},
        ]},
        {"template": look, "position": [-40, 0, 0]},
        *roads,
        *extra,
        {"template": "Vehicles/Car", "name": "Car", "position": [-44, 0.02, 0]},
    ]}


SCENES = {
    "Scenery_Nuclear": lambda: preview(
        "Props/Nuclear/Nuclear Backdrop", "#a7bb9c", "Props/Nuclear/Nuclear Road", "scientist",
        "The nuclear plant's look: drive the car from one end of the road to the other."),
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
