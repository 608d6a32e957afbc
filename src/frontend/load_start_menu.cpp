/*
 * Runs the boot logo as a chain of two sequences: the first waits and starts the elements, the
 * second waits again and loads "Title".
 */
#include "frontend/load_start_menu.h"

#include "engine/audio/audio_source.h"
#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/platform/prefs.h"

namespace hh {

void LoadStartMenu::on_create() {
    startDelay = 0.25f;
    totalElements = static_cast<int>(logoScaleEffect.size());
    start_sequence(PlayStartingEffects());
    // The sound setting is read once, here; any stored value but 0 mutes.
    if (Object* sound = scene().find("Logo_Sound"))
        if (auto* source = sound->get<AudioSource>()) source->set_mute(engine().prefs().get_int("soundstatus") != 0);
}

Sequence LoadStartMenu::PlayStartingEffects() {
    co_await wait_seconds(startDelay);
    // Each effect runs as a sequence of its own element and isn't awaited, so they overlap and
    // can't delay the menu.
    for (LogoScalingEffect* element : logoScaleEffect)
        if (element) element->start_sequence(element->EntryEffect());
    start_sequence(LoadMenu());
}

Sequence LoadStartMenu::LoadMenu() {
    co_await wait_seconds(1.7f);
    engine().scenes().load("Title");
}

HH_DEFINE_COMPONENT(LoadStartMenu)

}  // namespace hh
