// The localised menu sprites painted at build time: every file the menus load is there,
// decodes, is drawn whole inside its frame, and its CJK words come from glyphs the font has.
#include <gtest/gtest.h>

#include <SDL2/SDL_ttf.h>
#include <stb/stb_image.h>

#include <filesystem>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "../../tools/localised_sprites/catalogue.h"
#include "engine/core/resources.h"

namespace localised_sprites {
// Failures name the sprite rather than dumping its bytes.
void PrintTo(const Sprite& s, std::ostream* os) { *os << s.name; }
}  // namespace localised_sprites

namespace {

using localised_sprites::catalogue;
using localised_sprites::Face;
using localised_sprites::Kind;
using localised_sprites::Sprite;

const std::string generated_dir = HH_GENERATED_DIR;

std::string sprite_file(const Sprite& s) {
    return generated_dir + "/Resources/Sprites/GUI/" + std::string(s.name) + ".png";
}

struct Image {
    int w = 0, h = 0;
    std::vector<unsigned char> rgba;
    unsigned char alpha(int x, int y) const { return rgba[(static_cast<std::size_t>(y) * w + x) * 4 + 3]; }
};

Image load(const std::string& file) {
    Image img;
    int channels = 0;
    unsigned char* data = stbi_load(file.c_str(), &img.w, &img.h, &channels, 4);
    if (!data) return {};
    img.rgba.assign(data, data + static_cast<std::size_t>(img.w) * img.h * 4);
    stbi_image_free(data);
    return img;
}

class LocalisedSpriteFile : public testing::TestWithParam<Sprite> {};

TEST_P(LocalisedSpriteFile, DecodesAtItsSizeWithInkInsideATransparentFrame) {
    const Sprite& s = GetParam();
    const Image img = load(sprite_file(s));
    ASSERT_FALSE(img.rgba.empty()) << sprite_file(s) << " is missing or does not decode";
    const int want_w = s.kind == Kind::title ? localised_sprites::title_width : localised_sprites::badge_size;
    const int want_h = s.kind == Kind::title ? localised_sprites::title_height : localised_sprites::badge_size;
    EXPECT_EQ(img.w, want_w);
    EXPECT_EQ(img.h, want_h);

    // A word too wide for the frame would be cut at an edge: the outermost pixels stay clear.
    int frame_ink = 0;
    for (int x = 0; x < img.w; ++x) frame_ink += (img.alpha(x, 0) != 0) + (img.alpha(x, img.h - 1) != 0);
    for (int y = 0; y < img.h; ++y) frame_ink += (img.alpha(0, y) != 0) + (img.alpha(img.w - 1, y) != 0);
    EXPECT_EQ(frame_ink, 0) << "drawing touches the edge of " << s.name;

    std::size_t opaque = 0;
    for (int y = 0; y < img.h; ++y)
        for (int x = 0; x < img.w; ++x) opaque += img.alpha(x, y) == 255;
    // Even the shortest word fills a good part of its frame.
    EXPECT_GT(opaque, static_cast<std::size_t>(img.w) * img.h / 20) << s.name << " is (nearly) blank";
}

TEST_P(LocalisedSpriteFile, ResourceLookupFindsTheGeneratedPicture) {
    // The menus ask for "Sprites/GUI/<name>" with SVG first: an authored file of the same
    // name would shadow the painted one.
    const Sprite& s = GetParam();
    const hh::Resources resources({HH_ASSETS_DIR, HH_GENERATED_DIR});
    const auto found = resources.find("Sprites/GUI/" + std::string(s.name), {".svg", ".png"});
    ASSERT_TRUE(found.has_value()) << s.name;
    EXPECT_TRUE(std::filesystem::equivalent(*found, sprite_file(s))) << *found;
}

INSTANTIATE_TEST_SUITE_P(LocalisedSprites, LocalisedSpriteFile, testing::ValuesIn(catalogue),
                         [](const testing::TestParamInfo<Sprite>& info) { return std::string(info.param.name); });

TEST(LocalisedSprites, EveryPictureIsDifferent) {
    // Two equal files mean a row was copied or a word fell back to the same stand-in.
    std::vector<Image> images;
    for (const Sprite& s : catalogue) images.push_back(load(sprite_file(s)));
    for (std::size_t i = 0; i < images.size(); ++i)
        for (std::size_t j = i + 1; j < images.size(); ++j)
            EXPECT_NE(images[i].rgba, images[j].rgba) << catalogue[i].name << " and " << catalogue[j].name;
}

// The CJK words are drawn from the Noto collection the build ships; SDL2_ttf has no font
// fallback, so a character missing from its face would be painted as the "missing glyph" box.
class LocalisedSpritesCjk : public testing::Test {
protected:
    static void SetUpTestSuite() { ASSERT_EQ(TTF_Init(), 0) << TTF_GetError(); }
    static void TearDownTestSuite() { TTF_Quit(); }

    using FontPtr = std::unique_ptr<TTF_Font, decltype(&TTF_CloseFont)>;
    static FontPtr open(Face face) {
        const std::string file = generated_dir + "/Resources/Fonts/NotoSansCJK-Bold.ttc";
        return FontPtr(TTF_OpenFontIndex(file.c_str(), 48, localised_sprites::collection_index(face)), &TTF_CloseFont);
    }

    // The glyph's coverage, or empty when it cannot be drawn at all.
    static std::vector<unsigned char> glyph_alpha(TTF_Font* font, char32_t cp) {
        SDL_Surface* rendered = TTF_RenderGlyph32_Blended(font, static_cast<Uint32>(cp), SDL_Color{255, 255, 255, 255});
        if (!rendered) return {};
        SDL_Surface* s = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_FreeSurface(rendered);
        std::vector<unsigned char> out;
        out.push_back(static_cast<unsigned char>(s->w));
        out.push_back(static_cast<unsigned char>(s->h));
        for (int y = 0; y < s->h; ++y)
            for (int x = 0; x < s->w; ++x)
                out.push_back(static_cast<const unsigned char*>(s->pixels)[y * s->pitch + x * 4 + 3]);
        SDL_FreeSurface(s);
        return out;
    }

    // Private-use code point at the top of Unicode: no font has it.
    static constexpr char32_t absent = U'\U0010FFFD';
};

TEST_F(LocalisedSpritesCjk, TheMissingGlyphCheckTellsABoxFromALetter) {
    // The check below is only worth something if it fails for a character the face lacks.
    const FontPtr font = open(Face::korean);
    ASSERT_TRUE(font) << TTF_GetError();
    EXPECT_FALSE(TTF_GlyphIsProvided32(font.get(), static_cast<Uint32>(absent)));
    EXPECT_EQ(glyph_alpha(font.get(), absent), glyph_alpha(font.get(), U'\U0010FFFC'));
    EXPECT_NE(glyph_alpha(font.get(), absent), glyph_alpha(font.get(), U'교'));
}

TEST_F(LocalisedSpritesCjk, EveryCharacterIsARealGlyphOfItsFace) {
    const FontPtr japanese = open(Face::japanese), korean = open(Face::korean);
    ASSERT_TRUE(japanese && korean) << TTF_GetError();
    for (const Sprite& s : catalogue) {
        if (s.face == Face::display) continue;
        TTF_Font* font = s.face == Face::japanese ? japanese.get() : korean.get();
        const auto box = glyph_alpha(font, absent);
        for (std::size_t i = 0; i < s.text.size();) {
            const char32_t cp = localised_sprites::next_code_point(s.text, i);
            if (cp == U' ') continue;
            EXPECT_TRUE(TTF_GlyphIsProvided32(font, static_cast<Uint32>(cp)))
                << s.name << ": U+" << std::hex << static_cast<unsigned>(cp);
            EXPECT_NE(glyph_alpha(font, cp), box) << s.name << ": U+" << std::hex << static_cast<unsigned>(cp);
        }
    }
}

TEST(LocalisedSprites, Utf8DecodingOfTheWords) {
    // The glyph check walks the words code point by code point; a wrong decode would check
    // characters that are not in the word.
    struct Case {
        std::string_view bytes;
        std::u32string_view want;
    } cases[] = {
        {"GO", U"GO"},
        {"ÃÍ", U"ÃÍ"},
        {"ПАУЗА", U"ПАУЗА"},
        {"교체 完了", U"교체 完了"},
        {"\xF0\x9F\x9A\x9C", U"\U0001F69C"},
        {"A\xE3\x81", U"A\uFFFD"},    // cut short at the end
        {"\x80Z", U"\uFFFDZ"},        // stray continuation byte
    };
    for (const Case& c : cases) {
        std::u32string got;
        for (std::size_t i = 0; i < c.bytes.size();) got += localised_sprites::next_code_point(c.bytes, i);
        EXPECT_EQ(got, c.want) << c.bytes;
    }
}

}  // namespace
