#pragma once
// The level loader of a region scene: the click, all audio paused, the loading overlay, the
// level scene read in the background while the bar grows, held at 90 % for 2.1 s and then
// let in. One load is accepted per visit of the scene.
//
// A level that cannot be loaded (no scene of that name yet, or a scene whose content fails)
// does not lock the region scene: the player gets a short message, the overlay goes, audio
// runs again, and another button can be tried.
#include <memory>
#include <string>

#include "engine/core/behaviour.h"

namespace hh {

class AudioSource;
class AsyncLoad;

class Load_Level : public Behaviour {
    HH_COMPONENT(Load_Level)
public:
    HH_FIELD(AudioSource*, click, nullptr);  // the source on "click", looked up at each use
    HH_FIELD(Object*, loading, nullptr);     // the overlay once it is up
    std::shared_ptr<AsyncLoad> load;
    HH_FIELD(bool, loadingstarted, false);    // a level load has been accepted
    HH_FIELD(bool, loadingdisplayed, false);  // the overlay is on screen; the back key is ignored

    // The scene "Canvas"/`messagepanel` shows `messagetext`'s text when a level is missing;
    // both are optional content.
    HH_FIELD(std::string, messagepanel, "message");
    HH_FIELD(float, messageseconds, 3.0f);  // real seconds the message stays up

    void LoadLevel(std::string level);
    void createloadingscene();
    void clicksound();
    void hidemessage();

    void on_create() override;
    void on_frame() override;

    static void describe(TypeBuilder<Load_Level>& t);

    // The message shown for a level that cannot be loaded, in the chosen language.
    static std::string missing_level_text();

private:
    Sequence loadlevelsound(std::string level);
    Sequence LevelCoroutine(std::string level);
    Sequence waitsec();
    Sequence hide_message_later(long long shown);
    // A load that failed: back to idle with the scene usable again.
    void abandon_load();
    void showmessage();
    long long message_shown_ = 0;  // counts messages, so an old timer leaves a newer one up
};

}  // namespace hh
