#pragma once
// Inside the renderer: the SDL renderer, the caches of rasterised sprites, fonts and texts,
// and the few drawing primitives the world components are made of. Only the renderer's own
// sources include this header; the UI draws through painter.h.
#include <SDL.h>
#include <SDL_ttf.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <tuple>
#include <unordered_map>
#include <vector>

#include "engine/core/math.h"
#include "engine/render/painter.h"

namespace hh {

// The camera's view this frame: world units to screen pixels (origin bottom-left).
struct WorldView {
    Vec2 centre;
    float rotation = 0;  // degrees
    float pixels_per_unit = 72;
    int width = 0, height = 0;
    Vec2 to_screen(Vec2 world) const;
    Vec2 to_world(Vec2 screen) const;
};

// One call handed to SDL while a frame is drawn, kept when the frame is recorded: what
// replays the frame's drawing straight on SDL, without the engine.
struct DrawCall {
    enum class Kind : std::uint8_t { copy, geometry, clip };
    Kind kind = Kind::copy;
    SDL_Texture* texture = nullptr;  // copy, geometry (null: untextured)
    bool whole = true;               // copy: the whole texture, else the part `src`
    SDL_Rect src{};
    SDL_FRect dst{};                 // copy
    double angle = 0;                // copy, degrees clockwise
    SDL_RendererFlip flip = SDL_FLIP_NONE;
    SDL_Color mod{255, 255, 255, 255};  // copy: the texture's colour and alpha mods
    SDL_Vertex vertices[4]{};           // geometry: a quad, triangles 0 1 2 and 0 2 3
    bool clip_on = false;               // clip: off when false
    SDL_Rect clip{};
};

// A recorded frame: the target it is drawn into before it is shown (null: straight to the
// screen), the colour it is cleared to, and its calls in order.
struct FrameRecording {
    SDL_Texture* target = nullptr;
    SDL_Color clear{0, 0, 0, 255};
    std::vector<DrawCall> calls;
};

// How many textures and quads a frame handed to SDL, and how many it left out because they
// fall off the screen.
struct DrawCounts {
    int issued = 0, culled = 0;
};

class RenderContext {
public:
    RenderContext() = default;
    ~RenderContext();
    RenderContext(const RenderContext&) = delete;
    RenderContext& operator=(const RenderContext&) = delete;

    // The renderer that draws; textures belong to it, so changing it empties the caches.
    void set_renderer(SDL_Renderer* r, int width, int height);
    SDL_Renderer* sdl() const { return sdl_; }
    // The folder where rasterised SVGs are kept between runs; empty: none.
    void set_raster_cache(std::string dir) { raster_cache_ = std::move(dir); }
    // SVG rasterisations made in this process (those the disk cache could not answer).
    long long rasterisations() const { return rasterisations_; }
    void begin_frame();
    // Keeps every call of the frames drawn from now on in `into` (appended), until called
    // with nullptr.
    void record(FrameRecording* into) { recording_ = into; }
    FrameRecording* recording() const { return recording_; }
    // This frame's calls so far.
    const DrawCounts& draw_counts() const { return counts_; }
    // A drawing left out before it reached draw_texture (off the screen).
    void count_culled() { ++counts_.culled; }

    WorldView view;

    // --- resources
    // A sprite by resource path rasterised at (about) w x h pixels; nullptr when absent.
    SDL_Texture* sprite(const std::string& path, int w, int h);
    // The sprite's own size in pixels (an SVG's declared size); {0, 0} when absent.
    Vec2 sprite_size(const std::string& path);
    // The convex hull of the sprite's visible pixels, anticlockwise, with at most 8 corners
    // (the least ones dropped), in shares of its rectangle (0..1, origin bottom-left); empty
    // when the sprite is absent or clear.
    const std::vector<Vec2>& sprite_hull(const std::string& path);
    // A white disc fading to clear at its rim, for particles without a sprite.
    SDL_Texture* soft_disc();
    // One white pixel, stretched for plain rectangles.
    SDL_Texture* white();

    // The file of a font resource; empty when absent.
    const std::string& font_file(const std::string& resource_path);
    TTF_Font* font(const FontFace& f, int pixel_size);
    // The face that can show every character of `text`: `preferred` when it covers them,
    // else the CJK collection (Korean face for Hangul, Japanese face otherwise). The face
    // stays valid until the next call.
    const FontFace& face_for(const std::string& text, const std::string& preferred_file, int preferred_face);

    struct TextImage {
        SDL_Texture* texture = nullptr;
        int w = 0, h = 0;
    };
    // `text` rendered white (tinted when drawn), wrapped at wrap_width pixels (0: only at
    // line breaks), lines aligned by align (-1 left, 0 centre, 1 right).
    TextImage text(const std::string& text, const FontFace& face, int pixel_size, int wrap_width, int align);
    // Size of the wrapped text without keeping a texture.
    bool measure_text(const std::string& text, const FontFace& face, int pixel_size, int wrap_width, int& w, int& h);

    // --- drawing, in screen pixels with the origin bottom-left
    // Whether a rectangle of w x h pixels centred at `centre`, turned by `degrees`, can touch
    // a pixel of the screen.
    bool on_screen(Vec2 centre, float w, float h, float degrees) const;
    // A texture over a rectangle of w x h pixels centred at `centre`, turned by `degrees`
    // anticlockwise, mirrored as asked, tinted by `tint`. Nothing is drawn off the screen.
    void draw_texture(SDL_Texture* t, Vec2 centre, float w, float h, float degrees, bool flip_x, bool flip_y,
                      Color tint);
    // A solid band between two points.
    void draw_segment(Vec2 a, Vec2 b, float width, Color c);
    // Clip to a screen rectangle (origin bottom-left); an empty rect clears the clip.
    void set_clip(Vec2 min, Vec2 max);
    void clear_clip();

    // Drops textures that no frame has used for a while.
    void evict_unused();

private:
    struct Cached {
        SDL_Texture* texture = nullptr;
        int w = 0, h = 0;
        long long used = 0;
    };
    // A sprite's file, its own size, its collider outline and its rasters by drawn size.
    struct SpriteEntry {
        std::string file;  // "" when absent
        bool svg = false;
        Vec2 size{0, 0};
        bool hull_made = false;
        std::vector<Vec2> hull;
        std::vector<Cached> rasters;
    };
    // The key of a font, a face choice or a text image; the fields a cache does not use stay 0.
    struct TextKey {
        std::string file;
        int face = 0, px = 0, wrap = 0, align = 0;
        std::string text;
    };
    // A key to look up with, borrowing its strings.
    struct TextKeyView {
        std::string_view file;
        int face = 0, px = 0, wrap = 0, align = 0;
        std::string_view text;
        TextKeyView(std::string_view f, int fc, int p, int w, int a, std::string_view t)
            : file(f), face(fc), px(p), wrap(w), align(a), text(t) {}
        TextKeyView(const TextKey& k) : TextKeyView(k.file, k.face, k.px, k.wrap, k.align, k.text) {}  // NOLINT
        bool operator==(const TextKeyView& o) const {
            return std::tie(file, face, px, wrap, align, text) == std::tie(o.file, o.face, o.px, o.wrap, o.align, o.text);
        }
    };
    struct TextKeyHash {
        using is_transparent = void;
        size_t operator()(const TextKeyView& k) const;
    };
    struct TextKeyEqual {
        using is_transparent = void;
        bool operator()(const TextKeyView& a, const TextKeyView& b) const { return a == b; }
    };
    template <class V>
    using TextMap = std::unordered_map<TextKey, V, TextKeyHash, TextKeyEqual>;

    void clear_caches();
    // Two triangles over four vertices, textured or plain.
    void draw_quad(SDL_Texture* t, const SDL_Vertex (&v)[4]);
    // Cuts a stretched copy of the texels `src` over `dst` to the screen; false when it lies
    // on it whole (or not at all) and stays as it was.
    bool crop_to_screen(SDL_FRect& dst, SDL_Rect& src) const;
    SpriteEntry& sprite_entry(const std::string& path);
    SDL_Surface* load_surface(const std::string& file, int w, int h);
    SDL_Surface* rasterise_svg(const std::string& file, int w, int h);

    SDL_Renderer* sdl_ = nullptr;
    int width_ = 0, height_ = 0;
    long long frame_ = 0;
    std::unordered_map<std::string, SpriteEntry> sprites_;  // by resource path
    std::unordered_map<std::string, std::string> font_files_;  // resource path -> file ("" when absent)
    TextMap<TTF_Font*> fonts_;  // file, face, px
    TextMap<FontFace> faces_;   // preferred file and face, text -> face used
    TextMap<Cached> texts_;     // file, face, px, wrap, align, text
    std::unordered_map<std::string, std::uint64_t> content_hashes_;  // file -> hash of its bytes
    std::string raster_cache_;
    long long rasterisations_ = 0;
    SDL_Texture* disc_ = nullptr;
    SDL_Texture* white_ = nullptr;
    FrameRecording* recording_ = nullptr;
    DrawCounts counts_;
};

// The colour as SDL bytes.
inline Uint8 to_byte(float v) { return static_cast<Uint8>(v <= 0 ? 0 : v >= 1 ? 255 : v * 255.0f + 0.5f); }

}  // namespace hh
