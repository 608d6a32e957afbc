#pragma once
// The level selector of a region scene (the 15 level buttons of one region): the buttons'
// layout, and the scene's frame rate and rate-us window.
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

}  // namespace hh
