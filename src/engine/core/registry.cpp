/*
 * Keeps one factory per type name and runs it for every component asked for.
 */
#include "engine/core/registry.h"

#include <stdexcept>

namespace hh {

void ComponentRegistry::add(const std::string& type_name, Factory f) {
    // try_emplace leaves a taken entry alone, so the first factory survives the throw.
    if (!factories_.try_emplace(type_name, std::move(f)).second)
        throw std::logic_error("component type '" + type_name + "' is registered twice");
}

std::unique_ptr<Component> ComponentRegistry::create(const std::string& type_name) const {
    auto it = factories_.find(type_name);
    if (it == factories_.end()) return nullptr;
    return it->second();
}

}  // namespace hh
