#include "vehicle/sound_manager.h"

namespace bus {

// Filled in with the level's sound manager.
void SoundManager::ButtonPress() {}
void SoundManager::LevelFail() {}
void SoundManager::LevelComplete() {}
void SoundManager::SoundHandling(bool /*value*/) {}
// The vehicle work fills these in.
void SoundManager::Door() {}
void SoundManager::cpsound() {}

}  // namespace bus
