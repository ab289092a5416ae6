#include "app/host/preference_dump.h"

#include "platform/engine/core/engine.h"

namespace app {

namespace {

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
    return "?";
}

void dumpPreferences(const engine::Preferences& preferences, std::ostream& out) {
    for (const auto& entry : preferences.entries()) {
        out << escaped(entry.key) << '\t' << preferenceTypeName(entry.type) << '\t' << escaped(entry.value)
            << '\n';
    }
}

void dumpStoredPreferences(const std::filesystem::path& dataDir, std::ostream& out) {
    std::filesystem::path file = dataDir / engine::Engine::kPreferencesFile;
    if (!std::filesystem::exists(file)) return;
    engine::Log log;
    engine::Preferences preferences(file, log.errorReport());
    dumpPreferences(preferences, out);
}

}  // namespace app
