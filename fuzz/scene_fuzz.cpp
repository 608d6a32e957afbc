// libFuzzer target: the text of a scene file, read as the loader reads one, built with the
// shipped templates and scripts, made live and run for a few frames. It is not drawn: the
// software renderer still scales a sprite that crosses the screen's edge through a surface
// of its whole drawn size, so a crate scaled 400 times costs gigabytes to draw. Content errors are the
// expected answer to bad input; a crash, a sanitizer report, an exception of another kind or
// a world pose that is not finite is a finding.
#include <stdlib.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>

#include "engine/core/engine.h"
#include "engine/core/loader.h"
#include "engine/core/scene.h"
#include "engine/core/scene_manager.h"
#include "game/game_scripts.h"

namespace {

hh::Engine& fuzz_engine() {
    static hh::Engine* engine = [] {
        setenv("SDL_VIDEODRIVER", "dummy", 0);
        setenv("ALSOFT_DRIVERS", "null", 0);
        static char prefs[] = "/tmp/hh_fuzz_prefs_XXXXXX";
        hh::EngineConfig c;
        c.headless = true;
        c.audio = false;
        c.prefs_dir = mkdtemp(prefs) ? prefs : "";
        auto* e = new hh::Engine(c);  // lives as long as the process
        hh::register_game_scripts(e->registry());
        e->scenes().on_error = [](const hh::ContentError&) {};
        return e;
    }();
    return *engine;
}

bool finite(hh::Vec3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    hh::Engine& e = fuzz_engine();
    try {
        hh::PreparedScene p;
        p.name = "Fuzz";
        p.label = "fuzz input";
        p.document = hh::parse_json(std::string(reinterpret_cast<const char*>(data), size), p.label);
        e.scenes().set_active(hh::build_scene(p, e.registry(), e.resources()));
        for (int i = 0; i < 3; ++i) e.frame(1.0f / 60.0f);
        e.scene().for_each([](hh::Object& o) {
            const hh::Transform& t = o.transform();
            if (!finite(t.position()) || !std::isfinite(t.rotation()) || !finite(t.lossy_scale())) {
                std::fprintf(stderr, "not finite: the world pose of '%s'\n", o.path().c_str());
                std::abort();
            }
        });
    } catch (const hh::ContentError&) {
    }
    e.scenes().set_active(std::make_unique<hh::Scene>("Empty"));
    return 0;
}
