/*
 * Activates its own object as soon as the component is created.
 */
#include "frontend/vantro.h"

#include "engine/core/object.h"

namespace hh {

void vantro::on_create() { object().set_active(true); }

HH_DEFINE_COMPONENT(vantro)

}  // namespace hh
