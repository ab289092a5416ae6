#pragma once

namespace engine {

// Where a call was written, made as a default argument (`CallSite where = {}`) so that it names the
// caller. Our own rather than std::source_location, which clang 14 (the fuzzing build) cannot provide
// with this standard library.
struct CallSite {
    constexpr CallSite(const char* fileName = __builtin_FILE(), unsigned lineNumber = __builtin_LINE(),
                       const char* functionName = __builtin_FUNCTION())
        : file(fileName), line(lineNumber), function(functionName) {}

    const char* file;
    unsigned line;
    const char* function;
};

}  // namespace engine
