#pragma once

#include <string>

#include "platform/engine/core/component.h"
#include "platform/engine/core/type_registry.h"

namespace bus {

// A button's way to the maker's page in the app store, found by the maker's store name.
class MoreApps : public engine::Component {
  public:
    static void describe(engine::TypeBuilder<MoreApps>& t) {
        t.name("MoreApps")
            .field("store_site", &MoreApps::store_site)
            .field("developer_name", &MoreApps::developer_name)
            .op("OpenMoreAppsURL", &MoreApps::OpenMoreAppsURL);
    }

    void OpenMoreAppsURL();

    // The app store's scheme and host, and the maker's name there.
    std::string store_site;
    std::string developer_name;
};

}  // namespace bus
