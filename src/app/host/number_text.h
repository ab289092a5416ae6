#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace app {

// Numbers written by people on a command line or in a script: the whole text must be the number.
std::optional<int> parseInt(std::string_view text);
std::optional<std::uint64_t> parseUnsigned(std::string_view text);
// Finite values only: an infinite frame time or wait is never what was meant.
std::optional<double> parseReal(std::string_view text);
std::optional<bool> parseBool(std::string_view text);  // "true" or "false"

}  // namespace app

namespace app {

// Whether two texts say the same, reading every number in them as a number within `tolerance`:
// "1 2.0001 3" matches "1 2 3" at 1e-3, and so do "[0.5, 1]" and "[0.5001, 1]".
bool sameWithTolerance(std::string_view expected, std::string_view found, double tolerance);

}  // namespace app
