#pragma once
// A localised image of a level's UI that the level controller attaches to "Canvas": the
// vehicle-switch button's sprite. It chooses once, so a language change shows from the next
// scene on.
#include <array>

#include "engine/core/behaviour.h"
#include "engine/core/types.h"
#include "localisation/language.h"

namespace hh {

class switchbutton : public Behaviour {
public:
    void on_create() override;
    HH_COMPONENT(switchbutton)
    static void describe(TypeBuilder<switchbutton>&) {}

    std::array<SpriteRef, language_count> switches;  // englishswitch ... japaneseswitch
    int language = 0;
};

}  // namespace hh
