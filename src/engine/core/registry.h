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
    void add(const std::string& type_name, Factory f) { factories_[type_name] = std::move(f); }
    // nullptr when the type is unknown.
    std::unique_ptr<Component> create(const std::string& type_name) const;
    bool knows(const std::string& type_name) const { return factories_.count(type_name) != 0; }

private:
    std::map<std::string, Factory, std::less<>> factories_;
};

}  // namespace hh
