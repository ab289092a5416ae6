/*
 * Checks the #include lines of a source tree against a table that says, for each folder, which
 * other folders it may include from and which outside libraries it may use. The folder of a file
 * picks its rule; quoted includes are then judged by the folder of their target, angled ones by
 * the library that their prefix belongs to. What breaks a rule is collected as a Violation, so one
 * run reports everything. Only the tree walk reads the disk; the line check gets text and a
 * callback that tells whether a header exists.
 */
#include "layering/include_rules.h"

#include <algorithm>
#include <fstream>
#include <sstream>

namespace layering {

namespace {

// Gives "platform/engine/ui" for "platform/engine/ui/text.h" and an empty view for a bare file
// name. The result points into path and must not outlive its characters.
std::string_view folderOf(std::string_view path) {
    const auto slash = path.rfind('/');
    return slash == std::string_view::npos ? std::string_view() : path.substr(0, slash);
}

// An entry with a final slash covers the folder and everything below it, one without it that
// folder alone: "app/" allows "app" and "app/host", "app" only itself. The slash is part of the
// comparison, so "app/" does not let in "apple".
bool allows(const std::string& entry, std::string_view folder) {
    if (entry.ends_with('/')) return folder.starts_with(entry) || folder == entry.substr(0, entry.size() - 1);
    return folder == entry;
}

// The path is a view into the parsed line, without its quotes or angle brackets.
struct IncludeLine {
    bool angled = false;
    std::string_view path;
};

// `#include "x"` or `#include <x>` at the start of a line (after blanks), nothing else.
bool parseInclude(std::string_view line, IncludeLine& out) {
    std::size_t i = line.find_first_not_of(" \t");
    if (i == std::string_view::npos || line[i] != '#') return false;
    i = line.find_first_not_of(" \t", i + 1);
    // substr stops at the end of the line, so a short directive such as #if simply compares
    // unequal.
    if (i == std::string_view::npos || line.substr(i, 7) != "include") return false;
    i = line.find_first_not_of(" \t", i + 7);
    if (i == std::string_view::npos) return false;
    const char open = line[i];
    const char close = open == '<' ? '>' : '"';
    if (open != '<' && open != '"') return false;
    // Text after the closing sign is ignored, so a trailing comment or carriage return does no
    // harm.
    const auto end = line.find(close, i + 1);
    if (end == std::string_view::npos) return false;
    // For #include "a/b.h" the opening quote is at 9 and the closing one at 15, which leaves 15 -
    // 9 - 1 = 5 characters from position 10.
    out = {open == '<', line.substr(i + 1, end - i - 1)};
    return true;
}

}  // namespace

// Reads like "level/a.cpp:12: #include <SDL.h>: level may not use SDL"; the include already
// carries its own quotes or brackets.
std::string Violation::text() const {
    return file + ":" + std::to_string(line) + ": #include " + include + ": " + reason;
}

IncludeRules::IncludeRules(std::vector<FolderRule> folders, std::vector<Library> libraries)
    : folders_(std::move(folders)), libraries_(std::move(libraries)) {}

// The folder must match exactly. A subfolder does not inherit the rule of its parent, so a new one
// needs its own row in the table.
const FolderRule* IncludeRules::ruleFor(std::string_view path) const {
    const std::string_view folder = folderOf(path);
    for (const FolderRule& rule : folders_)
        if (rule.folder == folder) return &rule;
    return nullptr;
}

// The first matching prefix in table order wins. Prefixes are plain text, not folders: "SDL_" also
// takes in "SDL_image.h".
const Library* IncludeRules::libraryOf(std::string_view header) const {
    for (const Library& library : libraries_)
        for (const std::string& prefix : library.headerPrefixes)
            if (header.starts_with(prefix)) return &library;
    return nullptr;
}

void IncludeRules::checkQuoted(const FolderRule& rule, std::string_view include, bool exists,
                               std::vector<std::string>& reasons) const {
    // A target that does not exist ends the check here, since the folder in its name would mean
    // nothing.
    if (!exists) {
        reasons.push_back("names no file under src/ (includes are written from src/)");
        return;
    }
    const std::string_view target = folderOf(include);
    // A folder may include from itself without listing itself in mayInclude.
    if (target == rule.folder) return;
    const bool allowed = std::any_of(rule.mayInclude.begin(), rule.mayInclude.end(),
                                     [&](const std::string& entry) { return allows(entry, target); });
    if (!allowed) reasons.push_back(rule.folder + " may not include from " + std::string(target));
}

void IncludeRules::checkAngled(const FolderRule& rule, std::string_view include,
                               std::vector<std::string>& reasons) const {
    const Library* library = libraryOf(include);
    if (!library) return;  // the standard library and the system's own headers
    // Permission is given by name to each folder and is not passed on to the folders that include
    // from it.
    const auto& may = rule.mayUseLibraries;
    if (std::find(may.begin(), may.end(), library->name) == may.end())
        reasons.push_back(rule.folder + " may not use " + library->name);
}

std::vector<Violation> IncludeRules::checkLines(std::string_view file, std::string_view text,
                                                const std::function<bool(std::string_view)>& exists) const {
    std::vector<Violation> found;
    const FolderRule* rule = ruleFor(file);
    if (!rule) {
        found.push_back({std::string(file), 0, "", "lies in a folder that the layering table does not know"});
        return found;
    }
    int number = 0;
    std::size_t start = 0;
    // The <= lets the piece after the last newline be read too. When no newline is left, end is
    // cut to the text's size and start moves past it: "a\nb" (size 3) gives the ranges 0-1 and
    // 2-3, then start is 4 and the loop ends.
    while (start <= text.size()) {
        const auto end = std::min(text.find('\n', start), text.size());
        const std::string_view line = text.substr(start, end - start);
        ++number;
        IncludeLine include;
        if (parseInclude(line, include)) {
            std::vector<std::string> reasons;
            if (include.angled)
                checkAngled(*rule, include.path, reasons);
            else
                checkQuoted(*rule, include.path, exists(include.path), reasons);
            // parseInclude strips the quotes or brackets, so they are put back for the message.
            const char open = include.angled ? '<' : '"';
            const char close = include.angled ? '>' : '"';
            for (std::string& reason : reasons)
                found.push_back(
                    {std::string(file), number, open + std::string(include.path) + close, std::move(reason)});
        }
        start = end + 1;
    }
    return found;
}

std::vector<Violation> IncludeRules::checkTree(const std::filesystem::path& sourceRoot) const {
    namespace fs = std::filesystem;
    std::vector<fs::path> files;
    for (const auto& entry : fs::recursive_directory_iterator(sourceRoot)) {
        const auto extension = entry.path().extension();
        if (entry.is_regular_file() && (extension == ".h" || extension == ".cpp"))
            files.push_back(entry.path());
    }
    // The directory iterator promises no order; sorting gives the same report on each run.
    std::sort(files.begin(), files.end());
    std::vector<Violation> found;
    for (const fs::path& path : files) {
        std::ifstream in(path, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        // Relative to the root and with forward slashes on any platform, the way the table writes
        // its folders.
        const std::string relative = path.lexically_relative(sourceRoot).generic_string();
        // Quoted includes are looked up from the source root, not from the folder of the file that
        // contains them.
        auto exists = [&](std::string_view include) { return fs::is_regular_file(sourceRoot / include); };
        auto more = checkText(relative, text.str(), exists);
        found.insert(found.end(), more.begin(), more.end());
    }
    return found;
}

// A row holds the folder, the folders it may include from and the libraries it may use. A new
// folder or library becomes known to the check by being entered here.
IncludeRules IncludeRules::project() {
    // Engine folders, bottom up. The store knows nothing of the engine; the engine owns it.
    const std::string prefs = "platform/engine/prefs", core = "platform/engine/core",
                      scene = "platform/engine/scene", physics = "platform/engine/physics",
                      ui = "platform/engine/ui", audio = "platform/engine/audio",
                      render = "platform/engine/render", animation = "platform/engine/animation";
    // Permissions are not transitive, so these lists name each lower folder: ui needs core and
    // prefs beside scene.
    const std::vector<std::string> belowScene = {core, prefs};
    const std::vector<std::string> belowComponents = {scene, core, prefs};
    // Takes base by value, so the shared lists stay as they are and only the returned copy grows.
    auto with = [](std::vector<std::string> base, std::initializer_list<std::string> more) {
        base.insert(base.end(), more);
        return base;
    };
    // Game code stands on the platform alone; the hosts on everything below them.
    const std::string platform = "platform/";
    // Written without a final slash, so each name allows that one folder and nothing below it.
    const std::vector<std::string> game = {"progress", "ads", "frontend", "level", "vehicle"};

    std::vector<FolderRule> folders = {
        {prefs, {}, {"SQLite"}},
        {core, {prefs}, {}},
        {scene, belowScene, {"JSON"}},
        {physics, belowComponents, {"Bullet"}},
        {ui, belowComponents, {}},
        {audio, belowComponents, {}},
        {render, belowComponents, {"glTF"}},
        {animation, with(belowComponents, {ui}), {}},
        {"platform/navigation", with(belowComponents, {physics}), {}},
        {"platform/vehicle_physics", with(belowComponents, {physics}), {"Bullet"}},
        {"platform/controls", with(belowComponents, {ui}), {}},
        {"platform/ads_sdk", belowScene, {"JSON"}},
        {"platform/analytics_sdk", belowScene, {"JSON"}},
        {"platform/java_bridge", with(belowScene, {"platform/analytics_sdk"}), {}},
        {"progress", {platform}, {}},
        {"ads", {platform, "progress"}, {}},
        {"frontend", {platform, "progress", "ads"}, {}},
        {"level", {platform, "progress", "ads", "frontend", "vehicle"}, {}},
        {"vehicle", {platform, "progress", "ads", "frontend", "level"}, {}},
        {"desktop/render", {platform}, {"SDL", "OpenGL", "PNG", "zlib"}},
        {"desktop/audio", {platform, "desktop/render"}, {"SDL"}},
        {"desktop/ui", {platform, "desktop/render"}, {"SDL", "OpenGL"}},
        {"desktop/input", {platform, "desktop/render", "desktop/ui"}, {"SDL"}},
        {"desktop/player", {platform, "desktop/"}, {"SDL", "OpenGL"}},
        {"app/host", with(game, {platform, "desktop/"}), {}},
        {"app/script", with(game, {platform, "app/host"}), {}},
        {"app/autoplay", with(game, {platform, "app/host"}), {}},
        {"app", with(game, {platform, "desktop/", "app/"}), {}},
        // The browser host stands where app/ does, on the desktop player it puts on the page.
        {"web", with(game, {platform, "desktop/", "app/"}), {"Emscripten"}},
    };
    // An angled header that matches no prefix passes unchecked, so a library must be listed here
    // before its use can be restricted.
    std::vector<Library> libraries = {
        {"SDL", {"SDL.h", "SDL_", "SDL2/"}},
        {"OpenGL", {"epoxy/", "GL/", "GLES", "EGL/"}},
        {"Bullet", {"bt", "BulletCollision/", "BulletDynamics/", "LinearMath/"}},
        {"SQLite", {"sqlite3"}},
        {"JSON", {"nlohmann/"}},
        {"PNG", {"png.h"}},
        {"zlib", {"zlib.h"}},
        {"glTF", {"tiny_gltf"}},
        {"Emscripten", {"emscripten"}},
    };
    return IncludeRules(std::move(folders), std::move(libraries));
}

}  // namespace layering
