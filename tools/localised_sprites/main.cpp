// Draws the localised menu sprites (menu titles and the vehicle-switch badge) from the
// game's fonts, as PNG files with a transparent background.
//
//   hh_localised_sprites_gen --display FONT.ttf --cjk FONTS.ttc OUT_DIR [NAME...]
//       writes OUT_DIR/<name>.png for each name (every sprite without names)
//   hh_localised_sprites_gen --list
//       prints the names, words and faces
//
// Fails (exit 1) when a font is missing or lacks a character of a word: SDL2_ttf has no
// fallback, so a missing glyph would otherwise ship as an empty box.
#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "catalogue.h"
#include "raster.h"

using namespace localised_sprites;

namespace {

// The palette: bright site yellow and orange on a dark brown outline.
constexpr Rgba outline_colour = hex(0x3A1C06);
constexpr Rgba shadow_colour = hex(0x241003, 0.55f);
constexpr Rgba title_top = hex(0xFFF17A), title_mid = hex(0xFFCC1E), title_bottom = hex(0xFF8A12);
constexpr Rgba badge_top = hex(0xFFD23A), badge_bottom = hex(0xFF8E14);
constexpr Rgba white = hex(0xFFFFFF);

const char* face_name(Face f) {
    switch (f) {
        case Face::display: return "display";
        case Face::japanese: return "japanese";
        case Face::korean: return "korean";
    }
    return "?";
}

struct Fonts {
    TTF_Font* display = nullptr;
    TTF_Font* japanese = nullptr;
    TTF_Font* korean = nullptr;

    TTF_Font* get(Face f) const { return f == Face::display ? display : f == Face::japanese ? japanese : korean; }
    ~Fonts() {
        for (TTF_Font* f : {display, japanese, korean})
            if (f) TTF_CloseFont(f);
    }
};

TTF_Font* open_font(const std::string& file, int index) {
    TTF_Font* f = TTF_OpenFontIndex(file.c_str(), 64, index);
    if (!f) {
        std::fprintf(stderr, "%s (face %d): %s\n", file.c_str(), index, TTF_GetError());
        return nullptr;
    }
    // Unhinted outlines: the words are drawn large, where hinting only distorts them.
    TTF_SetFontHinting(f, TTF_HINTING_NONE);
    return f;
}

// Every character of the word, spaces aside, must come from the face itself.
bool check_coverage(TTF_Font* font, const Sprite& s) {
    bool ok = true;
    for (std::size_t i = 0; i < s.text.size();) {
        const char32_t cp = next_code_point(s.text, i);
        if (cp == U' ') continue;
        if (!TTF_GlyphIsProvided32(font, static_cast<Uint32>(cp))) {
            std::fprintf(stderr, "%.*s: the %s face has no glyph for U+%04X\n", static_cast<int>(s.name.size()),
                         s.name.data(), face_name(s.face), static_cast<unsigned>(cp));
            ok = false;
        }
    }
    return ok;
}

// The alpha of a rendered text surface as a mask.
Mask surface_alpha(SDL_Surface* rendered) {
    Mask m;
    if (!rendered) return m;
    SDL_Surface* s = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(rendered);
    if (!s) return m;
    m = Mask(s->w, s->h);
    for (int y = 0; y < s->h; ++y) {
        const auto* row = static_cast<const unsigned char*>(s->pixels) + static_cast<std::ptrdiff_t>(y) * s->pitch;
        for (int x = 0; x < s->w; ++x) m.ref(x, y) = row[x * 4 + 3] / 255.0f;
    }
    SDL_FreeSurface(s);
    return m;
}

// A word drawn into a canvas-sized frame: its fill, and the fill grown by the outline.
struct Word {
    Mask fill, outline;
    int size = 0, outline_px = 0;
};

// Renders `text` at the largest size up to `start_size` whose outlined ink fits in
// max_w x max_h, centred on (cx, cy) in a w x h frame.
Word fit_word(TTF_Font* font, std::string_view text, int w, int h, float cx, float cy, int max_w, int max_h,
              int start_size, float outline_share) {
    const std::string str(text);
    Word word;
    int size = start_size;
    for (int attempt = 0; attempt < 32 && size >= 6; ++attempt) {
        TTF_SetFontSize(font, size);
        const int outline = std::max(2, static_cast<int>(std::lround(size * outline_share)));
        TTF_SetFontOutline(font, 0);
        Mask fill = surface_alpha(TTF_RenderUTF8_Blended(font, str.c_str(), SDL_Color{255, 255, 255, 255}));
        TTF_SetFontOutline(font, outline);
        Mask stroke = surface_alpha(TTF_RenderUTF8_Blended(font, str.c_str(), SDL_Color{255, 255, 255, 255}));
        TTF_SetFontOutline(font, 0);
        if (fill.w == 0 || stroke.w == 0) break;
        // The outlined render is the plain one padded by the outline on every side.
        Mask grown(stroke.w, stroke.h);
        for (int y = 0; y < stroke.h; ++y)
            for (int x = 0; x < stroke.w; ++x)
                grown.ref(x, y) = std::max(stroke.at(x, y), fill.at(x - outline, y - outline));
        const Box ink = grown.ink();
        if (ink.empty()) break;
        const bool fits = ink.width() <= max_w && ink.height() <= max_h;
        if (fits || attempt == 31) {
            // Place the ink's centre on (cx, cy), in whole pixels so the result stays crisp.
            const int ox = static_cast<int>(std::lround(cx - (ink.x0 + ink.x1) * 0.5f));
            const int oy = static_cast<int>(std::lround(cy - (ink.y0 + ink.y1) * 0.5f));
            word.fill = Mask(w, h);
            word.outline = Mask(w, h);
            for (int y = 0; y < h; ++y)
                for (int x = 0; x < w; ++x) {
                    word.outline.ref(x, y) = grown.at(x - ox, y - oy);
                    word.fill.ref(x, y) = fill.at(x - ox - outline, y - oy - outline);
                }
            word.size = size;
            word.outline_px = outline;
            return word;
        }
        const float ratio = std::min(static_cast<float>(max_w) / ink.width(), static_cast<float>(max_h) / ink.height());
        size = std::min(size - 1, static_cast<int>(std::floor(size * ratio)));
    }
    return word;
}

Canvas draw_title(TTF_Font* font, const Sprite& s) {
    const int w = title_width, h = title_height;
    Canvas c(w, h);
    // The shadow falls below, so the word sits a little above the middle.
    const Word word = fit_word(font, s.text, w, h, w * 0.5f, h * 0.5f - 5.0f, w - 44, h - 34, 118, 0.085f);
    if (word.size == 0) return c;
    const int drop = std::max(3, static_cast<int>(std::lround(word.size * 0.07f)));
    const int soft = std::max(2, static_cast<int>(std::lround(word.size * 0.045f)));
    c.paint(word.outline.shifted(0, drop).blurred(soft), shadow_colour);
    c.paint(word.outline, outline_colour);
    const Box ink = word.fill.ink();
    c.paint(word.fill, [ink](int, int y) {
        const float t = (static_cast<float>(y) - ink.y0) / std::max(1, ink.height());
        return t < 0.45f ? mix(title_top, title_mid, t / 0.45f) : mix(title_mid, title_bottom, (t - 0.45f) / 0.55f);
    });
    // A soft light band across the upper part of the letters, for a little depth.
    Mask gloss = word.fill;
    for (int y = 0; y < h; ++y) {
        const float t = (static_cast<float>(y) - ink.y0) / std::max(1, ink.height());
        const float k = t < 0.08f ? 0.0f : t < 0.38f ? 1.0f - std::abs(t - 0.23f) / 0.15f : 0.0f;
        for (int x = 0; x < w; ++x) gloss.ref(x, y) *= std::max(0.0f, k) * 0.35f;
    }
    c.paint(gloss, white);
    return c;
}

// Two arrows, one over the other, pointing opposite ways: the usual "swap" sign.
float swap_glyph_distance(float x, float y) {
    constexpr float left = 70.0f, right = 186.0f, upper = 62.0f, lower = 106.0f;
    constexpr float shaft = 8.0f, head_half = 21.0f, head_len = 34.0f, round = 2.5f;
    const float top_shaft = sd_capsule(x, y, left, upper, right - head_len + 4.0f, upper, shaft);
    const float top_head = sd_triangle(x, y, right - head_len, upper - head_half, right - head_len, upper + head_half,
                                       right, upper) - round;
    const float bottom_shaft = sd_capsule(x, y, right, lower, left + head_len - 4.0f, lower, shaft);
    const float bottom_head = sd_triangle(x, y, left + head_len, lower - head_half, left + head_len,
                                          lower + head_half, left, lower) - round;
    return std::min(std::min(top_shaft, top_head), std::min(bottom_shaft, bottom_head));
}

Canvas draw_badge(TTF_Font* font, const Sprite& s) {
    const int n = badge_size;
    Canvas c(n, n);
    constexpr float cx = 128.0f, cy = 122.0f, half = 110.0f, radius = 46.0f, rim = 7.0f;
    const Mask badge = shape_mask(n, n, [&](float x, float y) { return sd_round_box(x, y, cx, cy, half, half, radius); });
    const Mask face = shape_mask(n, n, [&](float x, float y) {
        return sd_round_box(x, y, cx, cy, half - rim, half - rim, radius - rim);
    });
    const Mask gloss = shape_mask(n, n, [&](float x, float y) {
        return std::max(sd_round_box(x, y, cx, cy, half - rim, half - rim, radius - rim),
                        sd_round_box(x, y, cx, 64.0f, 96.0f, 50.0f, 40.0f));
    });
    c.paint(badge.shifted(0, 7).blurred(5), shadow_colour);
    c.paint(badge, outline_colour);
    c.paint(face, [](int, int y) { return mix(badge_top, badge_bottom, (static_cast<float>(y) - 20.0f) / 205.0f); });
    c.paint(gloss, hex(0xFFFFFF, 0.22f));

    const Mask arrows = shape_mask(n, n, swap_glyph_distance);
    const Mask arrows_outline = shape_mask(n, n, [](float x, float y) { return swap_glyph_distance(x, y) - 5.0f; });
    c.paint(arrows_outline.shifted(0, 4).blurred(3), hex(0x241003, 0.35f));
    c.paint(arrows_outline, outline_colour);
    c.paint(arrows, white);

    const Word word = fit_word(font, s.text, n, n, cx, 173.0f, 192, 52, 60, 0.09f);
    if (word.size == 0) return c;
    c.paint(word.outline.shifted(0, 3).blurred(2), hex(0x241003, 0.35f));
    c.paint(word.outline, outline_colour);
    c.paint(word.fill, white);
    return c;
}

int usage(const char* argv0) {
    std::fprintf(stderr, "usage: %s --display FONT.ttf --cjk FONTS.ttc OUT_DIR [NAME...] | --list\n", argv0);
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc >= 2 && std::strcmp(argv[1], "--list") == 0) {
        for (const Sprite& s : catalogue)
            std::printf("%-26.*s %-9s %.*s\n", static_cast<int>(s.name.size()), s.name.data(), face_name(s.face),
                        static_cast<int>(s.text.size()), s.text.data());
        return 0;
    }
    std::string display_file, cjk_file, out_dir;
    std::vector<std::string> names;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if ((arg == "--display" || arg == "--cjk") && i + 1 < argc) {
            (arg == "--display" ? display_file : cjk_file) = argv[++i];
        } else if (!arg.empty() && arg[0] == '-') {
            return usage(argv[0]);
        } else if (out_dir.empty()) {
            out_dir = arg;
        } else {
            names.push_back(arg);
        }
    }
    if (display_file.empty() || cjk_file.empty() || out_dir.empty()) return usage(argv[0]);

    std::vector<const Sprite*> chosen;
    for (const std::string& name : names) {
        const auto it = std::find_if(catalogue.begin(), catalogue.end(), [&](const Sprite& s) { return s.name == name; });
        if (it == catalogue.end()) {
            std::fprintf(stderr, "unknown sprite '%s' (see --list)\n", name.c_str());
            return 1;
        }
        chosen.push_back(&*it);
    }
    if (names.empty())
        for (const Sprite& s : catalogue) chosen.push_back(&s);

    std::error_code ec;
    std::filesystem::create_directories(out_dir, ec);
    if (ec) {
        std::fprintf(stderr, "%s: %s\n", out_dir.c_str(), ec.message().c_str());
        return 1;
    }
    if (TTF_Init() != 0) {
        std::fprintf(stderr, "TTF_Init: %s\n", TTF_GetError());
        return 1;
    }
    int failures = 0;
    {
        Fonts fonts;
        fonts.display = open_font(display_file, 0);
        fonts.japanese = open_font(cjk_file, collection_index(Face::japanese));
        fonts.korean = open_font(cjk_file, collection_index(Face::korean));
        if (!fonts.display || !fonts.japanese || !fonts.korean) {
            failures = 1;
        } else {
            // Check every word before drawing any, so one run reports every gap.
            for (const Sprite* s : chosen) failures += !check_coverage(fonts.get(s->face), *s);
            for (const Sprite* s : failures ? std::vector<const Sprite*>{} : chosen) {
                TTF_Font* font = fonts.get(s->face);
                const Canvas c = s->kind == Kind::title ? draw_title(font, *s) : draw_badge(font, *s);
                const std::string file = (std::filesystem::path(out_dir) / (std::string(s->name) + ".png")).string();
                if (!c.write_png(file)) {
                    std::fprintf(stderr, "%s: cannot write\n", file.c_str());
                    ++failures;
                }
            }
        }
    }
    TTF_Quit();
    return failures ? 1 : 0;
}
