// What a synchronous scene load costs (read, parse, build, creation calls) for the sample scenes and,
// when it has been generated, each content scene; how long an asynchronous load of each content scene
// takes to become the active scene, in wall time and in frames, with frames paced as a window paces them;
// and what one frame's preference commit costs for 1, 10 and 100 changed keys on a real SQLite file.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <system_error>
#include <thread>

#include "app/host/type_registration.h"
#include "platform/engine/core/clock.h"
#include "platform/engine/core/engine.h"
#include "platform/engine/prefs/preferences.h"
#include "platform/engine/scene/async_scene_load.h"
#include "platform/engine/scene/scene_list.h"
#include "platform/engine/scene/scene_manager.h"

namespace {

namespace fs = std::filesystem;

const fs::path kContentScenes = fs::path(BUS_SOURCE_DIR) / "content/scenes.txt";
const fs::path kSceneLists[] = {
    fs::path(BUS_SOURCE_DIR) / "tests/e2e/sample/scenes.txt",
    fs::path(BUS_SOURCE_DIR) / "tests/e2e/sample/level_scenes.txt",
    kContentScenes,
};

// The window's pace; a load still under way after ten seconds of it has stalled.
constexpr double kFrameSeconds = 1.0 / 60.0;
constexpr int kStalledAfterFrames = 600;

// An engine with the scene list set, as the host has it before its first load.
struct LoadingEngine {
    explicit LoadingEngine(const fs::path& list) : engine(clock) {
        engine.log().setEnabled(false);
        std::string error;
        if (!scenes().setSceneList(list, &error)) throw std::runtime_error(error);
    }
    engine::SceneManager& scenes() { return engine.system<engine::SceneManager>(); }

    engine::ManualClock clock;
    engine::Engine engine;
};

// Each iteration loads into a fresh engine; making it and throwing the scene away are not timed.
void sceneLoad(benchmark::State& state, const fs::path& list, int index) {
    app::registerAllTypes();
    std::size_t objects = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto loading = std::make_unique<LoadingEngine>(list);
        state.ResumeTiming();
        std::string error;
        if (!loading->scenes().loadSceneNow(index, &error)) {
            state.SkipWithError(error.c_str());
            break;
        }
        state.PauseTiming();
        objects = loading->engine.world().objectCount();
        loading.reset();
        state.ResumeTiming();
    }
    state.counters["objects"] = static_cast<double>(objects);
}

// Frames as a window runs them: one every 1/60 s of wall time, the frame's own work included. The count
// of frames until the load is done (kStalledAfterFrames + 1 when it never was).
int pacedFramesUntilDone(LoadingEngine& loading, const engine::AsyncSceneLoad& load) {
    using Clock = std::chrono::steady_clock;
    const auto period =
        std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(kFrameSeconds));
    auto next = Clock::now();
    int frames = 0;
    while (frames <= kStalledAfterFrames) {
        loading.clock.advance(kFrameSeconds);
        loading.engine.step();
        ++frames;
        if (load.isDone()) break;
        next += period;
        std::this_thread::sleep_until(next);
    }
    return frames;
}

// From the request to the scene being the active one, the parse not waited for (as in the window).
void sceneLoadAsync(benchmark::State& state, const fs::path& list, int index) {
    app::registerAllTypes();
    int frames = 0;
    for (auto _ : state) {
        auto loading = std::make_unique<LoadingEngine>(list);
        loading->scenes().setWaitForParsing(false);
        const auto begin = std::chrono::steady_clock::now();
        auto load = loading->scenes().loadSceneAsync(index);
        frames = pacedFramesUntilDone(*loading, *load);
        state.SetIterationTime(
            std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count());
        if (!load->isDone() || load->failed()) {
            state.SkipWithError(load->isDone() ? load->error().c_str() : "the load never finished");
            break;
        }
    }
    state.counters["frames"] = frames;
}

void registerSceneLoads() {
    for (const fs::path& list : kSceneLists) {
        engine::SceneList scenes;
        std::string error;
        if (!fs::exists(list) || !scenes.load(list, &error)) continue;
        const std::string folder = list.parent_path().filename().string();
        for (int i = 0; i < scenes.count(); ++i) {
            const std::string scene = folder + "/" + scenes.file(i).filename().string();
            benchmark::RegisterBenchmark(("SceneLoad/" + scene).c_str(), sceneLoad, list, i)
                ->Unit(benchmark::kMillisecond);
            if (list != kContentScenes) continue;
            benchmark::RegisterBenchmark(("SceneLoadAsync/" + scene).c_str(), sceneLoadAsync, list, i)
                ->UseManualTime()
                ->Iterations(5)
                ->Unit(benchmark::kMillisecond);
        }
    }
}

[[maybe_unused]] const bool kSceneLoadsRegistered = (registerSceneLoads(), true);

// A store on disk in a fresh folder of its own (never one another run may hold), removed afterwards.
struct StoreOnDisk {
    StoreOnDisk() : folder(makeFolder()), prefs(folder / "preferences.sqlite", log.errorReport()) {}
    ~StoreOnDisk() { fs::remove_all(folder); }

    static fs::path makeFolder() {
        std::string name = (fs::temp_directory_path() / "bus_bench_prefs_XXXXXX").string();
        if (!::mkdtemp(name.data())) throw std::system_error(errno, std::generic_category(), name);
        return name;
    }

    fs::path folder;
    engine::Log log;
    engine::Preferences prefs;
};

// Every key gets a new value each frame, so each commit writes all of them.
void preferenceCommit(benchmark::State& state) {
    const auto changed = static_cast<int>(state.range(0));
    auto store = std::make_unique<StoreOnDisk>();
    int frame = 0;
    for (auto _ : state) {
        ++frame;
        for (int key = 0; key < changed; ++key)
            store->prefs.setInt("key" + std::to_string(key), frame);
        store->prefs.commit();
    }
    state.SetItemsProcessed(state.iterations() * changed);
}
BENCHMARK(preferenceCommit)->Arg(1)->Arg(10)->Arg(100)->Unit(benchmark::kMicrosecond);

}  // namespace
