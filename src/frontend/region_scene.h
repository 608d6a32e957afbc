#pragma once
// The scripts of a region scene (the 15 level buttons of one region): their layout, the
// frame rate and rate-us window, the way back to the region map, and which buttons are open.
#include <string>

#include "engine/core/behaviour.h"

namespace hh {

class AudioSource;

// Lays the children "1" to "15" of its object out in three rows, every frame, so a change
// of screen size shows at once.
class Level_Selector : public Behaviour {
    HH_COMPONENT(Level_Selector)
public:
    HH_FIELD(int, localcount1, 1);  // column counters of the rows
    HH_FIELD(int, localcount2, 1);
    HH_FIELD(int, localcount3, 1);

    void on_frame() override;
};

// The region scene's frame rate and its rate-us window.
class Level_Selector_Ad : public Behaviour {
    HH_COMPONENT(Level_Selector_Ad)
public:
    HH_FIELD(AudioSource*, click, nullptr);

    void rateus();
    void rateusevent();
    void displayrateuswindow();
    void destroyrateuswindow();
    void clicksound();

    void on_create() override;
    void on_start() override;

    static void describe(TypeBuilder<Level_Selector_Ad>& t);

private:
    Sequence loadlevelsound();
};

// The back key and the on-screen back button of a region scene; the key is ignored once
// the `Load_Level` beside it shows the loading overlay.
class Level_back : public Behaviour {
    HH_COMPONENT(Level_back)
public:
    HH_FIELD(std::string, level, "Main_Menu");  // where the back key leads

    void back();
    void on_frame() override;

    static void describe(TypeBuilder<Level_back>& t);
};

// Opens the level buttons "Buttons"/"1".."15" up to the region's stored level status, and
// makes the highest open one pulse.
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
