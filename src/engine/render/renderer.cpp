/*
 * Draws a scene through SDL, either to an offscreen surface or to a window, and reads the finished
 * frame back as pixels. It starts offscreen; opening a window swaps the surface for a window
 * renderer and, where possible, a target texture. Rendering clears to the camera's colour, draws
 * the world in sorted order, then the UI, and presents. The context passed to the drawables must
 * always be told of a new SDL renderer or size, so each place that changes either one calls it.
 * Read-backs share one cached copy of the frame, which drawing and resizing invalidate.
 */
#include "engine/render/renderer.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "engine/core/engine.h"
#include "engine/core/registry.h"
#include "engine/core/scene.h"
#include "engine/platform/user_dirs.h"
#include "engine/render/camera.h"
#include "engine/render/internal/render_impl.h"
#include "engine/render/line_renderer.h"
#include "engine/render/raster_cache.h"
#include "engine/render/painter.h"
#include "engine/render/particle_emitter.h"
#include "engine/render/sprite_renderer.h"

namespace hh {

// A set window pointer is what marks window mode throughout. The surface is used only offscreen
// and the target only with a window, while the renderer serves both.
struct Renderer::Sdl {
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    SDL_Surface* surface = nullptr;  // offscreen target
    SDL_Texture* target = nullptr;   // window mode: the frame is drawn here, then shown
    // Record which libraries started, so the destructor shuts down only those.
    bool video = false, ttf = false;
};

// Failures here are printed rather than thrown, so the object always exists; without an SDL
// renderer, drawing and reading back simply do nothing.
Renderer::Renderer(const EngineConfig& config)
    : context_(std::make_unique<RenderContext>()),
      painter_(std::make_unique<Painter>(*context_)),
      sdl_(std::make_unique<Sdl>()),
      width_(std::max(1, config.screen_width)),
      height_(std::max(1, config.screen_height)),
      headless_(config.headless) {
    // Headless drawing needs no display; the dummy driver keeps SDL from looking for one.
    if (headless_ && !SDL_WasInit(SDL_INIT_VIDEO) && !std::getenv("SDL_VIDEODRIVER"))
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
    // SDL counts subsystem starts, so this one is paired with a single quit in the destructor. A
    // headless run stays quiet on failure, since the software renderer draws to plain memory.
    sdl_->video = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
    if (!sdl_->video && !headless_) std::fprintf(stderr, "SDL video: %s\n", SDL_GetError());
    IMG_Init(IMG_INIT_PNG);
    sdl_->ttf = TTF_Init() == 0;
    if (!sdl_->ttf) std::fprintf(stderr, "SDL_ttf: %s\n", TTF_GetError());
    if (!make_offscreen()) std::fprintf(stderr, "cannot make the offscreen renderer: %s\n", SDL_GetError());
    // A configured directory wins over the user's own; if both come out empty, no raster cache is
    // set.
    const std::string cache = config.cache_dir.empty() ? user_cache_dir() : config.cache_dir;
    if (!cache.empty()) {
        context_->set_raster_cache(cache + "/sprites");
        prune_raster_cache(cache + "/sprites", kRasterCacheBytes);
    }
}

Renderer::~Renderer() {
    release();
    context_.reset();  // fonts close before the text library goes
    if (sdl_->ttf) TTF_Quit();
    if (sdl_->video) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

// Order matters: the context lets go of the renderer first, then the texture goes before the
// renderer that owns it, and the renderer before the surface or window it draws to. Nulling the
// pointers lets this run again without freeing twice.
void Renderer::release() {
    context_->set_renderer(nullptr, width_, height_);
    if (sdl_->target) SDL_DestroyTexture(sdl_->target);
    if (sdl_->renderer) SDL_DestroyRenderer(sdl_->renderer);
    if (sdl_->surface) SDL_FreeSurface(sdl_->surface);
    if (sdl_->window) SDL_DestroyWindow(sdl_->window);
    sdl_->target = nullptr;
    sdl_->renderer = nullptr;
    sdl_->surface = nullptr;
    sdl_->window = nullptr;
    frame_valid_ = false;
}

// Expects the surface and renderer pointers to be empty, as it overwrites them without freeing. If
// the second step fails, the surface stays in place for release() to free.
bool Renderer::make_offscreen() {
    sdl_->surface = SDL_CreateRGBSurfaceWithFormat(0, width_, height_, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!sdl_->surface) return false;
    sdl_->renderer = SDL_CreateSoftwareRenderer(sdl_->surface);
    if (!sdl_->renderer) return false;
    SDL_SetRenderDrawBlendMode(sdl_->renderer, SDL_BLENDMODE_BLEND);
    context_->set_renderer(sdl_->renderer, width_, height_);
    return true;
}

// A null target is an accepted outcome: the drawing code tests for it at each use.
bool Renderer::make_window_target() {
    if (sdl_->target) SDL_DestroyTexture(sdl_->target);
    sdl_->target = SDL_CreateTexture(sdl_->renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, width_, height_);
    return sdl_->target != nullptr;
}

// The offscreen renderer is dropped before the window is made, so each failure after that point
// rebuilds it and the caller can go on drawing offscreen. Without video it returns before touching
// anything.
bool Renderer::open_window(const std::string& title) {
    if (!sdl_->video) return false;
    release();
    sdl_->window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width_, height_,
                                    SDL_WINDOW_RESIZABLE | SDL_WINDOW_SHOWN | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!sdl_->window) {
        make_offscreen();
        return false;
    }
    sdl_->renderer = SDL_CreateRenderer(sdl_->window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE);
    if (!sdl_->renderer) sdl_->renderer = SDL_CreateRenderer(sdl_->window, -1, SDL_RENDERER_SOFTWARE);
    if (!sdl_->renderer) {
        SDL_DestroyWindow(sdl_->window);
        sdl_->window = nullptr;
        make_offscreen();
        return false;
    }
    // From here the size counts pixels, not points: an 800x600 window on a screen with two pixels
    // per point gives 1600x1200.
    int w = width_, h = height_;
    if (SDL_GetRendererOutputSize(sdl_->renderer, &w, &h) == 0 && w > 0 && h > 0) {
        width_ = w;
        height_ = h;
    }
    SDL_SetRenderDrawBlendMode(sdl_->renderer, SDL_BLENDMODE_BLEND);
    make_window_target();  // without target textures the frame is drawn straight to the window
    context_->set_renderer(sdl_->renderer, width_, height_);
    return true;
}

// Takes pixels in both modes. With two pixels per point, a request for 1600x1200 becomes an
// 800x600 window, and resize() then reads the true pixel size back from SDL.
void Renderer::set_size(int w, int h) {
    w = std::max(1, w);
    h = std::max(1, h);
    if (sdl_->window) {
        // The window is sized in points, the screen in pixels.
        const float ppp = pixels_per_point();
        const int pw = std::max(1, static_cast<int>(std::lround(w / ppp)));
        const int ph = std::max(1, static_cast<int>(std::lround(h / ppp)));
        SDL_SetWindowSize(sdl_->window, pw, ph);
        resize(pw, ph);
        return;
    }
    resize(w, h);
}

// Takes points when there is a window and pixels when offscreen.
void Renderer::resize(int w, int h) {
    w = std::max(1, w);
    h = std::max(1, h);
    if (sdl_->window) {
        // The window's size is in points; on a high-DPI screen it has more pixels.
        int ow = w, oh = h;
        if (SDL_GetRendererOutputSize(sdl_->renderer, &ow, &oh) == 0 && ow > 0 && oh > 0) {
            w = ow;
            h = oh;
        }
        // A repeated call with the same size ends here, which spares the target and the rasterised
        // sprites.
        if (w == width_ && h == height_) return;
        width_ = w;
        height_ = h;
        frame_valid_ = false;
        make_window_target();
        // The sprites are rasterised anew for the new size as they are drawn.
        context_->set_renderer(sdl_->renderer, width_, height_);
        return;
    }
    if (w == width_ && h == height_) return;
    // The new size must be stored before the rebuild, because make_offscreen() reads it from these
    // fields.
    width_ = w;
    height_ = h;
    frame_valid_ = false;
    release();
    if (!make_offscreen()) std::fprintf(stderr, "cannot make the offscreen renderer: %s\n", SDL_GetError());
}

bool Renderer::set_fullscreen(bool on) {
    if (!sdl_->window) return false;
    if (on == fullscreen()) return true;
    // Read before the switch, as afterwards SDL would report the fullscreen size.
    if (on) SDL_GetWindowSize(sdl_->window, &windowed_w_, &windowed_h_);
    if (SDL_SetWindowFullscreen(sdl_->window, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
        std::fprintf(stderr, "cannot %s fullscreen: %s\n", on ? "go" : "leave", SDL_GetError());
        return false;
    }
    // Back in a window, the size it had before (not every platform restores it).
    if (!on && windowed_w_ > 0 && windowed_h_ > 0) SDL_SetWindowSize(sdl_->window, windowed_w_, windowed_h_);
    // The window's size-changed event follows; drawing takes the new size at once all the same.
    int w = 0, h = 0;
    SDL_GetWindowSize(sdl_->window, &w, &h);
    resize(w, h);
    return true;
}

bool Renderer::fullscreen() const {
    // The desktop flag spans several bits, one of them shared with plain fullscreen, so all of
    // them must match.
    return sdl_->window && (SDL_GetWindowFlags(sdl_->window) & SDL_WINDOW_FULLSCREEN_DESKTOP) == SDL_WINDOW_FULLSCREEN_DESKTOP;
}

// Gives points. While fullscreen it answers with the size remembered by set_fullscreen(), not the
// one that fills the screen.
bool Renderer::windowed_size(int& w, int& h) const {
    if (!sdl_->window) return false;
    if (fullscreen() && windowed_w_ > 0 && windowed_h_ > 0) {
        w = windowed_w_;
        h = windowed_h_;
        return true;
    }
    SDL_GetWindowSize(sdl_->window, &w, &h);
    return w > 0 && h > 0;
}

// Derived from the widths alone: 1600 pixels over 800 points gives 2. Offscreen, a point is a
// pixel.
float Renderer::pixels_per_point() const {
    int w = 0, h = 0;
    if (!sdl_->window) return 1;
    SDL_GetWindowSize(sdl_->window, &w, &h);
    return w > 0 ? static_cast<float>(width_) / static_cast<float>(w) : 1.0f;
}

bool Renderer::set_window_icon(const std::string& image_file) {
    if (!sdl_->window) return false;
    SDL_Surface* icon = IMG_Load(image_file.c_str());
    if (!icon) return false;
    SDL_SetWindowIcon(sdl_->window, icon);
    // SDL keeps its own copy of the icon, so the loaded surface can go at once.
    SDL_FreeSurface(icon);
    return true;
}

namespace {

// Each live drawable with its place in tree order, which breaks ties of sorting order.
void collect_drawables(const Object& o, std::vector<std::pair<WorldDrawable*, size_t>>& out) {
    // An inactive object hides its whole subtree, since the children are never visited.
    if (!o.active()) return;
    for (const auto& c : o.components())
        if (c->live_state())
            if (auto* d = component_cast<WorldDrawable>(c.get())) out.emplace_back(d, out.size());
    for (const auto& ch : o.children()) collect_drawables(*ch, out);
}

}  // namespace

void Renderer::set_ui(UiLayout layout, UiDraw draw) {
    layout_ui_ = std::move(layout);
    draw_ui_ = std::move(draw);
}

void Renderer::render(Scene& scene) {
    SDL_Renderer* r = sdl_->renderer;
    if (!r) return;
    RenderContext& ctx = *context_;
    ctx.begin_frame();
    if (sdl_->target) SDL_SetRenderTarget(r, sdl_->target);
    ctx.clear_clip();

    // Layout runs before the camera is looked up, so whatever it changes in the scene already
    // counts for this frame.
    if (layout_ui_) layout_ui_(scene);
    const Camera* cam = Camera::main(scene);
    const Color bg = cam ? cam->background : Color::black();
    SDL_SetRenderDrawColor(r, to_byte(bg.r), to_byte(bg.g), to_byte(bg.b), 255);
    SDL_RenderClear(r);
    if (FrameRecording* rec = ctx.recording()) {
        rec->target = sdl_->target;
        rec->clear = SDL_Color{to_byte(bg.r), to_byte(bg.g), to_byte(bg.b), 255};
    }

    // Without a camera the world is skipped, but the black background and the UI are still drawn.
    if (cam) {
        ctx.view.centre = cam->transform().position().xy();
        ctx.view.rotation = cam->transform().rotation();
        ctx.view.pixels_per_unit = cam->pixels_per_unit();
        // Clearing keeps the vector's capacity, so later frames can refill it without allocating.
        // It must be empty here, as its length supplies the tree places.
        draw_list_.clear();
        for (const auto& root : scene.roots()) collect_drawables(*root, draw_list_);
        // A sort that keeps tree order among equals without the buffer a stable sort takes.
        std::sort(draw_list_.begin(), draw_list_.end(), [](const auto& a, const auto& b) {
            // Places are unique, so no two entries compare equal. Sorting orders 0, 1, 0 at places
            // 0, 1, 2 are drawn as places 0, 2, 1.
            return a.first->sorting_order != b.first->sorting_order ? a.first->sorting_order < b.first->sorting_order
                                                                    : a.second < b.second;
        });
        for (const auto& [d, order] : draw_list_) d->draw(ctx);
    }
    if (draw_ui_) draw_ui_(scene, *painter_);
    ctx.clear_clip();

    // Back to the window itself, then the whole texture is copied over it.
    if (sdl_->target) {
        SDL_SetRenderTarget(r, nullptr);
        SDL_RenderCopy(r, sdl_->target, nullptr, nullptr);
    }
    if (sdl_->window) SDL_RenderPresent(r);
    frame_valid_ = false;
    ++frames_drawn_;
    ctx.evict_unused();
}

long long Renderer::rasterisations() const { return context_->rasterisations(); }

// Fetches the pixels at most once per drawn frame; later calls reuse the copy. It fails before the
// first frame has been drawn.
bool Renderer::read_back() {
    if (frame_valid_) return true;
    SDL_Renderer* r = sdl_->renderer;
    if (!r || frames_drawn_ == 0) return false;
    frame_.assign(static_cast<size_t>(width_) * height_, Rgba8{});
    // The texture still holds the frame after presenting, while a window's back buffer need not.
    if (sdl_->target) SDL_SetRenderTarget(r, sdl_->target);
    const int rc = SDL_RenderReadPixels(r, nullptr, SDL_PIXELFORMAT_RGBA32, frame_.data(), width_ * 4);
    if (sdl_->target) SDL_SetRenderTarget(r, nullptr);
    if (rc != 0) {
        std::fprintf(stderr, "cannot read the frame back: %s\n", SDL_GetError());
        return false;
    }
    frame_valid_ = true;
    return true;
}

std::vector<Rgba8> Renderer::read_frame() {
    if (!read_back()) return {};
    return frame_;
}

// Here y counts up from the bottom, while the stored rows run from the top: with a height of 600,
// y = 0 reads row 599. Coordinates outside the frame return a default pixel without a read-back.
Rgba8 Renderer::pixel(int x, int y) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_ || !read_back()) return {};
    return frame_[static_cast<size_t>(height_ - 1 - y) * width_ + x];
}

bool Renderer::screenshot(const std::string& png_path) {
    if (!read_back()) return false;
    // This surface borrows the memory of frame_, so freeing it leaves the pixels alone, and frame_
    // must not change until the file is saved.
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(frame_.data(), width_, height_, 32, width_ * 4,
                                                        SDL_PIXELFORMAT_RGBA32);
    if (!s) return false;
    const bool ok = IMG_SavePNG(s, png_path.c_str()) == 0;
    SDL_FreeSurface(s);
    return ok;
}

void register_render_components(ComponentRegistry& r) {
    r.add<Camera>();
    r.add<SpriteRenderer>();
    r.add<LineRenderer>();
    r.add<ParticleEmitter>();
}

}  // namespace hh
