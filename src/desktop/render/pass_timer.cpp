#include "desktop/render/pass_timer.h"

#include <chrono>

#include "desktop/render/gl_object.h"

namespace desktop {

namespace {

double nowMs() {
    using namespace std::chrono;
    return duration<double, std::milli>(steady_clock::now().time_since_epoch()).count();
}

}  // namespace

void PassTimer::begin(Pass pass) {
    if (!enabled_ || open_) return;
    // What came before is finished first, so that it is not counted to this pass.
    glFinish();
    pass_ = pass;
    started_ = nowMs();
    open_ = true;
}

void PassTimer::end() {
    if (!open_) return;
    glFinish();
    frame_[pass_] += nowMs() - started_;
    open_ = false;
    timedThisFrame_ = true;
}

void PassTimer::endFrame() {
    end();
    if (!timedThisFrame_) return;
    for (std::size_t p = 0; p < kPasses; ++p) {
        last_[p] = frame_[p];
        total_[p] += frame_[p];
        frame_[p] = 0;
    }
    ++frames_;
    timedThisFrame_ = false;
}

}  // namespace desktop
