/*
 * Turns the object by subtracting from its local rotation: at 50 degrees per second, a 0.02 s
 * frame takes off 1 degree.
 */
#include "presentation/rotating_button.h"

#include "engine/core/engine.h"
#include "engine/core/object.h"

namespace hh {

void rotating_button::on_frame() {
    Transform& t = transform();
    t.set_local_rotation(t.local_rotation() - factor * engine().time().delta_time);
}

HH_DEFINE_COMPONENT(rotating_button)

}  // namespace hh
