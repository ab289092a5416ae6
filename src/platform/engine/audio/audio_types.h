#pragma once

namespace engine {

// Registers the audio source type by name, so scene files can name it before any code has touched it.
void registerAudioTypes();

}  // namespace engine
