#pragma once
// A UI image of the menus that shows the scene's sprite of the chosen language. It reads
// "language" itself every frame, so a choice in the language menu shows at once; nothing is
// notified of a change.
#include "engine/core/behaviour.h"
#include "engine/core/types.h"

namespace hh {

class title_language : public Behaviour {
    HH_COMPONENT(title_language)
public:
    HH_FIELD(SpriteRef, englishimage, {});
    HH_FIELD(SpriteRef, portugeseimage, {});
    HH_FIELD(SpriteRef, spanishimage, {});
    HH_FIELD(SpriteRef, germanimage, {});
    HH_FIELD(SpriteRef, indonesianimage, {});
    HH_FIELD(SpriteRef, russianimage, {});
    HH_FIELD(SpriteRef, koreanimage, {});
    HH_FIELD(SpriteRef, japaneseimage, {});

    void on_frame() override;
    void dump_state(Json& out) const override;

private:
    int language = 0;
    SpriteRef strimage;  // the sprite chosen last; none until one is chosen
};

}  // namespace hh
