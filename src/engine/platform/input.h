#pragma once
// Player input as the engine sees it: pointer events (mouse or touch, screen pixels with the
// origin bottom-left), keys by name, the back key, and the registry of named axes.
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/core/math.h"

namespace hh {

struct PointerEvent {
    enum class Kind { down, drag, up } kind;
    Vec2 position;
    int id = 0;  // which finger: touches held at once have different ids; the mouse is 0
};

class Input {
public:
    // --- fed by the app (window events or the automation script), consumed each frame
    void push_pointer(PointerEvent e);
    void key_down(const std::string& name);
    void key_up(const std::string& name);
    void press_back();

    // While a recorded run plays into the game, the player's own input is held back: what
    // the device feeds (inside a DeviceFeed) does not reach the game; a finger or key put
    // down, or the back key, is only counted, so that the game can end the run. Input fed
    // by the game itself (the run, keys pressing on-screen controls) passes.
    void hold_device_input(bool held);
    bool device_input_held() const { return device_held_; }
    // Fingers, keys and back presses of the player since the input was held.
    int held_presses() const { return held_presses_; }
    class DeviceFeed {
    public:
        explicit DeviceFeed(Input& in) : in_(in), was_(in.device_feed_) { in_.device_feed_ = true; }
        ~DeviceFeed() { in_.device_feed_ = was_; }
        DeviceFeed(const DeviceFeed&) = delete;
        DeviceFeed& operator=(const DeviceFeed&) = delete;

    private:
        Input& in_;
        bool was_;
    };

    // Called by the engine at the start of a frame: events fed since the last frame become
    // this frame's.
    void begin_frame();

    // --- read by the event system and scripts
    const std::vector<PointerEvent>& pointer_events() const { return frame_pointer_; }
    bool key(const std::string& name) const { return held_.count(name) != 0; }
    bool key_pressed(const std::string& name) const { return pressed_.count(name) != 0; }
    bool key_released(const std::string& name) const { return released_.count(name) != 0; }
    bool back_pressed() const { return back_; }
    // A key of any name went down this frame.
    bool any_key_pressed() const { return !pressed_.empty(); }

    // --- named axes (-1..1), written by on-screen controls
    void register_axis(const std::string& name) { axes_.emplace(name, 0.0f); }
    bool has_axis(const std::string& name) const { return axes_.count(name) != 0; }
    void set_axis(const std::string& name, float value);
    float axis(const std::string& name) const;
    void remove_axis(const std::string& name) { axes_.erase(name); }

private:
    std::vector<PointerEvent> pending_pointer_, frame_pointer_;
    std::set<std::string> held_, pressed_, released_, pending_pressed_, pending_released_;
    bool back_pending_ = false, back_ = false;
    bool device_held_ = false, device_feed_ = false;
    int held_presses_ = 0;
    // True when this event is the player's and is held back.
    bool held_back(bool press);
    std::map<std::string, float> axes_;
};

}  // namespace hh
