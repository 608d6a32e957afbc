#pragma once
// The fade of an overlay image: `logo`'s UI image fades in (or out while `fadein` is clear),
// 0.01 alpha per call.
#include "engine/core/behaviour.h"

namespace hh {

class Image;

class blackout : public Behaviour {
    HH_COMPONENT(blackout)
public:
    HH_FIELD(Object*, logo, nullptr);
    HH_FIELD(bool, fadein, true);

    void fadeinfunc();
    void fadeoutfunc();

    void on_start() override;
    void dump_state(Json& out) const override;

    static void describe(TypeBuilder<blackout>& t);

private:
    Image* black_cover = nullptr;
    float transparency = 0;
};

}  // namespace hh
