/*
 * Records events in memory and, when there is a data directory, also in a file. The dependency
 * check prepares that file on a background thread, then posts its result to the main thread, where
 * it is logged and reported.
 */
#include "platform/analytics_sdk/local_event_sink.h"

#include <string>

#include "platform/analytics_sdk/utc_timestamp.h"
#include "platform/engine/core/bus_assert.h"
#include "platform/engine/core/engine.h"

namespace analytics {

LocalEventSink::LocalEventSink(engine::Engine& engine) : engine_(engine) {
    if (!engine.options().dataDir.empty()) file_.emplace(engine.options().dataDir / kEventFile);
}

LocalEventSink::~LocalEventSink() {
    // The running check uses this object's members, so it must end before they go.
    waitForCheck();
}

void LocalEventSink::waitForCheck() {
    if (check_.joinable()) check_.join();
}

void LocalEventSink::checkAndFixDependencies(DependencyCallback done) {
    waitForCheck();
    check_ = std::jthread([this, done = std::move(done), alive = std::weak_ptr<int>(alive_)]() mutable {
        // Without a file there is nothing to prepare, and the check passes.
        std::string problem = file_ ? file_->prepare() : std::string();
        const auto status =
            problem.empty() ? DependencyStatus::Available : DependencyStatus::UnavailablePermission;
        engine_.mainThread().post(
            [this, status, problem = std::move(problem), done = std::move(done), alive] {
                // The posted task can outlive the sink, so this test comes before any use of its
                // members.
                if (alive.expired()) return;
                if (!problem.empty()) engine_.log().error("analytics: " + problem);
                if (done) done(status);
            });
    });
}

void LocalEventSink::logEvent(std::string_view name) {
    BUS_ASSERT(engine_.mainThread().onMainThread());
    if (!collecting_) return;
    AnalyticsEvent event{utcTimestamp(engine_.time().utcNow()), std::string(name)};
    if (file_) {
        if (const std::string problem = file_->append(event); !problem.empty()) {
            engine_.log().error("analytics: event kept for this run only, " + problem);
        }
    }
    // Reached even when the append failed, so memory can hold events that the file lacks.
    sent_.push_back(std::move(event));
}

}  // namespace analytics
