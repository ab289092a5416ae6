#include "app/script/script_context.h"

#include "app/host/headless_host.h"

namespace app {

ScriptContext::ScriptContext(HeadlessHost& host, std::ostream& out) : host_(host), out_(out) {
    engine().log().setTap(&log_);
}

ScriptContext::~ScriptContext() {
    engine().log().setTap(nullptr);
}

engine::Engine& ScriptContext::engine() {
    return host_.engine();
}

std::size_t& ScriptContext::mark(std::string_view record) {
    auto it = marks_.find(record);
    if (it == marks_.end()) it = marks_.emplace(std::string(record), 0).first;
    return it->second;
}

}  // namespace app
