#pragma once

namespace bus {

// Makes the progress components known by name to scene files and scripts.
void registerProgressTypes();

}  // namespace bus
