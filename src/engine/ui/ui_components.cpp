/*
 * Adds the UI component types and the animation component to the registry it is handed;
 * register_engine_components calls it while the engine is being constructed, after the physics and
 * render types.
 */
#include "engine/ui/ui_components.h"

#include "engine/core/registry.h"
#include "engine/ui/animation.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/key_controls.h"
#include "engine/ui/rect_mask.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/text.h"

namespace hh {

void register_ui_components(ComponentRegistry& r) {
    r.add<Canvas>();
    r.add<RectTransform>();
    r.add<Image>();
    r.add<Text>();
    r.add<Button>();
    r.add<ScrollView>();
    r.add<RectMask>();
    r.add<KeyControls>();
    r.add<Animation>();
}

}  // namespace hh
