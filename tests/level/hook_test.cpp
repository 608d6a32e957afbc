// Hooks: a load that touches the hook turns the icon green, the hook button takes it (icon
// black, one more held load) and lets it go; platforms are hooked but not counted; a
// gantry's two hooks toggle each by its own state; and the shipped hook templates take
// loads in a running scene.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "controller/vehicle_catalogue.h"
#include "engine/physics/layers.h"
#include "engine/physics/physics_world.h"
#include "level/hook_script.h"
#include "support/level_fixture.h"
#include "support/param_name.h"

namespace hh::test {
namespace {

// Shared by the plain and the parameterized tests below. A test builds vehicle and loads, calls
// play(), lets some frames pass so that contacts form, and then calls press().
class Hooks : public LevelTest {
public:
    // A hook fixed in the world, wide enough for two loads side by side.
    Object& hook_part(Object& parent, const std::string& name, Vec2 at) {
        Object& h = part(parent, name);
        h.transform().set_position({at.x, at.y, 0});
        h.set_layer("Hook");
        box(h, {3, 0.4f});
        h.add<hook_script>();
        return h;
    }
    // A load of `name` dropped just above a point of the hook's top.
    Object& load(const std::string& name, Vec2 at) {
        Object& l = object(name, nullptr, {at.x, at.y + 0.45f});
        l.set_layer("Load");
        body(l);
        box(l, {0.5f, 0.5f});
        return l;
    }
    Object& tower_crane() {
        Object& crane = vehicle("Tower Crane");
        hook_part(crane, "hook", {0, 0});
        return crane;
    }
    // Dereferences both the found part and its script, so the path must lead to a part that has a
    // hook_script.
    hook_script& hook_of(Object& crane, std::string_view path) { return *crane.find(path)->get<hook_script>(); }
    // Calls the controller directly, as the hook button would. The same call takes and releases,
    // depending on the state of each hook of the current vehicle.
    void press() { controller().jointhookaction(); }
    std::string icon() { return colour_name(icon_colour("hook")); }
};

TEST_F(Hooks, TouchTakeAndReleaseABarrel) {
    Object& crane = tower_crane();
    Object& barrel = load("Barrel", {0, 0});
    play({&crane});
    // Gives the barrel time to settle and the contact time to be reported before the button is
    // pressed.
    frames(20);
    EXPECT_TRUE(hook_of(crane, "hook").colliding);
    EXPECT_EQ(icon(), "green");

    press();
    EXPECT_TRUE(hook_of(crane, "hook").connection);
    EXPECT_EQ(controller().jointcount, 1);
    // Taking a load adds a hinge to the hook part. It is tested for null before its settings are
    // read.
    auto* pin = crane.find("hook")->get<HingeJoint>();
    ASSERT_NE(pin, nullptr);
    EXPECT_EQ(pin->connected_body(), barrel.get<RigidBody>());
    EXPECT_FALSE(pin->use_motor());
    EXPECT_FALSE(pin->use_limits());
    EXPECT_TRUE(pin->enable_collision()) << "the load still rests on the hook";
    // The connection and the count change within press(), but the icon is repainted by a frame, so
    // one has to pass before its colour is read.
    frames(1);
    EXPECT_EQ(icon(), "black");

    press();
    EXPECT_FALSE(hook_of(crane, "hook").connection);
    EXPECT_EQ(controller().jointcount, 0);
    // The hook's state and the count were already checked right after the press; the removed hinge
    // and the new colour are looked at only after frames have run.
    frames(2);
    EXPECT_EQ(crane.find("hook")->get<HingeJoint>(), nullptr);
    EXPECT_EQ(icon(), "green") << "the barrel still touches the hook";
}

TEST_F(Hooks, TheHeldLoadHangsAtTheTouchingPoint) {
    Object& crane = tower_crane();
    // Off the hook's centre, so that a pin placed simply at the hook's origin would miss the
    // expected x of 1.
    Object& crate = load("Crate", {1, 0});
    play({&crane});
    frames(20);
    press();
    auto* pin = crane.find("hook")->get<HingeJoint>();
    ASSERT_NE(pin, nullptr);
    // Both anchors mark one world point, on the hook's top under the crate.
    Vec2 on_hook = crane.find("hook")->transform().transform_point(pin->anchor());
    ASSERT_TRUE(pin->connected_anchor().has_value());
    Vec2 on_crate = crate.transform().transform_point(*pin->connected_anchor());
    EXPECT_NEAR(on_hook.x, on_crate.x, 1e-3);
    EXPECT_NEAR(on_hook.y, on_crate.y, 1e-3);
    EXPECT_NEAR(on_hook.y, 0.2f, 0.05f);
    // The contact may lie anywhere under the crate, which reaches 0.25 to each side of x 1, hence
    // the wide tolerance.
    EXPECT_NEAR(on_hook.x, 1, 0.3f);
    // Lifted off the hook's top, it hangs on.
    crane.find("hook")->get<RigidBody>()->set_velocity({0, -2});
    frames(30);
    // Compared with the hook's present height, since both have moved by now. The 0.45 is the
    // distance at which load() put the crate down.
    EXPECT_NEAR(crate.transform().position().y, crane.find("hook")->transform().position().y + 0.45f, 0.1f);
}

struct IdleCase {
    const char* load;  // nullptr: nothing on the hook
};
// Used by GoogleTest to print the parameter. The null case needs its own word, because a null
// `const char*` must not be streamed.
void PrintTo(const IdleCase& c, std::ostream* os) { *os << (c.load ? c.load : "nothing"); }

// Hooks already brings in the test base class, so only WithParamInterface is added; TestWithParam
// would bring in a second one.
class IdleHook : public Hooks, public ::testing::WithParamInterface<IdleCase> {};

TEST_P(IdleHook, PressingWithoutAHookableLoadDoesNothing) {
    Object& crane = tower_crane();
    if (GetParam().load) load(GetParam().load, {0, 0});
    play({&crane});
    frames(20);
    press();
    frames(1);
    // A rock does lie on the hook by now, yet `colliding` stays false: the flag stands for a load
    // that can be taken, not for any contact. The icon stays white for the same reason.
    EXPECT_FALSE(hook_of(crane, "hook").colliding);
    EXPECT_FALSE(hook_of(crane, "hook").connection);
    EXPECT_EQ(crane.find("hook")->get<HingeJoint>(), nullptr);
    EXPECT_EQ(controller().jointcount, 0);
    EXPECT_EQ(icon(), "white");
}

// "Barrell" is misspelt in the game only for the oil and radioactive barrels.
INSTANTIATE_TEST_SUITE_P(Loads, IdleHook,
                         ::testing::Values(IdleCase{nullptr}, IdleCase{"Rock"}, IdleCase{"Oil_Barrel"},
                                           IdleCase{"transformer"}),
                         PrintedName());

TEST_F(Hooks, APlatformIsTakenButNotCounted) {
    Object& crane = tower_crane();
    load("platform", {0, 0});
    play({&crane});
    frames(20);
    press();
    EXPECT_TRUE(hook_of(crane, "hook").connection);
    EXPECT_EQ(controller().jointcount, 0);
    frames(1);
    EXPECT_EQ(icon(), "black");
    // The release must not count down what was never counted: the result has to stay 0 and not
    // become -1.
    press();
    EXPECT_EQ(controller().jointcount, 0);
}

// The release counts down what the take counted up, whatever touched the hook last.
struct SwapCase {
    const char* taken;
    const char* touching_later;
};
void PrintTo(const SwapCase& c, std::ostream* os) { *os << c.taken << " then " << c.touching_later; }

class LoadTouchedWhileHeld : public Hooks, public ::testing::WithParamInterface<SwapCase> {};

// The second load arrives while the first is held and becomes the latest one to touch the hook.
// With "Barrel" then "platform" a release that judged by the latest touch would leave the count at
// 1; with "platform" then "Crate" it would take it to -1.
TEST_P(LoadTouchedWhileHeld, ReleaseRestoresTheCount) {
    Object& crane = tower_crane();
    // The first load goes to the left at -0.8 so that the second has room at 0.8. Each is 0.5
    // wide, which leaves a gap of 1.1 between them.
    load(GetParam().taken, {-0.8f, 0});
    play({&crane});
    frames(20);
    press();
    const int held = controller().jointcount;
    EXPECT_EQ(held, std::string(GetParam().taken) == "platform" ? 0 : 1);
    load(GetParam().touching_later, {0.8f, 0});
    frames(20);
    press();
    EXPECT_FALSE(hook_of(crane, "hook").connection);
    EXPECT_EQ(controller().jointcount, 0);
}

INSTANTIATE_TEST_SUITE_P(Loads, LoadTouchedWhileHeld,
                         ::testing::Values(SwapCase{"Barrel", "platform"}, SwapCase{"platform", "Crate"},
                                           SwapCase{"Crate", "Barrel"}),
                         PrintedName());

// The crane is current first. After switchvehicle() the second press goes to the car, which has no
// hook, so neither the crane's connection nor the shared count may change.
TEST_F(Hooks, AHeldLoadStaysWhenAnotherVehicleIsCurrent) {
    Object& crane = tower_crane();
    Object& car = vehicle("Car", {20, 0});
    load("Barrel", {0, 0});
    play({&crane, &car});
    frames(20);
    press();
    controller().switchvehicle();
    press();
    EXPECT_TRUE(hook_of(crane, "hook").connection);
    EXPECT_EQ(controller().jointcount, 1);
}

TEST_F(Hooks, GantryHooksToggleEachByItsOwnState) {
    Object& gantry = vehicle("Gantry Crane");
    // Here "hook" is just the parent that carries two real hooks. They are centred at -3 and 3 and
    // are 3 wide each, which leaves 3 units free between them, so a crate touches one hook only.
    Object& spreader = part(gantry, "hook");
    hook_part(spreader, "jointpoint1", {-3, 0});
    hook_part(spreader, "jointpoint2", {3, 0});
    load("Crate", {-3, 0});
    play({&gantry});
    frames(20);
    EXPECT_EQ(icon(), "green");

    press();
    EXPECT_TRUE(hook_of(gantry, "hook/jointpoint1").connection);
    EXPECT_FALSE(hook_of(gantry, "hook/jointpoint2").connection);
    EXPECT_EQ(controller().jointcount, 1);

    load("Crate", {3, 0});
    frames(20);
    // The second hook is now touched by a free crate, which alone would mean green, but the first
    // still holds: black takes precedence over green.
    EXPECT_EQ(icon(), "black");
    // One press does opposite things to the two hooks: the first lets go and the second takes its
    // crate. The count goes down and up by one and ends at 1 again.
    press();
    EXPECT_FALSE(hook_of(gantry, "hook/jointpoint1").connection);
    EXPECT_TRUE(hook_of(gantry, "hook/jointpoint2").connection);
    EXPECT_EQ(controller().jointcount, 1);
    frames(2);
    EXPECT_EQ(icon(), "black") << "jointpoint2 holds";
}

TEST_F(Hooks, KindsWithoutAHookLeaveTheIconAlone) {
    Object& car = vehicle("Car");
    play({&car});
    // A grey that colour_name() has no name for. If anything repainted the icon white, green or
    // black, icon() would no longer answer "other".
    control("jointhook/hook").get<Image>()->color = Color{0.5f, 0.5f, 0.5f, 1};
    frames(1);
    press();
    EXPECT_EQ(icon(), "other");
}

// --- the shipped hook templates

struct TemplateCase {
    const char* kind;
    // The crate comes up against the hook from below (where loads hang), or is dropped on
    // it where the vehicle's own parts lie under a parked hook.
    bool from_below;
};
void PrintTo(const TemplateCase& c, std::ostream* os) { *os << c.kind; }

class HookTemplates : public Hooks, public ::testing::WithParamInterface<TemplateCase> {};

// Uses the real templates instead of the fixture's simple hook, so it fails if a listed part is
// missing, has lost its hook_script or sits on a layer that does not meet loads.
TEST_P(HookTemplates, EveryHookPartTakesACrateThatTouchesIt) {
    const char* name = GetParam().kind;
    const VehicleKind& kind = vehicle_kind(name);
    ASSERT_EQ(kind.hook.action, HookAction::hook);
    Object& v = template_vehicle(name);
    play({&v});
    frames(1);
    const PhysicsLayers& layers = scene().physics().layers();
    // A crate is set against each part before any time passes, since a single press at the end has
    // to take them all.
    for (std::string_view p : kind.hook.parts) {
        Object* hook = v.find(p);
        ASSERT_NE(hook, nullptr) << p;
        ASSERT_NE(hook->get<hook_script>(), nullptr) << name << " " << p << " has no hook_script";
        EXPECT_TRUE(layers.collides(hook->layer(), "Load")) << p << " on layer " << hook->layer();
        // Without this the hook could swing or sink away from the crate that is moving towards it.
        hook->get<RigidBody>()->set_kinematic(true);  // held still
        Vec3 at = hook->transform().position();
        if (GetParam().from_below) {
            // load() adds its own 0.45, so the crate starts 0.85 below the hook's position, and
            // 1.05 above it in the other branch. The reversed gravity makes it rise and keeps it
            // pressed against the hook.
            Object& crate = load("Crate", {at.x, at.y - 1.3f});
            crate.get<RigidBody>()->set_gravity_scale(-1);
        } else {
            load("Crate", {at.x, at.y + 0.6f});
        }
    }
    frames(40);
    for (std::string_view p : kind.hook.parts)
        EXPECT_TRUE(v.find(p)->get<hook_script>()->colliding) << name << " " << p << " never touched its crate";
    press();
    // Each crate counts once, so the count must equal the number of hook parts, for example 2 for
    // a kind that lists two.
    EXPECT_EQ(controller().jointcount, static_cast<int>(kind.hook.parts.size()));
}

INSTANTIATE_TEST_SUITE_P(Vehicles, HookTemplates,
                         ::testing::Values(TemplateCase{"Tower Crane", true}, TemplateCase{"Telescopic Crane", true},
                                           TemplateCase{"Gantry Crane", true}, TemplateCase{"Cargo Helicopter", false},
                                           TemplateCase{"Container Ship Hook", false}),
                         PrintedName());

}  // namespace
}  // namespace hh::test
