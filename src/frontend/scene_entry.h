#pragma once
// The cover that fades out at the start of a scene: fades the scene's cover image from
// opaque to clear.
#include "engine/core/behaviour.h"
#include "engine/core/object.h"

namespace hh {

class Image;

class scene_Entry : public Behaviour {
    HH_COMPONENT(scene_Entry)
public:
    HH_FIELD(Object*, logo, nullptr);  // the cover, a UI image
    Image* black_cover = nullptr;
    float fadeValue = 1;
    float currentTime = 0;
    HH_FIELD(float, timeItTakesToFade, 2);

    void on_start() override;
    void on_frame() override;
};

}  // namespace hh
