/*
 * Turns scene and template JSON into objects and components in two stages. Preparing reads the
 * scene file and puts the templates it names into a cache behind a mutex, without touching a
 * Scene; building then walks the JSON entries depth first and creates, places and overrides
 * objects. References between objects are queued in the load context during the walk and resolved
 * only after it, when their targets exist; component checks and the test of world poses follow.
 * Content errors leave as ContentError with the file, object and field concerned, and an instance
 * that fails to build is taken out of its scene again.
 */
#include "engine/core/loader.h"

#include <cmath>
#include <filesystem>
#include <map>
#include <mutex>
#include <set>

#include "engine/core/engine.h"
#include "engine/core/json_reader.h"
#include "engine/core/registry.h"
#include "engine/core/resources.h"
#include "engine/core/scene.h"

namespace hh {

namespace {

// Bounds on what one scene or template instance builds: trees deeper than this would
// exhaust the stack of every walk over them, and templates that name each other many
// times multiply into more objects than any level needs.
constexpr int kMaxNesting = 100;
// Counted per Builder: the 100001st object throws. A trial build, or a template instantiated
// later, starts a count of its own.
constexpr size_t kMaxObjects = 100000;

// Keys accepted on an object entry; apply_properties throws on others, so a new key has to be
// added here as well as read. "comment" is let through and not read.
const std::set<std::string, std::less<>> kObjectKeys = {"name",       "active",   "position", "rotation", "scale",
                                                        "layer",      "components", "children", "template",
                                                        "overrides",  "comment"};

// Parsed templates, shared by every load (the background loader fills it too), by asset
// roots and then by resource path: engines with other roots (tests) must not share entries.
struct TemplateCache {
    using Docs = std::map<std::string, std::shared_ptr<const Json>, std::less<>>;
    std::mutex mutex;
    std::map<std::vector<std::string>, Docs> by_roots;
};
TemplateCache& template_cache() {
    static TemplateCache cache;
    return cache;
}

std::string template_file_label(const std::string& path) { return "Resources/" + path + ".json"; }

// Where in a scene or template file the parser stopped: the names of the objects around
// that point and the key being read. Numbers too large for a double stop the parser before
// any object exists, so their place is read again from the text.
class NumberLocator : public nlohmann::json_sax<Json> {
public:
    // Filled by parse_error. For {"objects":[{"name":"Door","position":[1e999,0]}]} they become
    // "Door", "position" and "1e999".
    std::string object_path, field, token;

    bool null() override { return value(); }
    bool boolean(bool) override { return value(); }
    bool number_integer(number_integer_t) override { return value(); }
    bool number_unsigned(number_unsigned_t) override { return value(); }
    bool number_float(number_float_t, const string_t&) override { return value(); }
    bool string(string_t& v) override {
        // The name is known only if it stands before the bad number in its object; otherwise
        // parse_error writes "Object".
        if (!frames_.empty() && frames_.back().object && frames_.back().key == "name") frames_.back().name = v;
        return value();
    }
    bool binary(binary_t&) override { return value(); }
    bool start_object(std::size_t) override {
        // Objects are the whole file (a template), or elements of "objects" or "children".
        const bool listed = !frames_.empty() && !frames_.back().object &&
                            (frames_.back().key == "objects" || frames_.back().key == "children");
        frames_.push_back({true, {}, {}, frames_.empty() || listed});
        return true;
    }
    bool key(string_t& k) override {
        frames_.back().key = k;
        // A scene file's root holds the objects; it is no object itself.
        if (frames_.size() == 1 && k == "objects") frames_.back().scene_object = false;
        return true;
    }
    bool end_object() override { return end(); }
    bool start_array(std::size_t) override {
        // The array carries the key it stands under, because start_object looks at the array's
        // frame to tell a child object from, say, a component.
        frames_.push_back({false, frames_.empty() ? std::string() : frames_.back().key, {}, false});
        return true;
    }
    bool end_array() override { return end(); }
    bool parse_error(std::size_t, const std::string& last_token, const nlohmann::detail::exception&) override {
        token = last_token;
        for (const Frame& f : frames_) {
            if (f.scene_object) object_path += (object_path.empty() ? "" : "/") + (f.name.empty() ? "Object" : f.name);
            // Later frames are deeper, so the innermost open object's key is the one that remains.
            if (f.object) field = f.key;
        }
        return false;
    }

private:
    struct Frame {
        bool object;
        std::string key;  // in an object the key being read, in an array the array's own key
        std::string name;
        bool scene_object;
    };
    bool value() { return true; }
    bool end() {
        frames_.pop_back();
        return true;
    }
    std::vector<Frame> frames_;
};

// The lock is not held while the file is read and parsed, so other threads are not kept waiting.
// Two threads may therefore read the same template at once; the one that stores first wins, and
// both return its document. A failed read throws before a document is stored.
std::shared_ptr<const Json> load_template(const Resources& res, const std::string& path) {
    {
        std::lock_guard lock(template_cache().mutex);
        const TemplateCache::Docs& docs = template_cache().by_roots[res.roots()];
        auto it = docs.find(path);
        if (it != docs.end()) return it->second;
    }
    auto file = res.find(path, {".json"});
    if (!file) throw ContentError(template_file_label(path), "", "", "no template at resource path '" + path + "'");
    auto doc = std::make_shared<const Json>(read_json_file(*file));
    std::lock_guard lock(template_cache().mutex);
    return template_cache().by_roots[res.roots()].emplace(path, doc).first->second;
}

// Tests the outer form only, so that doc["objects"] can be walked; the entries are tested as they
// are built.
void check_scene_shape(const Json& doc, const std::string& file) {
    if (!doc.is_object() || !doc.contains("objects") || !doc["objects"].is_array())
        throw ContentError(file, "", "objects", "a scene file holds {\"objects\": [...]}");
}

// One Builder serves one load: build and include come first, then resolve, then check_world_poses.
// It records what it made, so that the later steps touch only this load's objects even in a scene
// that already holds others.
class Builder {
public:
    Builder(Scene& scene, const ComponentRegistry& reg, const Resources& res, std::set<std::string>* checking = nullptr)
        : scene_(scene), reg_(reg), res_(res), checking_(checking ? checking : &own_checking_) {
        // The callback holds this, so a Builder must stay where it was made for as long as ctx is
        // in use.
        ctx.check_template = [this](const std::string& path) { check_template(path); };
    }

    // `template_root`: the entry is the whole of a template file, whose references are
    // relative to the object it makes.
    Object& build(const Json& entry, Object* parent, const std::string& file, bool template_root = false) {
        if (!entry.is_object()) throw ContentError(file, parent ? parent->path() : "", "", "an object entry must be a JSON object");
        Object* o = nullptr;
        // The template's own document is built first, under the same parent, and the entry's keys
        // are laid over its root. An entry {"template":"door","rotation":90} thus keeps the
        // position that door sets. Children in the entry are added after the template's.
        if (entry.contains("template")) {
            if (!entry["template"].is_string())
                throw ContentError(file, parent ? parent->path() : "", "template", "expected a resource path");
            const std::string path = entry["template"].get<std::string>();
            // Sixteen levels of templates within templates pass and the seventeenth throws, which
            // also ends a template that names itself.
            if (++depth_ > 16) throw ContentError(file, "", "template", "templates nest too deep at '" + path + "'");
            auto doc = load_template(res_, path);
            Object* saved_base = ctx.base();
            Object& root = build(*doc, parent, template_file_label(path), true);
            // The instance's own keys are written in this file: resolve them as this file does.
            ctx.set_base(template_root ? &root : saved_base);
            --depth_;
            o = &root;
            apply_properties(entry, *o, file, /*fresh=*/false);
            add_components(entry, *o, file);
            // Runs before the entry's own children are built, so an override path cannot name one
            // of them.
            apply_overrides(entry, *o, file);
        } else {
            std::string name = "Object";
            if (entry.contains("name")) {
                if (!entry["name"].is_string()) throw ContentError(file, parent ? parent->path() : "", "name", "expected a string");
                name = entry["name"].get<std::string>();
            }
            if (made_.size() >= kMaxObjects)
                throw ContentError(file, parent ? parent->path() : "", "",
                                   "more than " + std::to_string(kMaxObjects) + " objects in one scene");
            o = &scene_.create(name, parent);
            made_.push_back({o, file});
            // Set before anything below can throw, so that build_template can find and remove a
            // half-built instance.
            if (!first_created_) first_created_ = o;
            // Must precede the components, so that the references in their fields start from this
            // object.
            if (template_root) ctx.set_base(o);
            apply_properties(entry, *o, file, /*fresh=*/true);
            add_components(entry, *o, file);
        }
        if (entry.contains("children")) {
            const Json& ch = entry["children"];
            if (!ch.is_array()) throw ContentError(file, o->path(), "children", "expected an array of objects");
            // nesting_ carries on through templates, so an instance adds its own depth to that of
            // the place it stands in. An empty list passes at the limit.
            if (!ch.empty() && nesting_ >= kMaxNesting)
                throw ContentError(file, o->path(), "children",
                                   "objects nest deeper than " + std::to_string(kMaxNesting) + " levels");
            ++nesting_;
            Object* saved_base = ctx.base();
            for (const auto& c : ch) {
                build(c, o, file);
                ctx.set_base(saved_base);
            }
            --nesting_;
        }
        return *o;
    }

    // A top-level {"include": path, "overrides": [...]}: the objects of a scene-shaped resource
    // join the scene's top level, as if written in the scene; overrides name scene paths.
    void include(const Json& entry, const std::string& file) {
        // An include makes no object of its own, so a key such as "position" would have nothing to
        // act on and throws.
        for (auto it = entry.begin(); it != entry.end(); ++it)
            if (it.key() != "include" && it.key() != "overrides" && it.key() != "comment")
                throw ContentError(file, "", it.key(), "unknown key of an include");
        if (!entry["include"].is_string()) throw ContentError(file, "", "include", "expected a resource path");
        const std::string path = entry["include"].get<std::string>();
        auto doc = load_template(res_, path);
        const std::string part_file = template_file_label(path);
        check_scene_shape(*doc, part_file);
        for (const auto& o : (*doc)["objects"]) {
            // Without a base, paths in the part are looked up from the top of the scene. An entry
            // of the part that holds "include" is refused by build's key check, so parts do not
            // include other parts.
            ctx.set_base(nullptr);
            build(o, nullptr, part_file);
        }
        ctx.set_base(nullptr);
        if (!entry.contains("overrides")) return;
        const Json& list = entry["overrides"];
        if (!list.is_array()) throw ContentError(file, "", "overrides", "expected an array");
        for (const auto& ov : list) {
            if (!ov.is_object() || !ov.contains("path") || !ov["path"].is_string())
                throw ContentError(file, "", "overrides", "an override needs \"path\", \"type\" and \"fields\"");
            const std::string target_path = ov["path"].get<std::string>();
            // Looked up after the whole part is built; objects of later scene entries do not exist
            // yet.
            Object* target = scene_.find_path(target_path);
            if (!target) throw ContentError(file, "", "overrides", "no object '" + target_path + "' in '" + path + "'");
            // {"path": ..., "components": [...]} adds components to an object of the part.
            if (ov.contains("components") && !ov.contains("type")) {
                add_components(ov, *target, file);
                continue;
            }
            if (override_active(ov, *target, file)) continue;
            if (!ov.contains("type") || !ov["type"].is_string())
                throw ContentError(file, target->path(), "overrides",
                                   "an override needs \"type\" and \"fields\", or \"components\" to add");
            override_fields(ov, *target, file);
        }
    }

    // Call once all entries are built, since a path may name an object that comes later in the
    // file. A path starts at the base if there is one and at the scene's top otherwise; "." is the
    // base itself, and without a base it throws as not found.
    void resolve() {
        for (auto& p : ctx.pending) {
            Object* target = nullptr;
            if (p.path == ".")
                target = p.base;
            else if (p.base)
                target = p.base->find(p.path);
            else
                target = scene_.find_path(p.path);
            if (!target) throw ContentError(p.where_file, p.where_object, p.where_field, "no object at path '" + p.path + "'");
            if (!p.set(target))
                throw ContentError(p.where_file, p.where_object, p.where_field,
                                   "object '" + p.path + "' has no " + (p.expected.empty() ? "such component" : p.expected));
        }
        ctx.pending.clear();
        // Checked here and not in add_components, so that overrides and references are in place by
        // now.
        for (const auto& [c, file] : built_)
            if (auto problem = c->check_content()) throw ContentError(file, c->object().path(), problem->field, problem->reason);
        built_.clear();
    }

    // Every number was a float, yet scales and offsets multiplied down a tree can still
    // leave the float's range; no body or drawing may start from such a pose.
    void check_world_poses() const {
        for (const auto& [o, file] : made_) {
            const Transform& t = o->transform();
            const Vec3 p = t.position(), s = t.lossy_scale();
            // A scale of 1e30 under a parent of 1e30 is such a case: 1e60 is past the float limit
            // of about 3.4e38 and becomes infinite. The first bad value in the order position,
            // rotation, scale is reported.
            const char* field = !std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(p.z) ? "position"
                                : !std::isfinite(t.rotation())                                     ? "rotation"
                                : !std::isfinite(s.x) || !std::isfinite(s.y) || !std::isfinite(s.z) ? "scale"
                                                                                                      : nullptr;
            if (field)
                throw ContentError(file, o->path(), field,
                                   std::string("the world ") + field + " is beyond the range of a float");
        }
    }

    LoadContext ctx;
    Object* first_created_ = nullptr;

private:
    void apply_properties(const Json& entry, Object& o, const std::string& file, bool fresh) {
        // All keys are tested before any is applied. A new object already has its name from
        // create; the name of a template's root is replaced here.
        for (auto it = entry.begin(); it != entry.end(); ++it)
            if (!kObjectKeys.count(it.key())) throw ContentError(file, o.path(), it.key(), "unknown object key");
        if (!fresh && entry.contains("name")) {
            if (!entry["name"].is_string()) throw ContentError(file, o.path(), "name", "expected a string");
            o.set_name(entry["name"].get<std::string>());
        }
        // Returns false when the key is absent, and the caller then leaves the object's value as
        // it is. The variable's type picks the codec; file, object and key are added to its
        // FieldError here.
        auto read = [&](const char* key, auto& value) {
            const auto found = entry.find(key);
            if (found == entry.end()) return false;
            try {
                ctx.current_file = file;
                ctx.current_object = &o;
                FieldCodec<std::decay_t<decltype(value)>>::read(value, *found, ctx);
            } catch (const FieldError& e) {
                throw ContentError(file, o.path(), key, e.what());
            }
            return true;
        };
        bool active = true;
        if (read("active", active)) o.set_active_self_silently(active);
        Vec3 v;
        if (read("position", v)) o.transform().set_local_position(v);
        float r = 0;
        if (read("rotation", r)) o.transform().set_local_rotation(r);
        Vec3 s{1, 1, 1};
        if (read("scale", s)) o.transform().set_local_scale(s);
        std::string layer;
        if (read("layer", layer)) o.set_layer(layer);
        o.refresh_active();
    }

    // skip_type is true for a component entry, where "type" stands among the fields. In an
    // override the fields have an object of their own, and "type" there is looked up as a field.
    void read_fields(Component& c, const Json& fields, const std::string& file, bool skip_type) {
        Object& o = c.object();
        for (auto it = fields.begin(); it != fields.end(); ++it) {
            const std::string& key = it.key();
            if (skip_type && key == "type") continue;
            if (key == "enabled") {
                if (!it->is_boolean()) throw ContentError(file, o.path(), key, "expected true or false");
                c.set_enabled(it->get<bool>());
                continue;
            }
            const FieldInfo* f = c.type().field(key);
            if (!f) throw ContentError(file, o.path(), key, "no such field on " + c.type_name());
            ctx.current_file = file;
            ctx.current_object = &o;
            ctx.current_field = key;
            // Reading a value as the wrong JSON type throws Json::exception; it is given the same
            // place as a FieldError.
            try {
                f->read(c, *it, ctx);
            } catch (const FieldError& e) {
                throw ContentError(file, o.path(), key, e.what());
            } catch (const Json::exception& e) {
                throw ContentError(file, o.path(), key, e.what());
            }
        }
    }

    void add_components(const Json& entry, Object& o, const std::string& file) {
        if (!entry.contains("components")) return;
        const Json& list = entry["components"];
        if (!list.is_array()) throw ContentError(file, o.path(), "components", "expected an array");
        for (const auto& ce : list) {
            // end() stands for both an element that is no object and one without "type", so a
            // single test refuses both.
            const auto type_entry = ce.is_object() ? ce.find("type") : ce.end();
            if (type_entry == ce.end() || !type_entry->is_string())
                throw ContentError(file, o.path(), "components", "a component needs a \"type\"");
            const std::string& type = type_entry->get_ref<const std::string&>();
            std::unique_ptr<Component> c = reg_.create(type);
            if (!c) throw ContentError(file, o.path(), "type", "unknown component type '" + type + "'");
            Component& added = *c;
            // Attached before its fields are read, because read_fields asks the component for its
            // object. added stays valid, as only the owning pointer moves.
            o.add_unwoken(std::move(c));
            read_fields(added, ce, file, true);
            built_.emplace_back(&added, file);
        }
    }

    // Paths start at the instance's root, unlike those of an include, which start at the scene's
    // top.
    void apply_overrides(const Json& entry, Object& root, const std::string& file) {
        if (!entry.contains("overrides")) return;
        const Json& list = entry["overrides"];
        if (!list.is_array()) throw ContentError(file, root.path(), "overrides", "expected an array");
        for (const auto& ov : list) {
            const bool sets_active = ov.is_object() && ov.contains("active") && !ov.contains("type");
            if (!ov.is_object() || (!sets_active && (!ov.contains("type") || !ov["type"].is_string())))
                throw ContentError(file, root.path(), "overrides", "an override needs \"path\", \"type\" and \"fields\"");
            std::string path;
            if (auto p = ov.find("path"); p != ov.end()) {
                if (!p->is_string()) throw ContentError(file, root.path(), "overrides", "an override's \"path\" is a string");
                path = p->get<std::string>();
            }
            // A missing path, "" and "." all mean the root.
            Object* target = path.empty() || path == "." ? &root : root.find(path);
            if (!target) throw ContentError(file, root.path(), "overrides", "no object '" + path + "' in the template");
            if (override_active(ov, *target, file)) continue;
            override_fields(ov, *target, file);
        }
    }

    // {"path": ..., "active": false} switches an object of a template or part on or off (a
    // backdrop's clouds where another backdrop's already show). True when that was the override.
    bool override_active(const Json& ov, Object& target, const std::string& file) {
        if (ov.contains("type") || !ov.contains("active")) return false;
        if (!ov["active"].is_boolean()) throw ContentError(file, target.path(), "active", "expected true or false");
        target.set_active_self_silently(ov["active"].get<bool>());
        target.refresh_active();
        return true;
    }

    void override_fields(const Json& ov, Object& target, const std::string& file) {
        // Both callers have made sure that "type" is a string. Without "fields" the override only
        // demands that the component exists.
        const std::string type = ov["type"].get<std::string>();
        Component* c = target.get(type);
        if (!c) throw ContentError(file, target.path(), "overrides", "no component " + type + " to override");
        const auto fields = ov.find("fields");
        if (fields == ov.end()) return;
        if (!fields->is_object()) throw ContentError(file, target.path(), "fields", "expected an object");
        read_fields(*c, *fields, file, false);
    }

    // A template named by a field must build: a trial build into a scratch scene, once per
    // template and load. A template that names itself (directly or further down) is built
    // once, the inner mention trusted.
    void check_template(const std::string& path) {
        // Thrown as FieldError, since this runs while a field is being read, and the reader of the
        // field adds file, object and key.
        if (!Resources::safe_relative_path(path)) throw FieldError("not a resource path: '" + path + "'");
        // Entered before the build starts; that is what stops a template that names itself from
        // being tried without end. Trial builders share the set with the outer one, so one load
        // tries a path once.
        if (!checking_->insert(path).second) return;
        // scratch and the objects in it go when this returns. The trial has its own ctx, so the
        // outer queue of references stays untouched.
        Scene scratch("template check");
        Builder trial(scratch, reg_, res_, checking_);
        try {
            trial.build(Json{{"template", path}}, nullptr, "template check");
            trial.resolve();
        } catch (const ContentError& e) {
            throw FieldError("the template '" + path + "' does not build: " + e.what());
        }
    }

    Scene& scene_;
    const ComponentRegistry& reg_;
    const Resources& res_;
    int depth_ = 0;
    int nesting_ = 0;
    // Every object built, with the file that made it.
    std::vector<std::pair<Object*, std::string>> made_;
    // Components made by this build with the file that made them, checked once resolved.
    std::vector<std::pair<Component*, std::string>> built_;
    // Used when no set is passed in, which makes this Builder the outermost of its load.
    std::set<std::string> own_checking_;
    std::set<std::string>* checking_;
};

// Stops where the tree is deeper than any scene may be: the build reports it.
void collect_templates(const Json& entry, std::vector<std::string>& out, int nesting = 0) {
    if (!entry.is_object() || nesting > kMaxNesting) return;
    if (entry.contains("template") && entry["template"].is_string()) out.push_back(entry["template"].get<std::string>());
    if (entry.contains("include") && entry["include"].is_string()) out.push_back(entry["include"].get<std::string>());
    if (entry.contains("children") && entry["children"].is_array())
        for (const auto& c : entry["children"]) collect_templates(c, out, nesting + 1);
    // An included scene part names its own templates among its objects.
    if (entry.contains("objects") && entry["objects"].is_array())
        for (const auto& c : entry["objects"]) collect_templates(c, out, nesting);
}

// Reads every template a prepared scene names (recursively) into the template cache.
void read_templates(const Resources& res, const PreparedScene& p, const std::function<void(float)>& progress) {
    check_scene_shape(p.document, p.label);
    std::vector<std::string> todo;
    for (const auto& o : p.document["objects"]) collect_templates(o, todo);
    // Keeps a path from being read twice, and ends the loop when templates name each other.
    std::set<std::string> seen;
    // Starts at 1 for the scene file itself. With three templates listed, the first read reports 2
    // / (2 + 2) = 0.5 if it names no more. The share can fall: if two are listed and the second
    // one read names four more, it goes from 2/3 to 3/7.
    size_t done = 1;
    while (!todo.empty()) {
        const std::string path = todo.back();
        todo.pop_back();
        if (!seen.insert(path).second) continue;
        // Read now into the shared cache, where building the scene takes it from.
        auto doc = load_template(res, path);
        collect_templates(*doc, todo);
        ++done;
        if (progress) progress(static_cast<float>(done) / static_cast<float>(done + todo.size()));
    }
}

}  // namespace

Json read_json_file(const std::string& file) {
    auto text = Resources::read_file(file);
    if (!text) throw ContentError(file, "", "", "cannot read the file");
    return parse_json(*text, file);
}

Json parse_json(const std::string& text, const std::string& file) {
    if (auto doc = read_well_formed_json(text)) return std::move(*doc);
    try {
        return Json::parse(text);
    } catch (const Json::parse_error& e) {
        throw ContentError(file, "", "", std::string("not valid JSON: ") + e.what());
    } catch (const Json::out_of_range&) {
        NumberLocator where;
        // The result is false by design; the answer lies in the members of where.
        Json::sax_parse(text, &where);
        throw ContentError(file, where.object_path, where.field, "the number " + where.token + " is beyond the range of a double");
    } catch (const Json::exception& e) {
        throw ContentError(file, "", "", std::string("not valid JSON: ") + e.what());
    }
}

std::string scene_file_name(const std::string& scene_name) { return "scenes/" + scene_name + ".json"; }

// Needs no Scene, so it can run ahead of build_scene. A missing template or a broken file throws
// here, before any object is made.
PreparedScene prepare_scene(const Resources& res, const std::string& scene_name, const std::function<void(float)>& progress) {
    PreparedScene p;
    p.name = scene_name;
    if (!Resources::safe_relative_path(scene_name)) throw ContentError(scene_file_name(scene_name), "", "", "not a scene name");
    auto file = res.find_asset(scene_file_name(scene_name));
    if (!file) throw ContentError(scene_file_name(scene_name), "", "", "no such scene");
    p.file = *file;
    p.label = scene_file_name(scene_name);
    p.document = read_json_file(*file);
    read_templates(res, p, progress);
    return p;
}

// Opens file as given, without a search of the asset roots, and uses the path as the label. The
// scene is named after the file: levels/cave.json gives "cave".
PreparedScene prepare_scene_file(const Resources& res, const std::string& file, const std::function<void(float)>& progress) {
    PreparedScene p;
    p.name = std::filesystem::path(file).stem().string();
    p.file = file;
    p.label = file;
    p.document = read_json_file(file);
    read_templates(res, p, progress);
    return p;
}


// An exception frees the partial scene with its pointer. Nothing is woken here; that is left to
// the caller.
std::unique_ptr<Scene> build_scene(const PreparedScene& prepared, const ComponentRegistry& reg, const Resources& res) {
    auto scene = std::make_unique<Scene>(prepared.name);
    Builder b(*scene, reg, res);
    // Relative file name in errors: the player-facing asset path, not the machine's.
    const std::string file = prepared.label.empty() ? scene_file_name(prepared.name) : prepared.label;
    check_scene_shape(prepared.document, file);
    for (const auto& entry : prepared.document["objects"]) {
        b.ctx.set_base(nullptr);
        if (entry.is_object() && entry.contains("include"))
            b.include(entry, file);
        else
            b.build(entry, nullptr, file);
    }
    b.resolve();
    b.check_world_poses();
    return scene;
}

// Puts an instance into an existing scene by building a one-key entry, as a scene file would hold
// it. The checks come before waking, so an instance that fails them does not start.
Object& build_template(Scene& scene, const std::string& template_path, Object* parent) {
    Engine& e = engine();
    Builder b(scene, e.registry(), e.resources());
    Json entry{{"template", template_path}};
    Object* built = nullptr;
    try {
        built = &b.build(entry, parent, "instantiate");
        b.resolve();
        b.check_world_poses();
    } catch (...) {
        // Leave nothing half-built behind: nothing of it has woken yet.
        if (Object* partial = b.first_created_) {
            // gone owns the removed tree and destroys it at the end of this block, before the
            // exception goes on.
            std::unique_ptr<Object> gone =
                partial->parent() ? partial->parent()->release_child(*partial) : scene.release_root(*partial);
        }
        throw;
    }
    if (scene.awake()) scene.wake(*built);
    return *built;
}

}  // namespace hh
