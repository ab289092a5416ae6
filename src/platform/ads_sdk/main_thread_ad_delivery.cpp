#include "platform/ads_sdk/main_thread_ad_delivery.h"

#include <cassert>

#include "platform/engine/engine.h"

namespace engine::ads {

namespace {

// The queue is drained by the main loop only; a callback that runs elsewhere means someone drained it on
// another thread or called a raw network's callback directly, and game code would race the frame.
void requireMainThread(Engine& engine) {
    if (engine.mainThread().onMainThread()) return;
    engine.log().error("ad callback ran off the main thread");
    assert(!"ad callback ran off the main thread");
}

}  // namespace

void MainThreadAdDelivery::deliver(std::function<void()> callback) {
    if (callback) post(std::move(callback));
}

void MainThreadAdDelivery::coverApp(bool covered) {
    post([&engine = engine_, covered] { engine.setApplicationPaused(covered); });
}

void MainThreadAdDelivery::post(std::function<void()> work) {
    engine_.mainThread().post([&engine = engine_, work = std::move(work)] {
        requireMainThread(engine);
        work();
    });
}

}  // namespace engine::ads
