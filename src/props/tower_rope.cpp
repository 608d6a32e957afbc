/*
 * Changes the travel of the slider joint on the child "hinge" by moving its lower limit; the upper
 * one stays put.
 */
#include "props/tower_rope.h"

#include "engine/core/object.h"
#include "engine/physics/joints.h"

namespace hh {

HH_DEFINE_COMPONENT(tower_rope)
void tower_rope::describe(TypeBuilder<tower_rope>& t) {
    t.method("moverrope", &tower_rope::moverrope);
}

void tower_rope::on_frame() { moverrope(); }

void tower_rope::moverrope() {
    Object* hinge = object().find("hinge");
    SliderJoint* slider = hinge ? hinge->get<SliderJoint>() : nullptr;
    if (!slider) return;
    float lower = slider->lower_translation();
    const float upper = slider->upper_translation();
    const float span = upper - lower;
    // The span is tested before the step, so at 4.01 shortening still runs and leaves 3.985.
    if (direction == 1 && span > shortest_span)
        lower += step;
    else if (direction == -1 && span < fixeddiff)
        lower -= step;
    else
        return;
    slider->set_limits(lower, upper);
}

}  // namespace hh
