#pragma once

#include <memory>
#include <optional>
#include <string_view>
#include <thread>
#include <vector>

#include "platform/analytics_sdk/analytics_event.h"
#include "platform/analytics_sdk/analytics_event_file.h"
#include "platform/analytics_sdk/analytics_sdk.h"

namespace engine {
class Engine;
}

namespace analytics {

// The desktop's analytics service: events go to a JSON-lines file in the data directory and are kept in
// memory for the run. Without a data directory they are kept in memory only, and the check reports
// Available, as the preferences do.
class LocalEventSink : public AnalyticsSdk {
  public:
    static constexpr const char* kEventFile = "analytics-events.jsonl";

    explicit LocalEventSink(engine::Engine& engine);
    ~LocalEventSink() override;
    LocalEventSink(const LocalEventSink&) = delete;
    LocalEventSink& operator=(const LocalEventSink&) = delete;

    void checkAndFixDependencies(DependencyCallback done) override;
    void setCollectionEnabled(bool enabled) override { collecting_ = enabled; }
    bool collectionEnabled() const override { return collecting_; }
    void logEvent(std::string_view name) override;

    // Every event sent this run, in order, whether or not it reached the file.
    const std::vector<AnalyticsEvent>& sent() const { return sent_; }
    // Empty when events live in memory only.
    const std::optional<AnalyticsEventFile>& file() const { return file_; }
    // Until the running check has posted its result; for hosts and tests that need it in a known frame.
    void waitForCheck();

  private:
    engine::Engine& engine_;
    std::optional<AnalyticsEventFile> file_;
    std::vector<AnalyticsEvent> sent_;
    bool collecting_ = false;
    // Posted results hold a weak copy, so a result that arrives after the sink is gone is dropped.
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
    std::jthread check_;
};

}  // namespace analytics
