#include "platform/engine/core/engine.h"

#include <algorithm>

#include "platform/engine/core/engine_system.h"
#include "platform/engine/prefs/preferences.h"

namespace engine {

Engine::Engine(const Clock& clock, EngineOptions options)
    : options_(std::move(options)),
      time_(clock),
      random_(options_.seed),
      scheduler_(log_),
      routines_(time_, log_),
      preferences_(std::make_unique<Preferences>(
          options_.dataDir.empty() ? std::filesystem::path() : options_.dataDir / kPreferencesFile,
          log_.errorReport())),
      world_(std::make_unique<World>(*this)) {}

Engine::~Engine() {
    shutdown();
}

template <class Fn>
void Engine::forEachSystem(Fn&& fn) {
    // By index: a system may be made on first use while another one runs. One made in a later slot
    // (or the same one) runs in this same walk, one in an earlier slot from the next.
    for (auto& slot : slots_) {
        for (std::size_t i = 0; i < slot.size(); ++i)
            fn(*slot[i]);
    }
}

void Engine::shutdown() {
    if (shutDown_) return;
    shutDown_ = true;
    world_->clear();
    preferences_->commitNow();
}

void Engine::addSystem(EngineSystem& system) {
    slots_[static_cast<std::size_t>(system.slot())].push_back(&system);
}

void Engine::removeSystem(EngineSystem& system) {
    std::erase(slots_[static_cast<std::size_t>(system.slot())], &system);
}

void Engine::step() {
    time_.beginFrame();
    mainThread_.drain();
    forEachSystem([](EngineSystem& s) { s.onInput(); });
    world_->runStartPass();
    runFixedSteps();
    world_->runPass(kUpdatePass);
    scheduler_.runDue(time_.time());
    routines_.runDue();
    world_->runPass(kLateUpdatePass);
    forEachSystem([](EngineSystem& s) { s.onRender(); });
    world_->flushDestroys();
    forEachSystem([](EngineSystem& s) { s.onFrameEnd(); });
    preferences_->commit();
}

void Engine::runFixedSteps() {
    constexpr double step = Time::kFixedDeltaTime;
    fixedAccumulator_ += time_.deltaTime();
    int steps = 0;
    while (fixedAccumulator_ + 1e-9 >= step && steps < kMaxFixedStepsPerFrame) {
        time_.setInFixedStep(true);
        world_->runPass(kFixedUpdatePass);
        forEachSystem([](EngineSystem& s) { s.onFixedStep(Time::kFixedDeltaTime); });
        time_.setInFixedStep(false);
        fixedAccumulator_ -= step;
        ++steps;
    }
    // A frame too long to catch up is dropped rather than carried, so a slow frame cannot snowball.
    if (fixedAccumulator_ >= step) fixedAccumulator_ = 0;
    if (fixedAccumulator_ < 0) fixedAccumulator_ = 0;
}

void Engine::setApplicationPaused(bool paused) {
    if (paused_ == paused) return;
    paused_ = paused;
    world_->broadcastApplicationPause(paused);
    forEachSystem([paused](EngineSystem& s) { s.onApplicationPause(paused); });
    preferences_->commitNow();
}

}  // namespace engine
