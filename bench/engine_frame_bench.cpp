// Frame cost of the component passes against the floor: a plain loop of virtual calls over the same
// objects. Reported per component update, so the two read side by side.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/engine/core/clock.h"
#include "platform/engine/core/engine.h"
#include "platform/engine/core/routine.h"
#include "platform/engine/core/scene_object.h"

namespace {

class Spinner : public engine::Component {
  public:
    static void describe(engine::TypeBuilder<Spinner>& t) {
        t.name("BenchSpinner").op("Tick", &Spinner::Tick);
    }
    void update() override { angle += 0.5f; }
    void Tick() { ++ticks; }
    engine::Routine sleepLong() { co_await engine::wait(1e9); }
    float angle = 0;
    int ticks = 0;
};

struct BenchWorld {
    BenchWorld(int objects, int pending) : engine(clock) {
        engine.log().setEnabled(false);
        for (int i = 0; i < objects; ++i) {
            spinners.push_back(engine.world().createObject("o" + std::to_string(i)).addComponent<Spinner>());
        }
        for (int i = 0; i < pending; ++i) {
            Spinner& s = *spinners[static_cast<std::size_t>(i) % spinners.size()];
            s.callLater("Tick", 1e9f);
            s.startRoutine(s.sleepLong());
        }
        frame();  // The start pass, out of the way.
    }
    void frame() {
        clock.advance(1.0 / 60.0);
        engine.step();
    }
    engine::ManualClock clock;
    engine::Engine engine;
    std::vector<Spinner*> spinners;
};

// Items are component updates: the report's items_per_second gives ns per update as 1e9 / rate.
void perUpdate(benchmark::State& state) {
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) * state.range(0));
}

void EngineFrame(benchmark::State& state) {
    BenchWorld world(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    for (auto _ : state)
        world.frame();
    perUpdate(state);
}
BENCHMARK(EngineFrame)
    ->Args({1000, 0})
    ->Args({10000, 0})
    ->Args({10000, 10000})
    ->Unit(benchmark::kMicrosecond);

// The floor: the same components, updated by a plain loop of virtual calls and nothing else.
void VirtualCallFloor(benchmark::State& state) {
    BenchWorld world(static_cast<int>(state.range(0)), 0);
    std::vector<engine::Component*> order(world.spinners.begin(), world.spinners.end());
    for (auto _ : state) {
        for (engine::Component* c : order)
            c->update();
        benchmark::ClobberMemory();
    }
    perUpdate(state);
}
BENCHMARK(VirtualCallFloor)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

}  // namespace
