#pragma once
// A blast that leaves the mission running (blast.h): when it is over it removes only itself;
// the hazard it belongs to stays, hidden as it went off.
#include "props/blast.h"

namespace hh {

class Level_13_Explosion final : public blast {
    HH_COMPONENT(Level_13_Explosion)
public:
    static void describe(TypeBuilder<Level_13_Explosion>& t) { t.inherit<blast>(); }

protected:
    void finish() override;
};

}  // namespace hh
