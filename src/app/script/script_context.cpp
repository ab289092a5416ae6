#include "app/script/script_context.h"

#include "app/host/headless_host.h"

namespace app {

ScriptContext::ScriptContext(HeadlessHost& host, std::ostream& out)
    : host_(&host), engine_(host.engine()), out_(out) {
    engine().log().setTap(&log_);
}

ScriptContext::ScriptContext(engine::Engine& engine, std::ostream& out)
    : host_(nullptr), engine_(engine), out_(out) {
    engine_.log().setTap(&log_);
}

ScriptContext::~ScriptContext() {
    engine().log().setTap(nullptr);
}

engine::Engine& ScriptContext::engine() {
    return engine_;
}

std::size_t& ScriptContext::mark(std::string_view record) {
    auto it = marks_.find(record);
    if (it == marks_.end()) it = marks_.emplace(std::string(record), 0).first;
    return it->second;
}

}  // namespace app
