/*
 * Fills the shared TypeRegistry with the drawn widgets plus the sound and animation components in
 * one call, to be made before a scene that names them is loaded; the list is fixed here, one add
 * line per type.
 */
#include "platform/engine/widget_types.h"

#include "platform/engine/animator.h"
#include "platform/engine/audio_source.h"
#include "platform/engine/button.h"
#include "platform/engine/canvas.h"
#include "platform/engine/image.h"
#include "platform/engine/simple_animation.h"
#include "platform/engine/slider.h"
#include "platform/engine/text.h"
#include "platform/engine/type_registry.h"

namespace engine {

void registerWidgetTypes() {
    auto& registry = TypeRegistry::instance();
    registry.add<Canvas>();
    registry.add<Image>();
    registry.add<Text>();
    registry.add<Button>();
    registry.add<Slider>();
    registry.add<AudioSource>();
    registry.add<Animator>();
    registry.add<SimpleAnimation>();
}

}  // namespace engine
