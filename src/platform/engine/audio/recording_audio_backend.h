#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "platform/engine/audio/audio_backend.h"

namespace engine {

class Time;

// The headless backend: nothing sounds, every play is written down so tests and scripts can ask what
// was heard and when.
class RecordingAudioBackend : public AudioBackend {
  public:
    struct Record {
        std::string source;  // The source's object path.
        std::string clip;
        double gameTime = 0;
        double realTime = 0;
        float volume = 1;
        float pitch = 1;
        bool muted = false;
        bool loop = false;
        bool oneShot = false;
    };

    explicit RecordingAudioBackend(const Time& time) : time_(time) {}

    void play(const AudioSource& source, const AudioPlay& play) override;
    void stop(const AudioSource& /*source*/) override {}
    void setLevel(const AudioSource& /*source*/, float /*volume*/, bool /*muted*/) override {}
    void setPitch(const AudioSource& /*source*/, float /*pitch*/) override {}

    const std::vector<Record>& plays() const { return plays_; }
    std::size_t playCount() const { return plays_.size(); }
    // The plays from `index` on: a caller keeps playCount() from its last look and asks what came since.
    // A copy, so later plays cannot pull it from under the caller.
    std::vector<Record> playedSince(std::size_t index) const;
    void clear() { plays_.clear(); }

  private:
    const Time& time_;
    std::vector<Record> plays_;
};

}  // namespace engine
