#include "app/host/headless_host.h"

#include <cmath>

#include "app/host/run_statics.h"
#include "app/host/type_registration.h"
#include "platform/analytics_sdk/analytics_service.h"
#include "platform/engine/scene/scene_manager.h"

namespace app {

namespace {

// Frame-time sums drift; a wait of exactly N frames must not run N + 1.
constexpr double kTimeSlack = 1e-9;

}  // namespace

HeadlessHost::HeadlessHost(HostSettings settings) : settings_(std::move(settings)) {
    registerAllTypes();
    launch();
}

void HeadlessHost::launch() {
    engine_ =
        std::make_unique<engine::Engine>(clock_, engine::EngineOptions{settings_.dataDir, settings_.seed});
    engine_->log().setForcedOn(settings_.verbose);
    engine_->log().setSink(logSink_);
    engine_->log().setTap(logTap_);
}

void HeadlessHost::setLogSink(engine::LogSink* sink) {
    logSink_ = sink;
    engine_->log().setSink(sink);
}

void HeadlessHost::setLogTap(engine::LogSink* tap) {
    logTap_ = tap;
    engine_->log().setTap(tap);
}

HeadlessHost::~HeadlessHost() {
    shutdown();
}

engine::SceneManager& HeadlessHost::scenes() {
    return engine_->system<engine::SceneManager>();
}

// A load must take the same frames in every run, or a script's waits would race the parser thread.
bool HeadlessHost::start(std::string* error) {
    scenes().setWaitForParsing(true);
    engine_->system<analytics::AnalyticsService>().setWaitForCheck(true);
    return scenes().setSceneList(settings_.sceneList, error) && scenes().loadSceneNow(0, error);
}

bool HeadlessHost::relaunch(std::string* error) {
    // The old engine goes first: its threads and files are closed before the new one opens them.
    engine_->setApplicationPaused(true);
    engine_->shutdown();
    engine_.reset();
    resetRunWideStatics();
    launch();
    return start(error);
}

bool HeadlessHost::timeIsUp() const {
    return settings_.maxSeconds && hostSeconds_ + kTimeSlack >= *settings_.maxSeconds;
}

bool HeadlessHost::stopped() const {
    const auto* scenes = engine_->findSystem<engine::SceneManager>();
    return engine_->quitRequested() || timeIsUp() || (scenes && scenes->loadFailure());
}

const std::optional<std::string>& HeadlessHost::loadFailure() {
    return scenes().loadFailure();
}

bool HeadlessHost::frame() {
    if (stopped()) return false;
    clock_.advance(settings_.frameTime);
    engine_->step();
    hostSeconds_ += settings_.frameTime;
    ++frameCount_;
    return true;
}

int HeadlessHost::frames(int count) {
    int run = 0;
    while (run < count && frame())
        ++run;
    return run;
}

int HeadlessHost::runFor(double seconds) {
    double until = hostSeconds_ + seconds;
    int run = 0;
    while (hostSeconds_ + kTimeSlack < until && frame())
        ++run;
    return run;
}

int HeadlessHost::run() {
    int run = 0;
    while (frame())
        ++run;
    return run;
}

}  // namespace app
