#pragma once

namespace bus {

// Makes the ad components known by name to scene files and scripts.
void registerAdsTypes();

}  // namespace bus
