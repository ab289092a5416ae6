/*
 * Keeps one parsed scene per path and hands it back only while the file's write time and size
 * equal the stamp stored with it.
 */
#include "platform/engine/scene/parsed_scene_cache.h"

#include <system_error>

namespace engine {

std::optional<ParsedSceneCache::Stamp> ParsedSceneCache::stampOf(const std::filesystem::path& file) {
    std::error_code error;
    Stamp stamp{std::filesystem::last_write_time(file, error), 0};
    // The error_code overloads report a missing file here instead of throwing.
    if (error) return std::nullopt;
    stamp.size = std::filesystem::file_size(file, error);
    if (error) return std::nullopt;
    return stamp;
}

std::shared_ptr<const ParsedScene> ParsedSceneCache::find(const std::filesystem::path& file,
                                                          const Stamp& stamp) const {
    auto it = entries_.find(file);
    return it != entries_.end() && it->second.stamp == stamp ? it->second.scene : nullptr;
}

// Callers take the stamp before parsing, so a rewrite during the parse that changes it makes the
// next find miss.
void ParsedSceneCache::store(const std::filesystem::path& file, const Stamp& stamp,
                             std::shared_ptr<const ParsedScene> scene) {
    entries_[file] = {stamp, std::move(scene)};
}

}  // namespace engine
