#pragma once
// The scene objects a level event or rule reaches by name. They are looked up at each use,
// as every level script does; one that the level lacks is a content error of the level,
// reported once per script (the scene file, the script's object and type, and the name it
// looked for) while the script goes on without it.
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/object.h"

namespace hh {

class Component;
class game_script;

// Whether `o` has a trigger collider, for the scripts that listen on one.
bool has_trigger(const Object& o);

class LevelObjects {
public:
    explicit LevelObjects(const Component& owner) : owner_(owner) {}

    // The object at a path of names from a top-level object, active or not.
    Object* path(std::string_view path);
    // An active object of this name anywhere in the scene.
    Object* named(std::string_view name);
    // The object at a path below `parent`, active or not.
    Object* below(const Object& parent, std::string_view path);
    // The component T of the object at `path`.
    template <class T>
    T* at(std::string_view path) {
        Object* o = this->path(path);
        return o ? of<T>(*o) : nullptr;
    }
    // The component T of `o`.
    template <class T>
    T* of(const Object& o) {
        T* c = o.get<T>();
        if (!c) missing("the object '" + o.path() + "' has no " + T::static_type().name);
        return c;
    }
    // The level controller on "Main Camera".
    game_script* controller();

    // Activates the object at `path`.
    void show(std::string_view path);

    // Reports a missing piece of the level, once for each description.
    void missing(const std::string& what);

private:
    const Component& owner_;
    std::vector<std::string> reported_;
};

}  // namespace hh
