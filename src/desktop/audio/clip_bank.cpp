#include "desktop/audio/clip_bank.h"

#include <cstdlib>

#include "desktop/audio/tone_synth.h"
#include "platform/engine/scene/asset_catalog.h"

namespace desktop {

Mix_Chunk* ClipBank::find(std::string_view name) {
    auto it = chunks_.find(name);
    if (it == chunks_.end()) it = chunks_.emplace(std::string(name), load(std::string(name))).first;
    return it->second.get();
}

ChunkPtr ClipBank::load(const std::string& name) {
    const auto* clip = catalog_.find(engine::AssetKind::AudioClip, name);
    if (!clip) {
        problems_.report("clip '" + name + "' is not in the asset catalogue; not played");
        return nullptr;
    }
    if (!clip->file.empty()) {
        ChunkPtr chunk(Mix_LoadWAV(clip->file.c_str()));
        if (!chunk) problems_.report("clip '" + name + "': " + clip->file.string() + ": " + Mix_GetError());
        return chunk;
    }
    auto wave = ToneSynth::Wave::Sine;
    if (auto shape = clip->properties.find("shape"); shape != clip->properties.end()) {
        auto parsed = ToneSynth::parseWave(shape->second);
        if (!parsed) {
            problems_.report("clip '" + name + "': shape '" + shape->second +
                             "' is not a sound the player makes; played as a sine");
        }
        wave = parsed.value_or(ToneSynth::Wave::Sine);
    }
    double hertz = 0;
    auto tone = clip->properties.find("tone");
    if (tone != clip->properties.end()) {
        char* end = nullptr;
        hertz = std::strtod(tone->second.c_str(), &end);
        if (end == tone->second.c_str() || *end != '\0' || !(hertz > 0 && hertz < 20000)) {
            problems_.report("clip '" + name + "': tone '" + tone->second +
                             "' is not a pitch in Hz; not played");
            return nullptr;
        }
    } else if (wave != ToneSynth::Wave::Noise) {
        problems_.report("clip '" + name + "' has no file and no \"tone\" to make it from; not played");
        return nullptr;
    }
    std::string wav = ToneSynth::wav(hertz, clip->length > 0 ? clip->length : kDefaultToneSeconds, wave);
    ChunkPtr chunk(Mix_LoadWAV_RW(SDL_RWFromConstMem(wav.data(), static_cast<int>(wav.size())), 1));
    if (!chunk)
        problems_.report("clip '" + name + "': the made tone does not load: " + std::string(Mix_GetError()));
    return chunk;
}

}  // namespace desktop
