#pragma once

#include <vector>

#include "platform/engine/audio_source.h"
#include "platform/engine/component.h"
#include "platform/engine/ref.h"
#include "platform/engine/type_registry.h"

namespace bus {

// The level's one point for audio: music and jingles on the first source, effects on the others.
class SoundManager : public engine::Component {
  public:
    static void describe(engine::TypeBuilder<SoundManager>& t) {
        t.name("SoundManager")
            .field("audio_source", &SoundManager::audio_source)
            .op("ButtonPress", &SoundManager::ButtonPress)
            .op("LevelFail", &SoundManager::LevelFail)
            .op("LevelComplete", &SoundManager::LevelComplete)
            .op("SoundHandling", &SoundManager::SoundHandling);
    }

    void ButtonPress();
    void LevelFail();
    void LevelComplete();
    void Door();
    void cpsound();
    // false silences the level's effects and the engine sound while a panel holds the game.
    void SoundHandling(bool value);

    // Entry 0 is the music source.
    std::vector<engine::Ref<engine::AudioSource>> audio_source;
};

}  // namespace bus
