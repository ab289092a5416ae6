/*
 * Loads sprites on first use and keeps them by name for the library's lifetime. find() returns the
 * kept entry or calls load(), which reads the look from the catalogue and has loadFile() decode
 * and upload the image if one is named. Failures go to the problem log and the entry is stored all
 * the same, so a bad sprite is neither tried nor reported again on later calls.
 */
#include "desktop/render/sprite_library.h"

#include "desktop/render/png_file.h"
#include "desktop/render/sdl_handles.h"
#include "desktop/render/texture_upload.h"
#include "platform/engine/scene/asset_catalog.h"

namespace desktop {

namespace {

std::optional<RgbaImage> readBmp(const std::filesystem::path& file, std::string* error) {
    SurfacePtr loaded(SDL_LoadBMP(file.c_str()));
    // Whatever the file's format, the result has four bytes a pixel in the order R, G, B, A. A
    // failed load passes on as null, so one check covers both steps.
    SurfacePtr rgba(loaded ? SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_RGBA32, 0) : nullptr);
    if (!rgba) {
        *error = file.string() + ": not a readable BMP image (" + SDL_GetError() + ")";
        return std::nullopt;
    }
    RgbaImage image;
    image.width = rgba->w;
    image.height = rgba->h;
    auto rowBytes = static_cast<std::size_t>(rgba->w) * 4;
    image.pixels.resize(rowBytes * static_cast<std::size_t>(rgba->h));
    for (int y = 0; y < rgba->h; ++y) {
        // SDL may pad its rows, so the source advances by pitch, while the target is packed at
        // width * 4 bytes a row.
        const auto* row =
            static_cast<const std::uint8_t*>(rgba->pixels) + static_cast<std::ptrdiff_t>(y) * rgba->pitch;
        std::copy(row, row + rowBytes, image.pixels.begin() + static_cast<std::ptrdiff_t>(rowBytes) * y);
    }
    return image;
}

}  // namespace

const SpriteLibrary::Sprite* SpriteLibrary::find(const engine::SpriteRef& sprite) {
    if (sprite.empty()) return nullptr;
    auto it = sprites_.find(sprite.name);
    if (it == sprites_.end()) it = sprites_.emplace(sprite.name, load(sprite.name)).first;
    // Map entries stay where they are when others are added, and none is erased here, so the
    // pointer outlasts later loads.
    return &it->second;
}

SpriteLibrary::Sprite SpriteLibrary::load(const std::string& name) {
    Sprite sprite;
    const auto* asset = catalog_.find(engine::AssetKind::Sprite, name);
    if (!asset) {
        problems_.report("sprite '" + name + "' is not in the asset catalogue; drawn as a plain rectangle");
        return sprite;
    }
    std::string problem;
    sprite.look = SpriteLook::from(*asset, &problem);
    if (!problem.empty()) problems_.report(problem);
    if (!sprite.look.file.empty()) loadFile(sprite, name);
    return sprite;
}

void SpriteLibrary::loadFile(Sprite& sprite, const std::string& name) {
    const auto& file = sprite.look.file;
    std::string extension = file.extension().string();
    // Lets .PNG and .png reach the same reader. The cast matters because std::tolower is undefined
    // for a negative char.
    for (char& c : extension)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    std::string error;
    std::optional<RgbaImage> image;
    if (extension == ".png") {
        image = PngFile::read(file, &error);
    } else if (extension == ".bmp") {
        image = readBmp(file, &error);
    } else {
        error = file.string() + ": only PNG and BMP images are drawn";
    }
    // Returning here leaves the texture empty and the size 0, which is how users of the entry know
    // to draw the look.
    if (!image) {
        problems_.report("sprite '" + name + "': " + error + "; drawn from its properties");
        return;
    }
    sprite.width = image->width;
    sprite.height = image->height;
    sprite.texture = uploadTexture(*image, false);
}

}  // namespace desktop
