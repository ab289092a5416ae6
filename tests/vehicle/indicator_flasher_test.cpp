/*
 * Switches an indicator's lamp group on and off and checks when its lamps are lit and when a tick
 * is played. The flasher sits on the group itself, so the group's active state starts and stops
 * it, and it plays through the level's sound manager.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "level/level_fixture.h"
#include "vehicle/indicator_flasher.h"
#include "vehicle/sound_rig.h"

namespace bustest {
namespace {

using ::testing::ElementsAre;

// An indicator's lamp group with two lamps, switched off, flashing on the level's sound manager.
class Flasher : public LevelFixture {
  protected:
    void SetUp() override {
        openLevel(0);
        bus::SoundManager& sound = buildSoundManager(world(), *info);
        sound.clips.push_back({"tick"});
        world().build([&] {
            group = &object("LeftIndicatorLights");
            // Switched off before the flasher is added, so flashing starts only when a test
            // switches the group on.
            group->setActive(false);
            flasher = group->addComponent<bus::IndicatorFlasher>();
            flasher->sound = &sound;
            for (int i = 0; i < 2; ++i)
                lamps.push_back(&object("Lamp " + std::to_string(i), group));
        });
        frame();
        // Drops whatever played while the level opened, so that only ticks are counted.
        engine->system<engine::AudioSystem>().recording().clear();
    }
    // Whether the lamps are lit, every half second for `seconds`, a quarter second into each half.
    std::vector<bool> litOver(double seconds) {
        std::vector<bool> seen;
        frames(15);
        for (int i = 0; i < static_cast<int>(seconds * 2); ++i) {
            // The lamps must agree at each sample, so the first can stand for both.
            EXPECT_EQ(lamps[0]->activeSelf(), lamps[1]->activeSelf());
            seen.push_back(lamps[0]->activeSelf());
            frames(30);
        }
        return seen;
    }

    engine::SceneObject* group = nullptr;
    bus::IndicatorFlasher* flasher = nullptr;
    std::vector<engine::SceneObject*> lamps;
};

TEST_F(Flasher, LampsFlashASecondEachWayAndTickAsTheyLight) {
    group->setActive(true);
    EXPECT_THAT(litOver(4), ElementsAre(true, true, false, false, true, true, false, false));
    // litOver(4) runs 15 + 8 * 30 = 255 frames, or 4.25 s, which is why the tick at 4 s is
    // included.
    EXPECT_THAT(clipsPlayedOn(*engine, "Source1"), ElementsAre("tick", "tick", "tick"))
        << "at 0, 2 and 4 s, on the effects source";
    group->setActive(false);
    engine->system<engine::AudioSystem>().recording().clear();
    // Two seconds are a full flash cycle, so a flasher still running would have ticked.
    frames(120);
    EXPECT_TRUE(clipsPlayedOn(*engine, "Source1").empty()) << "quiet while off";
    group->setActive(true);
    EXPECT_TRUE(lamps[0]->activeSelf()) << "lit at once when switched on again";
}

}  // namespace
}  // namespace bustest
