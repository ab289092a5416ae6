#pragma once

#include <cstddef>
#include <map>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/core/log.h"

namespace engine {
class Engine;
}

namespace app {

class HeadlessHost;

// What script commands work on: the host, where dumps go, the log as the run wrote it, and the marks
// that "since the last check" expectations (log, sounds, events) move.
class ScriptContext {
  public:
    ScriptContext(HeadlessHost& host, std::ostream& out);
    // Over a game that another loop runs (a browser's): lines that run frames fail there.
    ScriptContext(engine::Engine& engine, std::ostream& out);
    ~ScriptContext();
    ScriptContext(const ScriptContext&) = delete;
    ScriptContext& operator=(const ScriptContext&) = delete;

    // Null when the game runs in another loop.
    HeadlessHost* host() { return host_; }
    engine::Engine& engine();
    std::ostream& out() { return out_; }

    const std::vector<engine::CapturingLogSink::Line>& logLines() const { return log_.lines(); }

    // Where the named record was at its last check: 0 until the first one.
    std::size_t& mark(std::string_view record);

    // A second launch: the host's relaunch, with the marks of the records the old engine kept (sounds,
    // events, links) back at the start. The log is the script's own and runs on across launches. Only
    // with a host.
    bool relaunch(std::string* error);

  private:
    HeadlessHost* host_;
    // The game in another loop; with a host, the host's engine, which a relaunch replaces.
    engine::Engine* ownLoop_;
    std::ostream& out_;
    engine::CapturingLogSink log_;
    std::map<std::string, std::size_t, std::less<>> marks_;
};

}  // namespace app
