#pragma once
// The UI's entry for the renderer: draws every live canvas of a scene over the world, with
// the painter the renderer hands it.
namespace hh {

class Painter;
class Scene;
void draw_ui(Scene& scene, Painter& painter);

}  // namespace hh
