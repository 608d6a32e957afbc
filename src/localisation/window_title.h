#pragma once
// A localised image of a level's UI that the level controller attaches to "Canvas": the
// three menu titles. It chooses once, so a language change shows from the next scene on.
#include <array>

#include "engine/core/behaviour.h"
#include "engine/core/types.h"
#include "localisation/language.h"

namespace hh {

class window_title : public Behaviour {
public:
    void on_start() override;
    HH_COMPONENT(window_title)
    static void describe(TypeBuilder<window_title>&) {}

    std::array<SpriteRef, language_count> paused, gameover, missioncomplete;
    int language = 0;
};

}  // namespace hh
