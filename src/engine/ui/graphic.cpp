/*
 * Fades a graphic's colour over time: cross_fade_color() stores the two ends and registers for
 * ticks, and engine_frame() then moves `color` along until the time is used up.
 */
#include "engine/ui/graphic.h"

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/ui/rect_transform.h"

namespace hh {

Color Graphic::drawn_color() const {
    return {color.r * tint_.r, color.g * tint_.g, color.b * tint_.b, color.a * tint_.a};
}

RectTransform* Graphic::rect_transform() const { return object().get<RectTransform>(); }

void Graphic::cross_fade_color(Color target, float seconds, bool ignore_time_scale, bool use_alpha) {
    if (!use_alpha) target.a = color.a;
    if (seconds <= 0) {
        color = target;
        fade_left_ = 0;
        return;
    }
    // A fade begun during another starts from the colour reached so far, so there is no jump.
    fade_from_ = color;
    fade_to_ = target;
    fade_total_ = fade_left_ = seconds;
    fade_real_time_ = ignore_time_scale;
    fade_alpha_ = use_alpha;
    // ticking_ stays set after a fade ends, so later fades do not register a second time;
    // on_remove() clears it.
    if (!ticking_) {
        scene().register_ticker(this);
        ticking_ = true;
    }
}

void Graphic::engine_frame() {
    if (fade_left_ <= 0 || !Engine::exists()) return;
    const Time& t = engine().time();
    fade_left_ -= fade_real_time_ ? t.unscaled_delta_time : t.delta_time;
    // With 0.5 s left of 2 s, f is 1 - 0.5 / 2 = 0.75.
    const float f = fade_left_ <= 0 ? 1.0f : 1.0f - fade_left_ / fade_total_;
    Color c = lerp(fade_from_, fade_to_, std::clamp(f, 0.0f, 1.0f));
    // The current alpha is kept, so code that changes it during the fade is not overruled.
    if (!fade_alpha_) c.a = color.a;
    color = c;
    if (fade_left_ < 0) fade_left_ = 0;
}

void Graphic::on_remove() { ticking_ = false; }

}  // namespace hh
