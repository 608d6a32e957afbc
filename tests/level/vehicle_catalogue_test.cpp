/*
 * Checks the vehicle catalogue, a table looked up by exact kind name, against expectations written
 * out by hand. Three describe overloads squeeze a drive, a joint row and a hook row into short
 * strings, so that a catalogue row can be compared with one row of the summary table. The later
 * tests check what those strings leave out, such as speeds, mirroring, joint sounds and panel
 * controls, and walk the whole catalogue to hold its columns to one another. The tests share only
 * constant data, so none depends on another having run.
 */
#include "controller/vehicle_catalogue.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace hh {
namespace {

// --- short descriptions of a row, in the words of the kind overview table

std::string describe(const JointRow& j) {
    // The switch has no default, so a compiler that warns about unhandled enumerators can point at
    // a newly added joint type.
    switch (j.type) {
        case JointType::none: return "-";
        case JointType::hinge: return std::string(j.part) + " hinge";
        case JointType::slider: return std::string(j.part) + " slider";
        case JointType::cable: return "cable " + std::string(j.part);
        case JointType::climb: return "climb";
    }
    // Reached only by a value outside the cases above; the mark matches no cell of the overview
    // table, so the comparison fails.
    return "?";
}

// Joins the part names in the row's own order, so the two gantry hooks read "hook/jointpoint1
// hook/jointpoint2" and swapping them fails the comparison. An action of none gives "-" whatever
// the parts hold; HookRowsNameTheirParts checks that they are empty.
std::string describe(const HookRow& h) {
    std::string parts;
    for (auto p : h.parts) {
        // The space goes in front of a name once something precedes it, so the text has none at
        // either end.
        if (!parts.empty()) parts += ' ';
        parts += p;
    }
    switch (h.action) {
        case HookAction::none: return "-";
        case HookAction::hook: return parts;
        case HookAction::water_cannon: return "water " + parts;
        case HookAction::pour: return "pour " + parts;
    }
    return "?";
}

// Wheel factors are cut to whole numbers: 450 reads "x450", and a fraction would be dropped. The
// other two classes show only their name; their speeds are checked in
// DriveTurnsCommandsIntoWheelSpeedsAndVelocities.
std::string describe(const Drive& d) {
    switch (d.motion) {
        case MotionClass::flying: return "flying";
        case MotionClass::floating: return "floating";
        case MotionClass::wheeled: {
            std::string factor = "x";
            factor += std::to_string(static_cast<int>(d.wheel_factor));
            return factor;
        }
    }
    return "?";
}

// The text cells hold exactly what describe returns, with "-" for no joint or no hook, so a new
// wording in describe needs the same change in the table.
struct OverviewRow {
    const char* name;
    const char* drive;
    bool engine_sound;
    const char* joint1;
    const char* joint2;
    const char* joint3;
    const char* hook;
};

// The kind overview, transcribed column by column. The catalogue's rows come from the
// detailed rules of driving, joints, hooks and sounds; this table is the summary they must
// agree with, and the exact list of kinds in order.
const OverviewRow kOverview[] = {
    {"Ambulance", "x500", true, "-", "-", "-", "-"},
    {"Barge Boat", "floating", true, "-", "-", "-", "-"},
    {"Bascule Bridge", "x400", false, "body hinge", "-", "-", "-"},
    {"Bulldozer", "x300", true, "body hinge", "-", "arm hinge", "-"},
    {"Bus", "x400", true, "-", "-", "-", "-"},
    {"Car", "x600", true, "-", "-", "-", "-"},
    {"Cargo Helicopter", "flying", false, "climb", "-", "cable body", "hook"},
    {"Cargo Helicopter Car", "flying", false, "climb", "-", "cable body", "-"},
    {"Cement Truck", "x400", true, "-", "-", "-", "pour cement"},
    {"Container Ship", "floating", true, "-", "-", "-", "-"},
    {"Container Ship Hook", "floating", true, "-", "-", "cable arm", "body"},
    {"Container Truck", "x400", true, "-", "-", "-", "-"},
    {"Dredging Crane", "x400", false, "body1 hinge", "back_boom hinge", "front_boom hinge", "-"},
    {"Excavator", "x400", true, "body hinge", "back_boom hinge", "front_boom hinge", "-"},
    {"Firetruck", "x400", true, "body1 hinge", "-", "-", "water body/water"},
    {"Forklift", "x400", true, "body slider", "-", "-", "-"},
    {"Gantry Crane", "x400", false, "-", "leg1 slider", "cable body",
     "hook/jointpoint1 hook/jointpoint2"},
    {"Gantry Crane Train", "x200", true, "-", "leg1 slider", "cable body",
     "hook/jointpoint1 hook/jointpoint2"},
    {"Locomotive", "x400", false, "-", "-", "-", "-"},
    {"Pickup", "x500", true, "-", "-", "-", "-"},
    {"Police Car", "x900", true, "-", "-", "-", "-"},
    {"Police Helicopter", "flying", false, "climb", "-", "-", "-"},
    {"Road Roller", "x400", true, "-", "-", "-", "-"},
    {"Self Loading Crane", "x400", true, "cab hinge", "mainboom slider", "cable pulley", "body"},
    {"Telescopic Crane", "x400", true, "body1 hinge", "mainboom slider", "cable body2", "body"},
    {"Telescopic Crane Train", "x400", true, "cab hinge", "mainboom slider", "cable body2", "body"},
    {"Tipper", "x450", true, "body hinge", "-", "-", "-"},
    {"Tower Crane", "x400", false, "-", "arm slider", "cable body", "hook"},
    {"Trailer", "x400", true, "-", "-", "-", "-"},
    {"Tug Boat", "floating", true, "-", "-", "-", "-"},
    {"Water Helicopter", "flying", false, "climb", "-", "body1 hinge", "water body/water"},
    {"Wharf Crane", "x400", false, "body1 hinge", "back_boom hinge", "-", "body"},
    {"Wrekking Ball", "x400", true, "body1 hinge", "mainboom slider", "cable arm", "-"},
};

// Rows are paired by index, so a kind that is added, renamed or out of order fails just as a wrong
// cell does.
TEST(VehicleCatalogue, HoldsExactlyTheOverviewKindsInOrderAndAgreesWithIt) {
    // The reference matters: plain auto would copy the table, and the address comparison at the
    // end of the loop would then fail.
    const auto& rows = vehicle_catalogue();
    // Must stop the test on a mismatch, because kOverview is indexed with positions taken from the
    // catalogue.
    ASSERT_EQ(rows.size(), std::size(kOverview));
    for (size_t i = 0; i < rows.size(); ++i) {
        const OverviewRow& o = kOverview[i];
        const VehicleKind& k = rows[i];
        SCOPED_TRACE(o.name);
        EXPECT_EQ(k.name, o.name);
        EXPECT_EQ(describe(k.drive), o.drive);
        EXPECT_EQ(k.engine_sound, o.engine_sound);
        // Joints are numbered from 1 to 3, not from 0.
        EXPECT_EQ(describe(k.joint(1)), o.joint1);
        EXPECT_EQ(describe(k.joint(2)), o.joint2);
        EXPECT_EQ(describe(k.joint(3)), o.joint3);
        EXPECT_EQ(describe(k.hook), o.hook);
        // The lookup finds each kind's own row, not a copy and not the fallback.
        EXPECT_EQ(&vehicle_kind(o.name), &k);
        EXPECT_TRUE(k.known());
    }
}

// Comparing addresses shows that unknown names share one fallback row, not merely a row that looks
// alike. The contents of that row are checked after the loop.
TEST(VehicleCatalogue, NamesThatAreNoKindGetTheOtherRow) {
    // Exact text only: case, spacing, clone suffixes, prefixes and the usual spelling of
    // "Wrekking" are all other names; so are names sorting before and after every kind.
    for (const char* name : {"", "car", "Police car", "Tower Crane ", " Tower Crane",
                             "Tower Crane(Clone)", "Cargo Helicopter Ca", "Gantry",
                             "Wrecking Ball", "Aardvark", "Zeppelin"}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(&vehicle_kind(name), &other_vehicle_kind());
    }
    const VehicleKind& other = other_vehicle_kind();
    EXPECT_FALSE(other.known());
    EXPECT_EQ(describe(other.drive), "x400");
    EXPECT_TRUE(other.engine_sound);
    for (int j = 1; j <= 3; ++j) {
        EXPECT_EQ(other.joint(j).type, JointType::none);
        EXPECT_TRUE(other.joint_sound(j)) << "joint " << j;  // no exception list names it
    }
    EXPECT_EQ(other.hook.action, HookAction::none);
    EXPECT_TRUE(other.cable.empty());
    EXPECT_FALSE(other.controls.hook_button);
    EXPECT_FALSE(other.controls.joint3_buttons);
    EXPECT_TRUE(other.controls.drive_buttons);
    // The fallback shows the joystick although its joints 1 and 2 are of type none, a pairing that
    // PanelShowsExactlyTheControlsThatAct rules out for the catalogue's own kinds.
    EXPECT_TRUE(other.controls.joystick);
    EXPECT_EQ(other.controls.icon, HookIcon::hook);
}

// --- driving

TEST(VehicleCatalogue, DriveTurnsCommandsIntoWheelSpeedsAndVelocities) {
    // Wheel speed is the factor times the command, so a command of -0.5 gives 900 * -0.5 = -450.
    EXPECT_FLOAT_EQ(vehicle_kind("Police Car").drive.wheel_factor * -0.5f, -450);
    EXPECT_FLOAT_EQ(vehicle_kind("Gantry Crane Train").drive.wheel_factor, 200);
    EXPECT_FLOAT_EQ(vehicle_kind("Tower Crane").drive.wheel_factor, 400);

    // temp1 is the horizontal command and temp2 the vertical one. Both axes turn the sign round
    // for helicopters: for the Cargo Helicopter, 1 and -1 give -4.5 and 3.
    struct Case {
        const char* kind;
        const char* part;
        float temp1, temp2;
        Vec2 velocity;
    };
    // The last row covers a wheeled kind: it names no part and gets a zero velocity even with both
    // commands at 1, since it is driven through its wheel factor.
    const Case cases[] = {
        {"Barge Boat", "body1", 1, 0, {-30, -5}},
        // Ships are pressed down whatever the vertical command says.
        {"Tug Boat", "body", -1, 7, {3, -5}},
        {"Container Ship Hook", "body1", 0, 0, {0, -5}},
        // Joystick up stores -1: the helicopters climb at 4, 3, 3 and 2.5.
        {"Police Helicopter", "body", 0, -1, {0, 4}},
        {"Cargo Helicopter", "body", 1, -1, {-4.5f, 3}},
        {"Cargo Helicopter Car", "body", -1, 1, {5.5f, -3}},
        {"Water Helicopter", "body1", 1, -1, {-4, 2.5f}},
        // Without commands a helicopter hovers.
        {"Water Helicopter", "body1", 0, 0, {0, 0}},
        {"Car", "", 1, 1, {0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        const Drive& d = vehicle_kind(c.kind).drive;
        EXPECT_EQ(d.part, c.part);
        Vec2 v = d.velocity(c.temp1, c.temp2);
        // A zero command times a negative factor would give -0, which EXPECT_FLOAT_EQ accepts as
        // equal to 0.
        EXPECT_FLOAT_EQ(v.x, c.velocity.x);
        EXPECT_FLOAT_EQ(v.y, c.velocity.y);
    }
}

// A kind is either wheeled, with a positive factor and no part, or moved by velocity, with a named
// part and a zero factor. The two sets collected on the way pin which kinds belong to the second
// group.
TEST(VehicleCatalogue, MotionClassesMatchTheDriveData) {
    std::set<std::string_view> flying, floating;
    for (const VehicleKind& k : vehicle_catalogue()) {
        SCOPED_TRACE(std::string(k.name));
        if (k.drive.motion == MotionClass::wheeled) {
            EXPECT_GT(k.drive.wheel_factor, 0);
            EXPECT_TRUE(k.drive.part.empty());
            // The checks below concern velocity-driven kinds only, and a wheeled kind must not
            // reach the insert, which would count it as floating.
            continue;
        }
        (k.drive.motion == MotionClass::flying ? flying : floating).insert(k.name);
        EXPECT_EQ(k.drive.wheel_factor, 0);
        EXPECT_FALSE(k.drive.part.empty());
        // Negative because a horizontal command of 1 moves these kinds towards negative x, as with
        // the Barge Boat's -30.
        EXPECT_LT(k.drive.horizontal, 0);
        // Only the helicopters climb, and exactly they take joint 1 as the climb command.
        EXPECT_EQ(k.drive.vertical == VerticalRule::climb,
                  k.drive.motion == MotionClass::flying);
        EXPECT_EQ(k.joint(1).type == JointType::climb, k.drive.motion == MotionClass::flying);
    }
    EXPECT_EQ(flying, (std::set<std::string_view>{"Police Helicopter", "Cargo Helicopter",
                                                  "Cargo Helicopter Car", "Water Helicopter"}));
    EXPECT_EQ(floating, (std::set<std::string_view>{"Container Ship", "Container Ship Hook",
                                                    "Tug Boat", "Barge Boat"}));
}

// --- joints

TEST(VehicleCatalogue, JointSpeedsFollowCommandAndMirrorRule) {
    // direction is the control's command (-1, 0 or 1) and speed the signed result expected from
    // speed_for.
    struct Case {
        const char* kind;
        int joint;
        float direction;
        bool mirrored;
        float speed;
    };
    // The pairs that differ only in the mirror flag show the rule: the Tipper's 15 becomes -15,
    // while the Firetruck stays at -20 and the Excavator's joint 2 at -25.
    const Case cases[] = {
        {"Tipper", 1, 1, false, 15},
        {"Tipper", 1, 1, true, -15},
        {"Tipper", 1, 0, true, 0},
        {"Firetruck", 1, 1, false, -20},
        {"Firetruck", 1, 1, true, -20},
        {"Bascule Bridge", 1, 1, true, -10},
        {"Self Loading Crane", 1, -1, true, -15},
        {"Telescopic Crane Train", 1, 1, true, -8},
        // Helicopters: tempdirection2 is the negated command.
        {"Police Helicopter", 1, 1, false, -1},
        {"Water Helicopter", 1, -1, true, 1},
        // Joint 2 never depends on the mirror.
        {"Excavator", 2, -1, true, -25},
        {"Excavator", 2, -1, false, -25},
        {"Self Loading Crane", 2, 1, true, 1.75f},
        {"Tower Crane", 2, -1, true, -3},
        {"Excavator", 3, 1, false, 45},
        {"Excavator", 3, 1, true, -45},
        {"Bulldozer", 3, -1, true, 40},
        {"Water Helicopter", 3, 1, true, -20},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.kind) + " joint " + std::to_string(c.joint));
        EXPECT_FLOAT_EQ(vehicle_kind(c.kind).joint(c.joint).speed_for(c.direction, c.mirrored),
                        c.speed);
    }
}

TEST(VehicleCatalogue, OnlyHingesReverseWhenMirrored) {
    for (const VehicleKind& k : vehicle_catalogue()) {
        for (int j = 1; j <= 3; ++j) {
            const JointRow& row = k.joint(j);
            // Hinges that keep their direction are skipped here, such as the Firetruck's joint 1,
            // which turns at -20 whether mirrored or not.
            if (row.mirror != MirrorRule::reversed) continue;
            EXPECT_EQ(row.type, JointType::hinge) << k.name << " joint " << j;
            // The type check alone would not cover this, because joint 2 is a hinge on some kinds,
            // for example the Excavator's back_boom.
            EXPECT_NE(j, 2) << k.name;
        }
    }
}

// Which joint sounds follow the controls, as the summary of the exception lists gives it.
TEST(VehicleCatalogue, JointSoundsFollowWhereNoExceptionListNamesTheKind) {
    using Names = std::set<std::string_view>;
    // One set per joint, with joint 1 at index 0. The joint 3 set holds hinges only; the ten kinds
    // whose joint 3 is a cable are absent from it.
    const Names follow[3] = {
        {"Bascule Bridge", "Bulldozer", "Police Helicopter", "Cargo Helicopter",
         "Cargo Helicopter Car", "Water Helicopter", "Dredging Crane", "Excavator", "Firetruck",
         "Forklift", "Self Loading Crane", "Telescopic Crane", "Telescopic Crane Train",
         "Tipper", "Wharf Crane", "Wrekking Ball"},
        {"Dredging Crane", "Excavator", "Gantry Crane", "Gantry Crane Train",
         "Self Loading Crane", "Telescopic Crane", "Telescopic Crane Train", "Tower Crane",
         "Wharf Crane", "Wrekking Ball"},
        {"Bulldozer", "Dredging Crane", "Excavator", "Water Helicopter"},
    };
    for (int j = 1; j <= 3; ++j) {
        Names got;
        for (const VehicleKind& k : vehicle_catalogue()) {
            if (!k.joint_sound(j)) continue;
            got.insert(k.name);
            // A sound that follows a control belongs to a joint that moves.
            EXPECT_NE(k.joint(j).type, JointType::none) << k.name;
        }
        EXPECT_EQ(got, follow[j - 1]) << "joint " << j;
    }
    // Kinds that skip a sound step even though the joint moves.
    EXPECT_FALSE(vehicle_kind("Tower Crane").joint_sound(3));
    EXPECT_FALSE(vehicle_kind("Wrekking Ball").joint_sound(3));
    // The Bulldozer's joint 2 is of type none in the overview, so it has neither movement nor
    // sound.
    EXPECT_FALSE(vehicle_kind("Bulldozer").joint_sound(2));
}

// --- engine and special sounds

TEST(VehicleCatalogue, EngineSoundSkipsExactlyTheListedKinds) {
    std::set<std::string_view> silent;
    for (const VehicleKind& k : vehicle_catalogue())
        if (!k.engine_sound) silent.insert(k.name);
    // A kind's near namesake can differ: the Gantry Crane is silent, while the Gantry Crane Train,
    // checked next, is not.
    EXPECT_EQ(silent, (std::set<std::string_view>{
                          "Cargo Helicopter", "Cargo Helicopter Car", "Police Helicopter",
                          "Water Helicopter", "Dredging Crane", "Wharf Crane", "Tower Crane",
                          "Gantry Crane", "Bascule Bridge", "Locomotive"}));
    EXPECT_TRUE(vehicle_kind("Gantry Crane Train").engine_sound);

    // Comparing flag and name with == works both ways: the named kinds must have the sound and the
    // others must not. The Locomotive and the Police Helicopter have these sounds although their
    // engine sound is off.
    for (const VehicleKind& k : vehicle_catalogue()) {
        EXPECT_EQ(k.locomotive_sound, k.name == "Locomotive") << k.name;
        EXPECT_EQ(k.siren, k.name == "Police Car" || k.name == "Police Helicopter") << k.name;
    }
}

// --- control panel, hook button and cables against each other

TEST(VehicleCatalogue, PanelShowsExactlyTheControlsThatAct) {
    // The equalities work in both directions, so a button without an action fails as well as an
    // action without its button.
    for (const VehicleKind& k : vehicle_catalogue()) {
        SCOPED_TRACE(std::string(k.name));
        const Controls& c = k.controls;
        EXPECT_EQ(c.hook_button, k.hook.action != HookAction::none);
        EXPECT_EQ(c.joint3_buttons, k.joint(3).type != JointType::none);
        // Joints 1 and 2 share the joystick, so either is enough: the Tipper has only joint 1 and
        // the Gantry Crane only joint 2.
        EXPECT_EQ(c.joystick, k.joint(1).type != JointType::none ||
                                  k.joint(2).type != JointType::none);
        // The icon shown is the one whose colour the hook action decides.
        EXPECT_EQ(c.icon == HookIcon::drop, k.hook.action == HookAction::water_cannon);
        EXPECT_EQ(c.icon == HookIcon::cone, k.hook.action == HookAction::pour);
    }
    // Drive buttons are hidden on these kinds, though each of them has a drive.
    std::set<std::string_view> no_drive;
    for (const VehicleKind& k : vehicle_catalogue())
        if (!k.controls.drive_buttons) no_drive.insert(k.name);
    // This set is listed, not derived from other columns. Related kinds differ: the Container Ship
    // keeps its drive buttons and the Container Ship Hook does not.
    EXPECT_EQ(no_drive, (std::set<std::string_view>{
                            "Bascule Bridge", "Container Ship Hook", "Dredging Crane",
                            "Gantry Crane", "Telescopic Crane Train", "Tower Crane",
                            "Wharf Crane"}));
}

// Ties the number of parts to the action: none for no action, one or two for a hook, exactly one
// for water and pouring.
TEST(VehicleCatalogue, HookRowsNameTheirParts) {
    for (const VehicleKind& k : vehicle_catalogue()) {
        SCOPED_TRACE(std::string(k.name));
        switch (k.hook.action) {
            case HookAction::none: EXPECT_TRUE(k.hook.parts.empty()); break;
            case HookAction::hook:
                EXPECT_FALSE(k.hook.parts.empty());
                EXPECT_LE(k.hook.parts.size(), 2u);
                break;
            case HookAction::water_cannon:
            case HookAction::pour: EXPECT_EQ(k.hook.parts.size(), 1u); break;
        }
    }
    // The gantry's two hooks toggle in this order, one press working both.
    EXPECT_EQ(vehicle_kind("Gantry Crane").hook.parts,
              (std::vector<std::string_view>{"hook/jointpoint1", "hook/jointpoint2"}));
    EXPECT_EQ(vehicle_kind("Car").hook.action, HookAction::none);
    EXPECT_FALSE(vehicle_kind("Car").controls.hook_button);
}

// The cable column repeats the part of a joint 3 of type cable and is empty for other kinds, so
// the two must be changed together.
TEST(VehicleCatalogue, ReelableCableIsTheJoint3CableObject) {
    std::set<std::string_view> reelable;
    for (const VehicleKind& k : vehicle_catalogue()) {
        SCOPED_TRACE(std::string(k.name));
        if (k.joint(3).type == JointType::cable) {
            EXPECT_EQ(k.cable, k.joint(3).part);
        } else {
            EXPECT_TRUE(k.cable.empty());
        }
        if (!k.cable.empty()) reelable.insert(k.name);
    }
    // The loop alone would still pass if a kind lost both its cable joint and its cable name; the
    // count catches that.
    EXPECT_EQ(reelable.size(), 10u);
    EXPECT_TRUE(vehicle_kind("Firetruck").cable.empty());
    EXPECT_EQ(vehicle_kind("Self Loading Crane").cable, "pulley");
}

}  // namespace
}  // namespace hh
