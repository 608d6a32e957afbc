// The earthquake in a level-shaped city: the police car drives into the quake's zone, the
// camera shakes while every control is held released, the screen goes black with the
// "minutes" caption, fades back and the mission box gives the new task; the flyover beside
// the road gives way under the police car.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "controller/game_script.h"
#include "engine/audio/audio_source.h"
#include "engine/core/object.h"
#include "engine/physics/joints.h"
#include "engine/platform/input.h"
#include "engine/ui/rect_transform.h"
#include "levels/earthquake.h"
#include "levels/police_flyover.h"
#include "levels/shake_screen.h"
#include "presentation/blackout.h"
#include "props/linerendererclass.h"
#include "support/level_fixture.h"

namespace hh {
namespace {

// The adjacent literals join into one string, which the tests compare whole with the writer's
// text, so a changed space or word counts as the message not having arrived.
const char* const kQuakeEnglish =
    "Our City had just witnessed a major Earthquake. Please report to Headquarters for an Emergency briefing. Take the "
    "Police car to the Green Marker!!!";
// Given to the quake as its fireman sprite and expected back as the mission box's portrait, which
// shows that the script passes it on.
const SpriteRef kPortrait{"Sprites/GUI/character_foreman"};

// The city: a weightless police car waiting left of the quake's zone, the camera's shake
// off as the level gives it, and a telescopic crane on a ground slab as the current vehicle.
struct QuakeCity : test::Level {
    // The limits lie far outside the stretch from -20 to 30 where the objects are placed.
    QuakeCity() : Level(test::LevelOptions{.controller = {{"xmin", -1000}, {"xmax", 1000}}}) {
        Object& ground = object("ground", nullptr, {0, -4});
        body(ground, BodyKind::static_body);
        box(ground, {200, 2});
        crane = &template_vehicle("Telescopic Crane", {30, 0, 0});
        police = &object("Police Car");
        // The collider sits on the "body" child and not on the car's root, because the quake looks
        // for a part of the car.
        police_body = &loose_box("body", police, {-20, 0});
        quake = &zone("quake zone", {0, 0}).add<earthquake>([](earthquake& e) { e.fireman = kPortrait; });
        // Comes after the police car, since the lambda copies police_body into the script. The
        // shake starts off, so a later true can only mean that the quake turned it on.
        shaker = &at("Main Camera").add<shake_screen>([this](shake_screen& s) {
            s.shake = false;
            s.policecar = police_body;
        });
        // The police car is left out of the list: the tests move it by teleporting, and the
        // controls act on the crane.
        play({crane});
        start();
    }

    // Teleports a collider into the zone and lets the physics see it.
    void enter(Object& o) {
        move_to(o, {0, 0});
        frames(3);
    }
    // Takes the car back to its starting place outside the zone, so that the next enter counts as
    // a new entry.
    void leave(Object& o) {
        move_to(o, {-20, 0});
        frames(3);
    }
    bool shaking() { return shaker->shake; }
    // The flag can be read while the black screen is hidden; it is already true before the quake's
    // blackout appears.
    bool fading_in() { return at("Canvas/black").get<blackout>()->fadein; }

    // Whether every drive motor, joint motor and the cable reel of the crane is at rest.
    bool crane_released() {
        // The speeds are compared with exactly 0, so a motor that is merely slowing down does not
        // count as released.
        std::vector<WheelJoint*> wheels;
        std::vector<HingeJoint*> hinges;
        std::vector<SliderJoint*> sliders;
        crane->get_all_in_children(wheels, true);
        crane->get_all_in_children(hinges, true);
        crane->get_all_in_children(sliders, true);
        for (auto* w : wheels)
            if (w->motor_speed() != 0) return false;
        for (auto* h : hinges)
            if (h->motor_speed() != 0) return false;
        for (auto* s : sliders)
            if (s->motor_speed() != 0) return false;
        // The reel has no motor speed to read. Its command is the direction kept on "body2", the
        // Telescopic Crane's cable part.
        return crane->find("body2")->get<linerendererclass>()->localdirection == 0;
    }

    Object* crane = nullptr;
    Object* police = nullptr;
    Object* police_body = nullptr;
    earthquake* quake = nullptr;
    shake_screen* shaker = nullptr;
};

// The cases separate the collider's name from its parent's: neither a top-level "Police Car" nor a
// "body" under another vehicle may start the quake.
TEST(Earthquake, OnlyAPartOfThePoliceCarStartsIt) {
    struct Case {
        const char* name;
        const char* parent;  // nullptr: a top-level object
        bool starts;
    };
    for (const Case c : {Case{"Police Car", nullptr, false}, Case{"body", "Police Car", true},
                         Case{"body", "Car", false}, Case{"wheel", "body", false}}) {
        QuakeCity city;
        // A new parent is made even for "Police Car", so that case has two cars of that name; the
        // city's own stays outside the zone at x = -20.
        Object* parent = c.parent ? &city.object(c.parent, nullptr, {-20, 5}) : nullptr;
        Object& collider = city.loose_box(c.name, parent, {-20, 5});
        city.enter(collider);
        EXPECT_EQ(city.shaking(), c.starts) << c.name << " under " << (c.parent ? c.parent : "nothing");
        EXPECT_EQ(city.at("Main Camera/earthquake_audio").active_self(), c.starts) << c.name;
    }
}

// Runs one table twice, without and with a 3 s pause. The pause must not move the timeline, so the
// same moments hold in both runs.
TEST(Earthquake, RunsItsTimelineInScaledTimeAndAPauseStretchesIt) {
    struct Moment {
        float at;  // seconds after the police car drove in, pause excluded
        bool shaking, black, minutes, fading_in, message;
    };
    // The moments lie 0.1 s on either side of the changes: black at 5 s, shaking ends and the
    // caption appears at 6 s, the caption goes and the fade turns at 9 s, the message comes at 10
    // s. The margin also absorbs the few frames that enter runs before the clock here starts.
    const std::vector<Moment> timeline = {
        {0.1f, true, false, false, true, false},  {4.9f, true, false, false, true, false},
        {5.1f, true, true, false, true, false},   {5.9f, true, true, false, true, false},
        {6.1f, false, true, true, true, false},   {8.9f, false, true, true, true, false},
        {9.1f, false, true, false, false, false}, {9.9f, false, true, false, false, false},
        {10.1f, false, true, false, false, true},
    };
    for (const float pause : {0.0f, 3.0f}) {
        QuakeCity city;
        city.enter(*city.police_body);
        float now = 0;
        bool paused = false;
        for (const Moment& m : timeline) {
            // The pause falls at 2 s, between the moments at 0.1 and 4.9. The test runs 1.9 s,
            // pauses for 3 s and then runs the remaining 2.9 s, so 7.8 s pass after the first
            // check but only 4.8 s of them count.
            if (pause > 0 && !paused && m.at > 2) {
                city.seconds(2 - now);
                now = 2;
                city.controller().createpausemenu();
                city.seconds(pause);
                EXPECT_TRUE(city.shaking()) << "the camera still shakes behind the pause menu";
                city.controller().destroypausemenu();
                paused = true;
            }
            city.seconds(m.at - now);
            now = m.at;
            const std::string when = "at " + std::to_string(m.at) + " s, pause " + std::to_string(pause);
            EXPECT_EQ(city.shaking(), m.shaking) << when;
            EXPECT_EQ(city.shown("Canvas/black"), m.black) << when;
            EXPECT_EQ(city.shown("Canvas/minutes"), m.minutes) << when;
            EXPECT_EQ(city.fading_in(), m.fading_in) << when;
            EXPECT_EQ(city.writer().DisplayText == kQuakeEnglish, m.message) << when;
        }
        EXPECT_TRUE(city.box_shown());
        EXPECT_TRUE(city.writer().displaymissionbox);
        EXPECT_EQ(city.portrait().sprite, kPortrait);
    }
}

TEST(Earthquake, TheRumblePlaysWhileTheGroundShakesAndEnds) {
    QuakeCity city;
    city.enter(*city.police_body);
    AudioSource& rumble = *city.at("Main Camera/earthquake_audio").get<AudioSource>();
    EXPECT_TRUE(rumble.is_playing());
    city.seconds(5.8f);
    EXPECT_TRUE(rumble.is_playing());
    // That makes about 7.3 s after the entry, well past the end of the shaking at 6 s.
    city.seconds(1.5f);
    EXPECT_FALSE(rumble.is_playing()) << "the quake's sound does not outlast it";
}

// First enters again while the timeline is running, then once more after it has finished; neither
// may restart it.
TEST(Earthquake, ASecondEntryChangesNothing) {
    QuakeCity city;
    city.enter(*city.police_body);
    city.leave(*city.police_body);
    city.seconds(2);
    city.enter(*city.police_body);  // about 2 s after the first entry
    // About 5.1 s after the first entry but only 3.1 s after the second, so a restarted timeline
    // would not be black yet.
    city.seconds(3.1f);
    EXPECT_TRUE(city.shown("Canvas/black")) << "the first entry's timeline goes on";
    city.seconds(5);
    ASSERT_EQ(city.writer().DisplayText, kQuakeEnglish);
    city.writer().removemissionbox();
    city.frames(1);
    // The car still stands in the zone from its second entry, so it has to leave before it can
    // enter again.
    city.leave(*city.police_body);
    city.enter(*city.police_body);
    // Longer than the whole timeline of about 10 s, so a second message would have appeared by
    // now.
    city.seconds(11);
    EXPECT_FALSE(city.shaking());
    EXPECT_FALSE(city.box_shown()) << "no second quake and no second message";
}

TEST(Earthquake, EveryControlIsReleasedInTheFrameItIsPressedWhileShaking) {
    QuakeCity city;
    const std::string cb = "Canvas/Control button/";
    struct Control {
        std::string path;
        Vec2 drag;  // for the joystick knob: how far the finger moves, in pixels
    };
    // The seven cases reach the drive wheels, the cable reel and, through the knob's two axes and
    // a diagonal, the joints on the joystick.
    const std::vector<Control> controls = {
        {cb + "Left", {}},        {cb + "Right", {}},        {cb + "joint3Up", {}},
        {cb + "joint3Down", {}},  {cb + "head", {0, 90}},    {cb + "head", {90, 0}},
        {cb + "head", {-90, -90}},
    };
    // Holds a control down for a few physics steps and reports whether the crane was at
    // rest at the end of every frame of the hold, the one of the press included.
    auto hold = [&](const Control& c) {
        Object& o = city.at(c.path);
        EXPECT_TRUE(o.active()) << c.path << " is not on screen";
        const Vec2 p = screen_center(o);
        Input& input = city.engine().input();
        input.push_pointer({PointerEvent::Kind::down, p, 3});
        // Queued together with the press, before any frame runs, so the knob is already displaced
        // in the first frame checked.
        if (c.drag.x != 0 || c.drag.y != 0) input.push_pointer({PointerEvent::Kind::drag, p + c.drag, 3});
        bool released = true;
        for (int frame = 0; frame < 8; ++frame) {
            city.frames(1);
            // Once a frame finds the crane moving the result stays false, so a single late release
            // is enough to fail the hold.
            released = released && city.crane_released();
        }
        input.push_pointer({PointerEvent::Kind::up, p + c.drag, 3});
        city.frames(3);
        return released;
    };
    // Proves first that these controls do move the crane; otherwise the loop during the quake
    // would pass with controls that do nothing.
    for (const Control& c : controls) EXPECT_FALSE(hold(c)) << c.path << " works the crane outside the quake";
    ASSERT_TRUE(city.crane_released());

    city.enter(*city.police_body);
    for (const Control& c : controls) {
        // The holds take 7 * 11 = 77 frames in all, and a result obtained after the shaking had
        // stopped would say nothing about the release.
        ASSERT_TRUE(city.shaking());
        EXPECT_TRUE(hold(c)) << c.path << " during the quake";
    }
}

TEST(Earthquake, TheCameraStaysWithinAShakeOfThePoliceCar) {
    QuakeCity city;
    city.enter(*city.police_body);
    Object& camera = city.at("Main Camera");
    const Vec3 before = camera.transform().local_position();
    float widest = 0;
    for (int i = 0; i < 60; ++i) {
        city.frames(1);
        const Vec3 p = camera.transform().local_position();
        const float offset = p.x - city.police_body->transform().position().x;
        // The bound is measured from the car and not from the camera's earlier place; the small
        // extra allows for float rounding.
        EXPECT_LE(std::fabs(offset), shake_screen::shakeAmount + 1e-5f);
        EXPECT_FLOAT_EQ(p.y, before.y);
        EXPECT_FLOAT_EQ(p.z, before.z);
        widest = std::max(widest, std::fabs(offset));
    }
    // Without this check a camera fixed exactly on the car would pass the bound above.
    EXPECT_GT(widest, 0.01f) << "the offset is drawn anew, not held at zero";
}

// A flyover: "body" hanging on a held hinge, the collapse zone beside it under the same parent.
TEST(PoliceFlyover, EachEntryOfAPoliceCarPartTurnsTheHingeAtTenDegreesPerSecond) {
    // collapses tells whether entering the zone must set the hinge's speed to 10; for the other
    // colliders it stays at 0.
    struct Case {
        const char* name;
        const char* parent;
        bool collapses;
    };
    for (const Case c : {Case{"Police Car", nullptr, false}, Case{"body", "Police Car", true},
                         Case{"body", "Ambulance", false}}) {
        test::Level city(test::LevelOptions{.controller = {{"xmin", -1000}, {"xmax", 1000}}});
        Object& flyover = city.object("Flyover", nullptr, {0, 0});
        Object& deck = city.object("body", &flyover, {4, 0});
        test::Level::body(deck, BodyKind::dynamic_body, 0);
        test::Level::box(deck, {8, 1});
        HingeJoint& hinge = deck.add<HingeJoint>([](HingeJoint& h) {
            // The deck is 8 wide with its centre at x = 4, so an anchor at -4 puts the hinge at
            // its left end, x = 0.
            h.set_anchor({-4, 0});
            h.set_use_motor(true);
            h.set_max_motor_torque(500);
        });
        // The zone lies at x = -20, away from the deck between 0 and 8, so the deck itself does
        // not set it off.
        city.zone("collapse zone", {-20, 0}, &flyover).add<police_flyover>();
        Object* parent = c.parent ? &city.object(c.parent, nullptr, {-40, 0}) : nullptr;
        Object& collider = city.loose_box(c.name, parent, {-40, 0});
        city.start();
        for (int entry = 0; entry < 2; ++entry) {
            // Reset before both entries, so the 10 found after the second one cannot be left over
            // from the first. Unlike the earthquake, the flyover reacts again.
            hinge.set_motor_speed(0);
            test::Level::move_to(collider, {-20, 0});
            city.frames(3);
            EXPECT_FLOAT_EQ(hinge.motor_speed(), c.collapses ? 10 : 0) << c.name << ", entry " << entry;
            EXPECT_FLOAT_EQ(hinge.max_motor_torque(), 500) << "the torque stays the scene's";
            test::Level::move_to(collider, {-40, 0});
            city.frames(3);
        }
    }
}

}  // namespace
}  // namespace hh
