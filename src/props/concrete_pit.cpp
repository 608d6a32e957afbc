/*
 * Raises the concrete a little for each particle hit, reading the stopper's flag anew each time.
 */
#include "props/concrete_pit.h"

#include "engine/core/object.h"
#include "props/concrete_pit_stopper.h"
#include "props/raise.h"

namespace hh {

HH_DEFINE_COMPONENT(concrete_pit)

void concrete_pit::on_particle_collision(Object&) {
    const auto* stopper = concrete_stopper ? concrete_stopper->get<concrete_pit_stopper>() : nullptr;
    // A pit with no stopper never counts as full.
    if (stopper && stopper->stop) return;
    if (concrete) raise(*concrete, incrementy);
}

}  // namespace hh
