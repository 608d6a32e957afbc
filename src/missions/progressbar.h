#pragma once
// The bar of the loading overlay ("obj"/"white"/"green"): once started, it widens a little
// every 0.05 s of scaled time until it fills its frame.
#include "engine/core/behaviour.h"

namespace hh {

class progressbar : public Behaviour {
    HH_COMPONENT(progressbar)
public:
    HH_FIELD(bool, start, false);  // the bar is running; set by the level loader

    void progressbarupdate();

    void on_start() override;

    static void describe(TypeBuilder<progressbar>& t);

private:
    float scale = 0.5f;  // horizontal scale, 1 = full width
};

}  // namespace hh
