#pragma once

#include <filesystem>
#include <ostream>
#include <string>

#include "platform/engine/prefs/preferences.h"

namespace app {

const char* preferenceTypeName(engine::Preferences::ValueType type);

// Every stored key as key<TAB>int|float|text<TAB>value, sorted by key, one line each. Tabs, newlines
// and backslashes inside keys and values are written as \t, \n and \\ so each entry stays one line.
void dumpPreferences(const engine::Preferences& preferences, std::ostream& out);

// The same for the store in `dataDir`, read without writing anything: the folder is left byte for byte as
// it was, and a game playing on it meanwhile is not disturbed. A folder without a store prints nothing.
// False when the store could not be read (what could be read is printed all the same).
bool dumpStoredPreferences(const std::filesystem::path& dataDir, std::ostream& out);

}  // namespace app
