#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace desktop {

// Finds the game's font, DejaVu Sans (Debian's fonts-dejavu-core), among the system's font folders.
class FontLocator {
  public:
    static constexpr const char* kFileName = "DejaVuSans.ttf";

    // The folders looked in, most likely first: the Debian path, then the XDG data folders' fonts.
    static std::vector<std::filesystem::path> searchFolders();
    static std::optional<std::filesystem::path> find();
    // One line for a player who has no such font.
    static std::string missingMessage();
};

}  // namespace desktop
