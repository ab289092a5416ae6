#pragma once

#include <utility>

#include "platform/engine/core/call_site.h"
#include "platform/engine/core/component.h"
#include "platform/engine/core/engine.h"
#include "platform/engine/core/main_thread_check.h"

namespace bus {

// Wraps a callback that an ad unit hands to the ad service, so that every result and event the service
// brings back proves it arrived on the main thread before it touches the unit. A service that called
// straight from its own thread would otherwise race the frame unseen. The check is the unit's engine's,
// copied in, so it holds even when the unit is gone by the time the answer comes; a failure names the
// place that handed the callback over.
template <class Callback>
auto mainThreadCallback(const engine::Component& unit, Callback callback, engine::CallSite handedOver = {}) {
    return [check = unit.engine().mainThreadCheck(), handedOver,
            callback = std::move(callback)](auto&&... args) {
        check.require(handedOver);
        return callback(std::forward<decltype(args)>(args)...);
    };
}

}  // namespace bus
