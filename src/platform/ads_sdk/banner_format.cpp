#include "platform/ads_sdk/banner_format.h"

#include <algorithm>

namespace engine::ads {

namespace {

// A strip must stay readable on a small phone and must not eat a tablet's screen. A landscape phone has
// little height to spare: its strip is the short one, about a tenth of the screen's height.
constexpr int kLowestStrip = 50;
constexpr int kLowestLandscapeStrip = 32;
constexpr int kHighestStrip = 90;

int smartHeight(int screenHeight) {
    if (screenHeight <= 400) return 32;
    if (screenHeight <= 720) return 50;
    return 90;
}

int adaptiveHeight(Orientation orientation, int width, int screenHeight) {
    // A landscape strip takes a share of the height rather than growing with its width.
    if (orientation == Orientation::Landscape)
        return std::clamp(screenHeight * 9 / 100, kLowestLandscapeStrip, kHighestStrip);
    return std::clamp(width * 15 / 100, kLowestStrip, kHighestStrip);
}

}  // namespace

BannerFormat::Extent BannerFormat::extentOn(int screenWidth, int screenHeight) const {
    const int width = width_ == kScreenWidth ? screenWidth : std::min(width_, screenWidth);
    switch (shape_) {
        case Shape::Fixed:
            return {width, height_};
        case Shape::Smart:
            return {width, smartHeight(screenHeight)};
        case Shape::Adaptive:
            return {width, adaptiveHeight(orientation_, width, screenHeight)};
    }
    return {};
}

std::string BannerFormat::label() const {
    switch (shape_) {
        case Shape::Fixed:
            return "rectangle " + std::to_string(width_) + "x" + std::to_string(height_);
        case Shape::Smart:
            return "smart";
        case Shape::Adaptive:
            return orientation_ == Orientation::Landscape ? "adaptive landscape" : "adaptive portrait";
    }
    return "?";
}

}  // namespace engine::ads
