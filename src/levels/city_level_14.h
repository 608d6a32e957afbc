#pragma once
// The gas tank event of a city level: once the fill objective is met the tank ruptures, its
// fires break out against the clock, and dousing the last one wins the mission. Its message
// is in English whatever the language.
#include "levels/fire_event.h"

namespace hh {

class City_level_14 : public fire_event {
    HH_COMPONENT(City_level_14)
public:
    City_level_14();

    static const EventMessage message;

    static void describe(TypeBuilder<City_level_14>& t);
};

}  // namespace hh
