/*
 * Reads the scene list into paths whose position is the scene's index. Everything is gathered in
 * locals and moved into the members only at the end, so a failed load leaves the previous list as
 * it was.
 */
#include "platform/engine/scene/scene_list.h"

#include <sstream>

#include "platform/engine/core/data_file.h"

namespace engine {

bool SceneList::load(const std::filesystem::path& listFile, std::string* error) {
    std::string why;
    const auto text = DataFile::read(listFile, DataFile::kSettingsLimit, &why);
    if (!text) {
        *error = listFile.string() + ": cannot be read (" + why + ")";
        return false;
    }
    std::istringstream in(*text);
    std::vector<std::filesystem::path> files;
    std::filesystem::path folder = listFile.parent_path();
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        // With CRLF line ends getline leaves the '\r', which would otherwise become part of the
        // path.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty()) {
            // A blank line would shift every later index: refuse it rather than guess.
            *error = listFile.string() + ": line " + std::to_string(number + 1) + " is empty";
            return false;
        }
        std::filesystem::path path(line);
        // Normalised by text alone, without touching the disk: "../a.json" in a list under
        // "data/lists" becomes "data/a.json".
        files.push_back(path.is_absolute() ? path : (folder / path).lexically_normal());
        ++number;
    }
    if (files.empty()) {
        *error = listFile.string() + ": lists no scene";
        return false;
    }
    files_ = std::move(files);
    folder_ = folder;
    return true;
}

}  // namespace engine
