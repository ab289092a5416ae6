#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>

namespace engine {
class Log;
}

namespace javabridge {

// A class whose static methods are implemented on this side of the bridge, by method name.
using NativeClass = std::map<std::string, std::function<void()>, std::less<>>;

// A handle on a class by name, as the game holds it. A class or method that does not exist makes a
// call do nothing but log one error line, as a missing Java method would on a phone.
class JavaClass {
  public:
    JavaClass(std::string name, const NativeClass* native, engine::Log& log)
        : name_(std::move(name)), native_(native), log_(&log) {}

    const std::string& name() const { return name_; }
    bool found() const { return native_ != nullptr; }

    // A static method without arguments, whose result nobody uses.
    void callStatic(std::string_view method) const;

  private:
    std::string name_;
    const NativeClass* native_;
    engine::Log* log_;
};

}  // namespace javabridge
