#pragma once
// Registration of the fields and methods that scene files and UI bindings reach by name.
//
// A field is declared once, beside its member, with its default (and its unit in a comment
// where it has one); the class opens with HH_COMPONENT, and its .cpp builds the table:
//
//     // crane.h
//     class crane : public hh::Behaviour {
//         HH_COMPONENT(crane)
//     public:
//         void lift(float direction);
//     private:
//         HH_FIELD(float, speed, 30);  // degrees per second
//         HH_FIELD(hh::Object*, hook, nullptr);
//     };
//
//     // crane.cpp
//     HH_DEFINE_COMPONENT(crane)
//     void crane::describe(hh::TypeBuilder<crane>& t) { t.method("lift", &crane::lift); }
//
// `describe` is optional: a class declares it for methods, for fields whose scene name is not
// the member's name, and for fields of a base class (`t.inherit<Base>()`).
//
// The scene loader sets fields by name, object and component references are resolved by
// path after the whole tree exists, and the dump writes the same table back out. Only the
// forward declarations of the JSON library are seen here: codecs take and fill JSON values
// by reference, and their bodies live in .cpp files.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_set>
#include <utility>
#include <vector>

#include <nlohmann/json_fwd.hpp>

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
    // Checks that a template named by a field builds; throws FieldError with the reason.
    // Set by the loader; without it (a field read outside a load) templates go unchecked.
    std::function<void(const std::string& template_path)> check_template;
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
    std::string current_file, current_field;
    const Object* current_object = nullptr;

private:
    Object* base_ = nullptr;
};

template <class T, class = void>
struct FieldCodec;  // static read(T&, const Json&, LoadContext&), static write(const T&, Json& out)

// Objects and components about to be deleted: reference fields that point at them become
// null, as a destroyed object reads as none (arrays keep their slots, holding null).
struct DestroyedSet {
    std::unordered_set<const Object*> objects;
    std::unordered_set<const Component*> components;
};

struct FieldInfo {
    std::string name;
    std::function<void(Component&, const Json&, LoadContext&)> read;
    std::function<void(const Component&, Json& out)> write;
    std::function<void(Component&, const DestroyedSet&)> forget;  // reference fields only
};

// Nulls the references of a field that point into a destroyed set.
inline void forget_destroyed(Object*& v, const DestroyedSet& d) {
    if (v && d.objects.count(v)) v = nullptr;
}
// Whether T is a component, asked only of types other than Object: Object is incomplete
// here, and clang refuses to ask it of an incomplete type (even where the answer would be
// thrown away by overload resolution).
template <class T>
inline constexpr bool is_component_v = std::conjunction_v<std::negation<std::is_same<T, Object>>, std::is_base_of<Component, T>>;

template <class T>
std::enable_if_t<is_component_v<T>> forget_destroyed(T*& v, const DestroyedSet& d) {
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

    // What component lookups learnt about this type: for each class asked for (by the
    // address of its tag) and the C++ type it was asked of, where that class sits inside it.
    // Filled by component_cast, one dynamic_cast per pair of types.
    struct Cast {
        const void* wanted;
        const void* dynamic_type;
        std::ptrdiff_t offset;  // kNotA: not one
    };
    static constexpr std::ptrdiff_t kNotA = PTRDIFF_MIN;
    mutable std::vector<Cast> casts;

    // The hooks a script type overrides (Behaviour's k* bits), so that contacts, frames and
    // physics steps are told only to scripts that listen; every bit for a type that does not say.
    unsigned hooks = ~0u;
};

// Fills what a type's own class can tell about it beyond its fields (the hooks of a script).
template <class C>
void describe_class(TypeInfo& i) {
    if constexpr (requires { C::template hh_hooks_of<C>(); }) i.hooks = C::template hh_hooks_of<C>();
}

// --- codecs -----------------------------------------------------------------------------
// The plain codecs are defined in fields.cpp; the templates below reach JSON only through
// the helpers declared with them.

#define HH_DECLARE_FIELD_CODEC(T)                                 \
    template <>                                                    \
    struct FieldCodec<T> {                                         \
        using value_type = T;                                      \
        static void read(value_type& v, const Json& j, LoadContext& c); \
        static void write(const value_type& v, Json& out);         \
    }
HH_DECLARE_FIELD_CODEC(bool);
HH_DECLARE_FIELD_CODEC(int);
HH_DECLARE_FIELD_CODEC(float);
HH_DECLARE_FIELD_CODEC(std::string);
HH_DECLARE_FIELD_CODEC(Vec2);
HH_DECLARE_FIELD_CODEC(Vec3);
HH_DECLARE_FIELD_CODEC(Color);
HH_DECLARE_FIELD_CODEC(SpriteRef);
HH_DECLARE_FIELD_CODEC(ClipRef);
HH_DECLARE_FIELD_CODEC(FontRef);
HH_DECLARE_FIELD_CODEC(TemplateRef);
HH_DECLARE_FIELD_CODEC(Curve);
HH_DECLARE_FIELD_CODEC(Object*);
// std::vector<bool> hands out proxies, so it gets its own codec.
HH_DECLARE_FIELD_CODEC(std::vector<bool>);

// Path of an object for the dump ("" for none).
std::string object_path_of(const Object* o);

namespace field_json {
// The reference written in a scene: false for null, the path otherwise (a FieldError for
// anything else).
bool reference_path(const Json& j, std::string& path);
// A component reference is written as its object's path, null for none.
void write_object_path(const Object* o, Json& out);
const Object* object_of(const Component* c);
// Calls `visit` on each component of `o` in order until it returns true.
void each_component(Object* o, const std::function<bool(Component*)>& visit);
// The elements of an array (a FieldError for anything else).
size_t array_size(const Json& j);
const Json& element(const Json& j, size_t i);
// Makes `out` an empty array; `append` adds a null element and returns it to be written.
void make_array(Json& out);
Json& append(Json& out);
}  // namespace field_json

// References to a component: the object's path, the component type is the field's.
template <class T>
struct FieldCodec<T*, std::enable_if_t<is_component_v<T>>> {
    static void read(T*& v, const Json& j, LoadContext& c) {
        std::string path;
        if (!field_json::reference_path(j, path)) {
            v = nullptr;
            return;
        }
        T** slot = &v;
        c.defer_reference(
            std::move(path),
            [slot](Object* o) {
                *slot = component_of_type(o);
                return *slot != nullptr;
            },
            "component of the referenced kind");
    }
    static void write(const T* v, Json& out) { field_json::write_object_path(v ? field_json::object_of(v) : nullptr, out); }
    static T* component_of_type(Object* o) {
        T* found = nullptr;
        field_json::each_component(o, [&found](Component* c) { return (found = dynamic_cast<T*>(c)) != nullptr; });
        return found;
    }
};

template <class T>
struct FieldCodec<std::vector<T>> {
    static void read(std::vector<T>& v, const Json& j, LoadContext& c) {
        const size_t n = field_json::array_size(j);
        v.clear();
        v.resize(n);
        for (size_t i = 0; i < n; ++i) FieldCodec<T>::read(v[i], field_json::element(j, i), c);
    }
    static void write(const std::vector<T>& v, Json& out) {
        field_json::make_array(out);
        for (const auto& e : v) FieldCodec<T>::write(e, field_json::append(out));
    }
};

// --- method arguments -------------------------------------------------------------------

namespace field_json {
// Each throws a FieldError when the argument has another type.
bool argument_bool(const Json& j);
int argument_int(const Json& j);
float argument_float(const Json& j);
std::string argument_string(const Json& j);
}  // namespace field_json

template <class A>
std::decay_t<A> method_argument(const Json& j) {
    using D = std::decay_t<A>;
    if constexpr (std::is_same_v<D, bool>) {
        return field_json::argument_bool(j);
    } else if constexpr (std::is_same_v<D, int>) {
        return field_json::argument_int(j);
    } else if constexpr (std::is_same_v<D, float>) {
        return field_json::argument_float(j);
    } else if constexpr (std::is_same_v<D, std::string>) {
        return field_json::argument_string(j);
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
            [member](const Component& c, Json& out) { FieldCodec<M>::write(static_cast<const C&>(c).*member, out); },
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

    // Fields and methods of a base class: its declared fields and its describe().
    template <class Base>
    TypeBuilder& inherit() {
        TypeBuilder<Base> base(info_);
        if constexpr (requires { Base::hh_describe(base); })
            Base::hh_describe(base);
        else
            Base::describe(base);
        return *this;
    }

private:
    TypeInfo& info_;
};

// Tags the fields a class declares with HH_FIELD, numbered in declaration order.
template <class C, size_t N>
struct FieldSlot {};
inline constexpr size_t kMaxDeclaredFields = 256;

}  // namespace hh

// Opens a class whose fields are declared with HH_FIELD (a component, or a base class of
// components); its .cpp says HH_DEFINE_FIELDS or HH_DEFINE_COMPONENT.
#define HH_FIELDS(C)                                                     \
public:                                                                  \
    using hh_self = C;                                                   \
    static constexpr size_t hh_first_slot = __COUNTER__;                 \
    /* the declared fields, then describe() where the class has one */   \
    static void hh_describe(::hh::TypeBuilder<C>& b);

// Opens a component class: its type name and its field table.
#define HH_COMPONENT(C)                               \
    HH_FIELDS(C)                                      \
    static const ::hh::TypeInfo& static_type();       \
    const ::hh::TypeInfo& type() const override { return static_type(); }

// In the class's .cpp, where the types of its fields are complete. The checks run inside
// a member so that private fields and a private describe() are seen.
#define HH_DEFINE_FIELDS(C)                                                                 \
    void C::hh_describe(::hh::TypeBuilder<C>& b) {                                          \
        [&]<size_t... I>(std::index_sequence<I...>) {                                       \
            (                                                                               \
                [&](auto slot) {                                                            \
                    if constexpr (requires { hh_field(b, slot); }) hh_field(b, slot);       \
                }(::hh::FieldSlot<C, I>{}),                                                 \
                ...);                                                                       \
        }(std::make_index_sequence<::hh::kMaxDeclaredFields>{});                            \
        [](auto& builder) {                                                                 \
            if constexpr (requires { describe(builder); }) describe(builder);               \
        }(b);                                                                               \
    }

#define HH_DEFINE_COMPONENT(C)                                        \
    HH_DEFINE_FIELDS(C)                                               \
    const ::hh::TypeInfo& C::static_type() {                          \
        static const ::hh::TypeInfo info = [] {                       \
            ::hh::TypeInfo i;                                         \
            i.name = #C;                                              \
            ::hh::TypeBuilder<C> b(i);                                \
            hh_describe(b);                                           \
            ::hh::describe_class<C>(i);                               \
            return i;                                                 \
        }();                                                          \
        return info;                                                  \
    }

// A component whose describe() is in its class body and whose fields are not declared with
// HH_FIELD, so it needs no .cpp: small classes local to a function, as tests write them.
#define HH_INLINE_COMPONENT(C)                                        \
public:                                                               \
    static const ::hh::TypeInfo& static_type() {                      \
        static const ::hh::TypeInfo info = [] {                       \
            ::hh::TypeInfo i;                                         \
            i.name = #C;                                              \
            ::hh::TypeBuilder<C> b(i);                                \
            C::describe(b);                                           \
            ::hh::describe_class<C>(i);                               \
            return i;                                                 \
        }();                                                          \
        return info;                                                  \
    }                                                                 \
    const ::hh::TypeInfo& type() const override { return static_type(); }

// A member that scene files set by its own name: HH_FIELD(type, name, default).
#define HH_FIELD(T, name, ...) HH_FIELD_AT_(__COUNTER__, T, name, __VA_ARGS__)
#define HH_FIELD_AT_(k, T, name, ...)                                                       \
    T name = __VA_ARGS__;                                                                   \
    static_assert(k - hh_first_slot - 1 < ::hh::kMaxDeclaredFields, "too many fields");     \
    template <class B>                                                                      \
    static void hh_field(B& b, ::hh::FieldSlot<hh_self, k - hh_first_slot - 1>) {           \
        b.field(#name, &hh_self::name);                                                     \
    }
