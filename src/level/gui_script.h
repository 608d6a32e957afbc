#pragma once
// Lays out the level's control panel and its three in-level menus from the screen size,
// every frame, so that one scene fits any screen. On creation it anchors three panel
// controls, gives the game-over menu its bomb picture and sets two button sprites.
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/platform/device.h"

namespace hh {

class GUI_script : public Behaviour {
public:
    GUI_script();

    void on_create() override;
    void on_frame() override;

    HH_COMPONENT(GUI_script)
    static void describe(TypeBuilder<GUI_script>&) {}

private:
    // Layout units: the screen size in pixels integer-divided by 20, taken on construction
    // and again whenever the screen takes a new size (a desktop window resized).
    float screenwidth = 0;
    float screenheight = 0;
    ScreenWatch screen_;

    // The children of one object that this script places, found by name once and kept while
    // each is still its parent's child where it was found (children are only ever appended
    // or removed, so a kept index either still holds the same object or shows it gone). An
    // object that is not there is looked for again on every call.
    // The names come in the same order every frame, so the entry after the last one asked
    // for is tried first.
    class KeptChildren {
    public:
        // Each object found is also added to `found`.
        explicit KeptChildren(std::vector<const Object*>& found) : found_(found) {}
        Object* find(const Object& parent, std::string_view name);

    private:
        std::vector<const Object*>& found_;
        struct Kept {
            std::string_view name;
            Object* object;
            std::size_t index;
        };
        Kept& entry(std::string_view name);
        std::vector<Kept> kept_;
        std::size_t next_ = 0;
    };
    std::vector<const Object*> found_;  // what this frame's placement found
    KeptChildren menus_{found_};        // the panel and the menus, children of this object
    KeptChildren panel_{found_}, pause_{found_}, gameover_{found_}, success_{found_};

    // What the last placement went by: the object tree, the layout and the pose of each object
    // it found. While all of them and the screen stay, placing again would change nothing.
    // (The found objects are still there while the tree is unchanged.)
    struct Seen {
        const Object* object;
        std::uint64_t version;
    };
    std::vector<Seen> seen_;
    std::uint64_t seen_tree_ = 0, seen_layout_ = 0;
    bool placed_ = false;
    bool placement_holds() const;
    void remember_placement();

    void take_layout_units();
    void place_panel();
    void place_pause_menu(int W, int H);
    void place_gameover_menu(Object* menu, int W, int H);
    void place_mission_successful_menu(Object* menu, int W, int H);
};

}  // namespace hh
