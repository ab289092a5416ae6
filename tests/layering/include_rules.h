#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace layering {

// One folder of src/ as the build sees it: which folders its files may include from, and which outside
// libraries' headers they may name. The table mirrors the libraries' links in the CMake files: a change
// to one is a change to the other.
struct FolderRule {
    std::string folder;                        // relative to src/, e.g. "platform/engine/core"
    std::vector<std::string> mayInclude;       // folders (or folder prefixes ending in '/')
    std::vector<std::string> mayUseLibraries;  // names from the library table
};

// An outside library and the header paths that belong to it.
struct Library {
    std::string name;
    std::vector<std::string> headerPrefixes;  // "SDL", "bt", "nlohmann/", ...
};

struct Violation {
    std::string file;  // relative to src/
    int line = 0;
    std::string include;
    std::string reason;

    std::string text() const;  // "file:line: #include X: reason"
};

class IncludeRules {
  public:
    IncludeRules(std::vector<FolderRule> folders, std::vector<Library> libraries);

    // The game's own table.
    static IncludeRules project();

    // Every file under `sourceRoot` (the src/ folder) with a .h or .cpp name.
    std::vector<Violation> checkTree(const std::filesystem::path& sourceRoot) const;
    // One file's text, as if it lay at `file` under src/; `exists` tells whether a quoted include names a
    // file of the tree.
    template <class Exists>
    std::vector<Violation> checkText(std::string_view file, std::string_view text, Exists&& exists) const;

  private:
    const FolderRule* ruleFor(std::string_view path) const;
    const Library* libraryOf(std::string_view header) const;
    void checkQuoted(const FolderRule& rule, std::string_view include, bool exists,
                     std::vector<std::string>& reasons) const;
    void checkAngled(const FolderRule& rule, std::string_view include,
                     std::vector<std::string>& reasons) const;
    std::vector<Violation> checkLines(std::string_view file, std::string_view text,
                                      const std::function<bool(std::string_view)>& exists) const;

    std::vector<FolderRule> folders_;
    std::vector<Library> libraries_;
};

template <class Exists>
std::vector<Violation> IncludeRules::checkText(std::string_view file, std::string_view text,
                                               Exists&& exists) const {
    return checkLines(file, text, std::function<bool(std::string_view)>(std::forward<Exists>(exists)));
}

}  // namespace layering
