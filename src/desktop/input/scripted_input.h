#pragma once

#include <filesystem>
#include <string>

namespace desktop {

// One synthetic touch of a test run, given in window units (origin top left, y down) at a time of
// host time. A click comes down and lifts a frame later; a drag comes down at the first point, slides
// to the second over some frames and stays down; a press clicks the middle of the live button of that
// object name or path, once there is one; a key goes down and comes up `hold` seconds later.
struct ScriptedInput {
    enum class Kind { Click, Drag, Press, Key };

    Kind kind = Kind::Click;
    double at = 0;
    float x = 0, y = 0;
    float toX = 0, toY = 0;
    std::string button;
    std::string key;  // A key's name as SDL spells it: "Escape", "Up", "P", "Return".
    double hold = 0;
};

// A screenshot of a test run taken on the way, at this time of host time, for a walk through the screens.
struct ScriptedShot {
    std::filesystem::path file;
    double at = 0;
};

}  // namespace desktop
