#pragma once
// The colour of a placement marker, the translucent sprite where an object belongs: set by
// its own script at the start and by its child trigger while the object rests on it.
#include "engine/core/math.h"

namespace hh {

class Object;

// Colours the sprite of a marker object (its sprite renderer, or a UI image).
void set_marker_color(Object& marker, Color c);
// The colour a marker shows now; white when it has nothing to colour.
Color marker_color(const Object& marker);

}  // namespace hh
