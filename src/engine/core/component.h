#pragma once
// Components: the parts of an object. Engine components (bodies, colliders, images...)
// and scripts share this base, its field table and its lifecycle.
#include <optional>
#include <string>
#include <typeinfo>

#include "engine/core/fields.h"

namespace hh {

class Object;
class Transform;
class Scene;

class Component {
public:
    virtual ~Component() = default;
    Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    virtual const TypeInfo& type() const = 0;
    const std::string& type_name() const { return type().name; }

    Object& object() const { return *object_; }
    Transform& transform() const;
    Scene& scene() const;

    bool enabled() const { return enabled_; }
    void set_enabled(bool on);
    // Enabled and on an object that is active in the hierarchy.
    bool active_and_enabled() const;

    // Writes this component's state for the dump. The default writes every registered field;
    // engine components add their run-time state.
    virtual void dump_state(Json& out) const;

    // What the content must give this component and does not (a reference left unset, a
    // child it needs): checked once its load has resolved every reference, and reported as a
    // content error naming the field. None by default.
    struct ContentProblem {
        std::string field, reason;
    };
    virtual std::optional<ContentProblem> check_content() const { return std::nullopt; }

    // Engine lifecycle. `awake` runs once the component's whole tree exists and references
    // are resolved; lower `awake_order` runs first (bodies before the joints between them).
    virtual int awake_order() const { return 0; }
    virtual void awake() {}
    // The component became live (enabled on an active object) or stopped being live.
    virtual void on_live_changed(bool /*live*/) {}
    // The object's transform was set from outside physics (this object or an ancestor).
    virtual void on_transform_set() {}
    // The object's physics layer was set (just before it hears on_transform_set).
    virtual void on_layer_changed() {}
    // Just before the component is deleted.
    virtual void on_remove() {}
    // Every frame after the scripts' frame hooks, for components registered as tickers.
    virtual void engine_frame() {}

    // Called by Object only.
    void attach_to(Object& o) { object_ = &o; }
    bool awoken() const { return awoken_; }
    void mark_awoken() { awoken_ = true; }
    bool live_state() const { return live_; }
    void set_live_state(bool l) { live_ = l; }
    bool is_behaviour() const { return is_behaviour_; }

protected:
    bool is_behaviour_ = false;

private:
    Object* object_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool live_ = false;
};

// The component as a T when it is one, as dynamic_cast<T*> answers, at the cost of a short
// scan: scenes ask the same few questions of the same few types every frame, and a
// dynamic_cast walks the class tree comparing type names each time. The answer is kept on
// the component's type, for the C++ type it was found on; a component of another C++ type
// sharing that type (a subclass that declares no type of its own) is cast afresh.
template <class T>
inline constexpr char component_tag = 0;

template <class T>
T* component_cast(Component* c) {
    using U = std::remove_cv_t<T>;
    if constexpr (std::is_same_v<U, Component>) {
        return c;
    } else {
        if (!c) return nullptr;
        const TypeInfo& info = c->type();
        const void* dynamic_type = &typeid(*c);
        char* base = reinterpret_cast<char*>(c);
        for (const TypeInfo::Cast& k : info.casts)
            if (k.wanted == &component_tag<U> && k.dynamic_type == dynamic_type)
                return k.offset == TypeInfo::kNotA ? nullptr : reinterpret_cast<U*>(base + k.offset);
        U* t = dynamic_cast<U*>(c);
        info.casts.push_back({&component_tag<U>, dynamic_type, t ? reinterpret_cast<char*>(t) - base : TypeInfo::kNotA});
        return t;
    }
}

template <class T>
const T* component_cast(const Component* c) {
    return component_cast<const T>(const_cast<Component*>(c));
}

}  // namespace hh
