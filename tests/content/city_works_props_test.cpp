// The works props of the city streets, built from their shipped templates in a level: the
// paving pit, whose filled concrete carries what drives or falls onto it, and the burning
// transformer, which survives its fire and becomes a hookable load.
#include <gtest/gtest.h>

#include "controller/game_script.h"
#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/render/particle_emitter.h"
#include "missions/fill_detector.h"
#include "props/concrete_pit.h"
#include "props/concrete_pit_stopper.h"
#include "support/level_fixture.h"

namespace {

using hh::Object;
using hh::test::Level;

constexpr float kPitX = 10;

Object& place(Level& level, const std::string& path, hh::Vec3 at) {
    Object* o = level.scene().instantiate(path, at, 0);
    EXPECT_NE(o, nullptr) << path;
    return *o;
}

// A crate dropped over the middle of the pit's opening; where it comes to rest.
float crate_rest_height(bool filled) {
    Level level;
    Object& pit = place(level, "Props/City/Paving Pit", {kPitX, 0, 0});
    Object& crate = place(level, "Props/Crate", {kPitX, 3, 0});
    level.play();
    Object& concrete = *pit.find("concrete");
    if (filled) {
        // Concrete lands on the slab particle by particle until the stopper calls it full.
        auto* slab = concrete.get<hh::concrete_pit>();
        for (int i = 0; i < 3000 && !pit.find("stopper")->get<hh::concrete_pit_stopper>()->stop; ++i) {
            slab->on_particle_collision(concrete);
            if (i % 20 == 0) level.frames(1);
        }
    }
    level.seconds(3);
    return crate.transform().position().y;
}

TEST(CityWorksProps, APavingPitCarriesTrafficOnlyOnceItIsFilledFlushWithTheStreet) {
    // The crate is 1 tall: resting on the street its centre is at 0.5, on the pit's floor at -1.1.
    EXPECT_LT(crate_rest_height(false), -0.9) << "an empty pit: the crate falls to its floor";
    const float filled = crate_rest_height(true);
    EXPECT_GT(filled, 0.3) << "a filled pit: the crate rests on the concrete, a few centimetres under the street";
    EXPECT_LT(filled, 0.55);
}

TEST(CityWorksProps, AFilledPavingPitStopsRisingAndReportsItsFillZone) {
    Level level({.controller = {{"usegobjectsfilldetector", true}}});
    Object& pit = place(level, "Props/City/Paving Pit", {kPitX, 0, 0});
    level.play();
    Object& concrete = *pit.find("concrete");
    auto* slab = concrete.get<hh::concrete_pit>();
    level.seconds(0.5f);
    EXPECT_FALSE(level.controller().objectsfilledstate);
    for (int i = 0; i < 3000; ++i) {
        slab->on_particle_collision(concrete);
        if (i % 20 == 0) level.frames(1);
    }
    level.seconds(0.5f);
    const float top = concrete.transform().position().y;
    EXPECT_TRUE(pit.find("stopper")->get<hh::concrete_pit_stopper>()->stop);
    EXPECT_GT(top, -0.15f);
    EXPECT_LT(top, 0.0f) << "pouring on a full pit raises nothing";
    EXPECT_TRUE(pit.find("stopper")->get<hh::fill_detector>()->targetacheived);
    EXPECT_TRUE(level.controller().objectsfilledstate);
}

TEST(CityWorksProps, ADousedTransformerStaysAsAHookableLoadWhileItsFlamesGo) {
    Level level({.controller = {{"usefire", true}, {"firecount", 1}}});
    Object& transformer = place(level, "Props/City/Transformer (City 10)", {0, 0.75f, 0});
    level.play();
    level.seconds(0.5f);
    EXPECT_EQ(transformer.name(), "transformer") << "off the hook's list while it burns";
    // Water weakens the flames below the strength at which a fire goes out.
    transformer.find("flames/fire")->get<hh::ParticleEmitter>()->rate = 95;
    level.seconds(0.5f);
    EXPECT_EQ(level.controller().firecount, 0);
    EXPECT_EQ(transformer.find("flames"), nullptr) << "the fire takes its own parent with it";
    EXPECT_EQ(transformer.name(), "log");
    ASSERT_NE(transformer.get<hh::RigidBody>(), nullptr);
    EXPECT_EQ(transformer.get<hh::RigidBody>()->kind(), hh::BodyKind::dynamic_body);
}

}  // namespace
