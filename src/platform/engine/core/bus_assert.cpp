#include "platform/engine/core/bus_assert.h"

#include <cstdio>
#include <cstdlib>

namespace engine {

// Straight to stderr: the game may have switched the log off, and this is the last thing the process says.
void assertionFailed(const char* condition, const char* file, int line) {
    std::fprintf(stderr, "assertion failed: %s (%s:%d)\n", condition, file, line);
    std::fflush(stderr);
    std::abort();
}

}  // namespace engine
