#pragma once
// The mission box's text: types its message one character at a time with a typing sound,
// hides the control panel while it types, and closes the box on the player's request. A tap
// on the box while it types shows the whole message at once; a tap on the whole message
// closes the box, as the close button does.
#include <string>

#include "engine/core/behaviour.h"

namespace hh {

class AudioSource;
class Text;

class Typewriter : public Behaviour {
    HH_COMPONENT(Typewriter)
public:
    HH_FIELD(bool, displaymissionbox, false);  // a message is displayed
    HH_FIELD(std::string, DisplayText, {});    // the message to type
    HH_FIELD(std::string, englishtext, {});    // the opening mission text per language
    HH_FIELD(std::string, portugesetext, {});
    HH_FIELD(std::string, spanishtext, {});
    HH_FIELD(std::string, germantext, {});
    HH_FIELD(std::string, indonesiantext, {});
    HH_FIELD(std::string, russiantext, {});
    HH_FIELD(std::string, koreantext, {});
    HH_FIELD(std::string, japanesetext, {});
    HH_FIELD(int, i, 0);                       // characters the next typing step shows

    // One typing step (a repeating call of its own, every 0.054 s of scaled time).
    void AnimateText();
    // Closes the box and brings back the control panel (bound to the box's close control).
    void removemissionbox();
    // Shows the whole message at once; typing is over.
    void completetext();
    // Bound to the box itself: completes the typing, or closes the box when it is complete.
    void tapbox();
    bool typing() const;

    static constexpr float step_period = 0.054f;

    void on_start() override;
    void on_frame() override;
    void dump_state(Json& out) const override;

    static void describe(TypeBuilder<Typewriter>& t);

private:
    Text* text_ = nullptr;
    AudioSource* type_ = nullptr;
    int language_ = 0;
    bool starttyping_ = false;
    std::string typed_;
};

}  // namespace hh
