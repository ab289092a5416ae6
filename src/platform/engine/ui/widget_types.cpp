/*
 * Adds the UI types to the shared TypeRegistry in one call; each type is named at compile time, so
 * a widget class is registered here only through its own add line, not by including its header.
 */
#include "platform/engine/ui/widget_types.h"

#include "platform/engine/core/type_registry.h"
#include "platform/engine/ui/button.h"
#include "platform/engine/ui/canvas.h"
#include "platform/engine/ui/image.h"
#include "platform/engine/ui/panel_switch.h"
#include "platform/engine/ui/scroll_strip.h"
#include "platform/engine/ui/slider.h"
#include "platform/engine/ui/text.h"

namespace engine {

void registerWidgetTypes() {
    auto& registry = TypeRegistry::instance();
    registry.add<Canvas>();
    registry.add<Image>();
    registry.add<Text>();
    registry.add<Button>();
    registry.add<Slider>();
    registry.add<ScrollStrip>();
    registry.add<PanelSwitch>();
}

}  // namespace engine
