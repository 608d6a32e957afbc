/*
 * Turns held keys into pointer events pushed to the input, each key under a pointer id of its own.
 * on_frame() compares the wanted state with the held one and pushes a down or an up only on a
 * change, while the stick also pushes a drag every frame it is held. Each down must be matched by
 * an up with the same id, which let_go_all() sees to when the component stops being live.
 */
#include "engine/ui/key_controls.h"

#include <cmath>

#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "engine/platform/input.h"
#include "engine/ui/rect_transform.h"

namespace hh {

namespace {
// Pointer ids of their own, apart from the mouse (0), touches and input scripts.
constexpr int kKeyFingerBase = 2000;
// Key i uses 2000 + i, so the first 999 keys stay clear of this id.
constexpr int kStickFinger = 2999;
}  // namespace

HH_DEFINE_COMPONENT(KeyControls)

void KeyControls::on_frame() {
    Input& in = engine().input();
    using K = PointerEvent::Kind;
    const Device& device = engine().device();
    const Vec2 screen{static_cast<float>(device.screen_width()), static_cast<float>(device.screen_height())};
    if (screen_.changed(device)) {
        // There is nothing to scale before a first size is known. From 1280 x 720 to 1920 x 1080,
        // a pointer held at (640, 360) moves to (960, 540).
        if (screen_seen_.x > 0 && screen_seen_.y > 0) {
            const Vec2 k{screen.x / screen_seen_.x, screen.y / screen_seen_.y};
            stick_origin_ = {stick_origin_.x * k.x, stick_origin_.y * k.y};
            for (Vec2& p : held_at_) p = {p.x * k.x, p.y * k.y};
        }
        screen_seen_ = screen;
    }
    // A key without a target, or a target without a key, is ignored.
    const size_t n = std::min(keys.size(), targets.size());
    held_.resize(n, 0);
    held_at_.resize(n);
    for (size_t i = 0; i < n; ++i) {
        const int finger = kKeyFingerBase + static_cast<int>(i);
        // A hidden control is not pressed by its key, as a finger could not touch it.
        const bool want = in.key(keys[i]) && targets[i] && targets[i]->active();
        if (want && !held_[i]) {
            // The place is remembered so that the up goes where the down went, even if the control
            // has moved since.
            held_at_[i] = screen_center(*targets[i]);
            in.push_pointer({K::down, held_at_[i], finger});
            held_[i] = 1;
        } else if (!want && held_[i]) {
            in.push_pointer({K::up, held_at_[i], finger});
            held_[i] = 0;
        }
    }

    if (!stick_knob) return;
    auto any_held = [&](const std::vector<std::string>& names) {
        for (const auto& n : names)
            if (in.key(n)) return true;
        return false;
    };
    auto axis = [&](const std::vector<std::string>& minus, const std::vector<std::string>& plus) {
        // Opposite keys held together cancel out: 1 - 1 = 0.
        return (any_held(plus) ? 1.0f : 0.0f) - (any_held(minus) ? 1.0f : 0.0f);
    };
    Vec2 dir{axis(stick_left, stick_right), axis(stick_down, stick_up)};
    const bool pushing = (dir.x != 0 || dir.y != 0) && stick_knob->active();
    if (pushing) {
        if (!stick_held_) {
            stick_origin_ = screen_center(*stick_knob);
            in.push_pointer({K::down, stick_origin_, kStickFinger});
            stick_held_ = true;
        }
        // The reach is in UI units and pointers are in pixels, so it is multiplied by this
        // object's scale.
        const float reach = stick_reach * std::fabs(transform().lossy_scale().x);
        // Dividing by the length gives diagonals the same reach: (1, 1) with a reach of 100 pixels
        // drags by about (70.7, 70.7).
        in.push_pointer({K::drag, stick_origin_ + dir / dir.length() * reach, kStickFinger});
    } else if (stick_held_) {
        in.push_pointer({K::up, stick_origin_, kStickFinger});
        stick_held_ = false;
    }
}

void KeyControls::let_go_all() {
    if (!Engine::exists()) return;
    Input& in = engine().input();
    for (size_t i = 0; i < held_.size(); ++i)
        if (held_[i]) in.push_pointer({PointerEvent::Kind::up, held_at_[i], kKeyFingerBase + static_cast<int>(i)});
    // The flags are cleared along with the ups, so a key still held when the component is live
    // again starts a new press.
    held_.assign(held_.size(), 0);
    if (stick_held_) in.push_pointer({PointerEvent::Kind::up, stick_origin_, kStickFinger});
    stick_held_ = false;
}

void KeyControls::on_live_changed(bool live) {
    // The base class is told first, then the held pointers are let go.
    Behaviour::on_live_changed(live);
    if (!live) let_go_all();
}

}  // namespace hh
