#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>

namespace engine {

struct ParsedScene;

// Parsed scene files kept for their next load while the file is unchanged: the level scene is loaded
// again for every level and every restart, and parsing its file is most of the cost of a load.
class ParsedSceneCache {
  public:
    // When and how large the file was last written; nullopt when it cannot be read.
    struct Stamp {
        std::filesystem::file_time_type written;
        std::uintmax_t size = 0;
        bool operator==(const Stamp&) const = default;
    };
    static std::optional<Stamp> stampOf(const std::filesystem::path& file);

    std::shared_ptr<const ParsedScene> find(const std::filesystem::path& file, const Stamp& stamp) const;
    void store(const std::filesystem::path& file, const Stamp& stamp,
               std::shared_ptr<const ParsedScene> scene);
    void clear() { entries_.clear(); }

  private:
    struct Entry {
        Stamp stamp;
        std::shared_ptr<const ParsedScene> scene;
    };
    std::map<std::filesystem::path, Entry> entries_;
};

}  // namespace engine
