/*
 * Registers a name for each TextAlignment value, so scene data can spell it out.
 */
#include "platform/engine/ui/text.h"

namespace engine {

void describe(EnumBuilder<TextAlignment>& e) {
    e.name("TextAlignment")
        .value("Left", TextAlignment::Left)
        .value("Center", TextAlignment::Center)
        .value("Right", TextAlignment::Right);
}

}  // namespace engine
