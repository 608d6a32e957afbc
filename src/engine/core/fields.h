#pragma once
// Registration of the fields and methods that scene files and UI bindings reach by name.
//
// Each component class describes itself once, next to its declarations:
//
//     class crane : public hh::Behaviour {
//     public:
//         float speed = 30;
//         hh::Object* hook = nullptr;
//         void lift(float direction);
//         HH_COMPONENT(crane)
//         static void describe(hh::TypeBuilder<crane>& t) {
//             t.field("speed", &crane::speed).field("hook", &crane::hook).method("lift", &crane::lift);
//         }
//     };
//
// The scene loader sets fields by name, object and component references are resolved by
// path after the whole tree exists, and the dump writes the same table back out.
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <unordered_set>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/math.h"
#include "engine/core/types.h"

namespace hh {

using Json = nlohmann::json;

class Component;
class Object;

// A problem with authored content: which file, which object, which field, and why.
class ContentError : public std::runtime_error {
public:
    ContentError(std::string file, std::string object_path, std::string field, std::string reason);
    const std::string file, object_path, field, reason;
};

// Thrown by a field codec; the loader adds the file, object and field.
class FieldError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Collects the references of one load and resolves them once every object exists.
class LoadContext {
public:
    // Paths are relative to `base` (a template's root) or, with no base, start at the
    // scene's top-level objects. "." names the base itself.
    // Sets the reference once resolved; returns false when the object lacks what is needed
    // (`expected` names it in the error).
    using Resolver = std::function<bool(Object* target)>;
    void defer_reference(std::string path, Resolver set, std::string expected = {});
    void set_base(Object* base) { base_ = base; }
    Object* base() const { return base_; }

    struct Pending {
        Object* base;
        std::string path;
        std::string expected;
        Resolver set;
        std::string where_file, where_object, where_field;
    };
    std::vector<Pending> pending;
    // Where the codec currently runs, for error messages.
    std::string current_file, current_object, current_field;

private:
    Object* base_ = nullptr;
};

// A UI binding written in a scene: call `method` of script `script` on `object`.
struct MethodBinding {
    Object* object = nullptr;
    std::string script;
    std::string method;
    Json argument;  // null when the method takes none
    // Calls the method; returns false (and says why on stderr) when the target is gone.
    bool invoke() const;
};

template <class T, class = void>
struct FieldCodec;  // read(T&, const Json&, LoadContext&), write(const T&) -> Json

// Objects and components about to be deleted: reference fields that point at them become
// null, as a destroyed object reads as none (arrays keep their slots, holding null).
struct DestroyedSet {
    std::unordered_set<const Object*> objects;
    std::unordered_set<const Component*> components;
};

struct FieldInfo {
    std::string name;
    std::function<void(Component&, const Json&, LoadContext&)> read;
    std::function<Json(const Component&)> write;
    std::function<void(Component&, const DestroyedSet&)> forget;  // reference fields only
};

// Nulls the references of a field that point into a destroyed set.
inline void forget_destroyed(Object*& v, const DestroyedSet& d) {
    if (v && d.objects.count(v)) v = nullptr;
}
template <class T>
std::enable_if_t<std::is_base_of_v<Component, T>> forget_destroyed(T*& v, const DestroyedSet& d) {
    if (v && d.components.count(v)) v = nullptr;
}
template <class T>
void forget_destroyed(std::vector<T>& v, const DestroyedSet& d) {
    for (auto& e : v) forget_destroyed(e, d);
}

// Fields that hold object or component references: pointers, and arrays of them.
template <class M>
struct is_reference_field : std::is_pointer<M> {};
template <class T>
struct is_reference_field<std::vector<T>> : std::is_pointer<T> {};

struct MethodInfo {
    std::string name;
    std::function<void(Component&, const Json& argument)> call;  // throws FieldError on a wrong argument
};

struct TypeInfo {
    std::string name;
    std::vector<FieldInfo> fields;
    std::vector<MethodInfo> methods;
    const FieldInfo* field(std::string_view n) const;
    const MethodInfo* method(std::string_view n) const;
};

// --- codecs -----------------------------------------------------------------------------

template <>
struct FieldCodec<bool> {
    static void read(bool& v, const Json& j, LoadContext&) {
        if (!j.is_boolean()) throw FieldError("expected true or false");
        v = j.get<bool>();
    }
    static Json write(bool v) { return v; }
};
template <>
struct FieldCodec<int> {
    static void read(int& v, const Json& j, LoadContext&) {
        if (!j.is_number_integer()) throw FieldError("expected an integer");
        v = j.get<int>();
    }
    static Json write(int v) { return v; }
};
template <>
struct FieldCodec<float> {
    static void read(float& v, const Json& j, LoadContext&) {
        if (!j.is_number()) throw FieldError("expected a number");
        v = j.get<float>();
    }
    static Json write(float v) { return v; }
};
template <>
struct FieldCodec<std::string> {
    static void read(std::string& v, const Json& j, LoadContext&) {
        if (!j.is_string()) throw FieldError("expected a string");
        v = j.get<std::string>();
    }
    static Json write(const std::string& v) { return v; }
};
template <>
struct FieldCodec<Vec2> {
    static void read(Vec2& v, const Json& j, LoadContext&);
    static Json write(Vec2 v) { return Json::array({v.x, v.y}); }
};
template <>
struct FieldCodec<Vec3> {
    static void read(Vec3& v, const Json& j, LoadContext&);
    static Json write(Vec3 v) { return Json::array({v.x, v.y, v.z}); }
};
template <>
struct FieldCodec<Color> {
    static void read(Color& v, const Json& j, LoadContext&);
    static Json write(Color v) { return Json::array({v.r, v.g, v.b, v.a}); }
};
template <>
struct FieldCodec<SpriteRef> {
    static void read(SpriteRef& v, const Json& j, LoadContext& c) { FieldCodec<std::string>::read(v.path, j, c); }
    static Json write(const SpriteRef& v) { return v.path; }
};
template <>
struct FieldCodec<ClipRef> {
    static void read(ClipRef& v, const Json& j, LoadContext& c) { FieldCodec<std::string>::read(v.path, j, c); }
    static Json write(const ClipRef& v) { return v.path; }
};
template <>
struct FieldCodec<FontRef> {
    static void read(FontRef& v, const Json& j, LoadContext& c) { FieldCodec<std::string>::read(v.path, j, c); }
    static Json write(const FontRef& v) { return v.path; }
};
template <>
struct FieldCodec<Curve> {
    static void read(Curve& v, const Json& j, LoadContext&);
    static Json write(const Curve& v);
};
template <>
struct FieldCodec<MethodBinding> {
    static void read(MethodBinding& v, const Json& j, LoadContext& c);
    static Json write(const MethodBinding& v);
};

// Path of an object for the dump ("" for none).
std::string object_path_of(const Object* o);
// Resolves a component of the given type on a resolved object; nullptr when absent.
Component* component_of(Object* o, std::string_view type_name);

template <>
struct FieldCodec<Object*> {
    static void read(Object*& v, const Json& j, LoadContext& c) {
        if (j.is_null()) { v = nullptr; return; }
        if (!j.is_string()) throw FieldError("expected an object path");
        Object** slot = &v;
        c.defer_reference(j.get<std::string>(), [slot](Object* o) { *slot = o; return true; });
    }
    static Json write(const Object* v) { return v ? Json(object_path_of(v)) : Json(nullptr); }
};

// References to a component: the object's path, the component type is the field's.
template <class T>
struct FieldCodec<T*, std::enable_if_t<std::is_base_of_v<Component, T>>> {
    static void read(T*& v, const Json& j, LoadContext& c) {
        if (j.is_null()) { v = nullptr; return; }
        if (!j.is_string()) throw FieldError("expected an object path");
        T** slot = &v;
        c.defer_reference(
            j.get<std::string>(),
            [slot](Object* o) {
                *slot = component_of_type<T>(o);
                return *slot != nullptr;
            },
            "component of the referenced kind");
    }
    static Json write(const T* v);
    template <class U>
    static U* component_of_type(Object* o);
};

template <class T>
struct FieldCodec<std::vector<T>> {
    static void read(std::vector<T>& v, const Json& j, LoadContext& c) {
        if (!j.is_array()) throw FieldError("expected an array");
        v.clear();
        v.resize(j.size());
        for (size_t i = 0; i < j.size(); ++i) FieldCodec<T>::read(v[i], j[i], c);
    }
    static Json write(const std::vector<T>& v) {
        Json out = Json::array();
        for (const auto& e : v) out.push_back(FieldCodec<T>::write(e));
        return out;
    }
};
// std::vector<bool> hands out proxies, so it gets its own codec.
template <>
struct FieldCodec<std::vector<bool>> {
    static void read(std::vector<bool>& v, const Json& j, LoadContext& c);
    static Json write(const std::vector<bool>& v);
};

// --- method arguments -------------------------------------------------------------------

template <class A>
A method_argument(const Json& j) {
    using D = std::decay_t<A>;
    if constexpr (std::is_same_v<D, bool>) {
        if (!j.is_boolean()) throw FieldError("argument must be true or false");
        return j.get<bool>();
    } else if constexpr (std::is_same_v<D, int>) {
        if (!j.is_number_integer()) throw FieldError("argument must be an integer");
        return j.get<int>();
    } else if constexpr (std::is_same_v<D, float>) {
        if (!j.is_number()) throw FieldError("argument must be a number");
        return j.get<float>();
    } else if constexpr (std::is_same_v<D, std::string>) {
        if (!j.is_string()) throw FieldError("argument must be a string");
        return j.get<std::string>();
    } else {
        static_assert(sizeof(A) == 0, "methods bound by name take bool, int, float or string");
    }
}

// --- the builder --------------------------------------------------------------------------

template <class C>
class TypeBuilder {
public:
    explicit TypeBuilder(TypeInfo& info) : info_(info) {}

    template <class M>
    TypeBuilder& field(std::string name, M C::*member) {
        info_.fields.push_back(FieldInfo{
            std::move(name),
            [member](Component& c, const Json& j, LoadContext& ctx) {
                FieldCodec<M>::read(static_cast<C&>(c).*member, j, ctx);
            },
            [member](const Component& c) { return FieldCodec<M>::write(static_cast<const C&>(c).*member); },
            {}});
        if constexpr (is_reference_field<M>::value)
            info_.fields.back().forget = [member](Component& c, const DestroyedSet& d) {
                forget_destroyed(static_cast<C&>(c).*member, d);
            };
        return *this;
    }

    TypeBuilder& method(std::string name, void (C::*fn)()) {
        info_.methods.push_back(MethodInfo{std::move(name), [fn](Component& c, const Json&) { (static_cast<C&>(c).*fn)(); }});
        return *this;
    }
    template <class A>
    TypeBuilder& method(std::string name, void (C::*fn)(A)) {
        info_.methods.push_back(MethodInfo{std::move(name), [fn](Component& c, const Json& arg) {
                                               (static_cast<C&>(c).*fn)(method_argument<A>(arg));
                                           }});
        return *this;
    }

    // Fields and methods of a base class that itself has a describe().
    template <class Base>
    TypeBuilder& inherit() {
        TypeBuilder<Base> base(info_);
        Base::describe(base);
        return *this;
    }

private:
    TypeInfo& info_;
};

}  // namespace hh

// Gives a component class its type name and its field table (built from C::describe).
#define HH_COMPONENT(C)                                               \
public:                                                               \
    static const ::hh::TypeInfo& static_type() {                      \
        static const ::hh::TypeInfo info = [] {                       \
            ::hh::TypeInfo i;                                         \
            i.name = #C;                                              \
            ::hh::TypeBuilder<C> b(i);                                \
            C::describe(b);                                           \
            return i;                                                 \
        }();                                                          \
        return info;                                                  \
    }                                                                 \
    const ::hh::TypeInfo& type() const override { return static_type(); }
