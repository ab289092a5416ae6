#include "platform/ads_sdk/simulated_ad_network_system.h"

#include "platform/engine/core/engine.h"

namespace engine::ads {

namespace {

AdNetworkConfig configFor(Engine& engine) {
    const auto& dir = engine.options().dataDir;
    if (dir.empty()) return {};
    return AdNetworkConfig::loadOrCreate(dir / AdNetworkConfig::kFileName, engine.log());
}

}  // namespace

SimulatedAdNetworkSystem::SimulatedAdNetworkSystem(Engine& engine)
    : EngineSystem(SystemSlot::AdNetwork),
      engine_(engine),
      delivery_(engine),
      network_(delivery_, configFor(engine)) {
    // Made mid-run, the network must not count its first latencies from the start of the run.
    network_.advanceTo(engine_.time().realtimeSinceStartup());
}

void SimulatedAdNetworkSystem::onInput() {
    network_.advanceTo(engine_.time().realtimeSinceStartup());
}

void SimulatedAdNetworkSystem::onFrameEnd() {
    network_.settle();
}

AdService& adService(Engine& engine) {
    return engine.system<SimulatedAdNetworkSystem>().network();
}

}  // namespace engine::ads
