#pragma once
// A blast that ends the mission (blast.h): when it is over it sets the level controller's
// `explosionoccured`, which opens the game-over menu, and removes the hazard it belongs to
// (its parent) together with itself.
#include "props/blast.h"

namespace hh {

class explosion final : public blast {
    HH_COMPONENT(explosion)
public:
    static void describe(TypeBuilder<explosion>& t) { t.inherit<blast>(); }

protected:
    void finish() override;
};

}  // namespace hh
