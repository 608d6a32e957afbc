#pragma once
// The messages of the level events: a text per language, and the mission box opened with
// one of them beside the event's portrait.
#include <array>
#include <string>

#include "engine/core/types.h"
#include "localisation/language.h"

namespace hh {

class LevelObjects;

// An event's message, by language index.
using EventMessage = std::array<const char*, language_count>;

// The language index stored under "language", whatever its value.
int stored_language();

// The text for a language index; an index outside the eight gives the empty text.
std::string message_text(const EventMessage& message, int language);

// Opens "Canvas"/"Mission Box" with `text` typed into its "mission text" and `portrait` as
// the sprite of its "character" image. The image's enabled flag stays as it is: after an
// intermediate message has hidden the portrait, an event's message shows without one.
void show_event_message(LevelObjects& level, const std::string& text, const SpriteRef& portrait);

}  // namespace hh
