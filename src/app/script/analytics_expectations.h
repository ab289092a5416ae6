#pragma once

namespace app {

class ScriptCommands;

// Analytics events sent since the last check: expect-event, expect-no-event.
void addAnalyticsExpectations(ScriptCommands& commands);

}  // namespace app
