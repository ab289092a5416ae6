#pragma once

namespace app {

class ScriptCommands;

// What happened since the last check: expect-log, expect-no-log, expect-sound.
void addRecordExpectations(ScriptCommands& commands);

}  // namespace app
