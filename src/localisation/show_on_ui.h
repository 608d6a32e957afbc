#pragma once
// Puts the variant a localised element picked on a UI element of the scene. No variant, or
// no UI element to show it on, leaves the scene as it is.
#include <optional>
#include <string>

#include "engine/core/types.h"

namespace hh {

class Object;
class Scene;

// Shows `sprite` on the UI image of the object at `path`.
void show_on(Scene& scene, const char* path, const std::optional<SpriteRef>& sprite);

// Shows `s` on the UI text of `o`, when it has one.
void show_text(Object& o, const std::string& s);

}  // namespace hh
