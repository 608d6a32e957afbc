// The hazards' playground, replayed to its end through the real binary from its recorded
// input script, with dumps at the moments that tell whether each hazard really went off,
// and whether the ship section at its right end saw its ship on the hook.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "support/dump_file.h"
#include "support/temp_dir.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

struct Replay {
    json shipped, cracked, smashed, end;  // after the tug's gate, the block's first hit, its smash, at the end
    std::string output;
};

Replay replay_preview() {
    const hh::test::TempDir folder("hazards_preview");
    const std::string& dir = folder.path();
    const fs::path script = fs::path(HH_ASSETS_DIR) / "solutions" / "Hazards_Preview.txt";
    std::ofstream(dir + "/input.txt") << hh::test::read_text_file(script.string()) << "at 6.7 dump " << dir
                                      << "/shipped.json\n"
                                      << "at 19.5 dump " << dir << "/cracked.json\n"
                                      << "at 26.5 dump " << dir << "/smashed.json\n";
    std::ostringstream cmd;
    cmd << HH_BINARY << " --headless --scene Hazards_Preview --size 1280x720 --seconds 32.5 --input " << dir
        << "/input.txt --prefs " << dir << "/prefs --dump " << dir << "/end.json >" << dir << "/out.txt 2>&1";
    const int status = std::system(cmd.str().c_str());
    Replay r;
    r.output = hh::test::read_text_file(dir + "/out.txt");
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << r.output;
    for (auto [name, into] :
         {std::pair{"shipped", &r.shipped}, {"cracked", &r.cracked}, {"smashed", &r.smashed}, {"end", &r.end}}) {
        const std::string text = hh::test::read_text_file(dir + "/" + name + ".json");
        if (!text.empty()) *into = json::parse(text);
    }
    return r;
}

const json& at(const json& dump, const std::string& path) {
    static const json none;
    const json* o = hh::test::dumped_object(dump, path);
    EXPECT_NE(o, nullptr) << "no " << path << " at t = " << dump.value("time", -1.0);
    return o ? *o : none;
}
bool present(const json& dump, const std::string& path) { return hh::test::dumped_object(dump, path) != nullptr; }
const json& controller(const json& dump) { return at(dump, "Main Camera")["components"]["game_script"]; }

TEST(HazardsPreview, ReplayedToItsEndSetsOffEveryHazard) {
    const Replay r = replay_preview();
    ASSERT_FALSE(r.shipped.is_null() || r.cracked.is_null() || r.smashed.is_null() || r.end.is_null()) << r.output;

    // The deck crane took the lifeboat on its hook and lifted it; the level controller saw
    // the hooked ship, and the gate that waits for it let the tug through.
    EXPECT_TRUE(controller(r.shipped)["shiphooked"].get<bool>());
    EXPECT_TRUE(controller(r.shipped)["shiparrowdisplayed"].get<bool>());
    EXPECT_EQ(at(r.shipped, "Container Ship Hook/body")["components"]["hook_script"]["connection"], true);
    EXPECT_GT(at(r.shipped, "Lifeboat/hull")["position"][1].get<double>(), -0.5) << "the boat hangs from the hook";
    EXPECT_FALSE(present(r.shipped, "Harbour Gate"));
    EXPECT_EQ(controller(r.shipped)["vehicleindex"], 3) << "the tug passed it";

    // The truck knocked the drum: its blast is over and, being the kind that keeps the
    // mission, left the drum hidden and out of the way.
    const json& drum = at(r.cracked, "Oil_Barrell");
    EXPECT_FALSE(drum["components"]["SpriteRenderer"]["enabled"].get<bool>());
    EXPECT_EQ(drum["components"]["RigidBody"]["kind"], "kinematic");
    EXPECT_TRUE(drum["components"]["PolygonCollider"]["is_trigger"].get<bool>());
    EXPECT_FALSE(present(r.cracked, "Oil_Barrell/explosion"));
    EXPECT_FALSE(controller(r.cracked)["explosionoccured"].get<bool>());

    // One ram cracked the block, the second smashed it.
    const json& block = at(r.cracked, "Concrete Block")["components"];
    EXPECT_EQ(block["concretesquare"]["spritenumber"], 1);
    EXPECT_EQ(block["SpriteRenderer"]["sprite"], "Sprites/Props/hazards/concrete_block_broken");
    EXPECT_FALSE(present(r.smashed, "Concrete Block"));

    // The car pushed the mine along and nothing happened: the truck is its target.
    const json& mine = at(r.smashed, "mine");
    EXPECT_GT(mine["position"][0].get<double>(), -23.0) << "the car moved it";
    EXPECT_TRUE(mine["components"]["SpriteRenderer"]["enabled"].get<bool>());
    EXPECT_FALSE(at(r.smashed, "mine/explosion")["active_self"].get<bool>());
    EXPECT_FALSE(controller(r.smashed)["explosionoccured"].get<bool>());

    // The truck set the mine off; its blast ended the mission and took the mine with it.
    EXPECT_EQ(r.end["scene"], "Hazards_Preview");
    EXPECT_FALSE(present(r.end, "mine"));
    EXPECT_TRUE(controller(r.end)["explosionoccured"].get<bool>());
    EXPECT_TRUE(at(r.end, "Canvas/Gameover Menu")["active_self"].get<bool>());
    EXPECT_EQ(r.end["timescale"], 0);
    EXPECT_TRUE(present(r.end, "Oil_Barrell")) << "the drum's blast kept it";
}

}  // namespace
