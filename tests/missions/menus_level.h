#pragma once
// A small level scene built in code for the clock, menu and progress tests: "Main Camera"
// with the level controller, "Canvas" with the control panel (and the clock display under
// "Switch"), the mission box with its Typewriter, the three menus and "click". The asset
// root written here holds the settings (a rewarded ad unit), the "loading" overlay and a
// click clip; the scenes a level leads to are fixtures "Menus_*" (tests/fixtures/scenes).
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "controller/game_script.h"
#include "engine/audio/audio_source.h"
#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/platform/ads.h"
#include "engine/platform/input.h"
#include "engine/platform/prefs.h"
#include "engine/render/camera.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/game_scripts.h"
#include "missions/timer.h"
#include "missions/typewriter.h"
#include "support/test_engine.h"
#include "support/wav_bytes.h"

namespace hh::test {

inline constexpr float kFrame = 1.0f / 60.0f;
inline constexpr float kClickSeconds = 0.25f;  // the click clip written below
inline constexpr float kAdLoadSeconds = 0.5f;  // the ads settings written below
inline constexpr float kAdShowSeconds = 1.0f;
inline constexpr Vec2 kVideoAt{100, 100};  // bottom-left corner of "video" on the screen

inline void write_asset(const std::filesystem::path& p, const std::string& bytes) {
    std::filesystem::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary) << bytes;
}

// A silent 8 kHz mono clip of `seconds`.
inline std::string silent_wav(double seconds) {
    const auto frames = static_cast<std::uint32_t>(std::lround(seconds * 8000));
    std::string w = "RIFF";
    put32(w, 36 + frames * 2);
    w += "WAVEfmt ";
    put32(w, 16);
    put16(w, 1);
    put16(w, 1);
    put32(w, 8000);
    put32(w, 16000);
    put16(w, 2);
    put16(w, 16);
    w += "data";
    put32(w, frames * 2);
    w.append(frames * 2, '\0');
    return w;
}

inline std::string menus_asset_root() {
    const std::filesystem::path root = fresh_dir("menus_assets");
    write_asset(root / "settings.json",
                R"({"network_reachable": true, "ads": {"rewarded_unit_id": "menus-test-unit", "mode": "fill",
                    "load_seconds": 0.5, "show_seconds": 1.0}})");
    write_asset(root / "Resources/loading.json",
                R"({"name": "loading", "children": [{"name": "obj", "children": [{"name": "white",
                    "children": [{"name": "green", "components": [{"type": "progressbar"}]}]}]}]})");
    write_asset(root / "Resources/back.json", R"({"name": "back"})");
    write_asset(root / "Resources/Sounds/click.wav", silent_wav(kClickSeconds));
    return root.string();
}

struct LevelOptions {
    std::string scene_name = "Menus_Level";
    bool usegametimer = false;
    float gametime = 100;
    bool clock_display = false;  // a Timer under "Switch" (the level then has two vehicles, so "Switch" shows)
    AdsMode ads = AdsMode::fill;
    std::function<void(game_script&)> configure = nullptr;  // more controller fields, before it wakes
};

struct MenusLevel {
    explicit MenusLevel(LevelOptions o = {}) : t(test_config({menus_asset_root(), HH_TEST_FIXTURES})) {
        register_game_scripts(t.engine.registry());
        t.engine.ads().set_mode(o.ads);
        t.engine.scenes().set_active(std::make_unique<Scene>(o.scene_name));
        build(o);
    }

    Engine& engine() { return t.engine; }
    Scene& scene() { return t.engine.scene(); }
    Prefs& prefs() { return t.engine.prefs(); }
    Object& at(const std::string& path) {
        Object* o = scene().find_path(path);
        if (!o) throw std::runtime_error("no object " + path);
        return *o;
    }
    bool shown(const std::string& path) { return at(path).active_self(); }
    Typewriter& writer() { return *at("Canvas/Mission Box/mission box/mission text").get<Typewriter>(); }
    AudioSource& click_source() { return *at("click").get<AudioSource>(); }
    void frames(int n) { t.frames(n, kFrame); }
    void seconds(float s) { frames(static_cast<int>(std::ceil(s / kFrame))); }

    // The first frame opens the mission box with the opening text; the player closes it.
    void start() {
        frames(1);
        writer().removemissionbox();
        frames(1);
    }
    // Starts and waits until the rewarded ad's load has been answered.
    void start_and_load_ad() {
        start();
        seconds(kAdLoadSeconds + 0.1f);
    }
    // The mission box opened with a message during play, as the level's scripts open it.
    void open_mission_box(const std::string& message) {
        at("Canvas/Mission Box").set_active(true);
        writer().i = 0;
        writer().displaymissionbox = true;
        writer().DisplayText = message;
    }
    // A tap on the game-over menu's "video" control.
    void tap_video() {
        for (auto kind : {PointerEvent::Kind::down, PointerEvent::Kind::up}) {
            t.engine.input().push_pointer({kind, kVideoAt + Vec2{20, 20}});
            frames(1);
        }
    }
    // The device back key, seen by the controller in the next frame.
    void press_back_key() {
        t.engine.input().press_back();
        frames(1);
    }

    TestEngine t;
    game_script* gs = nullptr;
    Timer* timer = nullptr;

private:
    void build(const LevelOptions& o) {
        Scene& s = scene();
        Object& canvas = s.create("Canvas");
        canvas.add<Canvas>();
        Object& panel = s.create("Control button", &canvas);
        s.create("head", &panel);
        Object& sw = s.create("Switch", &panel);

        Object& box = s.create("Mission Box", &canvas);
        Object& inner = s.create("mission box", &box);
        Object& text = s.create("mission text", &inner);
        text.add<Text>();
        text.add<Typewriter>([](Typewriter& w) { w.englishtext = "Bring the truck home."; });

        Object& pause = s.create("Pause Menu", &canvas);
        for (const char* name : {"mainmenu", "restart", "resume"}) s.create("child", &s.create(name, &pause));
        for (const char* name : {"music", "sound"}) s.create("cancel", &s.create(name, &pause));
        s.create("background", &pause);
        s.create("black_background", &pause);

        Object& gameover = s.create("Gameover Menu", &canvas);
        for (const char* name : {"mainmenu", "restart"}) s.create("child", &s.create(name, &gameover));
        Object& video = s.create("video", &gameover);
        video.add<RectTransform>([](RectTransform& r) {
            r.set_anchors({0, 0}, {0, 0});
            r.set_pivot({0, 0});
            r.set_anchored_position(kVideoAt);
            r.set_size_delta({120, 60});
        });
        video.add<Image>();
        gameover.set_active(false);

        Object& success = s.create("Mission Successful Menu", &canvas);
        for (const char* name : {"mainmenu", "restart", "next_level"}) s.create("child", &s.create(name, &success));
        s.create("like", &success);
        success.set_active(false);

        Object& click = s.create("click");
        click.add<AudioSource>([](AudioSource& a) {
            a.set_play_on_awake(false);
            a.set_clip(ClipRef{"Sounds/click"});
        });

        std::vector<Object*> vehicles;
        if (o.clock_display)
            for (int i = 0; i < 2; ++i) {
                Object& v = s.create("Car");
                s.create("body", &v);
                vehicles.push_back(&v);
            }

        Object& camera = s.create("Main Camera");
        camera.add<Camera>();
        gs = &camera.add<game_script>([&](game_script& g) {
            g.vehicles = vehicles;
            g.usegametimer = o.usegametimer;
            g.gametime = o.gametime;
            g.leveltoload = "Menus_Next";
            g.cityreward = true;
            g.currentlevel = 3;
            g.rewardlevel = 4;
            if (o.configure) o.configure(g);
        });

        video.add<Button>([&](Button& b) {
            b.on_click.push_back(MethodBinding{&camera, "game_script", "playvideo", Json()});
        });

        if (o.clock_display) {
            Object& display = s.create("Timer", &sw);
            Object& time = s.create("time", &display);
            time.add<Text>();
            display.add<AudioSource>([](AudioSource& a) {
                a.set_play_on_awake(false);
                a.set_clip(ClipRef{"Sounds/click"});
            });
            timer = &display.add<Timer>();
        }
    }
};

}  // namespace hh::test
