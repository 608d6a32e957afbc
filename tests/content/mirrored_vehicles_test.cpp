// A vehicle built facing the other way is its template under a scale of x -1: every kind so
// placed must be the mirror image of itself unmirrored, part by part, where it is drawn and
// where it collides; and a mirrored crane worked through the level controller turns its boom
// as the mirror of the plain one does, the boom still reaching from its foot to its jib.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "controller/vehicle_catalogue.h"
#include "level/orientation_script.h"
#include "support/level_fixture.h"
#include "support/param_name.h"

namespace hh::test {
namespace {

constexpr float kPlainX = -40, kMirroredX = 40;

// Degrees folded into -180..180.
float folded(float degrees) { return std::remainder(degrees, 360.0f); }

class Mirrored : public LevelTest {
protected:
    // The kind twice: plain at kPlainX and under a mirror at kMirroredX, flagged as mirrored
    // where the template carries the flag, as a level sets it.
    void place(const std::string& kind) {
        plain_ = &template_vehicle(kind, {kPlainX, 0, 0});
        mirrored_ = &template_vehicle(kind, {kMirroredX, 0, 0});
        mirrored_->transform().set_local_scale({-1, 1, 1});
        if (auto* o = mirrored_->get<Orientation_script>()) o->orientation = true;
    }
    void ground() {
        Object& g = object("ground", nullptr, {0, -0.5f});
        body(g, BodyKind::static_body);
        box(g, {200, 1});
    }
    // The part's centre of mass in its own vehicle's frame, x mirrored back for the mirrored one.
    Vec2 centre(Object& vehicle, std::string_view part) {
        Object* p = vehicle.find(part);
        EXPECT_NE(p, nullptr) << part;
        if (!p || !p->get<RigidBody>()) return {};
        const Vec2 c = p->get<RigidBody>()->world_center_of_mass();
        return &vehicle == mirrored_ ? Vec2{kMirroredX - c.x, c.y} : Vec2{c.x - kPlainX, c.y};
    }
    Object* plain_ = nullptr;
    Object* mirrored_ = nullptr;
};

struct KindName {
    std::string kind;
};
void PrintTo(const KindName& k, std::ostream* os) { *os << k.kind; }

std::vector<KindName> every_kind() {
    std::vector<KindName> out;
    for (const VehicleKind& k : vehicle_catalogue()) out.push_back({std::string(k.name)});
    return out;
}

class MirroredKinds : public Mirrored, public ::testing::WithParamInterface<KindName> {};

TEST_P(MirroredKinds, EveryPartIsTheMirrorImageOfThePlainOne) {
    place(GetParam().kind);
    play();
    std::vector<RigidBody*> bodies;
    plain_->get_all_in_children(bodies, true);
    ASSERT_FALSE(bodies.empty());
    for (RigidBody* b : bodies) {
        const Object& part = b->object();
        // The same part of the mirrored vehicle, by its path under the root.
        const std::string path = part.path().substr(plain_->path().size() + 1);
        Object* twin = mirrored_->find(path);
        ASSERT_NE(twin, nullptr) << path;
        ASSERT_NE(twin->get<RigidBody>(), nullptr) << path;
        SCOPED_TRACE(path);
        // Bodies and sprites are both built from the world rotation and scale.
        EXPECT_NEAR(folded(twin->transform().rotation() + part.transform().rotation()), 0, 0.01f)
            << "a mirror turns every part the other way";
        EXPECT_NEAR(folded(twin->get<RigidBody>()->rotation() + b->rotation()), 0, 0.01f);
        const Vec2 c = centre(*plain_, path), m = centre(*mirrored_, path);
        EXPECT_NEAR(m.x, c.x, 0.01f) << "its shapes are mirrored across the vehicle";
        EXPECT_NEAR(m.y, c.y, 0.01f) << "its shapes stand as high as the plain one's";
    }
}

INSTANTIATE_TEST_SUITE_P(Kinds, MirroredKinds, testing::ValuesIn(every_kind()),
                         [](const auto& info) { return param_name(info.param.kind); });

// The luffing boom of the wharf crane starts turned up from its foot; its jib hangs on the
// boom's tip. Mirrored and worked with joystick up, the boom rises, its collider still spans
// foot to jib, and every part stays the mirror of the plain crane's.
TEST_F(Mirrored, AMirroredWharfCraneRaisesTheBoomItDrawsAsThePlainOneDoes) {
    ground();
    place("Wharf Crane");
    play({plain_, mirrored_});
    seconds(0.5f);
    // The boom's collider holds the middle of the line from its foot to the jib's pivot.
    const auto spans_foot_to_jib = [](Object& crane) {
        Object& boom = *crane.find("body1");
        const Vec2 foot = boom.transform().position().xy();
        const Vec2 jib = crane.find("back_boom")->transform().position().xy();
        return boom.get<BoxCollider>()->overlaps_point((foot + jib) * 0.5f);
    };
    for (Object* crane : {plain_, mirrored_}) EXPECT_TRUE(spans_foot_to_jib(*crane)) << crane->transform().local_scale().x;
    const float start = centre(*mirrored_, "back_boom").y;

    for (int index : {0, 1}) {
        controller().vehicleindex = index;
        controller().joint1action(1);
    }
    seconds(1.5f);
    for (int index : {0, 1}) {
        controller().vehicleindex = index;
        controller().joint1action(0);
    }
    seconds(0.5f);

    EXPECT_GT(centre(*mirrored_, "back_boom").y, start + 0.3f) << "joystick up raises the mirrored boom";
    for (Object* crane : {plain_, mirrored_}) EXPECT_TRUE(spans_foot_to_jib(*crane)) << crane->transform().local_scale().x;
    for (const char* part : {"body1", "back_boom", "body"}) {
        const Vec2 c = centre(*plain_, part), m = centre(*mirrored_, part);
        EXPECT_NEAR(m.x, c.x, 0.1f) << part;
        EXPECT_NEAR(m.y, c.y, 0.1f) << part;
    }
    const float plain_angle = plain_->find("body1")->get<HingeJoint>()->angle();
    EXPECT_NEAR(mirrored_->find("body1")->get<HingeJoint>()->angle(), -plain_angle, 1) << "the hinge turned the mirrored way";
}

}  // namespace
}  // namespace hh::test
