// Every scene shipped under assets/scenes loads headless without a content error, and a bad
// one fails only its own check.
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "engine/core/resources.h"
#include "engine/core/scene.h"
#include "engine/core/scene_manager.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/image.h"
#include "game/game_scripts.h"
#include "support/test_engine.h"

namespace {

std::vector<std::string> shipped_scenes() {
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(std::filesystem::path(HH_ASSETS_DIR) / "scenes"))
        if (e.path().extension() == ".json") names.push_back(e.path().stem().string());
    std::sort(names.begin(), names.end());
    return names;
}

// Loads a scene over the asset roots (empty: the game's own), runs a frame and looks up every
// sprite it names. A scene that does not load ends the check there, and only there.
void load_and_run(const std::vector<std::string>& roots, const std::string& scene) {
    hh::EngineConfig config = hh::test::shipped_assets_config("scenes_load");
    config.asset_roots = roots;
    hh::Engine engine(config);
    hh::register_game_scripts(engine.registry());

    std::vector<std::string> errors;
    engine.scenes().on_error = [&](const hh::ContentError& e) { errors.push_back(e.what()); };
    ASSERT_TRUE(engine.scenes().load_now(scene)) << engine.scenes().last_error();
    engine.frame(1.0f / 60.0f);
    EXPECT_TRUE(errors.empty()) << errors.front();

    // A missing sprite only shows as a blank at draw time, so look every reference up here.
    std::vector<std::string> missing;
    auto check = [&](const hh::Object& o, const hh::SpriteRef& s) {
        if (!s.empty() && !engine.resources().find(s.path, {".svg", ".png"}))
            missing.push_back(o.name() + ": " + s.path);
    };
    engine.scene().for_each([&](hh::Object& o) {
        for (auto* i : o.get_all<hh::Image>()) check(o, i->sprite);
        for (auto* r : o.get_all<hh::SpriteRenderer>()) check(o, r->sprite);
    });
    EXPECT_TRUE(missing.empty()) << missing.size() << " missing, first " << missing.front();
}

class ShippedScene : public testing::TestWithParam<std::string> {};

TEST_P(ShippedScene, LoadsAndRunsAFrameWithoutContentErrors) { load_and_run({}, GetParam()); }

// A bad scene fails its own check and leaves the process, and the scenes after it, running.
TEST(SceneCheck, ABadSceneFailsItsCheckWithoutEndingTheRun) {
    EXPECT_FATAL_FAILURE(load_and_run({HH_TEST_FIXTURES, HH_ASSETS_DIR, HH_GENERATED_DIR}, "Bad_Syntax"),
                         "scenes/Bad_Syntax.json");
}

INSTANTIATE_TEST_SUITE_P(Content, ShippedScene, testing::ValuesIn(shipped_scenes()),
                         [](const testing::TestParamInfo<std::string>& info) {
                             std::string n = info.param;
                             for (char& c : n)
                                 if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
                             return n;
                         });

}  // namespace
