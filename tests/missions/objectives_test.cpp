// Checkpoints, objective flags, placement markers, the fill zone, intermediate messages and
// hint arrows, and checkpoint-free completion, in levels built on the shipped level template.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/render/sprite_renderer.h"
#include "support/level_fixture.h"
#include "missions/checkpoint_script.h"
#include "missions/collision_script.h"
#include "missions/fill_detector.h"
#include "missions/transparency_script.h"

namespace hh {
namespace {

using test::Level;

// Padding both strings with blanks makes the search match whole words. Without it "fire" would be
// found in "fireplace" and "move" in "movefill", and the tables would switch on flags they do not
// name.
bool has(const std::string& words, const std::string& word) {
    return (" " + words + " ").find(" " + word + " ") != std::string::npos;
}

// --- checkpoints ------------------------------------------------------------------------

TEST(ObjectivesCheckpoint, ConditionTable) {
    // One met check is enough: "fire arranged" passes with just the objects placed. The exception
    // is the pair fillvehicle and movefill, which counts only when both are set and the objects
    // are filled. A checkpoint with no checks at all does not pass.
    struct Case {
        const char* checks;  // fire arranged filled ship fillvehicle movefill move
        const char* met;     // fire placed filled ship
        bool passes;
    };
    const Case cases[] = {
        {"move", "", true},
        {"", "fire placed filled ship", false},
        {"fire", "", false},
        {"fire", "fire", true},
        {"fire", "placed filled ship", false},
        {"arranged", "placed", true},
        {"filled", "filled", true},
        {"ship", "ship", true},
        {"fillvehicle", "filled", false},
        {"movefill", "filled", false},
        {"fillvehicle movefill", "filled", true},
        {"fillvehicle movefill", "placed", false},
        {"fire move", "", true},  // a plain checkpoint that also checks lets the vehicle pass at once
        {"fire arranged", "placed", true},
    };
    Level s;
    game_script& g = s.start();
    checkpoint_script& cp = s.scene().create("checkpoint").add<checkpoint_script>();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.checks) + " / " + c.met);
        // The checkpoint and the level are shared by all rows, so every flag is written in every
        // round, false ones included. Otherwise a row would inherit settings from the one before.
        cp.checkfirestopped = has(c.checks, "fire");
        cp.checkobjectsarranged = has(c.checks, "arranged");
        cp.checkobjectsfilled = has(c.checks, "filled");
        cp.checkshiphooked = has(c.checks, "ship");
        cp.checkfillvehicle = has(c.checks, "fillvehicle");
        cp.movefillvehicle = has(c.checks, "movefill");
        cp.movevehicle = has(c.checks, "move");
        g.firedoused = has(c.met, "fire");
        g.objectsplaced = has(c.met, "placed");
        g.objectsfilled = has(c.met, "filled");
        g.shiphooked = has(c.met, "ship");
        // Called without running a frame in between, because the level refreshes its objective
        // flags from their sources and would overwrite the values set by hand.
        EXPECT_EQ(cp.checkcondition(), c.passes);
    }
}

// A level with two checkpoints: "first" (shown, leads to index 1) and "second" (hidden).
struct CheckpointLevel {
    Level s;
    Object* car = nullptr;
    Object* body = nullptr;
    Object* other_body = nullptr;
    Object* first = nullptr;
    Object* second = nullptr;

    // first_config runs after the defaults of the first checkpoint and can override them.
    // level_config runs before the first frame, so the controller starts with its settings in
    // place.
    explicit CheckpointLevel(const std::function<void(checkpoint_script&)>& first_config = {},
                             const std::function<void(game_script&)>& level_config = {}) {
        car = &s.scene().create("Car");
        // The collider sits on a child of the car. A checkpoint compares the parent of what enters
        // with its target, so the body must not be the root.
        body = &s.loose_box("body", car);
        Object& truck = s.scene().create("Tipper");
        // A second vehicle of the same build, parked far from both zones, to stand for the wrong
        // vehicle.
        other_body = &s.loose_box("body", &truck, {200, 100});
        first = &s.zone("first", {0, 0});
        first->add<checkpoint_script>([&](checkpoint_script& c) {
            c.target = car;
            c.visible = true;
            // The index in the controller's list to go to next, not this checkpoint's own place in
            // it.
            c.checkpointnumber = 1;
            c.movevehicle = true;
            c.englishtext = "first text";
            if (first_config) first_config(c);
        });
        second = &s.zone("second", {30, 0});
        second->add<checkpoint_script>([&](checkpoint_script& c) {
            c.target = car;
            // One past the end of the two-entry list, so nothing follows the second checkpoint.
            c.checkpointnumber = 2;
            c.movevehicle = true;
            c.englishtext = "second text";
            c.firefighter = true;
            c.firefighter_sprite = SpriteRef{"Sprites/GUI/firefighter"};
        });
        s.controller().checkpoints = {first, second};
        if (level_config) level_config(s.controller());
        // The first frame brings up the opening message, which is then closed. The marker text
        // "opening" is put in afterwards, so a test can tell an untouched writer from one that was
        // given a new message.
        s.frames(1);
        s.writer().removemissionbox();
        s.writer().DisplayText = "opening";
        s.frames(1);
    }
    // A checkpoint that has been passed is removed from the scene, so its absence is the sign of
    // passing.
    bool first_gone() { return s.scene().find_path("first") == nullptr; }
    void drive(Object& part, Vec2 to) {
        Level::move_to(part, to);
        // Moving a part does not report contact by itself. The frames give the physics time to
        // notice the overlap and call the checkpoint.
        s.frames(4);
    }
};

TEST(ObjectivesCheckpoint, OnlyAChildPartOfTheTargetPasses) {
    struct Case {
        const char* what;
        // In this case the body is made the target itself. Its parent is the car, not the target,
        // so the comparison fails although the right object entered.
        bool root_collider;  // the target's own root carries the entering collider
        bool other_vehicle;
        bool passes;
    };
    const Case cases[] = {
        {"a child part of the target", false, false, true},
        {"the target's root object itself (no parent)", true, false, false},
        {"a child part of another vehicle", false, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CheckpointLevel l;
        Object* entering = c.other_vehicle ? l.other_body : l.body;
        if (c.root_collider) {
            // The vehicle is its own single body here.
            l.first->get<checkpoint_script>()->target = l.body;
        }
        // The second checkpoint has to be hidden before the drive, or its being shown afterwards
        // would not be the first one's doing.
        ASSERT_FALSE(l.second->active_self());
        l.drive(*entering, {0, 0});
        // Passing is all or nothing: the first checkpoint goes, the second appears and the box
        // opens with its text. A refused entry must leave all of these as they were.
        EXPECT_EQ(l.first_gone(), c.passes);
        EXPECT_EQ(l.second->active_self(), c.passes);
        EXPECT_EQ(l.s.box_shown(), c.passes);
        EXPECT_EQ(l.s.writer().DisplayText, c.passes ? "second text" : "opening");
        if (c.passes) {
            EXPECT_TRUE(l.s.portrait().enabled());
            EXPECT_EQ(l.s.portrait().sprite.path, "Sprites/GUI/firefighter");
            // A second of frames, enough to type the eleven characters of "second text".
            l.s.frames(60);
            EXPECT_EQ(l.s.mission_text().text, "second text");
            EXPECT_FALSE(l.s.panel_shown());
        }
    }
}

TEST(ObjectivesCheckpoint, WaitingForAnObjectiveRefusesUntilItHoldsThenTheVehicleComesBack) {
    CheckpointLevel l(
        [](checkpoint_script& c) {
            // With movevehicle left on, the vehicle would pass at once whatever the fire does, as
            // the condition table shows.
            c.movevehicle = false;
            c.checkfirestopped = true;
        },
        [](game_script& g) {
            g.usefire = true;
            // One fire still burning keeps the objective unmet during the first visit.
            g.firecount = 1;
        });
    l.drive(*l.body, {0, 0});
    l.s.frames(30);
    EXPECT_FALSE(l.first_gone());

    l.s.controller().firecount = 0;
    // Longer than the fifth of a second between two refreshes of the flags, so firedoused has
    // followed the count by now.
    l.s.seconds(0.5f);
    ASSERT_TRUE(l.s.controller().firedoused);
    EXPECT_FALSE(l.first_gone()) << "staying inside is not entering";
    // The condition is tested on entry, so the vehicle has to leave the zone and come back. Ten
    // units are well clear of it.
    l.drive(*l.body, {10, 0});
    l.drive(*l.body, {0, 0});
    EXPECT_TRUE(l.first_gone());
    EXPECT_TRUE(l.second->active_self());
}

TEST(ObjectivesCheckpoint, IndexOutsideTheListLeavesTheBoxAloneAndTheLastOneCompletes) {
    struct Case {
        int next;
        bool last;
    };
    // 7 is far outside the list of two, 2 is just past its end and -1 lies before it. None may be
    // used as an index, and completion depends on lastfunction alone.
    for (const Case& c : {Case{7, false}, Case{7, true}, Case{2, true}, Case{-1, false}}) {
        const bool last = c.last;
        SCOPED_TRACE(std::to_string(c.next) + (last ? " lastfunction" : " no lastfunction"));
        CheckpointLevel l([&](checkpoint_script& k) {
            k.checkpointnumber = c.next;
            k.lastfunction = last;
        });
        // The typing position is kept because a message opened by mistake would set it back to 0
        // even if the text looked the same.
        const int i = l.s.writer().i;
        l.drive(*l.body, {0, 0});
        EXPECT_TRUE(l.first_gone());
        EXPECT_FALSE(l.second->active_self());
        EXPECT_FALSE(l.s.box_shown());
        EXPECT_EQ(l.s.writer().DisplayText, "opening");
        EXPECT_EQ(l.s.writer().i, i);
        // With lastfunction set the mission completes even though there is no checkpoint to move
        // on to; without it the checkpoint just disappears.
        EXPECT_EQ(l.s.shown("Canvas/Mission Successful Menu"), last);
        EXPECT_EQ(l.s.controller().masterstop, last);
    }
}

TEST(ObjectivesCheckpoint, CreationChoosesTextPortraitAndVisibility) {
    struct LanguageCase {
        int language;
        const char* expected;
    };
    const LanguageCase languages[] = {{0, "en"}, {3, "de"}, {5, "ru"}, {7, "ja"}, {8, "scene"}, {-1, "scene"}};
    for (const LanguageCase& c : languages) {
        SCOPED_TRACE(c.language);
        Level s;
        s.prefs().set_int("language", c.language);
        // The scene is already running when the checkpoint is added, so its choices are made
        // inside add(), right after the configuring function. No frame is needed before the check.
        s.play();
        auto& cp = s.scene().create("cp").add<checkpoint_script>([](checkpoint_script& k) {
            k.missionstring = "scene";
            k.englishtext = "en", k.portugesetext = "pt", k.spanishtext = "es", k.germantext = "de";
            k.indonesiantext = "id", k.russiantext = "ru", k.koreantext = "ko", k.japanesetext = "ja";
        });
        EXPECT_EQ(cp.missionstring, c.expected);
    }

    struct PortraitCase {
        bool mayor, firefighter, construction, visible;
        const char* expected;
    };
    // Where several speakers are ticked the order is mayor, firefighter, construction, and with
    // none of them the sprite from the scene stays. The visible column varies on its own,
    // independent of the speaker.
    const PortraitCase portraits[] = {
        {true, true, true, true, "m"},   {false, true, true, false, "f"},
        {false, false, true, true, "c"}, {false, false, false, false, "scene"},
    };
    Level s;
    s.play();
    for (const PortraitCase& c : portraits) {
        SCOPED_TRACE(c.expected);
        Object& o = s.scene().create("cp");
        auto& cp = o.add<checkpoint_script>([&](checkpoint_script& k) {
            k.mayor = c.mayor, k.firefighter = c.firefighter, k.construction = c.construction;
            k.visible = c.visible;
            k.mayor_sprite = {"m"}, k.firefighter_sprite = {"f"}, k.construction_sprite = {"c"};
            k.character = {"scene"};
        });
        EXPECT_EQ(cp.character.path, c.expected);
        EXPECT_EQ(o.active_self(), c.visible);
    }
}

// --- objective flags ----------------------------------------------------------------------

TEST(ObjectivesFlags, FlagsFollowTheirSourcesEveryFifthOfASecond) {
    Level s;
    // The settings go in before the level starts, so the first refresh already sees them.
    game_script& g = s.controller();
        g.usefire = false;
        g.firecount = 0;
        g.useobjectspositioning = true;
        g.objectcount = 0;
        g.usegobjectsfilldetector = true;
    s.start();
    // An unused objective is never met; no markers at all are all placed.
    EXPECT_FALSE(g.firedoused);
    // With an object count of 0 there is no entry that could be false, so the placement objective
    // holds from the beginning. A level that uses it must set the count.
    EXPECT_TRUE(g.objectsplaced);
    EXPECT_FALSE(g.objectsfilled);
    EXPECT_TRUE(g.checkobjectstate());

    g.usefire = true;
    g.firecount = 2;
    // A quarter of a second is a little more than the refresh period of a fifth, so at least one
    // refresh falls into each of these waits.
    s.seconds(0.25f);
    EXPECT_FALSE(g.firedoused);
    g.firecount = 0;
    s.seconds(0.25f);
    EXPECT_TRUE(g.firedoused);
    g.firecount = -1;  // more fires out than counted still counts as doused
    s.seconds(0.25f);
    EXPECT_TRUE(g.firedoused);

    g.objectsfilledstate = true;
    s.seconds(0.25f);
    EXPECT_TRUE(g.objectsfilled);
    g.objectsfilledstate = false;
    // One empty marker is enough to withdraw the placement, and both objectives are taken back in
    // the same refresh. The flags mirror the present state and do not latch.
    g.objectstate = {true, false};
    s.seconds(0.25f);
    EXPECT_FALSE(g.objectsfilled) << "flags fall back";
    EXPECT_FALSE(g.objectsplaced);
}

// Two markers: a white one for "crate" (entry 1) and a special red one for "barrel" (entry 0),
// and an always-red marker with no trigger.
struct MarkerLevel {
    Level s;
    Object* white = nullptr;
    Object* red = nullptr;
    Object* always_red = nullptr;
    Object* crate = nullptr;
    Object* barrel = nullptr;

    MarkerLevel() {
        // The entry numbers run against the order of creation: the first marker uses entry 1 and
        // the second entry 0. Mixing up the two would therefore show.
        white = &marker("white marker", {0, 0}, false, "crate", 1);
        red = &marker("red marker", {20, 0}, true, "barrel", 0);
        always_red = &s.scene().create("always red");
        always_red->add<SpriteRenderer>();
        always_red->add<special_transparency_script>([](special_transparency_script& t) { t.transparency = 0.3f; });
        // Both objects begin far from the markers and from each other, so nothing is in contact at
        // the start.
        crate = &s.loose_box("crate", nullptr, {100, 100});
        barrel = &s.loose_box("barrel", nullptr, {200, 100});
        s.controller().useobjectspositioning = true;
        // This count gives objectstate its two entries, both false at first. It must be set before
        // start(), which comes next.
        s.controller().objectcount = 2;
        s.start();
    }
    // Builds a marker in two parts: the parent carries the sprite and its colour script, a child
    // named "trigger" the zone and the contact script. The colour thus depends on contact that is
    // noticed one object further down.
    Object& marker(const std::string& name, Vec2 at, bool special, const std::string& belongs, int number) {
        Object& m = s.scene().create(name);
        m.transform().set_position({at.x, at.y, 0});
        m.add<SpriteRenderer>();
        m.add<transparency_script>([&](transparency_script& t) {
            t.transparency = 0.5f;
            t.special = special;
        });
        Object& trigger = s.zone("trigger", at, &m);
        trigger.add<collision_script>([&](collision_script& c) {
            // The name of the one object this marker accepts; others may lie in the zone without
            // effect.
            c.collisionobject = belongs;
            c.objectnumber = number;
        });
        return m;
    }
    static Color color(Object* o) { return o->get<SpriteRenderer>()->color; }
    // Finds the child by the name given in marker(). The always-red marker has no such child, so
    // it must not be passed here.
    collision_script& sensor(Object* m) { return *m->find("trigger")->get<collision_script>(); }
};

TEST(ObjectivesFlags, MarkersTurnGreenForTheirOwnObjectAndCountFromEntry) {
    MarkerLevel l;
    game_script& g = l.s.controller();
    EXPECT_EQ(MarkerLevel::color(l.white), (Color{1, 1, 1, 0.5f}));
    // A special marker waits in red instead of white; the transparency is the same half as for the
    // other one.
    EXPECT_EQ(MarkerLevel::color(l.red), (Color{1, 0, 0, 0.5f}));
    EXPECT_EQ(MarkerLevel::color(l.always_red), (Color{1, 0, 0, 0.3f}));
    EXPECT_EQ(g.objectstate, (std::vector<bool>{false, false}));

    // The wrong object changes nothing.
    Level::move_to(*l.barrel, {0, 0});
    l.s.seconds(0.5f);
    EXPECT_EQ(MarkerLevel::color(l.white), (Color{1, 1, 1, 0.5f}));
    EXPECT_EQ(g.objectstate, (std::vector<bool>{false, false}));

    // Counted in the frame of entry; green only after a further step of contact.
    Level::move_to(*l.crate, {0, 0});
    while (!l.sensor(l.white).collisionstate) l.s.frames(1);
    EXPECT_EQ(g.objectstate[1], true);
    EXPECT_EQ(MarkerLevel::color(l.white), (Color{1, 1, 1, 0.5f}));
    // Three frames are enough for the further physics step that turns the marker green.
    l.s.frames(3);
    EXPECT_EQ(MarkerLevel::color(l.white), (Color{0, 1, 0, 0.5f}));
    l.s.seconds(0.25f);
    // One entry of two is true, and the objective needs both.
    EXPECT_FALSE(g.objectsplaced) << "the red marker is still empty";

    Level::move_to(*l.barrel, {20, 0});
    // Covers both the contact and the next refresh of objectsplaced.
    l.s.seconds(0.25f);
    EXPECT_EQ(MarkerLevel::color(l.red), (Color{0, 1, 0, 0.5f}));
    EXPECT_TRUE(g.objectsplaced);

    // Pushed off: white (also the special one), withdrawn.
    Level::move_to(*l.crate, {100, 100});
    Level::move_to(*l.barrel, {200, 100});
    l.s.seconds(0.25f);
    EXPECT_EQ(MarkerLevel::color(l.white), (Color{1, 1, 1, 0.5f}));
    // The special marker was red before its first object and is white after losing it, so its
    // colour does not go back to the starting one.
    EXPECT_EQ(MarkerLevel::color(l.red), (Color{1, 1, 1, 0.5f}));
    EXPECT_EQ(g.objectstate, (std::vector<bool>{false, false}));
    EXPECT_FALSE(g.objectsplaced);
}

TEST(ObjectivesFlags, MarkerNumberedOutsideTheListIsIgnored) {
    MarkerLevel l;
    // Valid entries are 0 and 1 for a list of two, so 2 is the nearest number that must be
    // refused.
    l.sensor(l.white).objectnumber = 2;  // only entries 0 and 1 exist
    Level::move_to(*l.crate, {0, 0});
    l.s.seconds(0.5f);
    // The list must neither change nor grow, although the right object lies on the marker.
    EXPECT_EQ(l.s.controller().objectstate, (std::vector<bool>{false, false}));
}

TEST(ObjectivesFlags, FillZoneReportsAllObjectsInside) {
    // An empty list has no object outside the zone, so it counts as filled from the start. With
    // two objects the zone must wait for both.
    for (bool empty : {false, true}) {
        SCOPED_TRACE(empty ? "no objects" : "two objects");
        Level s;
        Object& a = s.loose_box("sand", nullptr, {100, 100});
        Object& b = s.loose_box("gravel", nullptr, {200, 100});
        // Not in the zone's list, so its presence must not count for anything.
        Object& stray = s.loose_box("stray", nullptr, {300, 100});
        Object& zone = s.zone("fill zone", {0, 0});
        auto& fill = zone.add<fill_detector>([&](fill_detector& f) {
            if (!empty) f.objects = {&a, &b};
        });
        game_script& g = s.controller();
        g.usegobjectsfilldetector = true;
        s.frames(1);
        s.writer().removemissionbox();
        s.seconds(0.5f);
        // One entry for each listed object, in the order of the list.
        EXPECT_EQ(fill.collstate.size(), empty ? 0u : 2u);
        EXPECT_EQ(fill.targetacheived, empty);
        EXPECT_EQ(g.objectsfilled, empty);
        if (empty) continue;

        Level::move_to(a, {0, 0});
        // The stray box goes in together with the sand. Counting bodies instead of looking for the
        // listed ones would now report two and call the zone filled.
        Level::move_to(stray, {0, 0.5f});
        s.seconds(0.5f);
        EXPECT_EQ(fill.collstate, (std::vector<bool>{true, false}));
        EXPECT_FALSE(g.objectsfilled);
        Level::move_to(b, {0.5f, 0});
        s.seconds(0.5f);
        EXPECT_TRUE(fill.targetacheived);
        // The result travels in steps: the zone sets the controller's objectsfilledstate, and the
        // regular refresh copies it to objectsfilled. Half a second covers both.
        EXPECT_TRUE(g.objectsfilledstate);
        EXPECT_TRUE(g.objectsfilled);
        Level::move_to(a, {100, 100});
        s.seconds(0.5f);
        // Taking out one object withdraws the whole objective, and the entry of the other one
        // stays true.
        EXPECT_EQ(fill.collstate, (std::vector<bool>{false, true}));
        EXPECT_FALSE(g.objectsfilled);
    }
}

// --- intermediate messages and hint arrows -------------------------------------------------

TEST(ObjectivesFlags, IntermediateMessageAndArrowWaitForTheHookAndShowOnce) {
    Level s;
    game_script& g = s.controller();
        g.usefire = true;
        g.firecount = 1;
        g.intermediatefirebox = true;
        g.intermediatefirestringenglishtext = "Fire is out";
        g.useintermediatefirearrow = true;
        g.firedirection = false;
        // One load hangs on the hook. The message and the arrow are held back until this count is
        // 0, so that they do not interrupt the player while carrying something.
        g.jointcount = 1;
    s.start();
    g.firecount = 0;
    s.seconds(1);
    // The objective itself does not wait for the hook; just its announcement does.
    ASSERT_TRUE(g.firedoused);
    EXPECT_FALSE(s.box_shown());
    EXPECT_FALSE(s.hint_arrow().active);

    g.jointcount = 0;  // the load is released
    // One frame is enough, because the objective was already met and only the hook was in the way.
    s.frames(1);
    EXPECT_TRUE(s.box_shown());
    EXPECT_EQ(s.writer().DisplayText, "Fire is out");
    EXPECT_TRUE(s.portrait().enabled()) << "the speaker stays with the follow-up message";
    EXPECT_TRUE(s.hint_arrow().active);
    EXPECT_FALSE(s.hint_arrow().direction);

    s.seconds(2);
    s.writer().removemissionbox();
    // The arrow stands still while the box is open, so its four seconds begin after the box is
    // closed. Six seconds let it run out.
    s.seconds(6);
    ASSERT_FALSE(s.hint_arrow().active);
    // Withdrawn and met again: nothing more.
    g.firecount = 1;
    // Half a second for each change lets the flag really fall and rise again. If the two changes
    // came between refreshes, nothing would have been withdrawn.
    s.seconds(0.5f);
    g.firecount = 0;
    s.seconds(0.5f);
    EXPECT_TRUE(g.firedoused);
    EXPECT_FALSE(s.box_shown());
    EXPECT_FALSE(s.hint_arrow().active);
}

TEST(ObjectivesFlags, SeveralReasonsInOneFrameLeaveTheLastMessageAndDirection) {
    Level s;
    game_script& g = s.controller();
        // The load holds back both announcements until they are due in the same frame.
        g.jointcount = 1;
        g.usefire = true;
        g.intermediatefirebox = true;
        g.intermediatefirestringenglishtext = "fire";
        g.useintermediatefirearrow = true;
        g.firedirection = true;
        g.useobjectspositioning = true;
        g.intermediatearrangebox = true;
        g.intermediatearrangestringenglishtext = "arranged";
        g.useintermediatearrangearrow = true;
        g.arrangedirection = false;
    s.start();
    // Both objectives are met in this time, while the hook keeps the messages waiting.
    s.seconds(0.5f);
    g.jointcount = 0;
    s.frames(1);
    // There is one box and one arrow for all reasons. The placement is handled after the fire, so
    // its text and its direction overwrite the fire's.
    EXPECT_EQ(s.writer().DisplayText, "arranged");
    EXPECT_FALSE(s.hint_arrow().direction);
    // Both count as displayed although the player saw just the last one, so the fire's message
    // does not come up later.
    EXPECT_TRUE(g.fireboxdisplayed && g.arrangeboxdisplayed && g.firearrowdisplayed && g.arrangearrowdisplayed);
}

TEST(ObjectivesFlags, ShipArrowDoesNotWaitForTheHook) {
    Level s;
    game_script& g = s.controller();
        g.useintermediateshiparrow = true;
        g.shipdirection = false;
        // Two loads are held throughout, so if the ship's arrow waited for the hook, it could not
        // appear at all.
        g.jointcount = 2;
    s.start();
    s.frames(5);
    EXPECT_FALSE(s.hint_arrow().active);
    // The flag is set directly, in place of hooking a real ship.
    g.shiphooked = true;
    s.frames(1);
    EXPECT_TRUE(s.hint_arrow().active);
    EXPECT_FALSE(s.hint_arrow().direction);
    EXPECT_FALSE(s.box_shown()) << "no message for the ship";
}

// The arrow's x at each physics step over `seconds`.
std::vector<float> arrow_track(Level& s, float seconds) {
    std::vector<float> xs;
    // The arrow moves with the physics steps, not with the frames. Recording only when the step
    // count has changed keeps out repeated positions, which would look like strides of 0.
    long long steps = s.t.engine.time().physics_steps;
    for (int f = 0; f < static_cast<int>(seconds * 60); ++f) {
        s.frames(1);
        if (s.t.engine.time().physics_steps != steps) xs.push_back(s.at("Canvas/arrow").transform().position().x);
        steps = s.t.engine.time().physics_steps;
    }
    return xs;
}

TEST(ObjectivesArrow, SlidesToItsSideSnapsBackAndStopsAfterFourSeconds) {
    // A 1080-pixel screen: centre 540, reach 98, stride 3.
    struct Case {
        bool right;
        // Starting at 540 with a stride of 3, 32 strides reach 96, still within 98, and the 33rd
        // reaches 99. So the farthest position is 540 + 99 = 639 to the right and 540 - 99 = 441
        // to the left.
        float extreme;  // the farthest x reached before snapping back
        float scale_x;
    };
    for (const Case& c : {Case{true, 639, 1}, Case{false, 441, -1}}) {
        SCOPED_TRACE(c.right ? "right" : "left");
        Level s({.screen_width = 1080});
        s.start();
        EXPECT_FALSE(s.arrow_image().enabled());
        // The arrow is put on the centre of the screen by hand, so the strides can be counted from
        // a known place.
        s.at("Canvas/arrow").transform().set_position({540, 200, 0});
        s.hint_arrow().startarrow(c.right);
        const auto xs = arrow_track(s, 2);
        ASSERT_GT(xs.size(), 40u);
        EXPECT_TRUE(s.arrow_image().enabled());
        // One picture serves both sides: for the left it is mirrored by a negative x scale.
        EXPECT_EQ(s.at("Canvas/arrow").transform().local_scale().x, c.scale_x);
        EXPECT_FLOAT_EQ(s.at("Canvas/arrow").transform().position().y, 200);
        float prev = 540;
        int snaps = 0;
        for (float x : xs) {
            // Each return to exactly 540 must come straight from the farthest position, and each
            // other step must be one stride. This covers the whole path without assuming on which
            // step the recording began.
            if (x == 540) {
                ++snaps;
                EXPECT_FLOAT_EQ(prev, c.extreme);
            } else {
                EXPECT_FLOAT_EQ(x - prev, c.right ? 3 : -3);
            }
            prev = x;
        }
        // At least two snaps show that the slide repeats and does not end after one pass.
        EXPECT_GE(snaps, 2);

        // Four whole seconds of display in all, then hidden.
        s.seconds(1.5f);
        EXPECT_TRUE(s.hint_arrow().active);
        s.seconds(1.1f);
        EXPECT_FALSE(s.hint_arrow().active);
        // The count of seconds is cleared, so a later start of the arrow gets its full time again.
        EXPECT_EQ(s.hint_arrow().count, 0);
        EXPECT_FALSE(s.arrow_image().enabled());
        // Once hidden, the arrow must also stop moving, not just be invisible.
        const float x = s.at("Canvas/arrow").transform().position().x;
        s.seconds(1);
        EXPECT_EQ(s.at("Canvas/arrow").transform().position().x, x);
    }
}

TEST(ObjectivesArrow, WaitsWhileTheMissionBoxIsOpenAndHidesWhilePaused) {
    Level s({.screen_width = 1080});
    s.start();
    s.at("Canvas/arrow").transform().set_position({540, 200, 0});
    s.hint_arrow().startarrow(true);
    s.seconds(1.5f);
    // The seconds counted so far. They must be the same after the long wait with the box open.
    const int counted = s.hint_arrow().count;

    s.open_mission_box("a message");
    s.frames(2);
    const float x = s.at("Canvas/arrow").transform().position().x;
    // Ten seconds are far more than the four of a display, so an arrow that kept counting behind
    // the box would be gone.
    s.seconds(10);
    EXPECT_TRUE(s.hint_arrow().active);
    EXPECT_EQ(s.hint_arrow().count, counted);
    EXPECT_FALSE(s.arrow_image().enabled());
    EXPECT_EQ(s.at("Canvas/arrow").transform().position().x, x);

    s.writer().removemissionbox();
    s.frames(3);
    EXPECT_TRUE(s.arrow_image().enabled());

    // Time is frozen directly, without a pause menu; the arrow hides because of the time scale
    // alone.
    s.t.engine.time().time_scale = 0;
    s.frames(2);
    EXPECT_FALSE(s.arrow_image().enabled());
    // Again longer than the whole display. The arrow must survive the pause and go on afterwards.
    s.seconds(10);
    EXPECT_TRUE(s.hint_arrow().active);
    s.t.engine.time().time_scale = 1;
    s.frames(3);
    EXPECT_TRUE(s.arrow_image().enabled());
    // Some of the four seconds were used up before the box opened, so 4.1 are enough whatever was
    // left.
    s.seconds(4.1f);
    EXPECT_FALSE(s.hint_arrow().active);
}

// --- checkpoint-free completion -------------------------------------------------------------

TEST(ObjectivesCompletion, FiveConditionsEachNeedAnEmptyHook) {
    struct Case {
        const char* switches;  // arrange AF fireplace fire fill
        const char* met;       // placed filled fire
        bool holds;
    };
    // "AF" needs the objects both placed and filled, "fireplace" needs them placed and the fire
    // out, and the other three need one flag each. The last row has everything met and no switch
    // on, so nothing may hold.
    const Case cases[] = {
        {"arrange", "placed", true},          {"arrange", "filled fire", false},
        {"AF", "placed filled", true},        {"AF", "placed", false},
        {"fireplace", "placed fire", true},   {"fireplace", "fire", false},
        {"fire", "fire", true},               {"fill", "filled", true},
        {"", "placed filled fire", false},
    };
    Level s;
    game_script& g = s.start();
    for (const Case& c : cases) {
        // Each row is tried with an empty hook and with one load on it; the second must fail in
        // every row.
        for (int joints : {0, 1}) {
            SCOPED_TRACE(std::string(c.switches) + " / " + c.met + " / joints " + std::to_string(joints));
            // All switches and flags are written for every row, since the rows share one level. No
            // frame runs before the check, so the regular refresh cannot replace the values.
            g.usenocheckpointarrangedetector = has(c.switches, "arrange");
            g.usenocheckpointAFdetector = has(c.switches, "AF");
            g.usenocheckpointfireplace = has(c.switches, "fireplace");
            g.usenocheckpointfire = has(c.switches, "fire");
            g.usenocheckpointfilldetector = has(c.switches, "fill");
            g.objectsplaced = has(c.met, "placed");
            g.objectsfilled = has(c.met, "filled");
            g.firedoused = has(c.met, "fire");
            g.jointcount = joints;
            bool any = false;
            // The five conditions are asked by index and joined, because the table tells whether
            // one of them holds and not which.
            for (int k = 0; k < 5; ++k) any = any || g.completion_condition_holds(k);
            EXPECT_EQ(any, c.holds && joints == 0);
        }
    }
}

TEST(ObjectivesCompletion, MissionCompletesTwoSecondsAfterAConditionHolds) {
    struct Case {
        const char* what;
        // Called halfway through the two-second wait, to disturb it or, in the first case, to
        // leave it alone.
        std::function<void(game_script&)> at_one_second;
        // False means that the menu must not come at all: the wait was called off, not put off.
        bool completes_by_three_seconds;
    };
    const Case cases[] = {
        {"fire doused, hook empty", [](game_script&) {}, true},
        {"completed meanwhile by other means", [](game_script& g) { g.masterstop = true; }, false},
        {"the fire flares up again", [](game_script& g) { g.firecount = 1; }, false},
        {"a load is taken on the hook", [](game_script& g) { g.jointcount = 1; }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Level s;
        game_script& g = s.controller();
            g.usefire = true;
            // The fire burns at the start, so the condition first holds when the test puts it out
            // and the timing can be counted from there.
            g.firecount = 1;
            g.usenocheckpointfire = true;
        s.start();
        g.firecount = 0;
        s.seconds(1);
        c.at_one_second(g);
        // 1.8 seconds after the fire went out, still short of the two.
        s.seconds(0.8f);
        EXPECT_FALSE(s.shown("Canvas/Mission Successful Menu")) << "not before two seconds";
        // Now at three seconds. The flag may follow the fire count up to a fifth of a second late,
        // and two more seconds of waiting still end well before this.
        s.seconds(1.2f);
        EXPECT_EQ(s.shown("Canvas/Mission Successful Menu"), c.completes_by_three_seconds);
        // Catches a completion that comes late, when the interrupted wait was carried on after
        // all.
        s.seconds(5);
        EXPECT_EQ(s.shown("Canvas/Mission Successful Menu"), c.completes_by_three_seconds);
    }
}

TEST(ObjectivesCompletion, HeldLoadDelaysCompletionUntilReleased) {
    Level s;
    game_script& g = s.controller();
        // No markers are set up, so the placement holds from the start and the load on the hook is
        // the one thing in the way.
        g.useobjectspositioning = true;
        g.usenocheckpointarrangedetector = true;
        g.jointcount = 1;
    s.start();
    // More than twice the wait. If the two seconds ran while the load was held, the mission would
    // be complete here.
    s.seconds(5);
    EXPECT_FALSE(s.shown("Canvas/Mission Successful Menu"));
    g.jointcount = 0;
    // The wait starts with the release and not with the placement: nothing at 1.5 seconds, and the
    // menu by 2.5.
    s.seconds(1.5f);
    EXPECT_FALSE(s.shown("Canvas/Mission Successful Menu"));
    s.seconds(1);
    EXPECT_TRUE(s.shown("Canvas/Mission Successful Menu"));
    EXPECT_TRUE(g.masterstop);
}

}  // namespace
}  // namespace hh
