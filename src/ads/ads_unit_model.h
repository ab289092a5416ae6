#pragma once

#include <string>
#include <vector>

#include "platform/engine/core/type_registry.h"

namespace bus {

// The unit ids of the six ad units in one record, as a deployment might hand them over.
struct AdsUnitModel {
    static void describe(engine::RecordBuilder<AdsUnitModel>& r) {
        r.name("AdsUnitModel")
            .field("_inter", &AdsUnitModel::_inter)
            .field("_rewarded", &AdsUnitModel::_rewarded)
            .field("_banner", &AdsUnitModel::_banner)
            .field("_rectBanner", &AdsUnitModel::_rectBanner)
            .field("_appOpen", &AdsUnitModel::_appOpen)
            .field("_rewardInter", &AdsUnitModel::_rewardInter);
    }

    std::vector<std::string> _inter;
    std::vector<std::string> _rewarded;
    std::vector<std::string> _banner;
    std::vector<std::string> _rectBanner;
    std::vector<std::string> _appOpen;
    std::vector<std::string> _rewardInter;
};

}  // namespace bus
