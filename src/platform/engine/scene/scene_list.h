#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace engine {

// Scene index → scene file: one path a line (index = line number from 0), absolute or relative to the
// list file's folder.
class SceneList {
  public:
    bool load(const std::filesystem::path& listFile, std::string* error);

    int count() const { return static_cast<int>(files_.size()); }
    bool contains(int index) const { return index >= 0 && index < count(); }
    const std::filesystem::path& file(int index) const { return files_.at(static_cast<std::size_t>(index)); }
    const std::filesystem::path& folder() const { return folder_; }

  private:
    std::vector<std::filesystem::path> files_;
    std::filesystem::path folder_;
};

}  // namespace engine
