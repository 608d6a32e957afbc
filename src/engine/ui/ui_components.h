#pragma once
// Registers the UI component types (Canvas, RectTransform, Image, Text, Button, ScrollView,
// KeyControls) and Animation, which drives UI images as well as sprites.

namespace hh {

class ComponentRegistry;
void register_ui_components(ComponentRegistry& r);

}  // namespace hh
