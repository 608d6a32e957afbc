#!/usr/bin/env python3
"""Writes harbour levels: Docks_Level_3 and Docks_Level_5 to Docks_Level_8 (assets/scenes/).

    tools/docks/harbour_levels.py            # all of them
    tools/docks/harbour_levels.py 3 8        # only these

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


def checkpoint(name, pos, target, number, words, comment=None, size=None, **checks):
    """A checkpoint gate; `size` (width, height) makes it a frame of that size standing on its root."""
    fields = {"target": target, "checkpointnumber": number, "character": HARBOUR_MASTER}
    fields.update(texts("", words))
    fields.update(checks)
    ov = [{"path": ".", "type": "checkpoint_script", "fields": fields}]
    if size:
        ov = [{"path": ".", "type": "BoxCollider", "fields": {"size": list(size), "offset": [0, size[1] / 2]}},
              {"path": ".", "type": "SpriteRenderer", "fields": {"size": list(size)}}] + ov
    extra = {"comment": comment} if comment else {}
    return obj("Props/Checkpoint", name, pos, overrides=ov, **extra)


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


def gantry_on_runway(crane_x, reach, runway, ground, posts=(), cable=None):
    """The gantry crane on a runway beam at height `runway` that runs on over the berth: the
    beam is drawn behind the loads (its own collider is off) and the frame is held on it by its
    slider alone, so crates standing below the beam pass under the frame's legs. Posts carry the
    beam over the quay at `ground`; a trestle on the far side of the water carries its right end."""
    out = []
    for i, x in enumerate(posts):
        out.append({"name": f"Runway Post {i + 1}", "position": [x, runway, 0],
                    "components": [{"type": "SpriteRenderer", "sprite": "Sprites/Props/docks/d6_runway_trestle",
                                    "size": [0.9, runway - ground], "pivot": [0.5, 1.0], "sorting_order": 1}]})
    out.append({"name": "Runway Trestle", "position": [crane_x + reach + 2.8, runway, 0],
                "comment": "Carries the rail's end over the berth; it stands on the far side "
                           "of the water, behind the boats, so nothing sails into it.",
                "components": [{"type": "SpriteRenderer", "sprite": "Sprites/Props/docks/d6_runway_trestle",
                                "size": [1.4, runway + 1.0], "pivot": [0.5, 1.0], "sorting_order": -6}]})
    rail = 2 * (reach + 3.5)
    out.append(obj("Vehicles/Gantry Crane", "Gantry Crane", (crane_x, runway),
                   components=[{"type": "Docks_Level_6"}],
                   comment="The runway beam stands behind the loads and runs on over the berth: "
                           "the frame is held on it by its slider alone, its legs clear of crates "
                           "standing below the beam.",
                   overrides=[{"path": "rail", "type": "BoxCollider", "fields": {"enabled": False}},
                              {"path": "rail", "type": "SpriteRenderer",
                               "fields": {"sorting_order": 2, "size": [rail, 0.3]}},
                              {"path": "leg1", "type": "SliderJoint",
                               "fields": {"lower_translation": -reach, "upper_translation": reach}}]
                   + ([{"path": "body", "type": "linerendererclass", "fields": {"maxlength": cable}}] if cable else [])))
    return out


def crates(names, spots):
    """Crates (each named "Crate", which the hooks take) under parents of their own, so a fill
    zone can list them by path."""
    out, paths = [], []
    for name, (x, y) in zip(names, spots):
        paths.append(f"{name}/Crate")
        out.append({"name": name, "position": [0, 0, 0], "children": [obj("Props/Crate", "Crate", (x, y))]})
    return out, paths


def high_berth(high, east):
    """The berth's two sides: the crane's high quay west of x = 0 (its surface at `high`) and
    the low east quay from `east` on, whose corner post closes the water."""
    return (quay("Crane Quay", -40, 0, high) + [obj("Props/Docks/Quay End", "Crane Quay End", (0, high))]
            + quay("East Quay", east, east + 20, 0) + [obj("Props/Docks/Quay End", "East Quay End", (east, 0))])


def barge_and_lane(barge_x, lane_x, lane_width, gate_x, cargo, gate_words, lane_comment):
    """The barge, the lane over the water where its deck carries the cargo (the level's fill
    zone: deck height only, so crates in the water or on a quay do not count) and the exit gate
    that lets the barge pass once the cargo is aboard."""
    return [obj("Vehicles/Barge Boat", "Barge Boat", (barge_x, -0.1)),
            {"name": "Barge Lane", "position": [lane_x, 0, 0], "layer": "Trigger", "comment": lane_comment,
             "components": [{"type": "BoxCollider", "is_trigger": True, "size": [lane_width, 1.9], "offset": [0, 1.6]},
                            {"type": "fill_detector", "objects": cargo}]},
            checkpoint("Exit Gate", (gate_x, -0.6), "Barge Boat", 1, gate_words,
                       movevehicle=False, checkobjectsfilled=True, lastfunction=True)]


# ---------------------------------------------------------------------------------------------
# Docks_Level_3: a lifeboat has broken loose at the far end of a long basin. The tug (mirrored,
# so it pushes bow first to the right) shoves it the length of the basin into the zone under the
# crane ship's jib; then the switch button hands over to the crane ship, whose hook takes the
# boat's bollard and reels it up into the frame (the ship objective).

def level_3():
    west_end, east_end = -84.5, 26.5   # the basin's quay ends
    ship_x = east_end - 6.0
    mission = [
        "A lifeboat has broken loose at the far end of the basin! Sail the tug right with the right "
        "button and push the boat all the way to our crane ship, into the green zone under its hook.",
        "Um bote salva-vidas se soltou no fundo da bacia! Leve o rebocador para a direita com o botão "
        "direito e empurre o bote até o nosso navio-guindaste, para a zona verde sob o gancho.",
        "¡Un bote salvavidas se ha soltado al fondo de la dársena! Lleva el remolcador a la derecha con "
        "el botón derecho y empuja el bote hasta nuestro buque grúa, a la zona verde bajo su gancho.",
        "Am Ende des Beckens hat sich ein Rettungsboot losgerissen! Fahr den Schlepper mit der "
        "Rechts-Taste nach rechts und schieb das Boot bis zu unserem Kranschiff, in die grüne Zone "
        "unter seinem Haken.",
        "Sebuah sekoci terlepas di ujung kolam pelabuhan! Jalankan kapal tunda ke kanan dengan tombol "
        "kanan dan dorong sekoci sampai ke kapal derek kita, ke zona hijau di bawah kaitnya.",
        "В дальнем конце бассейна сорвалась спасательная шлюпка! Веди буксир вправо правой кнопкой и "
        "толкай шлюпку до нашего судна с краном, в зелёную зону под его крюком.",
        "항구 끝에서 구명정 하나가 풀려 버렸어요! 오른쪽 버튼으로 예인선을 오른쪽으로 몰아 구명정을 "
        "우리 크레인선까지, 갈고리 아래 초록색 구역으로 밀어 주세요.",
        "港の奥で救命ボートが外れてしまった！右ボタンでタグボートを右へ進め、ボートをクレーン船の"
        "フックの下、緑のゾーンまで押していこう。",
    ]
    lift = [
        "Well pushed! Press the switch button to take the crane ship. Lower the hook with the down "
        "button, take the boat's bollard with the hook button when it turns green, then reel the boat "
        "up with the up button into the green frame.",
        "Bem empurrado! Aperte o botão de troca para pegar o navio-guindaste. Baixe o gancho com o "
        "botão para baixo, pegue o cabeço do bote com o botão do gancho quando ficar verde e suba o "
        "bote com o botão para cima até a moldura verde.",
        "¡Bien empujado! Pulsa el botón de cambio para tomar el buque grúa. Baja el gancho con el "
        "botón de bajar, toma el noray del bote con el botón del gancho cuando se ponga verde y sube "
        "el bote con el botón de subir hasta el marco verde.",
        "Gut geschoben! Drück die Wechsel-Taste, um das Kranschiff zu nehmen. Senke den Haken mit der "
        "Ab-Taste, nimm den Poller des Boots mit der Haken-Taste, sobald sie grün wird, und hol das "
        "Boot mit der Auf-Taste hoch in den grünen Rahmen.",
        "Dorongan bagus! Tekan tombol ganti untuk memakai kapal derek. Turunkan kait dengan tombol "
        "turun, ambil bolder sekoci dengan tombol kait saat berubah hijau, lalu tarik sekoci ke atas "
        "dengan tombol naik sampai masuk bingkai hijau.",
        "Отлично дотолкал! Нажми кнопку смены, чтобы взять судно с краном. Опусти крюк кнопкой вниз, "
        "возьми кнехт шлюпки кнопкой крюка, когда она станет зелёной, и подними шлюпку кнопкой вверх "
        "в зелёную рамку.",
        "잘 밀었어요! 전환 버튼을 눌러 크레인선으로 바꾸세요. 아래 버튼으로 갈고리를 내리고, 갈고리 "
        "버튼이 초록색이 되면 눌러 구명정의 계선주를 잡은 뒤, 위 버튼으로 초록색 틀 안까지 끌어올리세요.",
        "よく押した！切り替えボタンでクレーン船に替えよう。下ボタンでフックを下ろし、フックボタンが"
        "緑になったら押してボートのビットをつかみ、上ボタンで緑の枠まで巻き上げよう。",
    ]
    # The zone lies far off at the start: the hint arrow points the way.
    game = {"usegametimer": False, "gametime": 300, "useintermediatepersonalarrow": True, "personaldirection": True}
    objects = [level(3, ["Tug Boat", "Container Ship Hook"], 0, -76, ship_x - 0.5, ["Tow Zone", "Lift Frame"], mission, game)]
    objects.append(obj("Props/Docks/Docks Sea", "Docks Sea", (-30, 0)))
    objects += quay("West Quay", west_end - 40, west_end, 0)
    objects.append(obj("Props/Docks/Quay End", "West Quay End", (west_end, 0)))
    objects.append(obj("Props/Docks/Quay End", "East Quay End", (east_end, 0)))
    objects += quay("East Quay", east_end, east_end + 40, 0)
    objects.append(obj("Vehicles/Tug Boat", "Tug Boat", (-79, -0.28), scale=[-1, 1, 1],
                       comment="Mirrored: its bow faces right, the way it pushes the lifeboat."))
    objects.append(obj("Props/Machinery/Lifeboat", "Lifeboat", (-67, -0.6),
                       comment="Adrift: it creeps on towards the west quay until the tug meets it.",
                       overrides=[{"path": "hull", "type": "RigidBody", "fields": {"velocity": [-0.3, 0], "linear_damping": 0.02}},
                                  {"path": "Tug Boat Holder", "type": "RigidBody", "fields": {"velocity": [-0.3, 0], "linear_damping": 0.02}}]))
    objects.append(obj("Vehicles/Container Ship Hook", "Container Ship Hook", (ship_x, 0.45),
                       overrides=[{"path": "body", "type": "Ship_hooked", "fields": {"enabled": True}}]))
    objects.append(checkpoint("Tow Zone", (ship_x - 7.9, -0.6), "Lifeboat", 1, mission, visible=True,
                              comment="The water under the crane ship's jib: the lifeboat passes it "
                                      "when the tug has pushed it there.",
                              size=[3.0, 3.0]))
    objects.append(checkpoint("Lift Frame", (ship_x - 6.2, 2.6), "Lifeboat", 2, lift, visible=False,
                              movevehicle=False, checkshiphooked=True, lastfunction=True,
                              comment="A frame of light under the jib: the lifeboat, hooked, passes "
                                      "it when it is reeled up clear of the water.",
                              size=[3.0, 3.0]))
    objects.append(backdrop(-74))
    return {"objects": objects}


# ---------------------------------------------------------------------------------------------
# Docks_Level_5: a road crosses the ship canal on a low viaduct with a bascule span. The container
# ship passes under the viaduct's thin decks but not under the bridge's leaf, whose deck hangs
# lower: open the bridge for the ship, then close it for the truck.

def viaduct(name, x0, x1, road):
    """A thin road deck over the canal from x0 to x1, its surface at `road`, on columns that
    stand on the far side of the water (behind the boats)."""
    out = [{"name": name, "position": [(x0 + x1) / 2, road, 0], "layer": "Ground",
            "components": [{"type": "EdgeCollider", "points": [[(x1 - x0) / 2, 0], [-(x1 - x0) / 2, 0]],
                            "friction": 0.9}],
            "children": [{"name": "deck", "position": [0, 0, 0],
                          "components": [{"type": "SpriteRenderer", "sprite": "Sprites/Props/docks/d5_viaduct_deck",
                                          "size": [x1 - x0, 0.6], "pivot": [0.5, 1.0], "sorting_order": 21}]}]}]
    n = max(1, int(round((x1 - x0) / 10)))
    for i in range(n):
        x = x0 + (x1 - x0) * (i + 0.5) / n
        out.append({"name": f"{name} Column {i + 1}", "position": [x, road - 0.6, 0],
                    "components": [{"type": "SpriteRenderer", "sprite": "Sprites/Props/docks/d6_runway_trestle",
                                    "size": [1.2, 4.0], "pivot": [0.5, 1.0], "sorting_order": -6}]})
    return out


def level_5():
    road = 2.2            # the viaduct's road, 0.25 above the ship's bridge house
    sea = -1.75           # the canal's water surface is 0.6 below this
    west, east = -22.0, 30.0   # the canal's ends, where the road runs on over solid quays
    mission = [
        "The ship must pass the bridge! Push the joystick up to lift the bascule bridge high. Then "
        "press the switch button and sail the container ship left with the left button, under the "
        "bridge to its gate.",
        "O navio precisa passar a ponte! Empurre o joystick para cima para levantar bem a ponte "
        "basculante. Depois aperte o botão de troca e navegue o porta-contêineres para a esquerda "
        "com o botão esquerdo, sob a ponte, até o portão.",
        "¡El barco tiene que pasar el puente! Empuja el joystick hacia arriba para levantar bien el "
        "puente basculante. Luego pulsa el botón de cambio y navega con el portacontenedores a la "
        "izquierda con el botón izquierdo, bajo el puente, hasta su puerta.",
        "Das Schiff muss durch die Brücke! Drück den Joystick nach oben, bis die Klappbrücke hoch "
        "steht. Dann drücke die Wechsel-Taste und fahre das Containerschiff mit der Links-Taste "
        "unter der Brücke hindurch zu seinem Tor.",
        "Kapal harus melewati jembatan! Dorong joystick ke atas untuk mengangkat jembatan angkat "
        "tinggi-tinggi. Lalu tekan tombol ganti dan layarkan kapal kontainer ke kiri dengan tombol "
        "kiri, di bawah jembatan, ke gerbangnya.",
        "Судну нужно пройти под мостом! Толкни джойстик вверх и подними разводной мост повыше. "
        "Потом нажми кнопку смены и веди контейнеровоз влево левой кнопкой под мостом к его воротам.",
        "배가 다리를 지나가야 해요! 조이스틱을 위로 밀어 도개교를 높이 들어 올리세요. 그다음 전환 "
        "버튼을 누르고 왼쪽 버튼으로 컨테이너선을 다리 아래로 몰아 문까지 가세요.",
        "船が橋を通るぞ！ジョイスティックを上に倒して跳ね橋を高く上げよう。それから切り替えボタンを"
        "押し、左ボタンでコンテナ船を左へ進めて、橋の下をくぐってゲートまで行こう。",
    ]
    through = [
        "The ship is through! Press the switch button to take the bridge and lower it with the "
        "joystick down, then switch to the truck and drive it left over the bridge to the green gate.",
        "O navio passou! Aperte o botão de troca para pegar a ponte e abaixe-a com o joystick para "
        "baixo; depois troque para o caminhão e leve-o para a esquerda pela ponte até o portão verde.",
        "¡El barco ha pasado! Pulsa el botón de cambio para tomar el puente y bájalo con el joystick "
        "hacia abajo; luego cambia al camión y llévalo a la izquierda por el puente hasta la puerta "
        "verde.",
        "Das Schiff ist durch! Wechsle mit der Wechsel-Taste zur Brücke und senke sie mit dem "
        "Joystick nach unten, dann wechsle zum Lkw und fahre ihn nach links über die Brücke zum "
        "grünen Tor.",
        "Kapal sudah lewat! Tekan tombol ganti untuk memegang jembatan dan turunkan dengan joystick "
        "ke bawah, lalu ganti ke truk dan kemudikan ke kiri melewati jembatan ke gerbang hijau.",
        "Судно прошло! Нажми кнопку смены, чтобы взять мост, и опусти его джойстиком вниз, потом "
        "переключись на грузовик и веди его влево через мост к зелёным воротам.",
        "배가 지나갔어요! 전환 버튼으로 다리를 골라 조이스틱을 아래로 당겨 내리고, 트럭으로 바꿔 "
        "왼쪽으로 다리를 건너 초록색 문까지 가세요.",
        "船が通り抜けた！切り替えボタンで跳ね橋を選んでジョイスティックを下に倒して下ろし、"
        "トラックに切り替えて左へ橋を渡り、緑のゲートまで走ろう。",
    ]
    done = [
        "Ship through, truck across. The harbour runs like clockwork!",
        "Navio passou, caminhão atravessou. O porto funciona como um relógio!",
        "Barco pasado, camión al otro lado. ¡El puerto funciona como un reloj!",
        "Schiff durch, Lkw drüben. Der Hafen läuft wie ein Uhrwerk!",
        "Kapal lewat, truk menyeberang. Pelabuhan berjalan lancar!",
        "Судно прошло, грузовик проехал. Порт работает как часы!",
        "배는 지나가고 트럭은 건넜어요. 항구가 시계처럼 돌아가네요!",
        "船は通過、トラックも渡った。港は時計のように動いているぞ！",
    ]
    game = {"usegametimer": False, "gametime": 300}
    objects = [level(5, ["Bascule Bridge", "Container Ship", "Container Truck"], 0, -14, 20,
                     ["Ship Gate", "Truck Gate"], mission, game)]
    objects.append(obj("Props/Docks/Docks Sea", "Docks Sea", (4, sea)))
    objects += quay("West Quay", west - 40, west, road)
    objects.append(obj("Props/Docks/Quay End", "West Quay End", (west, road)))
    objects += quay("East Quay", east, east + 40, road)
    objects.append(obj("Props/Docks/Quay End", "East Quay End", (east, road)))
    objects += viaduct("West Viaduct", west, 0, road)
    objects += viaduct("East Viaduct", 8, east, road)
    objects.append(obj("Vehicles/Bascule Bridge", "Bascule Bridge", (0, road),
                       comment="The pier stands on the far side of the canal: drawn behind the "
                               "ship, with no collider of its own (the viaduct carries the road up "
                               "to the hinge).",
                       overrides=[{"path": "pier", "type": "BoxCollider", "fields": {"enabled": False}},
                                  {"path": "pier", "type": "SpriteRenderer", "fields": {"sorting_order": -6}}]))
    objects.append(obj("Vehicles/Container Ship", "Container Ship", (15.5, sea - 0.6 + 0.9)))
    objects.append(obj("Vehicles/Container Truck", "Container Truck", (18, road + 0.02)))
    objects.append(checkpoint("Ship Gate", (-16, sea - 0.6), "Container Ship", 1, mission, visible=True))
    objects.append(checkpoint("Truck Gate", (-14, road), "Container Truck", 2, through,
                              visible=False, lastfunction=True))
    objects.append(backdrop(-40) | {"position": [-40, sea, 0]})
    return {"objects": objects}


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
    objects += high_berth(high, 36)
    objects += gantry_on_runway(crane_x, reach, runway, high, posts=(-12, -6, 0))
    # Two pairs stacked between the legs, each pair under the spreader's two hooks.
    more, cargo = crates(["Cargo A", "Cargo B", "Cargo C", "Cargo D"],
                         [(crane_x - 1, high + 0.5), (crane_x + 1, high + 0.5),
                          (crane_x - 1, high + 1.5), (crane_x + 1, high + 1.5)])
    objects += more
    objects += barge_and_lane(20, 18, 36, 30, cargo, gate,
                              "The crates count as shipped while they ride on a barge deck "
                              "anywhere between the berth and the gate (not in the water, not "
                              "on the quay).")
    objects.append(backdrop(-40))
    return {"objects": objects}


# ---------------------------------------------------------------------------------------------
# Docks_Level_7: a wrecked barge settles into the berth under the gantry's runway with four crates
# on its deck; against the clock, the barge moors bow to the wreck, the crane moves the crates
# across two by two and the barge takes them out.

def level_7():
    high = 2.0
    runway = 3.0
    crane_x = 9.3         # between the wreck and the barge's deck
    reach = 8.2
    wreck_x = 5.3         # the wreck lies moored off the high quay, clear of its edge
    mission = [
        "That wreck is sinking with four crates on board, and the clock is running! Sail the barge "
        "left with the left button until its bow touches the wreck, then press the switch button. "
        "With the gantry crane (joystick, down and up buttons, hook button), move the crates two by "
        "two onto the barge.",
        "Aquele casco está afundando com quatro caixotes a bordo, e o relógio está correndo! Navegue "
        "a barcaça para a esquerda com o botão esquerdo até a proa tocar o casco e aperte o botão de "
        "troca. Com o pórtico (joystick, botões para baixo e para cima, botão do gancho), passe os "
        "caixotes de dois em dois para a barcaça.",
        "¡Ese casco se hunde con cuatro cajas a bordo, y el reloj corre! Navega con la barcaza a la "
        "izquierda con el botón izquierdo hasta que la proa toque el casco y pulsa el botón de "
        "cambio. Con la grúa pórtico (joystick, botones de bajar y subir, botón del gancho), pasa las "
        "cajas de dos en dos a la barcaza.",
        "Das Wrack sinkt mit vier Kisten an Bord, und die Uhr läuft! Fahre den Leichter mit der "
        "Links-Taste nach links, bis sein Bug das Wrack berührt, und drücke die Wechsel-Taste. Setze "
        "die Kisten mit dem Portalkran (Joystick, Ab- und Auf-Taste, Haken-Taste) paarweise auf den "
        "Leichter.",
        "Bangkai itu tenggelam dengan empat peti di atasnya, dan waktu terus berjalan! Layarkan "
        "tongkang ke kiri dengan tombol kiri sampai haluannya menyentuh bangkai, lalu tekan tombol "
        "ganti. Dengan derek gantri (joystick, tombol bawah dan atas, tombol kait), pindahkan peti "
        "dua-dua ke tongkang.",
        "Этот остов тонет с четырьмя ящиками на борту, а время идёт! Веди баржу влево левой кнопкой, "
        "пока её нос не коснётся остова, и нажми кнопку смены. Козловым краном (джойстик, кнопки "
        "вниз и вверх, кнопка крюка) перенеси ящики по два на баржу.",
        "저 난파선이 상자 네 개를 실은 채 가라앉고 있고, 시간이 흐르고 있어요! 왼쪽 버튼으로 바지선을 "
        "몰아 뱃머리가 난파선에 닿게 하고 전환 버튼을 누르세요. 갠트리 크레인(조이스틱, 아래·위 버튼, "
        "고리 버튼)으로 상자를 두 개씩 바지선에 옮기세요.",
        "あの難破船が木箱を四つ載せたまま沈んでいく、時間がないぞ！左ボタンではしけを進めて船首を"
        "難破船に付け、切り替えボタンを押そう。門型クレーン（ジョイスティック、下・上ボタン、"
        "フックボタン）で木箱を二つずつはしけに移そう。",
    ]
    saved = [
        "All four crates are saved! Reel the spreader up, switch to the barge and sail it right with "
        "the right button through the green gate before the time runs out.",
        "Os quatro caixotes estão salvos! Recolha o spreader, troque para a barcaça e navegue para a "
        "direita com o botão direito pelo portão verde antes que o tempo acabe.",
        "¡Las cuatro cajas están a salvo! Sube el spreader, cambia a la barcaza y navega a la derecha "
        "con el botón derecho por la puerta verde antes de que se acabe el tiempo.",
        "Alle vier Kisten sind gerettet! Hol den Spreader ein, wechsle zum Leichter und fahre mit der "
        "Rechts-Taste durch das grüne Tor, bevor die Zeit abläuft.",
        "Keempat peti selamat! Naikkan spreader, ganti ke tongkang dan layarkan ke kanan dengan "
        "tombol kanan melewati gerbang hijau sebelum waktu habis.",
        "Все четыре ящика спасены! Подними спредер, переключись на баржу и веди её правой кнопкой "
        "через зелёные ворота, пока не вышло время.",
        "상자 네 개를 모두 구했어요! 스프레더를 올리고 바지선으로 바꿔 시간이 다 되기 전에 오른쪽 "
        "버튼으로 초록색 문을 지나가세요.",
        "木箱は四つとも無事だ！スプレッダーを巻き上げ、はしけに切り替えて、時間切れになる前に右ボタンで"
        "緑のゲートをくぐろう。",
    ]
    gate = [
        "Every crate saved, and in time. Fine work!",
        "Todos os caixotes salvos, e a tempo. Belo trabalho!",
        "Todas las cajas salvadas, y a tiempo. ¡Buen trabajo!",
        "Alle Kisten gerettet, und rechtzeitig. Gute Arbeit!",
        "Semua peti selamat, tepat waktu. Kerja bagus!",
        "Все ящики спасены, и вовремя. Отличная работа!",
        "상자를 모두 제때 구했어요. 훌륭해요!",
        "木箱は全部、時間内に救えた。見事だ！",
    ]
    game = {"usegobjectsfilldetector": True, "intermediatefillbox": True,
            "useintermediatefillarrow": True, "filldirection": True,
            "usegametimer": True, "gametime": 90,
            # The wreck lies off screen at the start: point the way to it.
            "useintermediatepersonalarrow": True, "personaldirection": False}
    game.update(texts("intermediatefillstring", saved))
    objects = [level(7, ["Barge Boat", "Gantry Crane"], 0, -6, 30, ["Exit Gate"], mission, game)]
    objects.append(obj("Props/Docks/Docks Sea", "Docks Sea", (20, 0)))
    objects += high_berth(high, 44)
    # A longer cable, so the spreader still reaches the crates as the wreck settles.
    objects += gantry_on_runway(crane_x, reach, runway, high, posts=(-2.5,), cable=9)
    objects.append(obj("Props/Machinery/Sinking Barge", "Wreck", (wreck_x, -0.1),
                       comment="Settles 0.015 a second: its deck is awash in about half a minute.",
                       overrides=[{"path": ".", "type": "barge_sinking", "fields": {"decrementy": 0.015}}]))
    deck = -0.1
    more, cargo = crates(["Cargo A", "Cargo B", "Cargo C", "Cargo D"],
                         [(2.6, deck + 0.5), (4.6, deck + 0.5), (5.9, deck + 0.5), (7.9, deck + 0.5)])
    objects += more
    objects += barge_and_lane(30, 26, 34, 38, cargo, gate,
                              "The crates count as saved while they ride on the barge's deck "
                              "anywhere between the wreck and the gate (not in the water, not "
                              "on the wreck).")
    objects.append(backdrop(-40))
    return {"objects": objects}


# ---------------------------------------------------------------------------------------------
# Docks_Level_8: a wrecked container blocks the pier road; the demolition charge on top goes
# off when the wharf crane's hook touches it, and the container (its part) goes with the blast.
# The flatbed truck backs through the gap into the bay under the crane, the crane takes a crate
# of spare parts off the loading gallery over the road and sets it on the truck's bed, and the
# truck drives it back along the pier to the ferry gate.

def level_8():
    crane_x = 0.0         # faces left: lowering the boom brings the hook down about 9 to its left
    charge_x = -9.1       # where the lowered hook comes down onto the wreck's top
    wall_x = charge_x - 2.3
    gallery_x, gallery_top = -6.1, 5.2   # under the hook with the boom raised and the jib lowered
    mission = [
        "A wrecked container blocks the pier road, with a demolition charge on top. Lower the "
        "wharf crane's boom with the joystick down until the hook touches the charge. Then press the "
        "switch button and back the truck with the right button into the green bay under the crane.",
        "Um contêiner destruído bloqueia a estrada do píer, com uma carga de demolição em cima. "
        "Baixe a lança do guindaste do cais com o joystick para baixo até o gancho tocar a carga. Depois aperte "
        "o botão de troca e leve o caminhão de ré com o botão direito até a baia verde sob o guindaste.",
        "Un contenedor destrozado bloquea la carretera del muelle, con una carga de demolición "
        "encima. Baja la pluma de la grúa del muelle con el joystick hacia abajo hasta que el gancho toque la "
        "carga. Luego pulsa el botón de cambio y lleva el camión marcha atrás con el botón derecho "
        "hasta la bahía verde bajo la grúa.",
        "Ein Container-Wrack versperrt die Pierstraße, oben drauf eine Sprengladung. Senke den "
        "Ausleger des Hafenkrans mit dem Joystick nach unten, bis der Haken die Ladung berührt. Dann drücke "
        "die Wechsel-Taste und setze den Lkw mit der Rechts-Taste rückwärts in die grüne Bucht "
        "unter dem Kran.",
        "Sebuah kontainer rusak menghalangi jalan dermaga, dengan bahan peledak di atasnya. "
        "Turunkan lengan derek dermaga dengan joystick ke bawah sampai kaitnya menyentuh bahan peledak. Lalu "
        "tekan tombol ganti dan mundurkan truk dengan tombol kanan ke teluk hijau di bawah derek.",
        "Разбитый контейнер перегородил дорогу на пирсе, сверху лежит подрывной заряд. Опусти "
        "стрелу портового крана джойстиком вниз, пока крюк не коснётся заряда. Потом нажми кнопку смены "
        "и сдай грузовиком задом правой кнопкой в зелёный отсек под краном.",
        "부서진 컨테이너 하나가 부두 길을 막고 있고, 그 위에 폭파 장약이 있어요. 조이스틱을 아래로 밀어 부두 "
        "크레인의 붐을 내려 고리가 장약에 닿게 하세요. 그다음 전환 버튼을 누르고 오른쪽 버튼으로 "
        "트럭을 후진시켜 크레인 아래 초록색 자리까지 가세요.",
        "壊れたコンテナが桟橋の道をふさいでいて、その上に解体用の爆薬がある。ジョイスティックを下に倒して"
        "岸壁クレーンのブームを下げ、フックを爆薬に触れさせよう。それから切り替えボタンを押し、"
        "右ボタンでトラックをクレーンの下の緑の場所までバックさせよう。",
    ]
    load = [
        "Now switch to the crane. Joystick up raises the boom, left lowers the jib: take the crate "
        "on the gallery with the hook button, lower it onto the truck's bed with the joystick and let go.",
        "Agora troque para o guindaste. Joystick para cima ergue a lança, para a esquerda baixa a "
        "ponta: pegue a caixa na galeria com o botão do gancho, baixe-a na carroceria do caminhão com "
        "o joystick e solte.",
        "Ahora cambia a la grúa. Joystick arriba sube la pluma, a la izquierda baja el brazo: toma "
        "la caja de la galería con el botón del gancho, bájala a la plataforma del camión con el "
        "joystick y suéltala.",
        "Jetzt wechsle zum Kran. Joystick hoch hebt den Ausleger, links senkt den Ausleger-Arm: nimm "
        "die Kiste auf der Galerie mit der Haken-Taste, senk sie mit dem Joystick auf die Ladefläche "
        "des Lkw und lass los.",
        "Sekarang ganti ke derek. Joystick atas menaikkan lengan, kiri menurunkan ujungnya: ambil "
        "peti di galeri dengan tombol kait, turunkan ke bak truk dengan joystick lalu lepaskan.",
        "Теперь переключись на кран. Джойстик вверх поднимает стрелу, влево опускает хобот: возьми "
        "ящик с галереи кнопкой крюка, опусти его джойстиком на кузов грузовика и отпусти.",
        "이제 크레인으로 바꾸세요. 조이스틱 위는 붐을 올리고, 왼쪽은 끝 팔을 내려요. 갈고리 버튼으로 "
        "갤러리의 상자를 잡고, 조이스틱으로 트럭 짐칸에 내려놓은 뒤 놓으세요.",
        "今度はクレーンに替えよう。ジョイスティック上でブームが上がり、左でジブが下がる。フックボタンで"
        "ギャラリーの木箱をつかみ、ジョイスティックでトラックの荷台に下ろして放そう。",
    ]
    aboard = [
        "The crate is aboard! Switch to the truck and drive it left with the left button to the ferry gate.",
        "A caixa está a bordo! Troque para o caminhão e leve-o para a esquerda com o botão esquerdo "
        "até o portão da balsa.",
        "¡La caja está cargada! Cambia al camión y llévalo a la izquierda con el botón izquierdo "
        "hasta la puerta del ferri.",
        "Die Kiste ist drauf! Wechsle zum Lkw und fahr ihn mit der Links-Taste nach links zum Fährtor.",
        "Peti sudah dimuat! Ganti ke truk dan jalankan ke kiri dengan tombol kiri ke gerbang feri.",
        "Ящик погружен! Переключись на грузовик и веди его влево левой кнопкой к воротам парома.",
        "상자를 실었어요! 트럭으로 바꾸고 왼쪽 버튼으로 왼쪽 페리 문까지 몰고 가세요.",
        "木箱を積んだ！トラックに替えて、左ボタンでフェリーのゲートまで左へ走らせよう。",
    ]
    game = {"usegametimer": False, "gametime": 300, "usegobjectsfilldetector": True,
            "intermediatefillbox": True, "useintermediatefillarrow": True, "filldirection": False}
    game.update(texts("intermediatefillstring", aboard))
    objects = [level(8, ["Wharf Crane", "Container Truck"], 0, -50, -4, ["Loading Bay", "Ferry Gate"], mission, game)]
    objects.append(obj("Props/Docks/Docks Sea", "Docks Sea", (-20, 0)))
    objects += quay("Pier", -80, 40, 0)
    objects.append(obj("Props/Docks/Quay End", "Pier End", (-80, 0)))
    objects.append(obj("Vehicles/Wharf Crane", "Wharf Crane", (crane_x, 0)))
    objects.append(obj("Props/Docks/D4 Flatbed Truck", "Container Truck", (-44.0, 0),
                       overrides=[{"path": "body/zone", "type": "fill_detector", "fields": {"objects": ["Cargo/Crate"]}}]))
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
    objects.append({"name": "Loading Gallery", "position": [gallery_x, gallery_top, 0], "layer": "Ground",
                    "comment": "A loading gallery over the road on a post behind it: the truck passes "
                               "under its deck, the crate waits on top.",
                    "components": [{"type": "RigidBody", "kind": "static"},
                                   {"type": "BoxCollider", "size": [2.0, 0.6], "offset": [0, -0.3], "friction": 0.8},
                                   {"type": "SpriteRenderer", "sprite": "Sprites/Props/docks/d5_viaduct_deck",
                                    "size": [2.0, 0.6], "pivot": [0.5, 1.0], "sorting_order": 6}]})
    objects.append({"name": "Loading Gallery Post", "position": [gallery_x, gallery_top - 0.4, 0],
                    "components": [{"type": "SpriteRenderer", "sprite": "Sprites/Props/docks/d6_runway_trestle",
                                    "size": [0.9, gallery_top - 0.4], "pivot": [0.5, 1.0], "sorting_order": -6}]})
    objects.append({"name": "Cargo", "position": [0, 0, 0],
                    "children": [obj("Props/Crate", "Crate", (gallery_x, gallery_top + 0.5))]})
    objects.append(checkpoint("Loading Bay", (-4.2, 0), "Container Truck", 1, mission,
                              comment="The bay under the crane: the truck's bed stops where the lowered hook comes down.",
                              size=[1.5, 3.0]))
    objects.append(checkpoint("Ferry Gate", (-52, 0), "Container Truck", 2, load, visible=False,
                              movevehicle=False, checkobjectsfilled=True, lastfunction=True))
    objects.append({"name": "Pier Road End", "position": [-61.0, 0, 0], "layer": "Ground",
                    "comment": "The buffer at the west end of the pier road, inside the camera's view at "
                               "every screen width: past the ferry gate the truck goes no further.",
                    "components": [{"type": "RigidBody", "kind": "static"},
                                   {"type": "BoxCollider", "size": [1.2, 1.4], "offset": [0, 0.7], "friction": 0.9},
                                   {"type": "SpriteRenderer", "sprite": "Sprites/Props/machinery/buffer_stop",
                                    "size": [1.4, 1.4], "pivot": [0.5, 0.0], "sorting_order": 6}]})
    objects.append(backdrop(-70))
    return {"objects": objects}


LEVELS = {3: level_3, 5: level_5, 6: level_6, 7: level_7, 8: level_8}


def main(argv):
    wanted = [int(a) for a in argv] or sorted(LEVELS)
    for n in wanted:
        scene = LEVELS[n]()
        with open(scene_path(n), "w") as f:
            json.dump(scene, f, indent=1, ensure_ascii=False)
            f.write("\n")
        print("wrote", os.path.relpath(scene_path(n), ROOT))


if __name__ == "__main__":
    main(sys.argv[1:])
