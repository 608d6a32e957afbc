#pragma once
// Each group of game scripts registers its classes with the scene loader here; the groups
// live in the folders of their subsystems.
namespace hh {
class ComponentRegistry;

void register_vehicle_scripts(ComponentRegistry& r);    // level/: hooks, orientation
void register_panel_scripts(ComponentRegistry& r);      // level/: joystick, panel buttons, layout
void register_objective_scripts(ComponentRegistry& r);  // missions/: checkpoints, sensors, arrow, mission box
void register_menu_scripts(ComponentRegistry& r);       // missions/: clock display, loading bar
void register_cable_scripts(ComponentRegistry& r);      // props/: ropes and reels
void register_sound_scripts(ComponentRegistry& r);      // audio/: engine, joint, siren, jingles
void register_localisation_scripts(ComponentRegistry& r);  // localisation/
void register_frontend_scripts(ComponentRegistry& r);      // frontend/
void register_boot_scripts(ComponentRegistry& r);          // frontend/: boot, splash, music
void register_region_scripts(ComponentRegistry& r);        // frontend/: region scenes, level loader
void register_title_scripts(ComponentRegistry& r);         // frontend/: title screen
void register_ui_common_scripts(ComponentRegistry& r);    // presentation/, localisation/: UI animations, localised menus
void register_map_scripts(ComponentRegistry& r);           // frontend/: the region map
void register_fluid_scripts(ComponentRegistry& r);         // props/: fire, water cannon, concrete, rising water
void register_vehicle_light_scripts(ComponentRegistry& r);  // presentation/: blinking lamps, vehicle stop lights
}  // namespace hh
