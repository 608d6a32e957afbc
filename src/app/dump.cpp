/*
 * Turns the live scene into one JSON document and writes it to a file. The clock, screen and
 * preferences come first, then an entry for each object the scene visits, to which its components
 * add their own state.
 */
#include "app/dump.h"

#include <cstdio>
#include <fstream>

#include <nlohmann/json.hpp>

#include "engine/core/engine.h"
#include "engine/core/scene.h"
#include "engine/platform/device.h"
#include "engine/platform/prefs.h"

namespace hh::app {

namespace {
Json vec3(Vec3 v) { return Json::array({v.x, v.y, v.z}); }
}  // namespace

Json dump_scene(Engine& e) {
    Json out;
    Scene& s = e.scene();
    out["scene"] = s.name();
    out["time"] = e.time().time;
    out["real_time"] = e.time().real_time;
    out["frame"] = e.time().frame_count;
    out["timescale"] = e.time().time_scale;
    out["screen"] = Json::array({e.device().screen_width(), e.device().screen_height()});
    Json prefs = Json::object();
    for (const auto& [k, v] : e.prefs().all()) prefs[k] = v;
    out["prefs"] = prefs;
    Json objects = Json::array();
    s.for_each([&](Object& o) {
        // Position and rotation are written in both world and local form; scale is the local one
        // alone.
        const Transform& t = o.transform();
        Json entry{{"path", o.path()},
                   {"name", o.name()},
                   {"active_self", o.active_self()},
                   {"active", o.active()},
                   {"layer", o.layer()},
                   {"position", vec3(t.position())},
                   {"local_position", vec3(t.local_position())},
                   {"rotation", t.rotation()},
                   {"local_rotation", t.local_rotation()},
                   {"scale", vec3(t.local_scale())}};
        Json comps = Json::object();
        for (const auto& c : o.components()) {
            std::string key = c->type_name();
            // Components are keyed by type name, so repeats need a suffix or they would overwrite
            // each other: three of type T become T, T#2 and T#3.
            for (int n = 2; comps.contains(key); ++n) key = c->type_name() + "#" + std::to_string(n);
            Json state = Json::object();
            state["enabled"] = c->enabled();
            // Called once enabled is set, so the component adds its fields to the same object.
            c->dump_state(state);
            comps[key] = std::move(state);
        }
        entry["components"] = std::move(comps);
        objects.push_back(std::move(entry));
    });
    out["objects"] = std::move(objects);
    return out;
}

bool write_dump(Engine& e, const std::string& file) {
    // Opening empties an existing file, before the scene is gathered.
    std::ofstream f(file, std::ios::binary | std::ios::trunc);
    if (!f) {
        std::fprintf(stderr, "%s: cannot write the dump\n", file.c_str());
        return false;
    }
    // Keys and texts come from players and scenes: never let a stray byte stop the dump.
    f << dump_scene(e).dump(1, ' ', false, Json::error_handler_t::replace) << '\n';
    return static_cast<bool>(f);
}

}  // namespace hh::app
