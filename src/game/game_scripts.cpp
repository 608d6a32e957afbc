#include "game/game_scripts.h"

#include "engine/core/registry.h"

// Every script type a scene file may name, by folder from the ground floor up (README.md,
// "Layout"), the Sandbox demo last. The headers come in the same groups as the table below,
// so finding where a type lives needs no search.

// controller/
#include "controller/game_script.h"

// localisation/
#include "localisation/level_titles.h"
#include "localisation/localised_ui.h"

// audio/
#include "audio/flow_sound.h"
#include "audio/pitch_ramp.h"
#include "audio/vehicle_sounds.h"

// props/
#include "props/cement_mixer_script.h"
#include "props/collission.h"
#include "props/concrete_pit.h"
#include "props/concrete_pit_stopper.h"
#include "props/fire.h"
#include "props/linerendererclass.h"
#include "props/rope.h"
#include "props/selfloading.h"
#include "props/tower_rope.h"
#include "props/water_particle.h"
#include "props/water_rising.h"
#include "props/watercannon_script.h"

// presentation/
#include "presentation/ui_animations.h"
#include "presentation/vehicle_lights.h"

// missions/
#include "missions/arrow.h"
#include "missions/checkpoint_script.h"
#include "missions/fill_detector.h"
#include "missions/placement_markers.h"
#include "missions/progressbar.h"
#include "missions/timer.h"
#include "missions/typewriter.h"

// level/
#include "level/gui_script.h"
#include "level/hook_script.h"
#include "level/joystick.h"
#include "level/orientation_script.h"
#include "level/panel_buttons.h"

// frontend/
#include "frontend/back.h"
#include "frontend/boot.h"
#include "frontend/level_loader.h"
#include "frontend/music.h"
#include "frontend/region_map.h"
#include "frontend/region_scene.h"
#include "frontend/title.h"

// demo/
#include "demo/sandbox_truck.h"

namespace hh {

void register_game_scripts(ComponentRegistry& r) {
    // controller/: the level controller
    r.add<game_script>();

    // localisation/: the localised images of a level's UI, localised menus and fonts
    r.add<switchbutton>();
    r.add<window_title>();
    r.add<change_language>();
    r.add<button_language>();
    r.add<change_button_language>();
    r.add<title_language>();
    r.add<diff_font>();
    r.add<diff_font1>();
    r.add<diff_font2>();

    // audio/: engine, joint, siren, locomotive, jingle and flow sounds
    r.add<flow_sound>();
    r.add<EngineSound>();
    r.add<joint_sound1>();
    r.add<joint_sound2>();
    r.add<joint_sound3>();
    r.add<police_sound>();
    r.add<locomotive>();
    r.add<gameover_sound>();
    r.add<missionsuccessfulsound>();
    r.add<eartquake_sound>();

    // props/: fire, water cannon, concrete, rising water; ropes and cable reels
    r.add<fire>();
    r.add<watercannon_script>();
    r.add<Water_particle>();
    r.add<collission>();
    r.add<cement_mixer_script>();
    r.add<concrete_pit>();
    r.add<concrete_pit_stopper>();
    r.add<water_rising>();
    r.add<rope>();
    r.add<linerendererclass>();
    r.add<tower_rope>();
    r.add<selfloading>();

    // presentation/: UI animations, blinking lamps, vehicle stop lights
    r.add<menu_animation>();
    r.add<growingbutton>();
    r.add<growingmoon>();
    r.add<rotating_button>();
    r.add<UI_Anim>();
    r.add<blackout>();
    r.add<orange_blink>();
    r.add<orange_blink_always>();
    r.add<stopper_light>();
    r.add<lights_stop_gantry>();
    r.add<lights_stop_police>();

    // missions/: checkpoints, sensors, arrow, mission box, clock display, loading bar
    r.add<arrow>();
    r.add<checkpoint_script>();
    r.add<fill_detector>();
    r.add<transparency_script>();
    r.add<special_transparency_script>();
    r.add<collision_script>();
    r.add<progressbar>();
    r.add<Timer>();
    r.add<Typewriter>();
    r.add<mission_box_resize>();
    r.add<tutorial>();

    // level/: joystick, panel buttons, screen layout, hooks, orientation
    r.add<GUI_script>();
    r.add<hook_script>();
    r.add<Joystick>();
    r.add<Orientation_script>();
    r.add<joystick_axis>();
    r.add<button_zoom>();
    r.add<move_button>();
    r.add<UI_ignore_click>();

    // frontend/: back key, boot and music, level loader, region map and scenes, title
    r.add<back>();
    r.add<Splash>();
    r.add<LoadStartMenu>();
    r.add<LogoScalingEffect>();
    r.add<scene_Entry>();
    r.add<follow_alpha>();
    r.add<Load_Level>();
    r.add<background_music>();
    r.add<Main_Menu>();
    r.add<close_button>();
    r.add<credits>();
    r.add<Level_Selector>();
    r.add<Level_Selector_Ad>();
    r.add<Level_back>();
    r.add<Preferences_Script>();
    r.add<tilte_script>();
    r.add<title_vanish>();
    r.add<affiliate_ad>();
    r.add<vantro>();

    // demo/: the Sandbox demo
    r.add<demo::sandbox_truck>();
    r.add<demo::camera_follow>();
    r.add<demo::cable_line>();
}

}  // namespace hh
