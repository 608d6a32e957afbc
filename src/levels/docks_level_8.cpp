/*
 * Copies the enabled flag of the parent's sprite onto this object's active state each frame, until
 * the copy turns the object itself off.
 */
#include "levels/docks_level_8.h"

#include "engine/core/object.h"
#include "engine/render/sprite_renderer.h"

namespace hh {

HH_DEFINE_COMPONENT(Docks_Level_8)

namespace {

// Looks at the direct parent alone; null covers both a missing parent and one without a sprite,
// and on_frame then changes nothing.
const SpriteRenderer* parent_sprite(const Object& self) {
    const Object* parent = self.parent();
    return parent ? parent->get<SpriteRenderer>() : nullptr;
}

}  // namespace

void Docks_Level_8::on_frame() {
    if (const SpriteRenderer* sprite = parent_sprite(object())) object().set_active(sprite->enabled());
}

std::optional<Component::ContentProblem> Docks_Level_8::check_content() const {
    if (!parent_sprite(object()))
        return ContentProblem{"parent", "Docks_Level_8 needs a parent with a SpriteRenderer to follow"};
    return std::nullopt;
}

}  // namespace hh
