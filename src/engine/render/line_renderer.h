#pragma once
// A thick polyline (cables, ropes). Scripts usually set the points every frame.
#include <vector>

#include "engine/render/world_drawable.h"

namespace hh {

class LineRenderer : public WorldDrawable {
    HH_COMPONENT(LineRenderer)
public:
    HH_FIELD(std::vector<Vec2>, points, {});
    HH_FIELD(bool, use_world_space, true);  // false: points are in the object's local space
    HH_FIELD(float, width, 0.08f);          // world units
    HH_FIELD(Color, color, Color::black());

    void set_points(std::vector<Vec2> p) { points = std::move(p); }
    // The points in world space.
    Vec2 world_point(size_t i) const;

    void draw(RenderContext& ctx) const override;

    static void describe(TypeBuilder<LineRenderer>& t) {
        
        describe_drawable(t);
    }
};

}  // namespace hh
