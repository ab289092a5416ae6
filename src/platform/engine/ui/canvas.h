#pragma once

#include "platform/engine/core/component.h"
#include "platform/engine/core/type_registry.h"

namespace engine {

// Marks the root of a user interface. Only widgets under an active canvas take input; a canvas with a
// higher sort order is drawn above one with a lower.
class Canvas : public Component {
  public:
    static constexpr float kReferenceWidth = 1920;
    static constexpr float kReferenceHeight = 1080;

    static void describe(TypeBuilder<Canvas>& t) { t.name("Canvas").field("sortOrder", &Canvas::sortOrder); }

    int sortOrder = 0;
};

}  // namespace engine
