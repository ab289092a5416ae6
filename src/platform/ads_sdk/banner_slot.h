#pragma once

#include <functional>
#include <string>

#include "platform/ads_sdk/ad_types.h"
#include "platform/ads_sdk/banner_format.h"

namespace engine::ads {

// Either handler may be empty or left out.
struct BannerSlotEvents {
    std::function<void()> loaded = {};
    std::function<void(const AdFailure&)> loadFailed = {};
};

// A place on screen for banners of one unit, format and placement. A slot that has loaded puts its banner
// on screen by itself unless hidden. Letting go of the last reference destroys it.
class BannerSlot {
  public:
    virtual ~BannerSlot() = default;

    virtual const std::string& unitId() const = 0;
    virtual BannerFormat format() const = 0;
    virtual BannerPlacement placement() const = 0;

    // Replaces both handlers; empty events unsubscribe.
    virtual void setEvents(BannerSlotEvents events) = 0;
    virtual void load(const LoadRequest& request) = 0;
    virtual void show() = 0;
    virtual void hide() = 0;
    // Takes the banner off screen for good; loads still under way report nothing and later calls do nothing.
    virtual void destroy() = 0;
};

}  // namespace engine::ads
