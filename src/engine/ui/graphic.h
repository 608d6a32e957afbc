#pragma once
// The base of drawn UI elements (images and texts): a colour that can fade, and whether
// the element catches pointer hits.
#include "engine/core/component.h"

namespace hh {

class Painter;
class RectTransform;

class Graphic : public Component {
public:
    Color color = Color::white();
    bool raycast_target = true;

    // Fades `color` to `target` over `seconds` of real time (ignore_time_scale) or of scaled
    // time; without use_alpha the alpha stays. 0 seconds sets it at once.
    void cross_fade_color(Color target, float seconds, bool ignore_time_scale, bool use_alpha = true);
    bool fading() const { return fade_left_ > 0; }

    // A multiplier on the colour while drawing (a button's pressed tint); not saved.
    void set_tint(Color c) { tint_ = c; }
    Color drawn_color() const;

    RectTransform* rect_transform() const;
    virtual void draw(Painter& painter) const = 0;

    int awake_order() const override { return 100; }
    void engine_frame() override;
    void on_remove() override;

protected:
    template <class C>
    static void describe_graphic(TypeBuilder<C>& t) {
        t.template field<Color>("color", &C::color).template field<bool>("raycast_target", &C::raycast_target);
    }

private:
    Color tint_ = Color::white();
    Color fade_from_, fade_to_;
    float fade_total_ = 0, fade_left_ = 0;
    bool fade_real_time_ = true, fade_alpha_ = true, ticking_ = false;
};

}  // namespace hh
