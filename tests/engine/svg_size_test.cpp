// An SVG's size read from its text is the size the rasteriser gives it.
#include <gtest/gtest.h>

#include <SDL_image.h>

#include <filesystem>

#include "engine/render/svg_size.h"
#include "support/files.h"

namespace {

TEST(SvgSize, ReadsTheRootsWidthAndHeightOrItsViewBox) {
    struct Case {
        const char* text;
        std::optional<hh::Vec2> size;
    };
    const Case cases[] = {
        {R"(<svg xmlns="http://www.w3.org/2000/svg" width="512" height="256">)", hh::Vec2{512, 256}},
        {R"(<?xml version="1.0"?><svg width='10.2px' height = "3"><rect stroke-width="9"/></svg>)", hh::Vec2{11, 3}},
        {R"(<svg viewBox="0 0 40 20">)", hh::Vec2{40, 20}},
        {R"(<svg width="80" viewBox="0,0,40,20">)", hh::Vec2{80, 40}},
        {R"(<svg stroke-width="4" viewBox="0 0 40 20">)", hh::Vec2{40, 20}},
        {R"(<svg width="50%" height="20">)", std::nullopt},
        {R"(<svg width="10mm" height="20mm">)", std::nullopt},
        {R"(<svg>)", std::nullopt},
        {R"(<svgx width="1" height="1">)", std::nullopt},
        {R"(<svg width="0" height="5">)", std::nullopt},
        {"not an image", std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(hh::svg_declared_size(c.text), c.size) << c.text;
}

TEST(SvgSize, EveryShippedSvgReadsAsItRasterises) {
    int checked = 0;
    for (const auto& e : std::filesystem::recursive_directory_iterator(HH_ASSETS_DIR)) {
        if (e.path().extension() != ".svg") continue;
        SDL_Surface* s = IMG_Load(e.path().c_str());
        ASSERT_NE(s, nullptr) << e.path();
        const auto declared = hh::svg_declared_size(hh::test::read_text_file(e.path().string()));
        EXPECT_EQ(declared, (hh::Vec2{static_cast<float>(s->w), static_cast<float>(s->h)})) << e.path();
        SDL_FreeSurface(s);
        ++checked;
    }
    EXPECT_GT(checked, 100);
}

}  // namespace
