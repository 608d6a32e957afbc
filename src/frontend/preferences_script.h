#pragma once
// Which level buttons of a region scene are open: opens the level buttons "Buttons"/"1".."15"
// up to the region's stored level status, and makes the highest open one pulse. Under each
// button a level's best stars show ("stars_<Level>", an instance of "Templates/LevelStars").
#include "engine/core/behaviour.h"

namespace hh {

class Preferences_Script : public Behaviour {
    HH_COMPONENT(Preferences_Script)
public:
    HH_FIELD(bool, cityscene, false);
    HH_FIELD(bool, nuclearscene, false);
    HH_FIELD(bool, docksscene, false);
    HH_FIELD(bool, junglescene, false);
    HH_FIELD(bool, desertscene, false);
    HH_FIELD(int, citystatus, 0);
    HH_FIELD(int, nuclearstatus, 0);
    HH_FIELD(int, docksstatus, 0);
    HH_FIELD(int, junglestatus, 0);
    HH_FIELD(int, desertstatus, 0);

    void on_start() override;

private:
    void unlock(int status, bool city);
};

}  // namespace hh
