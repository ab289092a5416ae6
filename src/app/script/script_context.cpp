/*
 * Connects script commands to a game driven either by a HeadlessHost or by an outside loop. Each
 * constructor sets exactly one of host_ and ownLoop_, and engine(), relaunch() and the destructor
 * choose by host_.
 */
#include "app/script/script_context.h"

#include "app/host/headless_host.h"

namespace app {

ScriptContext::ScriptContext(HeadlessHost& host, std::ostream& out)
    : host_(&host), ownLoop_(nullptr), out_(out) {
    host_->setLogTap(&log_);
}

ScriptContext::ScriptContext(engine::Engine& engine, std::ostream& out)
    : host_(nullptr), ownLoop_(&engine), out_(out) {
    ownLoop_->log().setTap(&log_);
}

// The tap points at the member log_, so it is removed before log_ goes; the host or engine must
// still exist at that point.
ScriptContext::~ScriptContext() {
    if (host_)
        host_->setLogTap(nullptr);
    else
        ownLoop_->log().setTap(nullptr);
}

engine::Engine& ScriptContext::engine() {
    // Asked from the host on each call because a relaunch replaces its engine; do not keep the
    // reference across one.
    return host_ ? host_->engine() : *ownLoop_;
}

bool ScriptContext::relaunch(std::string* error) {
    if (!host_) {
        *error = "the game runs in its own loop";
        return false;
    }
    // Copied by value, because clear() destroys the entry that mark() refers to.
    std::size_t logMark = mark("log");
    marks_.clear();
    mark("log") = logMark;
    return host_->relaunch(error);
}

std::size_t& ScriptContext::mark(std::string_view record) {
    auto it = marks_.find(record);
    if (it == marks_.end()) it = marks_.emplace(std::string(record), 0).first;
    return it->second;
}

}  // namespace app
