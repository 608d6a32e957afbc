#pragma once
// An orthographic camera: the object's position is the centre of the view, `size` is half
// the view's height in world units. The scene's first live camera (in tree order) draws.
#include "engine/core/component.h"

namespace hh {

class Scene;

class Camera : public Component {
    HH_COMPONENT(Camera)
public:
    HH_FIELD(float, size, 5);
    HH_FIELD(Color, background, {0.55f, 0.78f, 0.93f, 1});

    // Screen pixels (origin bottom-left) of a world point, and back, for the screen size
    // the renderer draws at.
    Vec2 world_to_screen(Vec2 world) const;
    Vec2 screen_to_world(Vec2 screen) const;
    float pixels_per_unit() const;

    // The camera that draws `scene`, or nullptr.
    static Camera* main(const Scene& scene);

    ~Camera() override;
    void awake() override;
    int awake_order() const override { return 100; }
};

}  // namespace hh
