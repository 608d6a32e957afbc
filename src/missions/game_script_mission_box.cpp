// The level controller's intermediate messages in the mission box.
#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "level/game_script.h"
#include "missions/typewriter.h"

namespace hh {

void game_script::intermediatebox(std::string intermediatestring) {
    pausestopallactions();
    Scene& s = scene();
    if (Object* box = s.find_path("Canvas/Mission Box")) box->set_active(true);
    Object* text_object = s.find_path("Canvas/Mission Box/mission box/mission text");
    if (text_object) {
        if (auto* writer = text_object->get<Typewriter>()) {
            writer->i = 0;
            writer->displaymissionbox = true;
            writer->DisplayText = std::move(intermediatestring);
        }
    }
    if (Object* portrait = s.find_path("Canvas/Mission Box/mission box/character"))
        if (auto* image = portrait->get<Image>()) image->set_enabled(false);
    if (text_object) {
        if (auto* text = text_object->get<Text>()) text->alignment = "middle_center";
        if (auto* rt = text_object->get<RectTransform>()) rt->set_anchored_position({0, 0});
    }
}

}  // namespace hh
