#include "engine/render/svg_size.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <utility>

namespace hh {

namespace {

bool is_space(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

// Where attribute `name` is set in a tag's text, from `from` on: where its name starts and
// where its quoted value lies (quoted false for a value not properly quoted).
struct Setting {
    size_t name_at, value_at, value_end;
    bool quoted;
};
std::optional<Setting> find_setting(std::string_view tag, std::string_view name, size_t from) {
    for (size_t at = tag.find(name, from); at != std::string_view::npos; at = tag.find(name, at + 1)) {
        // A whole attribute name: "width", not "stroke-width".
        if (at == 0 || !is_space(tag[at - 1])) continue;
        size_t i = at + name.size();
        while (i < tag.size() && is_space(tag[i])) ++i;
        if (i >= tag.size() || tag[i] != '=') continue;
        ++i;
        while (i < tag.size() && is_space(tag[i])) ++i;
        if (i >= tag.size() || (tag[i] != '"' && tag[i] != '\'')) return Setting{at, 0, 0, false};
        const size_t end = tag.find(tag[i], i + 1);
        if (end == std::string_view::npos) return Setting{at, 0, 0, false};
        return Setting{at, i + 1, end, true};
    }
    return std::nullopt;
}

// The value of attribute `name` in a tag's text, when present and quoted.
std::optional<std::string_view> attribute(std::string_view tag, std::string_view name) {
    const auto s = find_setting(tag, name, 0);
    if (!s || !s->quoted) return std::nullopt;
    return tag.substr(s->value_at, s->value_end - s->value_at);
}

// The tag less attribute `name` (each of its occurrences as a whole name).
std::string without(std::string tag, std::string_view name) {
    size_t from = 0;
    while (const auto s = find_setting(tag, name, from)) {
        if (!s->quoted) {
            from = s->name_at + 1;
            continue;
        }
        tag.erase(s->name_at, s->value_end + 1 - s->name_at);
        from = s->name_at;
    }
    return tag;
}

// A length in user units: a number, optionally in "px".
std::optional<float> length(std::string_view v) {
    const std::string s(v);
    char* end = nullptr;
    const float n = std::strtof(s.c_str(), &end);
    if (end == s.c_str()) return std::nullopt;
    std::string_view rest(end);
    while (!rest.empty() && is_space(rest.back())) rest.remove_suffix(1);
    if (!rest.empty() && rest != "px") return std::nullopt;
    if (!std::isfinite(n) || n <= 0) return std::nullopt;
    return n;
}

// The four numbers of a viewBox "min-x min-y width height".
bool view_box(std::string_view v, float (&n)[4]) {
    std::string s(v);
    for (char& c : s)
        if (c == ',') c = ' ';
    const char* p = s.c_str();
    for (float& x : n) {
        char* end = nullptr;
        x = std::strtof(p, &end);
        if (end == p || !std::isfinite(x)) return false;
        p = end;
    }
    return n[2] > 0 && n[3] > 0;
}

// The width and height of a viewBox.
std::optional<Vec2> view_box_size(std::string_view v) {
    float n[4];
    if (!view_box(v, n)) return std::nullopt;
    return Vec2{n[2], n[3]};
}

// The root element's tag, between "<svg" and its ">"; npos when there is none.
std::pair<size_t, size_t> root_tag(std::string_view text) {
    size_t open = text.find("<svg");
    while (open != std::string_view::npos && open + 4 < text.size() && !is_space(text[open + 4]))
        open = text.find("<svg", open + 1);
    if (open == std::string_view::npos) return {std::string_view::npos, 0};
    const size_t close = text.find('>', open);
    if (close == std::string_view::npos) return {std::string_view::npos, 0};
    return {open + 4, close};
}

}  // namespace

std::optional<Vec2> svg_declared_size(std::string_view text) {
    const auto [from, to] = root_tag(text);
    if (from == std::string_view::npos) return std::nullopt;
    const std::string_view tag = text.substr(from, to - from);
    std::optional<float> w, h;
    if (auto v = attribute(tag, "width")) w = length(*v);
    if (auto v = attribute(tag, "height")) h = length(*v);
    if ((attribute(tag, "width") && !w) || (attribute(tag, "height") && !h)) return std::nullopt;
    if (!w || !h) {
        const auto box = attribute(tag, "viewBox");
        const std::optional<Vec2> size = box ? view_box_size(*box) : std::nullopt;
        if (!size) return std::nullopt;
        // One side given: the other keeps the viewBox's proportions.
        if (w && !h) h = *w * size->y / size->x;
        if (h && !w) w = *h * size->x / size->y;
        if (!w) w = size->x;
        if (!h) h = size->y;
    }
    return Vec2{std::ceil(*w), std::ceil(*h)};
}

std::optional<SvgPieces> SvgPieces::of(std::string text) {
    const auto [from, to] = root_tag(text);
    if (from == std::string::npos) return std::nullopt;
    std::string tag = text.substr(from, to - from);
    std::optional<float> width, height;
    if (const auto w = attribute(tag, "width")) width = length(*w);
    if (const auto h = attribute(tag, "height")) height = length(*h);
    if (!width || !height || attribute(tag, "preserveAspectRatio")) return std::nullopt;
    SvgPieces p;
    p.width_ = *width;
    p.height_ = *height;
    if (const auto box = attribute(tag, "viewBox")) {
        if (!view_box(*box, p.view_)) return std::nullopt;
        // Other proportions would centre the drawing in its box.
        if (std::fabs(p.view_[2] / p.view_[3] - *width / *height) > 1e-4f * (*width / *height)) return std::nullopt;
    } else {
        p.view_[2] = *width;
        p.view_[3] = *height;
    }
    tag = without(without(without(std::move(tag), "width"), "height"), "viewBox");
    // A root closed on itself ("/>") keeps its slash at the end.
    if (!tag.empty() && tag.back() == '/') tag.pop_back();
    p.head_ = text.substr(0, from) + tag;
    p.tail_ = text.substr(to);
    if (text[to - 1] == '/') p.tail_ = "/" + p.tail_;
    return p;
}

SvgRaster SvgPieces::raster(int w, int h) const {
    // As the rasteriser reckons, in floats.
    const float scale = std::min(static_cast<float>(w) / width_, static_cast<float>(h) / height_);
    return {scale, static_cast<int>(std::ceil(width_ * scale)), static_cast<int>(std::ceil(height_ * scale))};
}

std::string SvgPieces::piece(float scale, int x, int y, int w, int h) const {
    // Raster pixels to the root's size, then to the viewBox's units.
    const float kx = view_[2] / width_, ky = view_[3] / height_;
    const float pw = static_cast<float>(w) / scale, ph = static_cast<float>(h) / scale;
    char attrs[256];
    std::snprintf(attrs, sizeof attrs, " width=\"%.9g\" height=\"%.9g\" viewBox=\"%.9g %.9g %.9g %.9g\"", pw, ph,
                  view_[0] + static_cast<float>(x) / scale * kx, view_[1] + static_cast<float>(y) / scale * ky, pw * kx,
                  ph * ky);
    return head_ + attrs + tail_;
}

}  // namespace hh
