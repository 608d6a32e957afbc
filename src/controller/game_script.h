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
#include <memory>
#include <string>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/sequence.h"

namespace hh {

class AudioSource;
class Camera;
class RewardedAd;
struct VehicleKind;

class game_script : public Behaviour {
public:
    // --- vehicles and camera (set by the scene unless noted) -------------------------------
    std::vector<Object*> vehicles;  // root objects, in switching order; names are kinds
    int vehicleindex = 0;
    bool followvehiclescript = true;  // cleared by a prop that moves the camera itself
    bool switchobj = false;           // a glide to newtransform is running
    Object* newtransform = nullptr;   // the vehicle chosen by the last switch
    Object* currentobjecttransform = nullptr;  // "body" of the current vehicle, last followed
    float xmin = 0, xmax = 0;         // camera's horizontal range; also places the side walls
    float tempdirection1 = 0;         // last horizontal drive command of a flying/floating kind
    float tempdirection2 = 0;         // last vertical command of a helicopter
    int language = 0;
    Object* loadedbackgroundmusic = nullptr;

    // --- objectives ---------------------------------------------------------------------
    std::vector<Object*> checkpoints;
    int objectcount = 0;
    std::vector<bool> objectstate;  // one entry per placement marker, created before the first frame
    bool usefire = false, usegobjectsfilldetector = false, useobjectspositioning = false;
    bool usenocheckpointfire = false, usenocheckpointfilldetector = false,
         usenocheckpointarrangedetector = false, usenocheckpointAFdetector = false,
         usenocheckpointfireplace = false;
    int firecount = 0;
    bool firedoused = false, objectsfilled = false, objectsplaced = false, shiphooked = false,
         objectsfilledstate = false;
    int jointcount = 0;  // loads held by hooks

    std::string intermediatefirestring, intermediatefillstring, intermediatearrangestring;
    std::string intermediatefirestringenglishtext, intermediatefirestringportugesetext,
        intermediatefirestringspanishtext, intermediatefirestringgermantext,
        intermediatefirestringindonesiantext, intermediatefirestringrussiantext,
        intermediatefirestringkoreantext, intermediatefirestringjapanesetext;
    std::string intermediatefillstringenglishtext, intermediatefillstringportugesetext,
        intermediatefillstringspanishtext, intermediatefillstringgermantext,
        intermediatefillstringindonesiantext, intermediatefillstringrussiantext,
        intermediatefillstringkoreantext, intermediatefillstringjapanesetext;
    std::string intermediatearrangestringenglishtext, intermediatearrangestringportugesetext,
        intermediatearrangestringspanishtext, intermediatearrangestringgermantext,
        intermediatearrangestringindonesiantext, intermediatearrangestringrussiantext,
        intermediatearrangestringkoreantext, intermediatearrangestringjapanesetext;
    bool intermediatefirebox = false, intermediatefillbox = false, intermediatearrangebox = false;
    bool useintermediatefirearrow = false, useintermediatefillarrow = false,
         useintermediatearrangearrow = false, useintermediateshiparrow = false,
         useintermediatepersonalarrow = false;
    bool firedirection = true, filldirection = true, arrangedirection = true, shipdirection = true,
         personaldirection = true;

    // --- clock, menus, progress -----------------------------------------------------------
    bool usegametimer = false;
    float gametime = 0;  // seconds left on the mission clock
    bool explosionoccured = false;
    bool pausestate = false;  // paused or a menu is open
    std::string leveltoload;  // scene name of the next level
    bool cityreward = false, nuclearreward = false, dockreward = false, junglereward = false,
         desertreward = false;
    int currentlevel = 0, rewardlevel = 0;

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
    AudioSource* click = nullptr;
    int musicstatus = 0, soundstatus = 0, gamecount = 0;
    std::shared_ptr<RewardedAd> rewardedAd;
    bool videoshown = false;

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

    // --- clock and game over (missions/game_script_clock.cpp) -------------------------------
    void gametimerdecrement();
    void creategameovermenu();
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

    // --- progress and rewarded video (missions/game_script_progress.cpp) --------------------
    bool middleupdatedbvoid() const;
    bool updatedb();
    void nextlevel();
    void videorewardlevel();
    void LoadRewardedAd();
    void playvideo();

    HH_COMPONENT(game_script)
    static void describe(TypeBuilder<game_script>& t);

private:
    Camera* camera_ = nullptr;
};

// The controller of the live scene's "Main Camera", or null.
game_script* find_game_script();

}  // namespace hh
