#pragma once
// A thick polyline (cables, ropes). Scripts usually set the points every frame.
#include <vector>

#include "engine/render/world_drawable.h"

namespace hh {

class LineRenderer : public WorldDrawable {
public:
    std::vector<Vec2> points;
    bool use_world_space = true;  // false: points are in the object's local space
    float width = 0.08f;          // world units
    Color color = Color::black();

    void set_points(std::vector<Vec2> p) { points = std::move(p); }
    // The points in world space.
    Vec2 world_point(size_t i) const;

    void draw(RenderContext& ctx) const override;

    HH_COMPONENT(LineRenderer)
    static void describe(TypeBuilder<LineRenderer>& t) {
        t.field("points", &LineRenderer::points)
            .field("use_world_space", &LineRenderer::use_world_space)
            .field("width", &LineRenderer::width)
            .field("color", &LineRenderer::color);
        describe_drawable(t);
    }
};

}  // namespace hh
