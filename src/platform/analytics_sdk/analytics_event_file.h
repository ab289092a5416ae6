#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "platform/analytics_sdk/analytics_event.h"

namespace analytics {

// The desktop's event record: one JSON object per line, {"time": ..., "name": ...}, appended and never
// rewritten, so that a crash costs at most the line being written.
class AnalyticsEventFile {
  public:
    struct Contents {
        std::vector<AnalyticsEvent> events;
        std::vector<std::string> problems;  // "line N: ..." for each line that is not an event
    };

    explicit AnalyticsEventFile(std::filesystem::path path) : path_(std::move(path)) {}

    const std::filesystem::path& path() const { return path_; }

    // Makes the folder and the file when missing, writing nothing. Empty when appending will work, else why
    // not. Safe to call from any thread.
    std::string prepare() const;
    // Empty on success, else why the line was not written.
    std::string append(const AnalyticsEvent& event) const;
    // A missing file holds no events.
    Contents read() const;

    // The line for one event, without its newline. A name that is not valid UTF-8 has its bad bytes
    // replaced, since JSON cannot carry them.
    static std::string toLine(const AnalyticsEvent& event);

  private:
    std::filesystem::path path_;
};

}  // namespace analytics
