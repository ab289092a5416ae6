#pragma once

#include <string>
#include <vector>

#include "level/game_play_info.h"
#include "platform/engine/audio/audio_source.h"
#include "platform/engine/audio/audio_system.h"
#include "platform/engine/audio/recording_audio_backend.h"
#include "platform/engine/core/engine.h"
#include "platform/engine/core/world.h"
#include "vehicle/sound_manager.h"

namespace bustest {

// The level's sound manager with `sources` audio sources ("Source0" …, the first playing the looped
// "music" clip), the seven effect clips "clip0" … "clip6", and the bus's engine-sound object,
// registered with the level's registry.
inline bus::SoundManager& buildSoundManager(engine::World& world, bus::GamePlayInfo& info, int sources = 4) {
    bus::SoundManager* sound = nullptr;
    world.build([&] {
        auto& o = world.createObject("SoundManager");
        sound = o.addComponent<bus::SoundManager>();
        for (int i = 0; i < sources; ++i) {
            auto* source =
                world.createObject("Source" + std::to_string(i), &o).addComponent<engine::AudioSource>();
            source->playOnAwake = i == 0;
            if (i == 0) {
                source->clip = {"music"};
                source->loop = true;
            }
            sound->audio_source.emplace_back(source);
        }
        for (int i = 0; i < 7; ++i)
            sound->clips.push_back({"clip" + std::to_string(i)});
        sound->vehicle_audio = world.createObject("EngineSound", &o);
    });
    info.sound_manager = sound;
    return *sound;
}

// The clips played since the recording was last cleared, on the source named `source` ("Source1").
inline std::vector<std::string> clipsPlayedOn(engine::Engine& engine, const std::string& source) {
    std::vector<std::string> clips;
    for (const auto& play : engine.system<engine::AudioSystem>().recording().plays()) {
        if (play.source.ends_with(source)) clips.push_back(play.clip);
    }
    return clips;
}

}  // namespace bustest
