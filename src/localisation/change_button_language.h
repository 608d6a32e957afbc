#pragma once
// The label of the language-change control in the menus, from a fixed table. It reads
// "language" itself every frame, so a choice in the language menu shows at once; nothing is
// notified of a change.
#include <array>
#include <string>

#include "engine/core/behaviour.h"
#include "localisation/language.h"

namespace hh {

class change_button_language : public Behaviour {
public:
    // The label per language index.
    static const std::array<const char*, language_count> labels;

    void on_frame() override;
    void dump_state(Json& out) const override;

    HH_COMPONENT(change_button_language)
    static void describe(TypeBuilder<change_button_language>& t);

private:
    int language = 0;
    std::string strtext;
};

}  // namespace hh
