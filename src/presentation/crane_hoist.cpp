#include "presentation/crane_hoist.h"

#include <nlohmann/json.hpp>

#include "engine/core/engine.h"
#include "engine/platform/device.h"
#include "presentation/shuttle.h"

namespace hh {

HH_DEFINE_COMPONENT(crane_hoist)

void crane_hoist::dump_state(Json& out) const {
    Behaviour::dump_state(out);
    out["direction"] = direction;
}

void crane_hoist::on_frame() {
    const float width = static_cast<float>(engine().device().screen_width());
    shuttle(transform(), width - width / 3, width - width / 1.5f, width / 8000, direction);
}

}  // namespace hh
