#pragma once

#include <functional>

#include "platform/ads_sdk/ad_delivery.h"

namespace engine {
class Engine;
}

namespace engine::ads {

// Brings an ad network's callbacks to the engine's main thread: each one is posted to the main-thread
// queue and runs at the start of the next frame, so game code never sees the network's thread. A
// full-screen ad covering the app reaches the game as the app's pause, and its close as the resume.
class MainThreadAdDelivery : public AdDelivery {
  public:
    explicit MainThreadAdDelivery(Engine& engine) : engine_(engine) {}

    void deliver(std::function<void()> callback) override;
    void coverApp(bool covered) override;

  private:
    Engine& engine_;
};

}  // namespace engine::ads
