#pragma once
// Value types that scene files can set on components besides plain numbers and text.
#include <string>
#include <vector>

namespace hh {

// A sprite by resource path (under Sprites/ or anywhere in the resources); the renderer
// rasterises it at the size it is drawn.
struct SpriteRef {
    std::string path;
    bool empty() const { return path.empty(); }
    bool operator==(const SpriteRef&) const = default;
};

// A sound clip by resource path.
struct ClipRef {
    std::string path;
    bool operator==(const ClipRef&) const = default;
};

// A font by resource path.
struct FontRef {
    std::string path;
    bool operator==(const FontRef&) const = default;
};

// A template by resource path (as a scene's "template" entries name one), for what scripts
// make at run time. The loader checks at load that it builds, so a spawn never meets a
// missing or broken template.
struct TemplateRef {
    std::string path;
    bool empty() const { return path.empty(); }
    bool operator==(const TemplateRef&) const = default;
};

// An authored curve: keys with tangents, evaluated as cubic Hermite segments and clamped
// outside its first and last key.
struct Curve {
    struct Key {
        float time = 0, value = 0, in_tangent = 0, out_tangent = 0;
        bool operator==(const Key&) const = default;
    };
    std::vector<Key> keys;
    float evaluate(float t) const;
    bool operator==(const Curve&) const = default;
};

}  // namespace hh
