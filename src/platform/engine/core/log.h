#pragma once

#include <functional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Info, Error };

// `text` with every control byte (an escape sequence, a carriage return, a NUL) written as \xHH, so that
// a line from a file cannot move the cursor, recolour or clear a terminal.
std::string escapeControls(std::string_view text);

// Where log lines go. The default writes one line each to stderr.
class LogSink {
  public:
    virtual ~LogSink() = default;
    virtual void write(LogLevel level, std::string_view line) = 0;
};

class StderrLogSink : public LogSink {
  public:
    void write(LogLevel level, std::string_view line) override;

  private:
    static constexpr std::size_t kErrorsRemembered = 1000;
    std::set<std::string, std::less<>> toldErrors_;
};

// Keeps every line, for tests and scripts that read the log back.
class CapturingLogSink : public LogSink {
  public:
    struct Line {
        LogLevel level;
        std::string text;
    };

    void write(LogLevel level, std::string_view line) override {
        lines_.push_back({level, std::string(line)});
    }
    const std::vector<Line>& lines() const { return lines_; }
    bool contains(std::string_view text) const;
    void clear() { lines_.clear(); }

  private:
    std::vector<Line> lines_;
};

// The engine's log: two levels and one switch that turns the game's lines off; failures always go out.
class Log {
  public:
    Log();

    void info(std::string_view line) { write(LogLevel::Info, line); }
    void error(std::string_view line) { write(LogLevel::Error, line); }
    void write(LogLevel level, std::string_view line);
    // A failure of the engine or a host (content that cannot be read, progress that cannot be saved): an
    // error line whatever the switch says, which is the game's, for the game's own lines.
    void failure(std::string_view line);
    // failure() as a plain function, for parts that report failures without knowing the log.
    std::function<void(std::string_view)> errorReport() {
        return [this](std::string_view line) { failure(line); };
    }

    bool enabled() const { return enabled_; }
    void setEnabled(bool enabled) { enabled_ = enabled; }
    // Keeps output on even when game code switches it off (a host flag, for reading the log).
    void setForcedOn(bool forced) { forcedOn_ = forced; }

    // Sends lines to `sink` (not owned) instead of stderr; nullptr restores stderr.
    void setSink(LogSink* sink) { sink_ = sink ? sink : &stderrSink_; }
    // A second sink that sees every line, output or switched off, for the host's script runner.
    void setTap(LogSink* tap) { tap_ = tap; }

  private:
    StderrLogSink stderrSink_;
    LogSink* sink_;
    LogSink* tap_ = nullptr;
    bool enabled_ = true;
    bool forcedOn_ = false;
};

}  // namespace engine
