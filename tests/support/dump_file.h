#pragma once
// Reading what a headless run of the real binary wrote: whole files and dumped objects.
#include <string>

#include <nlohmann/json.hpp>

#include "support/files.h"

namespace hh::test {

// The dumped object at a scene path, or null.
inline const nlohmann::json* dumped_object(const nlohmann::json& dump, const std::string& path) {
    for (const auto& o : dump["objects"])
        if (o["path"] == path) return &o;
    return nullptr;
}

}  // namespace hh::test
