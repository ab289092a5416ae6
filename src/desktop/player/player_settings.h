#pragma once

#include <filesystem>
#include <optional>
#include <vector>

#include "desktop/input/scripted_input.h"
#include "desktop/render/gl_window.h"

namespace desktop {

// How a windowed run goes: the window, whether it draws, its clock, and for tests a screenshot and
// synthetic touches.
struct PlayerSettings {
    GlWindow::Settings window;
    bool draw = true;
    bool passTimes = false;  // Each frame's passes timed, and their means reported at exit.
    // Set: each frame moves a test clock by this much and frames follow each other unpaced.
    std::optional<double> fixedFrameTime;
    std::optional<double> maxSeconds;  // Of host time.
    // False: the caller's loop paces the frames (a browser calls once per display refresh).
    bool selfPaced = true;
    std::filesystem::path screenshot;  // Empty: none.
    double screenshotAfter = 1;        // Seconds of host time.
    std::vector<ScriptedInput> inputs;
    // Screenshots taken on the way; the run ends after the last unless there is a `screenshot` too.
    std::vector<ScriptedShot> shots;
    int menuScene = 0;  // where the player goes back to from a scene that did not load
};

}  // namespace desktop
