/*
 * Turns JSON values into field values and back, one codec for each plain type, with the error and
 * lookup code around them. Readers check the kind of value, and numbers also their range, and
 * report a mismatch as a FieldError holding just the reason. An object reference cannot be set
 * while reading, as its target may not exist yet, so it is queued in the LoadContext with a setter
 * to run later. The field_json helpers do the JSON work for the codec templates and bound methods
 * of the header, which sees only forward declarations of the library.
 */
#include "engine/core/fields.h"

#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdio>

#include <nlohmann/json.hpp>

#include "engine/core/object.h"

namespace hh {

namespace {
// Empty parts are left out, except that a missing file becomes "content". File a.json, object
// crane and field speed give "a.json: object 'crane': field 'speed': " and then the reason.
std::string describe_error(const std::string& file, const std::string& path, const std::string& field,
                           const std::string& reason) {
    std::string s = file.empty() ? std::string("content") : file;
    if (!path.empty()) s += ": object '" + path + "'";
    if (!field.empty()) s += ": field '" + field + "'";
    return s + ": " + reason;
}

// A number as a float; beyond the float's range it would turn infinite, and every sum and
// physics body it reached would follow.
float finite_float(const Json& j) {
    // Read as a double first, so that the range can be judged before narrowing: 1e39 is a valid
    // double but exceeds FLT_MAX, and is refused instead of becoming infinite.
    const double d = j.get<double>();
    if (!std::isfinite(d) || std::fabs(d) > FLT_MAX) throw FieldError("the number " + j.dump() + " is beyond the range of a float");
    return static_cast<float>(d);
}

int int_in_range(const Json& j) {
    // Unsigned values are compared as unsigned: 18446744073709551615 converted to long long would
    // be -1 and would pass the signed test. The caller must have checked that the value is an
    // integer.
    const bool fits = j.is_number_unsigned() ? j.get<unsigned long long>() <= static_cast<unsigned long long>(INT_MAX)
                                             : j.get<long long>() >= INT_MIN && j.get<long long>() <= INT_MAX;
    if (!fits) throw FieldError("the integer " + j.dump() + " is beyond the range of a 32-bit integer");
    return j.get<int>();
}

// The index is not checked here: callers test the array's size first, as indexing a const JSON
// array past its end is undefined.
float number_at(const Json& j, size_t i) {
    if (!j[i].is_number()) throw FieldError("expected numbers");
    return finite_float(j[i]);
}
}  // namespace

// The base class is initialised first, so the message is built from the parameters before the
// members move them away.
ContentError::ContentError(std::string file_, std::string object_path_, std::string field_, std::string reason_)
    : std::runtime_error(describe_error(file_, object_path_, field_, reason_)),
      file(std::move(file_)),
      object_path(std::move(object_path_)),
      field(std::move(field_)),
      reason(std::move(reason_)) {}

void LoadContext::defer_reference(std::string path, Resolver set, std::string expected) {
    // The base, file, object path and field are copied now, because the context will have moved on
    // to other fields by the time the reference is resolved and an error may need them.
    pending.push_back(Pending{base_, std::move(path), std::move(expected), std::move(set), current_file,
                              current_object ? current_object->path() : std::string(), current_field});
}

const FieldInfo* TypeInfo::field(std::string_view n) const {
    // A linear search in table order, so the first of two equal names wins. The pointer returned
    // points into the vector and holds only while the table is not changed.
    for (const auto& f : fields)
        if (f.name == n) return &f;
    return nullptr;
}

const MethodInfo* TypeInfo::method(std::string_view n) const {
    for (const auto& m : methods)
        if (m.name == n) return &m;
    return nullptr;
}

void FieldCodec<bool>::read(bool& v, const Json& j, LoadContext&) {
    if (!j.is_boolean()) throw FieldError("expected true or false");
    v = j.get<bool>();
}
void FieldCodec<bool>::write(const bool& v, Json& out) { out = v; }

void FieldCodec<int>::read(int& v, const Json& j, LoadContext&) {
    // A number written with a fraction, such as 3.0, is stored as floating point by the JSON
    // library and is refused here. The float codec accepts both 3 and 3.0.
    if (!j.is_number_integer()) throw FieldError("expected an integer");
    v = int_in_range(j);
}
void FieldCodec<int>::write(const int& v, Json& out) { out = v; }

void FieldCodec<float>::read(float& v, const Json& j, LoadContext&) {
    if (!j.is_number()) throw FieldError("expected a number");
    v = finite_float(j);
}
void FieldCodec<float>::write(const float& v, Json& out) { out = v; }

void FieldCodec<std::string>::read(std::string& v, const Json& j, LoadContext&) {
    if (!j.is_string()) throw FieldError("expected a string");
    v = j.get<std::string>();
}
void FieldCodec<std::string>::write(const std::string& v, Json& out) { out = v; }

// Resource references travel as plain path strings. These codecs do not look the resource up, so a
// wrong path is not noticed here.
void FieldCodec<SpriteRef>::read(SpriteRef& v, const Json& j, LoadContext& c) { FieldCodec<std::string>::read(v.path, j, c); }
void FieldCodec<SpriteRef>::write(const SpriteRef& v, Json& out) { out = v.path; }
void FieldCodec<ClipRef>::read(ClipRef& v, const Json& j, LoadContext& c) { FieldCodec<std::string>::read(v.path, j, c); }
void FieldCodec<ClipRef>::write(const ClipRef& v, Json& out) { out = v.path; }
void FieldCodec<FontRef>::read(FontRef& v, const Json& j, LoadContext& c) { FieldCodec<std::string>::read(v.path, j, c); }
void FieldCodec<FontRef>::write(const FontRef& v, Json& out) { out = v.path; }
void FieldCodec<TemplateRef>::read(TemplateRef& v, const Json& j, LoadContext& c) {
    FieldCodec<std::string>::read(v.path, j, c);
    // The check is optional, and calling an unset std::function would throw, so it is tested
    // first. A FieldError from the check passes on to whoever is reading the field.
    if (!v.path.empty() && c.check_template) c.check_template(v.path);
}
void FieldCodec<TemplateRef>::write(const TemplateRef& v, Json& out) { out = v.path; }

void FieldCodec<Object*>::read(Object*& v, const Json& j, LoadContext& c) {
    std::string path;
    if (!field_json::reference_path(j, path)) {
        v = nullptr;
        return;
    }
    // The setter keeps the field's address, so the field must not move before the reference is
    // resolved. Arrays of references meet this by taking their full size before any element is
    // read. Until then the field keeps its former value.
    Object** slot = &v;
    c.defer_reference(std::move(path), [slot](Object* o) {
        *slot = o;
        return true;
    });
}
void FieldCodec<Object*>::write(Object* const& v, Json& out) { field_json::write_object_path(v, out); }

void FieldCodec<Vec2>::read(Vec2& v, const Json& j, LoadContext&) {
    if (!j.is_array() || j.size() != 2) throw FieldError("expected [x, y]");
    v = {number_at(j, 0), number_at(j, 1)};
}
void FieldCodec<Vec2>::write(const Vec2& v, Json& out) { out = Json::array({v.x, v.y}); }

void FieldCodec<Vec3>::read(Vec3& v, const Json& j, LoadContext&) {
    if (!j.is_array() || (j.size() != 2 && j.size() != 3)) throw FieldError("expected [x, y, z]");
    // Two numbers are enough, with z then 0: [1, 2] reads as (1, 2, 0) and is written back with
    // all three.
    v = {number_at(j, 0), number_at(j, 1), j.size() == 3 ? number_at(j, 2) : 0.0f};
}
void FieldCodec<Vec3>::write(const Vec3& v, Json& out) { out = Json::array({v.x, v.y, v.z}); }

void FieldCodec<Color>::read(Color& v, const Json& j, LoadContext&) {
    // [r, g, b, a] in 0..1, or "#rrggbb" / "#rrggbbaa".
    if (j.is_string()) {
        const std::string s = j.get<std::string>();
        unsigned r = 0, g = 0, b = 0, a = 255;
        // The length is tested as well because sscanf ignores what follows its last match.
        // "#ff8000" gives 255, 128, 0 and the preset alpha 255, so about (1, 0.502, 0, 1).
        const bool ok = (s.size() == 7 && std::sscanf(s.c_str(), "#%2x%2x%2x", &r, &g, &b) == 3) ||
                        (s.size() == 9 && std::sscanf(s.c_str(), "#%2x%2x%2x%2x", &r, &g, &b, &a) == 4);
        if (!ok) throw FieldError("expected a colour \"#rrggbb\" or \"#rrggbbaa\"");
        v = {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f};
        return;
    }
    if (!j.is_array() || (j.size() != 3 && j.size() != 4)) throw FieldError("expected [r, g, b, a]");
    // Array components are not clamped to 0..1; a missing alpha means opaque.
    v = {number_at(j, 0), number_at(j, 1), number_at(j, 2), j.size() == 4 ? number_at(j, 3) : 1.0f};
}
void FieldCodec<Color>::write(const Color& v, Json& out) { out = Json::array({v.r, v.g, v.b, v.a}); }

void FieldCodec<Curve>::read(Curve& v, const Json& j, LoadContext&) {
    // [[time, value], ...] or [[time, value, in_tangent, out_tangent], ...]
    if (!j.is_array()) throw FieldError("expected a list of curve keys");
    v.keys.clear();
    for (const auto& k : j) {
        if (!k.is_array() || (k.size() != 2 && k.size() != 4)) throw FieldError("a curve key is [time, value, in, out]");
        // A key of two numbers gets flat tangents, both 0.
        Curve::Key key{number_at(k, 0), number_at(k, 1), k.size() == 4 ? number_at(k, 2) : 0.0f,
                       k.size() == 4 ? number_at(k, 3) : 0.0f};
        // Equal times are allowed, so a curve may hold two keys at one time; only a step backwards
        // is refused.
        if (!v.keys.empty() && key.time < v.keys.back().time) throw FieldError("curve keys must be in time order");
        v.keys.push_back(key);
    }
}

void FieldCodec<Curve>::write(const Curve& v, Json& out) {
    out = Json::array();
    for (const auto& k : v.keys) out.push_back(Json::array({k.time, k.value, k.in_tangent, k.out_tangent}));
}

void FieldCodec<std::vector<bool>>::read(std::vector<bool>& v, const Json& j, LoadContext& c) {
    if (!j.is_array()) throw FieldError("expected an array");
    v.assign(j.size(), false);
    for (size_t i = 0; i < j.size(); ++i) {
        // An element of std::vector<bool> cannot bind to bool&, so each value is read into a local
        // first.
        bool b = false;
        FieldCodec<bool>::read(b, j[i], c);
        v[i] = b;
    }
}

void FieldCodec<std::vector<bool>>::write(const std::vector<bool>& v, Json& out) {
    out = Json::array();
    for (bool b : v) out.push_back(b);
}

std::string object_path_of(const Object* o) { return o ? o->path() : std::string(); }

namespace field_json {

// Null is the only value that means no reference; any string, whatever it holds, is returned as a
// path to resolve.
bool reference_path(const Json& j, std::string& path) {
    if (j.is_null()) return false;
    if (!j.is_string()) throw FieldError("expected an object path");
    path = j.get<std::string>();
    return true;
}

// None is written as null and not as the empty path of object_path_of, so that reference_path
// reads it back as no reference.
void write_object_path(const Object* o, Json& out) { out = o ? Json(object_path_of(o)) : Json(nullptr); }
const Object* object_of(const Component* c) { return &c->object(); }
// Stops at the first component accepted, so a component reference takes the first match in the
// object's order when there are several. The object must not be null.
void each_component(Object* o, const std::function<bool(Component*)>& visit) {
    for (const auto& c : o->components())
        if (visit(c.get())) return;
}

size_t array_size(const Json& j) {
    if (!j.is_array()) throw FieldError("expected an array");
    return j.size();
}
const Json& element(const Json& j, size_t i) { return j[i]; }
void make_array(Json& out) { out = Json::array(); }
// The reference returned holds only until the next append, which may move the array's elements, so
// each one must be filled before another is added.
Json& append(Json& out) {
    out.push_back(nullptr);
    return out.back();
}

// The argument readers follow the rules of the field codecs, including the number ranges, but
// their type errors speak of an argument.
bool argument_bool(const Json& j) {
    if (!j.is_boolean()) throw FieldError("argument must be true or false");
    return j.get<bool>();
}
int argument_int(const Json& j) {
    if (!j.is_number_integer()) throw FieldError("argument must be an integer");
    return int_in_range(j);
}
float argument_float(const Json& j) {
    if (!j.is_number()) throw FieldError("argument must be a number");
    return finite_float(j);
}
std::string argument_string(const Json& j) {
    if (!j.is_string()) throw FieldError("argument must be a string");
    return j.get<std::string>();
}

}  // namespace field_json

}  // namespace hh
