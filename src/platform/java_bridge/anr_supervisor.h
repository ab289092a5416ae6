#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>

#include "platform/java_bridge/frame_watchdog.h"
#include "platform/java_bridge/java_class.h"

namespace engine {
class Engine;
}

namespace javabridge {

// The desktop's native "ANRSupervisor": a watchdog that reports when the main loop has completed no
// frame for 5 s of real time, as an error line in the log and a line in a report file in the data
// directory. The report file is written at once from the watchdog thread, so a hang that never ends
// still leaves its trace; the log line arrives when the main thread runs again.
class AnrSupervisor {
  public:
    static constexpr const char* kClassName = "ANRSupervisor";
    static constexpr const char* kReportFile = "anr-report.txt";
    static constexpr double kStallSeconds = 5.0;
    static constexpr double kTestStallSeconds = 6.0;

    struct Settings {
        FrameWatchdog::Options watchdog;  // its clock also times the test stall
        std::function<double()> utcNow;   // for the report file's lines
    };

    explicit AnrSupervisor(engine::Engine& engine);

    // For the watchdog made by the next "create"; the test stall uses the new clock at once.
    void configure(Settings settings) { settings_ = std::move(settings); }
    // The static methods as the bridge calls them.
    NativeClass methods();

    void create();
    void start();
    void stop();
    // Blocks the calling (main) thread for 6 s of the watchdog's clock, long enough for it to fire.
    void generateANROnMainThreadTEST();

    void frameCompleted(std::int64_t frame);
    void setSuspended(bool suspended);
    FrameWatchdog* watchdog() { return watchdog_.get(); }

  private:
    FrameWatchdog::StallHandler reporter() const;

    engine::Engine& engine_;
    Settings settings_;
    bool suspended_ = false;
    std::unique_ptr<FrameWatchdog> watchdog_;
};

}  // namespace javabridge
