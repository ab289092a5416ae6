/*
 * Plays clips through audio sources and checks what reaches the backend, on two paths. By default
 * the audio system keeps a recording of plays, which the tests query; with a host backend set,
 * calls go there instead and a scripted one writes them down as short strings. Sources sit under a
 * common parent, whose name therefore leads their paths in records and log lines. Clip endings
 * depend on stepped frames and real time, not on the game's time scale.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/audio/audio_source.h"
#include "platform/engine/audio/audio_system.h"
#include "platform/engine/core/engine_fixture.h"
#include "platform/engine/scene/scene_manager.h"

namespace widgettest {
namespace {

using ::testing::ElementsAre;
using Record = engine::RecordingAudioBackend::Record;

// Stands in for the desktop mixer: what the sources ask of a real backend.
class ScriptedBackend : public engine::AudioBackend {
  public:
    // A play entry carries the kind and the clip but not the volume or pitch it started with;
    // those are checked through the recording.
    void play(const engine::AudioSource&, const engine::AudioPlay& p) override {
        calls.push_back((p.oneShot ? "oneShot " : "play ") + p.clip);
    }
    void stop(const engine::AudioSource&) override { calls.push_back("stop"); }
    void setLevel(const engine::AudioSource&, float volume, bool muted) override {
        // Levels are written as whole percent, so a volume of 0.4 reads "level 40" and the
        // expected lists need no float comparison.
        calls.push_back("level " + std::to_string(static_cast<int>(volume * 100)) + (muted ? " muted" : ""));
    }
    void setPitch(const engine::AudioSource&, float pitch) override {
        calls.push_back("pitch " + std::to_string(static_cast<int>(pitch * 100)));
    }
    std::vector<std::string> calls;
};

class Audio : public enginetest::EngineFixture {
  protected:
    // Sets the fields within a build so that they are in place when the source awakes. With
    // playOnAwake true, the source is already playing when this returns.
    engine::AudioSource& source(const std::string& name, const std::string& clip = "",
                                bool playOnAwake = false) {
        auto& o = object(name, &speakers);
        engine::AudioSource* s = nullptr;
        engine.world().build([&] {
            s = o.addComponent<engine::AudioSource>();
            s->clip = {clip};
            s->playOnAwake = playOnAwake;
        });
        return *s;
    }
    engine::AudioSystem& audio() { return engine.system<engine::AudioSystem>(); }
    // Refers to the live recording, so a later call sees plays made in between.
    const std::vector<Record>& plays() { return audio().recording().plays(); }

    // Created once the base fixture has constructed the engine, since base classes are initialized
    // before members.
    engine::SceneObject& speakers = object("Speakers");
};

TEST_F(Audio, RecordingNotesSourceClipAndBothClocksOfEveryPlay) {
    auto& horn = source("Horn", "horn");
    engine.time().setTimeScale(0.5f);
    // 60 frames of 1/60 s make one real second, which at time scale 0.5 is half a second of game
    // time.
    frames(60);
    horn.play();
    ASSERT_EQ(plays().size(), 1u);
    const Record& r = plays()[0];
    EXPECT_EQ(r.source, "Speakers/Horn");
    EXPECT_EQ(r.clip, "horn");
    EXPECT_DOUBLE_EQ(r.gameTime, engine.time().time());
    EXPECT_NEAR(r.gameTime, 0.5, 1e-4) << "game time runs at the time scale";
    EXPECT_NEAR(r.realTime, 1.0, 1e-9);
    EXPECT_FALSE(r.oneShot);
}

TEST_F(Audio, OneShotsOverlapTheClipAndEachOther) {
    auto& effects = source("Effects", "engine");
    effects.setVolume(0.8f);
    effects.loop = true;
    effects.play();
    effects.playOneShot({"door"});
    // The scale applies to this one play: 0.8 * 0.5 = 0.4, while the one-shot before it went out
    // at the full 0.8.
    effects.playOneShot({"door"}, 0.5f);
    EXPECT_TRUE(effects.isPlaying()) << "one-shots leave the looping clip playing";
    ASSERT_EQ(plays().size(), 3u);
    EXPECT_TRUE(plays()[1].oneShot && plays()[2].oneShot);
    EXPECT_FLOAT_EQ(plays()[1].volume, 0.8f);
    EXPECT_FLOAT_EQ(plays()[2].volume, 0.4f) << "a one-shot's scale multiplies the source's volume";
}

TEST_F(Audio, PlayedSinceGivesOnlyWhatCameAfterTheMark) {
    auto& effects = source("Effects");
    effects.playOneShot({"click"});
    // The mark is the number of plays so far, so what follows it starts at that index.
    std::size_t mark = audio().recording().playCount();
    EXPECT_TRUE(audio().recording().playedSince(mark).empty());
    effects.playOneShot({"horn"});
    effects.playOneShot({"door"});
    std::vector<std::string> clips;
    for (const auto& r : audio().recording().playedSince(mark))
        clips.push_back(r.clip);
    EXPECT_THAT(clips, ElementsAre("horn", "door"));
    // A mark beyond the count, here 99 with three plays recorded, gives an empty list instead of
    // reading past the end.
    EXPECT_TRUE(audio().recording().playedSince(99).empty());
}

TEST_F(Audio, MutedSourceStillPlaysSilentlyAndSaysSo) {
    auto& music = source("Music", "theme");
    music.setMute(true);
    music.play();
    ASSERT_EQ(plays().size(), 1u);
    // Muting does not suppress the play. It is recorded with a flag, and the source counts as
    // playing.
    EXPECT_TRUE(plays()[0].muted);
    EXPECT_TRUE(music.isPlaying());
}

TEST_F(Audio, ClipOfKnownLengthEndsOnRealTimeUnlessItLoops) {
    audio().setClipLength("jingle", 1.0);
    auto& once = source("Once", "jingle");
    auto& looped = source("Looped", "jingle");
    auto& unknown = source("Unknown", "mystery");
    looped.loop = true;
    once.play();
    looped.play();
    unknown.play();
    // Stops game time only. Frames still advance real time, which is what the clip's length is
    // measured against.
    engine.time().setTimeScale(0);
    frames(30);
    EXPECT_TRUE(once.isPlaying());
    // 30 + 31 frames are about 1.017 s, just past the clip's length of 1 s.
    frames(31);
    EXPECT_FALSE(once.isPlaying()) << "a paused game clock does not hold audio back";
    EXPECT_TRUE(looped.isPlaying());
    EXPECT_TRUE(unknown.isPlaying()) << "an unknown length plays until stopped";
    unknown.stop();
    EXPECT_FALSE(unknown.isPlaying());
}

TEST_F(Audio, ClipLengthComesFromContentWhenCodeGaveNone) {
    // The 0.5 is the clip's length in seconds, found by clip name. 31 frames are about 0.517 s,
    // enough to end it.
    engine.system<engine::SceneManager>().assets().add(engine::AssetKind::AudioClip, {"bell", {}, 0.5, {}});
    auto& bell = source("Bell", "bell");
    bell.play();
    frames(31);
    EXPECT_FALSE(bell.isPlaying());
}

TEST_F(Audio, PlayOnAwakeSourcePlaysEachTimeItIsActivatedAndStopsWhenDeactivated) {
    auto& music = source("Music", "theme", true);
    EXPECT_TRUE(music.isPlaying());
    music.object().setActive(false);
    EXPECT_FALSE(music.isPlaying());
    music.object().setActive(true);
    // One play came from the awake on creation and one from the reactivation; stopping adds no
    // record.
    EXPECT_EQ(plays().size(), 2u);
}

TEST_F(Audio, InactiveSourceRefusesToPlayAndSaysWhy) {
    auto& horn = source("Horn", "horn");
    // Disabling the component is enough for a refusal, even though its object stays active. Both
    // kinds of play are refused.
    horn.setEnabled(false);
    horn.play();
    horn.playOneShot({"horn"});
    EXPECT_TRUE(plays().empty());
    EXPECT_TRUE(logLines.contains("Speakers/Horn: cannot play on an inactive or disabled AudioSource"));
    horn.setEnabled(true);
    // The source is enabled again here, so the refusal comes from the empty clip alone.
    horn.playOneShot({});
    EXPECT_TRUE(plays().empty());
    EXPECT_TRUE(logLines.contains("Speakers/Horn: playOneShot was given no clip"));
}

TEST_F(Audio, HostBackendHearsPlaysLevelChangesAndStops) {
    ScriptedBackend mixer;
    audio().setBackend(&mixer);
    auto& music = source("Music", "theme");
    music.setVolume(0.5f);  // Nothing sounds yet: nothing to tell.
    music.play();
    music.playOneShot({"door"});
    // Volume is capped at 1, so the mixer hears "level 100". Muting afterwards repeats that level
    // with the flag set, rather than sending a level of 0.
    music.setVolume(1.5f);
    music.setMute(true);
    // Deactivation sends a single stop for the source, although both a clip and a one-shot were
    // started on it.
    music.object().setActive(false);
    EXPECT_THAT(mixer.calls,
                ElementsAre("play theme", "oneShot door", "level 100", "level 100 muted", "stop"));
    // The mixer is a local of this test and the engine outlives the test body, so the pointer is
    // taken back before the mixer goes away.
    audio().setBackend(nullptr);
    music.object().setActive(true);
    music.playOneShot({"door"});
    // The count is 1 because the plays sent to the mixer were not recorded, and reactivation
    // starts nothing while playOnAwake is false.
    EXPECT_EQ(plays().size(), 1u) << "back on the recording";
}

// The engine's note: gain scales what the settings' volume gives, pitch reaches the looped clip while
// it sounds, and both start a new play where they were left.
TEST_F(Audio, GainAndPitchFollowTheSourceAndStartTheNextPlay) {
    ScriptedBackend mixer;
    audio().setBackend(&mixer);
    auto& engineNote = source("Engine", "engine");
    engineNote.setPitch(1.5f);  // Nothing sounds yet: nothing to tell.
    engineNote.setVolume(0.8f);
    engineNote.play();
    // The level sent is volume times gain: 0.8 * 0.5 gives 40 here, and the later volume of 0.5
    // gives 0.5 * 0.5, or 25.
    engineNote.setGain(0.5f);
    // Pitch is capped at 4, which the mixer hears as 400.
    engineNote.setPitch(9);
    engineNote.setPitch(9);  // The same again: nothing new to tell.
    engineNote.setVolume(0.5f);
    EXPECT_THAT(mixer.calls, ElementsAre("play engine", "level 40", "pitch 400", "level 25"));
    audio().setBackend(nullptr);
    engineNote.play();
    // The new play starts with the product 0.25 and the capped pitch, so neither has to be set
    // again after the backend changes.
    EXPECT_FLOAT_EQ(plays().back().volume, 0.25f);
    EXPECT_FLOAT_EQ(plays().back().pitch, 4.0f);
}

}  // namespace
}  // namespace widgettest
