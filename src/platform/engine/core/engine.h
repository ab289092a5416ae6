#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <vector>

#include "platform/engine/core/clock.h"
#include "platform/engine/core/engine_system.h"
#include "platform/engine/core/log.h"
#include "platform/engine/core/main_thread_queue.h"
#include "platform/engine/core/random.h"
#include "platform/engine/core/routine_runner.h"
#include "platform/engine/core/scheduler.h"
#include "platform/engine/core/time.h"
#include "platform/engine/core/world.h"

namespace engine {

class EngineSystem;
class Preferences;

struct EngineOptions {
    std::filesystem::path dataDir;  // Empty: preferences live in memory only.
    std::uint64_t seed = 1;
};

// Owns the runtime — world, time, calls, routines, preferences, log, randomness — and steps one frame
// in the fixed order: main-thread queue and input, start pass, fixed steps, update, delayed calls,
// routines, late update, render, destroys, scene load, preference commit.
class Engine {
  public:
    static constexpr int kMaxFixedStepsPerFrame = 8;
    static constexpr const char* kPreferencesFile = "preferences.sqlite";

    explicit Engine(const Clock& clock, EngineOptions options = {});
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    World& world() { return *world_; }
    Time& time() { return time_; }
    Scheduler& scheduler() { return scheduler_; }
    RoutineRunner& routines() { return routines_; }
    MainThreadQueue& mainThread() { return mainThread_; }
    // The thread that made the engine, which alone may run game code.
    const MainThreadCheck& mainThreadCheck() const { return mainThread_.mainThreadCheck(); }
    Log& log() { return log_; }
    Random& random() { return random_; }
    Preferences& preferences() { return *preferences_; }
    const EngineOptions& options() const { return options_; }

    void step();

    // Not owned; each must outlive the engine or be removed first. Stepped in its slot's place.
    void addSystem(EngineSystem& system);
    void removeSystem(EngineSystem& system);
    // The engine's own instance of a system type (physics, scenes, ...), made on first use with the
    // engine as its constructor argument, and stepped from then on in its slot's place.
    template <class S>
    S& system();
    template <class S>
    S* findSystem() const;

    // The app goes to the background or comes back: components are told and preferences are written.
    void setApplicationPaused(bool paused);
    bool applicationPaused() const { return paused_; }

    // Ends the run after this frame; the host stops stepping and the preferences are committed.
    void quit() { quitRequested_ = true; }
    bool quitRequested() const { return quitRequested_; }
    void shutdown();

  private:
    void runFixedSteps();
    template <class Fn>
    void forEachSystem(Fn&& fn);

    EngineOptions options_;
    Log log_;
    Time time_;
    Random random_;
    MainThreadQueue mainThread_;
    Scheduler scheduler_;
    RoutineRunner routines_;
    std::unique_ptr<Preferences> preferences_;
    std::unique_ptr<World> world_;
    // By slot, each in the order added.
    std::array<std::vector<EngineSystem*>, kSystemSlotCount> slots_;
    std::vector<std::unique_ptr<EngineSystem>> ownedSystems_;
    double fixedAccumulator_ = 0;
    bool paused_ = false;
    bool quitRequested_ = false;
    bool shutDown_ = false;
};

template <class S>
S* Engine::findSystem() const {
    for (const auto& s : ownedSystems_) {
        if (auto* typed = dynamic_cast<S*>(s.get())) return typed;
    }
    return nullptr;
}

template <class S>
S& Engine::system() {
    if (S* existing = findSystem<S>()) return *existing;
    auto owned = std::make_unique<S>(*this);
    S& created = *owned;
    ownedSystems_.push_back(std::move(owned));
    addSystem(created);
    return created;
}

}  // namespace engine
