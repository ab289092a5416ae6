#include "app/host/headless_host.h"

#include <cmath>

#include "app/host/type_registration.h"
#include "platform/engine/scene/scene_manager.h"

namespace app {

namespace {

// Frame-time sums drift; a wait of exactly N frames must not run N + 1.
constexpr double kTimeSlack = 1e-9;

}  // namespace

HeadlessHost::HeadlessHost(HostSettings settings)
    : settings_(std::move(settings)), engine_(clock_, {settings_.dataDir, settings_.seed}) {
    engine_.log().setForcedOn(settings_.verbose);
    registerAllTypes();
}

HeadlessHost::~HeadlessHost() {
    shutdown();
}

engine::SceneManager& HeadlessHost::scenes() {
    return engine_.system<engine::SceneManager>();
}

// A load must take the same frames in every run, or a script's waits would race the parser thread.
bool HeadlessHost::start(std::string* error) {
    scenes().setWaitForParsing(true);
    return scenes().setSceneList(settings_.sceneList, error) && scenes().loadSceneNow(0, error);
}

bool HeadlessHost::timeIsUp() const {
    return settings_.maxSeconds && hostSeconds_ + kTimeSlack >= *settings_.maxSeconds;
}

bool HeadlessHost::stopped() const {
    return engine_.quitRequested() || timeIsUp();
}

bool HeadlessHost::frame() {
    if (stopped()) return false;
    clock_.advance(settings_.frameTime);
    engine_.step();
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
