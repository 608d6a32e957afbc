#pragma once
// A tiny compositor: coverage masks and a premultiplied RGBA canvas in floats, enough to
// layer shadows, outlines and fills and write the result as an 8-bit PNG.
#include <functional>
#include <string>
#include <vector>

namespace localised_sprites {

struct Rgba {
    float r, g, b, a;
};

// 0xRRGGBB with an alpha in 0..1.
constexpr Rgba hex(unsigned rgb, float a = 1.0f) {
    return {((rgb >> 16) & 0xFF) / 255.0f, ((rgb >> 8) & 0xFF) / 255.0f, (rgb & 0xFF) / 255.0f, a};
}

Rgba mix(Rgba a, Rgba b, float t);

struct Box {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;  // half-open; empty when x1 <= x0
    bool empty() const { return x1 <= x0 || y1 <= y0; }
    int width() const { return x1 - x0; }
    int height() const { return y1 - y0; }
};

struct Mask {
    int w = 0, h = 0;
    std::vector<float> v;  // coverage 0..1, row-major, y down

    Mask() = default;
    Mask(int width, int height) : w(width), h(height), v(static_cast<std::size_t>(width) * height, 0.0f) {}
    float at(int x, int y) const {
        return x < 0 || y < 0 || x >= w || y >= h ? 0.0f : v[static_cast<std::size_t>(y) * w + x];
    }
    float& ref(int x, int y) { return v[static_cast<std::size_t>(y) * w + x]; }

    // The smallest box holding every pixel above `threshold`.
    Box ink(float threshold = 0.02f) const;
    // This mask moved by (dx, dy), same size; what falls outside is lost.
    Mask shifted(int dx, int dy) const;
    // Three box blurs of the given radius: close to a Gaussian, and exact to repeat.
    Mask blurred(int radius) const;
    // max(this, other), pixel by pixel.
    Mask united(const Mask& other) const;
};

// Coverage of the region where `distance(x, y) <= 0`, sampled at pixel centres with a
// one-pixel antialiased edge (the function should be a true distance near the edge).
Mask shape_mask(int w, int h, const std::function<float(float, float)>& distance);

// Signed distances (negative inside), for building shapes.
float sd_round_box(float px, float py, float cx, float cy, float half_w, float half_h, float radius);
float sd_capsule(float px, float py, float ax, float ay, float bx, float by, float radius);
float sd_triangle(float px, float py, float ax, float ay, float bx, float by, float cx, float cy);

class Canvas {
public:
    Canvas(int w, int h) : w_(w), h_(h), px_(static_cast<std::size_t>(w) * h * 4, 0.0f) {}
    int width() const { return w_; }
    int height() const { return h_; }

    // Paints `colour` through `mask` over what is there.
    void paint(const Mask& mask, Rgba colour);
    // Same, with a colour that varies over the canvas.
    void paint(const Mask& mask, const std::function<Rgba(int, int)>& colour);

    // Straight (not premultiplied) 8-bit RGBA, rounded.
    std::vector<unsigned char> to_rgba8() const;
    bool write_png(const std::string& file) const;

private:
    int w_, h_;
    std::vector<float> px_;  // premultiplied
};

}  // namespace localised_sprites
