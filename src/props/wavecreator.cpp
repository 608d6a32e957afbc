/*
 * Spawns short-lived bodies on two repeating timers that share spawn and differ in the sign of the
 * x offset. check_content builds the template in a scratch scene and looks at its root, so a
 * template that lacks a needed component is reported as a problem on Brick.
 */
#include "props/wavecreator.h"

#include "engine/core/loader.h"
#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigid_body.h"
#include "engine/render/sprite_renderer.h"

namespace hh {

namespace {

constexpr const char* kLayer = "ship";
constexpr float kScale = 0.5f;
constexpr float kDensity = 5;     // mass per unit of scale x times scale y
constexpr float kLifetime = 1.4f; // seconds of scaled time

}  // namespace

HH_DEFINE_COMPONENT(wavecreator)
void wavecreator::describe(TypeBuilder<wavecreator>& t) {
    t.method("createbrickleft", &wavecreator::createbrickleft)
        .method("createbrickright", &wavecreator::createbrickright);
}

std::optional<Component::ContentProblem> wavecreator::check_content() const {
    if (Brick.empty()) return ContentProblem{"Brick", "names no template for the wave bodies"};
    // spawn puts each body on this layer, so the layer table has to know it.
    if (!scene().physics().layers().has(kLayer))
        return ContentProblem{"Brick", "the wave bodies need the physics layer \"ship\", which layers.json lacks"};
    // The load has built the template once already; a scratch build shows what its root has.
    Scene scratch("wave body check");
    // A template that fails to build throws ContentError, which becomes an ordinary content
    // problem below.
    try {
        const Object& body = build_template(scratch, Brick.path, nullptr);
        if (!body.get<SpriteRenderer>())
            return ContentProblem{"Brick", "the template '" + Brick.path + "' has no SpriteRenderer on its root"};
        if (!body.get<RigidBody>())
            return ContentProblem{"Brick", "the template '" + Brick.path + "' has no RigidBody on its root"};
    } catch (const ContentError& e) {
        return ContentProblem{"Brick", e.what()};
    }
    return std::nullopt;
}

void wavecreator::on_start() {
    // One timer fires at 0, 2, 4 seconds and the other at 1, 2, 3, so from 2 on they coincide
    // every other second.
    invoke_repeating(&wavecreator::createbrickleft, 0, 2);
    invoke_repeating(&wavecreator::createbrickright, 1, 1);
}

// With offeset 3 this one spawns at x + 3 and createbrickright at x - 3.
void wavecreator::createbrickleft() { spawn(offeset); }
void wavecreator::createbrickright() { spawn(-offeset); }

void wavecreator::spawn(float dx) {
    const Vec3 here = transform().position();
    // With the template's own rotation, which the body turns from.
    Object* brick = scene().instantiate(Brick);
    if (!brick) return;
    brick->transform().set_position({here.x + dx, here.y, 1});
    if (auto* sprite = brick->get<SpriteRenderer>()) sprite->set_enabled(false);
    brick->set_layer(kLayer);
    brick->set_name("brick");
    // Added to the template's rotation: 30 degrees becomes 120.
    brick->transform().set_rotation(brick->transform().rotation() + 90);
    brick->transform().set_local_scale({kScale, kScale, kScale});
    if (auto* body = brick->get<RigidBody>()) {
        // Reads the scale set just above, so the scaling has to come before the mass.
        const Vec3 s = brick->transform().local_scale();
        body->set_mass(s.x * s.y * kDensity);
    }
    // Bodies made every second overlap for 0.4 seconds; those made every two seconds are gone
    // before the next.
    scene().destroy_after(*brick, kLifetime);
}

}  // namespace hh
