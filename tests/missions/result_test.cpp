// The result of a win: the play time and its stars, the best result per level in the
// preference store, and what the mission-successful menu shows of them.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "engine/ui/text.h"
#include "presentation/star_reveal.h"
#include "support/level_fixture.h"

namespace hh {
namespace {

using test::city_level_3;
using test::Level;

constexpr const char* kResult = "Canvas/Mission Successful Menu/result";

std::string shown_text(Level& level, const std::string& path) { return level.at(path).get<Text>()->text; }

TEST(Result, StarsByTimeAgainstTheLevelsBands) {
    struct Case {
        float three, two;
        int tenths, stars;
    } cases[] = {
        {30, 60, 1, 3},   {30, 60, 300, 3}, {30, 60, 301, 2}, {30, 60, 600, 2}, {30, 60, 601, 1},
        {30, 0, 300, 3},  {30, 0, 301, 1},  // no two-star band: slower is one
        {0, 0, 99999, 3},  // a level without bands rates every win three
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.three) + "/" + std::to_string(c.two) + " at " + std::to_string(c.tenths));
        Level level(city_level_3({{"threestartime", c.three}, {"twostartime", c.two}}));
        EXPECT_EQ(level.controller().ratestars(c.tenths), c.stars);
    }
}

TEST(Result, PlayTimeCountsOnlyWhileInControl) {
    Level level(city_level_3({{"threestartime", 2}, {"twostartime", 3.5f}}));
    level.start();
    level.seconds(1.0f);
    level.controller().createpausemenu();
    level.seconds(5.0f);
    level.controller().destroypausemenu();
    level.open_mission_box("Now drive on.");
    level.seconds(5.0f);
    level.writer().removemissionbox();
    level.seconds(2.0f);
    level.controller().createpmissionsuccessfulmenu();

    // About three seconds of play (the frames around the box and the menu are a frame each).
    EXPECT_NEAR(level.controller().resulttenths, 30, 1);
    EXPECT_EQ(level.controller().resultstars, 2);
    const std::string shown = shown_text(level, std::string(kResult) + "/time/value");
    EXPECT_EQ(shown.substr(0, 3), "0:0") << shown;
    EXPECT_EQ(shown_text(level, std::string(kResult) + "/best/value"), shown);
}

TEST(Result, TheStoreKeepsTheBestStarsAndTimeOfEachLevel) {
    // Wins in one level, one after another: (tenths played) -> stored stars and best time.
    struct Win {
        int tenths;
        int stars, best;
    } wins[] = {{500, 2, 500}, {250, 3, 250}, {700, 3, 250}, {260, 3, 250}};
    std::map<std::string, int> kept;
    for (const Win& w : wins) {
        SCOPED_TRACE(w.tenths);
        Level level(city_level_3({{"threestartime", 30}, {"twostartime", 60}}));
        for (const auto& [k, v] : kept) level.prefs().set_int(k, v);
        level.start();
        level.controller().playtime = w.tenths / 10.0f;
        level.controller().createpmissionsuccessfulmenu();
        level.controller().createpmissionsuccessfulmenu();  // a second call rates nothing again
        EXPECT_EQ(level.prefs().get_int("stars_Menus_Level"), w.stars);
        EXPECT_EQ(level.prefs().get_int("best_Menus_Level"), w.best);
        kept = level.prefs().all();
    }
}

TEST(Result, StarsLandOneAfterAnotherInRealTimeWithASound) {
    Level level(city_level_3({{"threestartime", 30}, {"twostartime", 60}}));
    level.start();
    level.controller().playtime = 40;  // two stars
    level.controller().createpmissionsuccessfulmenu();
    ASSERT_EQ(level.engine().time().time_scale, 0.0f);  // the menu freezes the level
    const std::string stars = std::string(kResult) + "/stars";
    auto& reveal = *level.at(stars).get<star_reveal>();
    auto filled = [&](int k) { return level.shown(stars + "/" + std::to_string(k) + "/fill"); };
    EXPECT_EQ(reveal.landed(), 0);
    EXPECT_FALSE(filled(1));

    level.seconds(reveal.interval + 0.05f);
    EXPECT_EQ(reveal.landed(), 1);
    EXPECT_TRUE(filled(1));
    EXPECT_TRUE(level.at(stars).get<AudioSource>()->is_playing());
    level.seconds(3.0f);
    EXPECT_EQ(reveal.landed(), 2);
    EXPECT_TRUE(filled(2));
    EXPECT_FALSE(filled(3));
    EXPECT_FLOAT_EQ(level.at(stars + "/2/fill").transform().local_scale().x, 1.0f) << "settled after its pop";
}

}  // namespace
}  // namespace hh
