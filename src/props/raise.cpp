/*
 * Adds dy to an object's world height; a negative dy lowers it.
 */
#include "props/raise.h"

#include "engine/core/object.h"

namespace hh {

void raise(Object& o, float dy) {
    Vec3 p = o.transform().position();
    p.y += dy;
    o.transform().set_position(p);
}

}  // namespace hh
