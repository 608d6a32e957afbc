/*
 * Coverage masks, signed-distance shapes and a float canvas, from which the sprite generator
 * builds its pictures. A shape's distance function, negative inside, becomes a mask through
 * shape_mask, while rendered text arrives as a mask already. Masks are shifted and blurred into
 * new masks, leaving the source untouched. Canvas::paint lays a colour through a mask over what is
 * there, so callers paint from back to front: shadow, outline, fill, gloss. Pixels stay
 * premultiplied by alpha until to_rgba8 divides it out for the PNG.
 */
#include "raster.h"

#include <algorithm>
#include <cmath>

#include <stb_image_write.h>

namespace localised_sprites {

Rgba mix(Rgba a, Rgba b, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

// x1 and y1 are exclusive: a single pixel at (3, 2) gives x0=3, y0=2, x1=4, y1=3. The box starts
// inverted, so with nothing above the threshold x1 stays 0 and the default Box is returned.
Box Mask::ink(float threshold) const {
    Box b{w, h, 0, 0};
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            if (at(x, y) > threshold) {
                b.x0 = std::min(b.x0, x);
                b.y0 = std::min(b.y0, y);
                b.x1 = std::max(b.x1, x + 1);
                b.y1 = std::max(b.y1, y + 1);
            }
    if (b.x1 <= b.x0) return {};
    return b;
}

Mask Mask::shifted(int dx, int dy) const {
    Mask out(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) out.ref(x, y) = at(x - dx, y - dy);
    return out;
}

namespace {

// One box blur along rows (step 1) or columns (step w), edges treated as empty.
void box_pass(const std::vector<float>& in, std::vector<float>& out, int count, int lines, int step,
              int line_step, int radius) {
    // The divisor stays 2 * radius + 1 at the borders too, so ink fades out there.
    const float scale = 1.0f / static_cast<float>(2 * radius + 1);
    for (int line = 0; line < lines; ++line) {
        const std::size_t base = static_cast<std::size_t>(line) * line_step;
        auto sample = [&](int i) { return i < 0 || i >= count ? 0.0f : in[base + static_cast<std::size_t>(i) * step]; };
        // Sums in double so that the running window does not drift across a long row.
        double sum = 0.0;
        for (int i = -radius; i <= radius; ++i) sum += sample(i);
        for (int i = 0; i < count; ++i) {
            out[base + static_cast<std::size_t>(i) * step] = static_cast<float>(sum) * scale;
            // Slides the window one sample on. With radius 1, 0 0 1 0 0 becomes 0 1/3 1/3 1/3 0.
            // The sample leaving lies behind the one just written, so in and out must be different
            // buffers.
            sum += sample(i + radius + 1) - sample(i - radius);
        }
    }
}

}  // namespace

Mask Mask::blurred(int radius) const {
    Mask out = *this;
    if (radius <= 0) return out;
    std::vector<float> tmp(v.size());
    // Three box blurs come close to a Gaussian; ink spreads up to 3 * radius pixels each way, 15
    // for radius 5.
    for (int pass = 0; pass < 3; ++pass) {
        box_pass(out.v, tmp, w, h, 1, w, radius);
        box_pass(tmp, out.v, h, w, w, 1, radius);
    }
    return out;
}

// Pairs values by flat index, so pixels line up only when both masks have the same width.
Mask Mask::united(const Mask& other) const {
    Mask out = *this;
    for (std::size_t i = 0; i < out.v.size() && i < other.v.size(); ++i) out.v[i] = std::max(out.v[i], other.v[i]);
    return out;
}

// Samples at pixel centres and turns distance into a one-pixel soft edge: -0.5 or less is full
// cover, 0 is half, 0.5 or more is none.
Mask shape_mask(int w, int h, const std::function<float(float, float)>& distance) {
    Mask m(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            m.ref(x, y) = std::clamp(0.5f - distance(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f), 0.0f, 1.0f);
    return m;
}

float sd_round_box(float px, float py, float cx, float cy, float half_w, float half_h, float radius) {
    // With half_w 110 and radius 46, a point 110 right of the centre gets qx = 46, qy = -64, and
    // so distance 46 - 46 = 0, on the edge.
    const float qx = std::abs(px - cx) - half_w + radius;
    const float qy = std::abs(py - cy) - half_h + radius;
    const float outside = std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f));
    return outside + std::min(std::max(qx, qy), 0.0f) - radius;
}

float sd_capsule(float px, float py, float ax, float ay, float bx, float by, float radius) {
    const float pax = px - ax, pay = py - ay, bax = bx - ax, bay = by - ay;
    // Clamping t to the segment makes the round ends. The two end points must differ, or this
    // divides by zero.
    const float t = std::clamp((pax * bax + pay * bay) / (bax * bax + bay * bay), 0.0f, 1.0f);
    return std::hypot(pax - bax * t, pay - bay * t) - radius;
}

float sd_triangle(float px, float py, float ax, float ay, float bx, float by, float cx, float cy) {
    // Distance to the nearest edge, signed by which side of all three edges the point lies.
    const float vx[3] = {ax, bx, cx}, vy[3] = {ay, by, cy};
    float best = 1e30f;
    int inside_votes = 0;
    const float orient = (bx - ax) * (cy - ay) - (by - ay) * (cx - ax);
    for (int i = 0; i < 3; ++i) {
        const int j = (i + 1) % 3;
        const float ex = vx[j] - vx[i], ey = vy[j] - vy[i];
        const float wx = px - vx[i], wy = py - vy[i];
        const float t = std::clamp((wx * ex + wy * ey) / (ex * ex + ey * ey), 0.0f, 1.0f);
        best = std::min(best, std::hypot(wx - ex * t, wy - ey * t));
        // Multiplying by orient makes the test independent of the corners' winding; a point on an
        // edge counts as inside.
        if ((ex * wy - ey * wx) * orient >= 0.0f) ++inside_votes;
    }
    return inside_votes == 3 ? -best : best;
}

void Canvas::paint(const Mask& mask, Rgba colour) {
    paint(mask, [colour](int, int) { return colour; });
}

void Canvas::paint(const Mask& mask, const std::function<Rgba(int, int)>& colour) {
    for (int y = 0; y < h_ && y < mask.h; ++y)
        for (int x = 0; x < w_ && x < mask.w; ++x) {
            const float cov = mask.at(x, y);
            if (cov <= 0.0f) continue;
            const Rgba c = colour(x, y);
            const float a = std::clamp(c.a * cov, 0.0f, 1.0f);
            float* p = &px_[(static_cast<std::size_t>(y) * w_ + x) * 4];
            // Source-over on premultiplied values: the old pixel keeps 1 - a of itself.
            p[0] = c.r * a + p[0] * (1.0f - a);
            p[1] = c.g * a + p[1] * (1.0f - a);
            p[2] = c.b * a + p[2] * (1.0f - a);
            p[3] = a + p[3] * (1.0f - a);
        }
}

std::vector<unsigned char> Canvas::to_rgba8() const {
    std::vector<unsigned char> out(px_.size());
    auto byte = [](float f) { return static_cast<unsigned char>(std::lround(std::clamp(f, 0.0f, 1.0f) * 255.0f)); };
    for (std::size_t i = 0; i < px_.size(); i += 4) {
        const float a = px_[i + 3];
        if (a <= 0.0f) continue;  // fully transparent pixels stay (0, 0, 0, 0)
        // Half-covered white is stored as 0.5 in all four channels; dividing by alpha restores
        // 255, with alpha 128.
        for (int c = 0; c < 3; ++c) out[i + c] = byte(px_[i + c] / a);
        out[i + 3] = byte(a);
    }
    return out;
}

bool Canvas::write_png(const std::string& file) const {
    const auto bytes = to_rgba8();
    return stbi_write_png(file.c_str(), w_, h_, 4, bytes.data(), w_ * 4) != 0;
}

}  // namespace localised_sprites
