#include "controller/game_script.h"

#include "controller/mission_box.h"
#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/platform/ads.h"

// The mission clock and the game-over menu.
namespace hh {

namespace {

// The last level of the game: there is no next level to unlock with a video.
constexpr const char* kLastLevel = "Desert_Level_15";

void set_active_at(Scene& scene, std::string_view path, bool on) {
    if (Object* o = scene.find_path(path)) o->set_active(on);
}

}  // namespace

void game_script::gametimerdecrement() {
    if (!usegametimer) return;
    if (mission_box_showing(scene())) return;  // the box holds the clock while it shows
    if (gametime >= 0) gametime -= 0.1f;
}

void game_script::creategameovermenu() {
    if (displaygameoverwindow) return;
    pausestopallactions();

    Scene& s = scene();
    set_active_at(s, "Canvas/Control button", false);
    set_active_at(s, "Canvas/Gameover Menu", true);
    // Why it failed: an explosion ends the mission whatever the clock shows; otherwise the
    // clock ran out.
    set_active_at(s, "Canvas/Gameover Menu/reason/explosion", explosionoccured);
    set_active_at(s, "Canvas/Gameover Menu/reason/time", !explosionoccured);
    showvideooffer();
    set_active_at(s, "Canvas/Gameover Menu/showme", hassolution());

    pausestate = true;
    engine().time().time_scale = 0;
    displaygameoverwindow = true;
}

void game_script::showvideooffer() {
    Object* video = scene().find_path("Canvas/Gameover Menu/video");
    if (!video) return;
    // Only while the ad can show: one closed early, or already shown, offers nothing.
    const bool ad_ready = rewardedAd && rewardedAd->can_show();
    video->set_active(ad_ready && !middleupdatedbvoid() && engine().scenes().active().name() != kLastLevel);
}

void game_script::destroygameovermenu() {
    Scene& s = scene();
    set_active_at(s, "Canvas/Control button", true);
    set_active_at(s, "Canvas/Gameover Menu", false);
    pausestate = false;
    engine().time().time_scale = 1;
}

}  // namespace hh
