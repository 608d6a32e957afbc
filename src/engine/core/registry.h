#pragma once
// The one explicit table from a component's type name in scene files to its class.
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "engine/core/component.h"

namespace hh {

class ComponentRegistry {
public:
    using Factory = std::function<std::unique_ptr<Component>()>;

    template <class T>
    void add() {
        add(T::static_type().name, [] { return std::unique_ptr<Component>(new T()); });
    }
    // Every type is registered once, at start-up: a name that is already taken throws
    // std::logic_error naming the type, so a clash shows on the first run.
    void add(const std::string& type_name, Factory f);
    // nullptr when the type is unknown.
    std::unique_ptr<Component> create(const std::string& type_name) const;

private:
    std::map<std::string, Factory, std::less<>> factories_;
};

}  // namespace hh
