#pragma once
// Clips what the element's children draw to the element's own rect on screen (within any
// clip around it): a window whose contents move, such as scrolling credits, shows them only
// inside its frame.
#include "engine/core/component.h"

namespace hh {

class RectMask : public Component {
    HH_COMPONENT(RectMask)
public:
    static void describe(TypeBuilder<RectMask>&) {}
};

}  // namespace hh
