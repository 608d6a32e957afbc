// The keyboard on desktop: the player's key map in keys.json, and the hints that name the
// keys of the current vehicle's controls, from the bindings in use.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "engine/ui/key_controls.h"
#include "level/key_hints.h"
#include "support/files.h"
#include "support/level_fixture.h"

namespace hh {
namespace {

using test::Level;
using test::LevelOptions;

// The crane comes first, so it is the vehicle in use when the level starts, and one
// switchvehicle() moves on to the car. With two vehicles a second switch returns to the crane,
// which the tests on kinds already seen rely on.
LevelOptions crane_and_car() {
    return LevelOptions{.vehicles = {"Tower Crane", "Car"}, .controller = {{"xmin", -1000}, {"xmax", 1000}}};
}

// Both scripts sit on the same Canvas object. The result is dereferenced unchecked, so these
// helpers need a level whose Canvas carries them.
key_hints& hints(Level& level) { return *level.at("Canvas").get<key_hints>(); }
KeyControls& bindings(Level& level) { return *level.at("Canvas").get<KeyControls>(); }

// The keys bound to a panel control, in binding order.
std::vector<std::string> keys_of(Level& level, const std::string& control) {
    std::vector<std::string> out;
    // keys and targets are parallel lists: keys[i] works targets[i]. A control with several keys
    // has several entries, and the loop stops at the shorter list.
    const KeyControls& k = bindings(level);
    Object* target = level.scene().find_path("Canvas/Control button/" + control);
    for (size_t i = 0; i < k.keys.size() && i < k.targets.size(); ++i)
        if (k.targets[i] == target) out.push_back(k.keys[i]);
    return out;
}

void write_key_map(Level& level, const std::string& text) {
    // The stream is a temporary, so the file is flushed and closed by the end of this statement,
    // before the level can read it.
    std::ofstream(level.prefs().dir() + "/keys.json") << text;
}

bool row_shown(Level& level, const std::string& row) { return level.shown("Canvas/Key Hints/" + row); }

TEST(KeyMap, EntriesReplaceTheKeyboardKeysOfTheirControlsAndTheHintsFollow) {
    Level level(crane_and_car());
    // Written before start(), so the map is in place when the level begins. Each entry has a
    // different form: a list with an upper-case key, a bare string, a number where a key name
    // belongs, and a control that does not exist.
    write_key_map(level, R"({"jointhook": ["H"], "stick_up": "i", "Left": [3], "Nowhere": ["x"]})");
    level.start();

    // The keyboard key is replaced and stored in lower case, while the hint below shows it as "H".
    // The pad key keeps its place in front.
    EXPECT_EQ(keys_of(level, "jointhook"), (std::vector<std::string>{"pad_a", "h"})) << "the controller's key stays";
    EXPECT_EQ(bindings(level).stick_up, (std::vector<std::string>{"i", "stick_up"}));
    EXPECT_EQ(keys_of(level, "Left"), (std::vector<std::string>{"left", "pad_dpleft"})) << "a bad entry changes nothing";
    EXPECT_EQ(hints(level).row_keys("hook"), "H");
    EXPECT_EQ(hints(level).row_keys("stick"), "I A S D");
    // Pad keys are left out of the hint: Left is bound to "left" and "pad_dpleft", yet one arrow
    // shows. A slash parts the two directions, a comma the keys of one direction.
    EXPECT_EQ(hints(level).row_keys("drive"), "← / →");
    EXPECT_EQ(hints(level).row_keys("joint3"), "↑, R / ↓, F");
}

TEST(KeyMap, ADamagedFileKeepsTheGameKeysAndAMissingOneIsWrittenWithThem) {
    {
        Level level(crane_and_car());
        write_key_map(level, "{\"jointhook\": [\"h\"");  // cut off
        level.start();
        EXPECT_EQ(hints(level).row_keys("hook"), "Space");
    }
    Level level(crane_and_car());
    level.start();
    const std::string written = test::read_text_file(level.prefs().dir() + "/keys.json");
    const Json map = Json::parse(written);
    // The written map holds keyboard keys alone: jointhook is also bound to pad_a, which does not
    // appear here.
    EXPECT_EQ(map["jointhook"], Json::array({"space"}));
    EXPECT_EQ(map["stick_left"], Json::array({"a"}));
    EXPECT_EQ(map["joint3Up"], Json::array({"up", "r"}));
}

TEST(KeyHints, EachKindsKeysShowTheFirstTimeItIsCurrentWithItsPanel) {
    // Declared outside the block so that the saved values outlive the first level.
    std::map<std::string, int> kept;
    {
        Level level(crane_and_car());
        level.frames(2);
        EXPECT_FALSE(level.shown("Canvas/Key Hints")) << "not under the opening message";
        level.writer().removemissionbox();
        level.frames(2);
        ASSERT_TRUE(level.shown("Canvas/Key Hints"));
        // The tower crane has no drive buttons; its joystick, up/down, hook and switch show.
        EXPECT_FALSE(row_shown(level, "drive"));
        for (const char* row : {"stick", "joint3", "hook", "switch"}) EXPECT_TRUE(row_shown(level, row)) << row;
        EXPECT_EQ(level.at("Canvas/Key Hints/stick/keys").get<Text>()->text, "W A S D");
        // The kind is marked as seen while its hints are still up, not when their time runs out.
        EXPECT_EQ(level.prefs().get_int("hinted_Tower Crane"), 1);

        level.seconds(hints(level).showseconds + 0.1f);
        EXPECT_FALSE(level.shown("Canvas/Key Hints"));

        level.controller().switchvehicle();  // the car: a kind not seen yet
        level.frames(2);
        ASSERT_TRUE(level.shown("Canvas/Key Hints"));
        EXPECT_TRUE(row_shown(level, "drive"));
        level.seconds(hints(level).showseconds + 0.1f);
        level.controller().switchvehicle();  // back to the crane: seen
        level.frames(2);
        EXPECT_FALSE(level.shown("Canvas/Key Hints"));

        kept = level.prefs().all();
    }
    // Remembered across levels.
    Level next(crane_and_car());
    // The saved values go in before start(), so the new level begins with both kinds marked as
    // seen.
    for (const auto& [k, v] : kept) next.prefs().set_int(k, v);
    next.start();
    next.frames(2);
    EXPECT_FALSE(next.shown("Canvas/Key Hints"));
}

TEST(KeyHints, SwitchingToAKindAlreadyHintedTakesDownTheHintsOfTheOneBefore) {
    Level level(crane_and_car());
    level.frames(2);
    level.writer().removemissionbox();
    level.frames(2);
    // Lets the crane's own hints run out first, so that the hints seen after the switch belong to
    // the car.
    level.seconds(hints(level).showseconds + 0.1f);
    level.controller().switchvehicle();  // the car, hinted now
    level.frames(2);
    ASSERT_TRUE(row_shown(level, "drive"));
    level.seconds(1);
    level.controller().switchvehicle();  // back to the crane before the car's time is up
    level.frames(2);
    EXPECT_FALSE(level.shown("Canvas/Key Hints")) << "the car's drive keys do not work the crane";
}

TEST(KeyHints, AMessageOpeningOverTheHintsHidesThemUntilItCloses) {
    Level level(crane_and_car());
    level.frames(2);
    level.writer().removemissionbox();
    level.frames(2);
    ASSERT_TRUE(level.shown("Canvas/Key Hints"));
    level.seconds(1);
    level.controller().intermediatebox("Gate one!");  // as a gate's message opens
    level.frames(1);
    EXPECT_FALSE(level.shown("Canvas/Key Hints"));
    // Longer than the hints' whole time. If their clock ran on behind the message, nothing would
    // be left to show after it closes.
    level.seconds(hints(level).showseconds + 1);  // however long the player reads
    level.writer().removemissionbox();
    level.frames(1);
    EXPECT_TRUE(level.shown("Canvas/Key Hints")) << "back for the rest of their time";
    // One second was used before the message, so this wait completes showseconds in total. A clock
    // restarted by the message would still have about a second to go here.
    level.seconds(hints(level).showseconds - 1);
    EXPECT_FALSE(level.shown("Canvas/Key Hints"));
}

TEST(KeyHints, F1ShowsEveryRowUntilF1Again) {
    Level level(crane_and_car());
    // With the crane marked as seen, no hints open by themselves, so what shows later comes from
    // F1.
    level.prefs().set_int("hinted_Tower Crane", 1);
    level.start();
    ASSERT_FALSE(level.shown("Canvas/Key Hints"));

    level.engine().input().key_down("f1");
    level.frames(1);
    // The release makes the next key_down a new press; without it the key would still be held from
    // the first one.
    level.engine().input().key_up("f1");
    level.frames(1);
    ASSERT_TRUE(level.shown("Canvas/Key Hints"));
    // This includes the drive row, which the crane's own hints leave out because it has no drive
    // buttons.
    for (const char* row : key_hints::rows) EXPECT_TRUE(row_shown(level, row)) << row;
    EXPECT_FALSE(row_shown(level, "all")) << "the footer names F1, already pressed";
    level.seconds(hints(level).showseconds + 1);
    EXPECT_TRUE(level.shown("Canvas/Key Hints")) << "stays until F1 again";

    level.engine().input().key_down("f1");
    level.frames(1);
    EXPECT_FALSE(level.shown("Canvas/Key Hints"));
}

}  // namespace
}  // namespace hh
