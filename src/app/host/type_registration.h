#pragma once

namespace app {

// Makes every component type of the platform and the game known by name, so scene files and scripts
// can name them. Safe to call more than once.
void registerAllTypes();

}  // namespace app
