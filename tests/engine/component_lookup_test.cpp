// Component lookups by type answer as dynamic_cast does, however they are cached, and
// contacts reach exactly the scripts that override their hooks.
#include <gtest/gtest.h>

#include "engine/core/behaviour.h"
#include "engine/ui/pointer.h"
#include "support/test_engine.h"

namespace hh {
namespace {

// A script that is also a pointer handler: the handler part sits at an offset inside it.
class tapped_script : public Behaviour, public PointerHandler {
public:
    int taps = 0;
    void on_pointer_down(const PointerData&) override { ++taps; }
    void on_trigger_stay(Collider&) override {}
    HH_INLINE_COMPONENT(tapped_script)
    static void describe(TypeBuilder<tapped_script>&) {}
};

// A subclass that declares no type of its own: it shares tapped_script's.
class quiet_tapped_script : public tapped_script {};

class collider_script : public Behaviour {
public:
    void on_collision_enter(const Collision&) override {}
    void on_collision_exit(const Collision&) override {}
    void on_physics_step() override {}
    HH_INLINE_COMPONENT(collider_script)
    static void describe(TypeBuilder<collider_script>&) {}
};

// Overrides only the frame hook itself; what it inherits still counts.
class derived_collider_script : public collider_script {
public:
    void on_frame() override {}
    HH_INLINE_COMPONENT(derived_collider_script)
    static void describe(TypeBuilder<derived_collider_script>&) {}
};

TEST(ComponentLookup, AnswersAsDynamicCastForEveryTypeAndOffsetAskedTwice) {
    test::TestEngine t;
    Object& o = t.scene().create("o");
    auto& plain = o.add<collider_script>();
    auto& tapped = o.add<tapped_script>();
    Object& p = t.scene().create("p");
    auto& quiet = p.add<quiet_tapped_script>();
    for (int pass = 0; pass < 2; ++pass) {  // the second pass answers from what the first learnt
        EXPECT_EQ(o.get<PointerHandler>(), static_cast<PointerHandler*>(&tapped)) << pass;
        EXPECT_EQ(o.get<tapped_script>(), &tapped) << pass;
        EXPECT_EQ(o.get<collider_script>(), &plain) << pass;
        EXPECT_EQ(o.get<quiet_tapped_script>(), nullptr) << "shares its type with tapped_script, is not one";
        EXPECT_EQ(p.get<quiet_tapped_script>(), &quiet) << pass;
        EXPECT_EQ(p.get<PointerHandler>(), static_cast<PointerHandler*>(&quiet)) << pass;
        EXPECT_EQ(o.get_all<Behaviour>().size(), 2u) << pass;
        const Object& co = o;
        EXPECT_EQ(component_cast<const PointerHandler>(co.components()[1].get()), static_cast<const PointerHandler*>(&tapped));
    }
    o.get<PointerHandler>()->on_pointer_down({});
    EXPECT_EQ(tapped.taps, 1);
}

TEST(ComponentLookup, HooksAreTheOnesATypeOrItsBasesOverride) {
    EXPECT_EQ(tapped_script::static_type().hooks, unsigned{Behaviour::kTriggerStay});
    EXPECT_EQ(collider_script::static_type().hooks,
              Behaviour::kCollisionEnter | Behaviour::kCollisionExit | Behaviour::kPhysicsStepHook);
    EXPECT_EQ(derived_collider_script::static_type().hooks,
              Behaviour::kCollisionEnter | Behaviour::kCollisionExit | Behaviour::kPhysicsStepHook | Behaviour::kFrameHook);
}

}  // namespace
}  // namespace hh
