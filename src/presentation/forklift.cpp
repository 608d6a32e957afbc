#include "presentation/forklift.h"

#include <nlohmann/json.hpp>

#include "engine/core/engine.h"
#include "engine/platform/device.h"
#include "presentation/shuttle.h"

namespace hh {

HH_DEFINE_COMPONENT(forklift)

void forklift::dump_state(Json& out) const {
    Behaviour::dump_state(out);
    out["direction"] = direction;
}

void forklift::on_frame() {
    const int w = engine().device().screen_width();
    const float width = static_cast<float>(w);
    shuttle(transform(), static_cast<float>(w + w / 10), width - width / 4.8f, width / 2000, direction);
}

}  // namespace hh
