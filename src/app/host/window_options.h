#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "desktop/input/scripted_input.h"

namespace app {

// The command line's words for the windowed game: the window itself, and the test run's screenshot,
// synthetic touches and fixed frames.
struct WindowOptions {
    int width = 1280;
    int height = 720;
    bool fullscreen = false;
    bool draw = true;
    bool passTimes = false;
    bool fixedFrames = false;  // Frames of --frame-time each on a test clock, unpaced.
    std::filesystem::path screenshot;
    double after = 1;
    std::vector<desktop::ScriptedInput> inputs;
    std::vector<desktop::ScriptedShot> shots;
    std::string firstFlag;  // The first window flag given, for the message when it meets --headless.

    // Reads the flag at args[i] (and its value, moving i onto it). nullopt when it is no window flag;
    // an empty text when it was read; otherwise what is wrong with it, after the flag's name.
    std::optional<std::string> parseFlag(std::span<const std::string_view> args, std::size_t& i);
    // Checks that need every flag read; an empty text when all is well.
    std::string settle() const;
    static const char* usage();
};

}  // namespace app
