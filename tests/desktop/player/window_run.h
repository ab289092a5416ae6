#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "desktop/render/rgba_image.h"

namespace desktoptest {

// One run of the real busgame binary in a window on a virtual display of its own, with the test
// scenes, fixed frames and silent audio.
struct WindowRun {
    int status = -1;
    std::string output;  // stdout and stderr together.

    static WindowRun play(const std::vector<std::string>& flags, bool withDisplay = true);
    // A run that saves a screenshot after `seconds`; the image, or nullopt (the run's output is in
    // `run`).
    static std::optional<desktop::RgbaImage> screenshot(const std::vector<std::string>& flags, double seconds,
                                                        WindowRun* run = nullptr);
    bool says(const std::string& text) const { return output.find(text) != std::string::npos; }
};

struct Rgb {
    int r, g, b;
};

Rgb pixel(const desktop::RgbaImage& image, int x, int y);
int distance(Rgb a, Rgb b);

}  // namespace desktoptest
