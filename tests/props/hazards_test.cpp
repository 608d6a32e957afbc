// Breakable loads, mines, concrete blocks and their blasts, built from the shipped hazard
// templates in a level-shaped scene and driven by real contacts: movers and strikers with
// set velocities and no gravity, so that a contact's speed is exactly the one the case names.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "engine/core/registry.h"
#include "engine/core/scene_manager.h"
#include "engine/render/sprite_renderer.h"
#include "level/hook_script.h"
#include "props/concretesquare.h"
#include "props/explosion.h"
#include "props/level_13_explosion.h"
#include "props/impact.h"
#include "props/impact_tower.h"
#include "props/mine_script.h"
#include "support/level_fixture.h"
#include "support/param_name.h"

namespace hh::test {
namespace {

constexpr float kBlastSeconds = 3.0f;  // the explosion sound's clip
constexpr float kFlashSeconds = 1.0f;  // the blast animation's 3.5 s clip over 3.5
constexpr float kCrashSeconds = 1.4f;  // the concrete crash's clip

LevelOptions hazard_level() {
    return LevelOptions{.controller = {{"xmin", -1000}, {"xmax", 1000}, {"gametime", 300}}};
}

// The tests make this as a local or a member instead of a gtest fixture, so that each can pass its
// own sound switch. The switch is written to the preferences in the constructor, before a test
// calls start().
class Hazards : public Level {
public:
    // With the sound switch at `soundstatus` (0 on, else off).
    explicit Hazards(int soundstatus = 0) : Level(hazard_level()) { prefs().set_int("soundstatus", soundstatus); }

    // An instance of a shipped template, weightless so that only the cases move it.
    Object& place(const std::string& tmpl, Vec2 at) {
        Object* o = scene().instantiate(tmpl, {at.x, at.y, 0}, 0);
        if (!o) {
            // ADD_FAILURE marks the test failed but does not leave the function, and a reference
            // has to be returned. An empty object named "missing" takes the place of the hazard so
            // that the rest of the test still has something to work on.
            ADD_FAILURE() << "no template " << tmpl;
            return object("missing");
        }
        // The gravity is taken off only where the template has a body. Without this a load would
        // start to fall before the mover arrives, and the contact would have a second speed
        // component that the case does not name.
        if (auto* b = o->get<RigidBody>()) b->set_gravity_scale(0);
        return *o;
    }
    // A kinematic 1 x 1 box that moves at `velocity` from `at` whatever it meets.
    Object& mover(const std::string& name, Vec2 at, Vec2 velocity, Object* parent = nullptr) {
        Object& o = object(name, parent, at);
        // A kinematic body is not slowed by what it hits, so the load is met at exactly the given
        // velocity. A dynamic box would lose speed to the first touch and to anything else in its
        // way.
        body(o, BodyKind::kinematic_body, 0).set_velocity(velocity);
        box(o, {1, 1});
        return o;
    }
    // The blast is the hazard's child named "explosion". If there is none the expectation fails
    // and the hazard itself is returned, so callers get a valid reference, but what they read from
    // then on belongs to the hazard.
    static Object& blast(Object& hazard) {
        Object* b = hazard.find("explosion");
        EXPECT_NE(b, nullptr) << hazard.path() << " has no blast";
        return b ? *b : hazard;
    }
    // The templates carry their blast inactive, so the child's own active flag is the sign that
    // the hazard was set off. It stays readable only while the hazard and its blast are still in
    // the scene.
    static bool gone_off(Object& hazard) { return blast(hazard).active_self(); }
    // Looks the object up by path each time, so it can be asked about an object that may have been
    // destroyed. Tests copy the name beforehand, because a reference to the object would no longer
    // be valid.
    bool in_scene(const std::string& path) { return scene().find_path(path) != nullptr; }
    bool game_over() { return shown("Canvas/Gameover Menu"); }
    // Runs until the hazard's blast is active; false if it never goes off.
    bool until_gone_off(Object& hazard, float at_most_seconds = 3) {
        // The time limit is turned into a whole number of frames. The check comes before the step,
        // so the method returns with the scene still in the frame where the blast was first seen,
        // and times measured by the caller start from there.
        for (int i = 0; i < std::lround(at_most_seconds / kFrame); ++i) {
            if (gone_off(hazard)) return true;
            frames(1);
        }
        // The last frame of the loop is stepped after its check, so its outcome has to be looked
        // at once more here.
        return gone_off(hazard);
    }
};

// --- breakable loads: the knock's speed along each axis ----------------------------------

struct KnockCase {
    const char* name;
    const char* tmpl;
    Vec2 velocity;  // of the mover; the load stands still
    bool goes_off;
    // Cases that leave this out still write 2 into the script, so the result does not depend on
    // the value stored in the template.
    float limit = 2;  // the load's impactvelocity, as a scene may set it
};
// gtest finds PrintTo by argument-dependent lookup and uses it when it reports a parameter.
// Without it a failure would show the struct as raw bytes. The other case structs below have one
// for the same reason.
void PrintTo(const KnockCase& c, std::ostream* os) { *os << c.name; }

// The next float after 2, about 2.0000002. Paired with a hit at exactly 2 it tells a strict
// comparison from one that also accepts the limit itself.
const float kAbove = std::nextafter(2.0f, 3.0f);

class Knock : public ::testing::TestWithParam<KnockCase> {};

TEST_P(Knock, OnlyAHitStrictlyAboveTheLimitOnEitherAxisSetsTheLoadOff) {
    const KnockCase& c = GetParam();
    Hazards level;
    Object& load = level.place(c.tmpl, {0, 0});
    // Crates and drums use different scripts with a field of the same name, so both are tried and
    // the one that is present takes the limit. It has to be set before the level starts.
    if (auto* box_load = load.get<impact_tower>()) box_load->impactvelocity = c.limit;
    if (auto* polygon_load = load.get<impact>()) polygon_load->impactvelocity = c.limit;
    // Starts 0.6 clear of the load on the side it moves from.
    const Vec2 dir{c.velocity.x > 0 ? 1.0f : c.velocity.x < 0 ? -1.0f : 0.0f,
                   c.velocity.y > 0 ? 1.0f : c.velocity.y < 0 ? -1.0f : 0.0f};
    // For a velocity of (2, -2) the direction is (1, -1) and the mover starts at (-1.6, 1.6),
    // above and to the left. An axis without velocity gets offset 0, so the mover then comes in
    // square to the load.
    level.mover("Mover", {-1.6f * dir.x, -1.6f * dir.y}, c.velocity);
    level.start();
    // The slowest cases move at 2 and need 0.3 s for the gap of 0.6, which leaves half a second
    // for the contact to take effect. The run must also stay well below the 3 s of the blast.
    level.seconds(0.8f);

    // The template's name decides which collider to expect: one with "Crate" in it has a box, the
    // drum a polygon. The component is fetched by type name and cast to the common base, because
    // is_trigger() is asked of either.
    const std::string collider = std::string(c.tmpl).find("Crate") != std::string::npos ? "BoxCollider" : "PolygonCollider";
    auto* trigger = dynamic_cast<Collider*>(load.get(collider));
    // This has to be fatal, since the pointer is dereferenced below. The cast also gives null when
    // the component is not there at all.
    ASSERT_NE(trigger, nullptr) << collider;
    EXPECT_EQ(Hazards::gone_off(load), c.goes_off);
    EXPECT_EQ(load.get<SpriteRenderer>()->enabled(), !c.goes_off) << "the load's own sprite";
    // The body kind separates the two outcomes: a load that was merely pushed is still dynamic,
    // while one that went off is kinematic and so no longer driven by forces or contacts.
    EXPECT_EQ(load.get<RigidBody>()->kind(), c.goes_off ? BodyKind::kinematic_body : BodyKind::dynamic_body);
    EXPECT_EQ(trigger->is_trigger(), c.goes_off) << "a load gone off no longer pushes";
    EXPECT_FALSE(level.controller().explosionoccured) << "the blast has only begun";
}

// Most cases come in pairs around the limit. A hit of 2 on both axes has a total speed of about
// 2.83 and still must not count, which shows that the axes are judged one by one. The crate hit at
// 4 would go off with a limit of 2, so it proves that the field is read.
INSTANTIATE_TEST_SUITE_P(
    Loads, Knock,
    ::testing::Values(KnockCase{"crate at 2 along x", "Props/Hazards/Explosive Crate", {2, 0}, false},
                      KnockCase{"crate a hair above 2 along x", "Props/Hazards/Explosive Crate", {kAbove, 0}, true},
                      KnockCase{"crate at 2 along y", "Props/Hazards/Explosive Crate", {0, -2}, false},
                      KnockCase{"crate a hair above 2 along y", "Props/Hazards/Explosive Crate", {0, -kAbove}, true},
                      KnockCase{"crate at 2 on both axes", "Props/Hazards/Explosive Crate", {2, -2}, false},
                      KnockCase{"crate a hair above 2 from the right", "Props/Hazards/Explosive Crate", {-kAbove, 0}, true},
                      KnockCase{"drum at 2 along x", "Props/Hazards/Fuel Drum", {2, 0}, false},
                      KnockCase{"drum a hair above 2 along x", "Props/Hazards/Fuel Drum", {kAbove, 0}, true},
                      KnockCase{"drum at 2 along y", "Props/Hazards/Fuel Drum", {0, -2}, false},
                      KnockCase{"drum a hair above 2 along y", "Props/Hazards/Fuel Drum", {0, -kAbove}, true},
                      KnockCase{"drum at 2 on x and a hair above on y", "Props/Hazards/Fuel Drum", {2, -kAbove}, true},
                      KnockCase{"crate set to 5 hit at 4", "Props/Hazards/Explosive Crate", {4, 0}, false, 5},
                      KnockCase{"drum set to 5 hit at 6", "Props/Hazards/Fuel Drum", {6, 0}, true, 5}),
    PrintedName{});

// --- mines ----------------------------------------------------------------------------------

struct MineCase {
    const char* name;
    bool child_of_target;  // the toucher's collider sits under the target's body
    // The toucher's collider sits on the target object itself. With this and child_of_target both
    // false, the toucher is a stranger and the mine must stay whole.
    bool is_target;
    bool goes_off;
};
void PrintTo(const MineCase& c, std::ostream* os) { *os << c.name; }

class Mine : public ::testing::TestWithParam<MineCase> {};

TEST_P(Mine, OnlyItsTargetSetsItOff) {
    const MineCase& c = GetParam();
    Hazards level;
    Object& mine = level.place("Props/Hazards/Mine", {0, 0});
    // The target comes in from the left unless a stranger does; then it waits far below.
    const bool target_moves = c.is_target || c.child_of_target;
    // The target exists and is assigned in every case, so the stranger's case differs only in who
    // touches the mine. Thirty units below and without velocity, the target cannot make contact
    // during the run.
    Object& target = level.object("Target", nullptr, target_moves ? Vec2{-1.6f, 0} : Vec2{0, -30});
    Level::body(target, BodyKind::kinematic_body, 0).set_velocity(target_moves ? Vec2{6, 0} : Vec2{});
    // The target's body gets a box of its own only in this case. In the child case its sole
    // collider is the bumper's, so the mine has to recognise the target through the body behind
    // the collider.
    if (c.is_target) Level::box(target, {1, 1});
    if (c.child_of_target) Level::box(level.object("bumper", &target, {-1.6f, 0}), {1, 1});
    if (!target_moves) level.mover("Stranger", {-1.6f, 0}, {6, 0});
    // A fixed wall that the mine is pushed into touches it too.
    Level::box(level.object("Wall", nullptr, {2.5f, 0}), {1, 4});
    mine.get<mine_script>()->target = &target;
    level.start();
    // At speed 6 the toucher covers 9 units in this time. The wall's near face is at x = 2, so a
    // mine pushed by the stranger is certain to reach it within the run.
    level.seconds(1.5f);
    EXPECT_EQ(Hazards::gone_off(mine), c.goes_off);
    EXPECT_EQ(mine.get<SpriteRenderer>()->enabled(), !c.goes_off);
    // This is where a mine differs from a load: setting it off hides the sprite and starts the
    // blast, but the body stays dynamic and the collider stays solid.
    EXPECT_EQ(mine.get<RigidBody>()->kind(), BodyKind::dynamic_body) << "a mine keeps its body";
    EXPECT_FALSE(mine.get<CircleCollider>()->is_trigger()) << "and its collider";
}

INSTANTIATE_TEST_SUITE_P(Mines, Mine,
                         ::testing::Values(MineCase{"another body pushes it into a wall", false, false, false},
                                           MineCase{"the target itself", false, true, true},
                                           MineCase{"a collider on the target's body", true, false, true}),
                         PrintedName{});

// The test assigns no target, so the script's comparison has nothing to match. The stranger hits
// at 6, well above the knock that sets off a crate, which shows that speed plays no part for a
// mine.
TEST(MineWithoutTarget, NothingSetsItOff) {
    Hazards level;
    Object& mine = level.place("Props/Hazards/Mine", {0, 0});
    level.mover("Stranger", {-1.6f, 0}, {6, 0});
    level.start();
    level.seconds(1.0f);
    EXPECT_FALSE(Hazards::gone_off(mine));
}


// --- concrete blocks ------------------------------------------------------------------------

struct BlockCase {
    const char* name;
    std::vector<float> hits;  // the striker's speeds towards the block, one approach each
    // The expected value of hits(). In these cases each hit at 5 on an ordinary block adds one,
    // even on a block already smashed, while hits at 3 or 7 add nothing: {5, 7} ends at 1 and {5,
    // 5, 5} at 3.
    int spritenumber;
    // Whether the crash was started, which is a separate matter from being heard: with the sound
    // switched off it still plays, but muted. The first two describe the sprite: cracked is the
    // broken picture, smashed is hidden.
    bool cracked, smashed, sounded;
    // A special block has no cracked stage at 5: that hit smashes it at once and is not counted. A
    // hit at 3 still does no more than make a sound.
    bool special = false;
    const char* current = "Wrekking Ball";  // the current vehicle's kind
    const char* striker = "body";            // the name of the striking collider's object
    int soundstatus = 0;
};
void PrintTo(const BlockCase& c, std::ostream* os) { *os << c.name; }

class Block : public ::testing::TestWithParam<BlockCase> {};

TEST_P(Block, OnlyTheWreckingBallsBodyCracksAndSmashesIt) {
    const BlockCase& c = GetParam();
    Hazards level(c.soundstatus);
    Object& block = level.place("Props/Hazards/Concrete Block", {0, 0.8f});
    block.get<concretesquare>()->special = c.special;
    // The striker is a weightless dynamic part: a fixed block only stops what physics moves.
    Object& ball = level.vehicle("Wrekking Ball", {-40, 0});
    // The striker hangs under the wrecking ball vehicle and takes its name from the case. Both the
    // vehicle that is current and this name matter, so each can be made wrong on its own.
    Object& striker = level.object(c.striker, &ball, {-2.5f, 0.8f});
    Level::body(striker, BodyKind::dynamic_body, 0);
    Level::box(striker, {1, 1});
    Object& car = level.vehicle("Car", {-60, 0});
    // The index follows the order of the list, ball first and car second. The wrap in std::string
    // makes the comparison one of text; two const char* would be compared as addresses.
    level.play({&ball, &car}, std::string(c.current) == "Wrekking Ball" ? 0 : 1);
    level.start();

    // These references stay valid through the loop because a smashed block is kept until its crash
    // has played. With hits {5, 5, 5} the second lands at about 0.63 s and the loop ends near 1.17
    // s, well within the clip's 1.4 s.
    concretesquare& script = *block.get<concretesquare>();
    AudioSource& crash = *block.get<AudioSource>();
    bool sounded = false;
    for (float speed : c.hits) {
        // The block stops or deflects the striker, so each approach needs both its position and
        // its velocity set again. From here its front face is at x = -2 and has 1.2 to go to the
        // block.
        Level::move_to(striker, {-2.5f, 0.8f});
        striker.get<RigidBody>()->set_velocity({speed, 0});
        // 1.2 to cover, then a few frames for the sound to be heard of.
        for (int i = 0; i < std::lround((1.2f / speed + 0.15f) / Level::kFrame); ++i) {
            level.frames(1);
            // The result is latched over all frames and all hits, so one moment of playing is
            // enough, whatever the source is doing when the loop ends.
            sounded = sounded || crash.is_playing();
        }
    }
    EXPECT_EQ(sounded, c.sounded);
    if (c.sounded) {
        EXPECT_EQ(crash.mute(), c.soundstatus != 0) << "the sound switch mutes the crash";
    }
    // The count and the picture are checked apart, because they can disagree: a block smashed at 7
    // has no counted hit and still holds the unbroken sprite, only hidden.
    EXPECT_EQ(script.hits(), c.spritenumber);
    SpriteRenderer& sprite = *block.get<SpriteRenderer>();
    EXPECT_EQ(sprite.sprite.path, c.cracked ? "Sprites/Props/hazards/concrete_block_broken" : "Sprites/Props/hazards/concrete_block");
    EXPECT_EQ(sprite.enabled(), !c.smashed);
    // The name is copied while the block still exists. After the wait below a smashed block is
    // gone, and neither it nor the references taken from it may be used.
    const std::string name = block.name();
    EXPECT_TRUE(level.in_scene(name)) << "removed only when the crash has played";
    level.seconds(kCrashSeconds);
    EXPECT_EQ(level.in_scene(name), !c.smashed);
}

// The speeds 2, 3, 5 and 7 each fall in a different band: silent, sound only, crack and smash.
// They do not pin down where one band ends and the next begins. The last two cases strike at 7
// with the wrong current vehicle or collider name, and get not even a sound.
INSTANTIATE_TEST_SUITE_P(
    Blocks, Block,
    ::testing::Values(BlockCase{"2 is silent", {2}, 0, false, false, false},
                      BlockCase{"3 only knocks", {3}, 0, false, false, true},
                      BlockCase{"5 cracks", {5}, 1, true, false, true},
                      BlockCase{"5 muted cracks in silence", {5}, 1, true, false, true, false, "Wrekking Ball", "body", 1},
                      BlockCase{"5 twice smashes", {5, 5}, 2, true, true, true},
                      BlockCase{"5 three times smashes once", {5, 5, 5}, 3, true, true, true},
                      BlockCase{"7 smashes at once", {7}, 0, false, true, true},
                      BlockCase{"7 after a crack smashes", {5, 7}, 1, true, true, true},
                      BlockCase{"3 then 5 cracks", {3, 5}, 1, true, false, true},
                      BlockCase{"special at 5 smashes", {5}, 0, false, true, true, true},
                      BlockCase{"special at 3 only knocks", {3}, 0, false, false, true, true},
                      BlockCase{"7 while another vehicle is current", {7}, 0, false, false, false, false, "Car"},
                      BlockCase{"7 by a collider not named body", {7}, 0, false, false, false, false, "Wrekking Ball", "ball"}),
    PrintedName{});

// The real truck: its ball's collider sits on a part named "body", so a swing of the ball
// counts as the wrecking ball's hit.
TEST(BlockAndTheRealWreckingBall, ASwingOfTheBallSmashesIt) {
    Hazards level(0);
    Object& block = level.place("Props/Hazards/Concrete Block", {0, 3});
    Object& truck = level.template_vehicle("Wrekking Ball", {4.809f - 1.6f, 0, 0});
    level.play({&truck}, 0);
    level.start();
    // The velocity goes to the part named "ball", which has the rigid body, while the collider
    // that touches the block sits on the part named "body". The block must accept the pair as it
    // is in the shipped truck.
    Object& ball = *truck.find("ball");
    ball.get<RigidBody>()->set_velocity({8, 0});
    // Copied now, because the block is destroyed before the last check.
    const std::string name = block.name();
    level.frames(12);
    EXPECT_FALSE(block.get<SpriteRenderer>()->enabled()) << "smashed at once";
    level.seconds(kCrashSeconds);
    EXPECT_FALSE(level.in_scene(name));
}

// --- blasts ----------------------------------------------------------------------------------

// A load knocked hard at the start of a level; the blast begins in the frame it goes off.
struct Knocked {
    Hazards level;
    Object* load = nullptr;
    // On return the level has been started and stands in the frame in which the blast was first
    // seen, so a test's own waits count from the start of the blast. At speed 5 the mover needs
    // about 0.12 s to reach the load.
    explicit Knocked(const std::string& tmpl, int soundstatus = 0) : level(soundstatus) {
        load = &level.place(tmpl, {0, 0});
        level.mover("Mover", {-1.6f, 0}, {5, 0});
        level.start();
        // The fatal ASSERT macros return from the function they are in and cannot be used in a
        // constructor, so a load that does not go off is recorded here and the test runs on.
        EXPECT_TRUE(level.until_gone_off(*load));
    }
    // This and flash() look the blast up again at each call. Use them only while the load and its
    // blast still exist, not after the blast's sound has run out.
    AudioSource& sound() { return *Hazards::blast(*load).get<AudioSource>(); }
    SpriteRenderer& flash() { return *Hazards::blast(*load).get<SpriteRenderer>(); }
};

// A crate taken by a tower crane's hook: setting it down on the hook is gentle, a mover that
// runs into it is not; the blast ends the mission and takes the held crate with it.
// A crate of the given template taken by a tower crane's hook, a mover ready to knock it.
struct HookedCrate {
    Hazards level;
    // The members are initialised in the order they are declared. The crane needs the level and
    // the hook needs the crane, so these lines must not be rearranged.
    Object& crane = level.vehicle("Tower Crane");
    Object& hook = level.part(crane, "hook");
    Object* crate = nullptr;
    explicit HookedCrate(const std::string& tmpl) {
        hook.set_layer("Hook");
        Level::box(hook, {3, 0.4f});
        hook.add<hook_script>();
        // The crate is instantiated directly and not through place(), which would take away its
        // gravity. It needs its weight here to settle on the hook and stay in contact with it.
        crate = level.scene().instantiate(tmpl, {0, 0.75f, 0}, 0);
        crate->set_name("Explosive_Crate");  // as a level names it: the hook looks for the name
        // The mover waits at rest until the crate is held. Its box spans y 0.7 to 1.7, so it meets
        // the crate, which is placed at 0.75, once it gets its velocity.
        level.mover("Mover", {-6, 1.2f}, {0, 0});
        level.play({&crane});
        level.start();
        level.seconds(0.5f);
        // The hook has to be in contact with the crate before the hook action is called, as that
        // is what gives it something to take. This separates a failed landing from a failed
        // coupling.
        EXPECT_TRUE(hook.get<hook_script>()->colliding);
        level.controller().jointhookaction();
        EXPECT_EQ(level.controller().jointcount, 1);
        // Half a second of hanging on the joint must not count as a knock either. Only then is the
        // mover sent off; at speed 5 it needs about one second for the way, within the three that
        // until_gone_off() allows.
        level.seconds(0.5f);
        EXPECT_FALSE(Hazards::gone_off(*crate)) << "resting on the hook is no knock";
        level.at("Mover").get<RigidBody>()->set_velocity({5, 0});
        EXPECT_TRUE(level.until_gone_off(*crate));
    }
    // The hook holds nothing: no hinge to a body, nothing counted.
    void expect_let_go() {
        // Either outcome counts as let go: the hinge is removed, or it remains without a connected
        // body.
        const auto* pin = hook.get<HingeJoint>();
        EXPECT_TRUE(pin == nullptr || pin->connected_body() == nullptr) << "the hook holds nothing";
        EXPECT_FALSE(hook.get<hook_script>()->connection);
        EXPECT_EQ(level.controller().jointcount, 0);
    }
};

TEST(CarriedLoad, KnockedOnTheHookBlowsUpAndEndsTheMission) {
    HookedCrate h("Props/Hazards/Explosive Crate");
    // The crate is destroyed together with its blast, so its name is taken before the wait.
    const std::string name = h.crate->name();
    h.level.seconds(kBlastSeconds + 0.1f);
    EXPECT_TRUE(h.level.controller().explosionoccured);
    EXPECT_TRUE(h.level.game_over());
    EXPECT_FALSE(h.level.in_scene(name));
    // The mission has ended by now and game time stands still, so the hook has to let go in its
    // ordinary frames and not in a physics step.
    h.level.frames(2);
    h.expect_let_go();
}

// A load that goes off but stays in the scene (a blast that keeps the mission) is hidden and
// no longer moved by physics: the hook lets it go at once rather than hang pinned to it.
TEST(CarriedLoad, ALoadThatGoesOffOnTheHookIsLetGo) {
    HookedCrate h("Props/Hazards/Explosive Crate (Level 13)");
    // Two frames are far less than the blast's 3 s, so the crate and its blast are still there.
    // The hook must react to the load going off, not to its removal.
    h.level.frames(2);
    h.expect_let_go();
    EXPECT_FALSE(h.level.controller().explosionoccured);
}

class MissionEndingBlast : public ::testing::TestWithParam<int> {};

// After the first frame the waits add up to 0.9 s with the flash on, 1.1 s with it off, 2.9 s with
// the mission still running and 3.1 s with it over. Each change is thus caught within a tenth of a
// second on either side.
TEST_P(MissionEndingBlast, LastsItsClipMutedOrNotThenEndsTheMission) {
    const int soundstatus = GetParam();
    Knocked k("Props/Hazards/Explosive Crate", soundstatus);
    Hazards& level = k.level;
    const std::string name = k.load->name();
    level.frames(1);
    EXPECT_TRUE(k.sound().is_playing());
    EXPECT_EQ(k.sound().mute(), soundstatus != 0);

    level.seconds(kFlashSeconds - 0.1f);
    EXPECT_TRUE(k.flash().enabled()) << "the flash shows for a 3.5th of the animation";
    level.seconds(0.2f);
    EXPECT_FALSE(k.flash().enabled());

    level.seconds(kBlastSeconds - kFlashSeconds - 0.2f);
    EXPECT_FALSE(level.controller().explosionoccured) << "the blast lasts its sound's clip";
    EXPECT_FALSE(level.game_over());
    EXPECT_TRUE(level.in_scene(name));
    level.seconds(0.2f);
    EXPECT_TRUE(level.controller().explosionoccured);
    EXPECT_FALSE(level.in_scene(name)) << "the hazard goes with its blast";
    EXPECT_TRUE(level.game_over());
    // The end of the mission also stops game time, so anything checked after this point sees a
    // scene that no longer advances.
    EXPECT_EQ(level.engine().time().time_scale, 0.0f);
}

// The lambda gives the two values readable names. gtest accepts only letters, digits and
// underscores in such a name.
INSTANTIATE_TEST_SUITE_P(SoundSwitch, MissionEndingBlast, ::testing::Values(0, 1),
                         [](const auto& info) { return info.param == 0 ? "sound_on" : "sound_off"; });

TEST(Blast, APauseHoldsItUntilTheGameResumes) {
    Knocked k("Props/Hazards/Explosive Crate");
    Hazards& level = k.level;
    level.seconds(1.0f);
    level.press_back_key();
    ASSERT_TRUE(level.controller().pausestate);
    // Ten seconds is more than three times the clip, so a blast that ran on through the pause
    // would certainly have ended the mission here.
    level.seconds(10);
    EXPECT_FALSE(level.controller().explosionoccured);
    EXPECT_TRUE(level.in_scene(k.load->name()));
    level.press_back_key();
    ASSERT_FALSE(level.controller().pausestate);
    // Playing time is now 1.0 + 1.8 = 2.8 s, just short of the clip. The next 0.3 s takes it to
    // 3.1 s, so the ten paused seconds must have counted for nothing.
    level.seconds(kBlastSeconds - 1.0f - 0.2f);
    EXPECT_FALSE(level.controller().explosionoccured);
    level.seconds(0.3f);
    EXPECT_TRUE(level.controller().explosionoccured);
    EXPECT_TRUE(level.game_over());
}

TEST(Blast, Level13KeepsTheMissionAndItsHazard) {
    Knocked k("Props/Hazards/Explosive Crate (Level 13)");
    Hazards& level = k.level;
    const std::string name = k.load->name();
    // Half a second past the moment when the ordinary crate would have ended the mission and
    // vanished.
    level.seconds(kBlastSeconds + 0.5f);
    EXPECT_FALSE(level.controller().explosionoccured);
    EXPECT_FALSE(level.game_over());
    EXPECT_EQ(level.engine().time().time_scale, 1.0f);
    // The load is looked up by name again and k.load is not used, since that pointer would be
    // invalid if the hazard had been destroyed after all.
    Object* load = level.scene().find_path(name);
    ASSERT_NE(load, nullptr) << "the hazard stays";
    EXPECT_EQ(load->find("explosion"), nullptr) << "only the blast goes";
    // The load that stays is a hidden leftover that things can pass through: its sprite does not
    // come back and its collider remains a trigger.
    EXPECT_FALSE(load->get<SpriteRenderer>()->enabled());
    EXPECT_TRUE(load->get<BoxCollider>()->is_trigger());
}

// Set off directly (as scripted events do): the mute the blast takes when it starts.
struct MuteCase {
    const char* name;
    bool paused;
    int soundstatus;
    // The first is put on the source by the test before the blast starts, the second is what must
    // be found afterwards.
    bool muted_before, muted_after;
};
void PrintTo(const MuteCase& c, std::ostream* os) { *os << c.name; }

class BlastMute : public ::testing::TestWithParam<MuteCase> {};

TEST_P(BlastMute, FollowsTheSoundSwitchUnlessPausedAndAPausedBlastWaits) {
    const MuteCase& c = GetParam();
    Hazards level(c.soundstatus);
    Object& mine = level.place("Props/Hazards/Mine", {0, 0});
    level.start();
    if (c.paused) level.press_back_key();
    Object& blast = Hazards::blast(mine);
    AudioSource& sound = *blast.get<AudioSource>();
    sound.set_mute(c.muted_before);
    // Activating the child skips the mine's own contact logic, so no target is needed. In the
    // paused cases the game is already paused at this point, which is the situation under test.
    blast.set_active(true);
    level.frames(2);
    EXPECT_EQ(sound.mute(), c.muted_after);
    if (!c.paused) return;
    // Four seconds of pause are longer than the whole blast, so the mine would be gone if the
    // clock had started at activation.
    level.seconds(kBlastSeconds + 1);
    EXPECT_TRUE(level.in_scene(mine.name())) << "nothing runs on while paused";
    level.press_back_key();
    // Counted from the resume this is 2.8 s, and the wait below brings it to 3.1 s. The blast
    // therefore gets its full length after the pause.
    level.seconds(kBlastSeconds - 0.2f);
    EXPECT_FALSE(level.controller().explosionoccured);
    EXPECT_EQ(sound.mute(), c.muted_after) << "the mute it kept";
    level.seconds(0.3f);
    EXPECT_TRUE(level.controller().explosionoccured);  // and the blast with its sound is gone
}

// In each case the starting mute is the opposite of what the sound switch asks for. A running
// blast must change it and a paused one must not, so neither result can come about by chance.
INSTANTIATE_TEST_SUITE_P(Blasts, BlastMute,
                         ::testing::Values(MuteCase{"running sound on", false, 0, true, false},
                                           MuteCase{"running sound off", false, 1, false, true},
                                           MuteCase{"paused sound on keeps muted", true, 0, true, true},
                                           MuteCase{"paused sound off keeps unmuted", true, 1, false, false}),
                         PrintedName{});

// --- the shipped templates ---------------------------------------------------------------------

// Every hazard template but the bare ones loads on its own; a load or mine carries the blast
// its name promises, inactive, with a sound that has a clip.
TEST(HazardTemplates, EachLoadsWithTheBlastItsNamePromises) {
    namespace fs = std::filesystem;
    const fs::path folder = fs::path(HH_ASSETS_DIR) / "Resources" / "Props" / "Hazards";
    int checked = 0;
    // The iterator does not go into subfolders. The Bare folder is met as a single entry without
    // the .json extension and skipped, so its templates, which lack a blast, are not checked here.
    for (const auto& e : fs::directory_iterator(folder)) {
        if (e.path().extension() != ".json") continue;
        const std::string name = e.path().stem().string();
        SCOPED_TRACE(name);
        // Every template gets a level of its own, so nothing left by one can affect the next.
        Hazards level;
        Object* o = level.scene().instantiate("Props/Hazards/" + name, {0, 0, 0}, 0);
        ASSERT_NE(o, nullptr);
        ++checked;
        Object* blast = o->find("explosion");
        if (!blast) continue;  // the block, and the blasts themselves
        EXPECT_FALSE(blast->active_self());
        const bool keeps = name.find("(Level 13)") != std::string::npos;
        // Taken together these two checks ask for exactly one of the scripts: the one that keeps
        // the mission for names with "(Level 13)", the one that ends it for the others.
        EXPECT_EQ(blast->get<Level_13_Explosion>() != nullptr, keeps);
        EXPECT_EQ(blast->get<explosion>() != nullptr, !keeps);
        EXPECT_GT(blast->get<AudioSource>()->clip_length(), 0);
    }
    // Guards against a folder without templates, for which the loop would pass without having
    // checked anything.
    EXPECT_GT(checked, 0);
}

// --- content errors ----------------------------------------------------------------------------

struct ContentCase {
    const char* name;
    const char* objects;  // the scene's objects, JSON
    // What the ContentError must carry. The first three are compared as a whole, the reason only
    // as a part of the message, so its wording may change around that part.
    const char* file, *object, *field, *reason;
};
void PrintTo(const ContentCase& c, std::ostream* os) { *os << c.name; }

// A drum whose blast is written out, with `blast_components` on the blast.
#define HH_DRUM_WITH_BLAST(blast_components)                                                                    \
    R"([{"name": "Drum", "components": [{"type": "RigidBody"}, {"type": "PolygonCollider"}, {"type": "impact"}],)" \
    R"( "children": [{"name": "explosion", "active": false, "components": [)" blast_components R"(]}]}])"

const char* const kSprite = R"({"type": "SpriteRenderer"}, )";
const char* const kAnimation = R"({"type": "Animation", "clips": [{"name": "blast", "length": 1}]}, )";

class HazardContent : public ::testing::TestWithParam<ContentCase> {};

TEST_P(HazardContent, IsAContentErrorNamingFileObjectAndField) {
    const ContentCase& c = GetParam();
    TestEngine t(shipped_assets_config("hazard_content"));
    // The script types have to be registered before the scene is built, or their names in the JSON
    // would be unknown and the error would be a different one.
    register_game_scripts(t.engine.registry());
    try {
        build_scene(PreparedScene{"Bad_Hazard", "", Json{{"objects", Json::parse(c.objects)}}}, t.engine.registry(),
                    t.engine.resources());
        // Reached only if build_scene() did not throw, which means that the broken content was
        // accepted.
        ADD_FAILURE() << "loaded";
    } catch (const ContentError& e) {
        EXPECT_EQ(e.file, c.file);
        EXPECT_EQ(e.object_path, c.object);
        EXPECT_EQ(e.field, c.field);
        EXPECT_NE(e.reason.find(c.reason), std::string::npos) << e.what();
    }
}

// A fault in a template is expected under the template's file and its root object, even when the
// scene added the wrongly named child. A fault in an object written out in the scene is expected
// under the scene's file. Each written blast leaves out or spoils one thing, so one reason fits.
INSTANTIATE_TEST_SUITE_P(
    Hazards, HazardContent,
    ::testing::Values(
        ContentCase{"drum without a blast", R"([{"template": "Props/Hazards/Bare/Fuel Drum"}])",
                    "Resources/Props/Hazards/Bare/Fuel Drum.json", "Oil_Barrell", "children", "\"explosion\""},
        ContentCase{"mine without a blast", R"([{"template": "Props/Hazards/Bare/Mine"}])",
                    "Resources/Props/Hazards/Bare/Mine.json", "mine", "children", "\"explosion\""},
        ContentCase{"crate whose blast has another name",
                    R"([{"template": "Props/Hazards/Bare/Explosive Crate", "children": [{"template": "Props/Hazards/Explosion", "name": "blast"}]}])",
                    "Resources/Props/Hazards/Bare/Explosive Crate.json", "Explosive_Crate", "children", "\"explosion\""},
        ContentCase{"blast without an animation",
                    HH_DRUM_WITH_BLAST(R"({"type": "SpriteRenderer"}, {"type": "AudioSource", "clip": "Sounds/explosion"}, {"type": "explosion", "explosion_sound": "Drum/explosion"})"),
                    "scenes/Bad_Hazard.json", "Drum/explosion", "components", "Animation"},
        ContentCase{"blast whose animation has no clip",
                    HH_DRUM_WITH_BLAST(R"({"type": "SpriteRenderer"}, {"type": "Animation"}, {"type": "AudioSource", "clip": "Sounds/explosion"}, {"type": "Level_13_Explosion", "explosion_sound": "Drum/explosion"})"),
                    "scenes/Bad_Hazard.json", "Drum/explosion", "components", "clip"},
        ContentCase{"blast without a sprite renderer",
                    HH_DRUM_WITH_BLAST(R"({"type": "Animation", "clips": [{"name": "blast", "length": 1}]}, {"type": "AudioSource", "clip": "Sounds/explosion"}, {"type": "explosion", "explosion_sound": "Drum/explosion"})"),
                    "scenes/Bad_Hazard.json", "Drum/explosion", "components", "SpriteRenderer"},
        ContentCase{"blast sound without a clip",
                    HH_DRUM_WITH_BLAST(R"({"type": "SpriteRenderer"}, {"type": "Animation", "clips": [{"name": "blast", "length": 1}]}, {"type": "AudioSource"}, {"type": "explosion", "explosion_sound": "Drum/explosion"})"),
                    "scenes/Bad_Hazard.json", "Drum/explosion", "explosion_sound", "no clip"},
        ContentCase{"blast sound with a clip that is not there",
                    HH_DRUM_WITH_BLAST(R"({"type": "SpriteRenderer"}, {"type": "Animation", "clips": [{"name": "blast", "length": 1}]}, {"type": "AudioSource", "clip": "Sounds/no_such_bang"}, {"type": "explosion", "explosion_sound": "Drum/explosion"})"),
                    "scenes/Bad_Hazard.json", "Drum/explosion", "explosion_sound", "Sounds/no_such_bang"},
        ContentCase{"blast with no sound set",
                    HH_DRUM_WITH_BLAST(R"({"type": "SpriteRenderer"}, {"type": "Animation", "clips": [{"name": "blast", "length": 1}]}, {"type": "explosion"})"),
                    "scenes/Bad_Hazard.json", "Drum/explosion", "explosion_sound", "no audio source"},
        ContentCase{"block crash without a clip",
                    R"([{"name": "Block", "components": [{"type": "BoxCollider"}, {"type": "SpriteRenderer"}, {"type": "AudioSource"}, {"type": "concretesquare", "explosion": "Block"}]}])",
                    "scenes/Bad_Hazard.json", "Block", "explosion", "no clip"}),
    PrintedName{});

TEST(HazardContentAtRunTime, ABareHazardInstantiatedInPlayIsRefusedAndLeavesNothing) {
    Hazards level;
    level.start();
    const size_t before = level.scene().roots().size();
    // During play the refusal is a null result and not an exception. The unchanged number of roots
    // then shows that no half-built drum was left behind.
    EXPECT_EQ(level.scene().instantiate("Props/Hazards/Bare/Fuel Drum", {0, 0, 0}, 0), nullptr);
    EXPECT_EQ(level.scene().roots().size(), before);
    // Two frames give anything that was left over a chance to run and do harm before the scene is
    // checked.
    level.frames(2);
    EXPECT_TRUE(level.engine().scenes().has_scene());
}

}  // namespace
}  // namespace hh::test
