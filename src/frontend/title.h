#pragma once
// The title screen ("Title"): play, the music and sound switches, the language menu, the
// social and cross-promotion links, the exit dialog on the back key, the rate-us window that
// opens on its own now and then, and the title image that fades out once the scene is up.
#include <string>

#include "engine/core/behaviour.h"
#include "engine/core/math.h"

namespace hh {

class AudioSource;
class Image;

// The title screen's controller (one per "Title" scene, its UI under "Canvas").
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

// Fades the title image to transparent white a second after the scene opens.
class title_vanish : public Behaviour {
    HH_COMPONENT(title_vanish)
public:
    HH_FIELD(Image*, title, nullptr);
    HH_FIELD(float, fadeTime, 1);
    HH_FIELD(Color, colorToFadeTo, {1, 1, 1, 0});

    void on_start() override;

private:
    Sequence titlestart();
};

// A cross-promotion button: opens another app's store page.
class affiliate_ad : public Behaviour {
public:
    void opengame();

    HH_COMPONENT(affiliate_ad)
    static void describe(TypeBuilder<affiliate_ad>& t) { t.method("opengame", &affiliate_ad::opengame); }
};

// On the cross-promotion button "vantro": shows its own object; the title's controller
// decides afterwards whether it stays shown.
class vantro : public Behaviour {
public:
    void on_create() override;

    HH_COMPONENT(vantro)
    static void describe(TypeBuilder<vantro>&) {}
};

}  // namespace hh
