#pragma once

namespace engine {

// Registers the widget, audio and animation types by name, so scene files can name them before any code
// has touched them.
void registerWidgetTypes();

}  // namespace engine
