// The harbour's working props, built from the shipped templates in small scenes and run
// through engine frames: the moored supply ship rides its water still and counts what lands
// on its work deck, the small container is lifted by a fork in its pocket (and only so), and
// the flatbed's zone counts a container resting on the bed, not one carried above it.
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>
#include <vector>

#include "engine/core/loader.h"
#include "engine/core/resources.h"
#include "engine/physics/rigid_body.h"
#include "engine/render/sprite_renderer.h"
#include "missions/fill_detector.h"
#include "support/level_fixture.h"
#include "support/param_name.h"

namespace hh::test {
namespace {

constexpr int kSecond = 60;

Vec2 where(const Object& o) { return o.transform().position().xy(); }

class DocksProps : public LevelTest {
public:
    // A template instance as a scene file makes it: named as the template's root.
    Object& place(const std::string& path, Vec2 p) {
        Object& o = build_template(scene(), path, nullptr);
        o.transform().set_position({p.x, p.y, 0});
        return o;
    }
    // Flat ground with its surface at y = 0.
    void ground() {
        Object& g = object("Ground", nullptr, {0, -0.5f});
        g.set_layer("Ground");
        body(g, BodyKind::static_body);
        box(g, {80, 1}).set_friction(0.9f);
    }
    static fill_detector& zone_of(Object& o, const std::string& path) {
        Object* z = o.find(path);
        EXPECT_NE(z, nullptr) << path;
        return *z->get<fill_detector>();
    }
};

// --- every template ------------------------------------------------------------------------

class DocksPropTemplate : public DocksProps, public testing::WithParamInterface<const char*> {};

TEST_P(DocksPropTemplate, BuildsAndItsArtIsFound) {
    Object& root = place(GetParam(), {0, 2});
    frames(3);
    std::vector<SpriteRenderer*> sprites;
    root.get_all_in_children(sprites, true);
    ASSERT_FALSE(sprites.empty()) << "a prop with no art";
    for (auto* r : sprites)
        EXPECT_TRUE(!r->sprite.empty() && engine().resources().find(r->sprite.path, {".svg"})) << r->sprite.path;
}

INSTANTIATE_TEST_SUITE_P(Content, DocksPropTemplate,
                         testing::Values("Props/Docks/D2 Supply Ship", "Props/Docks/D2 Loading Stage",
                                         "Props/Docks/D4 Fork Container", "Props/Docks/D4 Flatbed Truck"),
                         [](const testing::TestParamInfo<const char*>& i) { return param_name(i.param); });

// --- the supply ship -----------------------------------------------------------------------

struct DeckCase {
    const char* what;
    Vec2 drop;  // from the ship's root, where a crate is let fall
    bool counted;
};
void PrintTo(const DeckCase& c, std::ostream* os) { *os << c.what; }

const DeckCase kDeckCases[] = {
    {"on the work deck", {2.0f, 2.0f}, true},
    {"at the stern", {3.8f, 2.0f}, true},
    {"on the wheelhouse roof", {-2.0f, 3.4f}, false},
    {"on the forecastle", {-3.8f, 2.4f}, false},
};

class SupplyShipDeck : public DocksProps, public testing::WithParamInterface<DeckCase> {};

// Moored on the harbour's water between two quay ends, the ship settles with its keel on the
// surface and then lies still (no creeping, no jitter); a crate set on its work deck is in
// its zone, one set on the wheelhouse or the forecastle is not.
TEST_P(SupplyShipDeck, RidesTheWaterStillAndCountsItsDeckCargo) {
    const DeckCase& c = GetParam();
    place("Props/Docks/Docks Sea", {0, 0});
    for (float x : {-5.2f, 5.2f}) place("Props/Docks/Quay End", {x, 0});
    Object& ship = place("Props/Docks/D2 Supply Ship", {0, -0.6f});
    Object& crate = place("Props/Crate", {100, 100});
    fill_detector& zone = zone_of(ship, "zone");
    zone.objects = {&crate};
    play();
    frames(2 * kSecond);
    EXPECT_NEAR(where(ship).y, -0.6f, 0.05f) << "keel on the water's surface";
    const Vec2 settled = where(ship);
    frames(kSecond);
    EXPECT_LT(std::hypot(where(ship).x - settled.x, where(ship).y - settled.y), 0.005f) << "lies still";
    EXPECT_LT(std::fabs(ship.get<RigidBody>()->rotation()), 0.5f);

    move_to(crate, {where(ship).x + c.drop.x, where(ship).y + c.drop.y});
    frames(2 * kSecond);
    ASSERT_EQ(zone.collstate.size(), 1u);
    EXPECT_EQ(zone.collstate[0], c.counted) << c.what << ", the crate at " << where(crate).x << ", " << where(crate).y;
    EXPECT_LT(std::fabs(where(ship).x - settled.x), 0.2f) << "the crate's landing barely moves the moored ship";
}

INSTANTIATE_TEST_SUITE_P(Content, SupplyShipDeck, testing::ValuesIn(kDeckCases),
                         [](const testing::TestParamInfo<DeckCase>& i) { return param_name(i.param.what); });

// --- the fork container --------------------------------------------------------------------

struct ForkCase {
    const char* what;
    float raise_first;  // seconds of fork up before driving in
    bool in_pocket;
};
void PrintTo(const ForkCase& c, std::ostream* os) { *os << c.what; }

// The pocket sits a little above a fork resting on the ground: a fork raised a touch slides
// in until the carriage meets the container, and lifts it level; one left down meets the base
// frame with its tip and shoves the container along in front of it.
const ForkCase kForkCases[] = {
    {"fork raised to the pocket", 0.25f, true},
    {"fork left down", 0.0f, false},
};

class ForkContainer : public DocksProps, public testing::WithParamInterface<ForkCase> {};

TEST_P(ForkContainer, IsTakenByAForkInItsPocket) {
    const ForkCase& c = GetParam();
    ground();
    Object& lift = template_vehicle("Forklift", {0, 0.02f, 0});
    // Its right side 0.3 ahead of the fork's tip.
    Object& box = place("Props/Docks/D4 Fork Container", {-3.9f, 0});
    play({&lift});  // the mission box stays open: no joystick at rest takes the commands back
    frames(kSecond / 2);
    const Object& carriage = *lift.find("body");

    controller().joint1action(1);
    seconds(c.raise_first);
    controller().joint1action(0);
    controller().movevehicle(0.4f);  // creeping up, as a careful driver does
    seconds(3);
    controller().movevehicle(0);
    frames(kSecond / 2);
    // The fork reaches 1.4 ahead of the carriage, the container's middle 1.0 beyond its side.
    const float ahead = where(carriage).x - where(box).x;
    EXPECT_LT(where(box).x, -4.5f) << "driven up to and pushed along";
    if (!c.in_pocket) {
        EXPECT_GT(ahead, 2.2f) << "held off at the fork's tip";
        return;
    }
    EXPECT_LT(ahead, 1.3f) << "the fork is in under it, up to the carriage";

    controller().joint1action(1);
    seconds(1.5f);
    controller().joint1action(0);
    frames(kSecond);
    EXPECT_GT(where(box).y, 1.0f) << "up on the fork";
    EXPECT_LT(std::fabs(box.get<RigidBody>()->rotation()), 4.0f) << "and level";
}

INSTANTIATE_TEST_SUITE_P(Content, ForkContainer, testing::ValuesIn(kForkCases),
                         [](const testing::TestParamInfo<ForkCase>& i) { return param_name(i.param.what); });

// --- the flatbed ---------------------------------------------------------------------------

struct BedCase {
    const char* what;
    float above;  // of the container's base over the bed; 0 rests on it
    bool counted;
};
void PrintTo(const BedCase& c, std::ostream* os) { *os << c.what; }

const BedCase kBedCases[] = {
    {"resting on the bed", 0.0f, true},
    {"carried just above it", 0.35f, false},
    {"carried high", 1.0f, false},
};

class FlatbedZone : public DocksProps, public testing::WithParamInterface<BedCase> {};

TEST_P(FlatbedZone, CountsAContainerOnItsBedNotOneAboveIt) {
    const BedCase& c = GetParam();
    ground();
    Object& truck = place("Props/Docks/D4 Flatbed Truck", {0, 0});
    EXPECT_EQ(truck.name(), "Container Truck") << "a vehicle of the container truck's kind";
    Object& box = place("Props/Docks/D4 Fork Container", {100, 100});
    fill_detector& zone = zone_of(truck, "body/zone");
    zone.objects = {&box};
    play();
    frames(kSecond);
    const Object& bed = *truck.find("body");
    const float bed_top = where(bed).y + 0.25f;
    move_to(box, {where(bed).x + 1.5f, bed_top + c.above + 0.01f});
    if (c.above > 0) box.get<RigidBody>()->set_kind(BodyKind::kinematic_body);  // held there, as on a fork
    frames(kSecond);
    ASSERT_EQ(zone.collstate.size(), 1u);
    EXPECT_EQ(zone.collstate[0], c.counted) << c.what;
}

INSTANTIATE_TEST_SUITE_P(Content, FlatbedZone, testing::ValuesIn(kBedCases),
                         [](const testing::TestParamInfo<BedCase>& i) { return param_name(i.param.what); });

}  // namespace
}  // namespace hh::test
