#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// Reading data from outside the program (content, settings, scripts), where a file may be anything a
// player or a bad copy left there.
class DataFile {
  public:
    // Far above anything the game ships, far below what would exhaust memory.
    static constexpr std::size_t kContentLimit = 64u << 20;
    static constexpr std::size_t kSettingsLimit = 1u << 20;
    // Deep enough for every file we write; shallow enough that no walk over the tree can run out of stack.
    static constexpr int kNestingLimit = 256;

    // The whole of `file` when it is a regular file of at most `maxBytes`; otherwise nullopt, and `error`
    // says why in a few words ("is not a regular file", "is larger than 1 MiB", the system's reason). A
    // pipe or a device behind the name is never read from, so it can neither block nor run on forever.
    static std::optional<std::string> read(const std::filesystem::path& file, std::size_t maxBytes,
                                           std::string* error);

    // Whether JSON text opens arrays and objects at most `limit` deep, counted outside strings. Checked
    // before parsing, so that nothing recursive ever sees a deeper tree.
    static bool nestingWithin(std::string_view json, int limit = kNestingLimit);
};

}  // namespace engine
