#pragma once
// Moves an object up in the world, x and z unchanged: how the concrete in a pit and the
// rising water climb.
namespace hh {

class Object;

void raise(Object& o, float dy);

}  // namespace hh
