#pragma once

#include "platform/ads_sdk/main_thread_ad_delivery.h"
#include "platform/ads_sdk/simulated_ad_network.h"
#include "platform/engine/core/engine_system.h"

namespace engine {
class Engine;
}

namespace engine::ads {

// The simulated network as the engine runs it: settings from the data directory, callbacks brought to
// the main thread, and its clock driven by the engine's real time. Each frame the network catches up
// with the frame's time at its start and has handed over all that became due by its end, so what it
// reports arrives at the start of the next frame, the same in every run.
class SimulatedAdNetworkSystem : public EngineSystem {
  public:
    explicit SimulatedAdNetworkSystem(Engine& engine);

    SimulatedAdNetwork& network() { return network_; }

    void onInput() override;
    void onFrameEnd() override;

  private:
    Engine& engine_;
    MainThreadAdDelivery delivery_;
    SimulatedAdNetwork network_;
};

}  // namespace engine::ads
