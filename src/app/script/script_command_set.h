#pragma once

#include <string>

#include "app/script/script_commands.h"

namespace app {

// Every command the script language has. A part of the game that scripts can drive adds its own
// add*Commands call here.
ScriptCommands allScriptCommands();

// What --help-script prints: how a script is written, then each command with what it does.
std::string scriptLanguageHelp();

}  // namespace app
