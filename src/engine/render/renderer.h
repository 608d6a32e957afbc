#pragma once
// Draws a scene: the world as its first live camera sees it, sorted by sorting order, then
// every live canvas of the screen-space UI. Headless engines draw with the software renderer
// on an offscreen surface, which gives the same bytes on every run.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/math.h"

namespace hh {

struct EngineConfig;
class Scene;
class ComponentRegistry;
class Painter;
class RenderContext;
class WorldDrawable;

// One pixel of a frame.
struct Rgba8 {
    std::uint8_t r = 0, g = 0, b = 0, a = 0;
    bool operator==(const Rgba8&) const = default;
};

class Renderer {
public:
    explicit Renderer(const EngineConfig& config);
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // A resizable window with an accelerated renderer (software when that fails). On a
    // high-DPI screen the window is as many points as the screen size asked for, and the
    // frame is drawn at the window's full pixel resolution.
    bool open_window(const std::string& title);
    // The screen size changed (window resized, or a new size asked for). In a window the
    // size is in points and the screen takes the window's pixel size.
    void resize(int w, int h);
    // Asks for a new size: the window takes it (when there is one), then as resize().
    void set_size(int w, int h);
    // The screen size in pixels.
    int width() const { return width_; }
    int height() const { return height_; }

    // Desktop fullscreen at the display's own resolution, or back to the window. False
    // without a window or when the platform refuses.
    bool set_fullscreen(bool on);
    bool fullscreen() const;
    // The window's size in points when it is not fullscreen (while fullscreen, the size it
    // had before); false without a window.
    bool windowed_size(int& w, int& h) const;
    // Pixels per window point across (1 without a window): what turns mouse positions, given
    // in points, into screen pixels.
    float pixels_per_point() const;
    // The window's icon, from an image file (SVG or PNG); false when it cannot be read.
    bool set_window_icon(const std::string& image_file);

    // The screen-space UI sits above the renderer: the engine's wiring hands in how to lay
    // it out (before the world is drawn) and how to draw it (over the world).
    using UiLayout = std::function<void(Scene&)>;
    using UiDraw = std::function<void(Scene&, Painter&)>;
    void set_ui(UiLayout layout, UiDraw draw);

    // Draws the scene; in a window, shows it.
    void render(Scene& scene);
    // Saves the last drawn frame as a PNG; true on success. Draws nothing new.
    bool screenshot(const std::string& png_path);
    // The last drawn frame, rows from the top, or one pixel of it with the origin
    // bottom-left (as the UI counts). Empty / transparent black before the first frame.
    std::vector<Rgba8> read_frame();
    Rgba8 pixel(int x, int y);
    long long frames_drawn() const { return frames_drawn_; }
    // SVG rasterisations this renderer made (the sprite cache on disk answers the others).
    long long rasterisations() const;

    // For the engine's world drawing components.
    RenderContext& context() { return *context_; }
    // For the UI: what it draws and measures sprites and texts with.
    Painter& painter() { return *painter_; }

private:
    bool make_offscreen();
    bool make_window_target();
    void release();
    bool read_back();

    std::unique_ptr<RenderContext> context_;
    std::unique_ptr<Painter> painter_;  // over context_
    struct Sdl;
    std::unique_ptr<Sdl> sdl_;
    int width_ = 0, height_ = 0;
    int windowed_w_ = 0, windowed_h_ = 0;  // the window's size before it went fullscreen
    bool headless_ = true;
    long long frames_drawn_ = 0;
    const Scene* last_scene_ = nullptr;  // the scene of the last frame drawn
    std::vector<Rgba8> frame_;  // read back lazily after each render
    bool frame_valid_ = false;
    std::vector<std::pair<WorldDrawable*, size_t>> draw_list_;  // reused between frames, with tree order
    UiLayout layout_ui_;
    UiDraw draw_ui_;
};

// Registers the world drawing components (Camera, SpriteRenderer, LineRenderer,
// ParticleEmitter).
void register_render_components(ComponentRegistry& r);

}  // namespace hh
