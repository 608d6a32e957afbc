/*
 * Fills the registry with the engine's component types by calling the physics, render, UI and
 * audio registration functions in turn.
 */
#include "engine/audio/audio_system.h"
#include "engine/core/engine.h"
#include "engine/physics/physics_world.h"
#include "engine/render/renderer.h"
#include "engine/ui/ui_components.h"

namespace hh {

void register_engine_components(ComponentRegistry& r) {
    register_physics_components(r);
    register_render_components(r);
    register_ui_components(r);
    register_audio_components(r);
}

}  // namespace hh
