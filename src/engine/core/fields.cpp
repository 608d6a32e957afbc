#include "engine/core/fields.h"

#include <cstdio>

#include "engine/core/object.h"

namespace hh {

namespace {
std::string describe_error(const std::string& file, const std::string& path, const std::string& field,
                           const std::string& reason) {
    std::string s = file.empty() ? std::string("content") : file;
    if (!path.empty()) s += ": object '" + path + "'";
    if (!field.empty()) s += ": field '" + field + "'";
    return s + ": " + reason;
}

float number_at(const Json& j, size_t i) {
    if (!j[i].is_number()) throw FieldError("expected numbers");
    return j[i].get<float>();
}
}  // namespace

ContentError::ContentError(std::string file_, std::string object_path_, std::string field_, std::string reason_)
    : std::runtime_error(describe_error(file_, object_path_, field_, reason_)),
      file(std::move(file_)),
      object_path(std::move(object_path_)),
      field(std::move(field_)),
      reason(std::move(reason_)) {}

void LoadContext::defer_reference(std::string path, Resolver set, std::string expected) {
    pending.push_back(Pending{base_, std::move(path), std::move(expected), std::move(set), current_file,
                              current_object, current_field});
}

const FieldInfo* TypeInfo::field(std::string_view n) const {
    for (const auto& f : fields)
        if (f.name == n) return &f;
    return nullptr;
}

const MethodInfo* TypeInfo::method(std::string_view n) const {
    for (const auto& m : methods)
        if (m.name == n) return &m;
    return nullptr;
}

void FieldCodec<Vec2>::read(Vec2& v, const Json& j, LoadContext&) {
    if (!j.is_array() || j.size() != 2) throw FieldError("expected [x, y]");
    v = {number_at(j, 0), number_at(j, 1)};
}

void FieldCodec<Vec3>::read(Vec3& v, const Json& j, LoadContext&) {
    if (!j.is_array() || (j.size() != 2 && j.size() != 3)) throw FieldError("expected [x, y, z]");
    v = {number_at(j, 0), number_at(j, 1), j.size() == 3 ? number_at(j, 2) : 0.0f};
}

void FieldCodec<Color>::read(Color& v, const Json& j, LoadContext&) {
    // [r, g, b, a] in 0..1, or "#rrggbb" / "#rrggbbaa".
    if (j.is_string()) {
        const std::string s = j.get<std::string>();
        unsigned r = 0, g = 0, b = 0, a = 255;
        const bool ok = (s.size() == 7 && std::sscanf(s.c_str(), "#%2x%2x%2x", &r, &g, &b) == 3) ||
                        (s.size() == 9 && std::sscanf(s.c_str(), "#%2x%2x%2x%2x", &r, &g, &b, &a) == 4);
        if (!ok) throw FieldError("expected a colour \"#rrggbb\" or \"#rrggbbaa\"");
        v = {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f};
        return;
    }
    if (!j.is_array() || (j.size() != 3 && j.size() != 4)) throw FieldError("expected [r, g, b, a]");
    v = {number_at(j, 0), number_at(j, 1), number_at(j, 2), j.size() == 4 ? number_at(j, 3) : 1.0f};
}

void FieldCodec<Curve>::read(Curve& v, const Json& j, LoadContext&) {
    // [[time, value], ...] or [[time, value, in_tangent, out_tangent], ...]
    if (!j.is_array()) throw FieldError("expected a list of curve keys");
    v.keys.clear();
    for (const auto& k : j) {
        if (!k.is_array() || (k.size() != 2 && k.size() != 4)) throw FieldError("a curve key is [time, value, in, out]");
        Curve::Key key{number_at(k, 0), number_at(k, 1), k.size() == 4 ? number_at(k, 2) : 0.0f,
                       k.size() == 4 ? number_at(k, 3) : 0.0f};
        if (!v.keys.empty() && key.time < v.keys.back().time) throw FieldError("curve keys must be in time order");
        v.keys.push_back(key);
    }
}

Json FieldCodec<Curve>::write(const Curve& v) {
    Json out = Json::array();
    for (const auto& k : v.keys) out.push_back(Json::array({k.time, k.value, k.in_tangent, k.out_tangent}));
    return out;
}

void FieldCodec<MethodBinding>::read(MethodBinding& v, const Json& j, LoadContext& c) {
    if (!j.is_object() || !j.contains("object") || !j.contains("script") || !j.contains("method"))
        throw FieldError("a binding is {\"object\", \"script\", \"method\", \"argument\"}");
    if (!j["script"].is_string() || !j["method"].is_string() || !j["object"].is_string())
        throw FieldError("a binding's object, script and method are strings");
    v.script = j["script"].get<std::string>();
    v.method = j["method"].get<std::string>();
    v.argument = j.value("argument", Json());
    MethodBinding* slot = &v;
    const std::string script = v.script;
    c.defer_reference(
        j["object"].get<std::string>(),
        [slot, script](Object* o) {
            slot->object = o;
            return o->get(script) != nullptr;
        },
        "script " + v.script);
}

Json FieldCodec<MethodBinding>::write(const MethodBinding& v) {
    Json out{{"object", object_path_of(v.object)}, {"script", v.script}, {"method", v.method}};
    if (!v.argument.is_null()) out["argument"] = v.argument;
    return out;
}

void FieldCodec<std::vector<bool>>::read(std::vector<bool>& v, const Json& j, LoadContext& c) {
    if (!j.is_array()) throw FieldError("expected an array");
    v.assign(j.size(), false);
    for (size_t i = 0; i < j.size(); ++i) {
        bool b = false;
        FieldCodec<bool>::read(b, j[i], c);
        v[i] = b;
    }
}

Json FieldCodec<std::vector<bool>>::write(const std::vector<bool>& v) {
    Json out = Json::array();
    for (bool b : v) out.push_back(b);
    return out;
}

bool MethodBinding::invoke() const {
    if (!object || object->destroy_pending()) {
        std::fprintf(stderr, "binding %s.%s: its object is gone\n", script.c_str(), method.c_str());
        return false;
    }
    Component* c = object->get(script);
    const MethodInfo* m = c ? c->type().method(method) : nullptr;
    if (!m) {
        std::fprintf(stderr, "binding: '%s' has no %s.%s\n", object->path().c_str(), script.c_str(), method.c_str());
        return false;
    }
    try {
        m->call(*c, argument);
    } catch (const FieldError& e) {
        std::fprintf(stderr, "binding %s.%s on '%s': %s\n", script.c_str(), method.c_str(), object->path().c_str(),
                     e.what());
        return false;
    }
    return true;
}

std::string object_path_of(const Object* o) { return o ? o->path() : std::string(); }

Component* component_of(Object* o, std::string_view type_name) { return o ? o->get(type_name) : nullptr; }

}  // namespace hh
