#pragma once

namespace app {

class ScriptCommands;

// Input as a finger gives it, and direct calls: press, slide, call.
void addInputCommands(ScriptCommands& commands);

}  // namespace app
