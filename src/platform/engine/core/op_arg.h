#pragma once

#include <string>
#include <variant>

namespace engine {

// The argument of a callable operation: none, or one int, float, bool or text.
using OpArg = std::variant<std::monostate, int, float, bool, std::string>;

enum class ArgKind { None, Int, Float, Bool, Text };

}  // namespace engine
