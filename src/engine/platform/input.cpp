/*
 * Collects input in pending buffers between frames and publishes it in begin_frame(), so readers
 * see one unchanging set of events for a whole frame.
 */
#include "engine/platform/input.h"

#include <algorithm>

namespace hh {

bool Input::held_back(bool press) {
    // Both flags are needed: input fed outside a DeviceFeed passes even during a hold.
    if (!device_held_ || !device_feed_) return false;
    if (press) ++held_presses_;
    return true;
}

void Input::hold_device_input(bool held) {
    device_held_ = held;
    held_presses_ = 0;
}

void Input::push_pointer(PointerEvent e) {
    if (held_back(e.kind == PointerEvent::Kind::down)) return;
    pending_pointer_.push_back(e);
}

void Input::press_back() {
    if (held_back(true)) return;
    back_pending_ = true;
}

void Input::key_down(const std::string& name) {
    if (held_back(true)) return;
    // Key repeat for a key already down is no new press.
    if (held_.insert(name).second) pending_pressed_.insert(name);
}

void Input::key_up(const std::string& name) {
    if (held_back(false)) return;
    if (held_.erase(name)) pending_released_.insert(name);
}

void Input::begin_frame() {
    // A key tapped between two frames shows as both pressed and released, though key() is already
    // false.
    frame_pointer_.swap(pending_pointer_);
    pending_pointer_.clear();
    pressed_.swap(pending_pressed_);
    pending_pressed_.clear();
    released_.swap(pending_released_);
    pending_released_.clear();
    back_ = back_pending_;
    back_pending_ = false;
}

void Input::set_axis(const std::string& name, float value) {
    auto it = axes_.find(name);
    // Unregistered names are ignored, not created.
    if (it != axes_.end()) it->second = std::clamp(value, -1.0f, 1.0f);
}

float Input::axis(const std::string& name) const {
    auto it = axes_.find(name);
    return it == axes_.end() ? 0.0f : it->second;
}

}  // namespace hh
