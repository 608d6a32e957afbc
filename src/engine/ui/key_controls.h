#pragma once
// Keys that work on-screen controls the way a finger does, so desktop players use the very
// buttons and knob a phone player touches (and every rule bound to them holds).
//
// While a bound key is held, a pointer of its own presses the bound UI object at its centre,
// and lets go when the key is released. Four stick keys push a knob: a pointer goes down on
// the knob, drags it `stick_reach` UI units (pixels at the reference screen) towards the held
// direction, and lets go where it went down once no stick key is held. Held pointers follow a
// screen that takes a new size, in proportion, as the layouts place the controls.
#include <string>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/platform/device.h"

namespace hh {

class KeyControls : public Behaviour {
    HH_COMPONENT(KeyControls)
public:
    HH_FIELD(std::vector<std::string>, keys, {});  // key names as the input knows them ("right", "space")
    HH_FIELD(std::vector<Object*>, targets, {});  // the UI object each key presses
    // Keys that push the knob each way; any of a direction's keys pushes it.
    HH_FIELD(std::vector<std::string>, stick_up, {});
    HH_FIELD(std::vector<std::string>, stick_down, {});
    HH_FIELD(std::vector<std::string>, stick_left, {});
    HH_FIELD(std::vector<std::string>, stick_right, {});
    HH_FIELD(Object*, stick_knob, nullptr);
    HH_FIELD(float, stick_reach, 100);  // UI units

    void on_frame() override;
    void on_live_changed(bool live) override;

private:
    void let_go_all();
    std::vector<char> held_;  // per key: its pointer is down
    std::vector<Vec2> held_at_;
    bool stick_held_ = false;
    Vec2 stick_origin_;
    ScreenWatch screen_;
    Vec2 screen_seen_;  // the screen size the held pointers were placed on
};

}  // namespace hh
