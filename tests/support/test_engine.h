#pragma once
// A headless engine for tests: fixture assets, a private preference folder, no audio device.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/scene.h"
#include "support/temp_dir.h"

namespace hh::test {

inline EngineConfig test_config(std::vector<std::string> roots = {HH_TEST_FIXTURES}) {
    EngineConfig c;
    c.headless = true;
    c.screen_width = 640;
    c.screen_height = 360;
    c.audio = false;
    c.prefs_dir = engine_dir("prefs");
    c.asset_roots = std::move(roots);
    return c;
}

// The game's own assets (shipped and generated), a private preference folder, no audio device.
inline EngineConfig shipped_assets_config(const std::string& tag) {
    EngineConfig c;
    c.headless = true;
    c.audio = false;
    c.prefs_dir = engine_dir(tag);
    return c;
}

// An engine with an empty live scene named "Test".
struct TestEngine {
    explicit TestEngine(EngineConfig c = test_config()) : engine(std::move(c)) {
        engine.scenes().set_active(std::make_unique<Scene>("Test"));
    }
    Scene& scene() { return engine.scene(); }
    void frames(int n, float dt = 1.0f / 60.0f) {
        for (int i = 0; i < n; ++i) engine.frame(dt);
    }
    Engine engine;
};

}  // namespace hh::test
