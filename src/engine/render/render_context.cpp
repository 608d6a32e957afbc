/*
 * Turns sprites, text, discs and line segments into SDL draws, taking screen positions with y
 * upwards and flipping them just before SDL sees them. Textures are cached by size or by text and
 * stamped with the frame that last used them, which eviction goes by. While gathering, drawing
 * calls draw nothing and only note the SVG rasters they lack; rasterise_gathered then makes those
 * in one go, so that later draws find them in the cache. SVG rasters also pass through the disk
 * cache when a folder is set. While a recording is set, each draw and clip change is copied into
 * it as well as sent to SDL.
 */
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <iterator>

#include "engine/core/engine.h"
#include "engine/core/resources.h"
#include "engine/render/internal/render_impl.h"
#include "engine/render/raster_cache.h"
#include "engine/render/svg_size.h"

namespace hh {

namespace {

// Textures unused for this many frames go (sprites drawn at a passing size while a window
// pops in, texts that changed).
constexpr long long kKeepFrames = 180;
// Up to this many sprite rasters and texts together, nothing is evicted, however long unused.
constexpr size_t kEvictAbove = 64;
// The longest side an SVG is rasterised at; anything drawn larger stretches that raster.
constexpr int kMaxRaster = 4096;
// The side of the pieces a sprite reaching past the screen is rasterised in. Not a power of
// two: Mesa's software GL compiles its shaders anew for textures of such sides.
constexpr int kPiece = 480;
constexpr const char* kCjkFont = "Fonts/NotoSansCJK-Bold";

// The start of a file, where an SVG's root element and its size are.
std::string read_head(const std::string& file) {
    std::string head(4096, '\0');
    std::FILE* f = std::fopen(file.c_str(), "rb");
    if (!f) return {};
    // Cut to what was read, so a file shorter than 4096 bytes leaves no zeros at the end.
    head.resize(std::fread(head.data(), 1, head.size(), f));
    std::fclose(f);
    return head;
}

bool ends_with(const std::string& s, const char* suffix) {
    const size_t n = std::char_traits<char>::length(suffix);
    return s.size() >= n && s.compare(s.size() - n, n, suffix) == 0;
}

// Decodes one UTF-8 sequence; a bad byte comes out as U+FFFD and is skipped alone.
Uint32 next_codepoint(const std::string& s, size_t& i) {
    const auto b = [&](size_t k) { return static_cast<unsigned char>(s[k]); };
    const unsigned char c = b(i);
    // The lead byte's top bits tell how many bytes follow; a stray continuation byte or an
    // impossible lead gives -1.
    const int extra = c < 0x80 ? 0 : (c >> 5) == 0x6 ? 1 : (c >> 4) == 0xE ? 2 : (c >> 3) == 0x1E ? 3 : -1;
    if (extra < 0) {
        ++i;
        return 0xFFFD;
    }
    Uint32 cp = extra == 0 ? c : extra == 1 ? (c & 0x1Fu) : extra == 2 ? (c & 0x0Fu) : (c & 0x07u);
    for (int k = 1; k <= extra; ++k) {
        // Cut short by the end of the text or by a byte that does not continue it: only the lead
        // is skipped, and decoding starts again at the very next byte.
        if (i + k >= s.size() || (b(i + k) & 0xC0) != 0x80) {
            ++i;
            return 0xFFFD;
        }
        // Each further byte adds six bits: E2 82 AC goes 0x2, 0x82, 0x20AC.
        cp = (cp << 6) | (b(i + k) & 0x3Fu);
    }
    i += static_cast<size_t>(extra) + 1;
    return cp;
}

// The user data of a texture whose every pixel is opaque: drawn without a see-through tint it
// needs no blending, which renderers copy or stretch much faster.
char kOpaque;

bool all_opaque(SDL_Surface* s) {
    const SDL_PixelFormat& f = *s->format;
    if (!f.Amask) return true;
    // The loop below reads 32-bit pixels. Other formats with alpha count as see-through, which
    // costs only the blending and never changes the picture.
    if (f.BytesPerPixel != 4 || SDL_LockSurface(s) != 0) return false;
    bool opaque = true;
    for (int y = 0; y < s->h && opaque; ++y) {
        const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + y * s->pitch);
        for (int x = 0; x < s->w; ++x)
            if ((row[x] & f.Amask) != f.Amask) {
                opaque = false;
                break;
            }
    }
    SDL_UnlockSurface(s);
    return opaque;
}

// The blocks of Hangul syllables and of the separate letters they are built from. face_for picks
// the face of the CJK font by this.
bool is_hangul(Uint32 cp) {
    return (cp >= 0xAC00 && cp <= 0xD7AF) || (cp >= 0x1100 && cp <= 0x11FF) || (cp >= 0x3130 && cp <= 0x318F) ||
           (cp >= 0xA960 && cp <= 0xA97F) || (cp >= 0xD7B0 && cp <= 0xD7FF);
}

}  // namespace

// --- WorldView ----------------------------------------------------------------------------

Vec2 WorldView::to_screen(Vec2 world) const {
    // Undoes the view's own turn, then scales and moves the origin to the lower left corner. With
    // no rotation, a width of 800 and 100 pixels per unit, a point one unit right of the centre
    // lands at x 500.
    const Vec2 v = rotate(world - centre, -rotation) * pixels_per_unit;
    return {width * 0.5f + v.x, height * 0.5f + v.y};
}

Vec2 WorldView::to_world(Vec2 screen) const {
    const Vec2 v{screen.x - width * 0.5f, screen.y - height * 0.5f};
    // The steps of to_screen backwards. A scale of zero or less is taken as 1, so that there is no
    // division by zero.
    return centre + rotate(v / (pixels_per_unit > 0 ? pixels_per_unit : 1.0f), rotation);
}

// --- RenderContext ------------------------------------------------------------------------

RenderContext::~RenderContext() {
    clear_caches();
    // A font that could not be opened is kept as a null entry, hence the test.
    for (auto& [key, f] : fonts_)
        if (f) TTF_CloseFont(f);
    fonts_.clear();
}

// The maps are searched with a view and filled with an owning key, so both must hash alike; a
// search that hits builds no strings. The shifts make the order of the fields count, so that two
// fields with swapped values give different hashes as a rule.
size_t RenderContext::TextKeyHash::operator()(const TextKeyView& k) const {
    size_t h = std::hash<std::string_view>{}(k.file);
    for (const size_t v : {static_cast<size_t>(k.face), static_cast<size_t>(k.px), static_cast<size_t>(k.wrap),
                           static_cast<size_t>(k.align), std::hash<std::string_view>{}(k.text)})
        h ^= v + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2);
    return h;
}

// Drops what belongs to the renderer only. Sprite entries keep their file, size, hull and pieces,
// and fonts stay open, as none of these depends on it.
void RenderContext::clear_caches() {
    for (auto& [path, e] : sprites_) {
        for (const Cached& c : e.rasters)
            if (c.texture) SDL_DestroyTexture(c.texture);
        e.rasters.clear();
    }
    for (auto& [key, c] : texts_)
        if (c.texture) SDL_DestroyTexture(c.texture);
    texts_.clear();
    if (disc_) SDL_DestroyTexture(disc_);
    if (white_) SDL_DestroyTexture(white_);
    // Null again, so that soft_disc and white make new ones when next asked.
    disc_ = white_ = nullptr;
}

void RenderContext::set_renderer(SDL_Renderer* r, int width, int height) {
    // Before the new renderer is stored, since the cached textures were made by the old one and
    // cannot be drawn by another.
    if (r != sdl_) clear_caches();
    // Also when only the size changes: sprites sized by the window then need new rasters.
    // begin_gathering takes the flag down.
    gather_next_ = true;
    sdl_ = r;
    width_ = width;
    height_ = height;
    view.width = width;
    view.height = height;
}

void RenderContext::begin_frame() {
    // The clock for the `used` stamps of cached textures. A hit in the cache renews the stamp.
    ++frame_;
    counts_ = {};
    // The view is open to change from outside, so each frame starts again from the renderer's
    // size.
    view.width = width_;
    view.height = height_;
}

void RenderContext::evict_unused() {
    size_t count = texts_.size();
    for (const auto& [path, e] : sprites_) count += e.rasters.size();
    if (count <= kEvictAbove) return;
    const auto stale = [&](const Cached& c) {
        // A texture last used in frame 100 stays through frame 280 and may go from 281 on. One
        // used in the current frame is never destroyed here.
        if (frame_ - c.used <= kKeepFrames) return false;
        // The test destroys the texture as it answers, so it must be asked exactly once for each
        // item, as erase_if does.
        if (c.texture) SDL_DestroyTexture(c.texture);
        return true;
    };
    // Only the rasters go; the entry stays, so its size and hull need not be worked out again.
    for (auto& [path, e] : sprites_) std::erase_if(e.rasters, stale);
    std::erase_if(texts_, [&](const auto& kv) { return stale(kv.second); });
}

const std::string& RenderContext::font_file(const std::string& resource_path) {
    auto it = font_files_.find(resource_path);
    if (it != font_files_.end()) return it->second;
    std::string file;
    if (Engine::exists())
        if (auto f = engine().resources().find(resource_path, {".ttf", ".ttc", ".otf"})) file = *f;
    if (file.empty()) std::fprintf(stderr, "font '%s' not found\n", resource_path.c_str());
    // A font that was not found is remembered as an empty path: the search and the message happen
    // once, and font() answers an empty path with nullptr.
    return font_files_[resource_path] = std::move(file);
}

namespace {

// The SVG's raster at w x h from the disk cache in `dir`, else rasterised (and kept there);
// `made` says which.
SDL_Surface* svg_raster(const std::string& dir, std::uint64_t source, const std::string& file, int w, int h,
                        bool& made) {
    made = false;
    // Without a source hash the disk cache is neither read nor written.
    if (source)
        if (SDL_Surface* cached = read_cached_raster(dir, source, w, h)) return cached;
    SDL_RWops* rw = SDL_RWFromFile(file.c_str(), "rb");
    if (!rw) return nullptr;
    SDL_Surface* s = IMG_LoadSizedSVG_RW(rw, w, h);
    SDL_RWclose(rw);
    // Set once the rasteriser has run, even if it gave nothing: the callers count runs, not
    // results.
    made = true;
    // A failed write is let pass: the raster is still good, and only a later start has to make it
    // again.
    if (s && source) write_cached_raster(dir, source, w, h, *s);
    return s;
}

// A piece of an SVG's raster, as svg_raster makes the whole.
SDL_Surface* svg_piece(const std::string& dir, std::uint64_t source, const SvgPieces& pieces, float scale, int x,
                       int y, int w, int h, bool& made) {
    made = false;
    if (source)
        if (SDL_Surface* cached = read_cached_raster(dir, source, w, h)) return cached;
    // Must outlive `rw`, which reads this memory in place and does not copy it.
    const std::string text = pieces.piece(scale, x, y, w, h);
    SDL_RWops* rw = SDL_RWFromConstMem(text.data(), static_cast<int>(text.size()));
    if (!rw) return nullptr;
    SDL_Surface* s = IMG_LoadSizedSVG_RW(rw, w, h);
    SDL_RWclose(rw);
    made = true;
    // The piece's size in floats may round up to a pixel more than the piece.
    if (s && (s->w > w || s->h > h)) {
        // A piece of 480 that came out 481 wide loses its last column. Left as it was, the write
        // below would refuse it and it would be stretched out of step with its neighbours.
        SDL_Surface* cut = SDL_CreateRGBSurfaceWithFormat(0, std::min(w, s->w), std::min(h, s->h), 32, s->format->format);
        if (cut) {
            // With blending on, the blit would mix the pixels into the empty surface and spoil
            // their alpha; without it they are copied as they are.
            SDL_SetSurfaceBlendMode(s, SDL_BLENDMODE_NONE);
            SDL_BlitSurface(s, nullptr, cut, nullptr);
        }
        SDL_FreeSurface(s);
        s = cut;
    }
    if (s && source) write_cached_raster(dir, source, w, h, *s);
    return s;
}

}  // namespace

// Gives 0 when no cache folder is set, which turns the disk cache off for the callers. The hash is
// kept by path, also when it is 0, so a file is not read again for each size; one that changes
// while its hash is held keeps the old key.
std::uint64_t RenderContext::source_hash(const std::string& file) {
    if (raster_cache_.empty()) return 0;
    auto it = content_hashes_.find(file);
    if (it == content_hashes_.end()) it = content_hashes_.emplace(file, raster_source_hash(file)).first;
    return it->second;
}

SDL_Surface* RenderContext::rasterise_svg(const std::string& file, int w, int h) {
    bool made = false;
    SDL_Surface* s = svg_raster(raster_cache_, source_hash(file), file, w, h, made);
    if (made) ++rasterisations_;
    return s;
}

SDL_Surface* RenderContext::load_surface(const std::string& file, int w, int h) {
    // A size of 0 falls through to the plain loader, which gives an SVG its own size. Bitmaps come
    // at their own size whatever is asked.
    if (ends_with(file, ".svg") && w > 0 && h > 0) return rasterise_svg(file, w, h);
    SDL_RWops* rw = SDL_RWFromFile(file.c_str(), "rb");
    // The 1 has SDL_image close `rw`, also when loading fails.
    return rw ? IMG_Load_RW(rw, 1) : nullptr;
}

// Finds or makes the entry for a path. Raster jobs and callers hold on to entries by address, so
// the map must not move them when it grows.
RenderContext::SpriteEntry& RenderContext::sprite_entry(const std::string& path) {
    auto it = sprites_.find(path);
    if (it != sprites_.end()) return it->second;
    // Put in the map before anything can fail, so a sprite that is missing or cannot be loaded is
    // looked up and reported once; sprite() then turns it away by its size.
    SpriteEntry& e = sprites_[path];
    if (Engine::exists())
        if (auto f = engine().resources().find(path, {".svg", ".png"})) e.file = *f;
    if (e.file.empty()) {
        std::fprintf(stderr, "sprite '%s' not found\n", path.c_str());
        return e;
    }
    e.svg = ends_with(e.file, ".svg");
    // An SVG says its own size; rasterising it whole to learn it cost more than drawing it.
    if (const auto declared = e.svg ? svg_declared_size(read_head(e.file)) : std::nullopt) {
        e.size = *declared;
    } else if (SDL_Surface* s = load_surface(e.file, 0, 0)) {
        // A bitmap is loaded here only for its size, and once more by sprite() when it is first
        // drawn.
        e.size = {static_cast<float>(s->w), static_cast<float>(s->h)};
        SDL_FreeSurface(s);
    } else {
        std::fprintf(stderr, "%s: cannot load the sprite: %s\n", e.file.c_str(), IMG_GetError());
    }
    return e;
}

Vec2 RenderContext::sprite_size(const std::string& path) { return sprite_entry(path).size; }

namespace {

// Andrew's monotone chain over points sorted by x then y; anticlockwise, no repeated corner.
std::vector<Vec2> convex_hull(std::vector<Vec2> pts) {
    std::sort(pts.begin(), pts.end(), [](Vec2 a, Vec2 b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
    if (pts.size() < 3) return pts;
    // Positive when the way from o over a to b turns left, zero when the three lie on one line.
    const auto cross = [](Vec2 o, Vec2 a, Vec2 b) { return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x); };
    // Room for both chains before any corner is dropped.
    std::vector<Vec2> hull(2 * pts.size());
    size_t k = 0;
    // The lower chain, left to right: while the last two corners and the new point do not turn
    // left, the last corner goes. Zero counts as no turn, so points along a straight side and
    // repeated points fall out too.
    for (const Vec2 p : pts) {
        while (k >= 2 && cross(hull[k - 2], hull[k - 1], p) <= 0) --k;
        hull[k++] = p;
    }
    // The upper chain, right to left. `lower` keeps it from eating into the finished lower chain.
    // For (0,0), (0,1), (0.5,0), (1,0), (1,1) the result is (0,0), (1,0), (1,1), (0,1).
    for (size_t i = pts.size() - 1, lower = k + 1; i-- > 0;) {
        while (k >= lower && cross(hull[k - 2], hull[k - 1], pts[i]) <= 0) --k;
        hull[k++] = pts[i];
    }
    // The upper chain ends on the point the lower one began with, so the last corner is a repeat.
    hull.resize(k - 1);
    return hull;
}

// Drops the corners that cut off least area until at most `n` are left: a collider of one
// convex piece, which is also the most a physics polygon takes.
void simplify_hull(std::vector<Vec2>& hull, size_t n) {
    // Twice the area of the triangle a corner makes with its neighbours. Values are only compared
    // with each other, so halving them would change nothing.
    const auto area = [](Vec2 a, Vec2 b, Vec2 c) { return std::fabs((b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x)); };
    // One corner a round, measured anew each time, since dropping a corner changes the triangles
    // of both its neighbours. The outline only shrinks, so the tips dropped end up outside it.
    while (hull.size() > n) {
        size_t best = 0;
        float least = -1;
        for (size_t i = 0; i < hull.size(); ++i) {
            const float a = area(hull[(i + hull.size() - 1) % hull.size()], hull[i], hull[(i + 1) % hull.size()]);
            if (least < 0 || a < least) {
                least = a;
                best = i;
            }
        }
        hull.erase(hull.begin() + static_cast<std::ptrdiff_t>(best));
    }
}

}  // namespace

// The outline of the visible part in fractions of the sprite's box, (0,0) at the lower left and
// (1,1) at the upper right. It is empty when the sprite cannot be loaded or no pixel is at least
// half opaque.
const std::vector<Vec2>& RenderContext::sprite_hull(const std::string& path) {
    SpriteEntry& e = sprite_entry(path);
    if (e.hull_made) return e.hull;
    // Set before the work, so that a sprite giving no hull is not loaded again at each call.
    e.hull_made = true;
    std::vector<Vec2> hull;
    const Vec2 own = e.size;
    const std::string& file = e.file;
    if (own.x > 0 && own.y > 0 && !file.empty()) {
        // A small raster is enough for a collider: the longer side at 64 pixels.
        constexpr float kRaster = 64;
        // A sprite of 200 x 50 gives k = 0.32 and a raster of 64 x 16. Bitmaps ignore this size,
        // so the loops below go by the surface's own.
        const float k = kRaster / std::max(own.x, own.y);
        const int w = std::max(1, static_cast<int>(std::lround(own.x * k)));
        const int h = std::max(1, static_cast<int>(std::lround(own.y * k)));
        SDL_Surface* loaded = load_surface(file, w, h);
        // In this format alpha is the fourth byte of each pixel on any machine, which the scan
        // relies on.
        SDL_Surface* s = loaded ? SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0) : nullptr;
        if (loaded) SDL_FreeSurface(loaded);
        if (s && SDL_LockSurface(s) == 0) {
            // Each visible pixel's corners, with the first and last visible pixels of a row
            // standing for the row.
            std::vector<Vec2> corners;
            const auto* bytes = static_cast<const Uint8*>(s->pixels);
            for (int y = 0; y < s->h; ++y) {
                int first = -1, last = -1;
                for (int x = 0; x < s->w; ++x)
                    if (bytes[y * s->pitch + x * 4 + 3] >= 128) {
                        if (first < 0) first = x;
                        last = x;
                    }
                // A row with nothing visible adds no corners.
                if (first < 0) continue;
                // Rows count downwards but the hull's y goes up: in a raster 16 high, row 0
                // reaches from 1 down to 0.9375.
                const float top = 1 - static_cast<float>(y) / static_cast<float>(s->h);
                const float bottom = 1 - static_cast<float>(y + 1) / static_cast<float>(s->h);
                // `last + 1` is the right edge of the last visible pixel; `last` alone would leave
                // the hull a pixel short.
                for (int x : {first, last + 1})
                    for (float v : {top, bottom}) corners.push_back({static_cast<float>(x) / static_cast<float>(s->w), v});
            }
            SDL_UnlockSurface(s);
            hull = convex_hull(std::move(corners));
            simplify_hull(hull, 8);
        }
        if (s) SDL_FreeSurface(s);
    }
    return e.hull = std::move(hull);
}

// The texture of the whole sprite, or nullptr when there is none or it has only been noted for
// later. The texture stays the cache's: a caller may draw it but must not destroy it or keep it
// across frames.
SDL_Texture* RenderContext::sprite(const std::string& path, int w, int h) {
    if (!sdl_ || path.empty()) return nullptr;
    SpriteEntry& e = sprite_entry(path);
    const Vec2 own = e.size;
    if (own.x <= 0 || own.y <= 0) return nullptr;
    // SVGs are rasterised at the size drawn; bitmaps keep their own and are scaled.
    if (e.svg) {
        // At least 1, so that a sprite drawn smaller than half a pixel still asks for a valid
        // raster.
        w = std::clamp(w, 1, kMaxRaster);
        h = std::clamp(h, 1, kMaxRaster);
    } else {
        w = static_cast<int>(own.x);
        h = static_cast<int>(own.y);
    }
    // An x below 0 marks a whole raster. Pieces of a raster of the same size sit in the same list
    // and must not be taken for it.
    for (Cached& c : e.rasters)
        if (c.w == w && c.h == h && c.x < 0) {
            c.used = frame_;
            return c.texture;
        }
    // Only SVGs wait for the gathered run; a bitmap is loaded at once even while gathering.
    if (gathering_ && e.svg) {
        RasterJob job;
        job.entry = &e;
        job.w = w;
        job.h = h;
        // The same sprite is often drawn many times at one size. Noted twice, it would be
        // rasterised twice and put in the cache twice.
        const bool noted = std::any_of(wanted_.begin(), wanted_.end(), [&](const Wanted& n) {
            return n.job.entry == &e && n.job.w == w && n.job.h == h && n.job.x < 0;
        });
        if (!noted) wanted_.push_back(Wanted{job});
        return nullptr;
    }
    SDL_Texture* t = texture_of(load_surface(e.file, w, h));
    // A null texture is kept as well, so a sprite that fails at this size is not tried again each
    // frame.
    e.rasters.push_back(Cached{t, w, h, frame_});
    return t;
}

// Reads the whole file the first time and remembers the outcome, also when the SVG cannot be cut
// up; nullptr then has draw_sprite fall back to the whole raster.
const SvgPieces* RenderContext::pieces(SpriteEntry& e) {
    if (!e.pieces_read) {
        e.pieces_read = true;
        std::ifstream in(e.file, std::ios::binary);
        if (in) e.pieces = SvgPieces::of({std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()});
    }
    return e.pieces ? &*e.pieces : nullptr;
}

// One piece of a large raster, found by the size of the whole and the piece's place; the scale and
// the piece's own size follow from these and need no comparing. pieces() must have succeeded for
// the entry first, as in draw_sprite, since the SVG's pieces are used here without a test.
SDL_Texture* RenderContext::sprite_piece(const RasterJob& job) {
    SpriteEntry& e = *job.entry;
    for (Cached& c : e.rasters)
        if (c.w == job.w && c.h == job.h && c.x == job.x && c.y == job.y) {
            c.used = frame_;
            return c.texture;
        }
    if (gathering_) {
        const bool noted = std::any_of(wanted_.begin(), wanted_.end(), [&](const Wanted& n) {
            return n.job.entry == &e && n.job.w == job.w && n.job.h == job.h && n.job.x == job.x && n.job.y == job.y;
        });
        if (!noted) wanted_.push_back(Wanted{job});
        return nullptr;
    }
    const std::uint64_t source = source_hash(e.file);
    bool made = false;
    // Without a source hash the piece's hash must stay 0 too: raster_piece_hash never returns 0
    // and would turn the disk cache back on.
    SDL_Surface* s = svg_piece(raster_cache_, source ? raster_piece_hash(source, job.w, job.h, job.x, job.y) : 0,
                               *e.pieces, job.scale, job.x, job.y, job.pw, job.ph, made);
    if (made) ++rasterisations_;
    SDL_Texture* t = texture_of(s);
    e.rasters.push_back(Cached{t, job.w, job.h, frame_, job.x, job.y});
    return t;
}

// Draws a sprite whole, or in pieces when it is an upright SVG that reaches past the screen and
// has a raster larger than one piece. The pieces that fall off the screen are then neither
// rasterised nor kept in memory.
void RenderContext::draw_sprite(const std::string& path, Vec2 centre, float w, float h, float degrees, bool flip_x,
                                bool flip_y, Color tint) {
    if (!sdl_ || path.empty()) return;
    const int rw = static_cast<int>(std::lround(w)), rh = static_cast<int>(std::lround(h));
    SpriteEntry& e = sprite_entry(path);
    // The rectangle in SDL's pixels, y downwards.
    const float left = centre.x - w * 0.5f, top = static_cast<float>(height_) - centre.y - h * 0.5f;
    const bool inside = left >= 0 && top >= 0 && left + w <= static_cast<float>(width_) &&
                        top + h <= static_cast<float>(height_);
    // A full turn counts as none. Pieces are laid out on upright pixel edges, so a turned sprite
    // is drawn whole.
    const bool turned = std::fabs(std::fmod(static_cast<double>(degrees), 360.0)) >= 1e-3;
    const SvgPieces* pc = !inside && !turned && e.svg ? pieces(e) : nullptr;
    // The size the raster really gets for the size asked, which can be smaller along one side;
    // pieces are cut from that.
    const SvgRaster r = pc ? pc->raster(std::clamp(rw, 1, kMaxRaster), std::clamp(rh, 1, kMaxRaster)) : SvgRaster{};
    if (!pc || (r.w <= kPiece && r.h <= kPiece) || r.w <= 0 || r.h <= 0) {
        draw_texture(sprite(path, rw, rh), centre, w, h, degrees, flip_x, flip_y, tint);
        return;
    }
    // Raster pixel edges to whole screen pixels, mirrored when flipped.
    const float kx = w / static_cast<float>(r.w), ky = h / static_cast<float>(r.h);
    const auto edge = [](float start, float k, int n, int at, bool flip) {
        // Two neighbours work out their common edge from the same raster position, so they round
        // alike and leave neither gap nor overlap. With start -100, scale 1 and n 1000, position
        // 480 lands on 380, or on 420 when flipped, as it then counts as 520.
        return std::round(start + k * static_cast<float>(flip ? n - at : at));
    };
    RasterJob job;
    job.entry = &e;
    // The size asked for, not r's: it is the key the cache and the piece's hash go by.
    job.w = std::clamp(rw, 1, kMaxRaster);
    job.h = std::clamp(rh, 1, kMaxRaster);
    job.scale = r.scale;
    for (int y = 0; y < r.h; y += kPiece) {
        // The last piece takes what is left: 1000 rows make pieces of 480, 480 and 40.
        const int y_end = std::min(y + kPiece, r.h);
        const float a = edge(top, ky, r.h, y, flip_y), b = edge(top, ky, r.h, y_end, flip_y);
        // Flipping swaps which edge comes first, so the two are put in order.
        const float y0 = std::min(a, b), y1 = std::max(a, b);
        // Skipped before the piece is asked for, so rows off the screen cost no rasterising. A
        // piece rounded to nothing goes as well.
        if (y1 <= 0 || y0 >= static_cast<float>(height_) || y1 <= y0) continue;
        for (int x = 0; x < r.w; x += kPiece) {
            const int x_end = std::min(x + kPiece, r.w);
            const float c = edge(left, kx, r.w, x, flip_x), d = edge(left, kx, r.w, x_end, flip_x);
            const float x0 = std::min(c, d), x1 = std::max(c, d);
            if (x1 <= 0 || x0 >= static_cast<float>(width_) || x1 <= x0) continue;
            job.x = x;
            job.y = y;
            job.pw = x_end - x;
            job.ph = y_end - y;
            SDL_Texture* t = sprite_piece(job);
            // Back to y upwards, as draw_texture takes it. The flip is passed on because the
            // layout above mirrors only the places of the pieces, not the pixels in them. While
            // gathering, `t` is null for a missing piece and nothing is drawn.
            draw_texture(t, {(x0 + x1) * 0.5f, static_cast<float>(height_) - (y0 + y1) * 0.5f}, x1 - x0, y1 - y0, 0,
                         flip_x, flip_y, tint);
        }
    }
}

// Takes the surface over and frees it whether or not a texture comes of it; callers must not touch
// it afterwards. A null surface gives a null texture.
SDL_Texture* RenderContext::texture_of(SDL_Surface* s) {
    if (!s) return nullptr;
    SDL_Texture* t = SDL_CreateTextureFromSurface(sdl_, s);
    if (t) {
        SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
        // Looked at once here, while the pixels are still at hand; draw_texture reads only the
        // mark.
        if (all_opaque(s)) SDL_SetTextureUserData(t, &kOpaque);
    }
    SDL_FreeSurface(s);
    return t;
}

void RenderContext::begin_gathering() {
    // Taken down at the start, so one request leads to one gathering.
    gather_next_ = false;
    gathering_ = true;
    wanted_.clear();
}

void RenderContext::rasterise_gathered() {
    // Off first, so that sprite lookups make their textures at once again.
    gathering_ = false;
    if (wanted_.empty()) return;
    // The disk keys for all jobs first. A whole raster goes by the file's hash alone, a piece by
    // its place too, and a hash of 0 stays 0.
    for (Wanted& n : wanted_) {
        const RasterJob& j = n.job;
        n.source = source_hash(j.entry->file);
        if (n.source && j.x >= 0) n.source = raster_piece_hash(n.source, j.w, j.h, j.x, j.y);
    }
    // On this thread alone: SDL_image's SVG rasteriser, run on several threads at once, now
    // and then gives a raster that differs from the one it gives alone (seen on
    // Machinery_Preview's joystick ring), so the screen would differ from one start to the next.
    for (Wanted& n : wanted_) {
        const RasterJob& j = n.job;
        n.raster = j.x < 0 ? svg_raster(raster_cache_, n.source, j.entry->file, j.w, j.h, n.made)
                           : svg_piece(raster_cache_, n.source, *j.entry->pieces, j.scale, j.x, j.y, j.pw, j.ph, n.made);
    }
    // Textures belong to the renderer, which is this thread's.
    for (Wanted& n : wanted_) {
        if (n.made) ++rasterisations_;
        const RasterJob& j = n.job;
        // Under the same size and place the lookups compare, or the next draw would miss it and
        // make it again. A failed raster is stored as a null texture.
        j.entry->rasters.push_back(Cached{texture_of(n.raster), j.w, j.h, frame_, j.x, j.y});
    }
    wanted_.clear();
}

SDL_Texture* RenderContext::soft_disc() {
    // Made once for each renderer; particles without a sprite are drawn with it.
    if (disc_ || !sdl_) return disc_;
    constexpr int n = 32;
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, n, n, 32, SDL_PIXELFORMAT_RGBA32);
    if (!s) return nullptr;
    auto* px = static_cast<Uint8*>(s->pixels);
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            // The pixel's centre on a scale from -1 to 1 across the disc: of 32 pixels, the first
            // lies at -0.96875.
            const float dx = (x + 0.5f) / n * 2 - 1, dy = (y + 0.5f) / n * 2 - 1;
            const float d = std::sqrt(dx * dx + dy * dy);
            // Solid core, soft rim.
            const float a = d >= 1 ? 0.0f : d <= 0.45f ? 1.0f : 1.0f - (d - 0.45f) / 0.55f;
            Uint8* p = px + y * s->pitch + x * 4;
            // White throughout, so that the tint alone gives the colour.
            p[0] = p[1] = p[2] = 255;
            // A smooth step on `a`, so the rim starts and ends without a visible edge: at d =
            // 0.725 a is 0.5 and stays 0.5, at d = 0.8625 a is 0.25 and drops to about 0.16.
            p[3] = to_byte(a * a * (3 - 2 * a));
        }
    disc_ = SDL_CreateTextureFromSurface(sdl_, s);
    SDL_FreeSurface(s);
    if (disc_) {
        SDL_SetTextureBlendMode(disc_, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(disc_, SDL_ScaleModeLinear);
    }
    return disc_;
}

SDL_Texture* RenderContext::white() {
    if (white_ || !sdl_) return white_;
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 1, 1, 32, SDL_PIXELFORMAT_RGBA32);
    if (!s) return nullptr;
    SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 255, 255, 255, 255));
    white_ = SDL_CreateTextureFromSurface(sdl_, s);
    SDL_FreeSurface(s);
    if (white_) SDL_SetTextureBlendMode(white_, SDL_BLENDMODE_BLEND);
    return white_;
}

TTF_Font* RenderContext::font(const FontFace& f, int pixel_size) {
    if (f.file.empty() || pixel_size <= 0) return nullptr;
    pixel_size = std::min(pixel_size, 1000);
    // The key type is shared with texts; fields a font has no use for stay at zero and empty.
    const TextKeyView key{f.file, f.face, pixel_size, 0, 0, {}};
    auto it = fonts_.find(key);
    if (it != fonts_.end()) return it->second;
    if (!TTF_WasInit()) TTF_Init();
    TTF_Font* font = TTF_OpenFontIndex(f.file.c_str(), pixel_size, f.face);
    if (!font) std::fprintf(stderr, "%s: cannot open the font: %s\n", f.file.c_str(), TTF_GetError());
    // Kept even when null, so a font that cannot be opened is tried and reported only once for
    // each size.
    fonts_.emplace(TextKey{f.file, f.face, pixel_size, 0, 0, {}}, font);
    return font;
}

// Picks the face for a whole text: the preferred one if it has all the glyphs, else the CJK font
// when that is found. The answer is a reference into a cache that is emptied when it grows too
// large, so a caller who needs it beyond the next call should copy it.
const FontFace& RenderContext::face_for(const std::string& text, const std::string& preferred_file,
                                        int preferred_face) {
    const TextKeyView key{preferred_file, preferred_face, 0, 0, 0, text};
    auto it = faces_.find(key);
    if (it != faces_.end()) return it->second;
    const FontFace preferred{preferred_file, preferred_face};
    FontFace out = preferred;
    // Any size would do, since which glyphs a font has does not depend on it.
    TTF_Font* f = font(preferred, 16);
    bool missing = false, hangul = false;
    for (size_t i = 0; i < text.size();) {
        const Uint32 cp = next_codepoint(text, i);
        // Control characters and several kinds of space are left out, as lacking a glyph for them
        // is no reason to change the font.
        if (cp < 0x20 || cp == 0x7F || cp == 0xA0 || cp == 0x3000 || (cp >= 0x2000 && cp <= 0x200F)) continue;
        if (is_hangul(cp)) hangul = true;
        // One missing glyph is enough to move the whole text, so that a text is never drawn in two
        // faces. A preferred font that did not open misses every glyph.
        if (!f || !TTF_GlyphIsProvided32(f, cp)) missing = true;
    }
    if (missing) {
        const std::string cjk = font_file(kCjkFont);
        // The font file holds several faces; texts with Hangul take the one at index 1, others the
        // one at 0.
        if (!cjk.empty()) out = FontFace{cjk, hangul ? 1 : 0};
    }
    // Emptied before the new entry goes in, so the reference returned below is valid.
    if (faces_.size() > 4096) faces_.clear();
    return faces_.emplace(TextKey{preferred.file, preferred.face, 0, 0, 0, text}, std::move(out)).first->second;
}

RenderContext::TextImage RenderContext::text(const std::string& text, const FontFace& face, int pixel_size,
                                             int wrap_width, int align) {
    if (!sdl_ || text.empty()) return {};
    const TextKeyView key{face.file, face.face, pixel_size, wrap_width, align, text};
    auto it = texts_.find(key);
    if (it != texts_.end()) {
        // Also renews a text that failed to render, which is cached with a null texture.
        it->second.used = frame_;
        return {it->second.texture, it->second.w, it->second.h};
    }
    TextImage out;
    if (TTF_Font* f = font(face, pixel_size)) {
        // Set for every rendering, because the font object is shared by texts of different
        // alignment. Below 0 is left, 0 centre, above 0 right.
        TTF_SetFontWrappedAlign(f, align < 0 ? TTF_WRAPPED_ALIGN_LEFT
                                   : align > 0 ? TTF_WRAPPED_ALIGN_RIGHT
                                               : TTF_WRAPPED_ALIGN_CENTER);
        // Rendered in white and coloured by the tint when drawn, so one texture serves all
        // colours. A wrap width of 0 breaks only at the text's own line ends.
        SDL_Surface* s = TTF_RenderUTF8_Blended_Wrapped(f, text.c_str(), SDL_Color{255, 255, 255, 255},
                                                        static_cast<Uint32>(std::max(0, wrap_width)));
        if (s) {
            out.texture = SDL_CreateTextureFromSurface(sdl_, s);
            out.w = s->w;
            out.h = s->h;
            SDL_FreeSurface(s);
            if (out.texture) SDL_SetTextureBlendMode(out.texture, SDL_BLENDMODE_BLEND);
        }
    }
    texts_.emplace(TextKey{face.file, face.face, pixel_size, wrap_width, align, text},
                   Cached{out.texture, out.w, out.h, frame_});
    return out;
}

// Gives the size a text will have in pixels; false, with what sizes are known, when the font or
// the rendering fails. Empty text counts as measured, with size 0.
bool RenderContext::measure_text(const std::string& text, const FontFace& face, int pixel_size, int wrap_width,
                                 int& w, int& h) {
    w = h = 0;
    if (text.empty()) return true;
    TTF_Font* f = font(face, pixel_size);
    if (!f) return false;
    // A single line can be measured without rendering it or having a renderer.
    if (wrap_width <= 0 && text.find('\n') == std::string::npos) return TTF_SizeUTF8(f, text.c_str(), &w, &h) == 0;
    // Wrapped sizes come from the wrapped rendering itself (the library lays lines out there).
    const TextImage img = this->text(text, face, pixel_size, wrap_width, -1);
    w = img.w;
    h = img.h;
    return img.texture != nullptr;
}

bool RenderContext::on_screen(Vec2 centre, float w, float h, float degrees) const {
    // The turned rectangle's bounds, with a margin for the pixels a rotated copy rounds out to.
    constexpr float kMargin = 2;
    const float rad = degrees * (3.14159265358979f / 180.0f);
    const float c = std::fabs(std::cos(rad)), s = std::fabs(std::sin(rad));
    // Half the width and height of the upright box around the turned rectangle: 100 x 20 turned by
    // 90 degrees gives 10 and 50, then 2 more each for the margin.
    const float ex = (c * w + s * h) * 0.5f + kMargin, ey = (s * w + c * h) * 0.5f + kMargin;
    return centre.x + ex > 0 && centre.x - ex < static_cast<float>(width_) && centre.y + ey > 0 &&
           centre.y - ey < static_cast<float>(height_);
}

void RenderContext::draw_texture(SDL_Texture* t, Vec2 centre, float w, float h, float degrees, bool flip_x,
                                 bool flip_y, Color tint) {
    // While gathering, the texture lookups have already noted what they need, so the draw itself
    // is dropped, before it is counted.
    if (!sdl_ || gathering_ || !t || w <= 0 || h <= 0 || tint.a <= 0) return;
    if (!on_screen(centre, w, h, degrees)) {
        ++counts_.culled;
        return;
    }
    ++counts_.issued;
    const SDL_Color mod{to_byte(tint.r), to_byte(tint.g), to_byte(tint.b), to_byte(tint.a)};
    // SDL counts y downwards and angles clockwise.
    SDL_FRect dst{centre.x - w * 0.5f, height_ - centre.y - h * 0.5f, w, h};
    // A texture a pixel or less off the drawn size is drawn at its own size, so it is copied
    // pixel for pixel rather than resampled (the software renderer resamples through a
    // temporary surface as large as the drawing when it reaches past the screen's edge).
    // A copy whose rect lies on whole pixels already (a piece of a big sprite) keeps it: its
    // neighbours meet it at those edges.
    const auto whole = [](float v) { return v == std::floor(v); };
    const bool on_pixels = whole(dst.x) && whole(dst.y) && whole(dst.w) && whole(dst.h);
    int tw = 0, th = 0;
    if (!on_pixels && SDL_QueryTexture(t, nullptr, nullptr, &tw, &th) == 0 && std::fabs(static_cast<float>(tw) - w) <= 1 &&
        std::fabs(static_cast<float>(th) - h) <= 1) {
        // A 64 x 64 texture drawn at 63.6 x 63.6 comes out at 64 x 64.
        dst.w = static_cast<float>(tw);
        dst.h = static_cast<float>(th);
    }
    const int flip = (flip_x ? SDL_FLIP_HORIZONTAL : 0) | (flip_y ? SDL_FLIP_VERTICAL : 0);
    double angle = -degrees;
    // Turns of 720 or 360 degrees come down to 0 and take the plain copy below, which can also be
    // cropped.
    angle = std::fmod(angle, 360.0);
    if (std::fabs(angle) < 1e-3) angle = 0;
    // Tint, alpha and blend mode stay with a texture, which other draws share, so all three are
    // set anew each time.
    SDL_SetTextureColorMod(t, mod.r, mod.g, mod.b);
    SDL_SetTextureAlphaMod(t, mod.a);
    SDL_SetTextureBlendMode(t, mod.a == 255 && SDL_GetTextureUserData(t) == &kOpaque ? SDL_BLENDMODE_NONE
                                                                                   : SDL_BLENDMODE_BLEND);
    // A stretched texture reaching past the screen is cut to the part on it: renderers
    // then resample only what is seen (the software one would first stretch the whole of it
    // into a temporary surface).
    SDL_Rect src{0, 0, tw, th};
    const bool stretched = dst.w != static_cast<float>(tw) || dst.h != static_cast<float>(th);
    // crop_to_screen matches screen edges to texture edges directly, which holds only when the
    // copy is neither flipped nor turned. It changes `dst` and `src` only when it returns true.
    const bool cut = flip == 0 && angle == 0 && stretched && tw > 0 && th > 0 && crop_to_screen(dst, src);
    if (recording_) {
        // Recorded after fitting and cropping, so the recording holds the very rectangles SDL
        // gets.
        DrawCall& c = recording_->calls.emplace_back();
        c.texture = t;
        c.whole = !cut;
        c.src = src;
        c.dst = dst;
        c.angle = angle;
        c.flip = static_cast<SDL_RendererFlip>(flip);
        c.mod = mod;
    }
    if (angle == 0 && flip == 0)
        SDL_RenderCopyF(sdl_, t, cut ? &src : nullptr, &dst);
    else
        SDL_RenderCopyExF(sdl_, t, nullptr, &dst, angle, nullptr, static_cast<SDL_RendererFlip>(flip));
}

bool RenderContext::crop_to_screen(SDL_FRect& dst, SDL_Rect& src) const {
    const float w = static_cast<float>(width_), h = static_cast<float>(height_);
    // Nothing to cut when all of it is on the screen; the caller then copies the whole texture.
    if (dst.x >= 0 && dst.y >= 0 && dst.x + dst.w <= w && dst.y + dst.h <= h) return false;
    // The visible part in whole pixels, which renderers that round rectangles cover exactly.
    const float x0 = std::max(std::floor(dst.x), 0.0f), x1 = std::min(std::ceil(dst.x + dst.w), w);
    const float y0 = std::max(std::floor(dst.y), 0.0f), y1 = std::min(std::ceil(dst.y + dst.h), h);
    if (x0 >= x1 || y0 >= y1) return false;
    // The texels under the visible part, rounded out to whole ones, spread over exactly the
    // visible part (a shift of less than a texel at the cut edges).
    const float kx = static_cast<float>(src.w) / dst.w, ky = static_cast<float>(src.h) / dst.h;
    // A texture 200 wide drawn 400 wide from x -100 on a screen 800 wide shows pixels 0 to 300;
    // with kx 0.5 these are texels 50 to 200. The clamps keep at least one texel and never leave
    // the texture, whatever the rounding.
    const int u0 = std::clamp(static_cast<int>(std::floor((x0 - dst.x) * kx)), 0, src.w - 1);
    const int u1 = std::clamp(static_cast<int>(std::ceil((x1 - dst.x) * kx)), u0 + 1, src.w);
    const int v0 = std::clamp(static_cast<int>(std::floor((y0 - dst.y) * ky)), 0, src.h - 1);
    const int v1 = std::clamp(static_cast<int>(std::ceil((y1 - dst.y) * ky)), v0 + 1, src.h);
    src = SDL_Rect{u0, v0, u1 - u0, v1 - v0};
    dst = SDL_FRect{x0, y0, x1 - x0, y1 - y0};
    return true;
}

void RenderContext::draw_segment(Vec2 a, Vec2 b, float width, Color c) {
    if (!sdl_ || gathering_ || width <= 0 || c.a <= 0) return;
    Vec2 d = b - a;
    const float len = d.length();
    // Too short to have a direction, and dividing by the length would blow up.
    if (len < 1e-4f) return;
    d = d / len;
    // Square ends half a width long, so the joints of a polyline close.
    const Vec2 n{-d.y * width * 0.5f, d.x * width * 0.5f};
    // For a line from (0,0) to (10,0) of width 2, `n` is (0,1) and `e` is (1,0), so the band
    // covers x -1 to 11 and y -1 to 1.
    const Vec2 e = d * (width * 0.5f);
    // In order around the band, as draw_quad's two triangles need.
    const Vec2 p[4] = {a - e + n, a - e - n, b + e - n, b + e + n};
    const auto [lo_x, hi_x] = std::minmax({p[0].x, p[1].x, p[2].x, p[3].x});
    const auto [lo_y, hi_y] = std::minmax({p[0].y, p[1].y, p[2].y, p[3].y});
    if (!on_screen({(lo_x + hi_x) * 0.5f, (lo_y + hi_y) * 0.5f}, hi_x - lo_x, hi_y - lo_y, 0)) {
        ++counts_.culled;
        return;
    }
    ++counts_.issued;
    const SDL_Color col{to_byte(c.r), to_byte(c.g), to_byte(c.b), to_byte(c.a)};
    SDL_Vertex v[4];
    // Here y is turned to SDL's downward count. All corners take the middle of the texture, as
    // only its one colour is wanted.
    for (int i = 0; i < 4; ++i) v[i] = SDL_Vertex{SDL_FPoint{p[i].x, height_ - p[i].y}, col, SDL_FPoint{0.5f, 0.5f}};
    // A slanted band is drawn with the white texture: the software renderer fills plain
    // triangles through a temporary surface each, but samples textured ones in place. An
    // upright band it fills as a rectangle.
    const bool upright = p[0].x == p[1].x || p[0].y == p[1].y;
    draw_quad(upright ? nullptr : white(), v);
}

void RenderContext::draw_quad(SDL_Texture* t, const SDL_Vertex (&v)[4]) {
    // Two triangles that share the diagonal from corner 0 to corner 2; corners not given in order
    // around the shape would make them overlap.
    static constexpr int kQuad[6] = {0, 1, 2, 0, 2, 3};
    if (recording_) {
        DrawCall& c = recording_->calls.emplace_back();
        c.kind = DrawCall::Kind::geometry;
        c.texture = t;
        std::copy(std::begin(v), std::end(v), c.vertices);
    }
    SDL_RenderGeometry(sdl_, t, v, 4, kQuad, 6);
}

void RenderContext::set_clip(Vec2 min, Vec2 max) {
    if (!sdl_) return;
    const int x0 = static_cast<int>(std::floor(min.x)), x1 = static_cast<int>(std::ceil(max.x));
    // The upper edge comes from max.y, since SDL counts downwards: at height 600, y 100 to 200
    // becomes rows 400 to 500. Rounding outwards keeps pixels that are only partly inside.
    const int y0 = static_cast<int>(std::floor(height_ - max.y)), y1 = static_cast<int>(std::ceil(height_ - min.y));
    // A rectangle given the wrong way round gets size 0, never a negative one.
    const SDL_Rect r{x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
    if (recording_) {
        DrawCall& c = recording_->calls.emplace_back();
        c.kind = DrawCall::Kind::clip;
        c.clip_on = true;
        c.clip = r;
    }
    SDL_RenderSetClipRect(sdl_, &r);
}

void RenderContext::clear_clip() {
    if (!sdl_) return;
    // Recorded too, so that a replay stops clipping at the same point between its draws.
    if (recording_) recording_->calls.emplace_back().kind = DrawCall::Kind::clip;
    SDL_RenderSetClipRect(sdl_, nullptr);
}

}  // namespace hh
