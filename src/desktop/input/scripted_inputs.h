#pragma once

#include <SDL.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "desktop/input/scripted_input.h"

namespace desktop {

// Plays a test run's synthetic touches into SDL's event queue as mouse events, so they take the same
// road as a player's: event, window-to-canvas mapping, hit test, widget.
class ScriptedInputs {
  public:
    static constexpr int kDragSteps = 12;

    struct Point {
        float x = 0, y = 0;
    };
    // Where a press lands: the button's middle in window units, or nullopt while there is none.
    using Locate = std::function<std::optional<Point>(const std::string& button)>;

    ScriptedInputs(std::vector<ScriptedInput> inputs, Uint32 windowId);

    // Pushes what is due by `hostSeconds`; call once a frame before the events are read.
    void pushDue(double hostSeconds, const Locate& locate);
    // The presses whose button never turned up.
    std::vector<std::string> pending() const;
    // The keys whose names SDL does not know; they are never sent.
    std::vector<std::string> unknownKeys() const;

  private:
    struct Entry {
        ScriptedInput input;
        int stage = 0;  // 0: waiting; then one step a frame; -1: done.
        SDL_Keycode key = SDLK_UNKNOWN;
    };

    void step(Entry& entry, const Locate& locate, double hostSeconds);
    void push(Uint32 type, float x, float y) const;
    void pushKey(Uint32 type, SDL_Keycode key) const;

    std::vector<Entry> entries_;
    Uint32 windowId_;
};

}  // namespace desktop
