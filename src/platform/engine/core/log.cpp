#include "platform/engine/core/log.h"

#include <cstdio>

namespace engine {

// An error that comes back every frame is told once; a reader of stderr needs it, not a thousand copies.
void StderrLogSink::write(LogLevel level, std::string_view line) {
    if (level == LogLevel::Error) {
        if (toldErrors_.contains(line)) return;
        if (toldErrors_.size() < kErrorsRemembered) toldErrors_.emplace(line);
    }
    std::fprintf(stderr, "%s%.*s\n", level == LogLevel::Error ? "error: " : "", static_cast<int>(line.size()),
                 line.data());
}

bool CapturingLogSink::contains(std::string_view text) const {
    for (const auto& l : lines_) {
        if (l.text.find(text) != std::string::npos) return true;
    }
    return false;
}

Log::Log() : sink_(&stderrSink_) {}

void Log::write(LogLevel level, std::string_view line) {
    // A tap reads the run as it happened, so it hears lines the game's switch keeps from the output.
    if (tap_) tap_->write(level, line);
    if (!enabled_ && !forcedOn_) return;
    sink_->write(level, line);
}

void Log::failure(std::string_view line) {
    if (tap_) tap_->write(LogLevel::Error, line);
    sink_->write(LogLevel::Error, line);
}

}  // namespace engine
