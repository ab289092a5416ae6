#pragma once

#include <functional>
#include <string_view>

namespace analytics {

// What a dependency check found. The desktop sink reports UnavailablePermission when it cannot write its
// event file; UnavailableOther stands for every cause without a name of its own.
enum class DependencyStatus { Available, UnavailablePermission, UnavailableOther };

std::string_view statusName(DependencyStatus status);

// The analytics service as the game sees it, on every platform.
class AnalyticsSdk {
  public:
    using DependencyCallback = std::function<void(DependencyStatus)>;

    virtual ~AnalyticsSdk() = default;

    // Checks (and where it can, fixes) what the service needs. The check runs in the background; `done`
    // runs on the main thread, in a later frame, and never after the SDK is gone.
    virtual void checkAndFixDependencies(DependencyCallback done) = 0;
    // Off until the game turns it on, so that nothing is recorded before the game has seen the check pass.
    virtual void setCollectionEnabled(bool enabled) = 0;
    virtual bool collectionEnabled() const = 0;
    // Main thread only. Sent as given while collection is on, dropped while it is off.
    virtual void logEvent(std::string_view name) = 0;
};

}  // namespace analytics
