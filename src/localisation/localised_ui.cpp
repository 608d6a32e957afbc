/*
 * Stores the language picked in the menu and makes texts, images and font sizes follow it.
 * change_language writes the index to the preferences and the other components read it back every
 * frame, so the preference is the only link between them. The text and image components hold on to
 * their last pick and write it out each frame, whereas a font size goes straight from its class's
 * table to the text.
 */
#include "localisation/localised_ui.h"

#include <nlohmann/json.hpp>

#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "engine/platform/prefs.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace hh {

namespace {

int stored_language() { return engine().prefs().get_int("language"); }

// Shows `s` on the UI text of `o`, when it has one.
void show_text(Object& o, const std::string& s) {
    if (Text* t = o.get<Text>()) t->text = s;
}

}  // namespace

// --- change_language ----------------------------------------------------------------------

void change_language::changelanguage(int lang) { engine().prefs().set_int("language", lang); }

HH_DEFINE_COMPONENT(change_language)
void change_language::describe(TypeBuilder<change_language>& t) {
    t.method("changelanguage", &change_language::changelanguage);
}

// --- button_language ----------------------------------------------------------------------

void button_language::on_frame() {
    language = stored_language();
    // An index outside 0 to 7 leaves strtext at the last variant picked, or empty if there was
    // none.
    apply_language(strtext, {&englishtext, &portugesetext, &spanishtext, &germantext, &indonesiantext,
                             &russiantext, &koreantext, &japanesetext});
    // This runs whether or not a variant was picked, so a text set from elsewhere lasts until the
    // next frame.
    show_text(object(), strtext);
}

void button_language::dump_state(Json& out) const {
    Behaviour::dump_state(out);
    out["language"] = language;
    out["strtext"] = strtext;
}

HH_DEFINE_COMPONENT(button_language)

// --- change_button_language ---------------------------------------------------------------

const std::array<const char*, language_count> change_button_language::labels = {
    "CHANGE", "ALTERAR", "CAMBIO", "WECHSELN", "GANTI", "ИЗМЕНЕНИЕ", "변경", "変更"};

void change_button_language::on_frame() {
    language = stored_language();
    // The label comes from the fixed table, not from scene fields: index 3 shows WECHSELN.
    if (auto label = pick_language(labels)) strtext = *label;
    show_text(object(), strtext);
}

void change_button_language::dump_state(Json& out) const {
    Behaviour::dump_state(out);
    out["language"] = language;
    out["strtext"] = strtext;
}

HH_DEFINE_COMPONENT(change_button_language)
void change_button_language::describe(TypeBuilder<change_button_language>&) {}

// --- title_language -----------------------------------------------------------------------

void title_language::on_frame() {
    language = stored_language();
    apply_language(strimage, {&englishimage, &portugeseimage, &spanishimage, &germanimage, &indonesianimage,
                              &russianimage, &koreanimage, &japaneseimage});
    // An object without an Image still updates strimage, which the state dump reports.
    if (Image* image = object().get<Image>()) image->sprite = strimage;
}

void title_language::dump_state(Json& out) const {
    Behaviour::dump_state(out);
    out["language"] = language;
    out["strimage"] = strimage.path;
}

HH_DEFINE_COMPONENT(title_language)

// --- font sizes ---------------------------------------------------------------------------

// 0 keeps the scene's size (Korean and Japanese).
const language_font_size::Sizes diff_font::font_sizes = {55, 45, 45, 55, 45, 50, 0, 0};
// Entries follow the language index: Spanish, index 2, gets 32 here, 45 in diff_font and 30 in
// diff_font2.
const language_font_size::Sizes diff_font1::font_sizes = {40, 37, 32, 32, 37, 35, 0, 0};
const language_font_size::Sizes diff_font2::font_sizes = {39, 30, 30, 30, 30, 30, 0, 0};

// One body serves all three font classes, because sizes() is virtual and returns each class's own
// table.
void language_font_size::on_frame() {
    language = stored_language();
    const auto size = pick_language(sizes());
    // Two cases end here: an invalid index yields no size, and Korean or Japanese yields 0. Either
    // way font_size is not written this frame.
    if (!size || *size <= 0) return;
    if (Text* t = object().get<Text>()) t->font_size = *size;
}

HH_DEFINE_COMPONENT(diff_font)
HH_DEFINE_COMPONENT(diff_font1)
HH_DEFINE_COMPONENT(diff_font2)

}  // namespace hh
