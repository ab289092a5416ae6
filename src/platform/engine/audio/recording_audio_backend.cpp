/*
 * Appends one record per play, stamped with both game and real time, and hands out copies of the
 * list's tail.
 */
#include "platform/engine/audio/recording_audio_backend.h"

#include "platform/engine/audio/audio_source.h"
#include "platform/engine/core/scene_object.h"
#include "platform/engine/core/time.h"

namespace engine {

void RecordingAudioBackend::play(const AudioSource& source, const AudioPlay& play) {
    plays_.push_back(Record{source.object().path(), play.clip, time_.time(), time_.realtimeSinceStartup(),
                            play.volume, play.pitch, play.muted, play.loop, play.oneShot});
}

std::vector<RecordingAudioBackend::Record> RecordingAudioBackend::playedSince(std::size_t index) const {
    // An index at or past the end, as after clear(), gives an empty list instead of an invalid
    // iterator range.
    if (index >= plays_.size()) return {};
    return {plays_.begin() + static_cast<std::ptrdiff_t>(index), plays_.end()};
}

}  // namespace engine
