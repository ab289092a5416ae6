#include "platform/engine/core/log.h"

#include <cstdio>

namespace engine {

std::string escapeControls(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte >= 0x20 && byte != 0x7f) {
            out += c;
        } else {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\x%02x", byte);
            out += escaped;
        }
    }
    return out;
}

// An error that comes back every frame is told once; a reader of stderr needs it, not a thousand copies.
void StderrLogSink::write(LogLevel level, std::string_view line) {
    if (level == LogLevel::Error) {
        if (toldErrors_.contains(line)) return;
        if (toldErrors_.size() < kErrorsRemembered) toldErrors_.emplace(line);
    }
    const std::string shown = escapeControls(line);
    std::fprintf(stderr, "%s%s\n", level == LogLevel::Error ? "error: " : "", shown.c_str());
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
