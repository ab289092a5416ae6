/*
 * Reads the standard steady and system clocks as fractional seconds; only the steady one is
 * unaffected by wall-clock adjustments.
 */
#include "platform/engine/core/clock.h"

#include <chrono>

namespace engine {

double SystemClock::seconds() const {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

double SystemClock::utcSeconds() const {
    using namespace std::chrono;
    return duration<double>(system_clock::now().time_since_epoch()).count();
}

}  // namespace engine
