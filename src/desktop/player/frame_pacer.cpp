/*
 * Holds a loop to a frame rate with a stored deadline. Each wait moves that deadline on by one
 * period, sleeps most of the time left and yields through the rest. Counting from the planned
 * time, not the actual wake-up, keeps small oversleeps from adding up.
 */
#include "desktop/player/frame_pacer.h"

#include <algorithm>
#include <chrono>
#include <thread>

namespace desktop {

namespace {

double now() {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

// Sleeping is coarse; the last stretch is waited out in short yields.
constexpr double kSpinSeconds = 0.0015;

}  // namespace

double FramePacer::nextDeadline(double deadline, double current, int framesPerSecond) {
    double period = 1.0 / std::max(framesPerSecond, 1);
    double next = deadline + period;
    // At 50 frames a second a deadline of 10.00 gives 10.02: with the clock at 10.03 that stands,
    // but at 10.05 it is over a period late, so 10.05 is returned.
    return next < current - period ? current : next;
}

double FramePacer::waitForNextFrame(int framesPerSecond) {
    deadline_ = nextDeadline(deadline_, now(), framesPerSecond);
    for (double t = now(); t < deadline_; t = now()) {
        double left = deadline_ - t;
        if (left > kSpinSeconds)
            std::this_thread::sleep_for(std::chrono::duration<double>(left - kSpinSeconds));
        else
            std::this_thread::yield();
    }
    return now();
}

}  // namespace desktop
