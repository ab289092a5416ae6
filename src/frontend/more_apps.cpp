/*
 * Opens the store page built from the scene's site and developer name.
 */
#include "frontend/more_apps.h"

#include "frontend/store_links.h"

namespace bus {

void MoreApps::OpenMoreAppsURL() {
    links::open(*this, links::storePage(store_site, links::kDeveloperByName, developer_name));
}

}  // namespace bus
