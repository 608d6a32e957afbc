#pragma once
// What the desktop window remembers between starts: fullscreen or not, and the size of the
// window when it is not fullscreen. Kept as `window.json` in the per-user folder beside the
// preference store; a phone has no window and never reads it.
#include <string>

namespace hh::app {

struct WindowState {
    bool fullscreen = false;
    int width = 1280, height = 720;  // the windowed size in screen points

    bool operator==(const WindowState&) const = default;
};

// The state kept in `dir`; the defaults when there is none or it cannot be read. A damaged
// or out-of-range file is reported on stderr and gives the defaults (sizes are kept within
// what a window can take).
WindowState load_window_state(const std::string& dir);
// Writes it durably; false (after saying why) when it could not. An empty dir keeps nothing.
bool save_window_state(const std::string& dir, const WindowState& state);

}  // namespace hh::app
