/*
 * Feeds the commands of an input script into the engine as their times come. play_due walks a
 * cursor through the list and hands each due command to run, which turns it into pointer events,
 * key changes, a screen resize or a call of the output callback. The cursor only moves forward and
 * stops at the first command not yet due, so the list must be in time order.
 */
#include "engine/ui/script_player.h"

#include <cstdio>
#include <optional>

#include "engine/core/engine.h"
#include "engine/core/scene.h"
#include "engine/platform/input.h"
#include "engine/ui/rect_transform.h"

namespace hh {

bool ScriptPlayer::play_due(Engine& e, double run_time) {
    bool ok = true;
    // A small tolerance: times are written with four decimals, frames are 1/60 s.
    while (next_ < script_.commands.size() && script_.commands[next_].at <= run_time + 1e-6) {
        // run stands left of the &&, so a command still runs after an earlier one has failed.
        ok = run(e, script_.commands[next_]) && ok;
        ++next_;
    }
    return ok;
}

int ScriptPlayer::finger_for(const std::string& path) {
    // Above the numbers a script gives its own pointer commands.
    auto [it, added] = fingers_.emplace(path, 1000 + static_cast<int>(fingers_.size()));
    // emplace leaves an existing entry alone, so a path keeps its number: the first path gets
    // 1000, the second 1001, and a release uses the finger its press had.
    return it->second;
}

bool ScriptPlayer::run(Engine& e, const InputCommand& c) {
    Input& in = e.input();
    std::optional<Input::DeviceFeed> device;
    // The feed lives until run returns, so it spans everything the command does.
    if (as_device_) device.emplace(in);
    using K = PointerEvent::Kind;
    const Vec2 at{c.x, c.y};
    if (c.verb == "down") in.push_pointer({K::down, at, c.finger});
    else if (c.verb == "drag") in.push_pointer({K::drag, at, c.finger});
    else if (c.verb == "up") in.push_pointer({K::up, at, c.finger});
    else if (c.verb == "tap") {
        in.push_pointer({K::down, at, c.finger});
        in.push_pointer({K::up, at, c.finger});
    } else if (c.verb == "press" || c.verb == "release" || c.verb == "click") {
        Object* target = e.scene().find_path(c.text);
        if (!target) {
            std::fprintf(stderr, "input line %d: no UI object '%s'\n", c.line, c.text.c_str());
            return false;
        }
        const Vec2 centre = screen_center(*target);
        const int finger = finger_for(c.text);
        // A click passes both tests and sends down, then up.
        if (c.verb != "release") in.push_pointer({K::down, centre, finger});
        if (c.verb != "press") in.push_pointer({K::up, centre, finger});
    } else if (c.verb == "resize") {
        e.resize_screen(static_cast<int>(c.x), static_cast<int>(c.y));
    } else if (c.verb == "key") in.press_back();
    else if (c.verb == "keydown") {
        in.key_down(c.text);
        held_keys_[c.text] = true;
    } else if (c.verb == "keyup") {
        in.key_up(c.text);
        held_keys_.erase(c.text);
    } else if (c.verb == "dump" || c.verb == "screenshot") {
        return output_ ? output_(e, c) : true;
    }
    return true;
}

void ScriptPlayer::release_keys(Engine& e) {
    for (const auto& [key, held] : held_keys_) e.input().key_up(key);
    held_keys_.clear();
}

}  // namespace hh
