#include "ads/ad_countdown_panel.h"

#include <string>

#include "platform/engine/core/scene_object.h"

namespace bus {

void AdCountdownPanel::onEnable() {
    timer_ = startRoutine(StartTimer());
}

// Deactivation stops the count by itself; a component disabled on an active panel must stop it too, or
// enabling it again would run two counts at once.
void AdCountdownPanel::onDisable() {
    stopRoutine(timer_);
}

engine::Routine AdCountdownPanel::StartTimer() {
    while (i > 0) {
        if (msg) msg->text = "Ads Starting in " + std::to_string(i) + " sec";
        co_await engine::waitReal(1);
        --i;
    }
    requestAd();
    close();
}

void AdCountdownPanel::Nothanks() {
    stopRoutine(timer_);
    declined();
    close();
}

void AdCountdownPanel::close() {
    i = startValue_;
    object().setActive(false);
}

}  // namespace bus
