#pragma once
// Placement markers: a translucent sprite where an object belongs, white (or red when
// special), turning green while its object rests on the child trigger (collision_script).
#include "engine/core/behaviour.h"

namespace hh {

// On the marker sprite.
class transparency_script : public Behaviour {
    HH_COMPONENT(transparency_script)
public:
    HH_FIELD(float, transparency, 1);  // alpha, 0..1
    HH_FIELD(bool, special, false);    // tinted red instead of white

    void on_start() override;
};

// On a marker sprite that is always red.
class special_transparency_script : public Behaviour {
    HH_COMPONENT(special_transparency_script)
public:
    HH_FIELD(float, transparency, 1);

    void on_start() override;
};

}  // namespace hh
