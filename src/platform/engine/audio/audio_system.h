#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "platform/engine/audio/recording_audio_backend.h"
#include "platform/engine/core/engine_system.h"

namespace engine {

class AudioBackend;
class Engine;

// Holds the backend that audio sources sound through, and the clip lengths that tell when a clip is over.
// Headless the backend is the recording; the desktop host puts its mixer in.
class AudioSystem : public EngineSystem {
  public:
    explicit AudioSystem(Engine& engine);

    AudioBackend& backend() { return *backend_; }
    // Not owned; it must outlive the sources that play through it. nullptr goes back to the recording.
    void setBackend(AudioBackend* backend) { backend_ = backend ? backend : &recording_; }
    RecordingAudioBackend& recording() { return recording_; }

    void setClipLength(std::string name, double seconds) { clipLengths_[std::move(name)] = seconds; }
    // A length set here, else the one content gives the clip. Unknown clips have no length: they play
    // until stopped.
    std::optional<double> clipLength(std::string_view name) const;

  private:
    Engine& engine_;
    RecordingAudioBackend recording_;
    AudioBackend* backend_;
    std::map<std::string, double, std::less<>> clipLengths_;
};

}  // namespace engine
