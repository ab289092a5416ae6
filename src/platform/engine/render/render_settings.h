/*
 * Ties each value to its scene-data name in describe() and gives it a default. Field readers look
 * fields up by that name, so changing a string breaks data that uses it, and a new member needs
 * its own line there.
 */
#pragma once

#include "platform/engine/core/color.h"
#include "platform/engine/core/component.h"
#include "platform/engine/core/type_registry.h"

namespace engine {

// The scene's look beyond its objects: ambient light, distance fog and the sky's colours.
class RenderSettings : public Component {
  public:
    static void describe(TypeBuilder<RenderSettings>& t) {
        t.name("RenderSettings")
            .field("ambient", &RenderSettings::ambient)
            .field("fogColor", &RenderSettings::fogColor)
            .field("fogStart", &RenderSettings::fogStart)
            .field("fogEnd", &RenderSettings::fogEnd)
            .field("skyTop", &RenderSettings::skyTop)
            .field("skyHorizon", &RenderSettings::skyHorizon);
    }

    // Readers write just the keys they meet, so these defaults stand for whatever the data leaves
    // out.
    Color ambient{0.35f, 0.37f, 0.42f, 1};
    Color fogColor{0.72f, 0.78f, 0.86f, 1};
    float fogStart = 80;
    float fogEnd = 400;
    Color skyTop{0.30f, 0.52f, 0.85f, 1};
    Color skyHorizon{0.75f, 0.83f, 0.93f, 1};
};

}  // namespace engine
