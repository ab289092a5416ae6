/*
 * Checks how DataStorage maps its accessors to preference entries, what it stores as it registers,
 * and how a second instance gives way to the first. The tests spawn the component through
 * GameFixture, call its accessors and, where the stored form matters, read the raw preferences by
 * key, so a changed key or value type fails even if the accessor still reads back what it wrote.
 * Registration itself stores both volumes and the mark of vehicle 0, so a test that needs one of
 * these absent has to delete it first. Persistence is tested by relaunching the engine on the same
 * data folder.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "progress/data_storage.h"
#include "progress/game_fixture.h"

namespace bustest {
namespace {

using bus::DataStorage;
using bus::DrivingControl;
using ValueType = engine::Preferences::ValueType;

class DataStorageTest : public GameFixture {
  protected:
    std::vector<engine::Preferences::Entry> entries() { return prefs().entries(); }
    // Scans a fresh list and returns a copy, because the list from entries() lives only as long as
    // the loop. A missing key gives nullopt, which keeps it apart from a stored 0.
    std::optional<engine::Preferences::Entry> entry(const std::string& key) {
        for (auto& e : entries()) {
            if (e.key == key) return e;
        }
        return std::nullopt;
    }
};

// One accessor pair of the key table: what it writes, under which key and type, and what it reads back.
struct AccessorCase {
    const char* key;
    ValueType type;
    std::function<void(DataStorage&)> write;  // writes the value 3 (or 0.75)
    std::function<double(DataStorage&)> read;
    // Holds int and float cases alike. The values used, 3, 0.75 and the 1 of DualControl, are
    // exact in float and double, so the round trip can be compared for equality.
    double written;
};

// Medal 1, 10 and 0 are listed together because their keys differ only in the number, so a key
// built from the wrong number shows up as a missing entry.
std::vector<AccessorCase> accessorCases() {
    return {
        {"Level", ValueType::Int, [](DataStorage& d) { d.Level(3); },
         [](DataStorage& d) { return d.Level(); }, 3},
        {"FreeMode", ValueType::Int, [](DataStorage& d) { d.FreeMode(3); },
         [](DataStorage& d) { return d.FreeMode(); }, 3},
        {"Sound", ValueType::Float, [](DataStorage& d) { d.SoundVolume(0.75f); },
         [](DataStorage& d) { return d.SoundVolume(); }, 0.75},
        {"Music", ValueType::Float, [](DataStorage& d) { d.MusicVolume(0.75f); },
         [](DataStorage& d) { return d.MusicVolume(); }, 0.75},
        {"Rate_Us", ValueType::Int, [](DataStorage& d) { d.Rating(3); },
         [](DataStorage& d) { return d.Rating(); }, 3},
        {"DrivingMode", ValueType::Int, [](DataStorage& d) { d.DrivingMode(DrivingControl::DualControl); },
         [](DataStorage& d) { return static_cast<int>(d.DrivingMode()); }, 1},
        {"Cash", ValueType::Float, [](DataStorage& d) { d.Cash(0.75f); },
         [](DataStorage& d) { return d.Cash(); }, 0.75},
        {"Vehicle 4", ValueType::Int, [](DataStorage& d) { d.VehicleStatus(4, 3); },
         [](DataStorage& d) { return d.VehicleStatus(4); }, 3},
        {"Medal 1", ValueType::Int, [](DataStorage& d) { d.Medals(1, 3); },
         [](DataStorage& d) { return d.Medals(1); }, 3},
        {"Medal 10", ValueType::Int, [](DataStorage& d) { d.Medals(10, 3); },
         [](DataStorage& d) { return d.Medals(10); }, 3},
        {"Medal 0", ValueType::Int, [](DataStorage& d) { d.Medals(0, 3); },
         [](DataStorage& d) { return d.Medals(0); }, 3},
        {"Time 2", ValueType::Float, [](DataStorage& d) { d.BestTime(2, 0.75f); },
         [](DataStorage& d) { return d.BestTime(2); }, 0.75},
    };
}

TEST_F(DataStorageTest, EveryAccessorReadsAbsentAsZeroAndWritesItsOwnKeyWithItsType) {
    auto& storage = spawn<DataStorage>("DataStorage");
    for (const auto& c : accessorCases()) {
        SCOPED_TRACE(c.key);
        // Spawning the storage has already stored Sound and Music at 0.5. Without the delete these
        // rows would read 0.5 instead of 0, and their writes would add no entry.
        prefs().deleteKey(c.key);
        EXPECT_EQ(c.read(storage), 0) << "absent";
        // Counted after the absent read: if reading created the entry, the write would add nothing
        // and the before + 1 check would fail.
        const auto before = entries().size();
        c.write(storage);
        const auto e = entry(c.key);
        // Fatal, since the next check dereferences the optional.
        ASSERT_TRUE(e.has_value()) << "written under exactly this key";
        EXPECT_EQ(e->type, c.type);
        EXPECT_EQ(entries().size(), before + 1) << "and under no other key";
        EXPECT_DOUBLE_EQ(c.read(storage), c.written);
    }
}

TEST_F(DataStorageTest, MedalKeysOfDifferentLevelsAreSeparate) {
    auto& storage = spawn<DataStorage>("DataStorage");
    storage.Medals(1, 2);
    storage.Medals(10, 3);
    EXPECT_EQ(storage.Medals(1), 2);
    EXPECT_EQ(storage.Medals(10), 3);
    // Level 0 was not written here, so a value would have to come from the writes for 1 or 10.
    EXPECT_EQ(storage.Medals(0), 0);
}

// The scheme is checked in three places that could drift apart: the getter, the public field and
// the stored integer, where DualControl is 1.
TEST_F(DataStorageTest, DrivingModeSetterAlsoKeepsTheSchemeInItsField) {
    auto& storage = spawn<DataStorage>("DataStorage");
    storage.DrivingMode(DrivingControl::DualControl);
    EXPECT_EQ(storage.DrivingMode(), DrivingControl::DualControl);
    EXPECT_EQ(storage.driving_control, DrivingControl::DualControl);
    EXPECT_EQ(prefs().getInt("DrivingMode"), 1);
}

TEST_F(DataStorageTest, FirstLaunchStartsWithHalfVolumesVehicleZeroAndOnlyLevelZero) {
    auto& storage = spawn<DataStorage>("DataStorage");
    EXPECT_EQ(storage.Level(), 0);
    // The fallback of -1 separates a volume that was really stored as 0.5 from one that is merely
    // absent.
    EXPECT_FLOAT_EQ(prefs().getFloat("Sound", -1), 0.5f);
    EXPECT_FLOAT_EQ(prefs().getFloat("Music", -1), 0.5f);
    EXPECT_EQ(prefs().getInt("Vehicle 0"), 1);
    EXPECT_EQ(storage.current_mode, 0);
    EXPECT_EQ(storage.current_level, 0);
    EXPECT_EQ(storage.current_vehicle, 0);
    EXPECT_EQ(DataStorage::instance.get(), &storage);
    EXPECT_TRUE(storage.object().persistent());
    EXPECT_TRUE(logLines.contains("Data Storage"));
}

TEST_F(DataStorageTest, VolumesThePlayerSetSurviveTheNextLaunch) {
    auto& first = spawn<DataStorage>("DataStorage");
    // Zero is the hard case: an absent volume also reads as 0, so registration has to tell a
    // stored 0 from a missing key or it would put 0.5 back.
    first.SoundVolume(0.0f);
    first.MusicVolume(0.3f);
    // Cleared on purpose, so that the 1 read after the relaunch can only come from the second
    // registration.
    first.VehicleStatus(0, 0);
    frame();
    relaunch();

    // The reference named first belongs to the engine that relaunch destroyed and must not be used
    // from here on.
    auto& storage = spawn<DataStorage>("DataStorage");
    EXPECT_FLOAT_EQ(storage.SoundVolume(), 0.0f);
    EXPECT_FLOAT_EQ(storage.MusicVolume(), 0.3f);
    EXPECT_EQ(storage.VehicleStatus(0), 1) << "vehicle 0 is marked at every registration";
}

TEST_F(DataStorageTest, ASecondInstanceRemovesItselfAndLeavesTheFirstAsItWas) {
    auto& first = spawn<DataStorage>("DataStorage");
    first.current_mode = 1;
    first.current_level = 4;
    first.current_vehicle = 2;
    // 7 is neither the 1 that registration writes nor the 0 of an absent key, so a write by the
    // copy would be visible.
    first.VehicleStatus(0, 7);
    // Drops the lines of the first registration; otherwise its own "Data Storage" line would
    // satisfy the check made for the copy.
    logLines.clear();

    auto& second = spawn<DataStorage>("DataStorage (copy)");
    // Taken while the copy still exists. The Ref turns false once the object is gone, whereas the
    // plain reference second would dangle after the frame.
    engine::Ref<engine::SceneObject> copy = second.object();
    EXPECT_TRUE(logLines.contains("Data Storage"));
    EXPECT_TRUE(logLines.contains("Destroy duplicate instance"));
    EXPECT_EQ(first.VehicleStatus(0), 7) << "the copy writes nothing";
    frame();

    EXPECT_FALSE(copy) << "its object is gone at the end of the frame";
    ASSERT_EQ(DataStorage::instance.get(), &first);
    EXPECT_EQ(first.current_mode, 1);
    EXPECT_EQ(first.current_level, 4);
    EXPECT_EQ(first.current_vehicle, 2);
}

TEST_F(DataStorageTest, TheRegisteredInstanceOutlivesSceneLoads) {
    auto& storage = spawn<DataStorage>("DataStorage");
    storage.current_level = 5;
    // Objects that belong to the scene go here; the storage stays because registration made its
    // object persistent. The level of 5 shows it is the same instance and not a fresh one, which
    // would start at 0.
    world().unloadScene();
    ASSERT_TRUE(DataStorage::instance);
    EXPECT_EQ(DataStorage::instance->current_level, 5);
}

}  // namespace
}  // namespace bustest
