#pragma once
// A heap of rocks made before the first frame: `count` + 1 rocks named "rock", all at
// (`xpos`, `ypos`), each of a size picked at random from `scale`, showing `rocksprite` with a
// collider fitted to the art and a body of mass 1.3. They start in one spot and the physics
// pushes them apart into a heap that vehicles and loads meet like any other body.
#include <vector>

#include "engine/core/behaviour.h"

namespace hh {

class Rocks : public Behaviour {
    HH_COMPONENT(Rocks)
public:
    HH_FIELD(float, xpos, 0);  // world position where the rocks are made
    HH_FIELD(float, ypos, 0);
    HH_FIELD(int, count, 0);   // one rock more than this is made
    HH_FIELD(SpriteRef, rocksprite, {});
    // The rock sizes (scale factors of the sprite), picked from at random.
    HH_FIELD(std::vector<float>, scale, {0.4f, 0.54f, 0.44f, 0.74f, 0.64f, 0.74f, 0.43f, 0.6f, 0.8f, 0.9f, 1.0f});

    static constexpr float rock_mass = 1.3f;
    static constexpr int max_rocks = 200;  // a heap holds at most this many; a larger count is a content error

    void on_start() override;
    std::optional<ContentProblem> check_content() const override;
};

}  // namespace hh
