/*
 * Turns a dependency status into fixed text, so the returned view stays valid for the whole run.
 */
#include "platform/analytics_sdk/analytics_sdk.h"

namespace analytics {

std::string_view statusName(DependencyStatus status) {
    switch (status) {
        case DependencyStatus::Available:
            return "Available";
        case DependencyStatus::UnavailablePermission:
            return "UnavailablePermission";
        case DependencyStatus::UnavailableOther:
            return "UnavailableOther";
    }
    // Reached only by a value outside the enumerators, such as a cast number.
    return "UnavailableOther";
}

}  // namespace analytics
