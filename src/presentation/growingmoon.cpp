/*
 * Passes its limits and the shrink and grow flags, which are kept between frames, to the shared
 * pulse on every frame.
 */
#include "presentation/growingmoon.h"

#include <nlohmann/json.hpp>

#include "engine/core/object.h"
#include "presentation/scale_steps.h"

namespace hh {

void growingmoon::on_frame() { pulse(transform(), min, max, factor, shrink, grow); }

void growingmoon::dump_state(Json& out) const {
    Behaviour::dump_state(out);
    out["shrink"] = shrink;
    out["grow"] = grow;
}

HH_DEFINE_COMPONENT(growingmoon)

}  // namespace hh
