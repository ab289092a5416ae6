/*
 * Compares the progress preferences with the values last printed and writes the differences as one
 * line. While changes are pending nothing is compared, so several frames' changes can share one
 * later line.
 */
#include "app/host/commit_report.h"

#include <string_view>

#include "platform/engine/prefs/preferences.h"

namespace app {

namespace {

bool numberedKey(const std::string& key, std::string_view word) {
    // At least one digit and nothing else must follow the word: "Medal 3" passes, "Medal " and
    // "Medal 3x" do not.
    if (key.size() <= word.size() || key.compare(0, word.size(), word) != 0) return false;
    return key.find_first_not_of("0123456789", word.size()) == std::string::npos;
}

}  // namespace

bool CommitReport::isProgressKey(const std::string& key) {
    return key == "Level" || key == "TotalCoinsEarned" || numberedKey(key, "Medal ") ||
           numberedKey(key, "Time ") || numberedKey(key, "UnlockedPlayer");
}

void CommitReport::afterFrame(const engine::Preferences& prefs) {
    if (prefs.hasPendingChanges()) return;
    std::string line;
    for (const auto& entry : prefs.entries()) {
        if (!isProgressKey(entry.key)) continue;
        auto [it, added] = last_.try_emplace(entry.key, entry.value);
        // A key seen for the first time is printed although try_emplace has just stored this same
        // value.
        if (!added && it->second == entry.value) continue;
        it->second = entry.value;
        line += ' ' + entry.key + '=' + entry.value;
    }
    if (!line.empty()) out_ << "committed:" << line << std::endl;
}

}  // namespace app
