#pragma once

#include <thread>

#include "platform/engine/core/call_site.h"

namespace engine {

// Debug builds check, and so do sanitizer builds (BUS_MAIN_THREAD_CHECKS), because CI runs those with
// NDEBUG set; a release build pays nothing.
#if defined(BUS_MAIN_THREAD_CHECKS) || !defined(NDEBUG)
inline constexpr bool kMainThreadChecks = true;
#else
inline constexpr bool kMainThreadChecks = false;
#endif

// Remembers the thread that made it as the main thread. Everything in the engine and the game is
// single-threaded by design, so code that a platform service brings back from its own thread proves here
// that it arrived on the main one: a callback that slipped through on a worker would race the frame
// silently, and such races show up rarely and far from their cause. Cheap to copy, so a callback can
// carry its own.
class MainThreadCheck {
  public:
    MainThreadCheck() : owner_(std::this_thread::get_id()) {}

    bool onMainThread() const { return std::this_thread::get_id() == owner_; }

    // Aborts with one line naming `where` when called on any other thread.
    void require(CallSite where = {}) const {
        if constexpr (kMainThreadChecks) {
            if (!onMainThread()) failed(where);
        }
    }

  private:
    [[noreturn]] static void failed(const CallSite& where);

    std::thread::id owner_;
};

}  // namespace engine
