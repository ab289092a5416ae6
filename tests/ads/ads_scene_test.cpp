/*
 * Loads one JSON scene and checks that the ad components in it come up wired to each other.
 * Components are named as strings in the scene, so the fixture registers the widget, audio,
 * animation and ad types before any test body runs. The tests then look names up in the type
 * registry, or reach the built objects through the manager's static Instance and by path in the
 * world. The wiring test ends with a click on a button whose handler is itself scene data, which
 * takes in object references, inactive panels and a method called by name.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "ads/ads_manager_wrapper.h"
#include "ads/ads_unit_loader.h"
#include "ads/app_open.h"
#include "ads/banner_ad.h"
#include "ads/interstitial.h"
#include "ads/random_icons_handling.h"
#include "ads/register_ads_types.h"
#include "ads/rewarded_inter_panel.h"
#include "platform/engine/animation/animation_types.h"
#include "platform/engine/audio/audio_types.h"
#include "platform/engine/core/engine_fixture.h"
#include "platform/engine/scene/scene_manager.h"
#include "platform/engine/ui/button.h"
#include "platform/engine/ui/widget_types.h"

namespace adsgame {
namespace {

using ::testing::ElementsAre;

// The first scene's ad setup as content writes it, with a menu row of icons and a button that closes a
// panel through the manager.
const char* kScene = R"({"objects": [
  {"name": "AdsManager", "id": "manager", "components": [{"type": "AdsManagerWrapper", "fields": {
      "_inter": {"ref": "inter", "component": "Interstitial"},
      "_rewarded": {"ref": "rewarded", "component": "Rewarded"},
      "_rewardInter": {"ref": "rinter", "component": "RewardedInterstitial"},
      "_banner": {"ref": "top", "component": "BannerAd"},
      "_rectBanner": {"ref": "rect", "component": "BannerAd"},
      "_appOpen": {"ref": "open", "component": "AppOpen"},
      "RewardPanel": {"ref": "rewardPanel", "component": "RewardedInterPanel"},
      "UnlockPanel": {"ref": "unlockPanel", "component": "UnlockCharacterPanel"},
      "AdsNotifierPanel": {"ref": "notice"},
      "NoRewardedNotifierPanel": {"ref": "noReward"},
      "_log": {"ref": "log", "component": "Text"},
      "testDeviceIds": ["device-1"]}}],
   "children": [
    {"name": "Inter", "id": "inter", "components": [{"type": "Interstitial", "fields": {"AdUnitID": ["i-1", "i-2"]}}]},
    {"name": "Rewarded", "id": "rewarded", "components": [{"type": "Rewarded", "fields": {"AdUnitID": ["r-1"]}}]},
    {"name": "RewardInter", "id": "rinter", "components": [{"type": "RewardedInterstitial", "fields": {"AdUnitID": ["ri-1"]}}]},
    {"name": "Top", "id": "top", "components": [{"type": "BannerAd", "fields": {"AdUnitID": ["b-1"]}}]},
    {"name": "Rect", "id": "rect", "components": [{"type": "BannerAd", "fields": {"AdUnitID": ["rb-1"]}}]},
    {"name": "Open", "id": "open", "components": [{"type": "AppOpen", "fields": {"AdUnitID": ["o-1"]}}]},
    {"name": "RewardPanel", "id": "rewardPanel", "active": false,
     "components": [{"type": "RewardedInterPanel", "fields": {"msg": {"ref": "rewardText", "component": "Text"}}}],
     "children": [{"name": "Text", "id": "rewardText", "components": [{"type": "Text"}]}]},
    {"name": "UnlockPanel", "id": "unlockPanel", "active": false,
     "components": [{"type": "UnlockCharacterPanel", "fields": {"msg": {"ref": "unlockText", "component": "Text"}}}],
     "children": [{"name": "Text", "id": "unlockText", "components": [{"type": "Text"}]}]},
    {"name": "Notice", "id": "notice", "active": false},
    {"name": "NoReward", "id": "noReward", "active": false},
    {"name": "Log", "id": "log", "components": [{"type": "Text"}]},
    {"name": "Ids", "components": [{"type": "AdsUnitLoader", "fields": {
        "_model": {"_inter": ["i-1"], "_rewarded": [], "_banner": [], "_rectBanner": [], "_appOpen": [], "_rewardInter": []},
        "AdsIdsData": "{}"}}]}
  ]},
  {"name": "Menu", "components": [
      {"type": "AdShower", "fields": {"ShowBanner": true, "ShowRectBanner": false, "ShowIntestitial": true}},
      {"type": "SampleScript"},
      {"type": "RandomIconsHandling", "fields": {"button_parent": {"ref": "row"},
          "icon_info": [{"icon": "game-a", "link": "https://example.com/a"}]}}],
   "children": [{"name": "Row", "id": "row", "children": [
      {"name": "Slot", "components": [{"type": "Button"}, {"type": "Image"}, {"type": "SimpleAnimation"}]}]}]},
  {"name": "Close", "components": [{"type": "Button", "fields": {"onClick": [
      {"ref": "manager", "component": "AdsManagerWrapper", "method": "HidePanel", "arg": "AdsManager/RewardPanel"}]}}]}
]})";

// gtest builds a new fixture for each test, so with both tests in one process the registration
// functions run twice and have to cope with that.
class AdsSceneTest : public enginetest::EngineFixture {
  protected:
    AdsSceneTest() {
        engine::registerWidgetTypes();
        engine::registerAudioTypes();
        engine::registerAnimationTypes();
        bus::registerAdsTypes();
        // The sprite's name must match the "icon" entry of icon_info in kScene; change the two
        // together.
        scenes().assets().add(engine::AssetKind::Sprite, {"game-a", {}, 0, {}});
    }
    // Usable from the constructor too, because the base fixture that owns the engine is complete
    // by then.
    engine::SceneManager& scenes() { return engine.system<engine::SceneManager>(); }
};

// These strings are what scene data writes as "type", so renaming one breaks content even though
// the C++ still compiles. The list is kept by hand, and a new ad type is covered once its name is
// added here.
TEST_F(AdsSceneTest, EveryAdTypeIsKnownByName) {
    for (const char* name : {"AdsManagerWrapper", "Interstitial", "Rewarded", "RewardedInterstitial",
                             "BannerAd", "AppOpen", "AdShower", "RewardedInterPanel", "UnlockCharacterPanel",
                             "SampleScript", "AdsUnitLoader", "RandomIconsHandling"}) {
        // EXPECT rather than ASSERT lets the loop go on, so one run reports every missing name.
        EXPECT_NE(engine::TypeRegistry::instance().find(name), nullptr) << name;
    }
}

TEST_F(AdsSceneTest, SceneDataWiresTheManagerToItsUnitsAndPanels) {
    std::string error;
    // Stops the test on failure, since the rest dereferences objects from this scene; the loader's
    // own text goes into the failure message.
    ASSERT_TRUE(scenes().addSceneText(kScene, "splash.json", &error)) << error;
    // Nothing in the test assigns Instance, so building the scene has to set it.
    auto* manager = bus::AdsManagerWrapper::Instance.get();
    ASSERT_NE(manager, nullptr);
    EXPECT_TRUE(manager->object().persistent());
    // Asserted together because later lines follow several of these references. The two panels and
    // the two notifiers start inactive in kScene, so a reference must also resolve to an object
    // that is switched off.
    ASSERT_TRUE(manager->_inter && manager->_rewarded && manager->_rewardInter && manager->_banner &&
                manager->_rectBanner && manager->_appOpen && manager->RewardPanel && manager->UnlockPanel &&
                manager->AdsNotifierPanel && manager->NoRewardedNotifierPanel && manager->_log);
    EXPECT_THAT(manager->_inter->AdUnitID, ElementsAre("i-1", "i-2"));
    // Both fields ask for a BannerAd, so a lookup by type alone could give them the same one; the
    // ids "top" and "rect" have to keep them apart.
    EXPECT_NE(manager->_banner.get(), manager->_rectBanner.get());
    EXPECT_THAT(manager->testDeviceIds, ElementsAre("device-1"));
    EXPECT_EQ(manager->RewardPanel->i, 3);

    auto* loader = engine.world().find("AdsManager/Ids")->getComponent<bus::AdsUnitLoader>();
    EXPECT_THAT(loader->_model._inter, ElementsAre("i-1"));
    auto* icons = engine.world().find("Menu")->getComponent<bus::RandomIconsHandling>();
    // The scene gives no icons_count, so the component works it out. Row has one slot and
    // icon_info one entry, so adding to either in kScene means going over these expected counts
    // again.
    EXPECT_EQ(icons->icons_count, 1);
    // Must hold before the next line indexes element 0.
    ASSERT_EQ(icons->icon_positions.size(), 1u);
    EXPECT_TRUE(icons->icon_positions[0] && icons->anim[0]);

    // The panel starts inactive, so without this step the last check would pass even if the click
    // did nothing.
    manager->RewardPanel->object().setActive(true);
    // The click runs the onClick entry of kScene: HidePanel on the manager with the path
    // "AdsManager/RewardPanel" as its argument. Renaming the method, the manager object or the
    // panel breaks this link at run time, not at compile time.
    engine.world().find("Close")->getComponent<engine::Button>()->click();
    EXPECT_FALSE(manager->RewardPanel->object().activeSelf());
}

}  // namespace
}  // namespace adsgame
