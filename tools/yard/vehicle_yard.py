#!/usr/bin/env python3
"""Writes the vehicle yard scene and the input script that tries every vehicle in it.

    tools/yard/vehicle_yard.py            # writes assets/scenes/Vehicle_Yard.json and
                                          # assets/solutions/Vehicle_Yard.txt

It reads the vehicle kinds, their controls and their joints from the game's own catalogue,
through a small tool of the build (tools/yard/yard_catalogue.cpp) that it builds under
build/release first.

Every kind stands in its own bay, in catalogue order from left to right, so the switch button
walks along the yard. A bay holds what its vehicle works on: loads under hooks, a fire in
front of a water cannon, a concrete pit under the mixer's chute, water under ships, rails
under trains. The script switches to each vehicle in turn and works every control its panel
shows, with the keys a desktop player uses; the yard test replays it and checks what each
control did. Re-run this after changing a template's size or a bay, and commit both files.
"""
import json
import os
import subprocess
import sys

ROOT = os.path.normpath(os.path.join(os.path.dirname(__file__), "..", ".."))

BUILD = os.path.join(ROOT, "build", "release")


def read_catalogue():
    """The game's vehicle catalogue, one row per kind in catalogue order, as printed by
    tools/yard/yard_catalogue.cpp; builds that tool first (configuring the release build
    when there is none), so the rows are always those of the sources."""
    def run(command):
        done = subprocess.run(command, cwd=ROOT, stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True)
        if done.returncode != 0:
            sys.stderr.write(done.stdout)
            sys.exit("vehicle_yard.py: '%s' failed" % " ".join(command))
        return done.stdout
    if not os.path.exists(os.path.join(BUILD, "CMakeCache.txt")):
        run(["cmake", "--preset", "release"])
    run(["cmake", "--build", "--preset", "release", "--target", "hh_yard_catalogue"])
    return json.loads(run([os.path.join(BUILD, "tools", "yard", "hh_yard_catalogue")]))


# Each kind's row by name, in catalogue order: the yard parks the kinds left to right in it.
CATALOGUE = {row["name"]: row for row in read_catalogue()}
KINDS = list(CATALOGUE)
FLYING = {k for k in KINDS if CATALOGUE[k]["motion"] == "flying"}
FLOATING = {k for k in KINDS if CATALOGUE[k]["motion"] == "floating"}
# Joint-3 rows that are cables (down pays out first, then up reels in).
CABLES = {k for k in KINDS if CATALOGUE[k]["joints"][2] == "cable"}

WATER_TOP = -0.6   # the water's surface in a basin; its walls are steep quays
DRAWN_SURFACE = -0.1  # where the water is drawn to
RISE = 1.5         # how far the rising water climbs
PIECE = 20.04      # a piece of street that brings its own ground, as the concrete pit
BASIN_FLOOR = -4.0

# Bays: width in world units and where the vehicle stands in it (x from the bay's left edge,
# y). Water bays dip the ground into a basin.
DEFAULT_BAY = {"width": 20, "x": 12, "y": 0.02}
BAYS = {
    "Barge Boat": {"width": 40, "x": 22, "y": -0.3, "water": (-16, 16)},
    "Container Ship": {"width": 44, "x": 24, "y": -0.3, "water": (-18, 18)},
    # The hook hangs over the quay at the basin's left edge, where its crate stands.
    "Container Ship Hook": {"width": 30, "x": 12, "y": -0.3, "water": (-5.8, 9)},
    # The tug's basin holds the rising water, which starts 1.5 low and rises to the quay's
    # water line long before the tug's turn comes.
    "Tug Boat": {"width": 28, "x": 14, "y": -0.28 - RISE, "water": (-10, 10), "rising": True},
    # The bridge's leaf spans a gap of 8 from its root, flush with the road; the water is
    # drawn below its deck.
    "Bascule Bridge": {"width": 24, "x": 8, "y": 0, "water": (0, 8), "surface": -0.5},
    # The pit lies behind the mixer, its near lip just clear of the back wheel and under the
    # chute's pour.
    "Cement Truck": {"width": 26, "x": 8, "y": 0.02, "pit": 4.65},
    "Tower Crane": {"width": 24, "x": 8, "y": 0},
    # Rail kinds stand on a track section (its rail top 0.35 up); the gantry train and the
    # locomotive share one 40-unit section across their two bays.
    "Gantry Crane Train": {"width": 20, "x": 10, "y": 0.37, "rails": 10},
    "Locomotive": {"width": 20, "x": 10, "y": 0.37},
    "Telescopic Crane Train": {"width": 40, "x": 20, "y": 0.37, "rails": 0},
    "Gantry Crane": {"width": 24, "x": 10, "y": 0},
    "Cargo Helicopter": {"width": 22, "x": 12, "y": 0},
}
# What each bay holds besides its vehicle: (template, name, x from the vehicle, y).
PROPS = {
    "Barge Boat": [("Props/mine", "mine", -9.0, 0.5 + WATER_TOP)],
    "Bascule Bridge": [("Props/Flyover", "Flyover", 12.5, 0.3)],
    "Bus": [("Props/Mobile Tower", "Mobile Tower", 8.0, 2.25)],
    "Bulldozer": [("Props/Explosive_Crate", "Explosive_Crate", -5.5, 0.5)],
    "Cargo Helicopter": [("Props/heli_rock", "heli_rock", 1.7, 0.6)],
    "Container Ship Hook": [("Props/Oil_Barrell", "Oil_Barrell", -6.45, 0.5)],
    "Container Truck": [("Props/Radioactive_Container", "Radioactive_Container", 7.5, 1.2)],
    "Forklift": [("Props/platform", "platform", -3.5, 0.2)],
    "Gantry Crane": [("Props/Pipe", "Pipe", 0.0, 0.6)],
    "Gantry Crane Train": [("Props/Medical_Crate", "Medical_Crate", 1.0, 0.85),
                           ("Props/Lights/Stopper Lamp", "Stopper Lamp", -9.7, 0.8)],
    "Police Car": [("Props/car_body", "car_body", -6.0, 0.65)],
    "Self Loading Crane": [("Props/log", "log", -5.0, 0.3)],
    "Telescopic Crane": [("Props/Barrel", "Barrel", -4.07, 0.6)],
    "Telescopic Crane Train": [("Props/Radioactive_Barrell", "Radioactive_Barrell", -3.85, 0.85),
                               ("Props/Lights/Stopper Lamp", "Stopper Lamp", 19.7, 0.8)],
    "Cement Truck": [("Props/Lights/Warning Lamp", "Warning Lamp", 7.2, 0.0)],
    "Tower Crane": [("Props/Crate", "Crate", 4.0, 0.5)],
    "Tug Boat": [("Props/Tug Boat Holder", "Tug Boat Holder", -5.0, 0.6 + WATER_TOP)],
    "Wharf Crane": [("Props/Container", "Container", -8.7, 1.2)],
    "Firetruck": [("Props/Fire", "Fire", -9.0, 0.0)],
    "Water Helicopter": [("Props/Fire", "Fire", -7.0, 0.0)],
}


def bay_of(kind):
    b = dict(DEFAULT_BAY)
    b.update(BAYS.get(kind, {}))
    return b


def basin(b, vx):
    """The basin's left and right quay edges."""
    return vx + b["water"][0], vx + b["water"][1]


def layout():
    """Bay left edges and vehicle positions, in catalogue order from x = 0."""
    x = 0.0
    out = []
    for kind in KINDS:
        b = bay_of(kind)
        out.append((kind, x, b, x + b["x"], b["y"]))
        x += b["width"]
    return out, x


def ground_segments(bays, end):
    """The ground's edge chains: one from end to end, broken where a piece of street that
    carries its own ground (the concrete pit) lies, dipping into every basin."""
    segments, pts = [], [[-8.0, 12.0], [-6.0, 0.0]]
    for kind, left, b, vx, _ in bays:
        if b.get("water"):
            a, z = basin(b, vx)
            pts += [[a, 0.0], [a + 0.01, BASIN_FLOOR], [z - 0.01, BASIN_FLOOR], [z, 0.0]]
        if "pit" in b:
            px = vx + b["pit"]
            segments.append(pts + [[px - PIECE / 2, 0.0]])
            pts = [[px + PIECE / 2, 0.0]]
    segments.append(pts + [[end + 6.0, 0.0], [end + 8.0, 12.0]])
    return segments


def pieces(bays):
    return [vx + b["pit"] for _, _, b, vx, _ in bays if "pit" in b]


def scene():
    bays, end = layout()
    objects = [{
        "include": "Templates/Level",
        "overrides": [
            {"path": "Main Camera", "type": "Camera", "fields": {"background": "#9fd3f0"}},
            {"path": "Main Camera", "type": "game_script", "fields": {
                "vehicles": [k for k in KINDS if template_exists(k)],
                "vehicleindex": 0,
                "xmin": 0, "xmax": end,
                "usefire": True, "firecount": 2,
            }},
            {"path": "Canvas/Mission Box/mission box/mission text", "type": "Typewriter",
             "fields": MISSION_TEXT},
        ],
    }, {
        "name": "Ground", "layer": "Ground",
        "components": [{"type": "EdgeCollider", "friction": 0.9, "points": seg} for seg in ground_segments(bays, end)],
        "children": ground_art(bays, end),
    }] + backdrops(end)
    for kind, left, b, vx, vy in bays:
        if b.get("rising"):
            a, z = basin(b, vx)
            objects.append({"template": "Props/Rising Water", "name": "Rising Water",
                            "position": [(a + z) / 2, WATER_TOP - RISE, 0]})
        elif b.get("water"):
            a, z = basin(b, vx)
            w = z - a - 0.1
            drawn = b.get("surface", DRAWN_SURFACE)
            objects.append({
                "name": "Water", "layer": "Water", "position": [(a + z) / 2, (WATER_TOP + BASIN_FLOOR) / 2, 0],
                "components": [
                    {"type": "RigidBody", "kind": "static"},
                    {"type": "BoxCollider", "size": [w, WATER_TOP - BASIN_FLOOR], "friction": 0.3},
                    # The sprite's top edge is the drawn surface, a little above the solid top so
                    # hulls sit in the water, and below the quay so the road stays dry.
                    {"type": "SpriteRenderer", "sprite": "Sprites/Vehicles/container_ship_hook/water",
                     "size": [w + 1, drawn - BASIN_FLOOR], "sorting_order": 20,
                     "pivot": [0.5, ((WATER_TOP + BASIN_FLOOR) / 2 - BASIN_FLOOR) / (drawn - BASIN_FLOOR)]},
                ]})
        if "pit" in b:
            objects.append({"template": "Props/Concrete Pit", "name": "Concrete Pit", "position": [vx + b["pit"], 0, 0]})
        if "rails" in b:
            objects.append({"template": "Props/Rails", "name": "Rails", "position": [vx + b["rails"], 0, 0]})
        if template_exists(kind):
            objects.append({"template": "Vehicles/" + kind, "name": kind, "position": [vx, vy, 0]})
        for template, name, dx, y in PROPS.get(kind, []):
            objects.append({"template": template, "name": name, "position": [vx + dx, y, 0]})
    return {"objects": objects}


def ground_art(bays, end):
    """Dirt under everything, the city street on every stretch a basin does not cut."""
    basins = [basin(b, vx) for _, _, b, vx, _ in bays if b.get("water")]
    art = []
    x = -8.0
    while x < end + 8:
        art.append({"name": "ground art", "position": [x + 10, -15.0, 0], "components": [
            {"type": "SpriteRenderer", "sprite": "Sprites/Sandbox/ground_dirt", "size": [20.2, 30.0], "sorting_order": -1}]})
        cut = basins + [(p - PIECE / 2, p + PIECE / 2) for p in pieces(bays)]
        if not any(a - 0.5 < x + 20 and x < z + 0.5 for a, z in cut):
            art.append({"name": "road art", "position": [x + 10, 0, 0], "components": [
                {"type": "SpriteRenderer", "sprite": "Sprites/City/road", "size": [20.04, 8.0], "pivot": [0.5, 0.9],
                 "sorting_order": 0}]})
        x += 20
    return art


def backdrops(end):
    # Each backdrop spans 132 units from 26 left of its root. Their clouds keep to the view,
    # so the first backdrop's are the yard's; the others' are switched off.
    out = [{"template": "Props/City Backdrop", "name": "Backdrop", "position": [x, 0, 0]}
           for x in range(18, int(end) + 132, 132)]
    for b in out[1:]:
        b["overrides"] = [{"path": "clouds", "active": False}]
    return out


MISSION_TEXT = {
    "englishtext": "Welcome to the yard! Every machine of the fleet is parked here. Tap the switch button to go from one to the next and try them all.",
    "portugesetext": "Bem-vindo ao pátio! Todas as máquinas da frota estão estacionadas aqui. Toque no botão de troca para passar de uma para a outra e experimente todas.",
    "spanishtext": "¡Bienvenido al patio! Todas las máquinas de la flota están aparcadas aquí. Toca el botón de cambio para pasar de una a otra y pruébalas todas.",
    "germantext": "Willkommen auf dem Hof! Hier steht jede Maschine der Flotte. Tippe auf die Wechseltaste, um von einer zur nächsten zu gehen, und probiere alle aus.",
    "indonesiantext": "Selamat datang di halaman! Semua mesin armada diparkir di sini. Ketuk tombol ganti untuk berpindah dari satu ke yang berikutnya dan coba semuanya.",
    "russiantext": "Добро пожаловать на площадку! Здесь стоит каждая машина парка. Нажимай кнопку переключения, чтобы переходить от одной к другой, и попробуй их все.",
    "koreantext": "야적장에 오신 것을 환영합니다! 모든 차량이 여기 모여 있습니다. 전환 버튼을 눌러 차례로 바꿔 가며 모두 몰아 보세요.",
    "japanesetext": "ヤードへようこそ！すべての車両がここに並んでいます。切り替えボタンで次々に乗り換えて、全部試してみよう。",
}


# While templates are being built, YARD_KINDS="Car,Tipper" limits the yard to those kinds.
ONLY = set(filter(None, os.environ.get("YARD_KINDS", "").split(",")))


def template_exists(kind):
    if ONLY and kind not in ONLY:
        return False
    return os.path.exists(os.path.join(ROOT, "assets", "Resources", "Vehicles", kind + ".json"))


# --- the script ------------------------------------------------------------------------------

class Script:
    def __init__(self):
        self.t = 0.3
        self.lines = []

    def note(self, text):
        self.lines.append("# " + text)

    def at(self, command):
        self.lines.append("at %.2f %s" % (self.t, command))

    def wait(self, seconds):
        self.t += seconds

    def hold(self, key, seconds, gap=0.3):
        self.at("keydown " + key)
        self.wait(seconds)
        self.at("keyup " + key)
        self.wait(gap)

    def tap(self, key):
        self.hold(key, 0.1, 0.2)

    def both_ways(self, plus, minus, seconds=1.0):
        # Back, forth and back: whichever limit a joint starts at, each sense moves it.
        self.hold(minus, seconds * 0.6)
        self.hold(plus, seconds * 1.2)
        self.hold(minus, seconds * 0.6)


# Kind-specific work before the common controls: (key, seconds held, gap after) steps.
WORK = {
    # Trolley over the crate, hook down onto it, take it, lift, put it down, let go.
    "Tower Crane": [("d", 0.33, 0.3), ("down", 2.5, 1.0), ("space", 0.1, 0.3), ("up", 2.0, 0.5),
                    ("down", 1.6, 0.8), ("space", 0.1, 0.3), ("up", 1.0, 0.3)],
    # The hook hangs against the barrel: take it, reel it up short, lift it with the boom, set
    # it down and let go.
    "Telescopic Crane": [("space", 0.1, 0.3), ("up", 0.6, 0.3), ("w", 2.0, 0.5), ("s", 2.2, 0.5),
                         ("down", 0.6, 0.5), ("space", 0.1, 0.3), ("up", 0.5, 0.3)],
    # Both hooks come down; only the one over the crate takes it.
    "Gantry Crane": [("down", 1.6, 1.0), ("space", 0.1, 0.3), ("up", 1.5, 0.5),
                     ("down", 1.3, 0.8), ("space", 0.1, 0.3), ("up", 1.0, 0.3)],
    # Take off, let the hook down to the ground and fly on until the dragged hook comes up
    # against the crate; take it, climb with it, set it down and let go.
    "Cargo Helicopter": [("w", 0.75, 0.3), ("down", 1.5, 0.3), ("right", 1.2, 1.8), ("space", 0.1, 0.3),
                         ("up", 1.0, 0.3), ("w", 1.0, 0.5), ("s", 1.2, 0.8), ("down", 1.0, 0.5),
                         ("space", 0.1, 0.3), ("up", 1.5, 0.3)],
    "Gantry Crane Train": [("down", 1.3, 1.0), ("space", 0.1, 0.3), ("up", 1.5, 0.5),
                           ("down", 1.3, 0.8), ("space", 0.1, 0.3), ("up", 1.0, 0.3)],
    "Telescopic Crane Train": [("down", 0.5, 0.5), ("space", 0.1, 0.3), ("up", 0.6, 0.3), ("w", 2.0, 0.5),
                               ("s", 2.2, 0.5), ("down", 0.6, 0.5), ("space", 0.1, 0.3), ("up", 0.5, 0.3)],
    # The loader's hook clears its cab only with the boom out: extend, let the hook down onto
    # the log in front (long, since the hook still swings), take, lift, set down, let go, pull
    # the boom in.
    "Self Loading Crane": [("d", 1.8, 1.2), ("down", 1.5, 0.8), ("space", 0.1, 0.3), ("up", 1.5, 0.5),
                           ("down", 1.2, 0.8), ("space", 0.1, 0.3), ("up", 1.0, 0.3), ("a", 1.8, 0.3)],
    # The jib lowers its hook onto the container; take it, lift it with the boom, set it down.
    "Wharf Crane": [("s", 1.3, 0.8), ("space", 0.1, 0.3), ("w", 2.0, 0.5), ("s", 2.0, 0.8),
                    ("space", 0.1, 0.3), ("w", 1.0, 0.3)],
    # Water on at the wreck ahead until it is out, then off.
    "Firetruck": [("space", 0.1, 16.0), ("space", 0.1, 0.3)],
    # Climb, aim the cannon down at the wreck ahead, water on until it is out, then off.
    "Water Helicopter": [("w", 1.5, 0.3), ("down", 1.0, 0.3), ("space", 0.1, 15.5), ("space", 0.1, 0.3)],
    # Pour until the pit is full.
    "Cement Truck": [("space", 0.1, 5.0), ("space", 0.1, 0.3)],
    # The deck crane's hook over the quay: down onto the crate, take, lift, set down, let go.
    "Container Ship Hook": [("down", 1.1, 0.8), ("space", 0.1, 0.3), ("up", 1.2, 0.5),
                            ("down", 1.0, 0.8), ("space", 0.1, 0.3), ("up", 0.8, 0.3)],
}


# Steps between working the joints and driving off: the wrecking ball's boom goes up and its
# ball comes in, so the truck does not drag the ball along the road.
BEFORE_DRIVE = {"Wrekking Ball": [("w", 1.5, 0.3), ("up", 0.8, 0.5)]}

# How long each drive button is held (left, then right); ships are slow on their water, the
# barge is fast, and the mixer must not back into its pit.
DRIVE_SECONDS = {"Barge Boat": (0.5, 0.5), "Cement Truck": (1.2, 0.9)}


def solution():
    s = Script()
    s.note("The vehicle yard: switch to each vehicle in turn and work every control it shows.")
    s.at("click Canvas/Mission Box/mission box/close")
    s.wait(0.5)
    for i, kind in enumerate(k for k in KINDS if template_exists(k)):
        controls, joints = CATALOGUE[kind]["controls"], CATALOGUE[kind]["joints"]
        s.note(kind)
        if i > 0:
            s.tap("tab")
            s.wait(1.2)  # the camera glides over
        for key, held, gap in WORK.get(kind, []):
            s.hold(key, held, gap)
        if kind in FLYING:
            s.hold("w", 1.2)  # take off before flying about
        if controls["joystick"]:
            if joints[0] != "none":
                s.both_ways("w", "s")
            if joints[1] != "none":
                s.both_ways("d", "a")
        if controls["joint3_buttons"]:
            if kind in CABLES:
                s.hold("down", 0.8)
                s.hold("up", 0.8)
            else:
                s.both_ways("up", "down")
        for key, held, gap in BEFORE_DRIVE.get(kind, []):
            s.hold(key, held, gap)
        if controls["drive_buttons"]:
            default = 2.0 if kind in FLOATING else 1.2
            left, right = DRIVE_SECONDS.get(kind, (default, default))
            s.hold("left", left)
            s.hold("right", right)
        if kind in FLYING:
            s.hold("s", 1.0)
    s.wait(0.5)
    s.note("end")
    s.at("keyup left")
    return "\n".join(s.lines) + "\n"


def main():
    with open(os.path.join(ROOT, "assets", "scenes", "Vehicle_Yard.json"), "w", encoding="utf-8") as f:
        json.dump(scene(), f, indent=1, ensure_ascii=False)
        f.write("\n")
    with open(os.path.join(ROOT, "assets", "solutions", "Vehicle_Yard.txt"), "w", encoding="utf-8") as f:
        f.write(solution())


if __name__ == "__main__":
    main()
