#pragma once
// On the language menu: its buttons store their language index under "language". The
// localised elements of the menus read it themselves every frame, so a choice here shows at
// once; nothing is notified of a change.
#include "engine/core/behaviour.h"

namespace hh {

class change_language : public Behaviour {
public:
    void changelanguage(int lang);

    HH_COMPONENT(change_language)
    static void describe(TypeBuilder<change_language>& t);
};

}  // namespace hh
