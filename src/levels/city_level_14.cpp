#include "levels/city_level_14.h"

namespace hh {

// Only the English text: the event shows it in every language.
const EventMessage City_level_14::message = {
    "The Gas Tank has ruptured!! Douse the flames before it explodes into a massive fireball!!"};

City_level_14::City_level_14()
    : fire_event(Row{.waits_for_free_hooks = false,
                     .blast = Blast::none,
                     .message = message,
                     .localised = false,
                     .last_stage = nullptr,
                     .follow_up_flag = "missionsuccessfuldisplayed"}) {}

HH_DEFINE_COMPONENT(City_level_14)
void City_level_14::describe(TypeBuilder<City_level_14>& t) { t.inherit<fire_event>(); }

}  // namespace hh
