#pragma once

namespace app {

class ScriptCommands;

// Whether the player can see and touch a widget, by the rule the layout test holds every screen to:
// expect-visible, expect-hidden.
void addVisibilityExpectations(ScriptCommands& commands);

}  // namespace app
