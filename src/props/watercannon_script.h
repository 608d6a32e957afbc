#pragma once
// The water cannon on a vehicle's "body"/"water": while `emmission`, a visible spray and up
// to ten drops a second that put out fires.
#include "engine/core/behaviour.h"

namespace hh {

class watercannon_script : public Behaviour {
    HH_COMPONENT(watercannon_script)
public:
    HH_FIELD(bool, emmission, false);

    static constexpr float spray_rate = 1000;
    static constexpr float drop_period = 0.1f;
    static constexpr int sorting = 6;

    void createdrop();

    void on_start() override;
    void on_frame() override;

    static void describe(TypeBuilder<watercannon_script>& t);
};

}  // namespace hh
