/*
 * Types the mission message into the Text on its own object. on_frame copies DisplayText to
 * typed_, finds the Text and allows typing; the repeating AnimateText then shows one more
 * character per step, with the field i as the only record of progress. typing() compares i with
 * the message length, and tapbox uses the answer to complete the message or close the box.
 * displaymissionbox switches the whole cycle on and off.
 */
#include "missions/typewriter.h"

#include <nlohmann/json.hpp>

#include "controller/game_script.h"
#include "engine/audio/audio_source.h"
#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/core/utf8.h"
#include "engine/platform/prefs.h"
#include "engine/ui/text.h"
#include "localisation/language.h"

namespace hh {

namespace {

Object* mission_box(Scene& scene) { return scene.find_path("Canvas/Mission Box"); }

void set_control_panel_active(Scene& scene, bool on) {
    if (Object* panel = scene.find_path("Canvas/Control button")) panel->set_active(on);
}

}  // namespace

HH_DEFINE_COMPONENT(Typewriter)
void Typewriter::describe(TypeBuilder<Typewriter>& t) {
    t.method("AnimateText", &Typewriter::AnimateText)
        .method("removemissionbox", &Typewriter::removemissionbox)
        .method("tapbox", &Typewriter::tapbox);
}

void Typewriter::dump_state(Json& out) const {
    Behaviour::dump_state(out);
    out["language"] = language_;
    out["starttyping"] = starttyping_;
    out["typedtext"] = typed_;
}

void Typewriter::on_start() {
    type_ = object().get<AudioSource>();
    invoke_repeating(&Typewriter::AnimateText, 0, step_period);
    language_ = engine().prefs().get_int("language");
    apply_language(DisplayText, {&englishtext, &portugesetext, &spanishtext, &germantext, &indonesiantext,
                                 &russiantext, &koreantext, &japanesetext});
}

void Typewriter::on_frame() {
    if (type_) type_->set_mute(engine().prefs().get_int("soundstatus") != 0);
    if (displaymissionbox) {
        // Copied every frame, so a message replaced while on display is picked up.
        typed_ = DisplayText;
        text_ = object().get<Text>();
        // The message keeps the size of its whole text while it is typed.
        if (text_) text_->set_fit_text(typed_);
        starttyping_ = true;
    }
    game_script* gs = find_game_script();
    Object* box = mission_box(scene());
    // A pause only hides the box; displaymissionbox stays set, so the box returns on the first
    // frame after it.
    if (gs && gs->pausestate) {
        if (box) box->set_active(false);
        return;
    }
    if (displaymissionbox) {
        if (box) box->set_active(true);
        starttyping_ = true;
    } else {
        starttyping_ = false;
    }
}

void Typewriter::AnimateText() {
    if (!displaymissionbox || !starttyping_) return;
    // Counted in characters, so a prefix never ends inside a multi-byte character.
    if (i < 0 || static_cast<size_t>(i) > utf8::length(typed_)) return;
    if (type_) type_->play();
    if (text_) text_->text = std::string(utf8::prefix(typed_, static_cast<size_t>(i)));
    // For a five-character message i runs from 0 (empty text) to 5; at 6 the length check above
    // stops the typing.
    ++i;
    set_control_panel_active(scene(), false);
}

bool Typewriter::typing() const {
    return displaymissionbox && i >= 0 && static_cast<size_t>(i) <= utf8::length(DisplayText);
}

void Typewriter::completetext() {
    typed_ = DisplayText;
    // One past the length is the value at which both AnimateText and typing() treat the message as
    // finished.
    i = static_cast<int>(utf8::length(typed_)) + 1;
    // A call may come before on_frame has looked up the Text.
    if (!text_) text_ = object().get<Text>();
    if (text_) text_->text = typed_;
}

void Typewriter::tapbox() {
    if (!displaymissionbox) return;
    if (typing()) completetext();
    else removemissionbox();
}

void Typewriter::removemissionbox() {
    typed_.clear();
    if (!text_) text_ = object().get<Text>();
    if (text_) {
        text_->text = typed_;
        text_->set_fit_text({});
    }
    set_control_panel_active(scene(), true);
    // i keeps its value, so a later message types from its beginning only if i is set back to 0.
    displaymissionbox = false;
}

}  // namespace hh
