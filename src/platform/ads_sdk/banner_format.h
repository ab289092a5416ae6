#pragma once

#include <string>

#include "platform/ads_sdk/ad_types.h"

namespace engine::ads {

// The size a banner asks for: a fixed rectangle, a strip as wide as asked that picks its own height for
// the orientation, or the smart strip whose height follows the screen.
class BannerFormat {
  public:
    // Width for an adaptive strip that spans whatever screen it ends up on.
    static constexpr int kScreenWidth = -1;

    enum class Shape { Fixed, Adaptive, Smart };

    struct Extent {
        int width = 0;
        int height = 0;
        bool operator==(const Extent&) const = default;
    };

    static BannerFormat rectangle() { return BannerFormat(Shape::Fixed, Orientation::Landscape, 300, 250); }
    static BannerFormat smart() {
        return BannerFormat(Shape::Smart, Orientation::Landscape, kScreenWidth, 0);
    }
    static BannerFormat adaptive(Orientation orientation, int width) {
        return BannerFormat(Shape::Adaptive, orientation, width, 0);
    }

    Shape shape() const { return shape_; }
    Orientation orientation() const { return orientation_; }
    int requestedWidth() const { return width_; }

    // The banner's size on a screen of this size, both in density-independent pixels; never wider than the
    // screen.
    Extent extentOn(int screenWidth, int screenHeight) const;
    // For the labelled rectangle the desktop draws: "rectangle 300x250", "adaptive landscape", "smart".
    std::string label() const;

    bool operator==(const BannerFormat&) const = default;

  private:
    BannerFormat(Shape shape, Orientation orientation, int width, int height)
        : shape_(shape), orientation_(orientation), width_(width), height_(height) {}

    Shape shape_;
    Orientation orientation_;
    int width_;
    int height_;
};

}  // namespace engine::ads
