#pragma once
// The base of the menus' font sizes that differ by language: the font size of the UI text
// on the same object, by language. Korean and Japanese, and any index outside the eight,
// keep the size the scene gives. It reads "language" itself every frame, so a choice in the
// language menu shows at once; nothing is notified of a change.
#include <array>

#include "engine/core/behaviour.h"
#include "localisation/language.h"

namespace hh {

class language_font_size : public Behaviour {
public:
    using Sizes = std::array<int, language_count>;  // 0: keep the scene's size
    void on_frame() override;

protected:
    virtual const Sizes& sizes() const = 0;
    int language = 0;
};

}  // namespace hh
