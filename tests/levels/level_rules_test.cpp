// The rules of single levels in level-shaped scenes: each ties one object or control to the
// mission state the level controller keeps (switch button, checkpoints, a burning load's
// name and body, a machine's frozen body, a part that goes with its parent's sprite, an
// explosive load).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "controller/game_script.h"
#include "engine/core/object.h"
#include "engine/physics/colliders.h"
#include "engine/physics/rigid_body.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "level/hook_script.h"
#include "levels/city_level2.h"
#include "levels/city_level7.h"
#include "levels/city_level_5.h"
#include "levels/city_level_7.h"
#include "levels/city_levle_10.h"
#include "levels/city_levle_6.h"
#include "levels/desert_level_15_script.h"
#include "levels/docks_level_6.h"
#include "levels/docks_level_8.h"
#include "levels/level_city5.h"
#include "support/level_fixture.h"

namespace hh {
namespace {

// A level with two vehicles, so the switch button shows, locked as such a level gives it.
struct RuleLevel : test::LevelTest {
    // Locks both halves of the button, its touch and its image, so a rule has to restore the two
    // of them.
    RuleLevel() {
        Object& sw = control("Switch");
        sw.get<Button>()->interactable = false;
        sw.get<Image>()->set_enabled(false);
    }
    void play_two() { play({&vehicle("Car"), &vehicle("Tipper", {10, 0})}); }
    // True only when both halves are back; a button that is visible but dead, or live but
    // invisible, still counts as locked.
    bool switch_unlocked() {
        Object& sw = control("Switch");
        return sw.get<Button>()->interactable && sw.get<Image>()->enabled();
    }
    // The fill detector reports the zone full or not; the controller's check sees it within 0.2 s.
    void set_filled(bool full) {
        controller().objectsfilledstate = full;
        seconds(0.3f);
    }
    // The one placement marker reports its object in place or not.
    void set_placed(bool placed) {
        // Makes the list exactly one entry long, to match the objectcount of 1 that the test using
        // it sets.
        controller().objectstate.assign(1, placed);
        seconds(0.3f);
    }
};

// Two objects share the name "checkpoint", so the rule must not be content when the first one
// goes: the switch opens when neither is active.
TEST_F(RuleLevel, CityLevel2UnlocksTheSwitchInTheFirstFrameWithoutACheckpoint) {
    Object& first = object("checkpoint");
    Object& second = object("checkpoint", nullptr, {20, 0});
    object("stand").add<city_level2>();
    play_two();
    start();
    EXPECT_FALSE(switch_unlocked());
    first.set_active(false);
    frames(2);
    EXPECT_FALSE(switch_unlocked()) << "one checkpoint is still active";
    second.set_active(false);
    frames(1);
    EXPECT_TRUE(switch_unlocked());
    // Brings a checkpoint back to show that the unlocking is one way.
    second.set_active(true);
    frames(2);
    EXPECT_TRUE(switch_unlocked()) << "no rule locks it again";
}

// The rule needs both conditions at once, the fill and an empty hook, and keeps the switch open
// when the fill is lost later.
TEST_F(RuleLevel, CityLevel7UnlocksTheSwitchOnceFilledWithNothingOnTheHook) {
    controller().usegobjectsfilldetector = true;
    object("stand").add<city_level7>();
    play_two();
    start();
    controller().jointcount = 1;
    set_filled(true);
    EXPECT_FALSE(switch_unlocked()) << "a load still hangs on the hook";
    controller().jointcount = 0;
    // One frame is enough, since the controller has recorded the fill by now and the rule has just
    // the hook left to wait for.
    frames(1);
    EXPECT_TRUE(switch_unlocked());
    set_filled(false);
    EXPECT_TRUE(switch_unlocked());
}

// The flag is still false after the rule is added and the vehicles are chosen, so it is the first
// frame that sets it.
TEST_F(RuleLevel, CityLevel5EndsTheMissionOnTheArrangeObjective) {
    object("stand").add<city_level_5>();
    play_two();
    EXPECT_FALSE(controller().usenocheckpointarrangedetector);
    frames(1);
    EXPECT_TRUE(controller().usenocheckpointarrangedetector);
}

TEST_F(RuleLevel, LevelCity5RevealsItsCheckpointOnceFilledAndKeepsIt) {
    controller().usegobjectsfilldetector = true;
    Object& check = object("Checkpoint 2");
    check.set_active(false);
    object("stand").add<level_city5>([&](level_city5& r) { r.check = &check; });
    play_two();
    start();
    // Several of the controller's checks pass without a fill, and the checkpoint must stay hidden
    // through them.
    seconds(1);
    EXPECT_FALSE(check.active_self());
    set_filled(true);
    EXPECT_TRUE(check.active_self());
    set_filled(false);
    EXPECT_TRUE(check.active_self()) << "never hidden again";
    // The rule still refers to the checkpoint, so the frames after this run with its target gone.
    scene().destroy(check);
    frames(2);  // a removed checkpoint is skipped
}

// Unlike the rule before, this one works both ways: the checkpoint follows the placement in each
// round, and it starts visible so that the rule has to hide it.
TEST_F(RuleLevel, DesertLevel15ShowsItsCheckpointExactlyWhileTheObjectsAreInPlace) {
    controller().useobjectspositioning = true;
    controller().objectcount = 1;
    Object& checkpoint = object("checkpoint");
    object("stand").add<desert_Level_15_script>([&](desert_Level_15_script& r) { r.checkpoint = &checkpoint; });
    play_two();
    start();
    EXPECT_FALSE(checkpoint.active_self()) << "hidden from the first frame";
    // Placed, knocked out, placed again: the last step shows that losing the placement once does
    // not end the rule.
    for (bool placed : {true, false, true}) {
        set_placed(placed);
        EXPECT_EQ(checkpoint.active_self(), placed) << (placed ? "put back" : "knocked out of place");
    }
    scene().destroy(checkpoint);
    frames(2);  // a removed checkpoint is skipped
}

// A burning load: a dynamic box, burning while the level's one fire is not out.
struct BurningLoad : RuleLevel {
    // One fire, and the switch that makes the controller watch the count. The load member is
    // already built when this body runs.
    BurningLoad() {
        controller().usefire = true;
        controller().firecount = 1;
    }
    // Puts the rule on the load and starts the level.
    template <class Rule>
    void start_with() {
        // The rule goes on before the level starts, so its first frame already finds the fire
        // burning.
        load.add<Rule>();
        play_two();
        start();
    }
    // Passing false lights the fire again, which lets a test check the way back. The wait gives
    // first the controller and then the rule time to react.
    void douse(bool out) {
        controller().firecount = out ? 0 : 1;
        seconds(0.3f);
    }
    // Initialised after the RuleLevel base, so the scene it is placed in exists by then.
    Object& load = loose_box("transformer");
};

TEST_F(BurningLoad, CityLevle6KeepsTheLoadOffTheHookAndStillUntilTheFireIsOut) {
    start_with<city_levle_6>();
    struct Case {
        bool out;
        const char* name;
        BodyKind kind;
    };
    // Burning, out, burning again: the third row demands that name and body return to what they
    // were.
    for (const Case c : {Case{false, "transformer", BodyKind::kinematic_body}, Case{true, "log", BodyKind::dynamic_body},
                         Case{false, "transformer", BodyKind::kinematic_body}}) {
        douse(c.out);
        EXPECT_EQ(load.name(), c.name);
        // The hook decides by name, so renaming the load to "log" is what makes it liftable, and
        // "transformer" keeps it off the hook.
        EXPECT_EQ(hook_script::hookable(load.name()), c.out);
        EXPECT_EQ(load.get<RigidBody>()->kind(), c.kind) << c.name;
    }
}

// The same renaming as the rule above but without the freeze: the body must stay dynamic in all
// three rounds, burning or not.
TEST_F(BurningLoad, CityLevle10RenamesTheLoadAndLeavesItsBodyAlone) {
    start_with<city_levle_10>();
    for (bool out : {false, true, false}) {
        douse(out);
        EXPECT_EQ(load.name(), out ? "log" : "transformer");
        EXPECT_EQ(hook_script::hookable(load.name()), out);
        EXPECT_EQ(load.get<RigidBody>()->kind(), BodyKind::dynamic_body);
    }
}

TEST_F(RuleLevel, DocksLevel6FreezesTheMachineWhenAnotherVehicleIsDriven) {
    Object& machine = object("Wharf Crane");
    Object& boom = object("body", &machine, {0, 2});
    body(boom, BodyKind::dynamic_body, 1);
    box(boom, {1, 1});
    machine.add<Docks_Level_6>();
    // The order fixes the indexes used below: the machine is vehicle 0 and the car vehicle 1.
    play({&machine, &vehicle("Car", {10, 0})});
    start();
    RigidBody& b = *boom.get<RigidBody>();
    EXPECT_EQ(b.kind(), BodyKind::dynamic_body) << "the machine is the current vehicle";
    seconds(0.2f);
    controller().vehicleindex = 1;
    frames(1);
    EXPECT_EQ(b.kind(), BodyKind::kinematic_body);
    // Taken once the body is kinematic. A second of physics must then leave it exactly there,
    // hence the comparison without a tolerance.
    const Vec3 pose = boom.transform().position();
    seconds(1);
    EXPECT_EQ(boom.transform().position(), pose) << "frozen where it was";
    // Choosing the machine again must give its body back to physics, or it could not be worked any
    // more.
    controller().vehicleindex = 0;
    frames(1);
    EXPECT_EQ(b.kind(), BodyKind::dynamic_body);
}

TEST_F(RuleLevel, DocksLevel8GoesWithItsParentsSpriteForGood) {
    Object& tank = object("tank");
    SpriteRenderer& sprite = tank.add<SpriteRenderer>();
    Object& part = object("valve", &tank);
    part.add<Docks_Level_8>();
    play_two();
    start();
    EXPECT_TRUE(part.active_self());
    // Turns off the parent's renderer, not the parent object, so the part does not vanish by
    // itself and the rule has to switch it off.
    sprite.set_enabled(false);
    frames(1);
    EXPECT_FALSE(part.active_self());
    sprite.set_enabled(true);
    frames(3);
    EXPECT_FALSE(part.active_self()) << "off, its hook no longer runs";
}

// Drops the same cylinder on two floors that differ only in name, so the name of what it touches
// decides between a blast and a quiet landing.
TEST(LevelRules, CityLevel7ExplodesOnAnythingButTheStem) {
    // Held as a std::string, so the comparisons with "stem" below compare the text and not two
    // pointers.
    for (const std::string other : {"stem", "rock"}) {
        test::Level level(test::LevelOptions{.controller = {{"xmin", -1000}, {"xmax", 1000}}});
        Object& floor = level.object(other, nullptr, {0, -2});
        test::Level::body(floor, BodyKind::static_body);
        test::Level::box(floor, {10, 1});
        // Dropped onto it: a dynamic cylinder with the rule, its sprite and its hidden blast.
        Object& load = level.object("gas cylinder", nullptr, {0, 0});
        test::Level::body(load, BodyKind::dynamic_body, 1);
        load.add<PolygonCollider>();
        load.add<SpriteRenderer>();
        level.object("explosion", &load).set_active(false);
        // Added last, after the body, polygon collider, sprite and "explosion" child it works
        // with; at load, a scene lacking the child or that kind of collider is a content error.
        load.add<City_Level_7>();
        // Parked at x 20, well away from the cylinder at 0, so the car cannot be the thing it
        // touches.
        level.play({&level.vehicle("Car", {20, 0})});
        level.start();
        level.seconds(1.5f);
        const bool blown = other != "stem";
        EXPECT_EQ(level.shown("gas cylinder/explosion"), blown) << other;
        EXPECT_EQ(load.get<SpriteRenderer>()->enabled(), !blown) << other;
        // A blown load becomes kinematic and its collider a trigger, so the remains neither fall
        // nor block anything; on the stem both stay as they were.
        EXPECT_EQ(load.get<RigidBody>()->kind(), blown ? BodyKind::kinematic_body : BodyKind::dynamic_body) << other;
        EXPECT_EQ(load.get<PolygonCollider>()->is_trigger(), blown) << other;
    }
}

}  // namespace
}  // namespace hh
