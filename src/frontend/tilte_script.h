#pragma once
// The title screen's controller (one per "Title" scene, its UI under "Canvas"): play, the
// music and sound switches, the language menu, the social and cross-promotion links, the
// exit dialog on the back key, and the rate-us window that opens on its own now and then.
#include <string>

#include "engine/core/behaviour.h"

namespace hh {

class AudioSource;

class tilte_script : public Behaviour {
    HH_COMPONENT(tilte_script)
public:
    HH_FIELD(Object*, backgroundmusic, nullptr);        // this scene's "Music" when it was created
    HH_FIELD(Object*, loadedbackgroundmusic, nullptr);  // the music carried over from an earlier scene
    HH_FIELD(int, musicstatus, 0);                      // the last values the toggles read
    HH_FIELD(int, soundstatus, 0);
    HH_FIELD(AudioSource*, click, nullptr);
    HH_FIELD(bool, settingsdisplayed, false);
    HH_FIELD(float, initialsoundmusicx, 190);           // where the switches start their slide each time they show

    void on_create() override;
    void on_start() override;
    void on_frame() override;

    void LoadLevel(std::string level);
    void displaysettings();
    void closesettings();
    void togglemusic();
    void togglesound();
    void displaylanguage();
    void closelanguage();
    void closeExit();
    void quitgame();
    void rateus();
    void vantro();
    void facebooklink();
    void dontrate();
    void showrateuswindow();
    void destroyrateuswindow();
    void clicksound();

    static void describe(TypeBuilder<tilte_script>& t);

private:
    Sequence title();
    // The UI object of that name directly under "Canvas", active or not.
    Object* ui(const char* name) const;
};

}  // namespace hh
