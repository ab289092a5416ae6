// What one headless frame of the level scene costs (every component, physics and traffic) with the
// scene's own 12 traffic vehicles and with copies of them up to 200, 1,000 and 2,000, while the
// autopilot drives the first career level. Prints the median and the 99th percentile per traffic count.
// Usage: bench_level_frame_bench [FRAMES [TRAFFIC...]]   (default 1200 measured frames for 12, 200, 1000
// and 2000 vehicles; naming the counts measures just those, e.g. one count under a profiler)
#include <unistd.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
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

// The scene's traffic cars, as the level file holds them.
std::vector<json> trafficCars() {
    std::ifstream in(kContent / "scenes/07_level.json");
    json scene = json::parse(in);
    for (const json& object : scene["objects"]) {
        if (object.value("name", "") == "Traffic") return object["children"].get<std::vector<json>>();
    }
    return {};
}

// A point `fraction` of the way round a closed path.
json pointAround(const json& points, double fraction) {
    const std::size_t n = points.size();
    std::vector<double> lengths(n);
    double total = 0;
    for (std::size_t i = 0; i < n; ++i) {
        const json &a = points[i], &b = points[(i + 1) % n];
        lengths[i] =
            std::hypot(b[0].get<double>() - a[0].get<double>(), b[2].get<double>() - a[2].get<double>());
        total += lengths[i];
    }
    double along = fraction * total;
    for (std::size_t i = 0; i < n; ++i) {
        if (along <= lengths[i] || i + 1 == n) {
            const json &a = points[i], &b = points[(i + 1) % n];
            const double t = lengths[i] > 0 ? std::min(1.0, along / lengths[i]) : 0;
            json p = json::array();
            for (int axis = 0; axis < 3; ++axis)
                p.push_back(a[axis].get<double>() + t * (b[axis].get<double>() - a[axis].get<double>()));
            return p;
        }
        along -= lengths[i];
    }
    return points[0];
}

// Copies of the cars spread round each car's own loop, so they drive rather than sit inside each other.
std::string extraTraffic(const std::vector<json>& cars, int extra) {
    json objects = json::array();
    const int perCar = (extra + static_cast<int>(cars.size()) - 1) / static_cast<int>(cars.size());
    for (int k = 0; k < extra; ++k) {
        const int car = k % static_cast<int>(cars.size());
        const int copy = k / static_cast<int>(cars.size()) + 1;
        json object = cars[car];
        object["name"] = "Extra Car " + std::to_string(k);
        for (const json& component : object["components"]) {
            if (component.value("type", "") != "NavigationAgent") continue;
            object["transform"]["position"] =
                pointAround(component["fields"]["points"], static_cast<double>(copy) / (perCar + 1));
        }
        objects.push_back(object);
    }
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

Figures measure(const std::vector<json>& cars, int traffic, int frames) {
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
        const int extra = traffic - static_cast<int>(cars.size());
        if (extra > 0 && !host.scenes().addSceneText(extraTraffic(cars, extra), "extra traffic", &error))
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
    const std::vector<json> cars = trafficCars();
    if (cars.empty()) {
        std::fprintf(stderr, "no traffic in the level scene\n");
        return 1;
    }
    std::vector<int> counts{static_cast<int>(cars.size()), 200, 1000, 2000};
    if (argc > 2) counts.assign(argc - 2, 0);
    for (int i = 2; i < argc; ++i)
        counts[static_cast<std::size_t>(i - 2)] = std::atoi(argv[i]);
    int status = 0;
    for (int traffic : counts) {
        Figures f = measure(cars, traffic, frames);
        if (!f.error.empty()) {
            std::fprintf(stderr, "traffic %d: %s\n", traffic, f.error.c_str());
            status = 1;
            continue;
        }
        std::printf("level_frame traffic=%d frames=%zu objects=%zu median_us=%.1f p99_us=%.1f\n", f.traffic,
                    f.frames, f.objects, f.median, f.p99);
    }
    return status;
}
