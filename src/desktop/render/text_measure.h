#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "desktop/render/font_sizes.h"
#include "platform/engine/ui/text.h"

namespace desktop {

// How big a label comes out on screen, without a window: the same font and the same rasterising as the
// text renderer's, read back as a size.
class TextMeasure {
  public:
    struct Extent {
        float width = 0, height = 0;  // Canvas units.
    };

    // Throws std::runtime_error naming the file when the font cannot be opened.
    explicit TextMeasure(std::filesystem::path fontFile);
    ~TextMeasure();
    TextMeasure(const TextMeasure&) = delete;
    TextMeasure& operator=(const TextMeasure&) = delete;

    // `label` as the renderer draws it in its own box on a canvas shown at `pixelsPerUnit`; nullopt when
    // the font cannot render it.
    std::optional<Extent> extentOf(const engine::Text& label, float pixelsPerUnit);

  private:
    FontSizes fonts_;
};

}  // namespace desktop
