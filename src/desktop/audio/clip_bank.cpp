/*
 * Turns catalogue entries into mixer chunks, from a file or from a synthesised tone. Preparing is
 * optional: it starts background synthesis and leaves WAV bytes in futures, which the first lookup
 * of a name collects and loads. The resulting chunk, or null on failure, then stays in the bank
 * for later lookups. Both paths read the entry through the same tone parser, but only loading
 * reports its problems.
 */
#include "desktop/audio/clip_bank.h"

#include <cstdlib>
#include <optional>

#include "desktop/audio/tone_synth.h"
#include "platform/engine/scene/asset_catalog.h"

namespace desktop {

namespace {

struct Tone {
    double hertz = 0, seconds = 0;
    ToneSynth::Wave wave = ToneSynth::Wave::Sine;
};

// The tone an entry without a file describes; nullopt when it describes none, with what is wrong in
// `problem` (said after the clip's name). `warning` gets what is played otherwise than asked.
std::optional<Tone> toneOf(const engine::AssetCatalog::Asset& clip, std::string* problem,
                           std::string* warning) {
    Tone tone;
    // A length of zero or less means none was given.
    tone.seconds = clip.length > 0 ? clip.length : ClipBank::kDefaultToneSeconds;
    if (auto shape = clip.properties.find("shape"); shape != clip.properties.end()) {
        auto parsed = ToneSynth::parseWave(shape->second);
        if (!parsed)
            *warning = "shape '" + shape->second + "' is not a sound the player makes; played as a sine";
        tone.wave = parsed.value_or(ToneSynth::Wave::Sine);
    }
    auto given = clip.properties.find("tone");
    if (given != clip.properties.end()) {
        char* end = nullptr;
        tone.hertz = std::strtod(given->second.c_str(), &end);
        // Rejects text with no number at its start, text with anything after the number, such as
        // "440Hz", and values outside the range. The range test is negated as a whole so that NaN
        // is refused too.
        if (end == given->second.c_str() || *end != '\0' || !(tone.hertz > 0 && tone.hertz < 20000)) {
            *problem = ": tone '" + given->second + "' is not a pitch in Hz; not played";
            return std::nullopt;
        }
    } else if (tone.wave != ToneSynth::Wave::Noise) {
        *problem = " has no file and no \"tone\" to make it from; not played";
        return std::nullopt;
    }
    return tone;
}

}  // namespace

void ClipBank::prepare() {
    for (const auto& [name, clip] : catalog_.all(engine::AssetKind::AudioClip)) {
        // Skips clips that load from a file, are already being made or were already looked up, so
        // a repeated call starts no work twice.
        if (!clip.file.empty() || made_.contains(name) || chunks_.contains(name)) continue;
        std::string problem, warning;
        std::optional<Tone> tone = toneOf(clip, &problem, &warning);
        if (!tone) continue;  // Reported when it is first played.
        // The tone is captured by value because the optional is gone after this pass, while the
        // thread may still be running.
        made_.emplace(name, std::async(std::launch::async,
                                       [t = *tone] { return ToneSynth::wav(t.hertz, t.seconds, t.wave); }));
    }
}

Mix_Chunk* ClipBank::find(std::string_view name) {
    auto it = chunks_.find(name);
    // A null result is stored as well, so a clip that fails is tried and reported once, not on
    // each play. The map keeps ownership of the chunk.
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
    std::string problem, warning;
    // The entry is parsed again even if prepare() did so, since prepare() drops the warning and
    // problem texts.
    std::optional<Tone> tone = toneOf(*clip, &problem, &warning);
    if (!warning.empty()) problems_.report("clip '" + name + "': " + warning);
    if (!tone) {
        problems_.report("clip '" + name + "'" + problem);
        return nullptr;
    }
    std::string wav;
    if (auto made = made_.find(name); made != made_.end()) {
        // Waits if the thread is still working. A future gives its value only once, so the entry
        // is erased after it.
        wav = made->second.get();
        made_.erase(made);
    } else {
        wav = ToneSynth::wav(tone->hertz, tone->seconds, tone->wave);
    }
    // The stream reads straight from wav without copying, so wav must live until the load returns.
    // The final 1 makes the mixer close the stream, on failure too.
    ChunkPtr chunk(Mix_LoadWAV_RW(SDL_RWFromConstMem(wav.data(), static_cast<int>(wav.size())), 1));
    if (!chunk)
        problems_.report("clip '" + name + "': the made tone does not load: " + std::string(Mix_GetError()));
    return chunk;
}

}  // namespace desktop
