// Objects, the frame, repeating calls and sequences, destruction, lookups, scenes.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/loader.h"
#include "engine/core/method_binding.h"
#include "engine/core/registry.h"
#include "engine/core/scene.h"
#include "engine/platform/input.h"
#include "support/test_engine.h"

namespace hh {
namespace {

// Tests the engine core by driving a test engine frame by frame and checking what its scripts,
// scenes and clocks then hold. The small scripts below serve as probes: one logs its hooks as
// tagged lines, one carries many kinds of loadable field, one refuses to load without a template.
// The fixture registers them by name so that JSON scenes can build them, and gives each test its
// own engine. The log is global, so the fixture empties it, and tests empty it again after their
// set-up so that counts cover just the frames that follow.
std::vector<std::string> g_log;

// Records its hooks into g_log.
class recorder : public Behaviour {
public:
    // The prefix of each log line, which tells several recorders apart. It has to be set in the
    // callback given to add, because on_create already logs with it; set any later, the first line
    // would read "r:create".
    std::string tag = "r";
    HH_INLINE_COMPONENT(recorder)
    static void describe(TypeBuilder<recorder>& t) { t.field("tag", &recorder::tag); }
    void on_create() override { g_log.push_back(tag + ":create"); }
    void on_start() override { g_log.push_back(tag + ":start"); }
    void on_physics_step() override { g_log.push_back(tag + ":step"); }
    void on_frame() override { g_log.push_back(tag + ":frame"); }
    void on_destroy() override { g_log.push_back(tag + ":destroy"); }
    void tick() { g_log.push_back(tag + ":call"); }
    // Never ends by itself: it logs once when started and once more each time it is resumed, so
    // the number of "seq" lines is one for the start plus one per frame. It goes on until
    // stop_all_sequences or the end of its script.
    Sequence each_frame() {
        for (;;) {
            g_log.push_back(tag + ":seq");
            co_await next_frame();
        }
    }
};

// Fields a base class declares: its components inherit them.
class probe_base : public Behaviour {
    HH_FIELDS(probe_base)
public:
    // The tests tell a loaded value from this default: a scene that sets the field gives 4, one
    // that is silent leaves 1.
    HH_FIELD(int, level, 1);
};
HH_DEFINE_FIELDS(probe_base)

// Exercises every kind of field the loader sets, declared beside their members.
class probe : public probe_base {
    HH_COMPONENT(probe)
public:
    // The order of these fields is itself tested: the loader test compares the type's field names
    // with a written list. Adding, renaming or moving a field here means changing that list too.
    HH_FIELD(int, count, 0);
    HH_FIELD(float, speed, 0);
    HH_FIELD(std::string, label, {});
    HH_FIELD(bool, flag, false);
    HH_FIELD(Vec2, offset, {});
    HH_FIELD(Color, tint, {});
    HH_FIELD(Object*, target, nullptr);
    HH_FIELD(probe*, peer, nullptr);
    HH_FIELD(std::vector<bool>, flags, {});
    HH_FIELD(std::vector<std::string>, names, {});
    HH_FIELD(std::vector<Object*>, list, {});
    HH_FIELD(Curve, ease, {});
    // A plain member, not declared as a field, so it is absent from the type's field list and a
    // scene cannot set it. It counts what bump was given.
    int calls = 0;
    // inherit adds the base's fields after this class's own, which is why "level" comes last in
    // the field list, behind "hidden". method gives bump the name under which a MethodBinding
    // finds it.
    static void describe(TypeBuilder<probe>& t) { t.inherit<probe_base>().method("bump", &probe::bump); }
    // Adds up its arguments instead of storing the last, so a call that should have been refused,
    // or one made twice, changes the total.
    void bump(int by) { calls += by; }
    int hidden_value() const { return hidden; }

private:
    HH_FIELD(int, hidden, 5);  // a private field is set from a scene as a public one is
};
HH_DEFINE_COMPONENT(probe)

// Spawns from a template named in the scene, which it cannot do without.
class spawner : public Behaviour {
    HH_COMPONENT(spawner)
public:
    HH_FIELD(TemplateRef, brick, {});
    // Gives the field at fault and the reason; the object's path in the resulting ContentError,
    // such as "A/B", is added by the loader. It deals with an empty reference alone. A path that
    // is malformed, names a missing template or names one that does not build is refused with
    // other reasons, which do not come from here.
    std::optional<ContentProblem> check_content() const override {
        if (brick.empty()) return ContentProblem{"brick", "names no template"};
        return std::nullopt;
    }
};
HH_DEFINE_COMPONENT(spawner)

struct Core : ::testing::Test {
    // gtest builds a new fixture for each test, so these names go into a fresh registry each time;
    // registering one twice in the same registry throws. Scripts that tests declare locally and
    // add by class are not registered, as no JSON names them.
    Core() {
        g_log.clear();
        t.engine.registry().add<recorder>();
        t.engine.registry().add<probe>();
        t.engine.registry().add<spawner>();
    }
    test::TestEngine t;
    // Uses the one name for both the object and the log tag, so "p:destroy" is the line of the
    // object called "p". The tag is set in the callback, ahead of on_create.
    recorder& add_recorder(const std::string& name, Object* parent = nullptr) {
        Object& o = t.scene().create(name, parent);
        return o.add<recorder>([&](recorder& r) { r.tag = name; });
    }
};

// The frame lasts 0.02 s, exactly one physics step, so one "step" line is expected. The repeating
// call has no first delay, yet it is absent from the first log: it waits for the frame, while
// create and the sequence's first stretch run at once. Its one second interval keeps it to a
// single call here.
TEST_F(Core, FrameRunsStepsThenFramesThenCallsAndSequences) {
    recorder& r = add_recorder("a");
    r.invoke_repeating(&recorder::tick, 0, 1.0f);
    r.start_sequence(r.each_frame());  // runs at once to its first wait
    ASSERT_EQ(g_log, (std::vector<std::string>{"a:create", "a:seq"}));
    g_log.clear();
    t.engine.frame(0.02f);
    EXPECT_EQ(g_log, (std::vector<std::string>{"a:start", "a:step", "a:frame", "a:call", "a:seq"}));
}

TEST(CoreTime, PhysicsStepsFollowScaledTime) {
    struct Case { float scale; int frames; long long steps; };
    // A test frame is 1/60 s and a physics step 0.02 s. Sixty frames make 1 s, so 50 steps, or 25
    // at half scale. One frame, 0.0167 s, is too short for a step; two make 0.0333 s, which holds
    // one and leaves 0.0133 s over.
    for (Case c : {Case{1, 60, 50}, Case{0, 60, 0}, Case{0.5f, 60, 25}, Case{1, 1, 0}, Case{1, 2, 1}}) {
        // A new engine for each case, since both the step count and the time left over from the
        // last step would otherwise run on into the next one.
        test::TestEngine e;
        e.engine.time().time_scale = c.scale;
        int frame_hooks = 0;
        struct counter : Behaviour {
            int* n = nullptr;
            HH_INLINE_COMPONENT(counter)
            static void describe(TypeBuilder<counter>&) {}
            void on_frame() override { ++*n; }
        };
        // The pointer must be set before the first frame, as on_frame follows it without a check.
        e.scene().create("c").add<counter>([&](counter& k) { k.n = &frame_hooks; });
        e.frames(c.frames);
        EXPECT_EQ(e.engine.time().physics_steps, c.steps) << "scale " << c.scale << " frames " << c.frames;
        EXPECT_EQ(frame_hooks, c.frames) << "frame hooks go on at any time scale";
    }
}

// A frame that took longer than a third of a second (a stall, a breakpoint) runs a third of
// a second of scaled time, not the time it took. A third holds 16 whole steps of 0.02 s; the
// 0.0133 s left over carries into the next frame, which then runs 17.
TEST(CoreTime, ALongFrameRunsAtMostAThirdOfASecond) {
    struct Case {
        float scale;
        std::vector<long long> steps;  // run in all after each frame of 2 s
    };
    // At half scale each frame adds 0.1667 s. The first holds 8 steps and leaves 0.0067 s; the
    // second has 0.1733 s, again 8 steps, leaving 0.0133 s; the third has 0.18 s, so 9 steps. That
    // gives 8, 16 and 25 in all.
    for (const Case& c : {Case{1, {16, 33, 50}}, Case{0.5f, {8, 16, 25}}}) {
        SCOPED_TRACE(c.scale);
        test::TestEngine e;
        Time& time = e.engine.time();
        time.time_scale = c.scale;
        for (size_t i = 0; i < c.steps.size(); ++i) {
            e.engine.frame(2.0f);
            const double frames = static_cast<double>(i + 1);
            EXPECT_EQ(time.physics_steps, c.steps[i]) << "after frame " << i + 1;
            // The limit applies to the frame's own length and the scale comes after it: at scale
            // 0.5 a 2 s frame gives 1/6 s. Scaling first would make it 1 s, cut to 1/3 s, and this
            // check would fail.
            EXPECT_FLOAT_EQ(time.delta_time, c.scale / 3);
            EXPECT_NEAR(time.time, frames * c.scale / 3, 1e-6);
            EXPECT_DOUBLE_EQ(time.real_time, frames * 2) << "real time is what the frames took";
        }
    }
}

TEST_F(Core, StoppingSequencesLeavesRepeatingCallsAndTheReverse) {
    recorder& r = add_recorder("a");
    r.invoke_repeating(&recorder::tick, 0, 0.0f + 1.0f / 60.0f);
    r.start_sequence(r.each_frame());
    r.stop_all_sequences();
    // Starting the sequence has already logged one "a:seq" before it was stopped. Clearing here
    // drops that line, so the expected count of 0 speaks of the frames alone.
    g_log.clear();
    t.frames(3);
    // The interval equals a frame, and a call due exactly at the end of a frame counts as due.
    // Three frames therefore give four calls, the first being the one due at time 0.
    EXPECT_EQ(std::count(g_log.begin(), g_log.end(), "a:call"), 4) << "due at 0, 1/60, 2/60 and 3/60";
    EXPECT_EQ(std::count(g_log.begin(), g_log.end(), "a:seq"), 0);

    r.start_sequence(r.each_frame());
    r.cancel_invokes();
    // Again drops the line logged by the start itself, leaving one per frame: 3 frames, 3 lines.
    g_log.clear();
    t.frames(3);
    EXPECT_EQ(std::count(g_log.begin(), g_log.end(), "a:call"), 0);
    EXPECT_EQ(std::count(g_log.begin(), g_log.end(), "a:seq"), 3);
}

// A frame of 0.0167 s holds more than one interval of 0.01 s, so some frames must make two calls.
// One call per frame would give just 60. Calls due at 0, 0.01 and so on up to 1.00 make 101, and
// the range allows for rounding at the end.
TEST_F(Core, RepeatingCallsShorterThanAFrameCatchUp) {
    recorder& r = add_recorder("a");
    r.invoke_repeating(&recorder::tick, 0, 0.01f);
    g_log.clear();
    t.frames(60);  // one second at 60 frames per second
    const auto calls = std::count(g_log.begin(), g_log.end(), "a:call");
    EXPECT_GE(calls, 99);
    EXPECT_LE(calls, 101) << "a 0.01 s call runs about 100 times a second whatever the frame rate";
}

TEST_F(Core, ScaledWaitsStandStillAtTimeScaleZeroRealWaitsGoOn) {
    struct waiter : Behaviour {
        bool scaled_done = false, real_done = false;
        HH_INLINE_COMPONENT(waiter)
        static void describe(TypeBuilder<waiter>&) {}
        Sequence scaled() { co_await wait_seconds(0.5f); scaled_done = true; }
        Sequence real() { co_await wait_real_seconds(0.5f); real_done = true; }
        bool gate = false;
        int after_gate = -1;
        // Stores the number of the frame in which the wait ended, which lets the test tell a
        // resumption in the very frame after the gate opens from a later one. The condition reads
        // a member through this, so the script must outlive the wait.
        Sequence gated() {
            co_await wait_until([this] { return gate; });
            after_gate = static_cast<int>(engine().time().frame_count);
        }
    };
    waiter& w = t.scene().create("w").add<waiter>();
    w.start_sequence(w.scaled());
    w.start_sequence(w.real());
    t.engine.time().time_scale = 0;
    // 40 frames are 0.667 s of real time, enough for the real wait of 0.5 s, while scaled time has
    // not moved at all.
    t.frames(40);
    EXPECT_TRUE(w.real_done);
    EXPECT_FALSE(w.scaled_done);
    // A sequence that is still waiting does not count as a repeating call.
    EXPECT_FALSE(w.invoking());
    t.engine.time().time_scale = 1;
    t.frames(29);
    EXPECT_FALSE(w.scaled_done) << "0.483 s of scaled time is not yet 0.5 s";
    // Two frames, not one: 30 frames would come to exactly 0.5 s, where rounding could decide
    // either way. 31 frames, 0.517 s, are clearly past it.
    t.frames(2);
    EXPECT_TRUE(w.scaled_done);

    w.start_sequence(w.gated());
    t.frames(3);
    EXPECT_EQ(w.after_gate, -1);
    w.gate = true;
    t.frames(1);
    EXPECT_EQ(w.after_gate, t.engine.time().frame_count) << "a condition is checked every frame";
}

// Calls fall due at 0.5, 0.7 and 0.9 s. The frame counts stop a little to either side of those
// times, 0.483, 0.517 and 0.717 s, so rounding cannot change the result. The last 60 frames run at
// scale 0; in unscaled time they would bring five more calls.
TEST_F(Core, RepeatingCallsUseScaledTimeAndAFirstDelay) {
    recorder& r = add_recorder("a");
    r.invoke_repeating(&recorder::tick, 0.5f, 0.2f);
    g_log.clear();
    t.frames(29);  // 0.483 s
    EXPECT_EQ(std::count(g_log.begin(), g_log.end(), "a:call"), 0);
    t.frames(2);  // 0.517 s
    EXPECT_EQ(std::count(g_log.begin(), g_log.end(), "a:call"), 1);
    t.frames(12);  // 0.717 s
    EXPECT_EQ(std::count(g_log.begin(), g_log.end(), "a:call"), 2);
    t.engine.time().time_scale = 0;
    t.frames(60);
    EXPECT_EQ(std::count(g_log.begin(), g_log.end(), "a:call"), 2);
}

TEST_F(Core, DestructionWaitsForTheEndOfTheFrame) {
    recorder& parent = add_recorder("p");
    add_recorder("c", &parent.object());
    struct destroyer : Behaviour {
        Object* victim = nullptr;
        bool seen_after = false;
        HH_INLINE_COMPONENT(destroyer)
        static void describe(TypeBuilder<destroyer>&) {}
        // Looks for the victim's child straight after asking for the destruction, inside the same
        // hook, to show that the tree is still whole. The pointer is then cleared because the
        // object is gone by the next frame and must not be passed to destroy again.
        void on_frame() override {
            if (!victim) return;
            scene().destroy(*victim);
            seen_after = scene().find("c") != nullptr;
            victim = nullptr;
        }
    };
    auto& d = t.scene().create("d").add<destroyer>();
    d.victim = &parent.object();
    t.frames(1);
    EXPECT_TRUE(d.seen_after) << "a destroyed object is still there until the frame ends";
    EXPECT_EQ(t.scene().find("p"), nullptr);
    EXPECT_EQ(t.scene().find("c"), nullptr);
    EXPECT_EQ(std::count(g_log.begin(), g_log.end(), "p:destroy"), 1);
    EXPECT_EQ(std::count(g_log.begin(), g_log.end(), "c:destroy"), 1);
    t.frames(1);
    // Counts over both frames: the one line is from the frame in which p was destroyed, and the
    // second frame adds none.
    EXPECT_EQ(std::count(g_log.begin(), g_log.end(), "p:frame"), 1) << "no hooks after destruction";
}

// active_self is the object's own switch, active also asks its parents: the button stays switched
// on but is inactive under the menu. A search by name skips it for that reason, while find_path,
// and find on an object with a path relative to that object, still reach it.
TEST_F(Core, LookupsByNameSeeActiveObjectsPathsSeeAll) {
    Scene& s = t.scene();
    Object& canvas = s.create("Canvas");
    Object& menu = s.create("Pause Menu", &canvas);
    Object& button = s.create("resume", &menu);
    menu.set_active(false);
    EXPECT_FALSE(button.active());
    EXPECT_TRUE(button.active_self());
    EXPECT_EQ(s.find("resume"), nullptr);
    EXPECT_EQ(s.find("Pause Menu"), nullptr);
    EXPECT_EQ(s.find_path("Canvas/Pause Menu/resume"), &button);
    EXPECT_EQ(canvas.find("Pause Menu/resume"), &button);
    EXPECT_EQ(canvas.find("Pause Menu/missing"), nullptr);
    menu.set_active(true);
    EXPECT_EQ(s.find("resume"), &button);
    EXPECT_EQ(button.path(), "Canvas/Pause Menu/resume");
}

TEST_F(Core, SearchesAskedAgainAnswerAsAFreshSearchAfterEveryTreeChange) {
    Scene& s = t.scene();
    Object& a = s.create("A");
    Object& b = s.create("B");
    Object& lamp = s.create("lamp", &a);
    // Each search is asked once before the change, so the second answer could be a kept one.
    EXPECT_EQ(s.find("lamp"), &lamp);
    EXPECT_EQ(s.find_path("A/lamp"), &lamp);
    lamp.set_parent(&b);
    EXPECT_EQ(s.find_path("A/lamp"), nullptr) << "moved to another parent";
    EXPECT_EQ(s.find_path("B/lamp"), &lamp);
    lamp.set_name("bulb");
    EXPECT_EQ(s.find("lamp"), nullptr) << "renamed";
    EXPECT_EQ(s.find("bulb"), &lamp);
    b.set_active(false);
    EXPECT_EQ(s.find("bulb"), nullptr) << "under an inactive parent";
    EXPECT_EQ(s.find_path("B/bulb"), &lamp) << "paths see inactive objects";
    b.set_active(true);
    EXPECT_EQ(s.find("bulb"), &lamp);
    s.destroy(lamp);
    // Destruction takes effect when the frame ends, so the searches below need this frame before
    // they can expect nothing.
    t.frames(1);
    EXPECT_EQ(s.find("bulb"), nullptr) << "destroyed";
    EXPECT_EQ(s.find_path("B/bulb"), nullptr);
    // Same name as the destroyed object, under another parent. Both a remembered "not found" and a
    // remembered old pointer would give the wrong answer here.
    Object& again = s.create("bulb", &a);
    EXPECT_EQ(s.find("bulb"), &again) << "made anew";
}

TEST_F(Core, ScriptsOnInactiveObjectsWaitForActivation) {
    Object& holder = t.scene().create("holder");
    holder.set_active(false);
    holder.add<recorder>([](recorder& r) { r.tag = "h"; });
    t.frames(2);
    EXPECT_TRUE(g_log.empty());
    holder.set_active(true);
    EXPECT_EQ(g_log, (std::vector<std::string>{"h:create"})) << "created as it becomes active";
    t.frames(1);
    // Whether a physics step falls into a given frame depends on the time left over from earlier
    // ones. Here 0.0133 s left over plus 0.0167 s gives one, but this test is about create, start
    // and frame, so step lines are removed first.
    std::erase(g_log, "h:step");
    EXPECT_EQ(g_log, (std::vector<std::string>{"h:create", "h:start", "h:frame"}));
}

// A local point is scaled, then turned, then moved. The child's (1, 0) becomes (2, 0), then (0,
// 2), then (10, 2). Back from world (10, -4): taking off the position gives (0, -4), turning back
// gives (-4, 0), and halving gives the local x of -2.
TEST_F(Core, TransformsComposeAndInvert) {
    Object& root = t.scene().create("root");
    Object& child = t.scene().create("child", &root);
    root.transform().set_position({10, 0, 0});
    root.transform().set_rotation(90);
    root.transform().set_local_scale({2, 2, 1});
    child.transform().set_local_position({1, 0, 0});
    EXPECT_NEAR(child.transform().position().x, 10, 1e-5);
    EXPECT_NEAR(child.transform().position().y, 2, 1e-5);
    EXPECT_NEAR(child.transform().rotation(), 90, 1e-5);
    child.transform().set_position({10, -4, 0});
    EXPECT_NEAR(child.transform().local_position().x, -2, 1e-5);
    child.set_parent(nullptr);
    EXPECT_NEAR(child.transform().position().y, -4, 1e-5) << "keeps the world pose";
}

// A grandchild's world pose, read once (and so kept), follows every way a pose above it or
// its place in the tree can change.
TEST_F(Core, AWorldPoseReadEarlierFollowsEveryChangeAbove) {
    struct Tree {
        Object &top, &mid, &leaf, &other;
    };
    // Expected poses follow from top at the origin, mid at local (0, 1) and leaf at local (1, 0),
    // so the leaf starts at (1, 1). With mid turned by 90 the leaf's offset becomes (0, 1), giving
    // (0, 2). With mid at (0, 4) turned by 180 it becomes (-1, 0), giving (-1, 4). Under the other
    // parent at x = 20 it is (21, 1).
    const struct {
        const char* what;
        std::function<void(Tree&)> change;
        Vec3 position;
        float rotation;
        Vec3 scale;
    } cases[] = {
        {"the top moved", [](Tree& t) { t.top.transform().set_position({5, 0, 0}); }, {6, 1, 0}, 0, {1, 1, 1}},
        {"the middle turned", [](Tree& t) { t.mid.transform().set_local_rotation(90); }, {0, 2, 0}, 90, {1, 1, 1}},
        {"the top scaled", [](Tree& t) { t.top.transform().set_local_scale({2, 3, 1}); }, {2, 3, 0}, 0, {2, 3, 1}},
        {"the top mirrored, the leaf turned",
         [](Tree& t) {
             t.top.transform().set_local_scale({-1, 1, 1});
             t.leaf.transform().set_local_rotation(30);
         },
         {-1, 1, 0}, -30, {-1, 1, 1}},
        {"the middle posed by physics",
         [](Tree& t) { t.mid.transform().set_world_pose_from_physics({0, 4}, 180); }, {-1, 4, 0}, 180, {1, 1, 1}},
        {"the middle moved under another parent, keeping its local pose",
         [](Tree& t) { t.mid.set_parent(&t.other, false); }, {21, 1, 0}, 0, {1, 1, 1}},
        {"the leaf moved to the top of the scene, keeping its world pose",
         [](Tree& t) { t.leaf.set_parent(nullptr); t.top.transform().set_position({9, 9, 0}); }, {1, 1, 0}, 0,
         {1, 1, 1}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Object& top = t.scene().create("top");
        Object& mid = t.scene().create("mid", &top);
        Object& leaf = t.scene().create("leaf", &mid);
        Object& other = t.scene().create("other");
        other.transform().set_position({20, 0, 0});
        mid.transform().set_local_position({0, 1, 0});
        leaf.transform().set_local_position({1, 0, 0});
        // These reads must stay ahead of the change. Without them the pose would be worked out for
        // the first time afterwards, and a kept pose that was not renewed would go unnoticed.
        ASSERT_EQ(leaf.transform().position(), Vec3(1, 1, 0));
        ASSERT_EQ(leaf.transform().rotation(), 0);
        Tree tree{top, mid, leaf, other};
        c.change(tree);
        const Vec3 p = leaf.transform().position(), s = leaf.transform().lossy_scale();
        EXPECT_NEAR(p.x, c.position.x, 1e-5);
        EXPECT_NEAR(p.y, c.position.y, 1e-5);
        EXPECT_NEAR(leaf.transform().rotation(), c.rotation, 1e-5);
        EXPECT_EQ(s, c.scale);
        // Destroying a root takes its children along, so objects that still have a parent are left
        // out. Which ones are roots depends on the case: the leaf is one only after the change
        // that moved it to the top. The objects stay valid through this loop, as they go when the
        // next frame ends.
        for (Object* o : {&top, &other, &leaf})
            if (!o->parent()) t.scene().destroy(*o);
        t.frames(1);
    }
}

// Under a parent whose scale flips one axis, a child's turn is seen the other way round: the
// world pose (rotation and scale, what bodies and sprites are built from) must map the
// child's points where the product of the two frames puts them. A scale that flips both axes
// is a half turn and mirrors nothing.
TEST_F(Core, AMirroringParentTurnsItsChildrenTheOtherWay) {
    // A separate reckoning of poses, with plain matrices, so that the expected values do not come
    // from the Transform code under test.
    struct Frame {  // x' = position + R(rotation) * (scale * x), as a 2 x 2 matrix and a shift
        float m[2][2];
        Vec2 t;
        // Columns of the rotation are multiplied by the scale, so a point is scaled before it is
        // turned. With 90 degrees and scale (2, 1) the matrix is {0, -1}, {2, 0}, and the point
        // (1, 0) lands at p + (0, 2).
        static Frame of(Vec2 p, float degrees, Vec2 s) {
            const float c = std::cos(degrees * kDegToRad), n = std::sin(degrees * kDegToRad);
            return {{{c * s.x, -n * s.y}, {n * s.x, c * s.y}}, p};
        }
        // The matrix is this one times the inner one, and the inner shift goes through this whole
        // frame, its own shift included. The order matters: swapping the two frames gives another
        // result as soon as a turn meets a mirror.
        Frame then(const Frame& inner) const {  // this frame applied after `inner`
            Frame out{};
            for (int i = 0; i < 2; ++i)
                for (int j = 0; j < 2; ++j) out.m[i][j] = m[i][0] * inner.m[0][j] + m[i][1] * inner.m[1][j];
            out.t = apply(inner.t);
            return out;
        }
        Vec2 apply(Vec2 v) const { return {m[0][0] * v.x + m[0][1] * v.y + t.x, m[1][0] * v.x + m[1][1] * v.y + t.y}; }
    };
    struct Case {
        Vec2 parent_scale;
        float child_rotation;
    };
    // Both axes of each scale have the same size, with only signs differing. A parent stretched
    // unevenly would skew a turned child, and no position, rotation and scale could describe that,
    // so the comparison below would not hold. The last case flips both axes, where the child's
    // turn must keep its direction.
    const Case cases[] = {{{-1, 1}, -55}, {{-1, 1}, 30}, {{1, -1}, 120}, {{-1, 1}, 0}, {{-2, 2}, 75}, {{-1, -1}, 40}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "parent scale " << c.parent_scale.x << "," << c.parent_scale.y
                                        << " child turned " << c.child_rotation);
        Object& root = t.scene().create("root");
        Object& child = t.scene().create("child", &root);
        Object& grandchild = t.scene().create("grandchild", &child);
        root.transform().set_position({3, 1, 0});
        root.transform().set_rotation(20);
        root.transform().set_local_scale({c.parent_scale.x, c.parent_scale.y, 1});
        child.transform().set_local_position({-2, 1, 0});
        child.transform().set_local_rotation(c.child_rotation);
        grandchild.transform().set_local_position({1.5f, 0, 0});
        grandchild.transform().set_local_rotation(10);

        // Built from the same numbers as the transforms set above; change them together. In the
        // first case the mirrored parent is turned by 20 and the child by -55, so the child's
        // world rotation is 20 + 55 = 75. The grandchild's 10 is reversed as well, giving 65.
        const Frame child_frame = Frame::of({3, 1}, 20, c.parent_scale).then(Frame::of({-2, 1}, c.child_rotation, {1, 1}));
        const Frame grandchild_frame = child_frame.then(Frame::of({1.5f, 0}, 10, {1, 1}));
        for (const auto& [o, want] : {std::pair{&child, child_frame}, std::pair{&grandchild, grandchild_frame}}) {
            const Transform& tr = o->transform();
            // Puts the world position, rotation and scale back together as a frame. Three points
            // that are not on one line fix such a map completely, so agreement at the three below
            // means agreement everywhere. transform_point is checked on the same points, as the
            // engine's own way of mapping them.
            const Frame seen = Frame::of(tr.position().xy(), tr.rotation(), tr.lossy_scale().xy());
            for (Vec2 p : {Vec2{1, 0}, Vec2{0, 1}, Vec2{-0.5f, 2}}) {
                EXPECT_NEAR(seen.apply(p).x, want.apply(p).x, 1e-4) << o->name();
                EXPECT_NEAR(seen.apply(p).y, want.apply(p).y, 1e-4) << o->name();
                EXPECT_NEAR(tr.transform_point(p).x, want.apply(p).x, 1e-4) << o->name();
                EXPECT_NEAR(tr.transform_point(p).y, want.apply(p).y, 1e-4) << o->name();
            }
        }
        // A world rotation set under the mirror reads back, and so does the pose physics writes.
        child.transform().set_rotation(-35);
        EXPECT_NEAR(child.transform().rotation(), -35, 1e-4);
        grandchild.transform().set_world_pose_from_physics({4, 4}, 65);
        EXPECT_NEAR(grandchild.transform().rotation(), 65, 1e-4);
        EXPECT_NEAR(grandchild.transform().position().x, 4, 1e-4);
        // Taken out of the mirror, it keeps the world rotation it had in it.
        grandchild.set_parent(nullptr);
        EXPECT_NEAR(grandchild.transform().rotation(), 65, 1e-4);
        // The grandchild has left the root's tree by now, so destroying the root would not remove
        // it. No frame runs here, so objects of earlier cases may still be present; the test
        // reaches its own by reference and not by name.
        t.scene().destroy(root);
        t.scene().destroy(grandchild);
    }
}

TEST_F(Core, LoaderSetsFieldsResolvesReferencesAndInstancesTemplates) {
    ASSERT_TRUE(t.engine.scenes().load_now("Loader_Good"));
    Scene& s = t.engine.scene();
    Object* child = s.find_path("Root/Child");
    ASSERT_NE(child, nullptr);
    EXPECT_FALSE(child->active());
    auto* p = child->get<probe>();
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->count, 3);
    EXPECT_FLOAT_EQ(p->speed, 1.5f);
    EXPECT_EQ(p->label, "hello");
    EXPECT_TRUE(p->flag);
    EXPECT_EQ(p->offset, Vec2(1, 2));
    EXPECT_NEAR(p->tint.a, 128 / 255.0f, 1e-6);
    EXPECT_EQ(p->target, s.find_path("Root"));
    EXPECT_EQ(p->flags, (std::vector<bool>{true, false, true}));
    EXPECT_EQ(p->names, (std::vector<std::string>{"a", "b"}));
    EXPECT_FLOAT_EQ(p->ease.evaluate(1), 2);
    EXPECT_EQ(p->level, 4) << "a field of the base class";
    EXPECT_EQ(p->hidden_value(), 9) << "a private field";
    EXPECT_NEAR(child->transform().position().y, 3, 1e-5) << "rotated parent";

    Object* crane = s.find_path("Crane A");
    ASSERT_NE(crane, nullptr) << "a placed template keeps the instance's name";
    // The same reference text has to mean a different object for each placed copy, so these
    // compare with objects found under this crane rather than by a scene path.
    EXPECT_EQ(crane->get<probe>()->target, crane->find("arm")) << "template references are relative to its root";
    EXPECT_EQ(crane->find("arm")->get<probe>()->target, crane) << "\".\" is the template's root";
    EXPECT_EQ(crane->find("arm")->get<probe>()->count, 7) << "instance override";
    EXPECT_FLOAT_EQ(crane->find("arm")->transform().position().x, 5);
    auto* w = s.find_path("Watcher")->get<probe>();
    EXPECT_EQ(w->target, crane->find("arm"));
    EXPECT_EQ(w->peer, p) << "component reference";
    EXPECT_EQ(w->level, 1) << "defaults stand where the scene is silent";
    EXPECT_EQ(w->hidden_value(), 5);
    std::vector<std::string> names;
    // Reads the list kept for the type, not for one component, so it holds whatever the scene
    // sets.
    for (const auto& f : probe::static_type().fields) names.push_back(f.name);
    EXPECT_EQ(names, (std::vector<std::string>{"count", "speed", "label", "flag", "offset", "tint", "target", "peer",
                                               "flags", "names", "list", "ease", "hidden", "level"}))
        << "each field once, by its member's name, in declaration order, then the base's";

    Object* clone = s.instantiate("Templates/Crane");
    ASSERT_NE(clone, nullptr);
    EXPECT_EQ(clone->name(), "Crane(Clone)");
    // The scene already holds "Crane A" with an arm of its own; the clone must point at the arm
    // made with it.
    EXPECT_EQ(clone->get<probe>()->target, clone->find("arm"));

    // A template inside a template: each file's references start at its own root.
    Object* yard = s.instantiate("Templates/Yard");
    ASSERT_NE(yard, nullptr);
    // Three references meet here: the yard's reaches into the nested crane, the crane's own still
    // starts at the crane, and the yard file changes one field on the crane's arm without
    // disturbing the others.
    Object* inner = yard->find("Crane");
    EXPECT_EQ(yard->get<probe>()->target, inner->find("arm"));
    EXPECT_EQ(inner->get<probe>()->target, inner->find("arm"));
    EXPECT_EQ(inner->find("arm")->get<probe>()->peer, inner->get<probe>()) << "the outer file's override";
    EXPECT_EQ(inner->find("arm")->get<probe>()->target, inner) << "the inner file's \".\"";
}

TEST_F(Core, AnIncludedScenePartJoinsTheTopLevelAndTakesSceneOverrides) {
    ASSERT_TRUE(t.engine.scenes().load_now("Loader_Include")) << t.engine.scenes().last_error();
    Scene& s = t.engine.scene();
    Object* hub = s.find_path("Hub");
    ASSERT_NE(hub, nullptr);
    EXPECT_EQ(hub->parent(), nullptr);
    auto* hp = hub->get<probe>();
    EXPECT_EQ(hp->target, s.find_path("Panel/knob")) << "references inside the part are scene paths";
    EXPECT_EQ(hp->count, 5) << "override by scene path";
    EXPECT_EQ(hp->peer, s.find_path("Level thing")->get<probe>()) << "override references resolve in the scene";
    Object* crane = s.find_path("Panel/Crane");
    ASSERT_NE(crane, nullptr);
    EXPECT_EQ(crane->get<probe>()->target, crane->find("arm")) << "a template inside the part keeps its own base";
    EXPECT_EQ(crane->find("arm")->get<probe>()->target, hub);
    EXPECT_EQ(s.find_path("Level thing")->get<probe>()->target, s.find_path("Panel/knob"));
    // The part's own component comes first and the added one second, so index 1 is the one that
    // carries the override's values.
    const std::vector<probe*> knob = s.find_path("Panel/knob")->get_all<probe>();
    ASSERT_EQ(knob.size(), 2u) << "an override adds a component beside the part's own";
    EXPECT_EQ(knob[1]->count, 8);
    EXPECT_EQ(knob[1]->target, s.find_path("Level thing")) << "added components resolve scene paths";

    // In turn: an override whose path finds nothing, a file that can be placed as a template but
    // not included, a name on an include, an override that changes nothing, an unknown component
    // type, and an added component whose reference finds no object.
    const char* bad[] = {
        R"({"objects": [{"include": "Templates/Stage", "overrides": [{"path": "Nowhere", "type": "probe"}]}]})",
        R"({"objects": [{"include": "Templates/Crane"}]})",
        R"({"objects": [{"include": "Templates/Stage", "name": "x"}]})",
        R"({"objects": [{"include": "Templates/Stage", "overrides": [{"path": "Hub"}]}]})",
        R"({"objects": [{"include": "Templates/Stage", "overrides": [{"path": "Hub", "components": [{"type": "nothing"}]}]}]})",
        R"({"objects": [{"include": "Templates/Stage", "overrides": [{"path": "Hub", "components": [{"type": "probe", "target": "Nowhere"}]}]}]})",
    };
    for (const char* json : bad) {
        PreparedScene p;
        p.name = "Case";
        p.document = Json::parse(json);
        EXPECT_THROW(build_scene(p, t.engine.registry(), t.engine.resources()), ContentError) << json;
    }
}

TEST_F(Core, AnOverrideSwitchesAnObjectOfATemplateOrPartOnOrOff) {
    PreparedScene p;
    p.name = "Case";
    p.document = Json::parse(R"({"objects": [
        {"include": "Templates/Stage", "overrides": [{"path": "Panel", "active": false}]},
        {"template": "Templates/Crane", "name": "Off", "overrides": [{"path": "arm", "active": false}]},
        {"template": "Templates/Crane", "name": "On"}]})");
    // build_scene hands back a scene without making it the live one, so the checks go through this
    // pointer and not through the engine.
    auto scene = build_scene(p, t.engine.registry(), t.engine.resources());
    EXPECT_FALSE(scene->find_path("Panel")->active());
    EXPECT_FALSE(scene->find_path("Panel/knob")->active()) << "and everything below";
    // Asks for the arm's own switch, since that is what the override sets; active could also be
    // false because of a parent.
    EXPECT_FALSE(scene->find_path("Off/arm")->active_self());
    EXPECT_TRUE(scene->find_path("On/arm")->active()) << "another instance keeps its own";
    // The value must be a JSON true or false: a number or a word is refused, not converted.
    for (const char* bad : {R"({"objects": [{"template": "Templates/Crane", "overrides": [{"path": "arm", "active": 1}]}]})",
                            R"({"objects": [{"include": "Templates/Stage", "overrides": [{"path": "Panel", "active": "no"}]}]})"}) {
        p.document = Json::parse(bad);
        EXPECT_THROW(build_scene(p, t.engine.registry(), t.engine.resources()), ContentError) << bad;
    }
}

TEST_F(Core, LoaderReportsContentErrorsWithFileObjectAndField) {
    struct Case {
        const char* json;
        const char* object;
        const char* field;
        const char* reason_part;
    };
    // The object column is a path, so a fault in a child reads "A/B", and it is empty when the
    // entry fails before it has an object to name. A broken template placed directly reports its
    // own object and field, "Broken" and "count"; the same template named by a spawner's field is
    // reported at that field, as "A" and "brick".
    const Case cases[] = {
        {R"({"objects": [{"name": "A", "components": [{"type": "probe", "speeed": 1}]}]})", "A", "speeed", "no such field"},
        {R"({"objects": [{"name": "A", "components": [{"type": "probe", "count": 1.5}]}]})", "A", "count", "integer"},
        {R"({"objects": [{"name": "A", "components": [{"type": "nothing"}]}]})", "A", "type", "unknown component"},
        {R"({"objects": [{"name": "A", "components": [{"type": "probe", "target": "Nowhere"}]}]})", "A", "target", "no object"},
        {R"({"objects": [{"name": "A"}, {"name": "B", "components": [{"type": "probe", "peer": "A"}]}]})", "B", "peer", "has no"},
        {R"({"objects": [{"name": "A", "positon": [1, 2]}]})", "A", "positon", "unknown object key"},
        {R"({"objects": [{"name": "A", "position": [1, "x"]}]})", "A", "position", "numbers"},
        {R"({"objects": [{"template": "Templates/Missing"}]})", "", "", "no template"},
        {R"({"objects": [{"template": "Templates/Broken"}]})", "Broken", "count", "integer"},
        {R"({"objects": [{"template": "../../etc/passwd"}]})", "", "", "no template"},
        {R"({"objects": 3})", "", "objects", "holds"},
        {R"({"objects": [{"name": "A", "components": [{"type": "spawner", "brick": "Templates/Missing"}]}]})", "A",
         "brick", "no template"},
        {R"({"objects": [{"name": "A", "components": [{"type": "spawner", "brick": "Templates/Broken"}]}]})", "A",
         "brick", "does not build"},
        {R"({"objects": [{"name": "A", "components": [{"type": "spawner", "brick": "../x"}]}]})", "A", "brick",
         "not a resource path"},
        {R"({"objects": [{"name": "A", "children": [{"name": "B", "components": [{"type": "spawner"}]}]}]})", "A/B",
         "brick", "names no template"},
    };
    for (const Case& c : cases) {
        PreparedScene p;
        p.name = "Case";
        p.document = Json::parse(c.json);
        try {
            build_scene(p, t.engine.registry(), t.engine.resources());
            ADD_FAILURE() << "no error for " << c.json;
        } catch (const ContentError& e) {
            EXPECT_EQ(e.object_path, c.object) << c.json;
            EXPECT_EQ(e.field, c.field) << c.json;
            EXPECT_NE(e.reason.find(c.reason_part), std::string::npos) << e.what();
        } catch (const std::exception& e) {
            // Scene-level shape errors come from prepare_scene; build_scene may throw json errors.
            EXPECT_STREQ(c.field, "objects") << e.what();
        }
    }
}

TEST_F(Core, ATemplateFieldSpawnsWhatTheLoadCheckedAndTimedDestructionWaitsOnScaledTime) {
    PreparedScene p;
    p.name = "Spawning";
    p.document = Json::parse(R"({"objects": [{"name": "Maker", "components": [{"type": "spawner", "brick": "Templates/Crane"}]}]})");
    // The built scene must be made the live one, because the frames below run the live scene, and
    // the timed destructions count down there.
    t.engine.scenes().set_active(build_scene(p, t.engine.registry(), t.engine.resources()));
    Scene& s = t.engine.scene();
    const TemplateRef& ref = s.find("Maker")->get<spawner>()->brick;
    EXPECT_EQ(ref.path, "Templates/Crane");

    Object* a = s.instantiate(ref, {3, 4, 1}, 90);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->name(), "Crane(Clone)");
    EXPECT_EQ(a->transform().position(), Vec3(3, 4, 1));
    EXPECT_FLOAT_EQ(a->transform().rotation(), 90);
    EXPECT_EQ(a->get<probe>()->target, a->find("arm")) << "references inside the template resolve as they do at load";
    Object* b = s.instantiate(ref, {0, 0, 0}, 0, a);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->parent(), a);

    Object* held = s.instantiate(ref, {}, 0);
    Object* early = s.instantiate(ref, {}, 0);
    // After this a is due at 1.4 s and held at 0.5 s of scaled time. The due time of early, 1.0 s,
    // passes during the last run of frames, long after the object itself is gone.
    s.destroy_after(*a, 1.4f);  // with b under it
    s.destroy_after(*held, 0.5f);
    s.destroy_after(*early, 1.0f);
    s.destroy(*early);  // gone before its time: its timed destruction must not touch it again
    t.frames(12);       // 0.2 s
    EXPECT_EQ(s.find("Crane(Clone)"), a);
    t.engine.time().time_scale = 0;
    // 2 s of real time, more than the longest delay set above, so a countdown on real time would
    // have removed everything.
    t.frames(120);
    EXPECT_NE(s.find_path("Crane(Clone)"), nullptr) << "a paused game holds timed destruction";
    t.engine.time().time_scale = 1;
    // With the 12 frames before the pause this makes 31, or 0.517 s. Only roots are counted below,
    // so b, which sits under a, does not add to the number; the remaining one is a.
    t.frames(19);  // 0.52 s of scaled time
    int left = 0;
    for (const auto& r : s.roots()) left += r->name() == "Crane(Clone)";
    EXPECT_EQ(left, 1) << "the 0.5 s one is gone, the 1.4 s one stays";
    // 85 frames of scaled time, or 1.417 s, just past the delay of a.
    t.frames(54);  // 1.42 s
    left = 0;
    for (const auto& r : s.roots()) left += r->name() == "Crane(Clone)";
    EXPECT_EQ(left, 0);
}

TEST_F(Core, ReferencesToDestroyedObjectsAndComponentsReadAsNone) {
    Scene& s = t.scene();
    Object& a = s.create("a");
    Object& a_child = s.create("child", &a);
    Object& b = s.create("b");
    Object& c = s.create("c");
    probe& other = b.add<probe>();
    probe& p = s.create("holder").add<probe>([&](probe& q) {
        q.target = &a_child;
        q.peer = &other;
        // The first and last entries lie in the tree about to be destroyed and the middle one does
        // not, so the check can show that emptied entries keep their places instead of the array
        // closing up.
        q.list = {&a, &c, &a_child};
    });
    s.destroy(a);
    t.frames(1);
    EXPECT_EQ(p.target, nullptr) << "an object under a destroyed one is gone too";
    EXPECT_EQ(p.list, (std::vector<Object*>{nullptr, &c, nullptr})) << "arrays keep their slots";
    EXPECT_EQ(p.peer, &other);
    // Removes just the component; its object b stays, as the last check confirms. After the next
    // frame the reference other is dead and may only be compared through p.peer.
    s.destroy(other);
    t.frames(1);
    EXPECT_EQ(p.peer, nullptr) << "a destroyed component";
    EXPECT_NE(s.find("b"), nullptr);
}

TEST_F(Core, AFailedSceneChangeKeepsTheLiveScene) {
    ASSERT_TRUE(t.engine.scenes().load_now("Second"));
    EXPECT_FALSE(t.engine.scenes().load_now("Bad_Syntax"));
    EXPECT_NE(t.engine.scenes().last_error().find("not valid JSON"), std::string::npos);
    EXPECT_FALSE(t.engine.scenes().load_now("No_Such_Scene"));
    // A scene is asked for by name, so a path that climbs out of the scene folder fails even
    // though a scene "Second" exists.
    EXPECT_FALSE(t.engine.scenes().load_now("../scenes/Second"));
    EXPECT_EQ(t.engine.scene().name(), "Second");
    // Where build_scene throws on a broken template, instantiate answers with a null pointer,
    // which callers have to check.
    EXPECT_EQ(t.scene().instantiate("Templates/Broken"), nullptr);
    EXPECT_EQ(t.scene().find("Broken"), nullptr) << "nothing half-built is left";
}

TEST_F(Core, PersistentObjectsSurviveSceneChanges) {
    recorder& music = add_recorder("music");
    t.engine.scenes().make_persistent(music.object());
    add_recorder("level thing");
    // Unlike load_now, load just asks for the change; the scene is replaced during the frame that
    // follows.
    t.engine.scenes().load("Second");
    t.frames(1);
    EXPECT_EQ(t.engine.scene().name(), "Second");
    EXPECT_NE(t.engine.scene().find("music"), nullptr);
    EXPECT_EQ(t.engine.scene().find("level thing"), nullptr);
    g_log.clear();
    t.frames(1);
    // Exactly one line: the object that moved over must be run by the new scene and no longer by
    // the old one.
    EXPECT_EQ(std::count(g_log.begin(), g_log.end(), "music:frame"), 1);
}

TEST_F(Core, BackgroundLoadWaitsForActivation) {
    auto load = t.engine.scenes().load_async("Second");
    load->allow_activation = false;
    // Runs frames so that the engine can take note of the load's progress, and sleeps so that the
    // reading gets real time, about 1 s at most. Progress stops at 0.9 as long as activation is
    // not allowed, so waiting for 1.0 here would use up all 200 rounds.
    for (int i = 0; i < 200 && load->progress() < 0.9f; ++i) {
        t.frames(1);
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    // More frames with the files already read: the old scene must stay in place until activation
    // is allowed.
    t.frames(3);
    EXPECT_FLOAT_EQ(load->progress(), 0.9f);
    EXPECT_FALSE(load->done());
    EXPECT_EQ(t.engine.scene().name(), "Test");
    load->allow_activation = true;
    t.frames(1);
    EXPECT_TRUE(load->done());
    EXPECT_FLOAT_EQ(load->progress(), 1.0f);
    EXPECT_EQ(t.engine.scene().name(), "Second");
}

TEST_F(Core, HeadlessBackgroundLoadsEndAtTheFrameThatStartedThem) {
    // Fixed headless frames run faster than real time: without the wait, the frame at which
    // the files are read would depend on the machine.
    ASSERT_TRUE(t.engine.scenes().wait_for_background_loads);
    auto load = t.engine.scenes().load_async("Second");
    load->allow_activation = false;
    t.frames(1);
    EXPECT_FLOAT_EQ(load->progress(), 0.9f) << "read by the end of the first frame";
    EXPECT_EQ(t.engine.scene().name(), "Test");
    load->allow_activation = true;
    t.frames(1);
    EXPECT_EQ(t.engine.scene().name(), "Second");
}

// A binding names the component type and the method as text, and the method is the one probe
// registers in describe. An argument of the wrong type or an unknown method makes invoke return
// false without calling anything, so the total stays at 2.
TEST_F(Core, BindingsCallMethodsByNameWithTheirArgument) {
    Object& o = t.scene().create("target");
    probe& p = o.add<probe>();
    MethodBinding b{&o, "probe", "bump", 2};
    EXPECT_TRUE(b.invoke());
    EXPECT_EQ(p.calls, 2);
    EXPECT_FALSE((MethodBinding{&o, "probe", "bump", "two"}.invoke())) << "wrong argument type";
    EXPECT_FALSE((MethodBinding{&o, "probe", "nothing", {}}.invoke()));
    EXPECT_EQ(p.calls, 2);
}

// A game script named like an engine component: registered after the engine's own, it
// must not take over the name that every scene's texts use.
namespace clash {
class Text : public Behaviour {
public:
    HH_INLINE_COMPONENT(Text)
    static void describe(TypeBuilder<Text>&) {}
};
}  // namespace clash

TEST_F(Core, ATypeNameRegisteredTwiceThrowsNamingItAndTheFirstClassKeepsIt) {
    ComponentRegistry& reg = t.engine.registry();
    // Looks for the name in quotation marks inside the message. An exception of another type is
    // not caught here and fails the test, as does no exception at all.
    const auto expect_clash = [](auto add, const std::string& name) {
        try {
            add();
            ADD_FAILURE() << name << " was registered a second time";
        } catch (const std::logic_error& e) {
            EXPECT_NE(std::string(e.what()).find("'" + name + "'"), std::string::npos) << e.what();
        }
    };
    expect_clash([&] { reg.add<recorder>(); }, "recorder");  // the same class again
    expect_clash([&] { reg.add<clash::Text>(); }, "Text");   // another class, same name
    const auto made = reg.create("Text");
    EXPECT_EQ(made ? made->type_name() : "", "Text");
    // Both classes answer to the type name "Text", so the name alone cannot show which one was
    // made; the cast can.
    EXPECT_EQ(dynamic_cast<clash::Text*>(made.get()), nullptr) << "the engine's Text keeps its name";
    EXPECT_NE(dynamic_cast<recorder*>(reg.create("recorder").get()), nullptr);
}

}  // namespace
}  // namespace hh

namespace hh {
namespace {

// Works on an Input alone, without an engine, so the test itself marks the frames: what is fed in
// takes effect at the next begin_frame, and each further begin_frame ends the "pressed" state
// while a held key stays down.
TEST(CoreInput, KeysAndTheBackKeyLastTheirFrameAxesClamp) {
    Input in;
    in.key_down("left");
    in.press_back();
    EXPECT_FALSE(in.key("left") && in.key_pressed("left")) << "fed input waits for the frame";
    in.begin_frame();
    EXPECT_TRUE(in.key("left"));
    EXPECT_TRUE(in.key_pressed("left"));
    EXPECT_TRUE(in.back_pressed());
    in.begin_frame();
    EXPECT_TRUE(in.key("left")) << "held";
    EXPECT_FALSE(in.key_pressed("left"));
    EXPECT_FALSE(in.back_pressed()) << "the back key counts in one frame only";
    in.key_up("left");
    in.begin_frame();
    EXPECT_FALSE(in.key("left"));
    EXPECT_TRUE(in.key_released("left"));

    EXPECT_FALSE(in.has_axis("Horizontal"));
    in.set_axis("Horizontal", 0.5f);
    EXPECT_FLOAT_EQ(in.axis("Horizontal"), 0) << "an unregistered axis reads 0 and ignores writes";
    in.register_axis("Horizontal");
    // Values beyond the range are cut to its end, here 3 to 1, while those inside it, such as
    // -0.25, pass unchanged.
    in.set_axis("Horizontal", 3.0f);
    EXPECT_FLOAT_EQ(in.axis("Horizontal"), 1);
    in.set_axis("Horizontal", -0.25f);
    EXPECT_FLOAT_EQ(in.axis("Horizontal"), -0.25f);
    in.remove_axis("Horizontal");
    EXPECT_FLOAT_EQ(in.axis("Horizontal"), 0);
}

TEST_F(Core, ApplicationPauseReachesLiveScriptsOnly) {
    struct pauser : Behaviour {
        std::vector<bool> seen;
        HH_INLINE_COMPONENT(pauser)
        static void describe(TypeBuilder<pauser>&) {}
        void on_application_pause(bool paused) override { seen.push_back(paused); }
    };
    pauser& live = t.scene().create("live").add<pauser>();
    Object& off = t.scene().create("off");
    pauser& sleeping = off.add<pauser>();
    // Switched off after its script was added, so the script already exists. It must miss the
    // notice because it is inactive when the notice comes, not because it was never created.
    off.set_active(false);
    // No frame runs in this test: the notice reaches the scripts within the call itself, in the
    // order given, first true and then false.
    t.engine.notify_application_pause(true);
    t.engine.notify_application_pause(false);
    EXPECT_EQ(live.seen, (std::vector<bool>{true, false}));
    EXPECT_TRUE(sleeping.seen.empty());
}

}  // namespace
}  // namespace hh
