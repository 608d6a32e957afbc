#pragma once
// Plays an input script into a running engine, frame by frame.
#include <map>
#include <string>

#include "app/input_script.h"

namespace hh {
class Engine;
}

namespace hh::app {

class ScriptPlayer {
public:
    explicit ScriptPlayer(InputScript script) : script_(std::move(script)) {}
    // Runs every command due at `run_time` (seconds since the run started). Returns false
    // when a command failed (a missing UI object, an unwritable file); the run goes on.
    bool play_due(Engine& e, double run_time);
    double last_time() const { return script_.commands.empty() ? 0.0 : script_.commands.back().at; }

private:
    bool run(Engine& e, const InputCommand& c);
    int finger_for(const std::string& path);
    InputScript script_;
    size_t next_ = 0;
    // Each UI path pressed by the script gets a finger of its own, so several buttons can be
    // held at once (drive and a joint together) as on a touch screen.
    std::map<std::string, int> fingers_;
};

// Renders the live scene and saves it as PNG.
bool take_screenshot(Engine& e, const std::string& file);

}  // namespace hh::app
