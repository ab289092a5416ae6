#include "ads/ads_unit_loader.h"

namespace bus {

void AdsUnitLoader::ReteriveAdIds() {}

}  // namespace bus
