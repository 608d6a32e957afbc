#pragma once
// The root of a screen-space UI tree: its rect is the whole screen, its pivot the screen's
// centre. Everything below it is drawn over the world, in tree order.
//
// The canvas scaler: UI units are pixels of the reference screen (1280 x 720). On another
// screen the canvas object is scaled by scale_factor(), so every size, margin and font size
// below it grows or shrinks with the screen, while its rect covers the screen exactly (in
// units, the screen divided by the factor). World positions of UI objects stay screen
// pixels, so layouts that place elements from the screen size keep their own positions.
#include <vector>

#include "engine/core/component.h"

namespace hh {

class Scene;

class Canvas : public Component {
    HH_COMPONENT(Canvas)
public:
    // Scenes switch it on; a canvas made in code keeps one UI unit to one screen pixel.
    HH_FIELD(bool, scale_with_screen, false);

    static constexpr Vec2 kReferenceResolution{1280, 720};

    // Screen size in pixels.
    static Vec2 screen_size();
    // Pixels per UI unit on a screen of that size: the smaller of the two ratios to the
    // reference, so a layout made for the reference fits across and up on every aspect.
    static float scale_factor(Vec2 screen);
    // This canvas's pixels per UI unit now.
    float scale() const;
    // The canvas's rect in its own units.
    Vec2 rect_size() const;
    // Places the canvas object at the screen's centre, at the scale of the screen.
    void sync();

    // The live canvases of a scene, in tree order.
    static void live_canvases(const Scene& scene, std::vector<Canvas*>& out);

    Canvas();
    ~Canvas() override;
    void awake() override;
    int awake_order() const override { return 100; }
    void on_live_changed(bool live) override;
    void on_transform_set() override;

    static void describe(TypeBuilder<Canvas>&) {}
};

}  // namespace hh
