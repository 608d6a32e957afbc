#pragma once
// Marks a vehicle built facing the other way; the joint actions reverse the hinges whose
// sense depends on it. It has no behaviour of its own.
#include "engine/core/behaviour.h"

namespace hh {

class Orientation_script : public Behaviour {
    HH_COMPONENT(Orientation_script)
public:
    HH_FIELD(bool, orientation, false);  // the vehicle is mirrored
};

}  // namespace hh
