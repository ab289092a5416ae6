// What one headless frame of the level scene costs (every component, physics and traffic) with the
// scene's own 12 traffic vehicles and with copies of them up to 200, 1,000 and 2,000 (each dozen in a
// copy of the town, see kTownsPerRow), while the autopilot drives the first career level. Prints the median
// and the 99th percentile per traffic count. Usage: bench_level_frame_bench [FRAMES [TRAFFIC...]]   (default
// 1200 measured frames for 12, 200, 1000 and 2000 vehicles; naming the counts measures just those, e.g. one
// count under a profiler)
#include <unistd.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "app/autoplay/driving_autopilot.h"
#include "app/autoplay/level_navigator.h"
#include "app/autoplay/screen_navigator.h"
#include "app/host/headless_host.h"
#include "app/host/run_report.h"
#include "platform/ads_sdk/simulated_ad_network_system.h"
#include "platform/engine/scene/scene_manager.h"
#include "progress/scene_contract.h"

namespace {

namespace fs = std::filesystem;
using json = nlohmann::json;

const fs::path kContent = fs::path(BUS_SOURCE_DIR) / "content";

// The level scene as its file holds it.
json levelScene() {
    std::ifstream in(kContent / "scenes/07_level.json");
    return json::parse(in);
}

// The scene's top-level object of that name, or null.
json topObject(const json& scene, const std::string& name) {
    for (const json& object : scene["objects"]) {
        if (object.value("name", "") == name) return object;
    }
    return nullptr;
}

// The traffic grows by copies of the town rather than by packing its streets: each copy of the town's
// solid scenery, laid beside it, carries one more copy of the scene's own traffic, each car where the
// scene puts it and on its loop. So every car meets as many others and as many kerbs and walls at 2,000
// cars as at 12, and the figures show how the cost grows with the count alone. Packing the streets
// measured the crowding instead: at eight cars to a loop the cars yielding to each other at the
// crossings locked the town solid within ten seconds, 192 of 200 standing, and the frames measured
// were mostly of traffic at rest.
constexpr int kTownsPerRow = 13;
constexpr double kTownPitch = 1000;  // Metres between copies; the town's ground is 900 across.

json shifted(const json& point, double dx, double dz) {
    return json::array({point[0].get<double>() + dx, point[1], point[2].get<double>() + dz});
}

// Offset of copy `town` of the town; copy 0 is the town itself.
std::pair<double, double> townOffset(int town) {
    return {kTownPitch * (town % kTownsPerRow), kTownPitch * (town / kTownsPerRow)};
}

// The town's solid scenery alone (its colliders, none of its looks), `copies` times beside the town.
json townCopies(const json& town, int copies) {
    std::function<json(const json&)> solid = [&](const json& object) -> json {
        json out = object;
        out["components"] = json::array();
        for (const json& component : object["components"]) {
            if (component.value("type", "").ends_with("Collider")) out["components"].push_back(component);
        }
        out["children"] = json::array();
        for (const json& child : object.value("children", json::array())) {
            json kept = solid(child);
            if (!kept.is_null()) out["children"].push_back(kept);
        }
        return out["components"].empty() && out["children"].empty() ? json(nullptr) : out;
    };
    const json scenery = solid(town);
    json objects = json::array();
    for (int t = 1; t <= copies && !scenery.is_null(); ++t) {
        json copy = scenery;
        copy["name"] = "Town Copy " + std::to_string(t);
        auto [dx, dz] = townOffset(t);
        copy["transform"]["position"] = shifted(copy["transform"]["position"], dx, dz);
        objects.push_back(copy);
    }
    return objects;
}

// Cars past the scene's own: copy `k / loops + 1` of the town gets the scene's car `k % loops`, shifted
// with its loop; with the town copies they need.
std::string extraTraffic(const json& scene, int extra) {
    const auto cars = topObject(scene, "Traffic")["children"].get<std::vector<json>>();
    const int loops = static_cast<int>(cars.size());
    json objects = json::array();
    int towns = 1;
    for (int k = 0; k < extra; ++k) {
        const int town = k / loops + 1;
        towns = std::max(towns, town + 1);
        auto [dx, dz] = townOffset(town);
        json object = cars[static_cast<std::size_t>(k % loops)];
        object["name"] = "Extra Car " + std::to_string(k);
        object["transform"]["position"] = shifted(object["transform"]["position"], dx, dz);
        for (json& component : object["components"]) {
            if (component.value("type", "") != "NavigationAgent") continue;
            for (json& point : component["fields"]["points"])
                point = shifted(point, dx, dz);
        }
        objects.push_back(object);
    }
    for (json& copy : townCopies(topObject(scene, "Town"), towns - 1))
        objects.push_back(copy);
    return json{{"objects", objects}}.dump();
}

// The frames measured, apart from the ones that lead up to them, for a profiler to single out
// (callgrind --toggle-collect='*measuredFrame*').
[[gnu::noinline]] bool measuredFrame(app::HeadlessHost& host) {
    return host.frame();
}

struct Figures {
    int traffic = 0;
    std::size_t frames = 0;
    double median = 0, p99 = 0;
    std::size_t objects = 0;
    std::string error;
};

Figures measure(const json& levelFile, int traffic, int frames) {
    Figures f;
    f.traffic = traffic;
    const fs::path data = fs::temp_directory_path() / ("bus_level_frame_bench_" + std::to_string(::getpid()));
    fs::remove_all(data);
    {
        app::HeadlessHost host({1.0 / 60.0, 1, data, kContent / "scenes.txt", std::nullopt, false});
        std::string error;
        if (!host.start(&error)) return f.error = error, f;
        std::ostringstream notes;
        app::RunReport report(notes);
        app::ScreenNavigator screens(host.engine());
        app::LevelNavigator level(host.engine(), report);
        app::DrivingAutopilot driver(host.engine());
        auto& network = host.engine().system<engine::ads::SimulatedAdNetworkSystem>().network();
        auto play = [&] {
            if (!host.frame()) return false;
            if (network.currentOverlay()) network.watchToEnd();
            const double now = host.hostSeconds();
            const int scene = host.scenes().activeSceneIndex();
            if (scene != bus::scenes::kLevel) {
                screens.step(scene, now);
            } else {
                level.step(now);
                driver.step(now);
            }
            return true;
        };
        // Through the menus into the first level, as a player would, then two seconds under way.
        while (notes.str().find("started at") == std::string::npos && host.hostSeconds() < 600 && play()) {
        }
        if (host.scenes().activeSceneIndex() != bus::scenes::kLevel) return f.error = "no level reached", f;
        for (int i = 0; i < 120 && play(); ++i) {
        }
        const int extra = traffic - static_cast<int>(topObject(levelFile, "Traffic")["children"].size());
        if (extra > 0 && !host.scenes().addSceneText(extraTraffic(levelFile, extra), "extra traffic", &error))
            return f.error = error, f;
        for (int i = 0; i < 60 && play(); ++i) {
        }
        f.objects = host.engine().world().objectCount();
        std::vector<double> micros;
        micros.reserve(static_cast<std::size_t>(frames));
        for (int i = 0; i < frames; ++i) {
            if (host.scenes().activeSceneIndex() != bus::scenes::kLevel) break;
            const auto begin = std::chrono::steady_clock::now();
            if (!measuredFrame(host)) break;
            const auto end = std::chrono::steady_clock::now();
            micros.push_back(std::chrono::duration<double, std::micro>(end - begin).count());
            if (network.currentOverlay()) network.watchToEnd();
            level.step(host.hostSeconds());
            driver.step(host.hostSeconds());
        }
        if (micros.empty()) return f.error = "no frame measured", f;
        std::sort(micros.begin(), micros.end());
        f.frames = micros.size();
        f.median = micros[micros.size() / 2];
        f.p99 = micros[std::min(micros.size() - 1, micros.size() * 99 / 100)];
    }
    fs::remove_all(data);
    return f;
}

}  // namespace

int main(int argc, char** argv) {
    const int frames = argc > 1 ? std::atoi(argv[1]) : 1200;
    const json scene = levelScene();
    const json traffic = topObject(scene, "Traffic");
    if (traffic.is_null() || traffic.value("children", json::array()).empty() ||
        topObject(scene, "Town").is_null()) {
        std::fprintf(stderr, "no traffic or no town in the level scene\n");
        return 1;
    }
    std::vector<int> counts{static_cast<int>(traffic["children"].size()), 200, 1000, 2000};
    if (argc > 2) counts.assign(argc - 2, 0);
    for (int i = 2; i < argc; ++i)
        counts[static_cast<std::size_t>(i - 2)] = std::atoi(argv[i]);
    int status = 0;
    for (int count : counts) {
        Figures f = measure(scene, count, frames);
        if (!f.error.empty()) {
            std::fprintf(stderr, "traffic %d: %s\n", count, f.error.c_str());
            status = 1;
            continue;
        }
        std::printf("level_frame traffic=%d frames=%zu objects=%zu median_us=%.1f p99_us=%.1f\n", f.traffic,
                    f.frames, f.objects, f.median, f.p99);
    }
    return status;
}
