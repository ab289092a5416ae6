/*
 * Checks that an image survives a write and a read unchanged, and that files which cannot be used
 * give a false result and a message naming the trouble.
 */
#include "desktop/render/png_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace {

using desktop::PngFile;
using desktop::RgbaImage;

// The folder is shared between runs and not emptied, so no test may ever create absent.png in it.
std::filesystem::path scratch(const char* name) {
    auto dir = std::filesystem::temp_directory_path() / "busgame-desktop-tests";
    std::filesystem::create_directories(dir);
    return dir / name;
}

TEST(PngFile, WhatIsWrittenReadsBackPixelForPixel) {
    RgbaImage image;
    image.width = 37;  // Odd sizes: rows of no round length.
    image.height = 11;
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x) {
            // Each channel follows its own pattern, so swapped channels or shifted rows show up.
            // Alpha runs from 255 down to 219, which also exposes a reader that drops it.
            image.pixels.insert(image.pixels.end(),
                                {static_cast<std::uint8_t>(x * 7), static_cast<std::uint8_t>(y * 23),
                                 static_cast<std::uint8_t>(x ^ y), static_cast<std::uint8_t>(255 - x)});
        }
    }
    auto file = scratch("round-trip.png");
    std::string error;
    ASSERT_TRUE(PngFile::write(file, image, &error)) << error;
    auto back = PngFile::read(file, &error);
    ASSERT_TRUE(back) << error;
    EXPECT_EQ(back->width, 37);
    EXPECT_EQ(back->height, 11);
    EXPECT_EQ(back->pixels, image.pixels);
}

TEST(PngFile, ReportsFilesItCannotUse) {
    std::string error;
    EXPECT_FALSE(PngFile::read(scratch("absent.png"), &error));
    EXPECT_NE(error.find("absent.png: cannot be read"), std::string::npos) << error;
    auto junk = scratch("junk.png");
    std::ofstream(junk) << "not an image";
    error.clear();
    EXPECT_FALSE(PngFile::read(junk, &error));
    EXPECT_NE(error.find("not a PNG image"), std::string::npos) << error;
    RgbaImage tiny{1, 1, {0, 0, 0, 255}};
    EXPECT_FALSE(PngFile::write("/nonexistent-dir/x.png", tiny, &error));
    // Compared whole because the path is fixed; the messages above contain the temporary folder,
    // which varies.
    EXPECT_EQ(error, "/nonexistent-dir/x.png: cannot be written");
}

}  // namespace
