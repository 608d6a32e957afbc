#pragma once
// Builds scenes and templates from their JSON files.
//
// A scene file: {"objects": [OBJECT, ...]}. A template file: one OBJECT. An OBJECT:
//   {"name": "Truck", "active": true, "position": [x, y, z], "rotation": deg,
//    "scale": [x, y, z], "layer": "Default",
//    "components": [{"type": "RigidBody", "enabled": true, FIELD: VALUE, ...}, ...],
//    "children": [OBJECT, ...]}
// or an instance of a template, whose other keys override the template's root:
//   {"template": "Vehicles/Truck", "name": ..., "position": ..., "components": [...],
//    "overrides": [{"path": "wheel/back", "type": "WheelJoint", "fields": {...}}],
//    "children": [...]}
// Object references are paths: in a template relative to its root ("." is the root),
// in a scene from the top-level objects.
//
// A scene's top level may also include a scene-shaped resource ({"objects": [...]}), whose
// objects join the scene's top level as if written there (references are scene paths):
//   {"include": "Templates/Level",
//    "overrides": [{"path": "Main Camera", "type": "game_script", "fields": {...}}]}
// Override paths are scene paths; their fields resolve references as the scene does. An
// override may instead add components to an object of the part (a level's own scripts on
// the included "Main Camera"):
//   {"path": "Main Camera", "components": [{"type": "shake_screen", "shake": false}]}
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/fields.h"

namespace hh {

class Scene;
class Object;
class ComponentRegistry;
class Resources;

// A scene read and parsed, with every template it uses parsed into the template cache, so a
// scene can be prepared off the main thread and built on it.
struct PreparedScene {
    std::string name;
    std::string file;
    Json document;
    std::string label = {};  // the file as errors name it; empty: the scene's asset path
};

// Reads and parses a JSON file; ContentError on a missing file, a syntax error or a number
// too large for a double.
Json read_json_file(const std::string& file);
// Parses JSON text as read_json_file does; errors name `file`.
Json parse_json(const std::string& text, const std::string& file);

// Reads the scene's file and every template it names (recursively). Thread-safe.
// `progress` is called with the share of files read so far.
PreparedScene prepare_scene(const Resources& res, const std::string& scene_name,
                            const std::function<void(float)>& progress = {});

// Reads a scene from a file anywhere (not only in the asset roots); its templates still come
// from the asset roots. The scene is named after the file, without folder and extension.
PreparedScene prepare_scene_file(const Resources& res, const std::string& file,
                                 const std::function<void(float)>& progress = {});

// Builds the prepared scene; ContentError on bad content, and then nothing is left behind.
std::unique_ptr<Scene> build_scene(const PreparedScene& prepared, const ComponentRegistry& reg,
                                   const Resources& res);

// Builds a template instance under `parent` (or at the top level) of a live scene and wakes
// it. The root keeps the template's name; the caller renames it. ContentError on bad content.
Object& build_template(Scene& scene, const std::string& template_path, Object* parent);

// Where scene files live, under an asset root.
std::string scene_file_name(const std::string& scene_name);

}  // namespace hh
