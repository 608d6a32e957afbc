// Every text a scene can show, in every language, fits its control on small, common and wide
// screens: its lines stay inside the text's rect, no word is cut over two lines, and the rect
// itself is on the screen. The texts come from the scenes themselves: each UI text as the
// scene writes it, and every per-language text field of every script (a label's own text,
// the mission box's messages, a level's intermediate and event messages). Every canvas of
// every scene scales with the screen, so that the sizes these texts fit were made for hold.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/core/scene_manager.h"
#include "engine/platform/prefs.h"
#include "engine/render/painter.h"
#include "engine/render/renderer.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/text.h"
#include "game/game_scripts.h"
#include "localisation/language.h"
#include "presentation/menu_animation.h"
#include "support/test_engine.h"

namespace fs = std::filesystem;

namespace {

constexpr const char* kMissionText = "Canvas/Mission Box/mission box/mission text";

std::vector<std::string> scene_names() {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(fs::path(HH_ASSETS_DIR) / "scenes"))
        if (e.path().extension() == ".json") names.push_back(e.path().stem().string());
    std::sort(names.begin(), names.end());
    return names;
}

bool ends_with(const std::string& s, const std::string& tail) {
    return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

// Under a scroll view the text scrolls on and off the screen on purpose.
bool scrolls(const hh::Object& o) {
    for (const hh::Object* p = &o; p; p = p->parent())
        if (p->get<hh::ScrollView>()) return true;
    return false;
}

struct Shown {
    hh::Text* text;
    std::string string;
    std::string source;  // where the string comes from, for the message
};

class TextFit : public testing::TestWithParam<std::string> {};

// The ways a text can fail to fit, at the size it is drawn at; empty when it fits.
std::string misfit(hh::Painter& painter, const hh::Text& t, hh::Vec2 screen) {
    const hh::RectTransform* rt = t.rect_transform();
    if (!rt) return {};
    const hh::Vec3 s = t.transform().lossy_scale();
    const hh::Vec2 ppu{std::fabs(s.x), std::fabs(s.y)};
    const hh::Vec2 box{rt->rect_size().x * ppu.x, rt->rect_size().y * ppu.y};
    const int px = t.drawn_pixel_size();
    const hh::FontFace face = painter.face_for(t.text, painter.font_file(t.font.path));
    const int wrap_w = t.wrap ? std::max(1, static_cast<int>(std::floor(box.x))) : 0;
    std::ostringstream why;
    int w = 0, h = 0;
    if (!painter.measure_text(t.text, face, px, wrap_w, w, h)) return "cannot be measured";
    if (w > box.x + 0.5f || h > box.y + 0.5f)
        why << "is " << w << "x" << h << " px at " << px << " px in a " << box.x << "x" << box.y << " px rect; ";
    if (t.wrap) {
        // Split by hand at spaces, so a word cut in two shows even where the layout wraps.
        std::istringstream words(t.text);
        std::string word;
        while (words >> word) {
            for (const std::string& piece : hh::unbreakable_runs(word)) {
                int ww = 0, wh = 0;
                if (painter.measure_text(piece, face, px, 0, ww, wh) && ww > wrap_w)
                    why << "breaks \"" << piece << "\" (" << ww << " px) on a " << wrap_w << " px line; ";
            }
        }
    }
    // A text laid inside its control (its rect within the parent's) stays inside the control's
    // art as drawn: an image that keeps its aspect may be narrower than its rect.
    const hh::Object* parent = t.object().parent();
    const hh::Image* art = parent ? parent->get<hh::Image>() : nullptr;
    const hh::RectTransform* prt = parent ? parent->get<hh::RectTransform>() : nullptr;
    bool inside = false;
    if (prt) {
        const hh::Rect pr = prt->screen_rect(), tr = rt->screen_rect();
        inside = tr.min.x >= pr.min.x - 1 && tr.min.y >= pr.min.y - 1 && tr.max.x <= pr.max.x + 1 &&
                 tr.max.y <= pr.max.y + 1;
    }
    if (art && art->preserve_aspect && inside && w > 0) {
        const hh::Rect drawn = art->drawn_rect();
        const hh::Transform& at = parent->transform();
        const hh::Vec2 lo = at.transform_point(drawn.min), hi = at.transform_point(drawn.max);
        // The text block, placed in its rect as the alignment places it.
        const hh::Rect tr = rt->screen_rect();
        const bool left = t.alignment.find("left") != std::string::npos, right = t.alignment.find("right") != std::string::npos;
        const float bx = left ? tr.min.x : right ? tr.max.x - w : tr.center().x - w * 0.5f;
        if (bx < std::min(lo.x, hi.x) - 1 || bx + w > std::max(lo.x, hi.x) + 1)
            why << "its " << w << " px line leaves the art of its control (" << std::min(lo.x, hi.x) << " to "
                << std::max(lo.x, hi.x) << "); ";
    }
    const hh::Rect r = rt->screen_rect();
    if (!scrolls(t.object()) && (r.min.x < -1 || r.min.y < -1 || r.max.x > screen.x + 1 || r.max.y > screen.y + 1))
        why << "its rect (" << r.min.x << ", " << r.min.y << ")-(" << r.max.x << ", " << r.max.y
            << ") leaves the screen; ";
    return why.str();
}

TEST_P(TextFit, EveryTextFitsItsControlInEveryLanguageAndSize) {
    const struct {
        int w, h;
    } sizes[] = {{800, 480}, {1280, 720}, {2400, 1080}, {3200, 1440}};
    for (const auto& size : sizes) {
        hh::EngineConfig config = hh::test::shipped_assets_config("textfit_" + GetParam());
        config.screen_width = size.w;
        config.screen_height = size.h;
        hh::Engine engine(config);
        hh::register_game_scripts(engine.registry());
        ASSERT_TRUE(engine.scenes().load_now(GetParam())) << engine.scenes().last_error();
        const hh::Vec2 screen{static_cast<float>(size.w), static_cast<float>(size.h)};
        for (int lang = 0; lang < hh::language_count; ++lang) {
            engine.prefs().set_int("language", lang);
            engine.frame(1.0f / 60.0f);
            hh::Scene& scene = engine.scene();
            // Windows that pop in are measured at the size they come to rest at.
            scene.for_each([](hh::Object& o) {
                if (auto* pop = o.get<hh::menu_animation>())
                    o.transform().set_local_scale({pop->actualscale, pop->actualscale, 1});
            });
            hh::layout_ui(scene);
            hh::Object* mission = scene.find_path(kMissionText);
            hh::Text* mission_text = mission ? mission->get<hh::Text>() : nullptr;
            const std::string word = hh::language_words[static_cast<size_t>(lang)];
            std::vector<Shown> shown;
            scene.for_each([&](hh::Object& o) {
                hh::Text* own = o.get<hh::Text>();
                bool localised = false;
                for (const auto& c : o.components()) {
                    hh::Json fields;
                    c->dump_state(fields);
                    for (const auto& [key, value] : fields.items()) {
                        if (!value.is_string() || !ends_with(key, word + "text")) continue;
                        hh::Text* target = own ? own : mission_text;
                        if (!target || value.get<std::string>().empty()) continue;
                        if (target == own) localised = true;
                        shown.push_back({target, value.get<std::string>(), o.path() + ":" + key});
                    }
                }
                // A text with no variants shows what the scene (or its script) wrote.
                if (own && !localised && !own->text.empty() && own != mission_text)
                    shown.push_back({own, own->text, o.path()});
            });
            hh::Painter& painter = engine.renderer().painter();
            for (const Shown& s : shown) {
                const std::string before = s.text->text;
                s.text->text = s.string;
                s.text->set_fit_text({});
                const std::string why = misfit(painter, *s.text, screen);
                EXPECT_TRUE(why.empty()) << GetParam() << " at " << size.w << "x" << size.h << ", " << word << ": "
                                         << s.source << " \"" << s.string << "\" " << why;
                s.text->text = before;
            }
        }
    }
}

TEST_P(TextFit, EveryCanvasScalesWithTheScreen) {
    hh::Engine engine(hh::test::shipped_assets_config("canvases_" + GetParam()));
    hh::register_game_scripts(engine.registry());
    ASSERT_TRUE(engine.scenes().load_now(GetParam())) << engine.scenes().last_error();
    engine.scene().for_each([&](hh::Object& o) {
        if (const auto* c = o.get<hh::Canvas>()) {
            EXPECT_TRUE(c->scale_with_screen) << GetParam() << ": " << o.path() << " would keep its sizes in pixels";
        }
    });
}

INSTANTIATE_TEST_SUITE_P(Scenes, TextFit, testing::ValuesIn(scene_names()),
                         [](const testing::TestParamInfo<std::string>& info) { return info.param; });

}  // namespace
