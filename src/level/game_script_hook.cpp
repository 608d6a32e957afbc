#include "level/game_script.h"

#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/physics/joints.h"
#include "engine/ui/image.h"
#include "level/hook_script.h"
#include "level/vehicle_catalogue.h"

namespace hh {

namespace {

constexpr Color kGreen{0, 1, 0, 1};

// A hinge that is being removed (a released load) no longer counts as holding.
bool holds_load(const Object& hook) {
    for (HingeJoint* j : hook.get_all<HingeJoint>())
        if (j->enabled()) return true;
    return false;
}

void colour_icon(Scene& scene, std::string_view icon, Color c) {
    Object* o = scene.find_path(std::string("Canvas/Control button/jointhook/") + std::string(icon));
    if (Image* image = o ? o->get<Image>() : nullptr) image->color = c;
}

}  // namespace

void game_script::jointhookaction() {
    Object* vehicle = current_vehicle();
    if (!vehicle) return;
    const HookRow& row = current_kind().hook;
    switch (row.action) {
        case HookAction::hook:
            // Every hook toggles by its own state (a gantry's two hooks may differ).
            for (std::string_view part : row.parts) {
                Object* o = vehicle->find(part);
                if (auto* hook = o ? o->get<hook_script>() : nullptr) hook->jointaction();
            }
            break;
        // The water cannon's and the concrete pour's switches come with those props.
        case HookAction::water_cannon:
        case HookAction::pour:
        case HookAction::none: break;
    }
}

void game_script::changehookbuttonstate() {
    Object* vehicle = current_vehicle();
    if (!vehicle) return;
    const HookRow& row = current_kind().hook;
    switch (row.action) {
        case HookAction::hook: {
            bool holding = false, touching = false;
            for (std::string_view part : row.parts) {
                Object* o = vehicle->find(part);
                if (!o) continue;
                holding = holding || holds_load(*o);
                const auto* hook = o->get<hook_script>();
                touching = touching || (hook && hook->colliding);
            }
            colour_icon(scene(), "hook", holding ? Color::black() : touching ? kGreen : Color::white());
            break;
        }
        // The "drop" and "cone" colours come with the water cannon and the concrete pour.
        case HookAction::water_cannon:
        case HookAction::pour:
        case HookAction::none: break;
    }
}

}  // namespace hh
