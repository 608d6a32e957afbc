#pragma once
// Whether the mission box shows: "Canvas"/"Mission Box" is active by its own flag (a hidden
// canvas or panel does not matter). The mission clock and the props that hold still while
// the player reads a message ask this.
namespace hh {

class Scene;

bool mission_box_showing(const Scene& scene);

}  // namespace hh
