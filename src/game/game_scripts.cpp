#include "game/game_scripts.h"

#include "engine/core/registry.h"

// Every script type a scene file may name, by folder from the ground floor up (README.md,
// "Layout"), the Sandbox demo last. The headers come in the same groups as the table below,
// so finding where a type lives needs no search.

// controller/
#include "controller/game_script.h"

// localisation/
#include "localisation/button_language.h"
#include "localisation/change_button_language.h"
#include "localisation/change_language.h"
#include "localisation/diff_font.h"
#include "localisation/switchbutton.h"
#include "localisation/title_language.h"
#include "localisation/window_title.h"

// audio/
#include "audio/eartquake_sound.h"
#include "audio/engine_sound.h"
#include "audio/flow_sound.h"
#include "audio/gameover_sound.h"
#include "audio/joint_sound.h"
#include "audio/locomotive.h"
#include "audio/machine_sound.h"
#include "audio/missionsuccessfulsound.h"
#include "audio/police_sound.h"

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
// props/: hazards
#include "props/concretesquare.h"
#include "props/explosion.h"
#include "props/impact.h"
#include "props/impact_tower.h"
#include "props/level_13_explosion.h"
#include "props/mine_script.h"
// props/: moving machinery and floating loads
#include "props/automatic_ship.h"
#include "props/barge_sinking.h"
#include "props/bascule.h"
#include "props/gantry_crane_script.h"
#include "props/level_1_moving.h"
#include "props/metro.h"
#include "props/ship_hooked.h"
#include "props/special_log.h"
#include "props/wavecreator.h"

// presentation/
#include "presentation/blackout.h"
#include "presentation/crane_hoist.h"
#include "presentation/forklift.h"
#include "presentation/growingbutton.h"
#include "presentation/growingmoon.h"
#include "presentation/lights_stop.h"
#include "presentation/menu_animation.h"
#include "presentation/orange_blink.h"
#include "presentation/rotating_button.h"
#include "presentation/star_reveal.h"
#include "presentation/stopper_light.h"
#include "presentation/ui_anim.h"
// presentation/: scenery
#include "presentation/balloon.h"
#include "presentation/boundary.h"
#include "presentation/cloud.h"
#include "presentation/helicopter_tilt.h"
#include "presentation/individualcloud.h"
#include "presentation/move_mist.h"
#include "presentation/parallax.h"
#include "presentation/pinch_zoom.h"
#include "presentation/plane_motion.h"
#include "presentation/position_centre.h"
#include "presentation/rocks.h"
#include "presentation/scenery_drift.h"
#include "presentation/ship_motion.h"
#include "presentation/ship_motion2.h"
#include "presentation/signal.h"
#include "presentation/tumbleweed_motion.h"
#include "presentation/tumbleweed_spawner.h"

// missions/
#include "missions/arrow.h"
#include "missions/checkpoint_script.h"
#include "missions/collision_script.h"
#include "missions/fill_detector.h"
#include "missions/mission_box_resize.h"
#include "missions/progressbar.h"
#include "missions/timer.h"
#include "missions/transparency_script.h"
#include "missions/tutorial.h"
#include "missions/solution_showing.h"
#include "missions/typewriter.h"

// level/
#include "level/button_zoom.h"
#include "level/gui_script.h"
#include "level/hook_script.h"
#include "level/joystick.h"
#include "level/key_hints.h"
#include "level/joystick_axis.h"
#include "level/move_button.h"
#include "level/orientation_script.h"
#include "level/ui_ignore_click.h"

// levels/
#include "levels/city_level2.h"
#include "levels/city_level7.h"
#include "levels/city_level_14.h"
#include "levels/city_level_5.h"
#include "levels/city_level_7.h"
#include "levels/city_levle_10.h"
#include "levels/city_levle_6.h"
#include "levels/desert_level_15_script.h"
#include "levels/desert_level_6.h"
#include "levels/docks_level_13.h"
#include "levels/docks_level_6.h"
#include "levels/docks_level_8.h"
#include "levels/earthquake.h"
#include "levels/level_city5.h"
#include "levels/police_flyover.h"
#include "levels/shake_screen.h"

// frontend/
#include "frontend/affiliate_ad.h"
#include "frontend/back.h"
#include "frontend/background_music.h"
#include "frontend/close_button.h"
#include "frontend/credits.h"
#include "frontend/follow_alpha.h"
#include "frontend/level_back.h"
#include "frontend/level_selector.h"
#include "frontend/load_level.h"
#include "frontend/load_start_menu.h"
#include "frontend/logo_scaling_effect.h"
#include "frontend/main_menu.h"
#include "frontend/preferences_script.h"
#include "frontend/scene_entry.h"
#include "frontend/splash.h"
#include "frontend/tilte_script.h"
#include "frontend/title_vanish.h"
#include "frontend/vantro.h"

// demo/
#include "demo/cable_line.h"
#include "demo/camera_follow.h"
#include "demo/sandbox_truck.h"
#include "demo/shuttle_drive.h"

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
    r.add<machine_sound>();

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

    // props/: hazards: breakable loads, mines, concrete blocks and their blasts
    r.add<impact>();
    r.add<impact_tower>();
    r.add<mine_script>();
    r.add<concretesquare>();
    r.add<explosion>();
    r.add<Level_13_Explosion>();

    // props/: moving machinery and floating loads
    r.add<gantry_crane_script>();
    r.add<bascule>();
    r.add<Automatic_Ship>();
    r.add<barge_sinking>();
    r.add<Ship_hooked>();
    r.add<special_log>();
    r.add<level_1_moving>();
    r.add<wavecreator>();
    r.add<metro>();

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
    r.add<star_reveal>();
    // presentation/: the shuttling decorations of the UI
    r.add<forklift>();
    r.add<crane_hoist>();

    // presentation/: scenery (clouds, parallax, balloon, mist, screen-crossing images, rocks,
    // tumbleweeds, drift), the traffic light, screen pins, and the scripts scenes carry with no
    // behaviour
    r.add<cloud>();
    r.add<individualcloud>();
    r.add<parallax>();
    r.add<balloon>();
    r.add<move_mist>();
    r.add<plane_motion>();
    r.add<ship_motion>();
    r.add<ship_motion2>();
    r.add<Rocks>();
    r.add<scenery_drift>();
    r.add<TumbleweedSpawner>();
    r.add<TumbleweedMotion>();
    r.add<signal>();
    r.add<boundary>();
    r.add<position_centre>();
    r.add<helicopter_tilt>();
    r.add<PinchZoom>();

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
    r.add<solution_showing>();
    r.add<mission_box_resize>();
    r.add<tutorial>();

    // level/: joystick, panel buttons, screen layout, hooks, orientation
    r.add<GUI_script>();
    r.add<key_hints>();
    r.add<hook_script>();
    r.add<Joystick>();
    r.add<Orientation_script>();
    r.add<joystick_axis>();
    r.add<button_zoom>();
    r.add<move_button>();
    r.add<UI_ignore_click>();

    // levels/: the scripted events and the rules of single levels
    r.add<earthquake>();
    r.add<shake_screen>();
    r.add<police_flyover>();
    r.add<City_level_14>();
    r.add<Desert_level_6>();
    r.add<Docks_level_13>();
    r.add<city_level2>();
    r.add<city_level7>();
    r.add<city_level_5>();
    r.add<level_city5>();
    r.add<desert_Level_15_script>();
    r.add<City_Level_7>();
    r.add<city_levle_6>();
    r.add<city_levle_10>();
    r.add<Docks_Level_6>();
    r.add<Docks_Level_8>();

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
    r.add<demo::shuttle_drive>();
}

}  // namespace hh
