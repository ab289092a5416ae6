/*
 * Counts down the time of a level and, at its end, works out the time used and the medals. In mode
 * 0 start loads the level's allowance, update runs it down while check is set and opens a panel at
 * zero, and ResetTime grants more time. At completion GameOverTime has to come before MedalShow,
 * because it turns total_time from the time granted into the time used, which the medals are
 * judged by. Both keep a result in storage only when it beats the stored one.
 */
#include "level/time_system.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "level/game_manager.h"
#include "level/game_play_info.h"
#include "platform/engine/core/engine.h"
#include "platform/engine/core/log.h"
#include "progress/data_storage.h"
#include "progress/level_storage.h"
#include "progress/scene_data.h"

namespace bus {

namespace {

constexpr int kRevivePanel = 1;
constexpr float kThreeMedalFactor = 0.75f;

}  // namespace

void TimeSystem::describe(engine::TypeBuilder<TimeSystem>& t) {
    t.name("TimeSystem")
        .field("timer", &TimeSystem::timer)
        .field("game_over_time", &TimeSystem::game_over_time)
        .field("required_time", &TimeSystem::required_time)
        .field("stars", &TimeSystem::stars)
        .field("time", &TimeSystem::time)
        .field("timeFormat", &TimeSystem::timeFormat)
        .field("check", &TimeSystem::check)
        .field("total_time", &TimeSystem::total_time)
        .field("medals", &TimeSystem::medals)
        .op("TimeStopResume", &TimeSystem::TimeStopResume)
        .op("ResetTime", &TimeSystem::ResetTime)
        .op("GameOverTime", &TimeSystem::GameOverTime)
        .op("MedalShow", &TimeSystem::MedalShow);
}

// A negative time would come out as "-0:-0"; the countdown has simply run out.
std::string TimeSystem::timeText(float seconds) {
    const double t = std::max(0.0, static_cast<double>(seconds));
    char text[64];
    // Both parts are cut to whole numbers first, since %.0f rounds: 119.7 s gives 01:59 and not
    // 02:60.
    std::snprintf(text, sizeof text, "%02.0f:%02.0f", std::trunc(t / 60), std::trunc(std::fmod(t, 60)));
    return text;
}

void TimeSystem::start() {
    DataStorage* storage = levelStorage(*this);
    if (!storage) return;
    // Other modes get no countdown from here: the component is disabled, and total_time takes the
    // preset time as it stands.
    if (storage->current_mode != 0) {
        setEnabled(false);
        total_time = time;
        return;
    }
    if (auto required = requiredTime(storage->current_level)) {
        time = total_time = *required;
        check = true;
    }
}

// Runs once at zero: the revive panel clears `check`.
void TimeSystem::update() {
    if (!check) return;
    time -= engine().time().deltaTime();
    show(timer, time);
    if (time > 0) return;
    if (auto* manager = GamePlayInfo::entry(&GamePlayInfo::game_manager)) manager->ActivePanel(kRevivePanel);
}

void TimeSystem::TimeStopResume(bool value) {
    check = value;
}

void TimeSystem::ResetTime(float t) {
    check = true;
    time = t;
    // Granted time counts as part of the total, so the time used stays right: 100 s run out, 30 s
    // granted and 10 s left give 130 - 10 = 120 s used.
    total_time += t;
}

void TimeSystem::GameOverTime() {
    // Done in place, so a second call would take the remaining time off twice.
    total_time -= time;
    show(game_over_time, total_time);
    if (DataStorage* storage = levelStorage(*this)) keepBestTime(*storage);
}

void TimeSystem::MedalShow() {
    DataStorage* storage = levelStorage(*this);
    if (!storage) return;
    auto required = requiredTime(storage->current_level);
    if (!required) return;
    medals = medalsFor(*required);
    showMedals(medals);
    keepBestMedals(*storage);
}

// Over the allotted time (only possible after a revive) earns one medal. Within it, the remaining time
// never exceeds the allotted time, so the three-medal test always holds there.
int TimeSystem::medalsFor(float required) const {
    if (total_time > required) return 1;
    return time * kThreeMedalFactor <= required ? 3 : 2;
}

void TimeSystem::showMedals(int count) {
    for (int i = 0; i < count; ++i) {
        const auto index = static_cast<std::size_t>(i);
        if (index < stars.size() && stars[index]) {
            stars[index]->setActive(true);
        } else {
            log().error(object().path() + ": TimeSystem.stars has no medal image " + std::to_string(i));
        }
    }
}

void TimeSystem::keepBestTime(DataStorage& storage) const {
    const int level = storage.current_level;
    const float best = storage.BestTime(level);
    // A stored 0 means that no time has been kept yet; otherwise the shorter time wins.
    if (best == 0 || best > total_time) storage.BestTime(level, total_time);
}

void TimeSystem::keepBestMedals(DataStorage& storage) const {
    const int level = storage.current_level;
    if (storage.Medals(level) < medals) storage.Medals(level, medals);
}

void TimeSystem::show(const engine::Ref<engine::Text>& label, float seconds) {
    // timeFormat is updated even when there is no label to show it.
    timeFormat = timeText(seconds);
    if (label) label->text = timeFormat;
}

// An empty result marks a level without an entry: start then loads no allowance and MedalShow
// awards nothing.
std::optional<float> TimeSystem::requiredTime(int level) const {
    if (level >= 0 && static_cast<std::size_t>(level) < required_time.size()) {
        return required_time[static_cast<std::size_t>(level)];
    }
    scene_data::complain(*this, "required_time", "has no entry for level " + std::to_string(level));
    return std::nullopt;
}

}  // namespace bus
