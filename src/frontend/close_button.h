#pragma once
// A button of the region map that keeps itself its own width from the left edge and changes
// scene.
#include <string>

#include "engine/core/behaviour.h"

namespace hh {

class close_button : public Behaviour {
public:
    void on_frame() override;
    void loadlevel(std::string leveltoload);

    HH_COMPONENT(close_button)
    static void describe(TypeBuilder<close_button>& t);
};

}  // namespace hh
