#pragma once
// The root of a screen-space UI tree: its rect is the whole screen, its pivot the screen's
// centre. Everything below it is drawn over the world, in tree order.
#include <vector>

#include "engine/core/component.h"

namespace hh {

class Scene;

class Canvas : public Component {
public:
    // Screen size in pixels.
    static Vec2 screen_size();
    // Places the canvas object at the screen's centre.
    void sync();

    // The live canvases of a scene, in tree order.
    static void live_canvases(const Scene& scene, std::vector<Canvas*>& out);

    Canvas();
    ~Canvas() override;
    void awake() override;
    int awake_order() const override { return 100; }

    HH_COMPONENT(Canvas)
    static void describe(TypeBuilder<Canvas>&) {}
};

}  // namespace hh
