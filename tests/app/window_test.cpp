// The desktop window: fullscreen on F11 and Alt+Enter, and what it remembers between starts.
#include <gtest/gtest.h>

#include <SDL.h>
#include <sys/wait.h>

#include <cstdlib>
#include <string>

#include <nlohmann/json.hpp>

#include "app/window_input.h"
#include "app/window_state.h"
#include "engine/platform/device.h"
#include "engine/platform/input.h"
#include "engine/render/renderer.h"
#include "support/files.h"
#include "support/temp_dir.h"
#include "support/test_engine.h"

namespace {

using hh::app::WindowState;

// Checks the desktop window at three levels: fullscreen keys sent through WindowInput to a real
// renderer window, the saved WindowState on its own, and whole game runs that hand a size on to
// the next start. The first two work inside the test process. The last starts the binary twice on
// one preference folder, then reads the saved state and the header of a screenshot. SDL's dummy
// video driver stands in for a display.
SDL_Event key(Uint32 type, SDL_Keycode k, Uint16 mod = KMOD_NONE) {
    SDL_Event ev{};
    ev.type = type;
    ev.key.keysym.sym = k;
    ev.key.keysym.mod = mod;
    return ev;
}

// Sends both halves with the same modifiers, so a toggle that reacted to the release as well would
// switch twice and be noticed.
void press(hh::app::WindowInput& in, hh::Engine& e, SDL_Keycode k, Uint16 mod = KMOD_NONE) {
    in.handle(key(SDL_KEYDOWN, k, mod), e);
    in.handle(key(SDL_KEYUP, k, mod), e);
}

TEST(Window, F11AndAltEnterToggleFullscreenAndAreNoGameKeys) {
    hh::test::TestEngine t;  // 640x360; the dummy video driver still makes windows
    // The window has to be open before the keys arrive, since they act on it.
    ASSERT_TRUE(t.engine.renderer().open_window("test"));
    hh::app::WindowInput in;
    hh::Input& input = t.engine.input();

    press(in, t.engine, SDLK_F11);
    EXPECT_TRUE(t.engine.renderer().fullscreen());
    EXPECT_EQ(t.engine.device().screen_width(), t.engine.renderer().width()) << "the screen follows the window";
    // Only the press is sent, so the check for Enter below is made while the key is still down.
    in.handle(key(SDL_KEYDOWN, SDLK_RETURN, KMOD_LALT), t.engine);
    EXPECT_FALSE(t.engine.renderer().fullscreen());
    EXPECT_FALSE(input.key("return")) << "Alt+Enter is not the game's Enter";
    in.handle(key(SDL_KEYUP, SDLK_RETURN, KMOD_LALT), t.engine);
    EXPECT_FALSE(input.key("f11"));

    int w = 0, h = 0;
    ASSERT_TRUE(t.engine.renderer().windowed_size(w, h));
    EXPECT_EQ(w, 640);
    EXPECT_EQ(h, 360);
    t.engine.renderer().set_fullscreen(true);
    // The size asked for is the windowed one, so it stays 640x360 however large the fullscreen
    // window is.
    ASSERT_TRUE(t.engine.renderer().windowed_size(w, h));
    EXPECT_EQ(w, 640) << "while fullscreen, the size to come back to";

    // The window is still fullscreen from the call above, so a toggle by Enter alone would show as
    // a change to windowed.
    press(in, t.engine, SDLK_RETURN);
    EXPECT_TRUE(t.engine.renderer().fullscreen()) << "a plain Enter leaves the window as it is";
}

TEST(Window, StateRoundTripsAndAnythingElseGivesTheDefaults) {
    const hh::test::TempDir dir("window_state");
    EXPECT_EQ(hh::app::load_window_state(dir.path()), WindowState{}) << "no file yet";
    const WindowState kept{true, 1600, 900};
    ASSERT_TRUE(hh::app::save_window_state(dir.path(), kept));
    EXPECT_EQ(hh::app::load_window_state(dir.path()), kept);

    // These are broken JSON, a wrong top-level type, a missing field, a number for a boolean,
    // sizes too small and too large, and a fraction. One bad field discards the whole file: a good
    // width or fullscreen flag beside it is not kept.
    for (const char* bad : {"", "{", "[]", R"({"fullscreen": true, "width": 1600})",
                            R"({"fullscreen": 1, "width": 1600, "height": 900})",
                            R"({"fullscreen": false, "width": 100, "height": 900})",
                            R"({"fullscreen": false, "width": 1600, "height": 99999})",
                            R"({"fullscreen": false, "width": 1600.5, "height": 900})"}) {
        hh::test::write_file(dir.path() + "/window.json", bad);
        EXPECT_EQ(hh::app::load_window_state(dir.path()), WindowState{}) << bad;
    }
    EXPECT_EQ(hh::app::load_window_state(""), WindowState{}) << "a store in memory keeps no window";
}

// The width and height of a PNG, from its header.
std::pair<int, int> png_size(const std::string& file) {
    const std::string b = hh::test::read_text_file(file);
    // The height ends at byte 23, so a shorter file has no complete size and gives 0x0.
    if (b.size() < 24) return {0, 0};
    // The casts count here: 900 is 0x0384, and 0x84 as a signed char would be -124, making the
    // whole number negative. As unsigned it is 3 * 256 + 132 = 900.
    auto be32 = [&](size_t at) {
        return (static_cast<unsigned char>(b[at]) << 24) | (static_cast<unsigned char>(b[at + 1]) << 16) |
               (static_cast<unsigned char>(b[at + 2]) << 8) | static_cast<unsigned char>(b[at + 3]);
    };
    return {static_cast<int>(be32(16)), static_cast<int>(be32(20))};
}

TEST(Window, ANewStartTakesTheSizeTheWindowHadLastTime) {
    const hh::test::TempDir dir("window_run");
    auto run = [&](const std::string& args) {
        // The variables in front reach only this command: windows open on the dummy driver and
        // OpenAL plays into nothing. There is no --headless, because the window's size is what
        // gets remembered.
        const std::string cmd = "SDL_VIDEODRIVER=dummy ALSOFT_DRIVERS=null " HH_BINARY " --scene Title --frames 2 --prefs " +
                                dir.path() + " --screenshot " + dir.path() + "/shot.png " + args + " >/dev/null 2>&1";
        const int status = std::system(cmd.c_str());
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    };
    ASSERT_EQ(run("--size 900x500"), 0);
    EXPECT_EQ(hh::app::load_window_state(dir.path()), (WindowState{false, 900, 500}));
    // Without a size argument the saved 900x500 is the only place the new window can take that
    // size from.
    ASSERT_EQ(run(""), 0);
    EXPECT_EQ(png_size(dir.path() + "/shot.png"), std::make_pair(900, 500));
}

}  // namespace
