// The mission box's portraits: a level that overrides the sprite of the box's "character"
// image, as Templates/Level's comment on "Mission Box" says, shows that portrait beside its
// opening text, drawn whole with the face every portrait shares (the foreman's).
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "engine/core/engine.h"
#include "engine/core/loader.h"
#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/core/scene_manager.h"
#include "engine/render/renderer.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "game/game_scripts.h"
#include "support/param_name.h"
#include "support/test_engine.h"

namespace {

const char* const kPortraits[] = {"Sprites/GUI/character_foreman", "Sprites/Portraits/firefighter",
                                  "Sprites/Portraits/police_officer", "Sprites/Portraits/harbour_master",
                                  "Sprites/Portraits/scientist"};
constexpr const char* kCharacter = "Canvas/Mission Box/mission box/character";

bool near(hh::Rgba8 p, int r, int g, int b) {
    constexpr int tolerance = 24;
    return std::abs(p.r - r) <= tolerance && std::abs(p.g - g) <= tolerance && std::abs(p.b - b) <= tolerance;
}

class Portrait : public testing::TestWithParam<const char*> {};

TEST_P(Portrait, ALevelChoosesItForTheMissionBoxAndItIsDrawnThere) {
    hh::EngineConfig config = hh::test::shipped_assets_config("portraits");
    config.screen_width = 1280;
    config.screen_height = 720;
    hh::Engine engine(config);
    hh::register_game_scripts(engine.registry());
    const hh::Json level = {{"objects", {{{"include", "Templates/Level"},
                                          {"overrides", {{{"path", kCharacter},
                                                          {"type", "Image"},
                                                          {"fields", {{"sprite", GetParam()}}}}}}}}}};
    try {
        engine.scenes().set_active(
            hh::build_scene(hh::PreparedScene{"Portrait_Level", "", level}, engine.registry(), engine.resources()));
    } catch (const hh::ContentError& e) {
        FAIL() << e.what();
    }
    for (int f = 0; f < 3; ++f) engine.frame(1.0f / 60.0f);
    engine.render();

    hh::Object* character = engine.scene().find_path(kCharacter);
    ASSERT_NE(character, nullptr);
    ASSERT_TRUE(character->active());
    EXPECT_EQ(character->get<hh::Image>()->sprite.path, GetParam());
    const hh::Rect r = character->get<hh::RectTransform>()->screen_rect();
    const hh::Vec2 c = (r.min + r.max) * 0.5f;
    hh::Renderer& screen = engine.renderer();
    // The nose at the centre and the dark outline ring at the rim (4.5 % in from the rect's
    // side: the middle of the 8-px ring of the 256-px art).
    const float w = r.max.x - r.min.x;
    EXPECT_TRUE(near(screen.pixel(int(c.x), int(c.y)), 0xe8, 0x8f, 0x62)) << "the nose";
    EXPECT_TRUE(near(screen.pixel(int(r.min.x + w * 0.045f), int(c.y)), 0x1d, 0x27, 0x33)) << "the ring";

}

INSTANTIATE_TEST_SUITE_P(Content, Portrait, testing::ValuesIn(kPortraits),
                         [](const testing::TestParamInfo<const char*>& i) { return hh::test::param_name(i.param); });

}  // namespace
