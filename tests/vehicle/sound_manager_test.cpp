/*
 * Plays effects, music and jingles through the level's sound manager and checks the recorded plays
 * and the source volumes. Source 0 carries the music and the jingles, source 1 the one-shot
 * effects, and sources 2 and 3 follow the effects volume but go silent on pause. Volumes live in
 * the stored preferences: the first frame copies them to sliders and sources, and moving a slider
 * writes them back. A test calls open() first, and one that loops over levels unloads the scene
 * after each.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "level/level_fixture.h"
#include "platform/engine/ui/slider.h"
#include "vehicle/sound_rig.h"

namespace bustest {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// The level's sound manager over four sources, with the level's two volume sliders wired to it.
class Sounds : public LevelFixture {
  protected:
    // The preferences are written before the level opens and the sliders are handed over before
    // the first frame, because that frame reads both. The recording is cleared last, so the
    // music's own start is not counted.
    void open(float music, float sound) {
        prefs().setFloat("Music", music);
        prefs().setFloat("Sound", sound);
        openLevel(0);
        manager_ = &buildSoundManager(world(), *info);
        world().build([&] {
            musicSlider = object("MusicSlider", canvas).addComponent<engine::Slider>();
            // The listener ignores the value it is given: MusicVolume reads the slider itself, so
            // the manager must already hold its slider when a change is notified.
            musicSlider->addListener([this](float) { manager_->MusicVolume(); });
            soundSlider = object("SoundSlider", canvas).addComponent<engine::Slider>();
            soundSlider->addListener([this](float) { manager_->Soundvolume(); });
        });
        manager_->music_slider = musicSlider;
        manager_->sound_slider = soundSlider;
        frame();
        recording().clear();
    }
    engine::RecordingAudioBackend& recording() { return engine->system<engine::AudioSystem>().recording(); }
    engine::AudioSource& source(int i) { return *manager_->audio_source[static_cast<std::size_t>(i)]; }
    // Listed in source order: the music first, then the three sources on the effects volume.
    std::vector<float> volumes() {
        std::vector<float> v;
        for (int i = 0; i < 4; ++i)
            v.push_back(source(i).volume());
        return v;
    }
    bool engineSound() const { return manager_->vehicle_audio->activeSelf(); }
    bus::SoundManager& sound() { return *manager_; }

    engine::Slider* musicSlider = nullptr;
    engine::Slider* soundSlider = nullptr;

  private:
    bus::SoundManager* manager_ = nullptr;
};

TEST_F(Sounds, TheFirstFrameTakesTheStoredVolumes) {
    open(0.3f, 0.7f);
    EXPECT_FLOAT_EQ(musicSlider->value(), 0.3f);
    EXPECT_FLOAT_EQ(soundSlider->value(), 0.7f);
    // Only source 0 takes the music volume of 0.3.
    EXPECT_THAT(volumes(), ElementsAre(0.3f, 0.7f, 0.7f, 0.7f));
}

TEST_F(Sounds, EachEffectPlaysItsClipOnItsSource) {
    open(0.5f, 0.5f);
    struct Case {
        void (bus::SoundManager::*play)();
        const char* clip;
    };
    // clip1 and clip2 are left out here because they are the jingles, which play on source 0.
    for (const Case c :
         {Case{&bus::SoundManager::ButtonPress, "clip0"}, Case{&bus::SoundManager::PressureBrake, "clip3"},
          Case{&bus::SoundManager::Door, "clip4"}, Case{&bus::SoundManager::Horn, "clip5"},
          Case{&bus::SoundManager::cpsound, "clip6"}}) {
        SCOPED_TRACE(c.clip);
        recording().clear();
        (sound().*c.play)();
        EXPECT_THAT(clipsPlayedOn(*engine, "Source1"), ElementsAre(c.clip));
        // Counts plays on all sources, so a second sound on another source would fail here
        // although the check above sees only Source1.
        ASSERT_EQ(recording().playCount(), 1u);
        EXPECT_TRUE(recording().plays()[0].oneShot);
    }
}

TEST_F(Sounds, TheSlidersStoreTheirVolumesAndMoveTheirSources) {
    open(0.5f, 0.5f);
    musicSlider->setValue(0.25f);
    EXPECT_FLOAT_EQ(prefs().getFloat("Music"), 0.25f);
    // Source 0 must keep the 0.25 set just before, which shows that the two sliders do not disturb
    // each other.
    soundSlider->setValue(0.8f);
    EXPECT_FLOAT_EQ(prefs().getFloat("Sound"), 0.8f);
    EXPECT_THAT(volumes(), ElementsAre(0.25f, 0.8f, 0.8f, 0.8f)) << "the one-shot source follows too";
}

TEST_F(Sounds, PauseSilencesTheLevelsEffectsButNotTheButtons) {
    open(0.5f, 0.6f);
    sound().SoundHandling(false);
    // Source 1 keeps its 0.6 because the buttons on the pause panel play through it.
    EXPECT_THAT(volumes(), ElementsAre(0.5f, 0.6f, 0.0f, 0.0f));
    EXPECT_FALSE(engineSound());
    sound().ButtonPress();
    EXPECT_THAT(clipsPlayedOn(*engine, "Source1"), ElementsAre("clip0"));
    EXPECT_EQ(recording().plays()[0].volume, 0.6f) << "heard on the pause panel";
    sound().SoundHandling(true);
    // Sources 2 and 3 return to 0.6, so the pause has not overwritten the chosen volume.
    EXPECT_THAT(volumes(), ElementsAre(0.5f, 0.6f, 0.6f, 0.6f));
    EXPECT_TRUE(engineSound());
}

TEST_F(Sounds, TheEngineSoundNeedsAnEffectsVolumeOfAtLeastPointTwo) {
    struct Case {
        float stored;
        bool heard;
    };
    // The limit includes 0.2 itself, and 0.19 falls just below it.
    for (const Case c : {Case{0.19f, false}, Case{0.2f, true}, Case{0.0f, false}}) {
        SCOPED_TRACE(c.stored);
        // Each case looks for its own log line, so lines left by an earlier case must not be
        // there.
        logLines.clear();
        open(0.5f, c.stored);
        // The engine sound is switched by SoundHandling, so a pause and a resume are needed before
        // the stored volume has its effect.
        sound().SoundHandling(false);
        sound().SoundHandling(true);
        EXPECT_EQ(engineSound(), c.heard);
        // The line is expected exactly when the engine sound stays off, and it ends in the stored
        // volume: 0.19 in the first case and 0 in the last.
        EXPECT_EQ(logLines.contains("True     " + std::string(c.stored == 0.19f ? "0.19" : "0")), !c.heard);
        world().unloadScene();
    }
}

TEST_F(Sounds, ASliderBelowPointTwoLeavesTheEngineSoundOnUntilTheNextResume) {
    open(0.5f, 0.5f);
    sound().SoundHandling(true);
    // 0.1 is below the limit, but moving the slider only changes volumes. The engine sound is
    // decided again at the resume.
    soundSlider->setValue(0.1f);
    EXPECT_TRUE(engineSound());
    sound().SoundHandling(false);
    sound().SoundHandling(true);
    EXPECT_FALSE(engineSound());
}

TEST_F(Sounds, AJingleEndsTheMusicForTheRestOfTheLevel) {
    struct Case {
        void (bus::SoundManager::*end)();
        const char* jingle;
    };
    for (const Case c :
         {Case{&bus::SoundManager::LevelFail, "clip1"}, Case{&bus::SoundManager::LevelComplete, "clip2"}}) {
        SCOPED_TRACE(c.jingle);
        open(0.5f, 0.5f);
        ASSERT_TRUE(source(0).isPlaying()) << "the music plays from the start";
        (sound().*c.end)();
        EXPECT_FALSE(source(0).isPlaying());
        // The music's clip is taken off the source, so a later play() has nothing to start.
        EXPECT_TRUE(source(0).clip.empty());
        EXPECT_THAT(clipsPlayedOn(*engine, "Source0"), ElementsAre(c.jingle));
        // The jingle is dropped from the recording, so anything found below would be music that
        // came back.
        recording().clear();
        // Muting, unmuting and playing again are tried in turn as ways in which the music might
        // return.
        source(0).setMute(true);
        source(0).setMute(false);
        source(0).play();
        EXPECT_THAT(clipsPlayedOn(*engine, "Source0"), IsEmpty()) << "no music after the jingle";
        world().unloadScene();
    }
}

TEST_F(Sounds, MusicHandlingMutesTheMusicAlone) {
    open(0.5f, 0.5f);
    sound().MusicHandling(true);
    EXPECT_TRUE(source(0).mute());
    // Source 1 stands for the effects, which must stay audible while the music is muted.
    EXPECT_FALSE(source(1).mute());
    sound().MusicHandling(false);
    EXPECT_FALSE(source(0).mute());
}

}  // namespace
}  // namespace bustest
