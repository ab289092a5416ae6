/*
 * Answers each query from a full list of events, fetched afresh, so the file source parses the
 * whole file every time. A mark is a position in that list and fits only the source it was taken
 * from.
 */
#include "platform/analytics_sdk/analytics_event_reader.h"

#include <algorithm>

#include "platform/analytics_sdk/local_event_sink.h"

namespace analytics {

std::vector<AnalyticsEvent> AnalyticsEventReader::all() const {
    if (source_ == Source::Memory) return sink_.sent();
    if (!sink_.file()) return {};
    return sink_.file()->read().events;
}

std::vector<AnalyticsEvent> AnalyticsEventReader::since(Mark mark) const {
    std::vector<AnalyticsEvent> events = all();
    // Mark 3 of 5 events leaves the last two; a mark beyond the end is capped and leaves none.
    events.erase(events.begin(), events.begin() + static_cast<std::ptrdiff_t>(std::min(mark, events.size())));
    return events;
}

bool AnalyticsEventReader::sentSince(Mark mark, std::string_view name) const {
    const auto events = since(mark);
    return std::any_of(events.begin(), events.end(), [&](const AnalyticsEvent& e) { return e.name == name; });
}

std::vector<std::string> AnalyticsEventReader::problems() const {
    if (source_ == Source::Memory || !sink_.file()) return {};
    return sink_.file()->read().problems;
}

}  // namespace analytics
