#pragma once

namespace bus {

// Makes the front-end components known by name to scene files and scripts.
void registerFrontendTypes();

}  // namespace bus
