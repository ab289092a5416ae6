#pragma once

#include "app/script/script_commands.h"

namespace app {

// Every command the script language has. A part of the game that scripts can drive adds its own
// add*Commands call here.
ScriptCommands allScriptCommands();

}  // namespace app
