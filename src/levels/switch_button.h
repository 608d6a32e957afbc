#pragma once
// The vehicle-switch button "Canvas"/"Control button"/"Switch" as the per-level rules
// unlock it: interactable, with its image shown. No rule locks it again.
namespace hh {

class LevelObjects;

void unlock_switch_button(LevelObjects& level);

}  // namespace hh
