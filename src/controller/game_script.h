#pragma once
// The level controller on "Main Camera": the hub of a level scene. The level scene sets its
// configuration (vehicles, camera range, objectives, clock, rewards); it keeps the running
// state of the level; the control panel, the menus and the other level scripts call its
// operations.
//
// The controller is the game's ground floor: this folder includes only the engine. Its
// operations that need a subsystem are defined in that subsystem's folder, which includes
// the controller, never the other way round. One class, several source files:
//   controller/game_script.cpp          fields, engine hooks, camera, back button
//   localisation/game_script_language.cpp localised UI images, intermediate messages' language
//   level/game_script_driving.cpp       drive, vehicle switch, engine sound, flying/floating
//   level/game_script_joints.cpp        the three joint actions
//   level/game_script_controls.cpp      which panel controls the current kind shows, stop-all
//   level/game_script_hook.cpp          hook button action and icon colour
//   missions/game_script_objectives.cpp checkpoints, objective flags, hints, completion
//   missions/game_script_mission_box.cpp mission box: resize, opening, intermediate messages
//   missions/game_script_clock.cpp      mission clock and game over
//   missions/game_script_menus.cpp      pause and mission-successful menus, ways out
//   missions/game_script_progress.cpp   progress store and rewarded video
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/sequence.h"

namespace hh {

class AudioSource;
class Camera;
class RewardedAd;
class Scene;
struct VehicleKind;

class game_script : public Behaviour {
    HH_COMPONENT(game_script)
public:
    // --- vehicles and camera (set by the scene unless noted) -------------------------------
    HH_FIELD(std::vector<Object*>, vehicles, {});        // root objects, in switching order; names are kinds
    HH_FIELD(int, vehicleindex, 0);
    HH_FIELD(bool, followvehiclescript, true);           // cleared by a prop that moves the camera itself
    HH_FIELD(bool, switchobj, false);                    // a glide to newtransform is running
    HH_FIELD(Object*, newtransform, nullptr);            // the vehicle chosen by the last switch
    HH_FIELD(Object*, currentobjecttransform, nullptr);  // "body" of the current vehicle, last followed
    HH_FIELD(float, xmin, 0);                            // camera's horizontal range; also places the side walls
    HH_FIELD(float, xmax, 0);
    HH_FIELD(float, tempdirection1, 0);                  // last horizontal drive command of a flying/floating kind
    HH_FIELD(float, tempdirection2, 0);                  // last vertical command of a helicopter
    int language = 0;
    Object* loadedbackgroundmusic = nullptr;

    // --- objectives ---------------------------------------------------------------------
    HH_FIELD(std::vector<Object*>, checkpoints, {});
    HH_FIELD(int, objectcount, 0);
    std::vector<bool> objectstate;  // one entry per placement marker, created before the first frame
    HH_FIELD(bool, usefire, false);
    HH_FIELD(bool, usegobjectsfilldetector, false);
    HH_FIELD(bool, useobjectspositioning, false);
    HH_FIELD(bool, usenocheckpointfire, false);
    HH_FIELD(bool, usenocheckpointfilldetector, false);
    HH_FIELD(bool, usenocheckpointarrangedetector, false);
    HH_FIELD(bool, usenocheckpointAFdetector, false);
    HH_FIELD(bool, usenocheckpointfireplace, false);
    HH_FIELD(int, firecount, 0);
    HH_FIELD(bool, firedoused, false);
    HH_FIELD(bool, objectsfilled, false);
    HH_FIELD(bool, objectsplaced, false);
    HH_FIELD(bool, shiphooked, false);
    HH_FIELD(bool, objectsfilledstate, false);
    HH_FIELD(int, jointcount, 0);  // loads held by hooks

    HH_FIELD(std::string, intermediatefirestring, {});
    HH_FIELD(std::string, intermediatefillstring, {});
    HH_FIELD(std::string, intermediatearrangestring, {});
    HH_FIELD(std::string, intermediatefirestringenglishtext, {});
    HH_FIELD(std::string, intermediatefirestringportugesetext, {});
    HH_FIELD(std::string, intermediatefirestringspanishtext, {});
    HH_FIELD(std::string, intermediatefirestringgermantext, {});
    HH_FIELD(std::string, intermediatefirestringindonesiantext, {});
    HH_FIELD(std::string, intermediatefirestringrussiantext, {});
    HH_FIELD(std::string, intermediatefirestringkoreantext, {});
    HH_FIELD(std::string, intermediatefirestringjapanesetext, {});
    HH_FIELD(std::string, intermediatefillstringenglishtext, {});
    HH_FIELD(std::string, intermediatefillstringportugesetext, {});
    HH_FIELD(std::string, intermediatefillstringspanishtext, {});
    HH_FIELD(std::string, intermediatefillstringgermantext, {});
    HH_FIELD(std::string, intermediatefillstringindonesiantext, {});
    HH_FIELD(std::string, intermediatefillstringrussiantext, {});
    HH_FIELD(std::string, intermediatefillstringkoreantext, {});
    HH_FIELD(std::string, intermediatefillstringjapanesetext, {});
    HH_FIELD(std::string, intermediatearrangestringenglishtext, {});
    HH_FIELD(std::string, intermediatearrangestringportugesetext, {});
    HH_FIELD(std::string, intermediatearrangestringspanishtext, {});
    HH_FIELD(std::string, intermediatearrangestringgermantext, {});
    HH_FIELD(std::string, intermediatearrangestringindonesiantext, {});
    HH_FIELD(std::string, intermediatearrangestringrussiantext, {});
    HH_FIELD(std::string, intermediatearrangestringkoreantext, {});
    HH_FIELD(std::string, intermediatearrangestringjapanesetext, {});
    HH_FIELD(bool, intermediatefirebox, false);
    HH_FIELD(bool, intermediatefillbox, false);
    HH_FIELD(bool, intermediatearrangebox, false);
    HH_FIELD(bool, useintermediatefirearrow, false);
    HH_FIELD(bool, useintermediatefillarrow, false);
    HH_FIELD(bool, useintermediatearrangearrow, false);
    HH_FIELD(bool, useintermediateshiparrow, false);
    HH_FIELD(bool, useintermediatepersonalarrow, false);
    HH_FIELD(bool, firedirection, true);
    HH_FIELD(bool, filldirection, true);
    HH_FIELD(bool, arrangedirection, true);
    HH_FIELD(bool, shipdirection, true);
    HH_FIELD(bool, personaldirection, true);

    // --- clock, menus, progress -----------------------------------------------------------
    HH_FIELD(bool, usegametimer, false);
    HH_FIELD(float, gametime, 0);            // seconds left on the mission clock
    HH_FIELD(bool, explosionoccured, false);
    HH_FIELD(bool, pausestate, false);       // paused or a menu is open
    HH_FIELD(std::string, leveltoload, {});  // scene name of the next level
    HH_FIELD(bool, cityreward, false);
    HH_FIELD(bool, nuclearreward, false);
    HH_FIELD(bool, dockreward, false);
    HH_FIELD(bool, junglereward, false);
    HH_FIELD(bool, desertreward, false);
    HH_FIELD(int, currentlevel, 0);
    HH_FIELD(int, rewardlevel, 0);
    // A win's stars by the play time: at most threestartime seconds earns three, at most
    // twostartime two, slower one. 0 leaves that band unset (a level without any rates every
    // win three).
    HH_FIELD(float, threestartime, 0);
    HH_FIELD(float, twostartime, 0);

    // --- working state (set by the controller itself; in the dump, not in scenes) ---------
    bool fireboxdisplayed = false, fillboxdisplayed = false, arrangeboxdisplayed = false;
    bool firearrowdisplayed = false, fillarrowdisplayed = false, arrangearrowdisplayed = false,
         shiparrowdisplayed = false, personalarrowdisplayed = false;
    float anchoredtextxposition = 0;
    bool masterstop = false;  // the mission has succeeded
    bool displaypausewindow = false, displaygameoverwindow = false,
         displaymissionsuccessfulwindow = false;
    Object* loading = nullptr;
    bool loadingdisplayed = false;
    bool levelchanging = false;  // a restart or level change waits for its click; no menu may hold it
    AudioSource* click = nullptr;
    int musicstatus = 0, soundstatus = 0, gamecount = 0;
    std::shared_ptr<RewardedAd> rewardedAd;
    bool videoshown = false;
    float playtime = 0;       // seconds in control: not paused, no mission box
    bool resultshown = false;  // this level's win has been rated
    int resultstars = 0, resulttenths = 0;

    // --- level controller (controller/game_script.cpp) ---------------------------------------
    void on_create() override;
    void on_start() override;
    void on_physics_step() override;
    void on_frame() override;
    void on_application_pause(bool paused) override;
    void dump_state(Json& out) const override;

    void followcurrentobject();
    void preserveaspect();
    void resizeelements();
    void createbackbutton();

    // The current vehicle's root object (null when the level has none) and its kind's row.
    Object* current_vehicle() const;
    const VehicleKind& current_kind() const;

    // --- localisation (localisation/game_script_language.cpp) -------------------------------
    // At creation: the localised images on "Canvas", the player's language, and the
    // intermediate messages in it.
    void localise_level();

    // --- driving (level/game_script_driving.cpp) -------------------------------------------
    void movevehicle(float direction);
    void switchvehicle();
    void vehiclesound(bool val);
    // Physics step 1: velocity of the current flying or floating vehicle's moving part.
    void move_flying_or_floating();

    // --- control panel (level/game_script_controls.cpp) ------------------------------------
    void displaycontrols();
    // Centres the joystick and stops every action of the current vehicle.
    void pausestopallactions();

    // --- joints (level/game_script_joints.cpp) ----------------------------------------------
    void joint1action(float direction);
    void joint2action(float direction);
    void joint3action(float direction);

    // --- hook (level/game_script_hook.cpp) ---------------------------------------------------
    void jointhookaction();
    void changehookbuttonstate();

    // --- objectives (missions/game_script_objectives.cpp) -----------------------------------
    void movetonextcheckpoint(int index);
    void gamevictorycheckstate();
    bool checkobjectstate() const;
    void displayintermediatebox();
    // Physics step 4: starts a WaitAndsucceed for every checkpoint-free condition that holds.
    void run_completion_tests();
    bool completion_condition_holds(int condition) const;  // 0..4 for A..E
    Sequence WaitAndsucceed();
    // Starts the hint arrow on "Canvas"/"arrow" pointing right (true) or left.
    void start_hint_arrow(bool direction);

    // --- mission box (missions/game_script_mission_box.cpp) ---------------------------------
    void fit_mission_box();  // at creation: the box's resize script
    void open_mission_box();  // before the first frame: the box with the mission text
    // Every frame outside the pause: the box shows while its text has a message.
    void show_mission_box_while_writing();
    void intermediatebox(std::string intermediatestring);
    // The pause menu's "mission": closes the menu and shows the last message again, whole.
    void showmissiontext();

    // --- clock and game over (missions/game_script_clock.cpp) -------------------------------
    void gametimerdecrement();
    void creategameovermenu();
    // The game-over menu's "video": shown exactly while a video can unlock the next level.
    void showvideooffer();
    void destroygameovermenu();

    // --- menus and transitions (missions/game_script_menus.cpp) -----------------------------
    void createpausemenu();
    void destroypausemenu();
    void createpmissionsuccessfulmenu();
    void destroymissionsuccessfulmenu();
    void restartlevel();
    void back();
    void loadlevel(std::string level);
    void loadlevelnextbutton();
    void createloadingscene();
    void clicksound();
    void togglemusic();
    void togglesound();
    void incrementgamecount();
    Sequence loadlevelsound(std::string level);
    Sequence loadnextlevelsound();
    Sequence LevelCoroutine(std::string level);
    // "Show me how" (the menus' "showme"): the level again, playing its recorded solution.
    void showme();
    // This level has a recorded solution to show.
    bool hassolution() const;
    // This level is a showing of its solution: it writes no progress, stars or times.
    bool showing() const;

    // --- result of a win (missions/game_script_result.cpp) ---------------------------------
    // Every frame: counts the play time.
    void countplaytime();
    int ratestars(int tenths) const;
    // When the mission-successful menu opens: rates the win, keeps the best result and shows
    // stars, time and best time on the menu.
    void showresult();

    // --- progress and rewarded video (missions/game_script_progress.cpp) --------------------
    bool middleupdatedbvoid() const;
    bool updatedb();
    void nextlevel();
    void videorewardlevel();
    void LoadRewardedAd();
    void playvideo();

    static void describe(TypeBuilder<game_script>& t);

private:
    // current_kind()'s last answer: the kind follows from the vehicle's name, which holds
    // while the object tree does.
    mutable const Object* kind_of_ = nullptr;
    mutable std::uint64_t kind_at_ = 0;
    mutable const VehicleKind* kind_ = nullptr;
    Camera* camera_ = nullptr;
};

// The scene's first active object named "Main Camera" (as Scene::find), or null. In a level
// it is the first top-level object, which is checked before the whole tree is searched.
Object* find_main_camera(const Scene& scene);

// The controller of the live scene's "Main Camera", or null.
game_script* find_game_script();

}  // namespace hh
