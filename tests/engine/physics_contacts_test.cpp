// Contact hooks: which fire, in what order, how often, and what a collision carries.
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/physics/collision.h"
#include "physics_test_support.h"

namespace hh {
namespace {

using physics_test::PhysicsTest;
using physics_test::y_of;

// Kept outside the scripts so that a log can still be read after its object, or the whole scene,
// is gone. It has to be cleared between runs, as entries are only ever added to.
std::map<std::string, std::string> g_logs;  // tag -> hooks heard, one letter each

// Logs collisions as E/S/X and triggers as e/s/x under its tag.
class contact_log : public Behaviour {
public:
    std::string tag;
    // Copies of what each hook was given, in the order they came, so a test can look at them after
    // the steps have run.
    std::vector<Collision> enters, stays, exits;
    // Names from both enters and exits, but not from stays: one pass through a zone gives the same
    // name twice.
    std::vector<std::string> trigger_others;
    HH_INLINE_COMPONENT(contact_log)
    static void describe(TypeBuilder<contact_log>&) {}
    void on_collision_enter(const Collision& c) override { note('E'), enters.push_back(c); }
    void on_collision_stay(const Collision& c) override { note('S'), stays.push_back(c); }
    void on_collision_exit(const Collision& c) override { note('X'), exits.push_back(c); }
    void on_trigger_enter(Collider& o) override { note('e'), trigger_others.push_back(o.object().name()); }
    void on_trigger_stay(Collider&) override { note('s'); }
    void on_trigger_exit(Collider& o) override { note('x'), trigger_others.push_back(o.object().name()); }

private:
    void note(char c) { g_logs[tag] += c; }
};

// The tag is set while the script is being added, before any step can call a hook. It is the
// object's name, so two objects of one name would write to one log.
contact_log& listen(Object& o) {
    return o.add<contact_log>([&](contact_log& l) { l.tag = o.name(); });
}

// Runs of stays shrink to "S+" (or "s+"): the shape of a log, not its length.
std::string shape(const std::string& log) {
    std::string out;
    for (size_t i = 0; i < log.size(); ++i) {
        const char c = log[i];
        // Drops a stay that follows the same kind of stay. Enters and exits are never dropped, so
        // a doubled one still shows.
        if ((c == 'S' || c == 's') && i > 0 && log[i - 1] == c) continue;
        out += c;
        // The plus sign needs at least two stays in a row: "ESSSX" gives "ES+X", while "ESX" stays
        // as it is.
        if ((c == 'S' || c == 's') && i + 1 < log.size() && log[i + 1] == c) out += '+';
    }
    return out;
}

// Turns its own collider into a trigger when it hits something, as a breaking load does.
class breaks_on_impact : public Behaviour {
public:
    HH_INLINE_COMPONENT(breaks_on_impact)
    static void describe(TypeBuilder<breaks_on_impact>&) {}
    // Changes the collider from inside the hook, while contacts are still being reported. The
    // collision that is under way has to turn into an overlap without a stay in between.
    void on_collision_enter(const Collision& c) override { c.own_collider->set_trigger(true); }
};

class PhysicsContacts : public PhysicsTest {
protected:
    // The logs are shared by all tests in the process, so each test starts by emptying them.
    PhysicsContacts() { g_logs.clear(); }
};

// One row of the table below. Only the tags listed in `expected` are compared, so a script that
// logs under another tag goes unchecked.
struct ContactCase {
    const char* what;
    std::function<void(PhysicsContacts&)> run;
    std::map<std::string, std::string> expected;  // tag -> shape of its log
};

TEST_F(PhysicsContacts, EnterStayExitOrderAndCounts) {
    // Grounds are 1 unit thick with their top at y = 0; balls have radius 0.25.
    const std::vector<ContactCase> cases = {
        {"a ball falls through a trigger zone",
         [](PhysicsContacts& p) {
             Object& zone = p.object("zone", {0, 0});
             // The zone spans y -0.5 to 0.5, so the ball touches it from about 0.75 down to -0.75.
             // In two seconds it has long left, and both sides hear the exit.
             p.box(zone, {4, 1}, true);
             listen(zone);
             listen(p.ball("ball", {0, 2}));
             p.seconds(2);
         },
         {{"zone", "es+x"}, {"ball", "es+x"}}},
        {"a ball lands and rests",
         [](PhysicsContacts& p) {
             listen(p.ground());
             listen(p.ball("ball", {0, 1}));
             p.seconds(2);
         },
         {{"Ground", "ES+"}, {"ball", "ES+"}}},
        {"a resting ball is destroyed",
         [](PhysicsContacts& p) {
             listen(p.ground());
             Object& b = p.ball("ball", {0, 1});
             listen(b);
             p.seconds(1);
             // The side that stays hears an exit, while the destroyed ball hears nothing more, so
             // its own log ends with stays.
             p.scene().destroy(b);
             p.seconds(0.5f);
         },
         {{"Ground", "ES+X"}, {"ball", "ES+"}}},
        {"the ground is destroyed under a resting ball",
         [](PhysicsContacts& p) {
             Object& g = p.ground();
             listen(g);
             Object& b = p.ball("ball", {0, 1});
             listen(b);
             p.seconds(1);
             // The same rule from the other side: now the ball is left over and hears the exit,
             // and the ground's log stops.
             p.scene().destroy(g);
             p.seconds(0.5f);
             EXPECT_LT(y_of(b), -0.5f) << "the ball falls once the ground is gone";
         },
         {{"Ground", "ES+"}, {"ball", "ES+X"}}},
        {"a resting ball is deactivated and comes back",
         [](PhysicsContacts& p) {
             listen(p.ground());
             Object& b = p.ball("ball", {0, 1});
             listen(b);
             p.seconds(1);
             // Deactivating acts like destroying for the contact: the ground hears an exit and the
             // ball does not. Coming back starts a new contact, with an enter on both sides.
             b.set_active(false);
             p.seconds(0.5f);
             b.set_active(true);
             p.seconds(0.5f);
         },
         {{"Ground", "ES+XES+"}, {"ball", "ES+ES+"}}},
        {"a resting ball turns into a trigger and falls through",
         [](PhysicsContacts& p) {
             listen(p.ground());
             Object& b = p.ball("ball", {0, 1});
             listen(b);
             p.seconds(1);
             // Neither object goes away here, so both hear the collision end before the overlap
             // begins. The ground is one unit thick, and the time that follows is enough to fall
             // out below it and hear the last exit.
             b.get<CircleCollider>()->set_trigger(true);
             p.seconds(1.5f);
         },
         {{"Ground", "ES+Xes+x"}, {"ball", "ES+Xes+x"}}},
        {"a ball turns itself into a trigger in its enter hook",
         [](PhysicsContacts& p) {
             listen(p.ground());
             Object& b = p.ball("ball", {0, 1});
             // The enter is followed at once by an exit, with no stay, because the ball is a
             // trigger by the next step. It has no log of its own, so only the ground's is
             // compared.
             b.add<breaks_on_impact>();
             p.seconds(1.5f);
         },
         {{"Ground", "EXes+x"}}},
        {"a collider on a child part reports to the body's object too",
         [](PhysicsContacts& p) {
             listen(p.ground());
             Object& car = p.object("car", {0, 1});
             p.body(car);
             // The part has a collider but no body, so it belongs to the car's. Both objects hear
             // the contact, and each hears one enter only.
             Object& part = p.object("part", {0, 1}, &car);
             p.circle(part, 0.25f);
             listen(car);
             listen(part);
             p.seconds(2);
         },
         {{"Ground", "ES+"}, {"car", "ES+"}, {"part", "ES+"}}},
        {"a script added to both sides of a resting contact hears its stays",
         [](PhysicsContacts& p) {
             Object& g = p.ground();
             Object& b = p.ball("ball", {0, 0.25f});
             p.seconds(1);
             // The contact began before these scripts were added. They do not get a late enter,
             // only the stays from then on.
             listen(g);
             listen(b);
             p.seconds(0.5f);
         },
         {{"Ground", "S+"}, {"ball", "S+"}}},
        {"a disabled script hears nothing",
         [](PhysicsContacts& p) {
             // The script is disabled before the first step, so its log must stay empty, while the
             // ball on the other side still hears everything.
             listen(p.ground()).set_enabled(false);
             listen(p.ball("ball", {0, 1}));
             p.seconds(2);
         },
         {{"Ground", ""}, {"ball", "ES+"}}},
    };
    for (const ContactCase& c : cases) {
        SCOPED_TRACE(c.what);
        g_logs.clear();
        fresh_scene();
        c.run(*this);
        // A tag that nobody wrote to reads as an empty log here, which is what the disabled script
        // is expected to leave.
        for (const auto& [tag, want] : c.expected) EXPECT_EQ(shape(g_logs[tag]), want) << tag;
    }
}

TEST_F(PhysicsContacts, StayFiresOncePerStepWhileTouching) {
    listen(ground());
    listen(ball("ball", {0, 0.25f}));  // resting from the start
    seconds(1);
    // 50 steps: the first enters, each of the others stays.
    EXPECT_EQ(g_logs["Ground"], "E" + std::string(49, 'S'));
}

TEST_F(PhysicsContacts, ANewCollisionCarriesItsImpactVelocityAndPoint) {
    Object& g = ground();
    contact_log& on_ground = listen(g);
    Object& b = ball("ball", {0.5f, 2.25f});  // falls 2 units before it touches
    contact_log& on_ball = listen(b);
    seconds(1.5f);
    ASSERT_EQ(on_ground.enters.size(), 1u);
    ASSERT_EQ(on_ball.enters.size(), 1u);

    // The ball's underside starts at y 2, so it lands with the speed of a 2 unit fall, the root of
    // 2 * 9.81 * 2, about 6.26. One step adds about 0.2 to that, which the tolerance of 0.5 allows
    // for.
    const float impact = std::sqrt(2 * 9.81f * 2);
    const Collision& seen_by_ground = on_ground.enters[0];
    EXPECT_EQ(seen_by_ground.collider, b.get<CircleCollider>());
    EXPECT_EQ(seen_by_ground.own_collider, g.get<BoxCollider>());
    EXPECT_EQ(seen_by_ground.other_object, &b);
    EXPECT_EQ(seen_by_ground.other_body, b.get<RigidBody>());
    // The other's velocity minus ours, from before the solver stopped the ball.
    EXPECT_NEAR(seen_by_ground.relative_velocity.y, -impact, 0.5f);
    EXPECT_NEAR(seen_by_ground.relative_velocity.x, 0, 1e-3f);
    ASSERT_FALSE(seen_by_ground.contact_points.empty());
    EXPECT_NEAR(seen_by_ground.contact_points[0].x, 0.5f, 0.01f);
    // At this speed the ball covers about 0.125 units in one step, so the point may lie a little
    // off the surface when the contact is first seen.
    EXPECT_NEAR(seen_by_ground.contact_points[0].y, 0, 0.15f);

    const Collision& seen_by_ball = on_ball.enters[0];
    EXPECT_EQ(seen_by_ball.other_object, &g);
    EXPECT_EQ(seen_by_ball.other_body, nullptr) << "the ground is fixed in the world";
    // The same impact seen from the ball: its own velocity is now the one taken away, so the sign
    // turns round.
    EXPECT_NEAR(seen_by_ball.relative_velocity.y, impact, 0.5f);

    ASSERT_FALSE(on_ground.stays.empty());
    EXPECT_FALSE(on_ground.stays.back().contact_points.empty()) << "a resting contact still has its points";
    EXPECT_NEAR(on_ground.stays.back().relative_velocity.y, 0, 0.05f);

    scene().destroy(b);
    seconds(0.1f);
    ASSERT_EQ(on_ground.exits.size(), 1u);
    EXPECT_EQ(on_ground.exits[0].other_object, &b) << "the exit comes while the ball still exists";
    // By the time of the exit nothing touches any more, so a hook must not count on finding a
    // contact point there.
    EXPECT_TRUE(on_ground.exits[0].contact_points.empty());
}

TEST_F(PhysicsContacts, TriggerHooksNameTheOtherCollider) {
    Object& zone = object("zone", {0, 0});
    box(zone, {4, 1}, true);
    contact_log& log = listen(zone);
    ball("ball", {0, 2});
    seconds(2);
    // One name from the enter and one from the exit. The ball has fallen right through by now.
    EXPECT_EQ(log.trigger_others, (std::vector<std::string>{"ball", "ball"}));
    EXPECT_TRUE(log.enters.empty()) << "a trigger never collides";
}

// Destroys what it hits from inside its hook, and deactivates itself on a second hit.
class wrecker : public Behaviour {
public:
    int hits = 0;
    HH_INLINE_COMPONENT(wrecker)
    static void describe(TypeBuilder<wrecker>&) {}
    void on_collision_enter(const Collision& c) override {
        ++hits;
        // The object is destroyed in the middle of a dispatch that may still have to tell it about
        // this same contact.
        scene().destroy(*c.other_object);
    }
};

TEST_F(PhysicsContacts, AHookMayDestroyWhatItTouches) {
    Object& g = ground();
    wrecker& w = g.add<wrecker>();
    // Both balls start at the same height, a quarter of a unit above the ground, so they land in
    // the same step and their pairs share one dispatch.
    Object& a = ball("a", {-1, 0.5f});
    Object& b = ball("b", {1, 0.5f});
    listen(a);
    listen(b);
    seconds(1);
    // Two hits for two balls: neither is reported to the ground again after it was destroyed.
    EXPECT_EQ(w.hits, 2);
    EXPECT_EQ(scene().find("a"), nullptr);
    EXPECT_EQ(scene().find("b"), nullptr);
    // Each ball heard its own enter (in the same dispatch) and nothing after it was gone.
    EXPECT_EQ(g_logs["a"], "E");
    EXPECT_EQ(g_logs["b"], "E");
}

// From its first stay at or after step `at`, turns another ball into a trigger, which ends
// that ball's contacts in the middle of a dispatch.
class turns_other_into_trigger : public Behaviour {
public:
    // Has to be set before the first stay, so the test fills it in while adding the script.
    Object* other = nullptr;
    long long at = 0;
    // Stays at -1 until the hook has acted, then holds the step in which it did. This also keeps
    // it from acting twice.
    long long fired_at = -1;
    HH_INLINE_COMPONENT(turns_other_into_trigger)
    static void describe(TypeBuilder<turns_other_into_trigger>&) {}
    void on_collision_stay(const Collision&) override {
        if (fired_at >= 0 || scene().physics().step_count() < at) return;
        fired_at = scene().physics().step_count();
        other->get<CircleCollider>()->set_trigger(true);
    }
};

class exit_step : public Behaviour {
public:
    // The step of the latest exit, or -1 if none was heard.
    long long step = -1;
    HH_INLINE_COMPONENT(exit_step)
    static void describe(TypeBuilder<exit_step>&) {}
    void on_collision_exit(const Collision&) override { step = scene().physics().step_count(); }
};

TEST_F(PhysicsContacts, AContactAHookEndsIsHeardOfAtTheNextDispatch) {
    // `low` lands first, so its pair comes first in each dispatch; either order is tried.
    for (const bool hook_first : {true, false}) {
        SCOPED_TRACE(hook_first ? "the hook's pair first" : "the ended pair first");
        fresh_scene();
        ground();
        Object& low = ball("low", {-1, 0.25f});
        // This ball falls 0.75 units and lands after about 0.4 s, near step 20. By step 40 both
        // balls have been resting for a while, so each pair gets a stay in every dispatch.
        Object& high = ball("high", {1, 1});
        Object& hooked = hook_first ? low : high;
        Object& ended = hook_first ? high : low;
        turns_other_into_trigger& t = hooked.add<turns_other_into_trigger>([&](turns_other_into_trigger& h) {
            h.other = &ended;
            h.at = 40;
        });
        const exit_step& e = ended.add<exit_step>();
        seconds(1.5f);
        // Guards the next check: had the hook never fired, -1 + 1 would be compared with a step
        // that means nothing.
        ASSERT_GE(t.fired_at, 40);
        // Exactly one step later in both orders. If the exit were sent at once, or whenever the
        // ended pair had its turn in the running dispatch, the result would depend on which pair
        // came first.
        EXPECT_EQ(e.step, t.fired_at + 1);
    }
}

TEST_F(PhysicsContacts, ASceneWithLiveContactsTearsDownQuietly) {
    listen(ground());
    listen(ball("ball", {0, 0.25f}));
    seconds(0.5f);
    // Copied before the scene goes, so that an exit sent during the teardown would show as an
    // extra letter at the end.
    const std::string before = g_logs["Ground"];
    fresh_scene();  // the scene goes with its contacts touching
    seconds(0.1f);
    EXPECT_EQ(g_logs["Ground"], before) << "no hooks while a scene is torn down";
}

}  // namespace
}  // namespace hh
