/*
 * Joins a frame watchdog to the engine and to the bridge's static calls. The create call builds
 * the watchdog, start runs its thread, and frame and pause events are passed on to it. On a stall,
 * the handler made by reporter() writes the report file from the watchdog thread and queues the
 * log lines for the main thread. Stopping keeps the watchdog, so start can run it again without
 * another create.
 */
#include "platform/java_bridge/anr_supervisor.h"

#include <cstdio>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/analytics_sdk/utc_timestamp.h"
#include "platform/engine/core/clock.h"
#include "platform/engine/core/engine.h"

namespace javabridge {

namespace {

AnrSupervisor::Settings realTime() {
    // The system clock has no state, so the watchdog thread may read it while the main thread does too.
    const engine::SystemClock clock;
    AnrSupervisor::Settings settings;
    settings.watchdog.now = [clock] { return clock.seconds(); };
    settings.watchdog.stallSeconds = AnrSupervisor::kStallSeconds;
    settings.utcNow = [clock] { return clock.utcSeconds(); };
    return settings;
}

std::string stallLine(double stalledFor, std::int64_t frame) {
    char text[160];
    std::snprintf(text, sizeof text,
                  "%s: the main thread has completed no frame for %.1f s (last frame %lld)",
                  AnrSupervisor::kClassName, stalledFor, static_cast<long long>(frame));
    return text;
}

}  // namespace

AnrSupervisor::AnrSupervisor(engine::Engine& engine) : engine_(engine), settings_(realTime()) {}

NativeClass AnrSupervisor::methods() {
    return {{"create", [this] { create(); }},
            {"start", [this] { start(); }},
            {"stop", [this] { stop(); }},
            {"generateANROnMainThreadTEST", [this] { generateANROnMainThreadTEST(); }}};
}

// A repeated create keeps the present watchdog, so settings configured after the first one do not
// reach it.
void AnrSupervisor::create() {
    if (watchdog_) return;
    watchdog_ = std::make_unique<FrameWatchdog>(settings_.watchdog, reporter());
    // Gives the new watchdog the current frame and pause state, which it would otherwise take as 0
    // and not suspended until the next event.
    watchdog_->frameCompleted(engine_.time().frameCount());
    watchdog_->setSuspended(suspended_);
}

void AnrSupervisor::start() {
    if (!watchdog_) {
        engine_.log().error(std::string(kClassName) + ".start: no watchdog to start, call create first");
        return;
    }
    watchdog_->start();
}

void AnrSupervisor::stop() {
    if (watchdog_) watchdog_->stop();
}

void AnrSupervisor::generateANROnMainThreadTEST() {
    const auto& now = settings_.watchdog.now;
    const auto nap = std::chrono::duration<double>(settings_.watchdog.pollInterval);
    // No frame completes while this loop blocks the main thread, so with the default 5 s stall and
    // 0.25 s poll a started watchdog fires after about 5.25 s at most, inside the 6 s.
    for (const double until = now() + kTestStallSeconds; now() < until;)
        std::this_thread::sleep_for(nap);
}

void AnrSupervisor::frameCompleted(std::int64_t frame) {
    if (watchdog_) watchdog_->frameCompleted(frame);
}

void AnrSupervisor::setSuspended(bool suspended) {
    // Remembered even with no watchdog, for a later create.
    suspended_ = suspended;
    if (watchdog_) watchdog_->setSuspended(suspended);
}

FrameWatchdog::StallHandler AnrSupervisor::reporter() const {
    // Runs on the watchdog thread: it owns the report file, and hands the log its lines through the
    // main-thread queue, since the log belongs to the main thread.
    std::filesystem::path file;
    if (!engine_.options().dataDir.empty()) file = engine_.options().dataDir / kReportFile;
    // The clock is copied, but queue and log are references into the engine, which must outlive
    // the watchdog.
    return [file, utcNow = settings_.utcNow, &queue = engine_.mainThread(), &log = engine_.log()](
               double stalledFor, std::int64_t frame) {
        std::vector<std::string> lines{stallLine(stalledFor, frame)};
        if (!file.empty()) {
            std::ofstream out(file, std::ios::app);
            out << analytics::utcTimestamp(utcNow()) << ' ' << lines.front() << '\n';
            // Flushed before the check, so a failed write shows up now, not at close.
            out.flush();
            if (!out) lines.push_back(std::string(kClassName) + ": cannot write \"" + file.string() + "\"");
        }
        queue.post([&log, lines] {
            for (const auto& line : lines)
                log.error(line);
        });
    };
}

}  // namespace javabridge
