/*
 * Places the level buttons by screen fractions every frame and, in a second component, sets up the
 * scene's frame rate and time scale and runs the rate-us window. The window's button goes through
 * a sequence that plays the click, waits it out and then opens the store link.
 */
#include "frontend/level_selector.h"

#include <string>

#include "controller/regions.h"
#include "engine/audio/audio_source.h"
#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/platform/device.h"
#include "frontend/front_end_time.h"

namespace hh {

namespace {

constexpr const char* kStoreLink = "store_page";

AudioSource* find_click(Scene& s) {
    Object* o = s.find("click");
    return o ? o->get<AudioSource>() : nullptr;
}

}  // namespace

// --- Level_Selector -------------------------------------------------------------------

HH_DEFINE_COMPONENT(Level_Selector)

void Level_Selector::on_frame() {
    const int W = engine().device().screen_width();
    const int H = engine().device().screen_height();
    for (int k = 1; k <= kLevelsPerRegion; ++k) {
        float x = 0, y = 0;
        if (k <= 5) {
            // The counter moves on even when a button is missing, so a gap doesn't shift the rest
            // of the row.
            const int c = localcount1++;
            // The first column sits further right than a plain fifth would put it.
            x = static_cast<float>(c == 1 ? (3 * c * W) / 15 : (3 * c * W) / 20);
            y = (3.0f * static_cast<float>(H)) / 4.2f;
        } else if (k <= 10) {
            const int c = localcount2++;
            // Integer division drops the fraction: a width of 1000 gives 125, 250, 375, 500 and
            // 625.
            x = static_cast<float>((c * W) / 8);
            y = static_cast<float>(H / 2);
        } else {
            const int c = localcount3++;
            x = static_cast<float>((c * W) / 8);
            y = static_cast<float>(H) * 0.25f;
        }
        if (Object* b = object().find(std::to_string(k))) {
            // Only x and y are laid out; the button keeps its own depth.
            const float z = b->transform().position().z;
            b->transform().set_position({x, y, z});
        }
    }
    // The counters are fields and outlive the call, so without this reset the next frame would
    // carry on from column 6 and push the rows off to the right.
    localcount1 = localcount2 = localcount3 = 1;
}

// --- Level_Selector_Ad ----------------------------------------------------------------

HH_DEFINE_COMPONENT(Level_Selector_Ad)
void Level_Selector_Ad::describe(TypeBuilder<Level_Selector_Ad>& t) {
    t.method("rateus", &Level_Selector_Ad::rateus)
        .method("rateusevent", &Level_Selector_Ad::rateusevent)
        .method("displayrateuswindow", &Level_Selector_Ad::displayrateuswindow)
        .method("destroyrateuswindow", &Level_Selector_Ad::destroyrateuswindow)
        .method("clicksound", &Level_Selector_Ad::clicksound);
}

void Level_Selector_Ad::on_create() {
    engine().device().set_target_frame_rate(60);
    reset_front_end_time();
}

void Level_Selector_Ad::on_start() { click = find_click(scene()); }

void Level_Selector_Ad::rateus() {
    Device& d = engine().device();
    // A store link with no address opens nothing.
    const std::string url = d.link(kStoreLink);
    if (!url.empty()) d.open_url(url);
}

void Level_Selector_Ad::rateusevent() { start_sequence(loadlevelsound()); }

Sequence Level_Selector_Ad::loadlevelsound() {
    clicksound();
    // The click gets its full length before the link opens; with no click source the wait is zero.
    co_await wait_seconds(click ? click->clip_length() : 0.0f);
    rateus();
}

void Level_Selector_Ad::displayrateuswindow() {
    if (Object* w = scene().find_path("Canvas/rate_window")) w->set_active(true);
}

void Level_Selector_Ad::destroyrateuswindow() {
    if (Object* w = scene().find_path("Canvas/rate_window")) w->set_active(false);
}

void Level_Selector_Ad::clicksound() {
    // Looked up afresh, so the wait in loadlevelsound measures the source that is playing now.
    click = find_click(scene());
    if (click) click->play();
}

}  // namespace hh
