#include "demo/cable_line.h"

#include "engine/core/object.h"
#include "engine/render/line_renderer.h"

namespace hh::demo {

void cable_line::on_frame() {
    auto* line = object().get<LineRenderer>();
    if (!line || !from || !to) return;
    // Written in place: a cable is redrawn every frame and should not allocate.
    line->points.resize(2);
    line->points[0] = from->transform().position().xy();
    line->points[1] = to->transform().position().xy();
}

HH_DEFINE_COMPONENT(cable_line)

}  // namespace hh::demo
