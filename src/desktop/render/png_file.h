#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "desktop/render/rgba_image.h"

namespace desktop {

// PNG in and out: screenshots are written with zlib alone, and sprite files are read with libpng.
class PngFile {
  public:
    // False with a line naming the file when it cannot be written.
    static bool write(const std::filesystem::path& file, const RgbaImage& image, std::string* error);
    // Any PNG, turned into 8-bit RGBA; nullopt with a line naming the file when it cannot be read.
    static std::optional<RgbaImage> read(const std::filesystem::path& file, std::string* error);
    // The same from bytes in memory (an image inside a model file); `what` names them in the error.
    static std::optional<RgbaImage> decode(const std::vector<std::uint8_t>& bytes, const std::string& what,
                                           std::string* error);

    // The encoded bytes, for writing anywhere.
    static std::string encode(const RgbaImage& image);
};

}  // namespace desktop
