#include "frontend/splash_screen.h"

#include "ads/ads_manager_wrapper.h"
#include "frontend/screen_support.h"
#include "platform/engine/core/log.h"

namespace bus {

namespace {

constexpr int kLoadingVisual = 0;

}  // namespace

void SplashScreen::start() {
    if (AdsManagerWrapper* ads = AdsManagerWrapper::Instance.get()) ads->initialize(false);
    EnableLoading();
}

void SplashScreen::EnableLoading() {
    screen::setChildActive(*this, &object(), kLoadingVisual, true, "loading visual");
    startRoutine(LoadingWait());
}

// The load takes effect at the end of the frame, so the ad request after it still goes out from here.
engine::Routine SplashScreen::LoadingWait() {
    co_await engine::wait(kWaitSeconds);
    screen::loadRelative(*this, 1);
    if (AdsManagerWrapper* ads = AdsManagerWrapper::Instance.get()) {
        log().error("OpenAdFromSplash");
        ads->ShowAppOpen();
    }
}

}  // namespace bus
