#pragma once
// What the lamp scripts share: whether a lamp sits on the vehicle being driven, and switching
// the child it lights. Which object counts as "its vehicle" follows the lamp's place in the
// hierarchy: a lamp is a child of a part (its parent's parent is the vehicle root), a police
// light bar that is not `special` a child of the root itself.
namespace hh {

class Object;

// True when the ancestor `levels` up is the driven vehicle. A lamp with no such ancestor is
// never on the driven vehicle, even in a scene with no vehicles at all.
bool on_driven_vehicle(Object& o, int levels);

void set_child_active(Object& o, const char* name, bool on);

}  // namespace hh
