#!/usr/bin/env python3
"""Writes the harbour's middle levels: Docks_Level_5 to Docks_Level_8 (assets/scenes/).

    tools/docks/harbour_levels.py            # all of them
    tools/docks/harbour_levels.py 6 8        # only these

Each level is a function below that lays out its quays, water, vehicles and props and gives
its texts in the eight languages (English, Portuguese, Spanish, German, Indonesian, Russian,
Korean, Japanese). The star bands (threestartime, twostartime) are kept from the file
already there, since tools/star_bands.py writes them from the recorded solution.
"""
import json
import os
import sys

ROOT = os.path.normpath(os.path.join(os.path.dirname(__file__), "..", ".."))
LANGS = ["english", "portugese", "spanish", "german", "indonesian", "russian", "korean", "japanese"]
HARBOUR_MASTER = "Sprites/Portraits/harbour_master"
SKY = "#7cc4ee"


def texts(prefix, words):
    """The eight per-language fields `<prefix><language>text` from a list of eight texts."""
    assert len(words) == 8, words
    return {f"{prefix}{lang}text": w for lang, w in zip(LANGS, words)}


def obj(template, name, pos, **extra):
    o = {"template": template, "name": name, "position": [pos[0], pos[1], 0]}
    o.update(extra)
    return o


def checkpoint(name, pos, target, number, words, **checks):
    fields = {"target": target, "checkpointnumber": number, "character": HARBOUR_MASTER}
    fields.update(texts("", words))
    fields.update(checks)
    return obj("Props/Checkpoint", name, pos, overrides=[{"path": ".", "type": "checkpoint_script", "fields": fields}])


def wall(name, x, top, bottom, width=0.52):
    """An invisible quay face where a drawn quay wall meets the water deeper than a quay end's
    post reaches: what the boats see of the wall the art shows."""
    return {"name": name, "position": [x, (top + bottom) / 2, 0], "layer": "Ground",
            "components": [{"type": "RigidBody", "kind": "static"},
                           {"type": "BoxCollider", "size": [width, top - bottom], "friction": 0.3}]}


def quay(name, x0, x1, y):
    """Quay pieces (20 wide) from x0 to x1 on the driving surface y."""
    out = []
    n = int(round((x1 - x0) / 20))
    for i in range(n):
        out.append(obj("Props/Docks/Docks Quay", f"{name} {i + 1}", (x0 + 10 + 20 * i, y)))
    return out


def level(number, vehicles, index, xmin, xmax, checkpoints, mission, game, extra_overrides=()):
    fields = {"vehicles": vehicles, "vehicleindex": index, "xmin": xmin, "xmax": xmax,
              "checkpoints": checkpoints, "leveltoload": f"Docks_Level_{number + 1}",
              "dockreward": True, "currentlevel": number, "rewardlevel": number + 1}
    fields.update(game)
    fields.update(kept_star_bands(number))
    ov = [{"path": "Main Camera", "type": "Camera", "fields": {"background": SKY}},
          {"path": "Main Camera", "type": "game_script", "fields": fields},
          {"path": "Canvas/Mission Box/mission box/character", "type": "Image", "fields": {"sprite": HARBOUR_MASTER}},
          {"path": "Canvas/Mission Box/mission box/mission text", "type": "Typewriter", "fields": texts("", mission)}]
    ov.extend(extra_overrides)
    return {"include": "Templates/Level", "overrides": ov}


def scene_path(number):
    return os.path.join(ROOT, "assets", "scenes", f"Docks_Level_{number}.json")


def kept_star_bands(number):
    try:
        with open(scene_path(number)) as f:
            old = json.load(f)
    except (OSError, ValueError):
        return {}
    for ov in old["objects"][0].get("overrides", []):
        if ov.get("path") == "Main Camera" and ov.get("type") == "game_script":
            return {k: ov["fields"][k] for k in ("threestartime", "twostartime") if k in ov["fields"]}
    return {}


def backdrop(x):
    return obj("Props/Docks/Docks Backdrop", "Docks Backdrop", (x, 0),
               comment="Last in the file: the scenery's physics bodies are made after the play's, "
                       "so the play runs exactly as it would without them.")


# ---------------------------------------------------------------------------------------------
# Docks_Level_6: the gantry crane on its high quay loads the barge moored in the berth beneath
# its runway; the crane stands frozen whenever the barge is the current vehicle.

def level_6():
    high = 2.0            # the crane quay's surface: crates there pass under the frame's legs
    runway = 3.0          # the runway beam the frame runs on, above the barge's wheelhouse
    crane_x = -2.0        # the rail's middle: the crates start under the spreader's hooks
    reach = 8.2           # how far the frame slides either way along its runway
    mission = [
        "Four crates go out by barge. Sail the barge left with the left button until it lies under "
        "the gantry crane, then press the switch button. Slide the crane with the joystick, lower "
        "and lift the spreader with the down and up buttons, and set the crates two by two on the "
        "deck with the hook button.",
        "Quatro caixotes saem de barcaça. Navegue a barcaça para a esquerda com o botão esquerdo até "
        "ficar sob o pórtico e aperte o botão de troca. Mova o guindaste com o joystick, baixe e "
        "suba o spreader com os botões para baixo e para cima e ponha os caixotes de dois em dois no "
        "convés com o botão do gancho.",
        "Cuatro cajas salen en barcaza. Navega con la barcaza a la izquierda con el botón izquierdo "
        "hasta quedar bajo la grúa pórtico y pulsa el botón de cambio. Mueve la grúa con el "
        "joystick, baja y sube el spreader con los botones de bajar y subir y deja las cajas de dos "
        "en dos en la cubierta con el botón del gancho.",
        "Vier Kisten gehen per Leichter raus. Fahre den Leichter mit der Links-Taste nach links "
        "unter den Portalkran und drücke die Wechsel-Taste. Fahre den Kran mit dem Joystick, senke "
        "und hebe den Spreader mit der Ab- und Auf-Taste und setze die Kisten mit der Haken-Taste "
        "paarweise an Deck.",
        "Empat peti dikirim dengan tongkang. Layarkan tongkang ke kiri dengan tombol kiri sampai "
        "berada di bawah derek gantri, lalu tekan tombol ganti. Geser derek dengan joystick, "
        "turunkan dan naikkan spreader dengan tombol bawah dan atas, dan taruh peti dua-dua di dek "
        "dengan tombol kait.",
        "Четыре ящика уходят на барже. Веди баржу влево левой кнопкой, пока она не встанет под "
        "козловым краном, и нажми кнопку смены. Двигай кран джойстиком, опускай и поднимай спредер "
        "кнопками вниз и вверх и ставь ящики по два на палубу кнопкой крюка.",
        "상자 네 개를 바지선으로 내보내요. 왼쪽 버튼으로 바지선을 갠트리 크레인 아래까지 몰고 전환 "
        "버튼을 누르세요. 조이스틱으로 크레인을 움직이고, 아래·위 버튼으로 스프레더를 내리고 올려 "
        "고리 버튼으로 상자를 두 개씩 갑판에 내려놓으세요.",
        "木箱を四つ、はしけで出荷する。左ボタンではしけを門型クレーンの下まで進め、切り替えボタンを"
        "押そう。ジョイスティックでクレーンを動かし、下・上ボタンでスプレッダーを上げ下げし、"
        "フックボタンで木箱を二つずつ甲板に載せよう。",
    ]
    loaded = [
        "All four crates are aboard! Reel the spreader up, switch to the barge and sail it right "
        "with the right button through the green gate.",
        "Os quatro caixotes estão a bordo! Recolha o spreader, troque para a barcaça e navegue para "
        "a direita com o botão direito pelo portão verde.",
        "¡Las cuatro cajas están a bordo! Sube el spreader, cambia a la barcaza y navega a la "
        "derecha con el botón derecho por la puerta verde.",
        "Alle vier Kisten sind an Bord! Hol den Spreader ein, wechsle zum Leichter und fahre mit der "
        "Rechts-Taste nach rechts durch das grüne Tor.",
        "Keempat peti sudah di atas! Naikkan spreader, ganti ke tongkang dan layarkan ke kanan "
        "dengan tombol kanan melewati gerbang hijau.",
        "Все четыре ящика на борту! Подними спредер, переключись на баржу и веди её вправо правой "
        "кнопкой через зелёные ворота.",
        "상자 네 개가 모두 실렸어요! 스프레더를 올리고 바지선으로 바꿔 오른쪽 버튼으로 초록색 문을 "
        "지나 오른쪽으로 가세요.",
        "木箱が四つとも積まれた！スプレッダーを巻き上げ、はしけに切り替えて、右ボタンで緑のゲートを"
        "くぐって右へ進もう。",
    ]
    gate = [
        "Well done, the crates are on their way!",
        "Muito bem, os caixotes estão a caminho!",
        "¡Bien hecho, las cajas van de camino!",
        "Gut gemacht, die Kisten sind unterwegs!",
        "Bagus, peti-peti sedang dalam perjalanan!",
        "Отлично, ящики в пути!",
        "잘했어요, 상자들이 출발했어요!",
        "よくやった、木箱は出発したぞ！",
    ]
    game = {"usegobjectsfilldetector": True, "intermediatefillbox": True,
            "useintermediatefillarrow": True, "filldirection": True,
            "usegametimer": False, "gametime": 300}
    game.update(texts("intermediatefillstring", loaded))
    objects = [level(6, ["Barge Boat", "Gantry Crane"], 0, -12, 26, ["Exit Gate"], mission, game)]
    objects.append(obj("Props/Docks/Docks Sea", "Docks Sea", (20, 0)))
    objects += quay("Crane Quay", -40, 0, high)
    objects.append(obj("Props/Docks/Quay End", "Crane Quay End", (0, high)))
    objects += quay("East Quay", 36, 56, 0)
    objects.append(obj("Props/Docks/Quay End", "East Quay End", (36, 0)))
    for i, x in enumerate((-12, -6, 0)):
        objects.append({"name": f"Runway Post {i + 1}", "position": [x, runway, 0],
                        "components": [{"type": "SpriteRenderer", "sprite": "Sprites/Props/docks/d6_runway_trestle",
                                        "size": [0.9, runway - high], "pivot": [0.5, 1.0], "sorting_order": 1}]})
    objects.append({"name": "Runway Trestle", "position": [crane_x + reach + 2.8, runway, 0],
                    "comment": "Carries the rail's end over the berth; it stands on the far side "
                               "of the water, behind the boats, so nothing sails into it.",
                    "components": [{"type": "SpriteRenderer", "sprite": "Sprites/Props/docks/d6_runway_trestle",
                                    "size": [1.4, runway + 1.0], "pivot": [0.5, 1.0], "sorting_order": -6}]})
    rail = 2 * (reach + 3.5)
    objects.append(obj("Vehicles/Gantry Crane", "Gantry Crane", (crane_x, runway),
                       components=[{"type": "Docks_Level_6"}],
                       comment="The runway beam stands behind the quay's loads and runs on over the "
                               "berth: the frame is held on it by its slider alone, its legs clear "
                               "of crates standing on the quay below.",
                       overrides=[{"path": "rail", "type": "BoxCollider", "fields": {"enabled": False}},
                                  {"path": "rail", "type": "SpriteRenderer",
                                   "fields": {"sorting_order": 2, "size": [rail, 0.3]}},
                                  {"path": "leg1", "type": "SliderJoint",
                                   "fields": {"lower_translation": -reach, "upper_translation": reach}}]))
    # Two pairs stacked between the legs, each pair under the spreader's two hooks.
    cargo = []
    for row in range(2):
        for i, x in enumerate((crane_x - 1, crane_x + 1)):
            name = f"Cargo {'ABCD'[2 * row + i]}"
            cargo.append(f"{name}/Crate")
            objects.append({"name": name, "position": [0, 0, 0],
                            "children": [obj("Props/Crate", "Crate", (x, high + 0.5 + row))]})
    objects.append(obj("Vehicles/Barge Boat", "Barge Boat", (20, -0.1)))
    objects.append({"name": "Barge Lane", "position": [18, 0, 0], "layer": "Trigger",
                    "comment": "The crates count as shipped while they ride on a barge deck "
                               "anywhere between the berth and the gate (not in the water, not "
                               "on the quay).",
                    "components": [{"type": "BoxCollider", "is_trigger": True, "size": [36, 1.9], "offset": [0, 1.6]},
                                   {"type": "fill_detector", "objects": cargo}]})
    objects.append(checkpoint("Exit Gate", (30, -0.6), "Barge Boat", 1, gate,
                              movevehicle=False, checkobjectsfilled=True, lastfunction=True))
    objects.append(backdrop(-40))
    return {"objects": objects}


# ---------------------------------------------------------------------------------------------
# Docks_Level_8: a wrecked container blocks the pier road; the demolition charge on top goes
# off when the wharf crane's hook touches it, the container (its part) goes with the blast, and
# the truck backs through the gap to the loading gate by the crane.

def level_8():
    crane_x = 0.0         # faces left: lowering the boom brings the hook down about 9 to its left
    charge_x = -9.1       # where the lowered hook comes down onto the wreck's top
    wall_x = charge_x - 2.3
    mission = [
        "A wrecked container blocks the pier road, with a demolition charge on top. Lower the "
        "wharf crane's boom with the joystick until the hook touches the charge. Then press the "
        "switch button and back the truck through the gap with the right button to the green gate.",
        "Um contêiner destruído bloqueia a estrada do píer, com uma carga de demolição em cima. "
        "Baixe a lança do guindaste do cais com o joystick até o gancho tocar a carga. Depois aperte "
        "o botão de troca e leve o caminhão de ré pela passagem com o botão direito até o portão "
        "verde.",
        "Un contenedor destrozado bloquea la carretera del muelle, con una carga de demolición "
        "encima. Baja la pluma de la grúa del muelle con el joystick hasta que el gancho toque la "
        "carga. Luego pulsa el botón de cambio y lleva el camión marcha atrás por el hueco con el "
        "botón derecho hasta la puerta verde.",
        "Ein Container-Wrack versperrt die Pierstraße, oben drauf eine Sprengladung. Senke den "
        "Ausleger des Hafenkrans mit dem Joystick, bis der Haken die Ladung berührt. Dann drücke "
        "die Wechsel-Taste und setze den Lkw mit der Rechts-Taste rückwärts durch die Lücke zum "
        "grünen Tor.",
        "Sebuah kontainer rusak menghalangi jalan dermaga, dengan bahan peledak di atasnya. "
        "Turunkan lengan derek dermaga dengan joystick sampai kaitnya menyentuh bahan peledak. Lalu "
        "tekan tombol ganti dan mundurkan truk lewat celah dengan tombol kanan ke gerbang hijau.",
        "Разбитый контейнер перегородил дорогу на пирсе, сверху лежит подрывной заряд. Опусти "
        "стрелу портового крана джойстиком, пока крюк не коснётся заряда. Потом нажми кнопку смены "
        "и сдай грузовиком задом через проход правой кнопкой к зелёным воротам.",
        "부서진 컨테이너 하나가 부두 길을 막고 있고, 그 위에 폭파 장약이 있어요. 조이스틱으로 부두 "
        "크레인의 붐을 내려 고리가 장약에 닿게 하세요. 그다음 전환 버튼을 누르고 오른쪽 버튼으로 "
        "트럭을 후진시켜 틈을 지나 초록색 문까지 가세요.",
        "壊れたコンテナが桟橋の道をふさいでいて、その上に解体用の爆薬がある。ジョイスティックで"
        "岸壁クレーンのブームを下げ、フックを爆薬に触れさせよう。それから切り替えボタンを押し、"
        "右ボタンでトラックをバックさせて、すき間から緑のゲートまで進もう。",
    ]
    gate = [
        "The road is clear. Good driving!",
        "A estrada está livre. Boa direção!",
        "La carretera está libre. ¡Buena conducción!",
        "Die Straße ist frei. Gut gefahren!",
        "Jalan sudah bersih. Bagus sekali!",
        "Дорога свободна. Отличная езда!",
        "길이 뚫렸어요. 운전 잘했어요!",
        "道が開いた。見事な運転だ！",
    ]
    game = {"usegametimer": False, "gametime": 300}
    objects = [level(8, ["Wharf Crane", "Container Truck"], 0, -30, -4, ["Loading Gate"], mission, game)]
    objects.append(obj("Props/Docks/Docks Sea", "Docks Sea", (0, 0)))
    objects += quay("Pier", -40, 40, 0)
    objects.append(obj("Props/Docks/Quay End", "Pier End", (-40, 0)))
    objects.append(obj("Vehicles/Wharf Crane", "Wharf Crane", (crane_x, 0)))
    objects.append(obj("Vehicles/Container Truck", "Container Truck", (-28.0, 0.02)))
    wreck = {"name": "wreck", "position": [wall_x - charge_x, -2.9, 0], "layer": "Ground",
             "comment": "The wrecked container goes when the charge on it has gone off.",
             "components": [{"type": "RigidBody", "kind": "static"},
                            {"type": "BoxCollider", "size": [6.0, 2.4], "offset": [0, 1.2], "friction": 0.7},
                            {"type": "SpriteRenderer", "sprite": "Sprites/Props/loads/container",
                             "size": [6.0, 2.4], "pivot": [0.5, 0], "sorting_order": 4},
                            {"type": "Docks_Level_8"}]}
    objects.append(obj("Props/Hazards/Explosive Crate (Level 13)", "Charge", (charge_x, 2.9),
                       comment="A demolition charge fixed on the wreck (kinematic, and named so that "
                               "no hook takes it): a tap of the crane's hook sets it off.",
                       overrides=[{"path": ".", "type": "RigidBody", "fields": {"kind": "kinematic"}},
                                  {"path": ".", "type": "impact_tower", "fields": {"impactvelocity": 1.0}}],
                       children=[wreck]))
    objects.append(checkpoint("Loading Gate", (-5, 0), "Container Truck", 1, gate, lastfunction=True))
    objects.append(backdrop(-40))
    return {"objects": objects}


LEVELS = {6: level_6, 8: level_8}


def main(argv):
    wanted = [int(a) for a in argv] or sorted(LEVELS)
    for n in wanted:
        with open(scene_path(n), "w") as f:
            json.dump(LEVELS[n](), f, indent=1, ensure_ascii=False)
            f.write("\n")
        print("wrote", os.path.relpath(scene_path(n), ROOT))


if __name__ == "__main__":
    main(sys.argv[1:])
