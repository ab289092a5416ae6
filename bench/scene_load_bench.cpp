// What a synchronous scene load costs (read, parse, build, creation calls) for the sample scenes and,
// when it has been generated, each content scene; and what one frame's preference commit costs for
// 1, 10 and 100 changed keys on a real SQLite file.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>

#include "app/type_registration.h"
#include "platform/engine/clock.h"
#include "platform/engine/engine.h"
#include "platform/engine/preferences.h"
#include "platform/engine/scene_list.h"
#include "platform/engine/scene_manager.h"

namespace {

namespace fs = std::filesystem;

const fs::path kSceneLists[] = {
    fs::path(BUS_SOURCE_DIR) / "tests/e2e/sample/scenes.txt",
    fs::path(BUS_SOURCE_DIR) / "tests/e2e/sample/level_scenes.txt",
    fs::path(BUS_SOURCE_DIR) / "content/scenes.txt",
};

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

void registerSceneLoads() {
    for (const fs::path& list : kSceneLists) {
        engine::SceneList scenes;
        std::string error;
        if (!fs::exists(list) || !scenes.load(list, &error)) continue;
        const std::string folder = list.parent_path().filename().string();
        for (int i = 0; i < scenes.count(); ++i) {
            const std::string name = "SceneLoad/" + folder + "/" + scenes.file(i).filename().string();
            benchmark::RegisterBenchmark(name.c_str(), sceneLoad, list, i)->Unit(benchmark::kMillisecond);
        }
    }
}

[[maybe_unused]] const bool kSceneLoadsRegistered = (registerSceneLoads(), true);

// A store on disk in a folder of its own, removed afterwards.
struct StoreOnDisk {
    StoreOnDisk()
        : folder(fs::temp_directory_path() / ("bus_bench_prefs_" + std::to_string(::getpid()))),
          prefs(prepare(folder) / "preferences.sqlite", log) {}
    ~StoreOnDisk() { fs::remove_all(folder); }

    static const fs::path& prepare(const fs::path& folder) {
        fs::remove_all(folder);
        fs::create_directories(folder);
        return folder;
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
