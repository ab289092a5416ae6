#pragma once

namespace app {

class ScriptCommands;

// Checks of objects, components and time that dump-tree alone would show: expect-enabled, expect-gone,
// expect-time-scale, expect-anim, expect-active-children.
void addObjectExpectations(ScriptCommands& commands);

}  // namespace app
