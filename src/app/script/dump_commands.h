#pragma once

namespace app {

class ScriptCommands;

// State printed for whoever writes a script: dump-prefs, dump-tree, dump-log.
void addDumpCommands(ScriptCommands& commands);

}  // namespace app
