// Fire, water cannon, concrete and rising water, driven through levels and engine
// frames: drops are real "water_drop" instances that fly into the fires' triggers, concrete
// is real particles landing in the shipped pit, and the hook button rows switch the flows.
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>
#include <vector>

#include "engine/render/particle_emitter.h"
#include "props/cement_mixer_script.h"
#include "props/collission.h"
#include "props/concrete_pit_stopper.h"
#include "props/fire.h"
#include "props/water_rising.h"
#include "props/watercannon_script.h"
#include "support/level_fixture.h"
#include "support/param_name.h"

namespace hh::test {
namespace {

// Shared by every suite below. It builds fires, throws single drops and steps time, so a test can
// pair a real trigger with a known number of hits.
class Fluids : public LevelTest {
public:
    // Steps whole frames only and returns the time really stepped, so sums stay exact: 1.2 s
    // becomes 72 frames. An argument under half a frame rounds to zero frames and returns 0, which
    // would stall a loop that adds up the result.
    float seconds(float s) {
        const int n = static_cast<int>(std::lround(s * 60));
        frames(n);
        return static_cast<float>(n) / 60.0f;
    }

    // A level controller with nothing to drive, counting `fires` fires.
    game_script& level(int fires, std::vector<Object*> vehicles = {}) {
        if (vehicles.empty()) vehicles.push_back(&vehicle("Car", {200, 0}));
        game_script& g = play(std::move(vehicles));
        // The counter is set by hand and is not derived from the fires in the scene, so a test can
        // pass a larger number than it builds and still see how far the counter drops.
        g.firecount = fires;
        g.usefire = true;
        return g;
    }

    // A burning object at `at`: a static body with a child "flame" carrying the emitter,
    // `fire` and a 2 x 2 trigger with `collission`.
    Object& burning(const std::string& name, Vec2 at, float rate) {
        Object& o = object(name, nullptr, at);
        body(o, BodyKind::static_body);
        Object& flame = object("flame", &o, at);
        // The emitter goes on first with its rate already set, so the scripts added after it find
        // a burning emitter on the same object.
        flame.add<ParticleEmitter>([&](ParticleEmitter& e) {
            e.rate = rate;
            e.start_lifetime = 4;
            e.start_size = 1.5f;
        });
        flame.add<fire>();
        flame.add<BoxCollider>([](BoxCollider& c) {
            c.set_size({2, 2});
            c.set_trigger(true);
        });
        flame.add<collission>();
        return o;
    }
    // Both lookups dereference without a check, so they hold only while the burning object exists.
    // Once a fire may have gone out, ask the scene for the object by name instead.
    static ParticleEmitter& flames(Object& burning) { return *burning.find("flame")->get<ParticleEmitter>(); }
    static collission& trigger(Object& burning) { return *burning.find("flame")->get<collission>(); }

    // Drops thrown from just right of a fire's trigger; with no cannon above them they fly
    // along -x into it. `name` renames them as they are made (before they ever touch).
    void throw_drops(const Object& burning, int n, const std::string& name = "") {
        // The trigger reaches 1 unit either side of its centre, so a start at +1.3 lies 0.3
        // outside its right edge and the drop has to enter it.
        const Vec3 at = burning.transform().position();
        for (int i = 0; i < n; ++i) {
            Object* d = scene().instantiate("water_drop", {at.x + 1.3f, at.y, 0}, 0);
            // A failed assertion here leaves only this helper; the calling test runs on.
            ASSERT_NE(d, nullptr);
            if (!name.empty()) d->set_name(name);
            frames(3);  // one at a time, a few steps apart
        }
        // Gives the last drop time to arrive. A call with four drops takes 4 * 3 + 20 = 32 frames,
        // about half a second, which matters where a weakened fire is growing back meanwhile.
        frames(20);
    }

    // Looks at direct children only and skips those already marked for destruction, so a drop that
    // is on its way out is not counted.
    int drops_under(const Object& o) const {
        int n = 0;
        for (const auto& c : o.children()) n += c->name() == "water_drop(Clone)" && !c->destroy_pending();
        return n;
    }
};

// --- fire -------------------------------------------------------------------------------

TEST_F(Fluids, AFireBelowOneHundredGoesOutInItsFirstFrameAndCountsOnce) {
    // Starting from 2 with a single fire leaves room to see a second, wrong decrement: the counter
    // would reach 0 instead of staying at 1.
    game_script& g = level(2);
    burning("Wreck", {0, 0}, 90);
    frames(1);
    EXPECT_EQ(g.firecount, 1);
    frames(30);
    EXPECT_EQ(scene().find("Wreck"), nullptr) << "the burning object goes with its fire";
    EXPECT_EQ(g.firecount, 1) << "a fire lowers the counter once";
}

TEST_F(Fluids, EveryFourthDropWeakensAndOneHundredStillBurns) {
    game_script& g = level(1);
    Object& wreck = burning("Wreck", {0, 0}, 100);
    // Lets the fire take its full strength from the emitter before the first drop arrives.
    frames(5);

    throw_drops(wreck, 3);
    EXPECT_EQ(trigger(wreck).hits(), 3);
    EXPECT_FLOAT_EQ(flames(wreck).rate, 100) << "three drops change nothing";
    EXPECT_NE(scene().find("Wreck"), nullptr) << "exactly 100 still burns";
    EXPECT_EQ(g.firecount, 1);

    // The hit count carries over from the earlier call, so this single drop is the fourth. It
    // takes 100 to 95, under the limit, and `wreck` must not be used after this point.
    throw_drops(wreck, 1);
    EXPECT_EQ(scene().find("Wreck"), nullptr) << "the fourth drop takes it to 95: out";
    EXPECT_EQ(g.firecount, 0);
}

TEST_F(Fluids, AFourthDropTakesRateLifetimeAndSizeDownOneStep) {
    level(1);
    Object& wreck = burning("Wreck", {0, 0}, 200);
    frames(5);
    throw_drops(wreck, 4);
    ParticleEmitter& e = flames(wreck);
    // Growth has had a second or so to add a step back; compare relative to the rate.
    const float steps_back = (e.rate - 195) / 5;
    // One step is 5 of rate, 0.15 of lifetime and 0.05 of size. At a rate of 195 steps_back is 0,
    // so 3.85 and 1.45 are expected.
    EXPECT_NEAR(e.start_lifetime, 4 - 0.15f + 0.15f * steps_back, 1e-4);
    EXPECT_NEAR(e.start_size, 1.5f - 0.05f + 0.05f * steps_back, 1e-4);
    EXPECT_LT(e.rate, 200);
}

TEST_F(Fluids, OnlyDropsByTheirInstanceNameCount) {
    level(1);
    Object& wreck = burning("Wreck", {0, 0}, 200);
    frames(5);
    // Near misses of the instance name: no suffix, a capital letter, a trailing space and a
    // doubled suffix. Sixteen drops would be four weakenings if they counted, so an unchanged 200
    // shows that the match is exact.
    for (const char* name : {"water_drop", "Water_drop(Clone)", "water_drop(Clone) ", "water_drop(Clone)(Clone)"})
        throw_drops(wreck, 4, name);
    EXPECT_EQ(trigger(wreck).hits(), 0);
    EXPECT_FLOAT_EQ(flames(wreck).rate, 200);
}

TEST_F(Fluids, DropsCountPerTrigger) {
    level(2);
    Object& a = burning("Wreck A", {0, 0}, 200);
    Object& b = burning("Wreck B", {0, 10}, 200);
    frames(5);
    // Two and two make four: a counter shared between the triggers would reach its fourth hit here
    // and weaken one of the fires.
    throw_drops(a, 2);
    throw_drops(b, 2);
    EXPECT_EQ(trigger(a).hits(), 2);
    EXPECT_EQ(trigger(b).hits(), 2);
    EXPECT_FLOAT_EQ(flames(a).rate, 200);
    EXPECT_FLOAT_EQ(flames(b).rate, 200);
}

TEST_F(Fluids, AFireLitLaterTakesItsStrengthWhenItBecomesActive) {
    game_script& g = level(1);
    Object& group = object("Fires");
    Object& wreck = burning("Wreck", {0, 0}, 200);
    // No frame runs between building the fire and switching its group off, so the fire has not yet
    // had a first frame in which to take a strength.
    wreck.set_parent(&group);
    group.set_active(false);
    flames(wreck).rate = 60;  // far below 100, but not burning yet
    seconds(1);
    EXPECT_EQ(g.firecount, 1) << "an inactive fire neither burns nor goes out";

    // The rate has to be set before the group is switched on. Had the fire kept the 200 it was
    // built with, three seconds of growth at 5 a second would lift 160 to about 175.
    flames(wreck).rate = 160;
    group.set_active(true);
    seconds(3);
    EXPECT_FLOAT_EQ(wreck.find("flame")->get<fire>()->full_rate(), 160);
    EXPECT_FLOAT_EQ(flames(wreck).rate, 160) << "no growth above the strength it was lit with";
}

// `full` is the rate the fire is lit with, `weakened` the rate forced on it afterwards, and
// `settles` the rate at which growth ends, which can lie above `full` by less than one step.
struct GrowthCase {
    float full, weakened, settles;
};
// gtest finds this by argument-dependent lookup, so it has to stay in the namespace of its type.
void PrintTo(const GrowthCase& c, std::ostream* os) { *os << "weakened to " << c.weakened << " of " << c.full; }
class FireGrowth : public Fluids, public testing::WithParamInterface<GrowthCase> {};

TEST_P(FireGrowth, AWeakenedFireGrowsFivePerSecondAndStops) {
    const GrowthCase c = GetParam();
    level(1);
    Object& wreck = burning("Wreck", {0, 0}, c.full);
    // The fire must read its full strength in these frames, before the rate is overwritten below.
    frames(2);
    ParticleEmitter& e = flames(wreck);
    // Steps of growth needed to get back, rounded up: 150 of 200 gives 10 and 198 of 200 gives 1.
    // Lifetime and size are lowered by the same number of steps, so they return to exactly 4 and
    // 1.5 even when the rate overshoots.
    const int steps = static_cast<int>(std::ceil((c.full - c.weakened) / 5));
    e.rate = c.weakened;
    e.start_lifetime -= 0.15f * static_cast<float>(steps);
    e.start_size -= 0.05f * static_cast<float>(steps);

    float last = e.rate;
    // The four extra seconds cover growth that does not line up with the sampling, which is also
    // why a second without change is accepted. Exact comparison works because these rates are
    // small whole numbers.
    for (int s = 0; s < steps + 4; ++s) {
        seconds(1);
        EXPECT_TRUE(e.rate == last || e.rate == last + 5) << "second " << s << ": " << last << " -> " << e.rate;
        last = e.rate;
    }
    EXPECT_FLOAT_EQ(e.rate, c.settles);
    EXPECT_NEAR(e.start_lifetime, 4, 1e-4) << "lifetime comes back with the rate";
    EXPECT_NEAR(e.start_size, 1.5f, 1e-4);
    seconds(3);
    EXPECT_FLOAT_EQ(e.rate, c.settles) << "growth pauses at full strength";
}

INSTANTIATE_TEST_SUITE_P(Fire, FireGrowth,
                         testing::Values(GrowthCase{200, 150, 200},
                                         // A fraction of a step below full strength: the last step overshoots.
                                         GrowthCase{200, 198, 203}),
                         PrintedName());

// --- water cannon -------------------------------------------------------------------------

class Cannon : public Fluids {
public:
    // A vehicle whose "body" is turned by `degrees`, with the cannon "water" at its left end.
    Object& truck(const std::string& kind, float degrees, Vec2 at = {0, 0}) {
        Object& v = vehicle(kind, at);
        Object& b = *v.find("body");
        b.transform().set_rotation(degrees);
        Object& w = object("water", &b);
        // A local position, so the cannon swings round with the turned body and its direction
        // follows the body's angle.
        w.transform().set_local_position({-1, 0, 0});
        w.add<ParticleEmitter>([](ParticleEmitter& e) { e.rate = 0; });
        w.add<watercannon_script>();
        return v;
    }
    static watercannon_script& cannon(Object& v) { return *v.find("body/water")->get<watercannon_script>(); }
    static ParticleEmitter& spray(Object& v) { return *v.find("body/water")->get<ParticleEmitter>(); }
};

TEST_F(Cannon, SpraysAtMostTenDropsASecondAndDropsLastTwoSeconds) {
    Object& v = truck("Firetruck", 0);
    frames(2);
    EXPECT_FLOAT_EQ(spray(v).rate, 0);
    EXPECT_EQ(drops_under(*v.find("body/water")), 0) << "off: no drops";

    cannon(v).emmission = true;
    // One second is shorter than a drop's life, so nothing has been removed yet and the count
    // equals the drops thrown. One drop either way allows for where the first falls.
    seconds(1);
    const int after_one = drops_under(*v.find("body/water"));
    EXPECT_GE(after_one, 9);
    EXPECT_LE(after_one, 11);
    EXPECT_FLOAT_EQ(spray(v).rate, 1000);
    EXPECT_EQ(spray(v).sorting_order, 6);

    // By now drops are removed as fast as they are thrown: ten a second living 2 s leaves about
    // 20.
    seconds(4);
    const int steady = drops_under(*v.find("body/water"));
    EXPECT_GE(steady, 18) << "each drop is removed 2 s after it was thrown";
    EXPECT_LE(steady, 21);
}

TEST_F(Cannon, SwitchingOffStopsSprayAndDropsAtOnce) {
    Object& v = truck("Firetruck", 0);
    cannon(v).emmission = true;
    seconds(1);
    cannon(v).emmission = false;
    frames(1);
    EXPECT_FLOAT_EQ(spray(v).rate, 0);
    const int in_flight = drops_under(*v.find("body/water"));
    EXPECT_GT(in_flight, 0);
    seconds(1);
    EXPECT_LE(drops_under(*v.find("body/water")), in_flight) << "no new drops once off";
    // With the second before it this makes 2.2 s since the switch, longer than the 2 s that the
    // youngest drop can live.
    seconds(1.2f);
    EXPECT_EQ(drops_under(*v.find("body/water")), 0);
}

TEST_F(Cannon, DropsLeaveAlongMinusXOfTheTurnedBody) {
    for (float degrees : {0.0f, 30.0f, -20.0f, 90.0f}) {
        SCOPED_TRACE(degrees);
        // The trucks of earlier angles stay in the scene, so each one is placed apart from them,
        // for example at x = 300 for 30 degrees.
        Object& v = truck("Firetruck", degrees, {degrees * 10, 50});
        cannon(v).emmission = true;
        frames(1);  // the drop is made
        cannon(v).emmission = false;
        frames(1);  // and thrown before its first step
        Object& water = *v.find("body/water");
        ASSERT_GE(water.child_count(), 1u);
        Object& drop = *water.child(0);
        const Vec2 vel = drop.get<RigidBody>()->velocity();
        // In radians for the functions below. A body turned by 30 degrees should throw at about
        // (-6.93, -4), and one turned by 90 degrees straight down at (0, -8).
        const float a = degrees * 3.1415927f / 180;
        // A step or two of (reduced) gravity at most has acted on it.
        EXPECT_NEAR(vel.x, -8 * std::cos(a), 0.2f);
        EXPECT_NEAR(vel.y, -8 * std::sin(a), 0.2f);
        seconds(2.2f);
    }
}

TEST_F(Cannon, DropsInFlightStillDouseAfterTheWaterIsOff) {
    Object& v = truck("Firetruck", 0, {0, 1});
    level(1, {&v});
    // The near edge of the trigger is at x = -5. At 8 units a second a drop needs roughly half a
    // second to get there, so the water goes off with drops still on their way.
    Object& wreck = burning("Wreck", {-6, 1}, 200);
    cannon(v).emmission = true;
    seconds(0.5f);
    cannon(v).emmission = false;
    const int at_off = trigger(wreck).hits();
    seconds(1);
    EXPECT_GT(trigger(wreck).hits(), at_off) << "drops thrown before the switch arrive afterwards";
    const int settled = trigger(wreck).hits();
    seconds(1);
    EXPECT_EQ(trigger(wreck).hits(), settled);
}

// --- hook button rows ---------------------------------------------------------------------

struct FlowCase {
    const char* kind;
    const char* part;  // the part carrying the flow script
    const char* icon;
    bool water;        // watercannon_script, else cement_mixer_script
};
void PrintTo(const FlowCase& c, std::ostream* os) { *os << c.kind; }
class HookFlows : public Fluids, public testing::WithParamInterface<FlowCase> {};

TEST_P(HookFlows, TheButtonSwitchesTheFlowAndTheIconFollows) {
    const FlowCase c = GetParam();
    Object& v = vehicle(c.kind);
    Object& part = c.water ? object("water", v.find("body")) : object("cement", &v);
    part.add<ParticleEmitter>();
    // Points straight at the script's public flag, so the one test body can check either kind of
    // flow.
    bool* flag = c.water ? &part.add<watercannon_script>().emmission : &part.add<cement_mixer_script>().pour;
    game_script& g = play({&v});
    frames(2);
    EXPECT_EQ(colour_name(icon_colour(c.icon)), "white");

    g.jointhookaction();
    EXPECT_TRUE(*flag);
    // The flag flips inside the call, but the icon is only checked after a frame has run.
    frames(1);
    EXPECT_EQ(colour_name(icon_colour(c.icon)), "black");
    EXPECT_EQ(colour_name(icon_colour("hook")), "white") << "the hook icon is not this row's";

    g.jointhookaction();
    EXPECT_FALSE(*flag);
    frames(1);
    EXPECT_EQ(colour_name(icon_colour(c.icon)), "white");
}

INSTANTIATE_TEST_SUITE_P(Rows, HookFlows,
                         testing::Values(FlowCase{"Firetruck", "body/water", "drop", true},
                                         FlowCase{"Water Helicopter", "body/water", "drop", true},
                                         FlowCase{"Cement Truck", "cement", "cone", false}),
                         PrintedName());

TEST_F(Fluids, OtherKindsLeaveTheFlowsAlone) {
    // A "Car" carrying a cannon by mistake: the button is not its to switch.
    Object& car = vehicle("Car");
    // The same path as on the firetruck, so the vehicle's kind is the only thing that keeps the
    // button from working.
    auto& w = object("water", car.find("body")).add<watercannon_script>();
    game_script& g = play({&car});
    frames(1);
    g.jointhookaction();
    EXPECT_FALSE(w.emmission);
}

// --- concrete -----------------------------------------------------------------------------

TEST_F(Fluids, TheMixerSetsItsEmitter) {
    struct Case {
        bool pour, defaultstate;
        float rate;
        int order;
    };
    // The emitter starts at order 3, so the last case shows that the order is left alone when
    // `defaultstate` is off, while the rate still follows `pour`.
    for (Case c : {Case{true, true, 500, -6}, Case{false, true, 0, -6}, Case{true, false, 500, 3}}) {
        Object& o = object("cement");
        auto& e = o.add<ParticleEmitter>([](ParticleEmitter& p) { p.sorting_order = 3; });
        o.add<cement_mixer_script>([&](cement_mixer_script& m) {
            m.pour = c.pour;
            m.defaultstate = c.defaultstate;
        });
        frames(1);
        EXPECT_FLOAT_EQ(e.rate, c.rate);
        EXPECT_EQ(e.sorting_order, c.order);
    }
}

// Real particles fall from a chute above the shipped pit. Tests switch `mixer->pour` and compare
// the emitter's collision count with the height of the concrete.
class Pit : public Fluids {
public:
    void SetUp() override {
        pit = scene().instantiate("Props/Concrete Pit", {0, 0, 0}, 0);
        // A fatal failure in SetUp makes gtest skip the test body, so the tests may use `pit`
        // unchecked.
        ASSERT_NE(pit, nullptr);
        chute = &object("cement", nullptr, {0, 1.5f});
        emitter = &chute->add<ParticleEmitter>([](ParticleEmitter& e) {
            e.direction = {0, -1};
            e.start_speed = 2;
            e.spread = 10;
            e.start_lifetime = 2;
            e.gravity = {0, -9.8f};
            e.collides = true;
            // Pouring at 500 a second with a life of 2 s keeps at most about 1000 particles alive,
            // so this cap does not hold back the flow.
            e.max_particles = 2000;
        });
        mixer = &chute->add<cement_mixer_script>();
        frames(2);
    }
    // Height of the concrete object's own position, not of its top edge.
    float surface() const { return pit->find("concrete")->transform().position().y; }
    bool full() const { return pit->find("stopper")->get<concrete_pit_stopper>()->stop; }

    Object* pit = nullptr;
    Object* chute = nullptr;
    ParticleEmitter* emitter = nullptr;
    cement_mixer_script* mixer = nullptr;
};

TEST_F(Pit, EachParticleThatLandsRaisesTheConcrete) {
    const float start = surface();
    mixer->pour = true;
    seconds(1);
    mixer->pour = false;
    // Particles live 2 s, so after this wait those in the air have landed or expired, and the hit
    // count and the height belong to the same moment.
    seconds(2);
    const long long hits = emitter->collisions();
    ASSERT_GT(hits, 100);
    // Must hold for the next check to make sense: once the pit is full, further hits no longer
    // raise the concrete. Until then each adds 0.001, so 300 hits lift it by 0.3.
    EXPECT_FALSE(full());
    EXPECT_NEAR(surface() - start, 0.001f * static_cast<float>(hits), 1e-3);
    EXPECT_FLOAT_EQ(pit->find("concrete")->transform().position().x, 0) << "it only rises";
}

TEST_F(Pit, TheConcreteStopsAtTheMarkWhilePouringGoesOn) {
    mixer->pour = true;
    // Looks once a second, so pouring may run on for up to a second after the mark is reached. The
    // height read afterwards is still the one it stopped at.
    for (int s = 0; s < 20 && !full(); ++s) seconds(1);
    ASSERT_TRUE(full());
    const float at_mark = surface();
    EXPECT_NEAR(at_mark, -0.35f, 0.06f) << "its top meets the stopper at the fill mark";
    const long long hits = emitter->collisions();
    seconds(3);
    // Without fresh landings an unchanged height would prove nothing.
    EXPECT_GT(emitter->collisions(), hits) << "concrete still lands";
    EXPECT_FLOAT_EQ(surface(), at_mark);
    EXPECT_TRUE(full());
}

TEST_F(Pit, OnlyTheDetectorFillsThePit) {
    // Something else passing through the fill mark leaves the pit filling.
    Object& stray = object("stray", nullptr, {0, 3});
    body(stray);
    stray.add<BoxCollider>([](BoxCollider& c) {
        c.set_size({0.3f, 0.3f});
        // As a trigger it falls through the pit instead of coming to rest on it.
        c.set_trigger(true);
    });
    seconds(1.5f);
    // Makes sure the stray has really gone past the mark; otherwise the check after it would pass
    // for the wrong reason.
    ASSERT_LT(stray.transform().position().y, -0.5f);
    EXPECT_FALSE(full());
}

// --- rising water -------------------------------------------------------------------------

class Rising : public Fluids {
public:
    void SetUp() override {
        start();  // the opening text read and closed
        box = &at("Canvas/Mission Box");
        prop = scene().instantiate("Props/Rising Water", {0, 0, 0}, 0);
        ASSERT_NE(prop, nullptr);
        water = prop->find("water");
        // The rise per step, with about one step a second. A large value makes a few seconds of
        // rising easy to tell from none.
        water->get<water_rising>()->incrementy = 0.25f;
    }
    float level_y() const { return water->transform().position().y; }

    Object* box = nullptr;
    Object* prop = nullptr;
    Object* water = nullptr;
};

TEST_F(Rising, HoldsWhileTheMissionBoxShowsAndRisesAfterwards) {
    open_mission_box("The water is coming.");
    // Long enough for three steps, or 0.75, if the open box did not hold the water back.
    seconds(3.5f);
    EXPECT_FLOAT_EQ(level_y(), 0);

    // Shown by its own flag counts, even under an inactive parent.
    box->parent()->set_active(false);
    seconds(2);
    EXPECT_FLOAT_EQ(level_y(), 0);

    writer().removemissionbox();
    // The box's own flag is what counts, so it is cleared before the parent comes back.
    box->set_active(false);
    box->parent()->set_active(true);
    const float waited = seconds(3);
    // Water rises in steps, so the level may be one whole step of 0.25 away from the even rate:
    // about 0.75 after 3 s, give or take 0.25. The check below then asks for at least two steps.
    EXPECT_NEAR(level_y(), 0.25f * waited, 0.25f + 1e-4);
    EXPECT_GT(level_y(), 0.4f);
}

TEST_F(Rising, StopsForGoodAtTheStopper) {
    const float mark = prop->find("stopper")->transform().position().y;
    for (int s = 0; s < 20 && !water->get<water_rising>()->stopped(); ++s) seconds(1);
    ASSERT_TRUE(water->get<water_rising>()->stopped());
    const float stopped_at = level_y();
    // The water moves 0.25 at a time and can end up to a step away from the mark, hence the wide
    // tolerance.
    EXPECT_NEAR(stopped_at, mark, 0.3f);
    seconds(4);
    EXPECT_FLOAT_EQ(level_y(), stopped_at);
}

// --- the whole thing in a running level -----------------------------------------------------

TEST_F(Cannon, ASteadyCannonPutsOutAFullFireInAboutThirteenSeconds) {
    Object& v = truck("Firetruck", 0, {0, 1.5f});
    game_script& g = level(1, {&v});
    Object* f = scene().instantiate("Props/Fire", {-6, 0, 0}, 0);
    ASSERT_NE(f, nullptr);
    // Instances are made with a "(Clone)" suffix, so the plain name is set for the lookups by name
    // below.
    f->set_name("Fire");
    frames(2);
    EXPECT_FLOAT_EQ(f->find("fire")->get<ParticleEmitter>()->rate, 200) << "full strength";

    g.jointhookaction();  // the hook button: water on
    ASSERT_TRUE(cannon(v).emmission);
    // The expected time follows from the rates: ten drops a second are 2.5 weakenings, or 12.5 of
    // rate, against 5 of growth. A net loss of 7.5 a second takes 200 down to 100 in about 13 s.
    float t = 0;
    while (t < 25 && scene().find("Fire")) t += seconds(1.0f / 60);
    EXPECT_EQ(scene().find("Fire"), nullptr) << "still burning after " << t << " s";
    EXPECT_GT(t, 11);
    EXPECT_LT(t, 16);
    EXPECT_EQ(g.firecount, 0);
    seconds(0.5f);
    EXPECT_TRUE(g.firedoused);
}

}  // namespace
}  // namespace hh::test
