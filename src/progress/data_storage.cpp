/*
 * Puts typed getters and setters over the preference store. Each getter reads the store again and
 * each setter writes straight to it, so nothing is cached here except driving_control. The other
 * current_ fields live in memory alone and are not touched by these methods. On awake the
 * component first claims the run-wide instance, and only the one that holds it writes defaults.
 */
#include "progress/data_storage.h"

#include "platform/engine/core/engine.h"
#include "platform/engine/core/log.h"
#include "platform/engine/prefs/preferences.h"
#include "progress/preference_keys.h"
#include "progress/run_wide_singleton.h"

namespace bus {

namespace {

constexpr float kDefaultVolume = 0.5f;

using IntSetter = void (DataStorage::*)(int);
using FloatSetter = void (DataStorage::*)(float);

}  // namespace

// Setters and getters share a name, so the casts pick the overload that takes a value.
void DataStorage::describe(engine::TypeBuilder<DataStorage>& t) {
    t.name("DataStorage")
        .order(-200)
        .field("current_mode", &DataStorage::current_mode)
        .field("current_level", &DataStorage::current_level)
        .field("current_vehicle", &DataStorage::current_vehicle)
        .field("driving_control", &DataStorage::driving_control)
        .op("Level", static_cast<IntSetter>(&DataStorage::Level))
        .op("FreeMode", static_cast<IntSetter>(&DataStorage::FreeMode))
        .op("SoundVolume", static_cast<FloatSetter>(&DataStorage::SoundVolume))
        .op("MusicVolume", static_cast<FloatSetter>(&DataStorage::MusicVolume))
        .op("Rating", static_cast<IntSetter>(&DataStorage::Rating))
        .op("Cash", static_cast<FloatSetter>(&DataStorage::Cash));
}

void DataStorage::awake() {
    log().info("Data Storage");
    // A copy stops here, its object already handed over for destruction, so opening its scene
    // again writes nothing to the store.
    if (!registerRunWide(instance, *this)) {
        log().info("Destroy duplicate instance");
        return;
    }
    writeMissingDefaults();
}

// The volumes are the player's own settings: a launch fills them in only on a first run, and never
// puts back 0.5 over what the player chose.
void DataStorage::writeMissingDefaults() {
    engine::Preferences& prefs = preferences();
    // The test is for the key and not for a zero value, because a volume of 0 is a valid choice
    // that has to survive a launch.
    if (!prefs.hasKey(keys::kSound)) prefs.setFloat(keys::kSound, kDefaultVolume);
    if (!prefs.hasKey(keys::kMusic)) prefs.setFloat(keys::kMusic, kDefaultVolume);
    // Written without a check, unlike the volumes: "Vehicle 0" is 1 after this whatever it held
    // before.
    VehicleStatus(0, 1);
}

engine::Preferences& DataStorage::preferences() const {
    return engine().preferences();
}

// Stores the number under "Level" and leaves current_level as it is; the two are set separately.
void DataStorage::Level(int level) {
    preferences().setInt(keys::kLevel, level);
}
int DataStorage::Level() const {
    return preferences().getInt(keys::kLevel);
}

void DataStorage::FreeMode(int value) {
    preferences().setInt(keys::kFreeMode, value);
}
int DataStorage::FreeMode() const {
    return preferences().getInt(keys::kFreeMode);
}

void DataStorage::SoundVolume(float temp) {
    preferences().setFloat(keys::kSound, temp);
}
float DataStorage::SoundVolume() const {
    return preferences().getFloat(keys::kSound);
}

void DataStorage::MusicVolume(float temp) {
    preferences().setFloat(keys::kMusic, temp);
}
float DataStorage::MusicVolume() const {
    return preferences().getFloat(keys::kMusic);
}

void DataStorage::Rating(int value) {
    preferences().setInt(keys::kRateUs, value);
}
int DataStorage::Rating() const {
    return preferences().getInt(keys::kRateUs);
}

// The one setter that also updates a field, so driving_control and the stored number agree after
// it. The getter reads the store and leaves the field alone.
void DataStorage::DrivingMode(DrivingControl value) {
    preferences().setInt(keys::kDrivingMode, static_cast<int>(value));
    driving_control = value;
}
DrivingControl DataStorage::DrivingMode() const {
    return static_cast<DrivingControl>(preferences().getInt(keys::kDrivingMode));
}

// Kept under its own key, apart from the "TotalCoinsEarned" wallet of StoreScriptHandler; a change
// to one does not show in the other.
void DataStorage::Cash(float value) {
    preferences().setFloat(keys::kCash, value);
}
float DataStorage::Cash() const {
    return preferences().getFloat(keys::kCash);
}

void DataStorage::VehicleStatus(int vehicle_number, int value) {
    preferences().setInt(keys::vehicle(vehicle_number), value);
}
int DataStorage::VehicleStatus(int vehicle_number) const {
    return preferences().getInt(keys::vehicle(vehicle_number));
}

void DataStorage::Medals(int level, int medal_count) {
    preferences().setInt(keys::medal(level), medal_count);
}
int DataStorage::Medals(int level) const {
    return preferences().getInt(keys::medal(level));
}

// Stores the time as given, without comparing it to the one already there, so keeping the better
// of the two is up to the caller.
void DataStorage::BestTime(int level, float time) {
    preferences().setFloat(keys::bestTime(level), time);
}
float DataStorage::BestTime(int level) const {
    return preferences().getFloat(keys::bestTime(level));
}

}  // namespace bus
