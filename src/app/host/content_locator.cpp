/*
 * Picks the content folder by testing each candidate for a scene list, the installed one first,
 * and records in origin which one matched.
 */
#include "app/host/content_locator.h"

#include <system_error>

namespace app {

namespace {

bool holdsSceneList(const std::filesystem::path& folder) {
    // With an error code, a folder that cannot be read counts as holding no list instead of
    // throwing.
    std::error_code ec;
    return !folder.empty() && std::filesystem::is_regular_file(folder / ContentLocator::kListFile, ec);
}

}  // namespace

std::string ContentLocation::describe() const {
    if (origin.empty()) return "content: no scene list found; looked in " + folder.string();
    return "content: " + folder.string() + " (" + origin + ")";
}

ContentLocator::ContentLocator(std::filesystem::path executable, std::filesystem::path sourceTreeContent)
    : executable_(std::move(executable)), sourceTreeContent_(std::move(sourceTreeContent)) {}

ContentLocation ContentLocator::locate() const {
    if (!executable_.empty()) {
        // For /opt/bin/busgame this is /opt/bin/../share/busgame, normalised to
        // /opt/share/busgame.
        const auto installed = (executable_.parent_path() / ".." / "share" / "busgame").lexically_normal();
        if (holdsSceneList(installed)) return {installed, "installed"};
    }
    if (holdsSceneList(sourceTreeContent_)) return {sourceTreeContent_, "source tree"};
    // The empty origin is what makes describe() report a failed search.
    return {sourceTreeContent_, ""};
}

std::filesystem::path ContentLocator::runningExecutable() {
    std::error_code ec;
    auto path = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? std::filesystem::path() : path;
}

}  // namespace app
