#pragma once

#include <string>

namespace analytics {

// One event as sent: when (ISO-8601, UTC) and its name.
struct AnalyticsEvent {
    std::string time;
    std::string name;

    bool operator==(const AnalyticsEvent&) const = default;
};

}  // namespace analytics
