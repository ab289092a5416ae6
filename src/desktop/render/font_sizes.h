#pragma once

#include <filesystem>
#include <map>

#include "desktop/render/sdl_handles.h"

namespace desktop {

// One font file opened at each pixel size asked for, each size opened once and kept.
class FontSizes {
  public:
    explicit FontSizes(std::filesystem::path file) : file_(std::move(file)) {}

    // nullptr when the file cannot be opened at that size (SDL_ttf says why).
    TTF_Font* at(int pixelSize);
    const std::filesystem::path& file() const { return file_; }
    void clear() { fonts_.clear(); }

  private:
    std::filesystem::path file_;
    std::map<int, FontPtr> fonts_;
};

}  // namespace desktop
