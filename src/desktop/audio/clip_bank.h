#pragma once

#include <map>
#include <string>
#include <string_view>

#include "desktop/render/problem_log.h"
#include "desktop/render/sdl_handles.h"

namespace engine {
class AssetCatalog;
}

namespace desktop {

// Audio clips by name for the mixer, loaded on first play: the catalogue entry's file (WAV, or any
// format SDL2_mixer reads), or a sound made from its "tone" (Hz), length and "shape" (a wave or one of
// the game's sounds, see ToneSynth). A clip that is neither is reported once and stays silent.
class ClipBank {
  public:
    static constexpr double kDefaultToneSeconds = 0.2;

    ClipBank(const engine::AssetCatalog& catalog, ProblemLog& problems)
        : catalog_(catalog), problems_(problems) {}

    // nullptr when the clip cannot be played.
    Mix_Chunk* find(std::string_view name);

  private:
    ChunkPtr load(const std::string& name);

    const engine::AssetCatalog& catalog_;
    ProblemLog& problems_;
    std::map<std::string, ChunkPtr, std::less<>> chunks_;
};

}  // namespace desktop
