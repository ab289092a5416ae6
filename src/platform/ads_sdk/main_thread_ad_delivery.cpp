#include "platform/ads_sdk/main_thread_ad_delivery.h"

#include "platform/engine/core/engine.h"

namespace engine::ads {

// The queue proves on draining that it runs on the main thread, so nothing posted here needs its own check.
void MainThreadAdDelivery::deliver(std::function<void()> callback) {
    if (callback) engine_.mainThread().post(std::move(callback));
}

void MainThreadAdDelivery::coverApp(bool covered) {
    engine_.mainThread().post([&engine = engine_, covered] { engine.setApplicationPaused(covered); });
}

}  // namespace engine::ads
