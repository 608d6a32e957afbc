#include "engine/core/registry.h"

namespace hh {

std::unique_ptr<Component> ComponentRegistry::create(const std::string& type_name) const {
    auto it = factories_.find(type_name);
    if (it == factories_.end()) return nullptr;
    return it->second();
}

}  // namespace hh
