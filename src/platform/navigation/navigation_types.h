#pragma once

namespace navigation {

// Registers the navigation agent by name, so scene files can name it before any code has touched it.
void registerNavigationTypes();

}  // namespace navigation
