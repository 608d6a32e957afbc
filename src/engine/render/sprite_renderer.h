#pragma once
// A sprite in the world at its object's position, rotation and scale.
#include <vector>

#include "engine/render/world_drawable.h"

namespace hh {

class SpriteRenderer : public WorldDrawable {
    HH_COMPONENT(SpriteRenderer)
public:
    HH_FIELD(SpriteRef, sprite, {});
    // World units before the object's scale. A zero side follows the sprite's own aspect;
    // both zero: one unit high.
    HH_FIELD(Vec2, size, {0, 0});
    HH_FIELD(Color, color, Color::white());
    HH_FIELD(bool, flip_x, false);
    HH_FIELD(bool, flip_y, false);
    HH_FIELD(Vec2, pivot, {0.5f, 0.5f});  // of the sprite's rectangle, 0..1, placed at the object's position

    // The size drawn, in world units before the object's scale.
    Vec2 drawn_size() const;

    // The convex outline of the sprite's visible pixels in the object's space (before its
    // scale), anticlockwise; the drawn rectangle when the sprite cannot be read. For
    // colliders fitted to the art.
    std::vector<Vec2> outline() const;

    void draw(RenderContext& ctx) const override;

    static void describe(TypeBuilder<SpriteRenderer>& t) {
        
        describe_drawable(t);
    }
};

}  // namespace hh
