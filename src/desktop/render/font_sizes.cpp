/*
 * Opens the font when a size is first asked for and returns the stored handle from then on.
 */
#include "desktop/render/font_sizes.h"

namespace desktop {

TTF_Font* FontSizes::at(int pixelSize) {
    auto it = fonts_.find(pixelSize);
    if (it != fonts_.end()) return it->second.get();
    FontPtr opened(TTF_OpenFont(file_.c_str(), pixelSize));
    TTF_Font* raw = opened.get();
    // A failed open is not stored, so the next request tries again.
    if (raw) fonts_.emplace(pixelSize, std::move(opened));
    return raw;
}

}  // namespace desktop
