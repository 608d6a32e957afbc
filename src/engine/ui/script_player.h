#pragma once
// Plays an input script into a running engine, frame by frame: the automation's --input, and
// a recorded run shown in the game itself.
#include <functional>
#include <map>
#include <string>

#include "engine/ui/input_script.h"

namespace hh {

class Engine;

class ScriptPlayer {
public:
    // Runs "dump" and "screenshot" commands, which need the app; false when one failed.
    // Without it those commands do nothing.
    using OutputCommand = std::function<bool(Engine&, const InputCommand&)>;

    // `as_device`: the script stands for the player at the device (the automation's
    // --input), so its input is held back while a recorded run plays in the game.
    explicit ScriptPlayer(InputScript script, OutputCommand output = {}, bool as_device = false)
        : script_(std::move(script)), output_(std::move(output)), as_device_(as_device) {}
    // Runs every command due at `run_time` (seconds since the run started). Returns false
    // when a command failed (a missing UI object, an unwritable file); the run goes on.
    bool play_due(Engine& e, double run_time);
    double last_time() const { return script_.commands.empty() ? 0.0 : script_.commands.back().at; }
    bool finished() const { return next_ >= script_.commands.size(); }
    // Lets go of every key the script holds down (a run cut short).
    void release_keys(Engine& e);

private:
    bool run(Engine& e, const InputCommand& c);
    int finger_for(const std::string& path);
    InputScript script_;
    OutputCommand output_;
    bool as_device_ = false;
    size_t next_ = 0;
    // Each UI path pressed by the script gets a finger of its own, so several buttons can be
    // held at once (drive and a joint together) as on a touch screen.
    std::map<std::string, int> fingers_;
    std::map<std::string, bool> held_keys_;
};

}  // namespace hh
