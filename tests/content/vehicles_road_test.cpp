// The road-yard templates through the shared template suite: all face left, so joystick up
// tips the bed and raises the excavator's boom; joystick right swings its stick out and the
// bucket button +1 opens the bucket outwards, both lifting the part as it turns.
#include "content/vehicle_template_test.h"

namespace {

using hh::test::Seen;

const hh::test::TemplateCase kRoad[] = {
    {"Police Car", "Yard_road", {}},
    {"Car", "Yard_road", {}},
    {"Tipper", "Yard_road", {Seen::rises, Seen::none, Seen::none}},
    {"Excavator", "Yard_road", {Seen::rises, Seen::rises, Seen::rises}},
    {"Tug Boat", "Yard_road", {}},
};

INSTANTIATE_TEST_SUITE_P(Road, VehicleTemplate, testing::ValuesIn(kRoad), hh::test::template_case_name);

}  // namespace
