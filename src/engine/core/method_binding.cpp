/*
 * Turns a JSON binding into a callable target and back. Reading checks the shape, stores the names
 * and the argument, and leaves the object path to a deferred callback that fills in the pointer.
 * Invoking then looks the script and its method up by name on that object, and reports a failed
 * lookup or a rejected argument on stderr instead of throwing.
 */
#include "engine/core/method_binding.h"

#include <cstdio>

#include "engine/core/object.h"

namespace hh {

void FieldCodec<MethodBinding>::read(MethodBinding& v, const Json& j, LoadContext& c) {
    if (!j.is_object() || !j.contains("object") || !j.contains("script") || !j.contains("method"))
        throw FieldError("a binding is {\"object\", \"script\", \"method\", \"argument\"}");
    if (!j["script"].is_string() || !j["method"].is_string() || !j["object"].is_string())
        throw FieldError("a binding's object, script and method are strings");
    v.script = j["script"].get<std::string>();
    v.method = j["method"].get<std::string>();
    // Methods take one plain value: no nested value is kept (copying one costs its depth).
    v.argument = Json();
    if (auto it = j.find("argument"); it != j.end()) {
        if (it->is_structured()) throw FieldError("a binding's argument is true, false, a number or a string");
        v.argument = *it;
    }
    MethodBinding* slot = &v;
    const std::string script = v.script;
    // The callback writes through the address of v, so v must stay where it is until the callback
    // has run. It returns false when the object lacks the script.
    c.defer_reference(
        j["object"].get<std::string>(),
        [slot, script](Object* o) {
            slot->object = o;
            return o->get(script) != nullptr;
        },
        "script " + v.script);
}

void FieldCodec<MethodBinding>::write(const MethodBinding& v, Json& out) {
    out = Json{{"object", object_path_of(v.object)}, {"script", v.script}, {"method", v.method}};
    // A null argument is left out, and read turns a missing one back into null.
    if (!v.argument.is_null()) out["argument"] = v.argument;
}

bool MethodBinding::invoke() const {
    if (!object || object->destroy_pending()) {
        std::fprintf(stderr, "binding %s.%s: its object is gone\n", script.c_str(), method.c_str());
        return false;
    }
    // Looked up at each call, so a script removed since loading ends in the message below, not in
    // a stale pointer.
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

}  // namespace hh
