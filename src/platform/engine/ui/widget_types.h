#pragma once

namespace engine {

// Registers the canvas and widget types by name, so scene files can name them before any code has
// touched them.
void registerWidgetTypes();

}  // namespace engine
