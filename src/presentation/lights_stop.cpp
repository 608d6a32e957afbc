/*
 * Checks every frame whether the lamp's vehicle is the driven one, so the lights follow a change
 * of vehicle; set_child_active writes only on a change.
 */
#include "presentation/lights_stop.h"

#include "engine/core/object.h"
#include "presentation/lamp_switching.h"

namespace hh {

void lights_stop_gantry::on_frame() { set_child_active(object(), "Light", on_driven_vehicle(object(), 2)); }

HH_DEFINE_COMPONENT(lights_stop_gantry)
void lights_stop_gantry::describe(TypeBuilder<lights_stop_gantry>&) {}

void lights_stop_police::on_frame() {
    set_child_active(object(), "Light", on_driven_vehicle(object(), special ? 2 : 1));
}

HH_DEFINE_COMPONENT(lights_stop_police)

}  // namespace hh
