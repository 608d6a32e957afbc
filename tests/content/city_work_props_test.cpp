// The city's work props as shipped, in a level on a piece of road: the fragile flask in its
// cradle and its landing pad, and the burning transformer.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/loader.h"
#include "engine/render/particle_emitter.h"
#include "engine/render/sprite_renderer.h"
#include "level/hook_script.h"
#include "support/level_fixture.h"

namespace hh::test {
namespace {

class CityWorkProps : public testing::Test {
protected:
    CityWorkProps() {
        for (float x : {-20.0f, 0.0f, 20.0f}) place("Props/City Road", {x, 0});
    }
    Object& place(const std::string& path, Vec2 at) {
        Object& o = build_template(level.scene(), path, nullptr);
        o.transform().set_position({at.x, at.y, 0});
        return o;
    }
    static bool gone_off(Object& flask) {
        Object* blast = flask.find("explosion");
        return blast && blast->active_self() && !flask.get<SpriteRenderer>()->enabled();
    }

    Level level;
};

// The flask may touch its cradle and the pad ("stem") and nothing else: resting in the
// cradle on the road, dropped in it onto the pad, or dropped alone onto the pad it stays
// whole; dropped alone on the road it goes off.
TEST_F(CityWorkProps, TheFragileFlaskGoesOffOnAnythingButItsCradleOrThePad) {
    Object& resting = place("Props/City/Fragile Load", {-8, 0});
    Object& dropped = place("Props/City/Fragile Load", {0, 1.5f});
    place("Props/City/Stem Pedestal", {0, 0});
    place("Props/City/Stem Pedestal", {8, 0});
    Object& on_pad = place("Props/City/Fragile Load", {8, 0});
    Object& on_road = place("Props/City/Fragile Load", {-16, 0});
    // Two flasks out of their cradles, one over the pad, one over the road.
    Object& alone_on_pad = *on_pad.find("Fragile Flask");
    alone_on_pad.transform().set_position({8, 2, 0});
    on_pad.find("Fragile Cradle")->transform().set_position({12, 0.9f, 0});
    Object& alone_on_road = *on_road.find("Fragile Flask");
    alone_on_road.transform().set_position({-16, 2, 0});
    on_road.find("Fragile Cradle")->transform().set_position({-12, 0.9f, 0});
    level.start();
    level.seconds(3);

    EXPECT_FALSE(gone_off(*resting.find("Fragile Flask"))) << "resting in its cradle";
    EXPECT_FALSE(gone_off(*dropped.find("Fragile Flask"))) << "dropped in its cradle onto the pad";
    EXPECT_FALSE(gone_off(alone_on_pad)) << "dropped alone onto the pad";
    EXPECT_TRUE(gone_off(alone_on_road)) << "dropped alone onto the road";
    level.seconds(4);
    EXPECT_TRUE(level.controller().explosionoccured) << "once its blast is over, the mission ends";
}

// The hook takes the cradle by its lifting eye, and nothing else of it.
TEST_F(CityWorkProps, OnlyTheCradlesLiftingEyeIsHookable) {
    Object& load = place("Props/City/Fragile Load", {0, 0});
    Object& cradle = *load.find("Fragile Cradle");
    EXPECT_TRUE(hook_script::hookable(cradle.find("Crate")->name()));
    EXPECT_FALSE(hook_script::hookable(cradle.find("stem")->name()));
    EXPECT_FALSE(hook_script::hookable(cradle.name()));
    EXPECT_FALSE(hook_script::hookable(load.find("Fragile Flask")->name()));
}

// While its fire burns the transformer stays put under its own name, off the hook's list;
// when the fire goes out only the flames go, and what is left is a hookable load that falls
// free.
TEST_F(CityWorkProps, TheBurningTransformerStaysWhenItsFireGoesOutAndBecomesAHookableLoad) {
    Object& transformer = place("Props/City/Burning Transformer", {0, 0.98f});
    Object& blaze = *transformer.find("blaze");
    level.controller().usefire = true;
    level.controller().firecount = 1;
    level.start();
    level.seconds(1);
    EXPECT_EQ(transformer.name(), "transformer");
    EXPECT_FALSE(hook_script::hookable(transformer.name()));
    EXPECT_EQ(transformer.get<RigidBody>()->kind(), BodyKind::kinematic_body);

    blaze.find("fire")->get<ParticleEmitter>()->rate = 50;  // weakened below the flame's minimum
    level.seconds(1);
    EXPECT_EQ(level.controller().firecount, 0);
    EXPECT_EQ(transformer.find("blaze"), nullptr) << "the flames and smoke are gone";
    ASSERT_NE(level.scene().find_path("log"), nullptr) << "the transformer itself is still there";
    EXPECT_TRUE(hook_script::hookable(transformer.name()));
    EXPECT_EQ(transformer.get<RigidBody>()->kind(), BodyKind::dynamic_body);
    EXPECT_NEAR(transformer.transform().position().y, 0.98f, 0.05f) << "it rests on the road where it burned";
}

}  // namespace
}  // namespace hh::test
