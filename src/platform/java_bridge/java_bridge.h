#pragma once

#include <map>
#include <string>
#include <string_view>

#include "platform/engine/core/engine_system.h"
#include "platform/java_bridge/anr_supervisor.h"
#include "platform/java_bridge/java_class.h"

namespace engine {
class Engine;
}

namespace javabridge {

// Static calls into the app's platform side by class and method name. On the desktop that side is
// native; "ANRSupervisor" is always there. Reached as `engine.system<JavaBridge>()`.
class JavaBridge : public engine::EngineSystem {
  public:
    explicit JavaBridge(engine::Engine& engine);

    // A handle on an unknown class is still a handle: calls through it log an error and do nothing.
    JavaClass findClass(std::string_view name) const;
    void registerNativeClass(std::string name, NativeClass methods);
    AnrSupervisor& anrSupervisor() { return anr_; }

    void onFrameEnd() override;
    void onApplicationPause(bool paused) override { anr_.setSuspended(paused); }

  private:
    engine::Engine& engine_;
    AnrSupervisor anr_;
    std::map<std::string, NativeClass, std::less<>> classes_;
};

}  // namespace javabridge
