// The fire events in level-shaped scenes: the gas tank of the city, the crate of the desert
// and the boat of the docks. Each waits for the fill objective, then stops the vehicles,
// sets its fires and blast off, starts the clock and opens the mission box in the player's
// language; dousing the last fire wins the mission or opens the desert's last stage.
#include <gtest/gtest.h>

#include <string>

#include "controller/game_script.h"
#include "engine/core/object.h"
#include "engine/render/particle_emitter.h"
#include "engine/ui/image.h"
#include "levels/city_level_14.h"
#include "levels/desert_level_6.h"
#include "levels/docks_level_13.h"
#include "support/level_fixture.h"

namespace hh {
namespace {

// The portrait each event script is given as its fireman. The tests compare the message box's
// sprite with this same value, so a box opened with another speaker fails.
const SpriteRef kPortrait{"Sprites/GUI/character_foreman"};

enum class Event { city, desert, docks };

// Names the event in failure messages. The return after the switch is reached just for a value
// that is none of the enumerators.
const char* event_name(Event e) {
    switch (e) {
        case Event::city: return "City_level_14";
        case Event::desert: return "Desert_level_6";
        case Event::docks: return "Docks_level_13";
    }
    return "";
}

// The level: a car on a ground slab, the hidden fire group under "Level_Objects" with one real fire, the
// wagon whose hidden blast the event sets off (under "Level_Objects" in the docks, on its
// own elsewhere), the hidden last checkpoint, the crate, and the event on "Main Camera".
struct FireLevel : test::Level {
    // Builds the scene, puts the event on the camera, chooses the vehicle and then starts the
    // level, so the tests find a running mission with nothing set off. The firecount of 1 matches
    // the single burning prop placed below; dousing that one fire therefore brings the count to
    // zero.
    explicit FireLevel(Event e, int language = 0)
        : Level(test::LevelOptions{.controller = {{"xmin", -1000},
                                                  {"xmax", 1000},
                                                  {"usegobjectsfilldetector", true},
                                                  {"firecount", 1},
                                                  {"gametime", 300}}}),
          event(e) {
        // The language is stored before the event component is added, so the script finds it
        // whenever it picks its text.
        prefs().set_int("language", language);
        Object& objects = object("Level_Objects");
        Object& fires = object("Fire", &objects);
        // The group is off before the burning prop is hung under it, which keeps the flame hidden
        // until the event switches the group on. happened() relies on this.
        fires.set_active(false);
        Object* burning = scene().instantiate("Props/Fire", {5, 0, 0}, 0);
        burning->set_parent(&fires);
        // The emitter sits on the prop's child called "fire", so the prop has to keep a child of
        // that name. douse() works through this pointer.
        flame = burning->find("fire")->get<ParticleEmitter>();
        Object& wagon = object("Wagon", e == Event::docks ? &objects : nullptr, {8, 0});
        object("explosion", &wagon).set_active(false);
        object("checkpoint", &objects).set_active(false);
        // The crate stands in the city and docks levels too, so a test can show that those events
        // leave it alone.
        crate = &loose_box("crate");
        Object& camera = at("Main Camera");
        switch (e) {
            case Event::city: camera.add<City_level_14>([](City_level_14& s) { s.fireman = kPortrait; }); break;
            case Event::desert:
                // The lambda reads the crate member, which is why the crate has to be made before
                // the event is added.
                camera.add<Desert_level_6>([this](Desert_level_6& s) {
                    s.fireman = kPortrait;
                    s.crate = crate;
                });
                break;
            case Event::docks: camera.add<Docks_level_13>([](Docks_level_13& s) { s.fireman = kPortrait; }); break;
        }
        Object& ground = object("ground", nullptr, {0, -4});
        body(ground, BodyKind::static_body);
        box(ground, {200, 2});
        play({&template_vehicle("Car", {-10, 0, 0})});
        start();
    }

    // The fill detector reports the zone full; the controller's check sees it within 0.2 s.
    void fill() {
        // This is the detector's raw report. The controller turns it into objectsfilled at its
        // next check, and 0.3 s is long enough to span one.
        controller().objectsfilledstate = true;
        seconds(0.3f);
    }
    // The water brings the fire below its flame; it goes out and the count falls.
    void douse() {
        flame->rate = 50;
        // Half a second leaves room for the whole chain: the flame goes out, the controller's
        // count drops, and the event reacts to it.
        seconds(0.5f);
    }
    // Takes the fire group as the sign that the event ran: it starts hidden, and nothing in these
    // tests shows it by hand.
    bool happened() { return shown("Level_Objects/Fire"); }

    Event event;
    // Points to an object of the scene, which owns it.
    ParticleEmitter* flame = nullptr;
    // Nothing resets this pointer when the desert event takes the crate away, so the tests ask the
    // scene for "crate" by name instead of using it afterwards.
    Object* crate = nullptr;
};

// One text for the six city rows below, because the city's message stays the same whatever
// language is set.
const char* const kCityEnglish =
    "The Gas Tank has ruptured!! Douse the flames before it explodes into a massive fireball!!";

// Runs the full sequence once per event in a fresh level: two seconds without the fill, where
// nothing may show, then the fill and all its effects, then the clock.
TEST(FireEvents, EachWaitsForTheFillObjectiveThenSetsItsWorldAlight) {
    struct Case {
        Event event;
        const char* blast;  // nullptr: none
    };
    for (const Case c : {Case{Event::city, nullptr}, Case{Event::desert, "Wagon/explosion"},
                         Case{Event::docks, "Level_Objects/Wagon/explosion"}}) {
        FireLevel level(c.event);
        // The car is set driving first. Otherwise the motor speeds of zero checked further down
        // would hold even if the event never stopped it.
        level.controller().movevehicle(1);
        // Two seconds cover about ten of the controller's checks, so an event that ignored the
        // fill objective would have shown itself by now.
        level.seconds(2);
        EXPECT_FALSE(level.happened()) << event_name(c.event) << " before the fill";
        EXPECT_FALSE(level.box_shown());

        level.fill();
        const game_script& gs = level.controller();
        EXPECT_TRUE(level.happened()) << event_name(c.event);
        // The city row has no blast path, and a null path must not reach shown().
        if (c.blast) {
            EXPECT_TRUE(level.shown(c.blast)) << event_name(c.event);
        }
        // Compares two truths in one line: in the desert the crate must be gone, and in the city
        // and the docks it must still be found.
        EXPECT_EQ(level.scene().find("crate") == nullptr, c.event == Event::desert) << "only the desert's crate goes";
        EXPECT_TRUE(gs.usefire);
        EXPECT_TRUE(gs.usegametimer);
        EXPECT_TRUE(level.shown("Canvas/Control button/Switch/Timer"));
        EXPECT_TRUE(level.box_shown());
        EXPECT_TRUE(level.writer().displaymissionbox);
        EXPECT_EQ(level.portrait().sprite, kPortrait);
        std::vector<WheelJoint*> wheels;
        level.at("Car").get_all_in_children(wheels, true);
        for (WheelJoint* w : wheels) EXPECT_EQ(w->motor_speed(), 0) << "the vehicles stop";
        // The fill alone must not open the last stage, not even in the desert, where the
        // checkpoint comes with the dousing.
        EXPECT_FALSE(level.shown("Level_Objects/checkpoint"));

        // The clock counts down from 300. Its value is taken while the box is still open, so the
        // later, lower value shows that time passes after closing.
        const float clock = gs.gametime;
        level.writer().removemissionbox();
        level.seconds(1);
        EXPECT_LT(level.controller().gametime, clock) << "the mission clock runs once the box is closed";
    }
}

// Covers languages with a text and indexes without one. In each row the box has to open, whether
// or not the event has words for that language.
TEST(FireEvents, TheMessageFollowsTheLanguageExceptTheCitysEnglish) {
    struct Case {
        Event event;
        int language;
        std::string text;
    };
    const Case cases[] = {
        {Event::desert, 0, "One of the Explosive Crates has exploded!! Douse the fire and save the driver in time!!!"},
        {Event::desert, 3,
         "Einer der Sprengkörper Kisten explodiert !! das Feuer ablöschen und den Fahrer in der Zeit sparen !!!"},
        {Event::desert, 6, "폭발물 상자 중 하나가 폭발했습니다!! 불을 끄고 운전자를 구해주세요!!!"},
        {Event::desert, 9, ""},
        {Event::desert, -1, ""},
        {Event::docks, 3, "Es hat das Boot eine massive Explosion an Bord. Begießen das Feuer, bevor es zu spät ist !!"},
        {Event::docks, 7, "ボートに乗って大爆発があった。手遅れになる前に火を消してください。"},
        {Event::docks, 9, ""},
        {Event::city, 0, kCityEnglish},
        {Event::city, 1, kCityEnglish},
        {Event::city, 3, kCityEnglish},
        {Event::city, 5, kCityEnglish},
        {Event::city, 7, kCityEnglish},
        {Event::city, 9, kCityEnglish},
    };
    for (const Case& c : cases) {
        // A new level per row, because the event fires once and the language is set in the
        // constructor.
        FireLevel level(c.event, c.language);
        level.fill();
        EXPECT_TRUE(level.box_shown()) << event_name(c.event) << " in language " << c.language;
        EXPECT_EQ(level.writer().DisplayText, c.text) << event_name(c.event) << " in language " << c.language;
    }
}

// Holds the desert event back by the hook alone: the fill objective is met while jointcount is 1,
// and the event follows when it drops to 0.
TEST(FireEvents, TheDesertWaitsWhileALoadHangsOnAHook) {
    FireLevel level(Event::desert);
    level.controller().jointcount = 1;
    level.fill();
    // Proves that the objective has been reached, so the load on the hook is the one thing left to
    // delay the event.
    EXPECT_TRUE(level.controller().objectsfilled);
    level.seconds(2);
    EXPECT_FALSE(level.happened()) << "the crate waits while the load is held";
    EXPECT_NE(level.scene().find("crate"), nullptr);
    level.controller().jointcount = 0;
    // Shorter than the controller's 0.2 s check. The objective is already recorded, so the event
    // just has to notice that the hook is empty.
    level.seconds(0.1f);
    EXPECT_TRUE(level.happened());
}

// The counterpart of the desert's wait: jointcount stays 1 throughout, and the fill must still
// start the city and docks events.
TEST(FireEvents, TheOthersDoNotWaitForTheHook) {
    for (Event e : {Event::city, Event::docks}) {
        FireLevel level(e);
        level.controller().jointcount = 1;
        level.fill();
        EXPECT_TRUE(level.happened()) << event_name(e);
    }
}

TEST(FireEvents, NothingHappensWhileTheGameIsPaused) {
    FireLevel level(Event::docks);
    level.controller().createpausemenu();
    level.controller().objectsfilledstate = true;
    // Both flags are set by hand, so the event's condition holds during the pause without
    // depending on the controller's check to run then.
    level.controller().objectsfilled = true;
    level.seconds(2);
    EXPECT_FALSE(level.happened());
    level.controller().destroypausemenu();
    level.seconds(0.1f);
    EXPECT_TRUE(level.happened());
}

// Follows the mission to its end and past it, since the fire count stays at zero after the win and
// could trigger the menu again.
TEST(FireEvents, DousingTheLastFireInTheCityOrDocksWinsExactlyOnce) {
    for (Event e : {Event::city, Event::docks}) {
        FireLevel level(e);
        level.fill();
        level.writer().removemissionbox();
        level.seconds(1);
        EXPECT_FALSE(level.shown("Canvas/Mission Successful Menu")) << event_name(e) << " while the fire burns";
        level.douse();
        EXPECT_TRUE(level.controller().firedoused);
        EXPECT_TRUE(level.shown("Canvas/Mission Successful Menu")) << event_name(e);
        // The player closes the menu and plays on: it does not open again.
        level.controller().destroymissionsuccessfulmenu();
        level.seconds(2);
        EXPECT_FALSE(level.shown("Canvas/Mission Successful Menu")) << event_name(e) << " opened a second time";
        // The extra stage belongs to the desert, so the checkpoint stays hidden here even after
        // the win.
        EXPECT_FALSE(level.shown("Level_Objects/checkpoint"));
    }
}

// The desert goes on where the other two end: the dousing reveals the checkpoint, stops the
// vehicles again and opens a second message.
TEST(FireEvents, DousingTheDesertFireOpensTheAmbulanceStage) {
    struct Case {
        int language;
        std::string text;
    };
    for (const Case& c : {Case{0, "Move Ambulance to the green spot and save the Truck Driver"},
                          Case{3, "Verschieben Krankenwagen auf dem grünen Punkt und speichern Sie die LKW-Fahrer"},
                          Case{9, ""}}) {
        FireLevel level(Event::desert, c.language);
        level.fill();
        level.writer().removemissionbox();
        level.seconds(1);
        EXPECT_FALSE(level.shown("Level_Objects/checkpoint"));
        // The fill event stopped the car, so it is driven off again. Without this, the zero speeds
        // below could be left over from the first stop.
        level.controller().movevehicle(1);
        level.douse();
        EXPECT_TRUE(level.shown("Level_Objects/checkpoint")) << c.language;
        EXPECT_TRUE(level.box_shown());
        EXPECT_EQ(level.writer().DisplayText, c.text) << c.language;
        EXPECT_FALSE(level.shown("Canvas/Mission Successful Menu")) << "the mission ends at the new checkpoint";
        std::vector<WheelJoint*> wheels;
        level.at("Car").get_all_in_children(wheels, true);
        for (WheelJoint* w : wheels) EXPECT_EQ(w->motor_speed(), 0);
        // The stage opens once: closed, the box stays closed.
        level.writer().removemissionbox();
        // The fire is still out during this second, so a stage that did not remember having opened
        // would bring the box back.
        level.seconds(1);
        EXPECT_FALSE(level.box_shown());
    }
}

// Uses the box for an ordinary follow-up message first, so the event's message has to set its
// speaker on a box that has been shown and closed before.
TEST(FireEvents, AnEventMessageShowsItsSpeaker) {
    FireLevel level(Event::docks);
    level.controller().intermediatebox("The skip is full!");
    level.frames(1);
    ASSERT_TRUE(level.portrait().enabled()) << "a follow-up message keeps the speaker";
    level.writer().removemissionbox();
    level.fill();
    EXPECT_TRUE(level.box_shown());
    EXPECT_EQ(level.portrait().sprite, kPortrait);
    EXPECT_TRUE(level.portrait().enabled()) << "the event's speaker shows with its message";
}

}  // namespace
}  // namespace hh
