#pragma once
// A cross-promotion button of the title screen: opens another app's store page.
#include "engine/core/behaviour.h"

namespace hh {

class affiliate_ad : public Behaviour {
public:
    void opengame();

    HH_COMPONENT(affiliate_ad)
    static void describe(TypeBuilder<affiliate_ad>& t) { t.method("opengame", &affiliate_ad::opengame); }
};

}  // namespace hh
