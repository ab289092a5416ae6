#include "platform/engine/core/main_thread_check.h"

#include <cstdio>
#include <cstdlib>

namespace engine {

// Straight to stderr: the game may have switched the log off, and this is the last thing the process says.
void MainThreadCheck::failed(const CallSite& where) {
    std::fprintf(stderr, "main-thread check failed: %s (%s:%u) ran off the main thread\n", where.function,
                 where.file, where.line);
    std::fflush(stderr);
    std::abort();
}

}  // namespace engine
