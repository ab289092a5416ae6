#pragma once

namespace app {

class ScriptCommands;

// Time and the app's life: frames, wait, utc-advance, rig-random, pause, resume.
void addFrameCommands(ScriptCommands& commands);

}  // namespace app
