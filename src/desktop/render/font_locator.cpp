/*
 * Looks for the font file by name in a list of fixed and XDG folders. A cheap pass tries the file
 * directly in each folder, and only if that fails does a second pass walk the trees below them, so
 * the usual case touches few files.
 */
#include "desktop/render/font_locator.h"

#include <cstdlib>
#include <string_view>

namespace desktop {

namespace fs = std::filesystem;

std::vector<fs::path> FontLocator::searchFolders() {
    std::vector<fs::path> folders = {"/usr/share/fonts/truetype/dejavu", "/usr/share/fonts/dejavu",
                                     "/usr/share/fonts/TTF", "/usr/local/share/fonts"};
    const char* dataDirs = std::getenv("XDG_DATA_DIRS");
    // An unset variable and an empty one both fall back to the default pair.
    std::string_view list = dataDirs && *dataDirs ? dataDirs : "/usr/local/share:/usr/share";
    while (!list.empty()) {
        auto colon = list.find(':');
        std::string_view dir = list.substr(0, colon);
        if (!dir.empty()) folders.push_back(fs::path(dir) / "fonts");
        // Empty entries are skipped: "/a::/b" adds /a/fonts and /b/fonts. After the last entry
        // there is no colon, and the emptied list ends the loop.
        list = colon == std::string_view::npos ? std::string_view() : list.substr(colon + 1);
    }
    return folders;
}

std::optional<fs::path> FontLocator::find() {
    std::error_code ec;
    for (const fs::path& folder : searchFolders()) {
        fs::path direct = folder / kFileName;
        // With the error code passed, a folder that does not exist simply gives false instead of
        // throwing.
        if (fs::is_regular_file(direct, ec)) return direct;
    }
    // Some systems file fonts one folder further down, by family.
    for (const fs::path& folder : searchFolders()) {
        if (!fs::is_directory(folder, ec)) continue;
        for (auto it =
                 fs::recursive_directory_iterator(folder, fs::directory_options::skip_permission_denied, ec);
             it != fs::recursive_directory_iterator(); it.increment(ec)) {
            if (ec) break;
            // Entries directly in the folder have depth 0, so a font is found up to four folders
            // down. The call holds for the current entry only and is repeated for each.
            if (it.depth() > 3) it.disable_recursion_pending();
            if (it->path().filename() == kFileName) return it->path();
        }
    }
    return std::nullopt;
}

std::string FontLocator::missingMessage() {
    return std::string("the font ") + kFileName +
           " was not found in /usr/share/fonts or the XDG data folders; install fonts-dejavu-core";
}

}  // namespace desktop
