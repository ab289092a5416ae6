#pragma once

namespace app {

class ScriptCommands;

// Checks of what the game holds: expect-pref, expect-no-pref, expect-scene, expect-active,
// expect-text, expect-field.
void addStateExpectations(ScriptCommands& commands);

}  // namespace app
