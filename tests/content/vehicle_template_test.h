#pragma once
// One suite for every vehicle template: a group's test file lists its kinds with the yard
// scene they stand in and what each control's +1 must look like in the world, and
// instantiates `VehicleTemplate` over that table. The checks read everything else from the
// kind's catalogue row, so a template that disagrees with its row fails here.
//
//     const hh::test::TemplateCase kCases[] = {
//         {"Tipper", "Yard_road", {Seen::rises, Seen::none, Seen::none}},
//     };
//     INSTANTIATE_TEST_SUITE_P(Road, VehicleTemplate, testing::ValuesIn(kCases),
//                              hh::test::template_case_name);
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"

namespace hh {
class DistanceJoint;
class Engine;
class Object;
class RigidBody;
struct VehicleKind;
}  // namespace hh

namespace hh::test {

// What +1 on a control does in the world, besides moving its joint's own coordinate with
// the sign of the catalogue's speed (which every joint is checked for).
enum class Seen {
    none,            // nothing more (or the row has no joint there)
    rises,           // the driven part's centre goes up
    lowers,          // the driven part's centre goes down
    mount_rises,     // the joint sits on the fixed part: its connected part goes up
    runs_to_plus_x,  // a slider's part moves towards +x
    extends,         // a slider's part moves away from its mount
    hook_rises,      // a reel (+1 reels in): what hangs on the cable comes up
};

struct TemplateCase {
    const char* kind;               // the root object's name in the yard (the kind)
    const char* yard;               // the scene the vehicle stands in
    std::array<Seen, 3> seen{};     // per joint 1, 2, 3
};

void PrintTo(const TemplateCase& c, std::ostream* os);
std::string template_case_name(const testing::TestParamInfo<TemplateCase>& info);

class VehicleTemplate : public testing::TestWithParam<TemplateCase> {
protected:
    void SetUp() override;
    void TearDown() override;

    // Runs frames as the level controller would for the stored drive commands: a flying or
    // floating kind's drive part gets its velocity before every frame. `each` runs before
    // each frame too.
    void run(int frames, const std::function<void()>& each = {});

    Object* part(std::string_view path) const;
    RigidBody* body_of(std::string_view path) const;
    // The rope the reel changes: the distance joint on the catalogue's cable part.
    DistanceJoint* cable_joint() const;
    static Vec2 position_of(const Object& o);
    // The root's direct children that carry a body: the vehicle's moving parts.
    std::vector<Object*> moving_parts() const;

    std::unique_ptr<Engine> engine_;
    std::vector<std::string> errors_;
    Object* root_ = nullptr;
    const VehicleKind* kind_ = nullptr;
    float temp1_ = 0, temp2_ = 0;  // the level controller's tempdirection1 and 2
};

}  // namespace hh::test

// The suite's name at global scope, so that group files instantiate it as it is written.
using hh::test::VehicleTemplate;
