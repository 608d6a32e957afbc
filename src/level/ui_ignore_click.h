#pragma once
// A touch filter of the control panel that makes decorative images transparent to touches:
// every hit test on the element misses, so touches reach the controls beneath it.
#include "engine/core/behaviour.h"
#include "engine/core/math.h"
#include "engine/ui/pointer.h"

namespace hh {

class UI_ignore_click : public Behaviour, public HitTestFilter {
public:
    bool hit_test(Vec2 screen_point) const override;

    HH_COMPONENT(UI_ignore_click)
    static void describe(TypeBuilder<UI_ignore_click>&) {}
};

}  // namespace hh
