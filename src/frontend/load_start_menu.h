#pragma once
// The boot scene's logo: starts the logo elements one frame-batch after a short wait, then
// changes to "Title" 1.95 seconds after creation whatever the elements are doing.
#include <vector>

#include "engine/core/behaviour.h"
#include "frontend/logo_scaling_effect.h"

namespace hh {

class LoadStartMenu : public Behaviour {
    HH_COMPONENT(LoadStartMenu)
public:
    HH_FIELD(std::vector<LogoScalingEffect*>, logoScaleEffect, {});  // started in list order
    int totalElements = 0;
    float startDelay = 0.25f;  // scaled seconds before the elements start

    void on_create() override;
    Sequence PlayStartingEffects();
    Sequence LoadMenu();
};

}  // namespace hh
