/*
 * Adds AudioSource to the shared type registry when called, not at static initialisation.
 */
#include "platform/engine/audio/audio_types.h"

#include "platform/engine/audio/audio_source.h"
#include "platform/engine/core/type_registry.h"

namespace engine {

void registerAudioTypes() {
    TypeRegistry::instance().add<AudioSource>();
}

}  // namespace engine
