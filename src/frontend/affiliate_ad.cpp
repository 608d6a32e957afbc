/*
 * Opens the link keyed "cross_promotion_page" when its described method is invoked.
 */
#include "frontend/affiliate_ad.h"

#include "frontend/open_link.h"

namespace hh {

void affiliate_ad::opengame() { open_link("cross_promotion_page"); }

HH_DEFINE_COMPONENT(affiliate_ad)

}  // namespace hh
