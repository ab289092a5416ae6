#pragma once

#include <string>

#include "ads/ads_unit_model.h"
#include "platform/engine/core/component.h"
#include "platform/engine/core/type_registry.h"

namespace bus {

// Holds unit ids handed over as data. The units load from their own AdUnitID lists, so nothing reads
// these yet and fetching them does nothing.
class AdsUnitLoader : public engine::Component {
  public:
    static void describe(engine::TypeBuilder<AdsUnitLoader>& t) {
        t.name("AdsUnitLoader")
            .field("_model", &AdsUnitLoader::_model)
            .field("AdsIdsData", &AdsUnitLoader::AdsIdsData)
            .op("ReteriveAdIds", &AdsUnitLoader::ReteriveAdIds);
    }

    void ReteriveAdIds();

    AdsUnitModel _model;
    std::string AdsIdsData;
};

}  // namespace bus
