#pragma once
// A UI text of the menus that shows the scene's variant of the chosen language. It reads
// "language" itself every frame, so a choice in the language menu shows at once; nothing is
// notified of a change.
#include <string>

#include "engine/core/behaviour.h"

namespace hh {

class button_language : public Behaviour {
    HH_COMPONENT(button_language)
public:
    HH_FIELD(std::string, englishtext, {});
    HH_FIELD(std::string, portugesetext, {});
    HH_FIELD(std::string, spanishtext, {});
    HH_FIELD(std::string, germantext, {});
    HH_FIELD(std::string, indonesiantext, {});
    HH_FIELD(std::string, russiantext, {});
    HH_FIELD(std::string, koreantext, {});
    HH_FIELD(std::string, japanesetext, {});

    void on_frame() override;
    void dump_state(Json& out) const override;

private:
    int language = 0;
    std::string strtext;  // the variant chosen last; empty until one is chosen
};

}  // namespace hh
