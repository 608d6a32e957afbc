#include "controller/game_script.h"

#include <array>
#include <memory>

#include "controller/regions.h"
#include "engine/core/engine.h"
#include "engine/platform/ads.h"
#include "engine/platform/log.h"
#include "engine/platform/prefs.h"

// The progress store (unlocked levels and regions) and the rewarded video.
namespace hh {

namespace {

struct RegionKeys {
    const char* level_status;
    const char* lock_status;  // null for the city, which is always open
};

// In the order the regions open; the first reward flag set names the reward region.
constexpr std::array<RegionKeys, 5> kRegions = {{
    {"citylevelstatus", nullptr},
    {"nuclearlevelstatus", "nuclearlockstatus"},
    {"dockslevelstatus", "dockslockstatus"},
    {"junglelevelstatus", "junglelockstatus"},
    {"desertlevelstatus", "desertlockstatus"},
}};

const RegionKeys* reward_region(const game_script& gs) {
    const std::array<bool, 5> flags = {gs.cityreward, gs.nuclearreward, gs.dockreward, gs.junglereward,
                                       gs.desertreward};
    for (size_t i = 0; i < flags.size(); ++i)
        if (flags[i]) return &kRegions[i];
    return nullptr;
}

bool reward_stored(const RegionKeys& region, int rewardlevel) {
    return engine().prefs().get_int(region.level_status) >= rewardlevel;
}

void store_reward(const game_script& gs) {
    if (const RegionKeys* region = reward_region(gs)) engine().prefs().set_int(region->level_status, gs.rewardlevel);
}

}  // namespace

bool game_script::middleupdatedbvoid() const {
    if (currentlevel > kLevelsPerRegion) return false;
    const RegionKeys* region = reward_region(*this);
    return region && reward_stored(*region, rewardlevel);
}

bool game_script::updatedb() {
    if (currentlevel != kLevelsPerRegion) return middleupdatedbvoid();
    const RegionKeys* region = reward_region(*this);
    if (!region) return false;
    if (!region->lock_status) return reward_stored(*region, rewardlevel);
    if (reward_stored(*region, rewardlevel)) return true;
    // The last level of a region opens the next one.
    engine().prefs().set_int(region->lock_status, 1);
    return false;
}

void game_script::nextlevel() {
    // Replaying an old level never lowers progress.
    if (middleupdatedbvoid()) return;
    updatedb();
    store_reward(*this);
}

void game_script::videorewardlevel() {
    updatedb();
    store_reward(*this);
}

void game_script::LoadRewardedAd() {
    if (rewardedAd) {
        rewardedAd->destroy();
        rewardedAd.reset();
    }
    log_info("Loading the rewarded ad.");
    Ads& ads = engine().ads();
    // Held from the request on: the provider answers only ads someone still holds, and an
    // ad that is still loading cannot show, so nothing offers it before it has loaded. When
    // the controller goes, the ad goes with it and its answer is dropped.
    rewardedAd = ads.create_rewarded(ads.rewarded_unit_id());
    rewardedAd->load([this](RewardedAd& ad, const std::string* error) {
        if (error) {
            log_error("Rewarded ad failed to load an ad with error : " + *error);
            if (rewardedAd.get() == &ad) rewardedAd.reset();
            return;
        }
        log_info("Rewarded ad loaded with response : " + ad.response_info());
        rewardedAd = ad.shared_from_this();
    });
}

void game_script::playvideo() {
    if (!rewardedAd || !rewardedAd->can_show()) return;
    // Only a flag: the controller acts on it in its next frame.
    rewardedAd->show([this](const Reward&) { videoshown = true; });
}

}  // namespace hh
