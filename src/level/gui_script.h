#pragma once
// Lays out the level's control panel and its three in-level menus from the screen size,
// every frame, so that one scene fits any screen. On creation it anchors three panel
// controls, gives the game-over menu its bomb picture and sets two button sprites.
#include "engine/core/behaviour.h"
#include "engine/platform/device.h"

namespace hh {

class GUI_script : public Behaviour {
public:
    GUI_script();

    void on_create() override;
    void on_frame() override;

    HH_COMPONENT(GUI_script)
    static void describe(TypeBuilder<GUI_script>&) {}

private:
    // Layout units: the screen size in pixels integer-divided by 20, taken on construction
    // and again whenever the screen takes a new size (a desktop window resized).
    float screenwidth = 0;
    float screenheight = 0;
    ScreenWatch screen_;

    void take_layout_units();
    void place_panel();
    void place_pause_menu(int W, int H);
    void place_gameover_menu(int W, int H);
    void place_mission_successful_menu(int W, int H);
};

}  // namespace hh
