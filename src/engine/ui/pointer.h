#pragma once
// Interfaces a UI object's components implement to take part in pointer handling.
#include "engine/core/math.h"

namespace hh {

struct PointerData {
    Vec2 position;        // screen pixels, origin bottom-left
    Vec2 delta;           // since the previous event of this press
    Vec2 press_position;  // where the press began
};

// Pointer events on a UI element. A script (a Behaviour that also derives from this) gets
// the down on its element; drags and the up go to the same element until the release,
// wherever the pointer is.
class PointerHandler {
public:
    virtual ~PointerHandler();
    virtual void on_pointer_down(const PointerData& /*p*/) {}
    virtual void on_drag(const PointerData& /*p*/) {}
    virtual void on_pointer_up(const PointerData& /*p*/) {}
};

// Asked before a hit on the element counts; false lets the pointer through to what lies
// below. Only enabled components are asked.
class HitTestFilter {
public:
    virtual ~HitTestFilter() = default;
    virtual bool hit_test(Vec2 screen_point) const = 0;
};

}  // namespace hh
