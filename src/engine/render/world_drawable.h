#pragma once
// The base of everything the camera draws in the world: sprites, lines, particles.
#include "engine/core/component.h"

namespace hh {

class RenderContext;

class WorldDrawable : public Component {
public:
    // Higher is drawn later (on top); equal orders keep the scene's tree order.
    int sorting_order = 0;

    // Draws with the frame's world view (RenderContext::view).
    virtual void draw(RenderContext& ctx) const = 0;
    int awake_order() const override { return 100; }

protected:
    template <class C>
    static void describe_drawable(TypeBuilder<C>& t) {
        t.template field<int>("sorting_order", &C::sorting_order);
    }
};

}  // namespace hh
