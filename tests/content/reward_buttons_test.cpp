#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ads/rewarded_inter_panel.h"
#include "content/content_fixture.h"
#include "frontend/selection_store_handler.h"
#include "level/game_manager.h"
#include "platform/engine/core/event_call.h"
#include "platform/engine/ui/button.h"

namespace contenttest {
namespace {

// A reward is paid by the ad layer once an ad was watched, never by a tap: a button bound to a
// reward callback hands out coins or time for nothing.
bool paysAReward(const engine::EventCall& call) {
    engine::Component* target = call.target.get();
    if (dynamic_cast<bus::RewardedInterPanel*>(target)) return call.method == "Reward";
    if (dynamic_cast<bus::SelectionStoreHandler*>(target)) return call.method == "Givecash";
    if (dynamic_cast<bus::GameManager*>(target)) return call.method == "VideoComplete";
    return false;
}

class RewardButtons : public ContentFixture {
  protected:
    // "scene 0: AdsCanvas/RewardedInterPanel/Reward" for every button of the loaded scenes that pays.
    std::vector<std::string> payingButtons(int scene) {
        std::vector<std::string> found;
        world().forEachObject([&](engine::SceneObject& object) {
            auto* button = object.getComponent<engine::Button>();
            if (!button) return;
            for (const auto* calls : {&button->onClick, &button->onPress, &button->onRelease}) {
                for (const auto& call : *calls)
                    if (paysAReward(call))
                        found.push_back("scene " + std::to_string(scene) + ": " + path(object));
            }
        });
        return found;
    }

    static std::string path(const engine::SceneObject& object) {
        return object.parent() ? path(*object.parent()) + "/" + object.name() : object.name();
    }
};

TEST_F(RewardButtons, NoButtonOfAnySceneCallsARewardCallback) {
    ASSERT_TRUE(started);
    std::vector<std::string> paying;
    for (int scene = 0; scene < host.scenes().sceneCount(); ++scene) {
        std::string error;
        ASSERT_TRUE(host.scenes().loadSceneNow(scene, &error)) << error;
        for (const auto& button : payingButtons(scene))
            paying.push_back(button);
    }
    EXPECT_TRUE(paying.empty()) << paying.front() << " and " << paying.size() - 1 << " more";
}

}  // namespace
}  // namespace contenttest
