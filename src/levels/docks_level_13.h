#pragma once
// The boat explosion of a docks level: once the fill objective is met the wagon on board
// blows up and sets the boat on fire against the clock; dousing the last fire wins the
// mission.
#include "levels/fire_event.h"

namespace hh {

class Docks_level_13 : public fire_event {
    HH_COMPONENT(Docks_level_13)
public:
    Docks_level_13();

    static const EventMessage message;

    static void describe(TypeBuilder<Docks_level_13>& t);
};

}  // namespace hh
