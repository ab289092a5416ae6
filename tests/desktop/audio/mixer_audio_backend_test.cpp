/*
 * Plays clips through the mixer backend and checks how many voices sound, at what level, and what
 * reaches the problem log. The fixture fills a catalogue with clips that can and cannot be made,
 * opens the backend over a clip bank and hands it to the engine's audio system. A test then acts
 * on an AudioSource and reads the result back from the backend and from SDL_mixer's own channels.
 * SDL's driver has to be chosen before the backend opens, and the backend has to be detached
 * before it is destroyed.
 */
#include "desktop/audio/mixer_audio_backend.h"

#include <algorithm>
#include <cstdlib>
#include <sstream>

#include "desktop/desktop_fixture.h"
#include "platform/engine/audio/audio_source.h"
#include "platform/engine/audio/audio_system.h"
#include "platform/engine/scene/asset_catalog.h"

namespace {

using desktop::ClipBank;
using desktop::MixerAudioBackend;
using desktop::ProblemLog;

// Sounds on SDL's silent output device: the mixer runs as it would on speakers, with nobody listening.
class MixerTest : public desktoptest::DesktopFixture {
  protected:
    void SetUp() override {
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        addClip("hum", {{"tone", "110"}, {"shape", "square"}}, 5);
        addClip("beep", {{"tone", "880"}}, 5);
        addClip("silent", {}, 1);
        addClip("squeak", {{"tone", "high"}}, 1);
        std::string error;
        mixer = MixerAudioBackend::open(clips, &error);
        ASSERT_TRUE(mixer) << error;
        engine.system<engine::AudioSystem>().setBackend(mixer.get());
        source = place("Radio", 0, 0).addComponent<engine::AudioSource>();
    }
    void TearDown() override {
        // GoogleTest runs TearDown even when SetUp stops at its assertion, and then the source is
        // still null. Stopping comes first, while the backend is still attached to hear of it.
        if (source) source->stop();
        // The backend belongs to this class and dies before the engine in the base class, so the
        // audio system must not keep its pointer.
        engine.system<engine::AudioSystem>().setBackend(nullptr);
    }

    void addClip(const std::string& name, std::map<std::string, std::string> properties, double length) {
        engine::AssetCatalog::Asset clip;
        clip.name = name;
        clip.length = length;
        clip.properties = std::move(properties);
        catalog.add(engine::AssetKind::AudioClip, clip);
    }

    // The mixer volume of every channel now sounding.
    std::vector<int> levels() const {
        std::vector<int> out;
        // Passing -1 asks SDL_mixer for the channel count, and below for a channel's volume,
        // without changing either.
        for (int c = 0; c < Mix_AllocateChannels(-1); ++c) {
            if (Mix_Playing(c)) out.push_back(Mix_Volume(c, -1));
        }
        return out;
    }

    engine::AssetCatalog catalog;
    std::ostringstream problemText;
    // Order matters from here: the log writes to the stream above, the bank uses the catalogue and
    // the log, and the mixer plays from the bank. Members die in reverse, so the mixer goes first.
    ProblemLog problems{problemText};
    ClipBank clips{catalog, problems};
    std::unique_ptr<MixerAudioBackend> mixer;
    engine::AudioSource* source = nullptr;
};

TEST_F(MixerTest, ASourcesClipAndItsOneShotsSoundTogetherAtItsLevel) {
    source->clip.name = "hum";
    source->setVolume(0.5f);
    source->play();
    source->playOneShot({"beep"}, 0.5f);
    source->playOneShot({"beep"}, 1.0f);
    EXPECT_EQ(mixer->soundingVoices(), 3);
    // SDL_mixer's full volume is 128: the clip gets 0.5 * 128 = 64, the one-shots 0.5 * 0.5 * 128
    // = 32 and 0.5 * 1.0 * 128 = 64.
    EXPECT_EQ(levels(), (std::vector<int>{64, 32, 64}));
    source->play();  // Its own clip starts again; the one-shots go on.
    EXPECT_EQ(mixer->soundingVoices(), 3);
    source->setMute(true);
    EXPECT_EQ(levels(), (std::vector<int>{0, 0, 0}));
    source->setMute(false);
    source->setVolume(1);
    EXPECT_EQ(levels(), (std::vector<int>{128, 64, 128}))
        << "a one-shot keeps its share of the source's volume";
    source->stop();
    EXPECT_EQ(mixer->soundingVoices(), 0);
    EXPECT_EQ(Mix_Playing(-1), 0);
}

TEST_F(MixerTest, ManySourcesGetChannelsOfTheirOwn) {
    for (int i = 0; i < 40; ++i)
        source->playOneShot({"beep"});
    EXPECT_EQ(mixer->soundingVoices(), 40) << "channels are added as they are needed";
}

TEST_F(MixerTest, AClipThatCanBeNeitherReadNorMadeIsReportedOnceAndStaysSilent) {
    source->clip.name = "silent";
    source->play();
    source->play();
    source->playOneShot({"squeak"});
    source->playOneShot({"nowhere"});
    EXPECT_EQ(mixer->soundingVoices(), 0);
    EXPECT_EQ(problemText.str(),
              "busgame: clip 'silent' has no file and no \"tone\" to make it from; not played\n"
              "busgame: clip 'squeak': tone 'high' is not a pitch in Hz; not played\n"
              "busgame: clip 'nowhere' is not in the asset catalogue; not played\n");
}

// Made ahead on other threads, a clip is the very sound made on first play; what cannot be made is
// still reported once, when it is played, not when the bank prepares.
TEST_F(MixerTest, ClipsMadeAheadAreTheSoundsMadeOnFirstPlay) {
    clips.prepare();
    EXPECT_EQ(problemText.str(), "");
    std::ostringstream otherText;
    ProblemLog otherProblems{otherText};
    ClipBank unprepared{catalog, otherProblems};
    for (const char* name : {"hum", "beep"}) {
        SCOPED_TRACE(name);
        Mix_Chunk* ahead = clips.find(name);
        Mix_Chunk* late = unprepared.find(name);
        ASSERT_TRUE(ahead && late);
        // Lengths must agree before the bytes are compared, since the comparison reads that many
        // bytes from both buffers.
        ASSERT_EQ(ahead->alen, late->alen);
        EXPECT_TRUE(std::equal(ahead->abuf, ahead->abuf + ahead->alen, late->abuf));
    }
    EXPECT_EQ(clips.find("squeak"), nullptr);
    EXPECT_EQ(clips.find("squeak"), nullptr);
    EXPECT_EQ(problemText.str(), "busgame: clip 'squeak': tone 'high' is not a pitch in Hz; not played\n");
}

}  // namespace
