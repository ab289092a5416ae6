#pragma once

#include <memory>
#include <sstream>
#include <string>

#include "app/autoplay/driving_autopilot.h"
#include "app/script/script_commands.h"
#include "app/script/script_context.h"
#include "app/script/script_runner.h"

namespace engine {
class Engine;
class SceneObject;
}  // namespace engine

namespace web {

class WebGame;

// What a test in a browser asks of the running game, in the script language's own words, so that it
// checks the game's state rather than pixels: `expect-scene 7`, `expect-pref Level int 1`, and where a
// widget is on the page for a finger to find it. Reached from the page as Module.busProbe.
class WebProbe {
  public:
    explicit WebProbe(WebGame& game);

    // Runs script lines (expectations, presses, calls; not frames: the page's loop runs those) and
    // gives "" when they held, else the line that did not and what was found.
    std::string check(const std::string& lines);
    // The rectangle in page pixels of the widget a finger works on the object at `path`, whether it takes
    // input and whether the player sees it (inside the page, nothing on top; "why" when not), as JSON;
    // an "error" member when there is no such widget.
    std::string widget(const std::string& path);
    // The scene, the frames run, the game's time, the pause, the time scale and the commits saved, as JSON.
    std::string state();
    // Where the desktop's autopilot would take the bus now, for a test's fingers to do it on the glass:
    // the pedal ("forward", "reverse", "brake", "coast"), the wheel's wanted and present angles in
    // degrees, whether the handbrake is on, where the bus is and its speed, as JSON; "pedal" is null
    // while nothing is driven.
    std::string drive();

  private:
    std::string wheel(const engine::SceneObject& object, const std::string& path);

    WebGame& game_;
    engine::Engine& engine_;
    app::ScriptCommands commands_;
    app::ScriptRunner runner_;
    std::ostringstream out_;
    app::ScriptContext context_;
    std::unique_ptr<app::DrivingAutopilot> autopilot_;  // Made with the first level driven.
};

}  // namespace web
