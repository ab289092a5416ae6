/*
 * Shows the held interstitial with an empty reward callback, then reloads.
 */
#include "ads/interstitial.h"

namespace bus {

void Interstitial::ShowAd() {
    showHeldAndReload({});
}

}  // namespace bus
