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

// The same for the store in `dataDir`. A folder without a store prints nothing and is left as it was.
void dumpStoredPreferences(const std::filesystem::path& dataDir, std::ostream& out);

}  // namespace app
