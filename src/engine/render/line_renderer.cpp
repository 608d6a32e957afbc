/*
 * Draws a polyline as separate solid bands, converting points to world space, then to screen
 * pixels through the context's view. Fewer than two points or a width of 0 or less draw nothing.
 */
#include "engine/render/line_renderer.h"

#include "engine/core/object.h"
#include "engine/render/internal/render_impl.h"

namespace hh {

Vec2 LineRenderer::world_point(size_t i) const {
    return use_world_space ? points[i] : transform().transform_point(points[i]);
}

void LineRenderer::draw(RenderContext& ctx) const {
    if (points.size() < 2 || width <= 0) return;
    const float w = width * ctx.view.pixels_per_unit;
    Vec2 a = ctx.view.to_screen(world_point(0));
    for (size_t i = 1; i < points.size(); ++i) {
        const Vec2 b = ctx.view.to_screen(world_point(i));
        ctx.draw_segment(a, b, w, color);
        // The end becomes the next start, so each point is converted once.
        a = b;
    }
}

HH_DEFINE_COMPONENT(LineRenderer)

}  // namespace hh
