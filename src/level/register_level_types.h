#pragma once

namespace bus {

// Makes the level components known by name to scene files and scripts.
void registerLevelTypes();

}  // namespace bus
