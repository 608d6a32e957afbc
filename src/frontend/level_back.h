#pragma once
// The back key and the on-screen back button of a region scene, the way back to the region
// map; the key is ignored once the `Load_Level` beside it shows the loading overlay.
#include <string>

#include "engine/core/behaviour.h"

namespace hh {

class Level_back : public Behaviour {
    HH_COMPONENT(Level_back)
public:
    HH_FIELD(std::string, level, "Main_Menu");  // where the back key leads

    void back();
    void on_frame() override;

    static void describe(TypeBuilder<Level_back>& t);
};

}  // namespace hh
