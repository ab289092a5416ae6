#pragma once

#include <string>

#include "platform/engine/core/component.h"
#include "platform/engine/core/routine.h"
#include "platform/engine/core/type_registry.h"

namespace bus {

// The start-up screen of the first launch: its consent panel (child 1) waits for the player's "Ok";
// once consent is stored, later launches go on by themselves. Either way the loading scene follows
// after a wait long enough for the ad manager to get ready for an app-open ad.
class UserConsent : public engine::Component {
  public:
    static constexpr double kFirstWaitSeconds = 8;
    static constexpr double kAdWaitSeconds = 3;

    static void describe(engine::TypeBuilder<UserConsent>& t) {
        t.name("UserConsent")
            .field("privacy_policy_site", &UserConsent::privacy_policy_site)
            .op("Ok", &UserConsent::Ok)
            .op("PrivacyPolicy", &UserConsent::PrivacyPolicy)
            .op("loadingScene", &UserConsent::loadingScene);
    }

    void start() override;

    void Ok();
    void PrivacyPolicy();
    void loadingScene();

    // Scheme and host of the maker's web site, which serves the privacy policy.
    std::string privacy_policy_site;

  private:
    engine::Routine LoadMainScene();
    void leavePanel();
};

}  // namespace bus
