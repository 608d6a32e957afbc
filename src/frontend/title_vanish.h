#pragma once
// The title image of the title screen ("Title"): fades it to transparent white a second after
// the scene opens.
#include "engine/core/behaviour.h"
#include "engine/core/math.h"

namespace hh {

class Image;

class title_vanish : public Behaviour {
    HH_COMPONENT(title_vanish)
public:
    HH_FIELD(Image*, title, nullptr);
    HH_FIELD(float, fadeTime, 1);
    HH_FIELD(Color, colorToFadeTo, {1, 1, 1, 0});

    void on_start() override;

private:
    Sequence titlestart();
};

}  // namespace hh
