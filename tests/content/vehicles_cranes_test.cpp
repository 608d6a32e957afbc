// The crane, helicopter and ship-crane templates through the shared template suite. The
// helicopter climbs first (joint 1), so its hook hangs by the time it is reeled.
#include "content/vehicle_template_test.h"

namespace {

using hh::test::Seen;

const hh::test::TemplateCase kCranes[] = {
    {"Tower Crane", "Yard_cranes", {Seen::none, Seen::runs_to_plus_x, Seen::hook_rises}},
    {"Telescopic Crane", "Yard_cranes", {Seen::rises, Seen::extends, Seen::hook_rises}},
    {"Gantry Crane", "Yard_cranes", {Seen::none, Seen::runs_to_plus_x, Seen::hook_rises}},
    {"Cargo Helicopter", "Yard_cranes", {Seen::none, Seen::none, Seen::hook_rises}},
    {"Container Ship Hook", "Yard_cranes", {Seen::none, Seen::none, Seen::hook_rises}},
};

INSTANTIATE_TEST_SUITE_P(Cranes, VehicleTemplate, testing::ValuesIn(kCranes), hh::test::template_case_name);

}  // namespace
