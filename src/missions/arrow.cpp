/*
 * Slides a hint arrow across the screen in the physics step while a repeating one-second count
 * measures its time on show. startarrow resets the count and sets the side; the physics step shows
 * and moves the image, and retires it once the count reaches displaytime. The frame update only
 * ever hides the image, which comes back with the next physics step that finds the mission box
 * closed.
 */
#include "missions/arrow.h"

#include <nlohmann/json.hpp>

#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/platform/device.h"
#include "engine/ui/image.h"

namespace hh {

namespace {

bool mission_box_showing(Scene& scene) {
    Object* box = scene.find_path("Canvas/Mission Box");
    return box && box->active();
}

}  // namespace

HH_DEFINE_COMPONENT(arrow)
void arrow::describe(TypeBuilder<arrow>& t) {
    t.method("counttime", &arrow::counttime)
        .method("startarrow", &arrow::startarrow);
}

void arrow::dump_state(Json& out) const {
    Behaviour::dump_state(out);
    out["count"] = count;
    out["displaytime"] = displaytime;
}

void arrow::startarrow(bool actualdirection) {
    count = 0;
    active = true;
    direction = actualdirection;
}

void arrow::counttime() {
    if (active && !mission_box_showing(scene())) ++count;
}

void arrow::on_start() {
    // The timer runs even while the arrow is idle, and counttime decides whether a second counts,
    // so startarrow needs no timer of its own.
    invoke_repeating(&arrow::counttime, 0, 1);
    if (!active)
        if (Image* img = object().get<Image>()) img->set_enabled(false);
}

void arrow::on_frame() {
    if (!active) return;
    if (engine().time().time_scale == 0 || mission_box_showing(scene()))
        if (Image* img = object().get<Image>()) img->set_enabled(false);
}

void arrow::on_physics_step() {
    Image* img = object().get<Image>();
    if (active && !mission_box_showing(scene())) {
        if (img) img->set_enabled(true);
        const int w = engine().device().screen_width();
        // The integer divisions drop fractions: a width of 1920 gives centre 960, reach 174 and
        // stride 6.
        const float centre = static_cast<float>(w / 2);
        const float reach = static_cast<float>(w / 11);
        const float stride = static_cast<float>(w / 300);
        Transform& tr = transform();
        Vec3 p = tr.position();
        if (direction) {
            tr.set_local_scale({1, 1, 1});
            // At width 1920 an arrow starting at 960 reaches 1134 after 29 steps, and the next
            // step puts it back at 960.
            p.x = p.x < centre + reach ? p.x + stride : centre;
        } else {
            tr.set_local_scale({-1, 1, 1});
            p.x = p.x > centre - reach ? p.x - stride : centre;
        }
        tr.set_position(p);
    }
    if (count >= displaytime) {
        active = false;
        count = 0;
        if (img) img->set_enabled(false);
    }
}

}  // namespace hh
