#include "app/app.h"

#include <SDL.h>

#include <chrono>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <fstream>
#include <thread>

#include <CLI/CLI.hpp>

#include "app/automation.h"
#include "app/dump.h"
#include "app/asset_roots.h"
#include "app/window_input.h"
#include "app/window_state.h"
#include "engine/core/engine.h"
#include "engine/core/resources.h"
#include "engine/core/scene.h"
#include "engine/platform/ads.h"
#include "engine/platform/device.h"
#include "engine/platform/input.h"
#include "engine/platform/prefs.h"
#include "engine/render/renderer.h"
#include "game/game_scripts.h"

namespace hh::app {

namespace {

// Headless runs, and window runs while recording or playing a script, step exactly this
// much per frame.
constexpr double kFixedFrame = 1.0 / 60.0;

EngineConfig engine_config(const Options& o) {
    EngineConfig c;
    c.headless = o.headless;
    c.screen_width = o.width;
    c.screen_height = o.height;
    c.prefs_dir = o.prefs;
    c.audio = !o.headless;
    c.asset_roots = installed_asset_roots();  // empty in the build tree: the engine's own
    return c;
}

bool start_engine(Engine& e, const Options& o) {
    register_game_scripts(e.registry());
    if (!o.ads_mode.empty() && !e.ads().set_mode_by_name(o.ads_mode)) {
        std::fprintf(stderr, "unknown ads mode '%s'\n", o.ads_mode.c_str());
        return false;
    }
    if (o.offline) e.device().set_network_reachable(false);
    if (!o.scene_file.empty()) {
        if (!e.scenes().load_file_now(o.scene_file)) {
            std::fprintf(stderr, "cannot start the scene in '%s'\n", o.scene_file.c_str());
            return false;
        }
    } else if (!e.scenes().load_now(o.scene)) {
        std::fprintf(stderr, "cannot start scene '%s'\n", o.scene.c_str());
        return false;
    }
    return true;
}

// The --input script, if one is given; false (after saying why) when it cannot be read.
bool load_player(const Options& o, std::optional<ScriptPlayer>& player) {
    if (o.input.empty()) return true;
    try {
        player.emplace(make_player(load_input_script(o.input)));
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return false;
    }
    return true;
}

// How many frames a run with a script and no --seconds or --frames lasts: just past its last
// command.
long long frames_for_script(const ScriptPlayer& player) {
    return static_cast<long long>(player.last_time() * 60.0) + 2;
}

// A headless run reads no window events, so SIGTERM and SIGINT end it here, at the end of a
// frame, rather than becoming a quit event that nobody reads.
volatile std::sig_atomic_t g_stop_signal = 0;

extern "C" void on_stop_signal(int signal) { g_stop_signal = signal; }

void catch_stop_signals() {
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    struct sigaction action {};
    action.sa_handler = on_stop_signal;
    sigemptyset(&action.sa_mask);
    sigaction(SIGTERM, &action, nullptr);
    sigaction(SIGINT, &action, nullptr);
}

// Every change of the preference store is saved at once; one that could not be is a failed run.
bool prefs_saved(Engine& e) {
    // Scripts may still save as their scene ends.
    e.scenes().shutdown();
    if (!e.prefs().save_failed()) return true;
    std::fprintf(stderr, "the preference store could not be saved\n");
    return false;
}

bool parse_size(const std::string& size, int& w, int& h) {
    const size_t x = size.find_first_of("xX");
    auto number = [](const std::string& digits, int& out) {
        if (digits.empty() || digits.size() > 4 || digits.find_first_not_of("0123456789") != std::string::npos) return false;
        out = std::stoi(digits);
        return out >= 1 && out <= 8192;
    };
    return x != std::string::npos && number(size.substr(0, x), w) && number(size.substr(x + 1), h);
}

}  // namespace

Options parse_options(int argc, char** argv) {
    Options o;
    CLI::App cli{"Hook & Haul: drive, lift and haul through 75 missions"};
    std::string size;
    cli.add_flag("--headless", o.headless, "Run without a window (fixed 1/60 s frames)");
    auto* scene = cli.add_option("--scene", o.scene, "Scene to start")->capture_default_str();
    cli.add_option("--scene-file", o.scene_file, "Scene to start, from a file outside the asset folders")->excludes(scene);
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
        if (!size.empty() && !parse_size(size, o.width, o.height))
            throw CLI::ValidationError("--size", "expected WxH, each 1 to 8192, e.g. 1280x720");
        o.size_given = !size.empty();
        if (o.seconds && !(*o.seconds >= 0 && *o.seconds <= kLongestRunSeconds))
            throw CLI::ValidationError("--seconds", "expected 0 to " + std::to_string(static_cast<int>(kLongestRunSeconds)));
        if (o.frames && *o.frames > static_cast<long long>(kLongestRunSeconds * 60))
            throw CLI::ValidationError("--frames", "expected at most " + std::to_string(static_cast<long long>(kLongestRunSeconds * 60)));
    } catch (const CLI::CallForHelp& e) {
        std::exit(cli.exit(e));
    } catch (const CLI::ParseError& e) {
        std::fprintf(stderr, "hookhaul: %s\nRun with --help for the options.\n", e.what());
        std::exit(2);
    }
    return o;
}

int run_headless(const Options& o) {
    catch_stop_signals();
    std::optional<ScriptPlayer> player;
    if (!load_player(o, player)) return 2;
    Engine e(engine_config(o));
    if (!start_engine(e, o)) return 1;
    long long frames = 0;
    if (o.frames)
        frames = *o.frames;
    else if (o.seconds)
        frames = static_cast<long long>(*o.seconds * 60.0 + 0.5);
    else
        frames = player ? frames_for_script(*player) : 300;
    bool ok = true;
    for (long long f = 0; f < frames && !e.quit_requested() && !e.device().quit_requested() && !g_stop_signal; ++f) {
        if (player) ok = player->play_due(e, f * kFixedFrame) && ok;
        e.frame(static_cast<float>(kFixedFrame));
    }
    if (g_stop_signal) {
        // Cut short: what the run was to write at its end would describe another run.
        std::fprintf(stderr, "stopped by %s\n", g_stop_signal == SIGINT ? "SIGINT" : "SIGTERM");
        prefs_saved(e);
        return 1;
    }
    if (!o.dump.empty()) ok = write_dump(e, o.dump) && ok;
    if (!o.screenshot.empty()) {
        ok = take_screenshot(e, o.screenshot) && ok;
        if (ok) std::printf("screenshot: %s\n", o.screenshot.c_str());
    }
    ok = prefs_saved(e) && ok;
    std::fflush(stdout);
    return ok ? 0 : 1;
}

int run_window(const Options& o) {
    std::optional<ScriptPlayer> player;
    if (!load_player(o, player)) return 2;
    Engine e(engine_config(o));
    WindowState window = load_window_state(e.prefs().dir());
    if (!o.size_given) e.renderer().resize(window.width, window.height);
    if (!e.renderer().open_window("Hook & Haul")) {
        std::fprintf(stderr, "cannot open a window: %s\n", SDL_GetError());
        return 1;
    }
    if (auto logo = e.resources().find_asset("Resources/Sprites/Boot/logo.svg")) e.renderer().set_window_icon(*logo);
    if (window.fullscreen) e.renderer().set_fullscreen(true);
    e.device().set_screen_size(e.renderer().width(), e.renderer().height());
    if (!start_engine(e, o)) return 1;
    SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER);

    std::ofstream record;
    if (!o.record.empty()) {
        record.open(o.record, std::ios::trunc);
        if (!record) std::fprintf(stderr, "%s: cannot write the recording\n", o.record.c_str());
        record << "# recorded by hookhaul --record; replay with --headless --scene " << o.scene << " --input FILE\n";
    }
    WindowInput input(record.is_open() ? &record : nullptr);
    // While recording or playing a script, every frame is 1/60 s as in a headless run, so a
    // replay meets each event at the same frame and the same physics: a slow machine plays
    // slower, not differently. Otherwise frames follow the clock.
    const bool fixed_frames = record.is_open() || player;
    // Background loads then end at the frame a headless replay sees them end.
    if (fixed_frames) e.scenes().wait_for_background_loads = true;
    double run_time = 0;
    long long frame_count = 0;
    // A played script ends the run just past its last command, as headless, unless a length
    // is given.
    const bool script_ends_run = player && !o.frames && !o.seconds;
    auto time_up = [&] {
        return (o.frames && frame_count >= *o.frames) || (o.seconds && run_time >= *o.seconds - 1e-9) ||
               (script_ends_run && frame_count >= frames_for_script(*player));
    };
    bool ok = true;
    auto last = std::chrono::steady_clock::now();
    while (!e.quit_requested() && !e.device().quit_requested() && !time_up()) {
        input.set_run_time(run_time);
        SDL_Event ev;
        while (SDL_PollEvent(&ev))
            if (!input.handle(ev, e)) e.request_quit();
        const auto now = std::chrono::steady_clock::now();
        // A recorded run shown in the game asks for fixed frames too.
        const bool fixed = fixed_frames || e.time().fixed_frames;
        const float dt = fixed ? static_cast<float>(kFixedFrame) : std::chrono::duration<float>(now - last).count();
        last = now;
        if (player) ok = player->play_due(e, run_time) && ok;
        e.frame(dt);
        ++frame_count;
        run_time = fixed_frames ? frame_count * kFixedFrame : run_time + dt;
        e.render();
        // Keep to the target frame rate the scenes ask for.
        const int fps = e.device().target_frame_rate() > 0 ? e.device().target_frame_rate() : 60;
        std::this_thread::sleep_until(now + std::chrono::duration<double>(1.0 / fps));
    }
    if (!o.dump.empty()) ok = write_dump(e, o.dump) && ok;
    if (!o.screenshot.empty()) ok = take_screenshot(e, o.screenshot) && ok;
    window.fullscreen = e.renderer().fullscreen();
    e.renderer().windowed_size(window.width, window.height);
    ok = save_window_state(e.prefs().dir(), window) && ok;
    ok = prefs_saved(e) && ok;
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
