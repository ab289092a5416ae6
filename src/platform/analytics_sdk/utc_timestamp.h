#pragma once

#include <string>

namespace analytics {

// ISO-8601 UTC to the millisecond, "2027-01-01T00:00:00.000Z", from seconds since 1970-01-01 UTC.
std::string utcTimestamp(double utcSeconds);

}  // namespace analytics
