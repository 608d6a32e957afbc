#pragma once
// Registers the UI component types (Canvas, RectTransform, Image, Text, Button, ScrollView).

namespace hh {

class ComponentRegistry;
void register_ui_components(ComponentRegistry& r);

}  // namespace hh
