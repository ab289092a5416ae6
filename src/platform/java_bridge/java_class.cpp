/*
 * Runs a static method by looking it up in the class's table and calling it at once on the
 * caller's thread; a missing class or method is logged and skipped.
 */
#include "platform/java_bridge/java_class.h"

#include "platform/engine/core/log.h"

namespace javabridge {

void JavaClass::callStatic(std::string_view method) const {
    const std::string call = name_ + "." + std::string(method);
    if (!native_) {
        log_->error("java bridge: no class \"" + name_ + "\", call " + call + " ignored");
        return;
    }
    const auto found = native_->find(method);
    if (found == native_->end()) {
        log_->error("java bridge: no static method " + call + "()");
        return;
    }
    found->second();
}

}  // namespace javabridge
