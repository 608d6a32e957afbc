// "Show me how" in a level: where it is offered, what the shown level takes as input, and how
// the player takes the level back. The shown level is the fixture "Menus_Level", whose
// solution (tests/fixtures/solutions) holds the left key. That the showing meets the frames
// of a replay and writes nothing is checked on the shipped levels with the real binary.
#include <gtest/gtest.h>

#include "engine/platform/input.h"
#include "missions/solution_showing.h"
#include "support/level_fixture.h"

namespace hh {
namespace {

using test::city_level_3;
using test::Level;

solution_showing* live_showing(Level& level) { return solution_showing::of(level.scene()); }

// The pause menu's "showme" pressed, then the click played out.
void ask_to_be_shown(Level& level) {
    level.start();
    level.controller().createpausemenu();
    level.frames(1);
    level.tap("Canvas/Pause Menu/showme");
    level.seconds(level.click_source().clip_length() + 0.1f);
}

TEST(Showing, OfferedInBothMenusOnlyForALevelWithASolution) {
    for (const bool solved : {true, false}) {
        SCOPED_TRACE(solved ? "Menus_Level has a solution" : "Test_Level has none");
        Level level(solved ? city_level_3() : test::LevelOptions{});
        level.start();
        level.controller().createpausemenu();
        EXPECT_EQ(level.shown("Canvas/Pause Menu/showme"), solved);
        level.controller().destroypausemenu();
        level.controller().explosionoccured = true;
        level.frames(1);
        EXPECT_EQ(level.shown("Canvas/Gameover Menu/showme"), solved);
        level.controller().showme();  // from the game-over menu
        level.seconds(1);
        EXPECT_EQ(level.scene().find("Showing") != nullptr, solved) << "a level without a solution shows nothing";
    }
}

TEST(Showing, TheShownLevelTakesTheSolutionsInputAndHoldsThePlayers) {
    Level level(city_level_3());
    ask_to_be_shown(level);
    ASSERT_NE(live_showing(level), nullptr);
    EXPECT_EQ(level.scene().name(), "Menus_Level");
    EXPECT_NE(level.scene().find("Level marker"), nullptr) << "the level was loaded again";
    EXPECT_TRUE(level.engine().time().fixed_frames);
    EXPECT_EQ(level.engine().time().time_scale, 1.0f);
    level.seconds(0.5f);
    EXPECT_TRUE(level.engine().input().key("left")) << "the solution's key is down";

    // The game's own input passes; the pause cannot open over a showing.
    level.controller().createpausemenu();
    EXPECT_FALSE(level.controller().pausestate);
    level.engine().input().push_pointer({PointerEvent::Kind::down, {10, 10}});  // not the device's
    level.frames(2);
    EXPECT_NE(live_showing(level), nullptr);
}

TEST(Showing, ThePlayersFirstTouchOrKeyGivesTheLevelBackFresh) {
    struct Case {
        const char* what;
        void (*act)(Input&);
    } cases[] = {
        {"a touch", [](Input& in) { in.push_pointer({PointerEvent::Kind::down, {300, 300}}); }},
        {"a key", [](Input& in) { in.key_down("space"); }},
        {"the back key", [](Input& in) { in.press_back(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Level level(city_level_3());
        level.prefs().set_int("gamecount", 4);
        ask_to_be_shown(level);
        level.seconds(0.5f);
        ASSERT_NE(live_showing(level), nullptr);
        ASSERT_TRUE(level.engine().input().key("left"));

        level.engine().input().push_pointer({PointerEvent::Kind::drag, {300, 300}});  // moving is not asking
        level.frames(2);
        ASSERT_NE(live_showing(level), nullptr);
        {
            Input::DeviceFeed device(level.engine().input());
            c.act(level.engine().input());
        }
        level.frames(3);
        EXPECT_EQ(level.scene().find("Showing"), nullptr);
        EXPECT_EQ(level.scene().name(), "Menus_Level");
        EXPECT_FALSE(level.engine().input().device_input_held());
        EXPECT_FALSE(level.engine().time().fixed_frames);
        EXPECT_FALSE(level.engine().input().key("left")) << "the solution lets go of its keys";
        EXPECT_EQ(level.prefs().get_int("gamecount"), 5) << "counted as one start, as a restart is";
    }
}

TEST(Showing, AShowingThatRunsOutHoldsItsEndThenGivesTheLevelBack) {
    Level level(city_level_3());
    ask_to_be_shown(level);
    solution_showing* showing = live_showing(level);
    ASSERT_NE(showing, nullptr);
    level.seconds(4.0f + showing->holdseconds - 0.5f);
    EXPECT_NE(live_showing(level), nullptr) << "the end stays on screen";
    level.seconds(1.0f);
    EXPECT_EQ(level.scene().find("Showing"), nullptr);
    EXPECT_FALSE(level.engine().input().device_input_held());
}

}  // namespace
}  // namespace hh
