#pragma once
// A sprite in the world at its object's position, rotation and scale.
#include "engine/render/world_drawable.h"

namespace hh {

class SpriteRenderer : public WorldDrawable {
public:
    SpriteRef sprite;
    // World units before the object's scale. A zero side follows the sprite's own aspect;
    // both zero: one unit high.
    Vec2 size{0, 0};
    Color color = Color::white();
    bool flip_x = false, flip_y = false;
    Vec2 pivot{0.5f, 0.5f};  // of the sprite's rectangle, 0..1, placed at the object's position

    // The size drawn, in world units before the object's scale.
    Vec2 drawn_size() const;

    void draw(RenderContext& ctx) const override;

    HH_COMPONENT(SpriteRenderer)
    static void describe(TypeBuilder<SpriteRenderer>& t) {
        t.field("sprite", &SpriteRenderer::sprite)
            .field("size", &SpriteRenderer::size)
            .field("color", &SpriteRenderer::color)
            .field("flip_x", &SpriteRenderer::flip_x)
            .field("flip_y", &SpriteRenderer::flip_y)
            .field("pivot", &SpriteRenderer::pivot);
        describe_drawable(t);
    }
};

}  // namespace hh
