// What one headless frame of the level scene costs (every component, physics and traffic) with the
// scene's own 12 traffic vehicles and with copies of them up to 200, 1,000 and 2,000 (each dozen in a
// copy of the town, see kTownsPerRow), while the autopilot drives the first career level. Prints the median
// and the 99th percentile per traffic count; the counts are played side by side, taking turns (see
// measure). Usage: bench_level_frame_bench [FRAMES [TRAFFIC...]]   (default
// 1200 measured frames for 12, 200, 1000 and 2000 vehicles; naming the counts measures just those, e.g. one
// count under a profiler)
#include <sched.h>
#include <sys/wait.h>
#include <unistd.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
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

// One level under way with one traffic count: its own host, data folder and players, kept alive while
// the other counts take their turns.
class LevelRun {
  public:
    LevelRun(const json& levelFile, int traffic)
        : data_(fs::temp_directory_path() /
                ("bus_level_frame_bench_" + std::to_string(::getpid()) + "_" + std::to_string(traffic))),
          host_((fs::remove_all(data_),
                 app::HostSettings{1.0 / 60.0, 1, data_, kContent / "scenes.txt", std::nullopt, false})),
          report_(notes_) {
        figures_.traffic = traffic;
        std::string error;
        if (!host_.start(&error)) {
            figures_.error = error;
            return;
        }
        screens_.emplace(host_.engine());
        level_.emplace(host_.engine(), report_);
        driver_.emplace(host_.engine());
        // Through the menus into the first level, as a player would, then two seconds under way.
        while (notes_.str().find("started at") == std::string::npos && host_.hostSeconds() < 600 && play()) {
        }
        if (host_.scenes().activeSceneIndex() != bus::scenes::kLevel) {
            figures_.error = "no level reached";
            return;
        }
        for (int i = 0; i < 120 && play(); ++i) {
        }
        const int extra = traffic - static_cast<int>(topObject(levelFile, "Traffic")["children"].size());
        if (extra > 0 &&
            !host_.scenes().addSceneText(extraTraffic(levelFile, extra), "extra traffic", &error)) {
            figures_.error = error;
            return;
        }
        for (int i = 0; i < 60 && play(); ++i) {
        }
        figures_.objects = host_.engine().world().objectCount();
    }
    LevelRun(const LevelRun&) = delete;
    LevelRun& operator=(const LevelRun&) = delete;

    bool usable() const { return figures_.error.empty() && !ended_; }

    // `warmUp` frames played unmeasured, then `frames` measured.
    void turn(int warmUp, int frames) {
        for (int i = 0; i < warmUp + frames && usable(); ++i) {
            if (host_.scenes().activeSceneIndex() != bus::scenes::kLevel) {
                ended_ = true;
                break;
            }
            // Only the measured frames go through measuredFrame, for a profiler to count them alone.
            const bool measured = i >= warmUp;
            const auto begin = std::chrono::steady_clock::now();
            if (!(measured ? measuredFrame(host_) : host_.frame())) {
                ended_ = true;
                break;
            }
            const auto end = std::chrono::steady_clock::now();
            if (measured) micros_.push_back(std::chrono::duration<double, std::micro>(end - begin).count());
            if (network().currentOverlay()) network().watchToEnd();
            level_->step(host_.hostSeconds());
            driver_->step(host_.hostSeconds());
        }
    }

    Figures figures() {
        Figures f = figures_;
        if (!f.error.empty()) return f;
        if (micros_.empty()) return f.error = "no frame measured", f;
        std::sort(micros_.begin(), micros_.end());
        f.frames = micros_.size();
        f.median = micros_[micros_.size() / 2];
        f.p99 = micros_[std::min(micros_.size() - 1, micros_.size() * 99 / 100)];
        return f;
    }

    const fs::path& dataFolder() const { return data_; }

  private:
    engine::ads::SimulatedAdNetwork& network() {
        return host_.engine().system<engine::ads::SimulatedAdNetworkSystem>().network();
    }

    bool play() {
        if (!host_.frame()) return false;
        if (network().currentOverlay()) network().watchToEnd();
        const double now = host_.hostSeconds();
        const int scene = host_.scenes().activeSceneIndex();
        if (scene != bus::scenes::kLevel) {
            screens_->step(scene, now);
        } else {
            level_->step(now);
            driver_->step(now);
        }
        return true;
    }

    fs::path data_;
    app::HeadlessHost host_;
    std::ostringstream notes_;
    app::RunReport report_;
    std::optional<app::ScreenNavigator> screens_;
    std::optional<app::LevelNavigator> level_;
    std::optional<app::DrivingAutopilot> driver_;
    Figures figures_;
    std::vector<double> micros_;
    bool ended_ = false;
};

// The parent's side of one count's process: a pipe each way, one byte a message.
struct Turns {
    pid_t pid = -1;
    int toRun = -1, fromRun = -1;
};

constexpr char kReady = 'R', kTurn = 'T', kDone = 'D', kReport = 'E';
// The measured frames of each count come in this many turns, each after a few frames left out: since the
// count's last turn, another count's frames have filled the caches.
constexpr int kRounds = 12;
constexpr int kWarmUp = 10;

bool sendByte(int fd, char byte) {
    return ::write(fd, &byte, 1) == 1;
}

char receiveByte(int fd) {
    char byte = 0;
    return ::read(fd, &byte, 1) == 1 ? byte : '\0';
}

// In the child: the level with `traffic` set up, then a turn of frames each time the parent asks, then
// its figures as one line to the parent, and out.
[[noreturn]] void serveTurns(const json& levelFile, int traffic, int frames, int fromParent, int toParent) {
    Figures f;
    fs::path folder;
    {
        LevelRun run(levelFile, traffic);
        sendByte(toParent, kReady);
        int round = 0;
        for (char asked = receiveByte(fromParent); asked == kTurn; asked = receiveByte(fromParent)) {
            run.turn(kWarmUp, frames / kRounds + (round < frames % kRounds ? 1 : 0));
            ++round;
            sendByte(toParent, kDone);
        }
        f = run.figures();
        folder = run.dataFolder();
    }
    fs::remove_all(folder);
    char line[512];
    if (f.error.empty()) {
        std::snprintf(line, sizeof line,
                      "level_frame traffic=%d frames=%zu objects=%zu median_us=%.1f p99_us=%.1f\n", f.traffic,
                      f.frames, f.objects, f.median, f.p99);
    } else {
        std::snprintf(line, sizeof line, "error traffic %d: %s\n", traffic, f.error.c_str());
    }
    [[maybe_unused]] auto written = ::write(toParent, line, std::strlen(line));
    std::_Exit(0);
}

// Each count is played in a process of its own (a host keeps run-wide state that a second host in the
// same process would share), and the counts take turns, a round of frames each, one process running at
// a time. So a quiet or a busy spell of the machine falls on all of them alike: measured one after
// another, the same 200-vehicle frame has read 98 us in one run and 160 in the next, which moved the
// 2,000-over-200 ratio more than any change measured with it.
std::vector<std::string> measure(const json& levelFile, const std::vector<int>& counts, int frames) {
    std::vector<Turns> runs;
    // A run that stopped is told nothing more: its pipe's end is gone, and writing to it must not end us.
    std::signal(SIGPIPE, SIG_IGN);
    // Every run on the one processor this one is on, so that the processor never idles between turns.
    // Left to the scheduler, a turn that woke elsewhere ran slow for longer than its frames left out:
    // the 12-car frame, whose ten last a fifth of a millisecond, read 23 us beside the 2,000-car run and
    // 15 alone; pinned, 15 in both. Unpinned, if the system says no.
    cpu_set_t here;
    CPU_ZERO(&here);
    if (const int cpu = ::sched_getcpu(); cpu >= 0) {
        CPU_SET(cpu, &here);
        if (::sched_setaffinity(0, sizeof here, &here) != 0) std::perror("sched_setaffinity");
    }
    std::fflush(nullptr);
    for (int count : counts) {
        int down[2], up[2];
        if (::pipe(down) != 0 || ::pipe(up) != 0) {
            std::perror("pipe");
            break;
        }
        const pid_t pid = ::fork();
        if (pid == 0) {
            ::close(down[1]);
            ::close(up[0]);
            for (const Turns& other : runs) {  // The parent's ends of the earlier runs' pipes.
                ::close(other.toRun);
                ::close(other.fromRun);
            }
            serveTurns(levelFile, count, frames, down[0], up[1]);
        }
        ::close(down[0]);
        ::close(up[1]);
        runs.push_back({pid, down[1], up[0]});
    }
    std::vector<bool> live(runs.size());
    for (std::size_t i = 0; i < runs.size(); ++i)
        live[i] = runs[i].pid > 0 && receiveByte(runs[i].fromRun) == kReady;
    for (int round = 0; round < kRounds; ++round) {
        for (std::size_t i = 0; i < runs.size(); ++i) {
            if (live[i]) live[i] = sendByte(runs[i].toRun, kTurn) && receiveByte(runs[i].fromRun) == kDone;
        }
    }
    std::vector<std::string> lines;
    for (std::size_t i = 0; i < counts.size(); ++i) {
        if (i >= runs.size()) {
            lines.push_back("error traffic " + std::to_string(counts[i]) + ": no process to play it in\n");
            continue;
        }
        sendByte(runs[i].toRun, kReport);
        ::close(runs[i].toRun);
        std::string text;
        char buffer[256];
        for (ssize_t n; (n = ::read(runs[i].fromRun, buffer, sizeof buffer)) > 0;)
            text.append(buffer, static_cast<std::size_t>(n));
        ::close(runs[i].fromRun);
        if (runs[i].pid > 0) ::waitpid(runs[i].pid, nullptr, 0);
        lines.push_back(text.empty() ? "error traffic " + std::to_string(counts[i]) + ": the run stopped\n"
                                     : text);
    }
    return lines;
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
    for (const std::string& line : measure(scene, counts, frames)) {
        if (line.starts_with("error")) {
            std::fprintf(stderr, "%s", line.c_str() + 6);
            status = 1;
            continue;
        }
        std::printf("%s", line.c_str());
    }
    return status;
}
