// The mission box: typing by characters, the typing sound's switch, closing the box, taps on
// the box, pausing, the mission text again from the pause menu, intermediate messages
// against checkpoint texts, and the box's small helper scripts.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/utf8.h"
#include "support/level_fixture.h"
#include "missions/checkpoint_script.h"
#include "missions/tutorial.h"

namespace hh {
namespace {

using test::Level;

// Frames to run so that a text of n characters has surely finished typing.
int frames_to_type(size_t n) { return static_cast<int>((n + 3) * Typewriter::step_period * 60) + 2; }

// Every text the box showed, in order, one entry per change.
std::vector<std::string> watch_typing(Level& s, int frames) {
    // The list starts with the text shown at the time of the call, so it is never empty and back()
    // below is valid. A caller therefore sees the state before typing as the first entry.
    std::vector<std::string> shown{s.mission_text().text};
    for (int f = 0; f < frames; ++f) {
        s.frames(1);
        // The text is read once a frame. Two typing steps within a single frame would leave one
        // entry, so the list matches the steps as long as a step lasts at least a frame.
        if (s.mission_text().text != shown.back()) shown.push_back(s.mission_text().text);
    }
    return shown;
}

TEST(MissionBox, TypesOneCharacterPerStepAndNeverSplitsOne) {
    struct Case {
        const char* what;
        std::string message;
    };
    const Case cases[] = {
        {"plain letters", "Go!"},
        {"accents and CJK: several bytes per character", "Olá, 日本へ"},
        {"Hangul and an emoji outside the 16-bit range", "가자 🚒"},
        {"empty message", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Level s;
        s.start();
        // The panel must be visible beforehand, or finding it hidden after typing would say
        // nothing.
        ASSERT_TRUE(s.panel_shown());
        s.open_mission_box(c.message);
        // Counted in characters, not bytes: é is two bytes and a CJK character three, yet each
        // takes one typing step.
        const size_t n = utf8::length(c.message);
        const auto shown = watch_typing(s, frames_to_type(n));

        // The first step shows nothing, each later one a character more, n + 1 in all.
        EXPECT_EQ(s.writer().i, static_cast<int>(n) + 1);
        std::vector<std::string> expected;
        // For "Go!" this gives the empty text, "G", "Go" and "Go!". The empty text is also what
        // the box held before typing, so the first step adds no entry of its own. An empty message
        // leaves just that one entry.
        for (size_t k = 0; k <= n; ++k) expected.emplace_back(utf8::prefix(c.message, k));
        EXPECT_EQ(shown, expected);
        EXPECT_EQ(s.mission_text().text, c.message);
        // Typing hides the control panel, even for an empty message; the box waits open.
        EXPECT_FALSE(s.panel_shown());
        EXPECT_TRUE(s.box_shown());
    }
}

TEST(MissionBox, NewMessageWhileTypingGoesOnAtTheSamePosition) {
    Level s;
    s.start();
    s.open_mission_box("abcdef");
    while (s.mission_text().text != "ab") s.frames(1);
    // Only the text is replaced; i is left alone. With "ab" shown, i is 3, so the next step shows
    // three characters of the new text, "UVW", and nothing is typed again from the start.
    s.writer().DisplayText = "UVWXYZ";
    const auto shown = watch_typing(s, frames_to_type(6));
    EXPECT_EQ(shown, (std::vector<std::string>{"ab", "UVW", "UVWX", "UVWXY", "UVWXYZ"}));

    // A new opening (i back to 0) starts over; a longer UTF-8 text may now come in at a
    // position that falls inside a character of bytes but not of characters.
    s.open_mission_box("ééééé");
    while (s.writer().i < 3) s.frames(1);
    // A position of 3 means two characters have been shown, here four bytes. Cutting by bytes
    // would have ended in the middle of the second é.
    EXPECT_EQ(s.mission_text().text, "éé");
}

TEST(MissionBox, SoundSwitchMutesTypingButKeepsItsPace) {
    // One list of typing positions for each switch setting, read after every frame. Equal lists
    // mean equal timing frame by frame, not merely the same end.
    std::vector<std::vector<int>> pace;
    for (int soundstatus : {0, 1}) {
        SCOPED_TRACE(soundstatus);
        Level s;
        s.prefs().set_int("soundstatus", soundstatus);
        s.start();
        s.open_mission_box("typing along");
        std::vector<int> steps;
        for (int f = 0; f < frames_to_type(12); ++f) {
            s.frames(1);
            steps.push_back(s.writer().i);
            // Checked on every frame, because a mute that came late would let the first strokes be
            // heard.
            ASSERT_EQ(s.at("Canvas/Mission Box/mission box/mission text").get<AudioSource>()->mute(),
                      soundstatus != 0);
        }
        pace.push_back(steps);
    }
    EXPECT_EQ(pace[0], pace[1]);
    // "typing along" has 12 characters, and the first step shows nothing, so the position ends at
    // 13.
    EXPECT_EQ(pace[1].back(), 13);
}

TEST(MissionBox, ClosingEmptiesTheTextBringsBackThePanelAndHidesTheBox) {
    Level s;
    s.start();
    s.open_mission_box("Drive to the flag");
    s.frames(frames_to_type(17));
    ASSERT_FALSE(s.panel_shown());
    // Kept in order to show that closing does not rewind the position. Whoever opens the box again
    // has to set i back to 0 itself.
    const int i = s.writer().i;

    s.writer().removemissionbox();
    EXPECT_EQ(s.mission_text().text, "");
    // The text and the panel change within the call, while the box itself goes one frame later,
    // when the cleared displaymissionbox is acted on.
    EXPECT_TRUE(s.panel_shown());
    EXPECT_FALSE(s.writer().displaymissionbox);
    s.frames(1);
    EXPECT_FALSE(s.box_shown());
    EXPECT_EQ(s.writer().i, i);
    // Nothing types on: the panel stays.
    s.seconds(1);
    EXPECT_TRUE(s.panel_shown());
    EXPECT_EQ(s.mission_text().text, "");
}

TEST(MissionBox, ATapFinishesTheTypingAndASecondTapClosesTheBox) {
    Level s;
    s.start();
    const std::string message = "Lift the crate onto the marker, then drive the car through the gate.";
    s.open_mission_box(message);
    s.frames(6);
    // The typing must still be under way here. If the message were already whole, the tap would
    // close the box instead of finishing the text.
    ASSERT_LT(s.mission_text().text.size(), message.size());

    s.tap("Canvas/Mission Box/mission box");
    EXPECT_EQ(s.mission_text().text, message);
    EXPECT_TRUE(s.box_shown());
    EXPECT_FALSE(s.panel_shown());
    // The tap must also stop the typing. If it merely filled in the text, the next step would
    // replace it with a shorter piece.
    s.seconds(1);  // nothing types over the whole message
    EXPECT_EQ(s.mission_text().text, message);

    s.tap("Canvas/Mission Box/mission box");
    EXPECT_FALSE(s.box_shown());
    EXPECT_TRUE(s.panel_shown());

    // The close button over the box still closes at once, typing or not.
    s.open_mission_box(message);
    s.frames(6);
    s.tap("Canvas/Mission Box/mission box/close");
    EXPECT_FALSE(s.box_shown());
    EXPECT_TRUE(s.panel_shown());
}

TEST(MissionBox, ThePauseMenuShowsTheLastMessageAgainWhole) {
    Level s;
    // Has to be set before start(), because the opening message is chosen by language when the
    // level begins.
    s.writer().englishtext = "Bring the crate to the marker.";  // the opening text
    s.start();  // the opening text is closed
    ASSERT_FALSE(s.box_shown());

    s.controller().createpausemenu();
    s.frames(1);
    // The button both resumes the level and opens the box, so the checks below cover the menu, the
    // pause flag and the time scale as well as the message.
    s.tap("Canvas/Pause Menu/mission");
    EXPECT_FALSE(s.shown("Canvas/Pause Menu"));
    EXPECT_FALSE(s.controller().pausestate);
    EXPECT_EQ(s.engine().time().time_scale, 1.0f);
    EXPECT_TRUE(s.box_shown());
    // No typing time has passed since the tap, so the message must have been put in whole.
    EXPECT_EQ(s.mission_text().text, "Bring the crate to the marker.");
    EXPECT_FALSE(s.panel_shown());

    s.tap("Canvas/Mission Box/mission box");  // already whole: the tap closes it
    EXPECT_FALSE(s.box_shown());
    EXPECT_TRUE(s.panel_shown());

    // A later message is the one shown again.
    s.controller().intermediatebox("Now switch to the car.");
    s.frames(frames_to_type(22));
    s.writer().removemissionbox();
    s.controller().createpausemenu();
    // This time the method behind the button is called directly. The message was closed before the
    // pause, so it has to come from what the controller remembers and not from an open box.
    s.controller().showmissiontext();
    s.frames(1);
    EXPECT_EQ(s.mission_text().text, "Now switch to the car.");
}

TEST(MissionBox, PauseHidesAnOpenBoxAndResumeShowsItWhereTypingStood) {
    Level s;
    game_script& g = s.start();
    s.open_mission_box("a long message to type");
    while (s.writer().i < 5) s.frames(1);
    // The flag and the time scale are set by hand, without opening a menu, so the box must react
    // to the paused state itself.
    g.pausestate = true;
    s.t.engine.time().time_scale = 0;
    s.frames(30);
    EXPECT_FALSE(s.box_shown());
    EXPECT_EQ(s.writer().i, 5);
    // Position 5 means four characters shown, the blank included. Both must be unchanged after 30
    // frozen frames, or typing would have gone on behind the menu.
    EXPECT_EQ(s.mission_text().text, "a lo");

    g.pausestate = false;
    s.t.engine.time().time_scale = 1;
    s.frames(1);
    EXPECT_TRUE(s.box_shown());
    s.frames(frames_to_type(22));
    EXPECT_EQ(s.mission_text().text, "a long message to type");
}

TEST(MissionBox, IntermediateMessagesKeepTheSpeakersPortraitAndPlace) {
    Level s;
    // The text starts at a height of 12. Messages with a portrait keep its x of -40 and set y to
    // 0, so both the kept part and the changed part can be seen below.
    s.at("Canvas/Mission Box/mission box/mission text").get<RectTransform>()->set_anchored_position({-40, 12});
    Object& cp = s.scene().create("checkpoint");
    cp.add<checkpoint_script>([](checkpoint_script& c) {
        c.englishtext = "Bring the crate";
        c.character = SpriteRef{"Sprites/GUI/mayor"};
    });
    game_script& g = s.controller();
    // The list is filled before start(), and the checkpoint's index in it, 0, is what
    // movetonextcheckpoint gets further down.
    g.checkpoints = {&cp};
    s.start();
    ASSERT_FLOAT_EQ(g.anchoredtextxposition, -40);

    g.intermediatebox("Fire is out!");
    EXPECT_TRUE(s.box_shown());
    EXPECT_EQ(s.writer().DisplayText, "Fire is out!");
    // The new message must begin typing from the start, so opening sets the position back to 0.
    EXPECT_EQ(s.writer().i, 0);
    EXPECT_TRUE(s.portrait().enabled());
    EXPECT_EQ(s.mission_text().alignment, "upper_left");
    EXPECT_EQ(s.at("Canvas/Mission Box/mission box/mission text").get<RectTransform>()->anchored_position(),
              (Vec2{-40, 0}));
    s.frames(frames_to_type(12));
    EXPECT_EQ(s.mission_text().text, "Fire is out!");

    g.movetonextcheckpoint(0);
    // The checkpoint was not marked visible and therefore hid itself on creation; moving on to it
    // is what shows it.
    EXPECT_TRUE(cp.active_self());
    EXPECT_EQ(s.writer().DisplayText, "Bring the crate");
    EXPECT_EQ(s.writer().i, 0);
    EXPECT_TRUE(s.portrait().enabled());
    // The portrait now comes from the checkpoint's own character, while the intermediate message
    // before it kept whatever speaker was there.
    EXPECT_EQ(s.portrait().sprite.path, "Sprites/GUI/mayor");
    EXPECT_EQ(s.mission_text().alignment, "upper_left");
    EXPECT_EQ(s.at("Canvas/Mission Box/mission box/mission text").get<RectTransform>()->anchored_position(),
              (Vec2{-40, 0}));
}

TEST(MissionBox, OpeningTextFollowsTheLanguage) {
    struct Case {
        int language;
        std::string expected;
    };
    // 0 to 7 each select a text of their own. 8 and -1 lie outside that range on either side and
    // must leave the text set in the scene.
    const Case cases[] = {{0, "en"}, {1, "pt"}, {2, "es"}, {3, "de"}, {4, "id"}, {5, "ru"}, {6, "ko"}, {7, "ja"},
                          {8, "scene"}, {-1, "scene"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.language);
        Level s;
        s.prefs().set_int("language", c.language);
        Typewriter& w = s.writer();
        w.DisplayText = "scene";
        w.englishtext = "en", w.portugesetext = "pt", w.spanishtext = "es", w.germantext = "de";
        w.indonesiantext = "id", w.russiantext = "ru", w.koreantext = "ko", w.japanesetext = "ja";
        // start() is not called here, since it would close the opening text that this test wants
        // to read. Five characters cover "scene", the longest of the texts.
        s.frames(frames_to_type(5));
        EXPECT_TRUE(s.box_shown());
        EXPECT_EQ(s.mission_text().text, c.expected);
    }
}

TEST(MissionBox, ResizedOnCreation) {
    Level s;
    Text& before = s.mission_text();
    // All values are moved away from the expected ones first, so the numbers checked below must
    // have been set when the box was created.
    before.font_size = 30;
    before.best_fit = false;
    before.max_size = before.min_size = 30;
    s.start();
    EXPECT_EQ(s.at("Canvas/Mission Box").transform().local_scale(), (Vec3{1.2f, 1.2f, 1}));
    const Text& t = s.mission_text();
    EXPECT_EQ(t.font_size, 15);
    EXPECT_TRUE(t.best_fit);
    EXPECT_EQ(t.max_size, 15);
    EXPECT_EQ(t.min_size, 10);
}

TEST(MissionBox, DismissedTutorialStartsThePersonalArrow) {
    Level s;
    game_script& g = s.controller();
    // The direction is stored as false so that it can be told from true when the arrow takes it
    // over at the end.
    g.personaldirection = false;
    s.start();
    Object& overlay = s.scene().create("tutorial overlay");
    tutorial& tut = overlay.add<tutorial>();
    s.frames(1);
    // The level has run a frame with the tutorial still up, and the arrow must wait until it is
    // dismissed.
    EXPECT_FALSE(s.hint_arrow().active);

    tut.destroyself();
    s.frames(1);
    // The overlay goes with the script that was told to remove itself, and the arrow starts by the
    // same frame.
    EXPECT_EQ(s.scene().find("tutorial overlay"), nullptr);
    EXPECT_TRUE(g.personalarrowdisplayed);
    EXPECT_TRUE(s.hint_arrow().active);
    EXPECT_FALSE(s.hint_arrow().direction);
}

}  // namespace
}  // namespace hh
