#pragma once

namespace controls {

// Makes the on-screen control types known by name to scene files.
void registerControlTypes();

}  // namespace controls
