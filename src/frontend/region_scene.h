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
public:
    int localcount1 = 1, localcount2 = 1, localcount3 = 1;  // column counters of the rows

    void on_frame() override;

    HH_COMPONENT(Level_Selector)
    static void describe(TypeBuilder<Level_Selector>& t);
};

// The region scene's frame rate and its rate-us window.
class Level_Selector_Ad : public Behaviour {
public:
    AudioSource* click = nullptr;

    void rateus();
    void rateusevent();
    void displayrateuswindow();
    void destroyrateuswindow();
    void clicksound();

    void on_create() override;
    void on_start() override;

    HH_COMPONENT(Level_Selector_Ad)
    static void describe(TypeBuilder<Level_Selector_Ad>& t);

private:
    Sequence loadlevelsound();
};

// The back key and the on-screen back button of a region scene; the key is ignored once
// the `Load_Level` beside it shows the loading overlay.
class Level_back : public Behaviour {
public:
    std::string level = "Main_Menu";  // where the back key leads

    void back();
    void on_frame() override;

    HH_COMPONENT(Level_back)
    static void describe(TypeBuilder<Level_back>& t);
};

// Opens the level buttons "Buttons"/"1".."15" up to the region's stored level status, and
// makes the highest open one pulse.
class Preferences_Script : public Behaviour {
public:
    bool cityscene = false, nuclearscene = false, docksscene = false, junglescene = false, desertscene = false;
    int citystatus = 0, nuclearstatus = 0, docksstatus = 0, junglestatus = 0, desertstatus = 0;

    void on_start() override;

    HH_COMPONENT(Preferences_Script)
    static void describe(TypeBuilder<Preferences_Script>& t);

private:
    void unlock(int status, bool city);
};

}  // namespace hh
