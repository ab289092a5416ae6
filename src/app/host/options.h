#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "app/host/window_options.h"

namespace app {

// What the command line asks of busgame.
class Options {
  public:
    enum class Mode { Play, Headless, DumpPrefs, Help, HelpScript, Version };

    // Reads an environment variable; nullopt when it is not set.
    using Environment = std::function<std::optional<std::string>(std::string_view)>;

    struct Defaults {
        std::filesystem::path contentDir;  // Where the scene list is looked for without --scenes.
        Environment environment;
    };

    struct Parsed;

    // `args` excludes the program name.
    static Parsed parse(std::span<const std::string_view> args, const Defaults& defaults);
    static Environment processEnvironment();
    static const char* usage();

    Mode mode = Mode::Play;
    double frameTime = 1.0 / 60.0;
    std::uint64_t seed = 1;
    std::filesystem::path dataDir;
    std::filesystem::path scenes;
    std::optional<double> maxSeconds;  // Without it a plain run goes on until the game quits.
    std::filesystem::path script;
    bool verbose = false;
    bool autoplay = false;       // Headless, the game played through its own controls.
    bool reportCommits = false;  // Autoplay prints the progress each frame's commit saved.
    bool monkey = false;         // Autoplay with random presses, pedals, ad answers and pauses mixed in.
    std::optional<int> levels;   // Autoplay that stops after this many levels played, replaying the career.
    WindowOptions window;
};

struct Options::Parsed {
    Options options;
    std::string error;  // One line naming the bad argument; empty when parsing succeeded.

    bool ok() const { return error.empty(); }
};

}  // namespace app
