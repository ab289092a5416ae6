#include "platform/engine/main_thread_check.h"

#include <cstdio>
#include <cstdlib>

namespace engine {

// Straight to stderr: the game may have switched the log off, and this is the last thing the process says.
void MainThreadCheck::failed(const std::source_location& where) {
    std::fprintf(stderr, "main-thread check failed: %s (%s:%u) ran off the main thread\n",
                 where.function_name(), where.file_name(), static_cast<unsigned>(where.line()));
    std::fflush(stderr);
    std::abort();
}

}  // namespace engine
