#pragma once

#include <sys/types.h>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/core/engine_system.h"

namespace engine {

class Engine;

// Opens http and https links in the system browser: the link is handed to the opener program as its one
// argument, by a spawned process and never through a shell, so no text in a link can become a command.
// Reached as `engine.system<LinkOpener>()`.
class LinkOpener : public EngineSystem {
  public:
    // Record keeps the links without starting anything: the default, so that only a host that shows a
    // window ever starts a browser.
    // HandOff gives each accepted link to the host's function (a browser page opens it itself).
    enum class Mode { Record, Spawn, HandOff };
    using HandOff = std::function<bool(const std::string& url)>;
    static constexpr const char* kDefaultProgram = "xdg-open";

    explicit LinkOpener(Engine& engine) : EngineSystem(SystemSlot::LinkOpener), engine_(engine) {}
    ~LinkOpener() override;
    LinkOpener(const LinkOpener&) = delete;
    LinkOpener& operator=(const LinkOpener&) = delete;

    void setMode(Mode mode) { mode_ = mode; }
    void setHandOff(HandOff handOff) {
        handOff_ = std::move(handOff);
        mode_ = Mode::HandOff;
    }
    Mode mode() const { return mode_; }
    // Looked up on PATH unless it holds a slash.
    void setProgram(std::string program) { program_ = std::move(program); }

    // True when the link was recorded or its opener started. A refused link, or an opener that cannot be
    // started, logs one error line.
    bool open(std::string_view url);
    // Every link accepted this run, in order.
    const std::vector<std::string>& opened() const { return opened_; }

    // Why `url` may not be opened; empty when it may.
    static std::string refusal(std::string_view url);

    // Collects openers that have finished, logging those that failed.
    void onFrameEnd() override { reap(false); }
    // Until every started opener has finished.
    void waitForOpeners() { reap(true); }

  private:
    void reap(bool wait);
    bool spawn(const std::string& url);

    Engine& engine_;
    Mode mode_ = Mode::Record;
    std::string program_ = kDefaultProgram;
    HandOff handOff_;
    std::vector<std::string> opened_;
    struct Opener {
        pid_t pid;
        std::string program;
    };
    std::vector<Opener> running_;
};

}  // namespace engine
