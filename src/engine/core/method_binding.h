#pragma once
// A UI binding written in a scene, {"object", "script", "method", "argument"}: calls `method`
// of script `script` on `object`. Its argument is any JSON value, so this header brings the
// whole JSON library; only the button and the code that reads bindings include it.
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/fields.h"

namespace hh {

struct MethodBinding {
    Object* object = nullptr;
    std::string script;
    std::string method;
    Json argument;  // null when the method takes none
    // Calls the method; returns false (and says why on stderr) when the target is gone.
    bool invoke() const;
};

template <>
struct FieldCodec<MethodBinding> {
    static void read(MethodBinding& v, const Json& j, LoadContext& c);
    static void write(const MethodBinding& v, Json& out);
};

}  // namespace hh
