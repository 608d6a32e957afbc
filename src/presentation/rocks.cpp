/*
 * Builds a heap of separate physics objects in one go at start, and offers a content check that
 * rejects a missing sprite or too large a count. The rocks are created in the scene, not kept by
 * this component, which does nothing per frame.
 */
#include "presentation/rocks.h"

#include <string>

#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/physics/colliders.h"
#include "engine/physics/rigid_body.h"
#include "engine/platform/device.h"
#include "engine/render/sprite_renderer.h"

namespace hh {

HH_DEFINE_COMPONENT(Rocks)

void Rocks::on_start() {
    Device& d = engine().device();
    // The `<=` gives the one extra rock: a count of 0 makes one, 4 makes five. The second test
    // caps the heap even if the content check was not heeded.
    for (int i = 0; i <= count && i < max_rocks; ++i) {
        // A scene that empties the list of sizes gets rocks of the sprite's own size.
        const float s = scale.empty() ? 1.0f : scale[static_cast<size_t>(d.random_int(0, static_cast<int>(scale.size())))];
        Object& rock = scene().create("rock");
        rock.transform().set_position({xpos, ypos, 0});
        rock.transform().set_local_scale({s, s, 1});
        // The renderer comes first because the collider below takes its points from this sprite's
        // outline.
        auto& art = rock.add<SpriteRenderer>([&](SpriteRenderer& r) { r.sprite = rocksprite; });
        rock.add<RigidBody>([](RigidBody& b) { b.set_mass(rock_mass); });
        rock.add<PolygonCollider>([&](PolygonCollider& c) { c.set_points(art.outline()); });
    }
}

std::optional<Component::ContentProblem> Rocks::check_content() const {
    if (rocksprite.empty()) return ContentProblem{"rocksprite", "rocks need the sprite they show"};
    // `count` equal to the maximum is refused too, since 200 would ask for 201 rocks; 199 is the
    // largest accepted.
    if (count >= max_rocks) return ContentProblem{"count", "a heap holds at most " + std::to_string(max_rocks) + " rocks"};
    return std::nullopt;
}

}  // namespace hh
