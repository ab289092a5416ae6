#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "platform/analytics_sdk/analytics_event.h"

namespace analytics {

class LocalEventSink;

// Reads back what the local sink sent, for checks of the form "sent since the last check". A mark is the
// number of events seen so far; the file source counts earlier runs too, so a mark taken at the start of
// a run still separates them.
class AnalyticsEventReader {
  public:
    enum class Source { Memory, File };
    using Mark = std::size_t;

    explicit AnalyticsEventReader(const LocalEventSink& sink, Source source = Source::Memory)
        : sink_(sink), source_(source) {}

    std::vector<AnalyticsEvent> all() const;
    Mark mark() const { return all().size(); }
    std::vector<AnalyticsEvent> since(Mark mark) const;
    bool sentSince(Mark mark, std::string_view name) const;
    // Lines of the file that are not events; always empty for the memory source.
    std::vector<std::string> problems() const;

  private:
    const LocalEventSink& sink_;
    Source source_;
};

}  // namespace analytics
