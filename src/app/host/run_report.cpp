/*
 * Collects what an autoplay run did and writes it to the stream given at construction.
 * levelStarted opens a level by clearing the revive count and noting the host time; levelCompleted
 * relies on both, so the calls must come in that order. The summary reads level and medals from
 * the preferences, not from the run's own records.
 */
#include "app/host/run_report.h"

#include <cstdio>

#include "platform/engine/prefs/preferences.h"
#include "progress/preference_keys.h"

namespace app {

namespace {

std::string seconds(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f s", value);
    return text;
}

}  // namespace

void RunReport::levelStarted(int level, double hostSeconds) {
    revives_ = 0;
    startedAt_ = hostSeconds;
    note("level " + std::to_string(level) + " started at " + seconds(hostSeconds));
}

void RunReport::levelCompleted(int level, const std::string& timeNeeded, int medals, double hostSeconds) {
    // Keyed by level: completing level 3 a second time replaces its first entry.
    done_[level] = {timeNeeded, medals, revives_, hostSeconds - startedAt_};
    out_ << "level " << level << ": time needed " << timeNeeded << ", medals " << medals << ", revives "
         << revives_ << " (driven in " << seconds(hostSeconds - startedAt_) << " of host time)\n";
}

void RunReport::summary(const engine::Preferences& prefs, double hostSeconds, double freeDriveSeconds) {
    out_ << "summary: " << done_.size() << " level completions, stored Level "
         << prefs.getInt(bus::keys::kLevel) << ", medals stored:";
    for (int level = 0; level < kCareerLevels; ++level)
        out_ << ' ' << prefs.getInt(bus::keys::medal(level));
    out_ << ", free drive " << seconds(freeDriveSeconds) << ", " << seconds(hostSeconds)
         << " of host time, career " << (careerComplete(prefs) ? "complete" : "not complete") << '\n';
}

bool RunReport::careerComplete(const engine::Preferences& prefs) {
    // Levels count from 0, so with ten of them the stored level must be exactly 9.
    if (prefs.getInt(bus::keys::kLevel) != kCareerLevels - 1) return false;
    for (int level = 0; level < kCareerLevels; ++level) {
        if (prefs.getInt(bus::keys::medal(level)) < 1) return false;
    }
    return true;
}

}  // namespace app
