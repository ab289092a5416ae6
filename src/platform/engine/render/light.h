#pragma once

#include "platform/engine/core/color.h"
#include "platform/engine/core/component.h"
#include "platform/engine/core/type_registry.h"

namespace engine {

// The directional light (the sun): it shines along its object's forward axis and casts the shadows.
class Light : public Component {
  public:
    static void describe(TypeBuilder<Light>& t) {
        t.name("Light")
            .field("color", &Light::color)
            .field("intensity", &Light::intensity)
            .field("shadows", &Light::shadows);
    }

    Color color;
    float intensity = 1;
    bool shadows = true;
};

}  // namespace engine
