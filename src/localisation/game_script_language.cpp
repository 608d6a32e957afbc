/*
 * Attaches the two image components to the Canvas object, then resolves three message strings
 * against the stored language index. The components choose their own sprites, while the messages
 * are chosen here through apply_language. Nothing watches the preference afterwards, so a message
 * follows a changed index when this runs again.
 */
#include "controller/game_script.h"

#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/platform/prefs.h"
#include "localisation/language.h"
#include "localisation/switchbutton.h"
#include "localisation/window_title.h"

// The level in the player's language: the localised images of its UI and the intermediate
// messages of the mission box.
namespace hh {

void game_script::localise_level() {
    // A scene without a Canvas gets no image components, but its messages are still chosen below.
    if (Object* canvas = scene().find_path("Canvas")) {
        canvas->add<window_title>();
        canvas->add<switchbutton>();
    }

    // The field does not steer the choice below: apply_language reads the preference again for
    // itself.
    language = engine().prefs().get_int("language");
    // Position is the only link between a variant and its language, so the order must stay: a
    // stored 3 copies the German text, while 8 or -1 leaves the string as it was.
    apply_language(intermediatefirestring,
                   {&intermediatefirestringenglishtext, &intermediatefirestringportugesetext,
                    &intermediatefirestringspanishtext, &intermediatefirestringgermantext,
                    &intermediatefirestringindonesiantext, &intermediatefirestringrussiantext,
                    &intermediatefirestringkoreantext, &intermediatefirestringjapanesetext});
    apply_language(intermediatefillstring,
                   {&intermediatefillstringenglishtext, &intermediatefillstringportugesetext,
                    &intermediatefillstringspanishtext, &intermediatefillstringgermantext,
                    &intermediatefillstringindonesiantext, &intermediatefillstringrussiantext,
                    &intermediatefillstringkoreantext, &intermediatefillstringjapanesetext});
    apply_language(intermediatearrangestring,
                   {&intermediatearrangestringenglishtext, &intermediatearrangestringportugesetext,
                    &intermediatearrangestringspanishtext, &intermediatearrangestringgermantext,
                    &intermediatearrangestringindonesiantext, &intermediatearrangestringrussiantext,
                    &intermediatearrangestringkoreantext, &intermediatearrangestringjapanesetext});
}

}  // namespace hh
