#pragma once
// Window events as the engine's input: the mouse acts as touch (origin bottom-left),
// Escape and the Android back key are the back key, other keys go by their SDL names in
// lower case. A game controller's buttons are keys named "pad_" and SDL's button name
// ("pad_a", "pad_dpup"), and its left stick pushed past half way holds "stick_left",
// "stick_right", "stick_up" or "stick_down", so scenes bind them like keys and recordings
// replay them. F11 and Alt+Enter toggle fullscreen and are no game keys. Optionally writes
// what the player did as an input script.
#include <cstdint>
#include <map>
#include <ostream>
#include <string>

union SDL_Event;

namespace hh {
class Engine;
}

namespace hh::app {

class WindowInput {
public:
    // `record` may be null.
    explicit WindowInput(std::ostream* record = nullptr) : record_(record) {}

    // Feeds one event to the engine. Returns false for the quit event.
    bool handle(const SDL_Event& ev, Engine& e);
    // The run time of the frame the next events belong to.
    void set_run_time(double t) { run_time_ = t; }

private:
    static bool is_fullscreen_toggle(const SDL_Event& ev);
    static void toggle_fullscreen(Engine& e);
    void note(const std::string& verb, float x, float y, const std::string& text, int finger = 0);
    int finger_number(std::int64_t sdl_finger);
    void set_key(Engine& e, const std::string& name, bool down);
    std::ostream* record_;
    std::map<std::int64_t, int> fingers_;  // SDL's finger ids to small numbers; the mouse is 0
    double run_time_ = 0;
    bool mouse_down_ = false;
};

}  // namespace hh::app
