// The level controller's side of the mission box: its resize, opening it with the mission
// text, showing it while the text says so, the intermediate messages, and the mission text
// shown again from the pause menu.
#include "controller/game_script.h"
#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "missions/mission_box_resize.h"
#include "missions/typewriter.h"

namespace hh {

namespace {

constexpr const char* kMissionBox = "Canvas/Mission Box";
constexpr const char* kMissionText = "Canvas/Mission Box/mission box/mission text";

}  // namespace

void game_script::fit_mission_box() {
    if (Object* box = scene().find_path(kMissionBox)) box->add<mission_box_resize>();
}

void game_script::open_mission_box() {
    Scene& s = scene();
    if (Object* box = s.find_path(kMissionBox)) box->set_active(true);
    Object* text_object = s.find_path(kMissionText);
    if (!text_object) return;
    if (auto* writer = text_object->get<Typewriter>()) writer->displaymissionbox = true;
    if (auto* rt = text_object->get<RectTransform>()) anchoredtextxposition = rt->anchored_position().x;
}

void game_script::show_mission_box_while_writing() {
    Scene& s = scene();
    Object* text_object = s.find_path(kMissionText);
    auto* writer = text_object ? text_object->get<Typewriter>() : nullptr;
    if (!writer) return;
    if (Object* box = s.find_path(kMissionBox)) box->set_active(writer->displaymissionbox);
}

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
    // A follow-up message comes from the same speaker: the portrait stays, and the text keeps
    // its place beside it.
    if (Object* portrait = s.find_path("Canvas/Mission Box/mission box/character"))
        if (auto* image = portrait->get<Image>()) image->set_enabled(true);
    if (text_object) {
        if (auto* text = text_object->get<Text>()) text->alignment = "upper_left";
        if (auto* rt = text_object->get<RectTransform>()) rt->set_anchored_position({anchoredtextxposition, 0});
    }
}

void game_script::showmissiontext() {
    Scene& s = scene();
    Object* text_object = s.find_path(kMissionText);
    auto* writer = text_object ? text_object->get<Typewriter>() : nullptr;
    if (!writer || writer->DisplayText.empty()) return;
    // Flagged before the menu closes, so that closing it keeps the control panel hidden.
    writer->displaymissionbox = true;
    writer->completetext();
    destroypausemenu();
    if (Object* box = s.find_path(kMissionBox)) box->set_active(true);
    if (Object* panel = s.find_path("Canvas/Control button")) panel->set_active(false);
}

}  // namespace hh
