#include "app/app.h"

#include <SDL.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <thread>

#include <CLI/CLI.hpp>

#include "app/automation.h"
#include "app/dump.h"
#include "app/input_script.h"
#include "engine/core/engine.h"
#include "engine/core/scene.h"
#include "engine/platform/ads.h"
#include "engine/platform/device.h"
#include "engine/platform/input.h"
#include "engine/render/renderer.h"
#include "game/game_scripts.h"

namespace hh::app {

namespace {

constexpr double kHeadlessFrame = 1.0 / 60.0;

EngineConfig engine_config(const Options& o) {
    EngineConfig c;
    c.headless = o.headless;
    c.screen_width = o.width;
    c.screen_height = o.height;
    c.prefs_dir = o.prefs;
    c.audio = !o.headless;
    return c;
}

bool start_engine(Engine& e, const Options& o) {
    register_game_scripts(e.registry());
    if (!o.ads_mode.empty() && !e.ads().set_mode_by_name(o.ads_mode)) {
        std::fprintf(stderr, "unknown ads mode '%s'\n", o.ads_mode.c_str());
        return false;
    }
    if (o.offline) e.device().set_network_reachable(false);
    if (!e.scenes().load_now(o.scene)) {
        std::fprintf(stderr, "cannot start scene '%s'\n", o.scene.c_str());
        return false;
    }
    return true;
}

// SDL key names, lower case: "left", "a", "space", "escape".
std::string key_name(SDL_Keycode k) {
    std::string n = SDL_GetKeyName(k);
    for (char& ch : n) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    return n;
}

}  // namespace

Options parse_options(int argc, char** argv) {
    Options o;
    CLI::App cli{"Hook & Haul: drive, lift and haul through 75 missions"};
    std::string size;
    cli.add_flag("--headless", o.headless, "Run without a window (fixed 1/60 s frames)");
    cli.add_option("--scene", o.scene, "Scene to start")->capture_default_str();
    cli.add_option("--size", size, "Screen size WxH in pixels (default 1280x720)");
    auto* secs = cli.add_option("--seconds", o.seconds, "Run this many seconds, then stop")->check(CLI::NonNegativeNumber);
    auto* frames = cli.add_option("--frames", o.frames, "Run this many frames, then stop")->check(CLI::NonNegativeNumber);
    secs->excludes(frames);
    cli.add_option("--input", o.input, "Input script to play (see README)");
    cli.add_option("--dump", o.dump, "Write the scene as JSON at the end");
    cli.add_option("--screenshot", o.screenshot, "Save a PNG of the last frame");
    cli.add_option("--prefs", o.prefs, "Folder of the preference store");
    cli.add_option("--record", o.record, "Window: write the player's input as an input script");
    cli.add_option("--ads", o.ads_mode, "Simulated rewarded video: fill, no_fill, no_network, closed_early");
    cli.add_flag("--offline", o.offline, "The device reports no network");
    try {
        cli.parse(argc, argv);
        if (!size.empty()) {
            int w = 0, h = 0;
            char x = 0;
            if (std::sscanf(size.c_str(), "%d%c%d", &w, &x, &h) != 3 || (x != 'x' && x != 'X') || w < 1 || h < 1 ||
                w > 8192 || h > 8192)
                throw CLI::ValidationError("--size", "expected WxH, e.g. 1280x720");
            o.width = w;
            o.height = h;
        }
    } catch (const CLI::ParseError& e) {
        std::exit(cli.exit(e));
    }
    return o;
}

int run_headless(const Options& o) {
    std::optional<ScriptPlayer> player;
    if (!o.input.empty()) {
        try {
            player.emplace(load_input_script(o.input));
        } catch (const std::exception& e) {
            std::fprintf(stderr, "%s\n", e.what());
            return 2;
        }
    }
    Engine e(engine_config(o));
    if (!start_engine(e, o)) return 1;
    long long frames = 0;
    if (o.frames)
        frames = *o.frames;
    else if (o.seconds)
        frames = static_cast<long long>(*o.seconds * 60.0 + 0.5);
    else
        frames = player ? static_cast<long long>(player->last_time() * 60.0) + 2 : 300;
    bool ok = true;
    for (long long f = 0; f < frames && !e.quit_requested() && !e.device().quit_requested(); ++f) {
        if (player) ok = player->play_due(e, f * kHeadlessFrame) && ok;
        e.frame(static_cast<float>(kHeadlessFrame));
    }
    if (!o.dump.empty()) ok = write_dump(e, o.dump) && ok;
    if (!o.screenshot.empty()) {
        ok = take_screenshot(e, o.screenshot) && ok;
        if (ok) std::printf("screenshot: %s\n", o.screenshot.c_str());
    }
    std::fflush(stdout);
    return ok ? 0 : 1;
}

int run_window(const Options& o) {
    Engine e(engine_config(o));
    if (!e.renderer().open_window("Hook & Haul")) {
        std::fprintf(stderr, "cannot open a window: %s\n", SDL_GetError());
        return 1;
    }
    e.device().set_screen_size(e.renderer().width(), e.renderer().height());
    if (!start_engine(e, o)) return 1;
    SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER);

    std::ofstream record;
    if (!o.record.empty()) {
        record.open(o.record, std::ios::trunc);
        if (!record) std::fprintf(stderr, "%s: cannot write the recording\n", o.record.c_str());
        record << "# recorded by hookhaul --record; replay with --headless --scene " << o.scene << " --input FILE\n";
    }
    // Recorded times are in the run time of frames, so a replay at 1/60 s per frame sees
    // each event at the frame it happened in (within one frame).
    double run_time = 0;
    auto note = [&](const std::string& verb, float x, float y, const std::string& text) {
        if (!record.is_open()) return;
        InputCommand c;
        c.at = run_time;
        c.verb = verb;
        c.x = x;
        c.y = y;
        c.text = text;
        record << format_command(c) << '\n';
    };

    Input& in = e.input();
    bool mouse_down = false;
    auto last = std::chrono::steady_clock::now();
    long long frame_count = 0;
    auto time_up = [&] {
        return (o.frames && frame_count >= *o.frames) || (o.seconds && run_time >= *o.seconds);
    };
    while (!e.quit_requested() && !e.device().quit_requested() && !time_up()) {
        SDL_Event ev;
        while (SDL_PollEvent(&ev)) {
            const float h = static_cast<float>(e.renderer().height());
            switch (ev.type) {
                case SDL_QUIT: e.request_quit(); break;
                case SDL_MOUSEBUTTONDOWN:
                    if (ev.button.button == SDL_BUTTON_LEFT) {
                        mouse_down = true;
                        const Vec2 p{static_cast<float>(ev.button.x), h - static_cast<float>(ev.button.y)};
                        in.push_pointer({PointerEvent::Kind::down, p});
                        note("down", p.x, p.y, "");
                    }
                    break;
                case SDL_MOUSEMOTION:
                    if (mouse_down) {
                        const Vec2 p{static_cast<float>(ev.motion.x), h - static_cast<float>(ev.motion.y)};
                        in.push_pointer({PointerEvent::Kind::drag, p});
                        note("drag", p.x, p.y, "");
                    }
                    break;
                case SDL_MOUSEBUTTONUP:
                    if (ev.button.button == SDL_BUTTON_LEFT && mouse_down) {
                        mouse_down = false;
                        const Vec2 p{static_cast<float>(ev.button.x), h - static_cast<float>(ev.button.y)};
                        in.push_pointer({PointerEvent::Kind::up, p});
                        note("up", p.x, p.y, "");
                    }
                    break;
                case SDL_KEYDOWN:
                    if (ev.key.repeat) break;
                    if (ev.key.keysym.sym == SDLK_ESCAPE || ev.key.keysym.sym == SDLK_AC_BACK) {
                        in.press_back();
                        note("key", 0, 0, "back");
                    } else {
                        in.key_down(key_name(ev.key.keysym.sym));
                        note("keydown", 0, 0, key_name(ev.key.keysym.sym));
                    }
                    break;
                case SDL_KEYUP:
                    if (ev.key.keysym.sym != SDLK_ESCAPE && ev.key.keysym.sym != SDLK_AC_BACK) {
                        in.key_up(key_name(ev.key.keysym.sym));
                        note("keyup", 0, 0, key_name(ev.key.keysym.sym));
                    }
                    break;
                case SDL_WINDOWEVENT:
                    if (ev.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
                        e.renderer().resize(ev.window.data1, ev.window.data2);
                        e.device().set_screen_size(ev.window.data1, ev.window.data2);
                    } else if (ev.window.event == SDL_WINDOWEVENT_FOCUS_LOST || ev.window.event == SDL_WINDOWEVENT_MINIMIZED) {
                        e.notify_application_pause(true);
                    } else if (ev.window.event == SDL_WINDOWEVENT_FOCUS_GAINED || ev.window.event == SDL_WINDOWEVENT_RESTORED) {
                        e.notify_application_pause(false);
                    }
                    break;
                case SDL_APP_WILLENTERBACKGROUND: e.notify_application_pause(true); break;
                case SDL_APP_DIDENTERFOREGROUND: e.notify_application_pause(false); break;
                default: break;
            }
        }
        const auto now = std::chrono::steady_clock::now();
        const float dt = std::chrono::duration<float>(now - last).count();
        last = now;
        e.frame(dt);
        run_time += dt;
        ++frame_count;
        e.render();
        // Keep to the target frame rate the scenes ask for.
        const int fps = e.device().target_frame_rate() > 0 ? e.device().target_frame_rate() : 60;
        const auto frame_end = now + std::chrono::duration<double>(1.0 / fps);
        std::this_thread::sleep_until(frame_end);
    }
    bool ok = true;
    if (!o.dump.empty()) ok = write_dump(e, o.dump) && ok;
    if (!o.screenshot.empty()) ok = take_screenshot(e, o.screenshot) && ok;
    return ok ? 0 : 1;
}

int main(int argc, char** argv) {
    Options o = parse_options(argc, argv);
    if (o.headless) {
        // Headless runs are silent and draw with the software renderer, byte for byte the same.
        setenv("SDL_VIDEODRIVER", "dummy", 0);
        setenv("ALSOFT_DRIVERS", "null", 0);
        return run_headless(o);
    }
    return run_window(o);
}

}  // namespace hh::app
