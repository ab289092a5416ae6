#include "ads/rewarded_interstitial.h"

namespace bus {

// Asking is also how an idle unit gets going again.
bool RewardedInterstitial::IsAdAvailable() {
    if (holdsAd()) return true;
    if (!AdLoading) LoadAd();
    return false;
}

}  // namespace bus
