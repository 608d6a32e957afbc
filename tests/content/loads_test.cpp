// Every hookable load as shipped: its template builds into a dynamic body named as the hook
// expects, with art over its collider; in the preview yard each load stands still where it is
// put; and a hook lowered onto each one takes it, lifts it and lets it go again.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <ostream>
#include <string>
#include <vector>

#include "engine/core/loader.h"
#include "engine/core/resources.h"
#include "engine/render/sprite_renderer.h"
#include "level/hook_script.h"
#include "support/level_fixture.h"
#include "support/param_name.h"

namespace hh::test {
namespace {

constexpr int kSecond = 60;

struct LoadCase {
    const char* name;  // the hookable name: template file and root object alike
    float rest_y;      // of the root above flat ground, standing upright
    bool counted;      // whether holding it counts in jointcount
};

const LoadCase kLoads[] = {
    {"Crate", 0.5f, true},
    {"Barrel", 0.5f, true},
    {"Oil_Barrell", 0.5f, true},
    {"Radioactive_Barrell", 0.5f, true},
    {"Explosive_Crate", 0.5f, true},
    {"Medical_Crate", 0.5f, true},
    {"mine", 0.5f, true},
    {"heli_rock", 0.6f, true},
    {"Mobile Tower", 2.25f, true},
    {"log", 0.3f, true},
    {"Pipe", 0.6f, true},
    {"car_body", 0.65f, true},
    {"Tug Boat Holder", 0.6f, true},
    {"platform", 0.2f, false},
    {"Container", 1.2f, true},
    {"Radioactive_Container", 1.2f, true},
    {"Flyover", 0.3f, true},
};

void PrintTo(const LoadCase& c, std::ostream* os) { *os << c.name; }

std::string template_of(const LoadCase& c) { return std::string("Props/") + c.name; }

std::string case_name(const testing::TestParamInfo<LoadCase>& i) { return test::param_name(i.param.name); }

// The box around an object's colliders, in its own frame.
struct Bounds {
    float left = std::numeric_limits<float>::max(), right = -left, bottom = left, top = -left;
    void add(Vec2 p) {
        left = std::min(left, p.x);
        right = std::max(right, p.x);
        bottom = std::min(bottom, p.y);
        top = std::max(top, p.y);
    }
};

Bounds collider_bounds(const Object& o) {
    Bounds b;
    for (auto* c : o.get_all<Collider>()) {
        if (auto* box = dynamic_cast<const BoxCollider*>(c)) {
            const Vec2 h{box->size().x / 2, box->size().y / 2};
            b.add({box->offset().x - h.x, box->offset().y - h.y});
            b.add({box->offset().x + h.x, box->offset().y + h.y});
        } else if (auto* circle = dynamic_cast<const CircleCollider*>(c)) {
            const float r = circle->radius();
            b.add({circle->offset().x - r, circle->offset().y - r});
            b.add({circle->offset().x + r, circle->offset().y + r});
        } else if (auto* poly = dynamic_cast<const PolygonCollider*>(c)) {
            for (Vec2 p : poly->points()) b.add(p);
        }
    }
    return b;
}

class Loads : public LevelTest {
public:
    Object& place(const LoadCase& c, Vec2 at) {
        Object& o = build_template(scene(), template_of(c), nullptr);
        o.transform().set_position({at.x, at.y, 0});
        return o;
    }
    void lay_ground() {
        Object& g = object("Ground");
        g.set_layer("Ground");
        g.add<EdgeCollider>([](EdgeCollider& e) { e.set_points({{-20, 0}, {20, 0}}); });
    }
    static Vec2 pos(const Object& o) { return o.transform().position().xy(); }
};

// --- the templates -------------------------------------------------------------------------

class LoadTemplate : public Loads, public testing::WithParamInterface<LoadCase> {};

// The hook recognises a load by the name of the collider's object and pins the body on that
// object, so name, body and every collider must sit on the root; the art covers the collider.
TEST_P(LoadTemplate, IsOneHookableBodyWithArtOverItsCollider) {
    const LoadCase& c = GetParam();
    Object* root = nullptr;
    try {
        root = &build_template(scene(), template_of(c), nullptr);
    } catch (const ContentError& e) {
        FAIL() << e.what();
    }
    frames(1);
    EXPECT_EQ(root->name(), c.name);
    EXPECT_TRUE(hook_script::hookable(root->name()));
    EXPECT_EQ(root->layer(), "Load");
    auto* body = root->get<RigidBody>();
    ASSERT_NE(body, nullptr);
    EXPECT_EQ(body->kind(), BodyKind::dynamic_body);
    EXPECT_GT(body->mass(), 0.1f);

    const auto colliders = root->get_all<Collider>();
    ASSERT_FALSE(colliders.empty());
    for (auto* col : colliders) {
        EXPECT_FALSE(col->is_trigger()) << "a trigger never makes the contact the hook takes";
        EXPECT_EQ(col->attached_body(), body);
    }
    EXPECT_TRUE(root->children().empty()) << "a collider below the root would carry another name";

    auto* sprite = root->get<SpriteRenderer>();
    ASSERT_NE(sprite, nullptr);
    EXPECT_TRUE(t.engine.resources().find(sprite->sprite.path, {".svg"})) << sprite->sprite.path;
    // The sprite, centred on the root, spans the colliders to within its outline.
    const Bounds b = collider_bounds(*root);
    const Vec2 half = sprite->drawn_size() * 0.5f;
    constexpr float kOutline = 0.06f;
    EXPECT_NEAR(-half.x, b.left, kOutline);
    EXPECT_NEAR(half.x, b.right, kOutline);
    EXPECT_NEAR(-half.y, b.bottom, kOutline);
    EXPECT_NEAR(half.y, b.top, kOutline);
    EXPECT_NEAR(-b.bottom, c.rest_y, 1e-3f) << "the collider's foot";
}

INSTANTIATE_TEST_SUITE_P(Content, LoadTemplate, testing::ValuesIn(kLoads), case_name);

// --- the preview yard ----------------------------------------------------------------------

// All the loads in a row on flat ground: each one is there once, stands on the ground upright
// and stays where it was put.
TEST(LoadsPreview, EveryLoadRestsWhereItStands) {
    Engine engine(test::shipped_assets_config("loads_preview"));
    register_game_scripts(engine.registry());
    ASSERT_TRUE(engine.scenes().load_now("Loads_Preview")) << engine.scenes().last_error();
    Scene& scene = engine.scene();

    struct Start {
        const LoadCase* c;
        Object* o;
        Vec2 at;
    };
    std::vector<Start> loads;
    for (const LoadCase& c : kLoads) {
        std::vector<Object*> found;
        scene.for_each([&](Object& o) {
            if (o.name() == c.name) found.push_back(&o);
        });
        ASSERT_EQ(found.size(), 1u) << c.name;
        loads.push_back({&c, found[0], found[0]->transform().position().xy()});
    }
    for (int i = 0; i < 2 * kSecond; ++i) engine.frame(1.0f / 60.0f);

    for (const Start& s : loads) {
        const Vec2 now = s.o->transform().position().xy();
        EXPECT_NEAR(now.x, s.at.x, 0.05f) << s.c->name;
        EXPECT_NEAR(now.y, s.c->rest_y, 0.05f) << s.c->name << " stands on the ground";
        EXPECT_NEAR(std::remainder(s.o->transform().rotation(), 360.0f), 0, 1.0f) << s.c->name;
        EXPECT_LT(s.o->get<RigidBody>()->velocity().length(), 0.02f) << s.c->name;
    }
}

// --- a hook takes each one -----------------------------------------------------------------

class HookedLoad : public Loads, public testing::WithParamInterface<LoadCase> {};

// A hook lowered onto the load's top takes it, carries it up and lets it go again, and the
// count of held loads follows (a platform is never counted).
TEST_P(HookedLoad, HookTakesLiftsAndReleasesIt) {
    const LoadCase& c = GetParam();
    lay_ground();
    Object& load = place(c, {0, c.rest_y});
    Object& crane = vehicle("Tower Crane", {-12, 8});
    Object& hook = part(crane, "hook");
    hook.transform().set_position({0, c.rest_y + 3.5f, 0});
    hook.set_layer("Hook");
    box(hook, {0.4f, 0.4f});
    hook.add<CircleCollider>([](CircleCollider& t) {
        t.set_radius(0.3f);
        t.set_offset({0, -0.3f});
        t.set_trigger(true);
    });
    auto& hs = hook.add<hook_script>();
    play({&crane});
    frames(kSecond / 2);
    ASSERT_FALSE(hs.colliding);

    auto* hook_body = hook.get<RigidBody>();
    for (int i = 0; i < 4 * kSecond && !hs.colliding; ++i) {
        hook_body->set_velocity({0, -2});
        frames(1);
    }
    hook_body->set_velocity({0, 0});
    frames(2);
    ASSERT_TRUE(hs.colliding) << "the hook came down onto the " << c.name;

    hs.jointaction();
    EXPECT_TRUE(hs.connection);
    EXPECT_EQ(controller().jointcount, c.counted ? 1 : 0);
    auto* pin = hook.get<HingeJoint>();
    ASSERT_NE(pin, nullptr);
    EXPECT_EQ(pin->connected_body(), load.get<RigidBody>());

    const float y0 = pos(load).y;
    for (int i = 0; i < kSecond; ++i) {
        hook_body->set_velocity({0, 1.5f});
        frames(1);
    }
    hook_body->set_velocity({0, 0});
    frames(kSecond / 2);
    const float lifted = pos(load).y;
    EXPECT_GT(lifted - y0, 1.2f) << "the " << c.name << " goes up with the hook";

    hs.jointaction();
    EXPECT_FALSE(hs.connection);
    EXPECT_EQ(controller().jointcount, 0);
    const float released = pos(load).y;
    // Let go, it stays behind (or falls) while the hook goes on up.
    for (int i = 0; i < kSecond; ++i) {
        hook_body->set_velocity({0, 2});
        frames(1);
    }
    hook_body->set_velocity({0, 0});
    frames(kSecond);
    EXPECT_EQ(hook.get<HingeJoint>(), nullptr);
    EXPECT_LT(pos(load).y, released + 0.05f) << "the " << c.name << " is let go";
}

INSTANTIATE_TEST_SUITE_P(Content, HookedLoad, testing::ValuesIn(kLoads), case_name);

}  // namespace
}  // namespace hh::test
