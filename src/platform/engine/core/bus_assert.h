#pragma once

// The project's assertion. On in debug builds and in the sanitizer builds (BUS_ASSERTS), which CI runs
// with NDEBUG set, the way the main-thread check is; a release build neither evaluates the condition nor
// pays for it. A failure writes one line naming the condition and its place, and aborts.
#if defined(BUS_ASSERTS) || !defined(NDEBUG)
#define BUS_ASSERT(condition) \
    ((condition) ? static_cast<void>(0) : ::engine::assertionFailed(#condition, __FILE__, __LINE__))
#else
#define BUS_ASSERT(condition) static_cast<void>(0)
#endif

namespace engine {

[[noreturn]] void assertionFailed(const char* condition, const char* file, int line);

}  // namespace engine
