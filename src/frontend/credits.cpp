#include "frontend/credits.h"

#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/platform/device.h"

namespace hh {

namespace {

bool credits_panel_open(const Scene& s) {
    const Object* panel = s.find_path("Canvas/Credits");
    return panel && panel->active_self();
}

}  // namespace

HH_DEFINE_COMPONENT(credits)
void credits::describe(TypeBuilder<credits>& t) {
    t.method("creditsreset", &credits::creditsreset);
}

void credits::set_y(float y) {
    Vec3 p = object().transform().position();
    p.y = y;
    object().transform().set_position(p);
}

void credits::on_start() {
    creditsreset();
    invoke_repeating(&credits::startscrolling, 0, 0.01f);
}

void credits::on_frame() {
    creditsstatus = credits_panel_open(scene());
    const int H = engine().device().screen_height();
    if (object().transform().position().y > static_cast<float>(H + H / 2))
        set_y(static_cast<float>(H / 2 - H));
}

void credits::startscrolling() {
    // The repeating call goes on while the panel is closed, when no frame hook refreshes the
    // flag: read it here too, or the text would keep climbing behind the closed panel.
    creditsstatus = credits_panel_open(scene());
    if (creditsstatus) set_y(object().transform().position().y + static_cast<float>(engine().device().screen_height()) / 600.0f);
}

void credits::creditsreset() {
    const float H = static_cast<float>(engine().device().screen_height());
    set_y(H / 1.5f - H);
}

}  // namespace hh
