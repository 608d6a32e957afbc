#include "presentation/cloud.h"

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/render/sprite_renderer.h"

namespace hh {

namespace {

// Half the horizontal extent of the first sprite's bounds in the subtree (turn and scale
// included).
float sprite_halfwidth(Object& o) {
    std::vector<SpriteRenderer*> sprites;
    o.get_all_in_children(sprites, true);
    if (sprites.empty()) return 0;
    const SpriteRenderer& s = *sprites.front();
    const Vec2 size = s.drawn_size();
    const Vec3 scale = s.transform().lossy_scale();
    const float w = std::fabs(size.x * scale.x), h = std::fabs(size.y * scale.y);
    const float turn = s.transform().rotation() * kDegToRad;
    return 0.5f * (w * std::fabs(std::cos(turn)) + h * std::fabs(std::sin(turn)));
}

}  // namespace

HH_DEFINE_COMPONENT(cloud)
void cloud::describe(TypeBuilder<cloud>& t) { t.method("createcloud", &cloud::createcloud); }

void cloud::on_start() { createcloud(); }

Vec3 cloud::world_point(float x, float y) const {
    const Object* frame = object().parent();
    return {frame ? frame->transform().transform_point({x, y}) : Vec2{x, y}, 1};
}

float cloud::row_x(Vec3 world) const {
    const Object* frame = object().parent();
    return frame ? frame->transform().inverse_transform_point(world.xy()).x : world.x;
}

std::optional<Component::ContentProblem> cloud::check_content() const {
    if (cloudobject.empty()) return ContentProblem{"cloudobject", "a cloud row needs the template of its clouds"};
    if (count >= max_clouds)
        return ContentProblem{"count", "a row holds at most " + std::to_string(max_clouds) + " clouds"};
    return std::nullopt;
}

void cloud::createcloud() {
    if (cloudobject.empty()) return;
    for (int i = 0; i <= last_index(); ++i) {
        const float x = initialxpos + 2 * static_cast<float>(i) * (halfwidth_ - overlap);
        // The copy keeps the template's own rotation.
        Object* copy = scene().instantiate(cloudobject);
        if (!copy) return;
        copy->transform().set_position(world_point(x, initialypos));
        // The copies are all alike: the first one's bounds, measured before it is parented,
        // space the row.
        if (i == 0) halfwidth_ = sprite_halfwidth(*copy);
        copy->set_parent(&object(), true);
    }
}

}  // namespace hh
