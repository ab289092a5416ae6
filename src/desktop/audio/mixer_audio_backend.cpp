/*
 * Plays audio sources on mixer channels and keeps a list of voices that ties each source to the
 * channels it sounds on. Playing takes a free channel, starts the chunk from the clip bank and
 * records a voice; stopping, volume and pitch changes then find their channels through that list.
 * Finished voices are not announced: they are pruned when a channel is sought or voices are
 * counted. Looped clips may also carry a pitch reader, which must outlive its use by the audio
 * thread.
 */
#include "desktop/audio/mixer_audio_backend.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/audio/audio_source.h"

namespace desktop {

std::unique_ptr<MixerAudioBackend> MixerAudioBackend::open(ClipBank& clips, std::string* error) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        *error = std::string("no audio: ") + SDL_GetError();
        return nullptr;
    }
    if (Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) {
        *error = std::string("no audio device: ") + Mix_GetError();
        // Undoes the successful init above, as no object exists whose destructor would do it.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    return std::make_unique<MixerAudioBackend>(OpenedDevice{}, clips);
}

MixerAudioBackend::MixerAudioBackend(OpenedDevice, ClipBank& clips) : clips_(clips) {
    Mix_AllocateChannels(channels_);
}

MixerAudioBackend::~MixerAudioBackend() {
    // Halting comes first because the voices, and the pitch readers the audio thread uses, are
    // destroyed only after this body ends.
    Mix_HaltChannel(-1);
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

// The pitch reader knows 16-bit stereo only; a device opened otherwise plays loops at their own pitch.
bool MixerAudioBackend::stereo16() {
    int frequency = 0, channels = 0;
    Uint16 format = 0;
    return Mix_QuerySpec(&frequency, &format, &channels) != 0 && format == AUDIO_S16SYS && channels == 2;
}

int MixerAudioBackend::mixerVolume(float volume, bool muted) {
    if (muted) return 0;
    // Maps 0 to 1 onto the mixer's 0 to 128: 0.5 gives 64, and 1.5 is clamped to 128.
    return static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}

void MixerAudioBackend::prune() {
    std::erase_if(voices_, [](const Voice& v) { return !Mix_Playing(v.channel); });
}

int MixerAudioBackend::freeChannel() {
    prune();
    for (int c = 0; c < channels_; ++c) {
        bool taken =
            std::any_of(voices_.begin(), voices_.end(), [c](const Voice& v) { return v.channel == c; });
        // Both tests are needed: a channel can fall silent after the prune while its voice is
        // still listed, and reusing it would give two voices one channel.
        if (!taken && !Mix_Playing(c)) return c;
    }
    if (channels_ >= kMaxChannels) return -1;
    // When all are busy the count doubles up to the limit: going from 16 to 32 returns 16, the
    // first of the new channels.
    int first = channels_;
    channels_ = std::min(channels_ * 2, kMaxChannels);
    Mix_AllocateChannels(channels_);
    return first;
}

void MixerAudioBackend::play(const engine::AudioSource& source, const engine::AudioPlay& play) {
    if (!play.oneShot) {
        // A source's own clip restarts instead of overlapping itself; its one-shots play on.
        auto own = std::find_if(voices_.begin(), voices_.end(),
                                [&](const Voice& v) { return v.source == &source && !v.oneShot; });
        if (own != voices_.end()) {
            Mix_HaltChannel(own->channel);
            voices_.erase(own);
        }
    }
    Mix_Chunk* chunk = clips_.find(play.clip);
    if (!chunk) return;
    int channel = freeChannel();
    if (channel < 0) return;  // Every channel busy: the newest sound is the one to drop.
    Mix_Volume(channel, mixerVolume(play.volume, play.muted));
    std::shared_ptr<PitchedLoop> pitched;
    if (play.loop && !play.oneShot && stereo16()) {
        // The reader takes a count of stereo frames, four bytes each, so 176400 bytes are 44100
        // frames. It points into the chunk, which the clip bank holds.
        pitched = std::make_shared<PitchedLoop>(reinterpret_cast<const std::int16_t*>(chunk->abuf),
                                                chunk->alen / (2 * sizeof(std::int16_t)));
        pitched->setPitch(play.pitch);
    }
    if (Mix_PlayChannel(channel, chunk, play.loop ? -1 : 0) < 0) return;
    // The mixer gets a raw pointer, which the voice keeps alive. If registering fails the reader
    // is dropped and the loop sounds at its own pitch.
    if (pitched && !Mix_RegisterEffect(channel, PitchedLoop::effect, nullptr, pitched.get())) pitched.reset();
    float sourceVolume = source.volume();
    // Keeps a one-shot in proportion when its source changes: played at 0.4 from a source at 0.8,
    // its scale is 0.5, so a later source volume of 0.6 gives 0.3. A silent source would divide by
    // zero, so it gets 1.
    float scale = play.oneShot && sourceVolume > 0 ? play.volume / sourceVolume : 1.0f;
    voices_.push_back({&source, channel, play.oneShot, scale, std::move(pitched)});
}

void MixerAudioBackend::stop(const engine::AudioSource& source) {
    std::erase_if(voices_, [&](const Voice& v) {
        if (v.source != &source) return false;
        // Halts before the voice is erased, since erasing may free the reader its channel is
        // using.
        Mix_HaltChannel(v.channel);
        return true;
    });
}

void MixerAudioBackend::setLevel(const engine::AudioSource& source, float volume, bool muted) {
    for (const Voice& v : voices_) {
        if (v.source == &source) Mix_Volume(v.channel, mixerVolume(volume * v.scale, muted));
    }
}

void MixerAudioBackend::setPitch(const engine::AudioSource& source, float pitch) {
    for (const Voice& v : voices_) {
        if (v.source == &source && v.pitched) v.pitched->setPitch(pitch);
    }
}

int MixerAudioBackend::soundingVoices() {
    prune();
    return static_cast<int>(voices_.size());
}

}  // namespace desktop
