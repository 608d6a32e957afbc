#pragma once
// The renderer's entry into the UI: draws every live canvas of a scene over the world.
namespace hh {

class Scene;
class RenderContext;
void draw_ui(Scene& scene, RenderContext& ctx);

}  // namespace hh
