#pragma once

#include <string>

#include "platform/engine/core/asset_ref.h"
#include "platform/engine/core/type_registry.h"

namespace bus {

// One of the maker's other games in the cross-promotion row.
struct IconInfo {
    static void describe(engine::RecordBuilder<IconInfo>& r) {
        r.name("IconInfo").field("icon", &IconInfo::icon).field("link", &IconInfo::link);
    }

    engine::SpriteRef icon;
    std::string link;
};

}  // namespace bus
