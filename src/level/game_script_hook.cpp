/*
 * Runs the one hook button, whose effect depends on the current vehicle: it toggles hooks, a water
 * cannon or a cement mixer, as the catalogue's hook row says. jointhookaction changes the state on
 * a press, and changehookbuttonstate reads the same parts back and colours the matching icon. The
 * colour is worked out from the parts and not stored, so a change made elsewhere shows the next
 * time changehookbuttonstate runs.
 */
#include "controller/game_script.h"

#include "controller/vehicle_catalogue.h"
#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/physics/joints.h"
#include "engine/ui/image.h"
#include "level/hook_script.h"
#include "props/cement_mixer_script.h"
#include "props/watercannon_script.h"

namespace hh {

namespace {

constexpr Color kGreen{0, 1, 0, 1};

// The script on the row's one part whose flag the hook button switches.
template <class Script>
Script* flow_script(const Object& vehicle, const HookRow& row) {
    // Calling front() on an empty list is undefined, so a row without parts must leave here.
    if (row.parts.empty()) return nullptr;
    const Object* o = vehicle.find(row.parts.front());
    return o ? o->get<Script>() : nullptr;
}

// The icon is the object at "Canvas/Control button/jointhook/<icon>", taken as
// Scene::find_path takes it (the first canvas that has it) without building the path.
Object* hook_icon(const Scene& scene, std::string_view icon) {
    for (const auto& root : scene.roots()) {
        if (root->name() != "Canvas") continue;
        const Object* button = root->find("Control button/jointhook");
        if (Object* o = button ? button->find(icon) : nullptr) return o;
    }
    return nullptr;
}

void colour_icon(Scene& scene, std::string_view icon, Color c) {
    Object* o = hook_icon(scene, icon);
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
                // A part that is missing or has no hook_script is skipped, and the other parts
                // still toggle.
                if (auto* hook = o ? o->get<hook_script>() : nullptr) hook->jointaction();
            }
            break;
        case HookAction::water_cannon:
            if (auto* cannon = flow_script<watercannon_script>(*vehicle, row)) cannon->emmission = !cannon->emmission;
            break;
        case HookAction::pour:
            if (auto* mixer = flow_script<cement_mixer_script>(*vehicle, row)) mixer->pour = !mixer->pour;
            break;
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
                // Holding is judged by a hinge joint on the part, touching by the hook's own flag;
                // one part is enough for either.
                holding = holding || carries_hinge_joint(*o);
                const auto* hook = o->get<hook_script>();
                touching = touching || (hook && hook->colliding);
            }
            // Holding wins over touching: if one gantry hook carries a load while the other only
            // touches one, the icon is black, not green.
            colour_icon(scene(), "hook", holding ? Color::black() : touching ? kGreen : Color::white());
            break;
        }
        case HookAction::water_cannon: {
            const auto* cannon = flow_script<watercannon_script>(*vehicle, row);
            // There is no green here: black means the cannon is on, and a missing cannon counts as
            // off, giving white.
            colour_icon(scene(), "drop", cannon && cannon->emmission ? Color::black() : Color::white());
            break;
        }
        case HookAction::pour: {
            const auto* mixer = flow_script<cement_mixer_script>(*vehicle, row);
            colour_icon(scene(), "cone", mixer && mixer->pour ? Color::black() : Color::white());
            break;
        }
        case HookAction::none: break;
    }
}

}  // namespace hh
