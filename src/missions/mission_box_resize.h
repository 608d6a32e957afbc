#pragma once
// A small script of the mission box, on "Mission Box": its resize on creation, a larger box
// and a best-fitting text, set before the first frame.
#include "engine/core/behaviour.h"

namespace hh {

class mission_box_resize : public Behaviour {
public:
    void on_start() override;

    HH_COMPONENT(mission_box_resize)
    static void describe(TypeBuilder<mission_box_resize>& t);
};

}  // namespace hh
