#!/usr/bin/env python3
"""Writes the jungle and desert looks' templates and their preview scenes.

Templates go under assets/Resources/Props/Jungle/ and Props/Desert/, the previews to
assets/scenes/Scenery_Jungle.json and Scenery_Desert.json. A backdrop repeats a few sprites
across its span, so it is written here rather than by hand: change a layout below and run
`tools/looks/jungle_desert.py` from anywhere.

The looks share the span and the pieces of looks.py: a backdrop's root goes on the road
surface and its layers span x = SPAN_LEFT to SPAN_RIGHT from the root, enough for a camera
anywhere from root-14 to root+94 on the widest screens. Here the sky is pinned to the screen
centre, so it covers the view wherever the camera goes and stays one screen wide, the clouds
are a cloud row, and mist and heat haze are bands drifting by move_mist.
"""
import json
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from looks import SPAN_LEFT, SPAN_RIGHT, clouds, layer, obj, road, sprite, tiles  # noqa: E402  the looks' shared pieces

ASSETS = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "assets")
PROPS = os.path.join(ASSETS, "Resources", "Props")

# Sorting orders, back to front; the road is 0, vehicles above it, water 20.
SKY, SUN, CLOUDS, FAR, MID, MIST_BACK, NEAR, MIST_FRONT = -100, -98, -95, -90, -70, -60, -40, -35


def band(name, right, seconds, prefix, path, size, order, y, color):
    """A translucent band that drifts sideways, crossing one screen width in `seconds`. Its
    pieces reach a further 120 units out on the side it comes from, so it stays in view for
    minutes."""
    left, far_right = (SPAN_LEFT - 120, SPAN_RIGHT) if right else (SPAN_LEFT, SPAN_RIGHT + 120)
    pieces = tiles(prefix, [path], size, order, y, left, far_right)
    for p in pieces:
        p["components"][0]["color"] = color
    return obj(name, (0, 0), [{"type": "move_mist", "direction": right, "speed": seconds}], pieces)


def pinned_sky(path, children=()):
    """The sky, held at the screen centre: 44 units wide (a screen up to 3:1) and reaching 9
    below the centre and 15 above it, with its horizon low on the screen."""
    return obj("sky", (0, 4.5), [{"type": "position_centre", "xoffset": 0, "yoffset": 0},
                                  sprite(path, (44, 24), SKY, pivot=(0.5, 0.375))], children)


def cloud(name, sprite_path, size):
    """One cloud of a drifting row: the scenery's drifting cloud, with the look's art."""
    return {"template": "Props/Scenery/Cloud", "name": name, "overrides": [
        {"path": ".", "type": "SpriteRenderer", "fields": {"sprite": sprite_path, "size": list(size)}}]}


def backdrop(name, comment, art, sky_children, cloud_row, layers, bands):
    """Sky, a cloud row (its cloud's template and height), parallax layers (name, factor, piece
    prefix, sprite, size, order, what it shows) and drifting bands (the arguments of band())."""
    return obj(name, (0, 0), comment=comment, children=[
        pinned_sky(art + "sky", sky_children),
        clouds(*cloud_row),
        *[layer(n, f, tiles(prefix, [art + sprite_name], size, order, 0.3), what)
          for n, f, prefix, sprite_name, size, order, what in layers],
        *[band(*b) for b in bands],
    ])


# --- Jungle -------------------------------------------------------------------------------

J = "Sprites/Jungle/"


def jungle_backdrop():
    return backdrop("Jungle Backdrop", (
        "Sky, a row of drifting clouds, three layers of jungle (a hazy far canopy, palms and broadleaf trees hung "
        "with vines, giant trunks under the canopy) and two banks of mist drifting opposite ways, all behind the "
        "play (sorting orders -100 to -35). It spans x = -30 to 110 from the root and rises from the root's y, which "
        "goes on the road surface. The layers 'far trees', 'mid trees' and 'near trees' follow 0.8, 0.5 and 0.2 of "
        "the camera's movement. Give the level's camera the sky's colour, \"background\": \"#a6e0cf\"."),
        J, [], ("Props/Jungle/Jungle Cloud", 8.6),
        [("far trees", 0.8, "canopy", "far_canopy", (33.1, 8), FAR, "the hazy canopy far off"),
         ("mid trees", 0.5, "trees", "mid_trees", (22.05, 10), MID, "palms and broadleaf trees hung with vines"),
         ("near trees", 0.2, "trunks", "near_trees", (20.05, 12), NEAR, "giant trunks under the canopy, ferns")],
        [("mist far", True, 4000, "mist", J + "mist", (30, 3), MIST_BACK, 1.6, "#ffffffcc"),
         ("mist near", False, 3000, "mist", J + "mist", (30, 3), MIST_FRONT, 0.3, "#ffffff99")])


def jungle_river():
    return obj("Jungle River", (0, 0), comment=(
        "A 20-unit piece of road with a river in it, centred on the root: track at the root's y from x = -10 to -8 "
        "and from 8 to 10, stone-faced banks dropping straight down at x = -8 and 8, and between them 16 units of "
        "water whose surface is 1.5 below the track. The water is solid (layer 'Water', static) so hulls float on it; "
        "the banks rise sheer 1.5 above it, so a boat cannot climb out. Lay it in a row of road pieces in place of "
        "one of them; a hull's keel goes at y = -1.5."),
        layer="Ground",
        components=[{"type": "EdgeCollider", "points": [[10.02, 0], [8, 0], [8, -7.7], [-8, -7.7], [-8, 0], [-10.02, 0]],
                     "friction": 0.9}],
        children=[
            obj("banks", (0, 0), [sprite(J + "river_banks", (20.04, 8.0), 0, pivot=(0.5, 0.9))]),
            obj("water", (0, -1.5), layer="Water", components=[
                {"type": "RigidBody", "kind": "static"},
                {"type": "BoxCollider", "size": [16, 6.2], "offset": [0, -3.1], "friction": 0.0},
                # the drawn surface line sits 0.1 below the art's top, on the collider's top
                sprite(J + "water", (16, 6.2), 20, pivot=(0.5, round(1 - 0.1 / 6.2, 4))),
            ]),
        ])


# --- Desert -------------------------------------------------------------------------------

D = "Sprites/Desert/"


def desert_backdrop():
    return backdrop("Desert Backdrop", (
        "Sky with the sun, a row of drifting clouds, three layers of desert (far mesas, rolling dunes, near dunes "
        "with cacti) and two bands of heat haze shimmering over the ground, drifting opposite ways, all behind the "
        "play (sorting orders -100 to -35). It spans x = -30 to 110 from the root and rises from the root's y, which "
        "goes on the road surface. The layers 'mesas', 'dunes far' and 'dunes near' follow 0.8, 0.5 and 0.2 of the "
        "camera's movement; the sun stays on the screen with the sky, near its right edge on any screen. "
        "Give the level's camera the sky's colour, \"background\": \"#ffc47a\"."),
        # The sun keeps to the top right of any screen: its anchor is held on the screen's right
        # edge, the sun a little inside it.
        D, [obj("sun anchor", (12, 5.6), [{"type": "boundary", "left": "sky/sun anchor"}],
                [obj("sun", (-3.4, 0), [sprite(D + "sun", (3.2, 3.2), SUN, pivot=(0.5, 0.5))])])],
        ("Props/Desert/Desert Cloud", 10.6),
        [("mesas", 0.8, "mesa", "mesas", (33.1, 9), FAR, "flat-topped mesas far off"),
         ("dunes far", 0.5, "dunes", "dunes_mid", (22.05, 5), MID, "rolling dunes"),
         ("dunes near", 0.2, "dunes", "dunes_near", (20.05, 6), NEAR, "near dunes with cacti and dry shrubs")],
        [("haze low", True, 6000, "haze", D + "haze", (30, 1.6), MIST_FRONT - 1, 0.35, "#ffffffa0"),
         ("haze high", False, 5000, "haze", D + "haze", (30, 1.6), MIST_FRONT, 1.1, "#ffffff70")])


def rock_heap():
    return obj("Rock Heap", (0, 0), comment=(
        "A heap of seven sandstone rocks, made before the first frame where Rocks.xpos and Rocks.ypos say (world "
        "units: the root's own position does not move them). All start at that point and the physics pushes them "
        "apart into a heap that vehicles and loads meet. Put the point a rock's height (1) above the ground with an "
        "override of Rocks on \".\"; 'count' + 1 rocks are made."),
        components=[{"type": "Rocks", "xpos": 0, "ypos": 1, "count": 6, "rocksprite": D + "rock"}])


def tumbleweed():
    return {"template": "Props/Scenery/Tumbleweed", "name": "Tumbleweed", "comment": (
        "A desert tumbleweed: the scenery's rolling tumbleweed with the desert's art. It hops, rolls downwind along "
        "the ground and against vehicles and loads, and goes once it has blown past x = 30."),
        "overrides": [{"path": ".", "type": "SpriteRenderer", "fields": {"sprite": D + "tumbleweed", "size": [1, 1]}}]}


def tumbleweed_spawner():
    return obj("Tumbleweed Spawner", (0, 0), comment=(
        "Sends desert tumbleweeds rolling from the root's place, the first at once and then one every few seconds. "
        "A tumbleweed goes once its x passes 30 (world units), so put the spawner left of that, a little above the "
        "ground; they roll right with the wind."),
        components=[{"type": "TumbleweedSpawner", "tumbleweedPrefab": "Props/Desert/Tumbleweed"}])


LOOKS = {
    "Jungle/Jungle Backdrop": jungle_backdrop,
    "Jungle/Jungle Road": lambda: road(
        "Jungle Road", J + "road",
        "A 20-unit piece of jungle dirt track centred on the root, its driving surface at the root's y. Lay pieces "
        "end to end every 20 units for a longer road; the art reaches 7.2 units down and 0.8 up (ferns behind the "
        "track)."),
    "Jungle/Jungle River": jungle_river,
    "Jungle/Jungle Cloud": lambda: cloud("Jungle Cloud", J + "cloud", (10, 3)),
    "Desert/Desert Backdrop": desert_backdrop,
    "Desert/Desert Road": lambda: road(
        "Desert Road", D + "road",
        "A 20-unit piece of desert highway centred on the root, its driving surface at the root's y. Lay pieces end "
        "to end every 20 units for a longer road; the art reaches 7.2 units down (banded sandstone) and 0.8 up (the "
        "far shoulder)."),
    "Desert/Rock Heap": rock_heap,
    "Desert/Desert Cloud": lambda: cloud("Desert Cloud", D + "cloud", (10, 2.4)),
    "Desert/Tumbleweed": tumbleweed,
    "Desert/Tumbleweed Spawner": tumbleweed_spawner,
}


# --- Previews -----------------------------------------------------------------------------

TEXTS = {
    "Scenery_Jungle": [
        "The jungle: drive the car along the track to the river, then switch to the tug boat.",
        "A selva: dirija o carro pela trilha até o rio e depois troque para o rebocador.",
        "La selva: conduce el coche por la pista hasta el río y luego cambia al remolcador.",
        "Der Dschungel: Fahre das Auto über die Piste bis zum Fluss und wechsle dann zum Schlepper.",
        "Hutan rimba: kendarai mobil di jalan tanah sampai ke sungai, lalu ganti ke kapal tunda.",
        "Джунгли: доедь на машине по дороге до реки, а потом переключись на буксир.",
        "정글: 자동차로 길을 따라 강까지 달린 뒤 예인선으로 바꾸세요.",
        "ジャングル：車で道を川まで走り、タグボートに切り替えよう。",
    ],
    "Scenery_Desert": [
        "The desert: drive the car along the highway, through the tumbleweeds, to the heap of rocks.",
        "O deserto: dirija o carro pela estrada, entre as plantas rolantes, até o monte de pedras.",
        "El desierto: conduce el coche por la carretera, entre los matojos rodantes, hasta el montón de rocas.",
        "Die Wüste: Fahre das Auto über die Landstraße, durch die Steppenläufer, bis zum Steinhaufen.",
        "Gurun: kendarai mobil di jalan raya, melewati semak bergulir, sampai ke tumpukan batu.",
        "Пустыня: проедь на машине по шоссе, сквозь перекати-поле, до груды камней.",
        "사막: 자동차로 굴러다니는 회전초 사이를 지나 바위 더미까지 달리세요.",
        "砂漠：車でハイウェイを走り、転がる草をよけて岩の山まで行こう。",
    ],
}
LANGUAGES = ["english", "portugese", "spanish", "german", "indonesian", "russian", "korean", "japanese"]


def preview(name, look, background, road_template, xmin, xmax, ground, extra=(), vehicles=("Car",), car_x=None):
    """The look with a car at the left end of the camera's range; `ground` lists (template, x)
    for the road pieces, `extra` the objects that show the look's moving parts."""
    texts = {lang + "text": t for lang, t in zip(LANGUAGES, TEXTS[name])}
    return {"objects": [
        {"include": "Templates/Level", "overrides": [
            {"path": "Main Camera", "type": "Camera", "fields": {"background": background}},
            {"path": "Main Camera", "type": "game_script", "fields": {
                "vehicles": list(vehicles), "vehicleindex": 0, "xmin": xmin, "xmax": xmax, "leveltoload": name}},
            {"path": "Canvas/Mission Box/mission box/mission text", "type": "Typewriter", "fields": texts},
        ]},
        {"template": look, "position": [xmin, 0, 0]},
        *[{"template": t, "name": f"{t.rsplit('/', 1)[1]} {i + 1}", "position": [x, 0, 0]}
          for i, (t, x) in enumerate(ground)],
        *extra,
        {"template": "Vehicles/Car", "name": "Car", "position": [xmin + 2 if car_x is None else car_x, 0.02, 0]},
    ]}


def jungle_preview():
    road_piece = "Props/Jungle/Jungle Road"
    ground = [(road_piece, x) for x in (-30, -10, 10, 30, 50)] + [("Props/Jungle/Jungle River", 70), (road_piece, 90)]
    # the tug's keel (0.3 below its body) on the water
    tug = {"template": "Vehicles/Tug Boat", "name": "Tug Boat", "position": [71, -1.18, 0]}
    return preview("Scenery_Jungle", "Props/Jungle/Jungle Backdrop", "#a6e0cf", road_piece, -10, 70, ground, [tug],
                   vehicles=("Car", "Tug Boat"))


def desert_preview():
    road_piece = "Props/Desert/Desert Road"
    # tumbleweeds roll in from the left edge of the view, past the car and on into the rocks
    rocks = {"template": "Props/Desert/Rock Heap", "overrides": [
        {"path": ".", "type": "Rocks", "fields": {"xpos": 5, "ypos": 1}}]}
    spawner = {"template": "Props/Desert/Tumbleweed Spawner", "position": [-17, 1.2, 0]}
    return preview("Scenery_Desert", "Props/Desert/Desert Backdrop", "#ffc47a", road_piece, -10, 40,
                   [(road_piece, x) for x in (-30, -10, 10, 30, 50)], [rocks, spawner], car_x=-4)


SCENES = {"Scenery_Jungle": jungle_preview, "Scenery_Desert": desert_preview}


def write(file, document):
    os.makedirs(os.path.dirname(file), exist_ok=True)
    with open(file, "w", encoding="utf-8") as f:
        json.dump(document, f, indent=1, ensure_ascii=False)
        f.write("\n")


def main():
    for path, make in LOOKS.items():
        write(os.path.join(PROPS, path + ".json"), make())
    for name, make in SCENES.items():
        write(os.path.join(ASSETS, "scenes", name + ".json"), make())


if __name__ == "__main__":
    main()
