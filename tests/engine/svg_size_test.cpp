// An SVG's size read from its text is the size the rasteriser gives it, and a piece of an SVG
// rasterises as that piece of the whole raster.
#include <gtest/gtest.h>

#include <SDL_image.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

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

SDL_Surface* rasterise(const std::string& text, int w, int h) {
    SDL_RWops* rw = SDL_RWFromConstMem(text.data(), static_cast<int>(text.size()));
    SDL_Surface* s = IMG_LoadSizedSVG_RW(rw, w, h);
    SDL_RWclose(rw);
    return s;
}

TEST(SvgPieces, OnlyARootOfKnownSizeAndProportionsIsCut) {
    const struct {
        const char* text;
        bool cut;
    } cases[] = {
        {R"(<svg width="40" height="20" viewBox="0 0 40 20"><rect width="9" height="9"/></svg>)", true},
        {R"(<svg width="80" height="40" viewBox="-5 5 40 20"/>)", true},
        {R"(<svg width="40" height="20">)", true},
        {R"(<svg width="40" height="20" viewBox="0 0 20 20">)", false},  // centred in its box
        {R"(<svg width="40" height="20" preserveAspectRatio="none">)", false},
        {R"(<svg viewBox="0 0 40 20">)", false},
        {R"(<svg width="50%" height="20">)", false},
        {"not an image", false},
    };
    for (const auto& c : cases) EXPECT_EQ(hh::SvgPieces::of(c.text).has_value(), c.cut) << c.text;
}

// The pieces of a raster, laid side by side, are the raster (but for rounding at the edges
// of shapes): for shipped art of every kind
// (gradients, strokes, many shapes) and for a root with an offset viewBox and more attributes.
TEST(SvgPieces, PiecesRasteriseAsTheirShareOfTheWhole) {
    const std::string offset =
        R"(<svg xmlns="http://www.w3.org/2000/svg" fill="#2060c0" width="300" height="150" viewBox="-50 25 600 300">)"
        R"(<circle cx="250" cy="175" r="140" stroke="#303030" stroke-width="12"/>)"
        R"(<rect x="-40" y="200" width="300" height="60" fill="#e0a020"/></svg>)";
    struct Case {
        std::string name, text;
        int w, h;
    };
    std::vector<Case> cases = {{"offset viewBox", offset, 700, 350}};
    const std::filesystem::path sprites = std::filesystem::path(HH_ASSETS_DIR) / "Resources/Sprites";
    for (const char* art : {"City/sky", "City/skyline_a", "City/road", "City/building_office", "GUI/mission_box"})
        cases.push_back({art, hh::test::read_text_file((sprites / (std::string(art) + ".svg")).string()), 900, 700});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto pieces = hh::SvgPieces::of(c.text);
        ASSERT_TRUE(pieces);
        const hh::SvgRaster r = pieces->raster(c.w, c.h);
        SDL_Surface* whole = rasterise(c.text, c.w, c.h);
        ASSERT_NE(whole, nullptr);
        ASSERT_EQ(whole->w, r.w);
        ASSERT_EQ(whole->h, r.h);
        constexpr int kSide = 256;
        int off = 0, compared = 0;
        for (int y = 0; y < r.h; y += kSide)
            for (int x = 0; x < r.w; x += kSide) {
                const int pw = std::min(kSide, r.w - x), ph = std::min(kSide, r.h - y);
                SDL_Surface* piece = rasterise(pieces->piece(r.scale, x, y, pw, ph), pw, ph);
                ASSERT_NE(piece, nullptr);
                ASSERT_GE(piece->w, pw);
                ASSERT_GE(piece->h, ph);
                for (int j = 0; j < ph; ++j)
                    for (int i = 0; i < pw * 4; ++i) {
                        const int a = static_cast<const Uint8*>(whole->pixels)[(y + j) * whole->pitch + x * 4 + i];
                        const int b = static_cast<const Uint8*>(piece->pixels)[j * piece->pitch + i];
                        // Colour under a clear pixel is the rasteriser's own guess from its neighbours.
                        const bool clear = static_cast<const Uint8*>(whole->pixels)[(y + j) * whole->pitch + (x + i / 4) * 4 + 3] == 0;
                        if (!clear && std::abs(a - b) > 2) ++off;
                        ++compared;
                    }
                SDL_FreeSurface(piece);
            }
        SDL_FreeSurface(whole);
        EXPECT_GT(compared, 0);
        // A piece's edges in floats may turn a pixel at the edge of a shape a little; a piece
        // a pixel out of place would differ along every edge it holds.
        EXPECT_LT(off, compared / 1000) << "bytes more than 2 off";
    }
}

}  // namespace
