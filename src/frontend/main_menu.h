#pragma once
// The region map's controller ("Main_Menu"): five region buttons on a vertically scrolling
// map, the locks of the four regions after the city, the pulse of the newest open region and
// the scroll to it, the rate-us window that opens now and then, and the credits panel. Its
// UI is looked up under "Canvas" at each use.
#include <string>

#include "engine/core/behaviour.h"
#include "engine/core/math.h"

namespace hh {

class AudioSource;
class RectTransform;
class ScrollView;

class Main_Menu : public Behaviour {
    HH_COMPONENT(Main_Menu)
public:
    HH_FIELD(Object*, backgroundmusic, nullptr);        // this scene's "Music" when it was created
    HH_FIELD(Object*, loadedbackgroundmusic, nullptr);  // the music carried over from an earlier scene
    // 1 open, 0 locked, as stored under the keys of the same names before the first frame.
    HH_FIELD(int, nuclearlockstatus, 0);
    HH_FIELD(int, dockslockstatus, 0);
    HH_FIELD(int, junglelockstatus, 0);
    HH_FIELD(int, desertlockstatus, 0);
    HH_FIELD(AudioSource*, click, nullptr);
    HH_FIELD(ScrollView*, scrollRect, nullptr);       // the map's scroll view (set in the scene)
    HH_FIELD(RectTransform*, contentPanel, nullptr);  // the scroll view's content (set in the scene)
    HH_FIELD(Object*, target, nullptr);               // the region button the map scrolls to
    HH_FIELD(Vec2, localvar, {0, 0});                 // the offset the last SnapTo computed

    void on_create() override;
    void on_start() override;
    void on_frame() override;

    void openlevels(std::string levelholder);
    void closelevels(std::string levelholder);
    void LoadLevel(std::string level);
    void clicksound();
    // Scrolls the map vertically so that `target` sits where the content panel's origin is.
    void SnapTo(RectTransform* target);
    void checkscenelockstate();
    void setbuttonflash();
    void displayrateuswindow();
    void rateus();
    void destroyrateuswindow();
    void nevershowrateuswindow();
    static bool InternetStatus();

    static void describe(TypeBuilder<Main_Menu>& t);

private:
    // An object on the map ("Canvas"/"Panel"/"holder"/"objects"/"map"/name), active or not.
    Object* map_object(const std::string& name) const;
    // The region pulses alone: its growingbutton on, the city's and the others' off.
    void pulse(const std::string& region);
};

}  // namespace hh
