/*
 * Prints the preference store as tab-separated text for the dump mode. dumpStoredPreferences finds
 * the file, opens it read-only and hands it to dumpPreferences, which escapes each key and value
 * on the way out.
 */
#include "app/host/preference_dump.h"

#include "platform/engine/core/engine.h"

namespace app {

namespace {

// The backslash is doubled so the escapes can be undone: a real tab becomes \t, while a backslash
// followed by the letter t becomes \\t. Other characters, carriage returns included, pass through
// as they are.
std::string escaped(const std::string& text) {
    std::string out;
    for (char c : text) {
        if (c == '\\')
            out += "\\\\";
        else if (c == '\t')
            out += "\\t";
        else if (c == '\n')
            out += "\\n";
        else
            out += c;
    }
    return out;
}

}  // namespace

const char* preferenceTypeName(engine::Preferences::ValueType type) {
    switch (type) {
        case engine::Preferences::ValueType::Int:
            return "int";
        case engine::Preferences::ValueType::Float:
            return "float";
        case engine::Preferences::ValueType::Text:
            return "text";
    }
    // Reached just by a value outside the enumerators listed above.
    return "?";
}

void dumpPreferences(const engine::Preferences& preferences, std::ostream& out) {
    for (const auto& entry : preferences.entries()) {
        out << escaped(entry.key) << '\t' << preferenceTypeName(entry.type) << '\t' << escaped(entry.value)
            << '\n';
    }
}

bool dumpStoredPreferences(const std::filesystem::path& dataDir, std::ostream& out) {
    std::filesystem::path file = dataDir / engine::Engine::kPreferencesFile;
    std::error_code ec;
    // symlink_status looks at the link itself, so a link whose target is gone still counts as a
    // store and is opened below.
    if (!std::filesystem::exists(std::filesystem::symlink_status(file, ec))) return true;
    engine::Log log;
    engine::Preferences preferences(file, log.errorReport(),
                                    {.access = engine::Preferences::Access::ReadOnly});
    dumpPreferences(preferences, out);
    return preferences.readable();
}

}  // namespace app
