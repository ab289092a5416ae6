/*
 * Builds PNG bytes by hand over zlib and reads them back through libpng's simplified API. Encoding
 * puts a filter byte before each pixel row, deflates the result and wraps it in checksummed
 * chunks; writing to disk sends those same bytes. Both readers start a png_image from their own
 * source and share one finishing step.
 */
#include "desktop/render/png_file.h"

#include <png.h>
#include <zlib.h>

#include <array>
#include <cstdio>
#include <fstream>
#include <memory>

namespace desktop {

namespace {

// Shifts of 24, 16, 8 and 0 put the high byte first whatever the host's byte order: 1280 becomes
// 00 00 05 00.
void putBigEndian(std::string& out, std::uint32_t value) {
    for (int shift = 24; shift >= 0; shift -= 8)
        out.push_back(static_cast<char>((value >> shift) & 0xff));
}

void putChunk(std::string& out, const char type[4], const std::string& data) {
    // The length counts the data alone, without the four type bytes, so IEND gets 0.
    putBigEndian(out, static_cast<std::uint32_t>(data.size()));
    std::string body(type, 4);
    body += data;
    out += body;
    // The checksum covers type and data but not the length, so those two are joined first.
    uLong crc = crc32(0L, reinterpret_cast<const Bytef*>(body.data()), static_cast<uInt>(body.size()));
    putBigEndian(out, static_cast<std::uint32_t>(crc));
}

struct FileCloser {
    void operator()(std::FILE* f) const { std::fclose(f); }
};

}  // namespace

std::string PngFile::encode(const RgbaImage& image) {
    // Each row goes in with filter type 0 (none): screenshots are written once, size matters little.
    std::string raw;
    auto rowBytes = static_cast<std::size_t>(image.width) * 4;
    // One extra byte a row for the filter type: a 2 by 3 image takes (8 + 1) * 3 = 27 bytes.
    raw.reserve((rowBytes + 1) * static_cast<std::size_t>(image.height));
    for (int y = 0; y < image.height; ++y) {
        raw.push_back('\0');
        raw.append(reinterpret_cast<const char*>(image.at(0, y)), rowBytes);
    }
    // The worst-case size, so the output always fits; compress2 then overwrites packedSize with
    // the length really used, and the resize cuts the spare tail.
    uLongf packedSize = compressBound(static_cast<uLong>(raw.size()));
    std::string packed(packedSize, '\0');
    compress2(reinterpret_cast<Bytef*>(packed.data()), &packedSize,
              reinterpret_cast<const Bytef*>(raw.data()), static_cast<uLong>(raw.size()),
              Z_DEFAULT_COMPRESSION);
    packed.resize(packedSize);

    std::string header;
    putBigEndian(header, static_cast<std::uint32_t>(image.width));
    putBigEndian(header, static_cast<std::uint32_t>(image.height));
    header +=
        std::string{8, 6, 0, 0, 0};  // 8 bits per channel, RGBA, deflate, standard filters, no interlace.
    std::string out = "\x89PNG\r\n\x1a\n";
    putChunk(out, "IHDR", header);
    putChunk(out, "IDAT", packed);
    putChunk(out, "IEND", "");
    return out;
}

bool PngFile::write(const std::filesystem::path& file, const RgbaImage& image, std::string* error) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    std::string bytes = encode(image);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out) {
        *error = file.string() + ": cannot be written";
        return false;
    }
    return true;
}

namespace {

// Finishes a read begun on `png`; `what` names the source in the error line.
std::optional<RgbaImage> finishRead(png_image& png, const std::string& what, std::string* error) {
    png.format = PNG_FORMAT_RGBA;
    RgbaImage image;
    image.width = static_cast<int>(png.width);
    image.height = static_cast<int>(png.height);
    // The size follows from the format, so that must be set first: RGBA takes four bytes a pixel.
    image.pixels.resize(PNG_IMAGE_SIZE(png));
    if (!png_image_finish_read(&png, nullptr, image.pixels.data(), 0, nullptr)) {
        *error = what + ": a broken PNG image (" + png.message + ")";
        png_image_free(&png);
        return std::nullopt;
    }
    return image;
}

}  // namespace

std::optional<RgbaImage> PngFile::read(const std::filesystem::path& file, std::string* error) {
    std::unique_ptr<std::FILE, FileCloser> in(std::fopen(file.c_str(), "rb"));
    if (!in) {
        *error = file.string() + ": cannot be read";
        return std::nullopt;
    }
    png_image png{};
    png.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_stdio(&png, in.get())) {
        *error = file.string() + ": not a PNG image (" + png.message + ")";
        return std::nullopt;
    }
    // The file must stay open through this call, since libpng still reads the pixels from it.
    return finishRead(png, file.string(), error);
}

std::optional<RgbaImage> PngFile::decode(const std::vector<std::uint8_t>& bytes, const std::string& what,
                                         std::string* error) {
    png_image png{};
    png.version = PNG_IMAGE_VERSION;
    // Empty input never reaches libpng, so there is no message to quote and the error leaves the
    // brackets out.
    if (bytes.empty() || !png_image_begin_read_from_memory(&png, bytes.data(), bytes.size())) {
        *error = what + ": not a PNG image" +
                 (bytes.empty() ? std::string() : std::string(" (") + png.message + ")");
        return std::nullopt;
    }
    return finishRead(png, what, error);
}

}  // namespace desktop
