/*
 * Maps class names to tables of native methods and hands out JavaClass handles on them. The
 * supervisor's table is registered at construction, and each frame end passes the frame count on
 * to it.
 */
#include "platform/java_bridge/java_bridge.h"

#include "platform/engine/core/engine.h"

namespace javabridge {

JavaBridge::JavaBridge(engine::Engine& engine)
    : EngineSystem(engine::SystemSlot::JavaBridge), engine_(engine), anr_(engine) {
    registerNativeClass(AnrSupervisor::kClassName, anr_.methods());
}

JavaClass JavaBridge::findClass(std::string_view name) const {
    const auto found = classes_.find(name);
    // The handle gets a pointer into the map, whose nodes stay put when other classes are added.
    return JavaClass(std::string(name), found == classes_.end() ? nullptr : &found->second, engine_.log());
}

void JavaBridge::registerNativeClass(std::string name, NativeClass methods) {
    classes_.insert_or_assign(std::move(name), std::move(methods));
}

void JavaBridge::onFrameEnd() {
    anr_.frameCompleted(engine_.time().frameCount());
}

}  // namespace javabridge
