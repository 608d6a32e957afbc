#include "props/rope.h"

#include "engine/core/object.h"
#include "engine/render/line_renderer.h"

namespace hh {

namespace {

Vec2 world_xy(const Object& o) {
    Vec3 p = o.transform().position();
    return {p.x, p.y};
}

}  // namespace

HH_DEFINE_COMPONENT(rope)

void rope::on_start() { linerenderer = object().get<LineRenderer>(); }

void rope::on_frame() {
    // An end that is gone (a hook destroyed with its load) leaves the last drawing.
    if (!linerenderer || !initialpoint || !finalpoint) return;
    linerenderer->use_world_space = true;
    linerenderer->points.resize(2);
    linerenderer->points[0] = world_xy(*initialpoint);
    linerenderer->points[1] = world_xy(*finalpoint);
    linerenderer->sorting_order = defaultorder ? cable_order : order;
}

}  // namespace hh
