#pragma once
// A row of drifting clouds, on the scene object "Cloud": before the first frame it lays
// `count` + 1 copies of `cloudobject` side by side from (`initialxpos`, `initialypos`), each
// overlapping the next by 0.4 world units, as its children. Each copy drifts by its own
// individualcloud and, reaching the scene's "cloudbuster" trigger, jumps to the far end of
// the row, so the row never runs out.
//
// The row's place is given in the frame of the row's parent: world coordinates for a row at
// the top level of a scene, and the template's own for a row inside a template (a region's
// backdrop), so that the row goes wherever the scene puts the template.
#include <algorithm>

#include "engine/core/behaviour.h"
#include "engine/core/types.h"

namespace hh {

class cloud : public Behaviour {
    HH_COMPONENT(cloud)
public:
    HH_FIELD(TemplateRef, cloudobject, {});  // a cloud drawn by a sprite renderer
    HH_FIELD(float, initialxpos, 0);         // the first cloud's place, in the row's frame (above)
    HH_FIELD(float, initialypos, 0);
    HH_FIELD(int, count, 0);                 // the row holds one cloud more than this

    static constexpr float overlap = 0.2f;   // half the overlap of two neighbours, world units
    static constexpr int max_clouds = 256;   // a row holds at most this many; a larger count is a content error

    // Lays the row (before the first frame).
    void createcloud();
    // Half the width of a cloud's sprite bounds in world units (0 before the row is laid, or
    // with no clouds).
    float halfwidth() const { return halfwidth_; }
    // The number of clouds after the first: `count`, within the bound.
    int last_index() const { return std::min(count, max_clouds - 1); }
    // The world point of (x, y) in the row's frame, at the clouds' depth (z 1).
    Vec3 world_point(float x, float y) const;
    // The row-frame x of a world point.
    float row_x(Vec3 world) const;

    void on_start() override;
    std::optional<ContentProblem> check_content() const override;
    static void describe(TypeBuilder<cloud>& t);

private:
    float halfwidth_ = 0;
};

}  // namespace hh
