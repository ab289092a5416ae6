#pragma once

#include <filesystem>
#include <string>

namespace app {

// Where the game's content (the scene list and what it names) is found without --scenes: installed beside
// the program (`<prefix>/bin/busgame` reads `<prefix>/share/busgame`), or the source tree's content
// folder when the program runs from its build.
struct ContentLocation {
    std::filesystem::path folder;
    std::string origin;  // "installed" or "source tree"; empty when neither holds a scene list

    std::string describe() const;  // the line --verbose prints
};

class ContentLocator {
  public:
    static constexpr const char* kListFile = "scenes.txt";

    ContentLocator(std::filesystem::path executable, std::filesystem::path sourceTreeContent);

    // The installed folder when it holds a scene list, else the source tree's; when neither does, the
    // source tree's folder with no origin, so that the error names the place a build looks in.
    ContentLocation locate() const;

    // The running program's own file, read from the system; empty when it cannot be told.
    static std::filesystem::path runningExecutable();

  private:
    std::filesystem::path executable_;
    std::filesystem::path sourceTreeContent_;
};

}  // namespace app
