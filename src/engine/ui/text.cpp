#include "engine/ui/text.h"

#include <algorithm>
#include <cmath>

#include "engine/core/object.h"
#include "engine/render/painter.h"
#include "engine/ui/internal/ui_impl.h"
#include "engine/ui/rect_transform.h"

namespace hh {

namespace {

constexpr const char* kCjkFont = "Fonts/NotoSansCJK-Bold";

// -1, 0, 1 across (left, centre, right) and down (lower, middle, upper); upper left when
// the name is not one of the nine.
void parse_alignment(const std::string& a, int& h, int& v) {
    h = -1;
    v = 1;
    const size_t u = a.find('_');
    const std::string row = a.substr(0, u), col = u == std::string::npos ? std::string() : a.substr(u + 1);
    if (row == "middle") v = 0;
    else if (row == "lower") v = -1;
    if (col == "center" || col == "centre") h = 0;
    else if (col == "right") h = 1;
}

FontFace face_of(Painter& painter, const Text& t) {
    const std::string own = t.font.path.empty() ? "RifficFree-Bold" : t.font.path;
    return painter.face_for(t.text, FontFace{painter.font_file(own), 0});
}

}  // namespace

Text::FontChoice Text::font_choice() const {
    Painter* painter = live_painter();
    const std::string own = font.path.empty() ? "RifficFree-Bold" : font.path;
    if (!painter) return {own, 0};
    const FontFace f = face_of(*painter, *this);
    if (f.file == painter->font_file(own)) return {own, f.face};
    return {kCjkFont, f.face};
}

int Text::drawn_font_size() const {
    if (!best_fit) return font_size;
    Painter* painter = live_painter();
    const RectTransform* rt = rect_transform();
    if (!painter || !rt || text.empty()) return font_size;
    const Vec2 size = rt->rect_size();
    const int lo_size = std::max(1, std::min(min_size, max_size)), hi_size = std::max(1, std::max(min_size, max_size));
    const FontFace face = face_of(*painter, *this);
    const int wrap_w = wrap ? std::max(1, static_cast<int>(std::floor(size.x))) : 0;
    std::string key = face.file + "#" + std::to_string(face.face) + "|" + std::to_string(lo_size) + "-" +
                      std::to_string(hi_size) + "|" + std::to_string(wrap_w) + "x" +
                      std::to_string(static_cast<int>(std::floor(size.y))) + "|" + text;
    if (key == fit_key_) return fit_size_;
    // The largest size whose laid-out text fits the rect.
    const auto fits = [&](int s) {
        int w = 0, h = 0;
        if (!painter->measure_text(text, face, s, wrap_w, w, h)) return false;
        return w <= size.x + 0.5f && h <= size.y + 0.5f;
    };
    int lo = lo_size, hi = hi_size, best = lo_size;
    while (lo <= hi) {
        const int mid = (lo + hi) / 2;
        if (fits(mid)) {
            best = mid;
            lo = mid + 1;
        } else {
            hi = mid - 1;
        }
    }
    fit_key_ = std::move(key);
    fit_size_ = best;
    return best;
}

Vec2 Text::text_extent() const {
    Painter* painter = live_painter();
    const RectTransform* rt = rect_transform();
    if (!painter || !rt || text.empty()) return {0, 0};
    const Vec2 size = rt->rect_size();
    int h_align = -1, v_align = 1;
    parse_alignment(alignment, h_align, v_align);
    const int wrap_w = wrap ? std::max(1, static_cast<int>(std::floor(size.x))) : 0;
    const Painter::TextImage img = painter->text(text, face_of(*painter, *this), drawn_font_size(), wrap_w, h_align);
    return {static_cast<float>(img.w), static_cast<float>(img.h)};
}

void Text::draw(Painter& painter) const {
    const Color c = drawn_color();
    const RectTransform* rt = rect_transform();
    if (text.empty() || c.a <= 0 || !rt) return;
    const Transform& t = transform();
    const Vec3 s = t.lossy_scale();
    const float sx = std::fabs(s.x), sy = std::fabs(s.y);
    if (sx < 1e-4f || sy < 1e-4f) return;
    const Rect r = rt->rect();
    int h_align = -1, v_align = 1;
    parse_alignment(alignment, h_align, v_align);
    // Drawn at the pixel size it shows at, so scaled texts stay sharp.
    const int px = static_cast<int>(std::lround(drawn_font_size() * sy));
    if (px < 1) return;
    const int wrap_w = wrap ? std::max(1, static_cast<int>(std::floor(r.size().x * sx))) : 0;
    const Painter::TextImage img = painter.text(text, face_of(painter, *this), px, wrap_w, h_align);
    if (!img.image) return;
    // The block in the element's own units, placed in the rect by the alignment.
    const float bw = img.w / sx, bh = img.h / sy;
    const float cx = h_align < 0 ? r.min.x + bw * 0.5f : h_align > 0 ? r.max.x - bw * 0.5f : r.center().x;
    const float cy = v_align > 0 ? r.max.y - bh * 0.5f : v_align < 0 ? r.min.y + bh * 0.5f : r.center().y;
    painter.draw_text(img, t.transform_point({cx, cy}), t.rotation(), s.x < 0, s.y < 0, c);
}

HH_DEFINE_COMPONENT(Text)

}  // namespace hh
