/*
 * Shifts the lower limit of the slider joint on its own object each frame, passing the upper limit
 * back unchanged.
 */
#include "props/selfloading.h"

#include "engine/core/object.h"
#include "engine/physics/joints.h"

namespace hh {

HH_DEFINE_COMPONENT(selfloading)

void selfloading::on_frame() {
    if (!move) return;
    SliderJoint* slider = object().get<SliderJoint>();
    if (!slider) return;
    float lower = slider->lower_translation();
    const float upper = slider->upper_translation();
    if (direction == 1) {
        // With upper 5, raising goes on while lower is below 4.
        if (lower < upper - 1) slider->set_limits(lower + step, upper);
    } else if (direction == -1) {
        slider->set_limits(lower - step, upper);
    }
}

}  // namespace hh
