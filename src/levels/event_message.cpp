/*
 * Reads the chosen language, turns its index into an event's text and fills the mission box with a
 * text and a portrait.
 */
#include "levels/event_message.h"

#include "engine/core/engine.h"
#include "engine/platform/prefs.h"
#include "engine/ui/image.h"
#include "levels/level_objects.h"
#include "missions/typewriter.h"

namespace hh {

int stored_language() { return engine().prefs().get_int("language"); }

std::string message_text(const EventMessage& message, int language) {
    // The check comes before the cast, which would turn -1 into a huge index; the empty text still
    // lets the box open.
    if (language < 0 || language >= language_count) return {};
    return message[static_cast<size_t>(language)];
}

void show_event_message(LevelObjects& level, const std::string& text, const SpriteRef& portrait) {
    level.show("Canvas/Mission Box");
    if (auto* writer = level.at<Typewriter>("Canvas/Mission Box/mission box/mission text")) {
        writer->displaymissionbox = true;
        writer->i = 0;
        writer->DisplayText = text;
    }
    if (auto* image = level.at<Image>("Canvas/Mission Box/mission box/character")) image->sprite = portrait;
}

}  // namespace hh
