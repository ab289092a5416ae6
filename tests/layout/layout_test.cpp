#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/host/headless_host.h"
#include "desktop/render/font_locator.h"
#include "layout/layout_check.h"
#include "level/game_manager.h"
#include "platform/ads_sdk/simulated_ad_network_system.h"
#include "platform/engine/core/engine.h"
#include "platform/engine/core/scene_object.h"
#include "platform/engine/core/world.h"
#include "platform/engine/prefs/preferences.h"
#include "platform/engine/scene/scene_manager.h"
#include "platform/engine/ui/button.h"

namespace layouttest {
namespace {

// The committed content played through the screens' own buttons, with the simulated ad network filling
// every banner; at each screen and dialog the layout is checked at every window size.
class Layout : public ::testing::Test {
  protected:
    Layout() : host(settings()) {
        std::string error;
        EXPECT_TRUE(host.start(&error)) << error;
        host.scenes().setWaitForParsing(true);
        auto font = desktop::FontLocator::find();
        if (font) measure = std::make_unique<desktop::TextMeasure>(*font);
    }

    static app::HostSettings settings() {
        app::HostSettings s;
        s.sceneList = std::string(BUS_SOURCE_DIR) + "/content/scenes.txt";
        return s;
    }

    engine::World& world() { return host.engine().world(); }
    engine::ads::SimulatedAdNetwork& ads() {
        return host.engine().system<engine::ads::SimulatedAdNetworkSystem>().network();
    }

    // Full-screen ads stand in front of the game; each is watched to its end at once, rewards paid, so the
    // screen behind it is checked.
    void seconds(double s) {
        for (int f = 0; f < static_cast<int>(s * 60); ++f) {
            host.frame();
            if (ads().currentOverlay()) ads().watchToEnd();
        }
    }

    engine::Button& button(const std::string& path) {
        engine::SceneObject* o = world().find(path);
        EXPECT_NE(o, nullptr) << path << " is not in the scene";
        static engine::Button none;
        auto* b = o ? o->getComponent<engine::Button>() : nullptr;
        return b ? *b : none;
    }

    void tap(const std::string& path, double after = 1.5) {
        engine::SceneObject* o = world().find(path);
        ASSERT_NE(o, nullptr) << path << " is not in the scene";
        auto* button = o->getComponent<engine::Button>();
        ASSERT_NE(button, nullptr) << path << " is no button";
        ASSERT_TRUE(button->takesInput()) << path << " is not pressable";
        button->click();
        seconds(after);
    }

    void check(const std::string& state) {
        ASSERT_TRUE(measure) << desktop::FontLocator::missingMessage();
        std::string all;
        for (WindowSize size : kWindowSizes) {
            for (const std::string& f : layoutFaults(world(), ads().visibleBanners(), size, *measure))
                all += "\n  " + f;
        }
        EXPECT_TRUE(all.empty()) << state << ":" << all;
    }

    // Through consent, splash and loading to the main menu, as on a first launch.
    void toMenu() {
        seconds(0.5);
        check("consent");
        tap("Canvas/UserConsent/ConsentPanel/Ok", 3);
        check("splash");
        seconds(12);
        ASSERT_EQ(host.scenes().activeSceneIndex(), 2);
        seconds(1);
    }

    void toLevel(const std::string& scheme) {
        toMenu();
        tap("Canvas/Play");
        tap("Canvas/Select", 3);
        tap("Canvas/Career");
        tap("Canvas/Next", 3);
        tap("Canvas/Select", 2);
        tap("Canvas/" + scheme, 1.5);
        ASSERT_EQ(host.scenes().activeSceneIndex(), 7);
    }

    bool showsRectangle() {
        for (const auto& b : ads().visibleBanners()) {
            if (b.placement == engine::ads::BannerPlacement::BottomLeft) return true;
        }
        return false;
    }

    bus::GameManager* game() {
        engine::SceneObject* o = world().find("GameSystems");
        return o ? o->getComponent<bus::GameManager>() : nullptr;
    }

    // The panels the level controller opens at its ends, each opened and closed again in turn.
    void endPanels() {
        for (auto [panel, state] : {std::pair{1, "revive"}, std::pair{2, "failed"},
                                    std::pair{4, "last level"}, std::pair{5, "rate us"}}) {
            ASSERT_NE(game(), nullptr);
            game()->ActivePanel(panel);
            seconds(1);
            check(state);
            game()->DeactivePanel(panel);
            seconds(0.5);
        }
    }

    void driving() {
        check("objective over the fly-through");
        tap("Canvas/Skip", 1);
        tap("Canvas/Dialogues/Objective/ObjectiveOk", 1);
        check("driving");
        tap("Canvas/GenericControls/Pause");
        check("pause");
        EXPECT_TRUE(showsRectangle()) << "the pause panel is checked beside its rectangle banner";
        tap("Canvas/Dialogues/Pause/Resume");
        tap("Canvas/GenericControls/Help");
        check("help");
        tap("Canvas/Dialogues/Help/HelpCancel");
    }

    app::HeadlessHost host;
    std::unique_ptr<desktop::TextMeasure> measure;
};

TEST_F(Layout, FrontEndScreensAndTheirDialogs) {
    toMenu();
    check("menu");
    tap("Canvas/Setting");
    check("menu settings");
    tap("Canvas/Dialogues/Settings/Close");
    tap("Canvas/Exit");
    check("menu exit");
    EXPECT_TRUE(showsRectangle()) << "the exit dialog is checked beside its rectangle banner";
    tap("Canvas/Dialogues/ExitDialog/Cancel");
    tap("Canvas/Help");
    check("menu help");
    tap("Canvas/Dialogues/HelpDialog/HelpCancel");
    tap("Canvas/Play");
    check("store");
    tap("Canvas/Right");
    tap("Canvas/Buy");
    check("store, not enough coins");
    tap("Canvas/NotEnoughCoins/Ok");
    check("store, notice closed");
    tap("Canvas/Left");
    tap("Canvas/Select", 3);
    check("mode");
    tap("Canvas/Career");
    tap("Canvas/Next", 3);
    check("levels");
    tap("Canvas/Select", 2);
    check("controls");
}

// Level 0 on the wheel and pedals, driven through both of its stops to the end.
TEST_F(Layout, TheSingleSchemeThroughALevel) {
    toLevel("Single");
    driving();
    const std::string gas = "Canvas/VehicleControls/SingleControlUI/Accelerator";
    for (double drive : {8.0, 15.0}) {
        // The stop takes the pedals away while one is still held: let go of the one held.
        engine::Button& pedal = button(gas);
        pedal.hold();
        seconds(drive);
        pedal.release();
        check("at a stop");
        tap("Canvas/TaskButtons/OpenDoors", 11);
        check("doors open");
        tap("Canvas/TaskButtons/CloseDoors", 2);
    }
    ASSERT_NE(world().find("Canvas/Dialogues/Complete"), nullptr) << "the level was not driven to its end";
    check("complete");
}

TEST_F(Layout, TheDualSchemeAndTheEndPanels) {
    host.engine().preferences().setInt("Level", 2);  // The dual scheme opens at level index 2.
    toLevel("Dual");
    driving();
    endPanels();
}

TEST_F(Layout, FreeDrive) {
    toMenu();
    tap("Canvas/Play");
    tap("Canvas/Select", 3);
    tap("Canvas/Free", 2);  // The video is watched: free drive opens for this visit.
    check("mode, free drive");
    tap("Canvas/Next", 3);
    check("controls, free drive");
    tap("Canvas/Single", 4);
    ASSERT_EQ(host.scenes().activeSceneIndex(), 7);
    check("free drive");
}

}  // namespace
}  // namespace layouttest
