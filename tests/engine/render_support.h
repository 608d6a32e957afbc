#pragma once
// Drawing tests: a headless engine whose assets are a fresh folder the test writes sprites
// into, plus the generated assets (the fonts).
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/render/renderer.h"
#include "engine/ui/rect_transform.h"
#include "support/files.h"
#include "support/test_engine.h"

namespace hh::test {

struct DrawEngine {
    DrawEngine() : t(test_config({root, HH_GENERATED_DIR})) {}
    Scene& scene() { return t.scene(); }
    Engine& engine() { return t.engine; }
    Renderer& renderer() { return t.engine.renderer(); }
    void frames(int n, float dt = 1.0f / 60.0f) { t.frames(n, dt); }
    void render() { t.engine.render(); }

    // A sprite file under Resources/ of the test's asset folder.
    void write_sprite(const std::string& path, const std::string& svg) {
        write_file(std::filesystem::path(root) / "Resources" / (path + ".svg"), svg);
    }
    // A plain square (or w x h box) filled with one colour.
    void write_box(const std::string& path, const std::string& fill, int w = 64, int h = 64) {
        write_sprite(path, "<svg xmlns='http://www.w3.org/2000/svg' width='" + std::to_string(w) + "' height='" +
                               std::to_string(h) + "' viewBox='0 0 " + std::to_string(w) + " " + std::to_string(h) +
                               "'><rect width='" + std::to_string(w) + "' height='" + std::to_string(h) +
                               "' fill='" + fill + "'/></svg>");
    }

    // A UI element under `parent`, its rect given as a scene gives it.
    RectTransform& element(const std::string& name, Object& parent, Vec2 amin, Vec2 amax, Vec2 pivot, Vec2 pos,
                           Vec2 size) {
        Object& o = scene().create(name, &parent);
        return o.add<RectTransform>([&](RectTransform& r) {
            r.set_anchors(amin, amax);
            r.set_pivot(pivot);
            r.set_anchored_position(pos);
            r.set_size_delta(size);
        });
    }

    TempDir folder{"draw"};  // the test's asset root
    std::string root = folder.path();
    TestEngine t;
};

inline bool near_colour(Rgba8 p, int r, int g, int b, int tolerance = 8) {
    return std::abs(p.r - r) <= tolerance && std::abs(p.g - g) <= tolerance && std::abs(p.b - b) <= tolerance;
}

}  // namespace hh::test
