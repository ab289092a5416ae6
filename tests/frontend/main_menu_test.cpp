/*
 * Loads the main menu from a JSON scene in which sliders, dialogs and audio sources are tied to
 * the MainMenu component by reference. Tests press a button by passing its name to
 * ControlsHandling, then look at the clips played, open dialogs, links handed to LinkOpener, quit
 * request, active scene and ads. Volumes travel from a slider through its callback to the "Music"
 * or "Sound" preference and the matching audio source. DataStorage is created on the first visit
 * and has to survive later scene changes.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frontend/frontend_fixture.h"
#include "frontend/main_menu.h"
#include "frontend/more_apps.h"
#include "platform/engine/core/link_opener.h"
#include "platform/engine/ui/slider.h"
#include "progress/data_storage.h"
#include "progress/scene_contract.h"

namespace bustest {
namespace {

using bus::MainMenu;
using engine::ads::AdKind;
using engine::ads::BannerPlacement;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// References go by "id", while the tests look objects up by "name"; the sliders refer to "menu"
// before it is defined further down. The order inside the lists matters: dialogues holds settings,
// exit, help, and audio_source holds music, then effects. One store_site ends in a slash and the
// other does not, yet the links expected from both have a single slash at the join.
constexpr const char* kMenuScene = R"({"objects": [
  {"name": "Music", "id": "music", "components": [{"type": "AudioSource", "fields": {"playOnAwake": false}}]},
  {"name": "Effects", "id": "effects", "components": [{"type": "AudioSource", "fields": {"playOnAwake": false}}]},
  {"name": "Canvas", "children": [
    {"name": "Settings", "id": "settings", "active": false, "children": [
      {"name": "MusicSlider", "id": "musicSlider", "components": [{"type": "Slider", "fields": {
        "onValueChanged": [{"ref": "menu", "component": "MainMenu", "method": "MusicVolume"}]}}]},
      {"name": "SoundSlider", "id": "soundSlider", "components": [{"type": "Slider", "fields": {
        "onValueChanged": [{"ref": "menu", "component": "MainMenu", "method": "Soundvolume"}]}}]}
    ]},
    {"name": "Exit", "id": "exit", "active": false},
    {"name": "Help", "id": "help", "active": false}
  ]},
  {"name": "Menu", "id": "menu", "components": [
    {"type": "MainMenu", "fields": {
      "data_storage": "DataStorage",
      "dialogues": [{"ref": "settings"}, {"ref": "exit"}, {"ref": "help"}],
      "audio_source": [{"ref": "music", "component": "AudioSource"}, {"ref": "effects", "component": "AudioSource"}],
      "button_clip": "click",
      "music_slider": {"ref": "musicSlider", "component": "Slider"},
      "sound_slider": {"ref": "soundSlider", "component": "Slider"},
      "store_site": "https://store.example",
      "developer_id": "8000000000000000001",
      "package_id": "com.example.bus"}},
    {"type": "MoreApps", "fields": {"store_site": "https://store.example/", "developer_name": "Example Games & Co"}}
  ]}
]})";

// The main menu scene as a file, so that it can be left and opened again, and the DataStorage template
// it instantiates.
class Menu : public FrontendFixture {
  protected:
    // The scene, the template and the asset list are written before useScenes(). The template's
    // name "DataStorage" is what the menu's data_storage field refers to, so the two have to stay
    // equal.
    Menu() {
        writeScene(bus::scenes::kMainMenu, kMenuScene);
        writeFile("data_storage.json",
                  R"({"objects": [{"name": "DataStorage", "components": [{"type": "DataStorage"}]}]})");
        writeAssets(
            R"({"clips": {"click": {"length": 0.2}}, "templates": {"DataStorage": {"file": "data_storage.json"}}})");
        useScenes();
    }

    // Looks the component up afresh after each opening, so callers should take the returned
    // reference again whenever they reopen the menu.
    MainMenu& openMenu() {
        openScene(bus::scenes::kMainMenu);
        frame();
        return *world().find("Menu")->getComponent<MainMenu>();
    }
    // The sliders sit in the settings dialog, which is closed.
    engine::Slider& slider(const std::string& name) {
        // Starts at Canvas, which is active, and walks down by child path, as dialogOpen() does
        // for the dialogs themselves.
        return *world().find("Canvas")->findChild("Settings/" + name)->getComponent<engine::Slider>();
    }
    float volume(const char* source) {
        return world().find(source)->getComponent<engine::AudioSource>()->volume();
    }
    bool dialogOpen(const char* name) { return world().find("Canvas")->findChild(name)->activeSelf(); }
    // Matches the whole log text, trailing space included, so a line with a name after
    // "instantiate " would not be counted.
    int instantiations() const {
        int count = 0;
        for (const auto& line : logLines.lines())
            count += line.text == "instantiate " ? 1 : 0;
        return count;
    }
};

// With no volumes stored, both sliders and both sources have to show 0.5.
TEST_F(Menu, TheFirstVisitCreatesTheRunsDataStorageAndShowsTheDefaultVolumes) {
    openMenu();
    EXPECT_EQ(instantiations(), 1);
    ASSERT_TRUE(bus::DataStorage::instance);
    EXPECT_FLOAT_EQ(slider("MusicSlider").value(), 0.5f);
    EXPECT_FLOAT_EQ(slider("SoundSlider").value(), 0.5f);
    EXPECT_FLOAT_EQ(volume("Music"), 0.5f);
    EXPECT_FLOAT_EQ(volume("Effects"), 0.5f);
}

TEST_F(Menu, ReturningLaterInTheRunKeepsTheStorageAndShowsTheLastVolumes) {
    openMenu();
    // Kept only to compare addresses after the menu is opened a second time.
    const bus::DataStorage* storage = bus::DataStorage::instance.get();
    // setValue goes through the onValueChanged entries of the scene, which reach MusicVolume and
    // Soundvolume. The two values differ so that a swapped slider, key or source would show up.
    slider("MusicSlider").setValue(0.2f);
    slider("SoundSlider").setValue(0.9f);
    EXPECT_FLOAT_EQ(prefs().getFloat("Music"), 0.2f);
    EXPECT_FLOAT_EQ(prefs().getFloat("Sound"), 0.9f);
    EXPECT_FLOAT_EQ(volume("Music"), 0.2f);
    EXPECT_FLOAT_EQ(volume("Effects"), 0.9f);

    // Leaving and returning loads the sliders anew, so their values can no longer come from the
    // old objects. The count of one and the equal address show that no second DataStorage was
    // made.
    openScene(bus::scenes::kVehicleStore);
    openMenu();
    EXPECT_EQ(instantiations(), 1);
    EXPECT_EQ(bus::DataStorage::instance.get(), storage);
    EXPECT_FLOAT_EQ(slider("MusicSlider").value(), 0.2f);
    EXPECT_FLOAT_EQ(slider("SoundSlider").value(), 0.9f);
    EXPECT_FLOAT_EQ(volume("Music"), 0.2f);
    EXPECT_FLOAT_EQ(volume("Effects"), 0.9f);
}

TEST_F(Menu, ExitThenCancelTradesTheTopBannerForTheRectangleAndBack) {
    startAds();
    adManager->ShowBanner(BannerPlacement::Top, engine::ads::BannerFormat::smart());
    runFor(1);
    ASSERT_TRUE(bannerAt(BannerPlacement::Top));
    MainMenu& menu = openMenu();
    // Marked after the menu has opened, so that only interstitials from the buttons below are
    // counted.
    network().markShownLog();
    // Two more dialogs are opened first, so that the final loop can show Cancel closing all three
    // and not just Exit.
    menu.ControlsHandling("Setting");
    menu.ControlsHandling("Help");

    menu.ControlsHandling("Exit");
    runFor(1);
    EXPECT_TRUE(dialogOpen("Exit"));
    EXPECT_EQ(shownCount(AdKind::Interstitial), 1);
    // The interstitial is closed before the banners are checked; the rectangle at the bottom left
    // is expected once it is gone.
    network().closeEarly();
    runFor(1);
    EXPECT_TRUE(bannerAt(BannerPlacement::BottomLeft));
    EXPECT_FALSE(bannerAt(BannerPlacement::Top));

    menu.ControlsHandling("Cancel");
    runFor(1);
    EXPECT_FALSE(bannerAt(BannerPlacement::BottomLeft));
    EXPECT_TRUE(bannerAt(BannerPlacement::Top)) << "the top banner is asked for again";
    EXPECT_EQ(shownCount(AdKind::Interstitial), 1);
    for (const char* dialog : {"Settings", "Exit", "Help"})
        EXPECT_FALSE(dialogOpen(dialog)) << dialog;
}

TEST_F(Menu, EveryButtonClicksAndDoesItsOneThing) {
    struct Case {
        const char* name;
        std::vector<std::string> open;  // dialogs open afterwards
        int scene;                      // loaded at the end of the frame
        std::vector<std::string> links;
        bool quits;
    };
    // Names are matched by exact case: "play" does nothing but click, just like "Nothing".
    // "Cancel" is pressed here with no dialog open and must change nothing.
    const std::vector<Case> cases = {
        {"Play", {}, bus::scenes::kVehicleStore, {}, false},
        {"MoreApp",
         {},
         bus::scenes::kMainMenu,
         {"https://store.example/store/apps/dev?id=8000000000000000001"},
         false},
        {"Rate",
         {},
         bus::scenes::kMainMenu,
         {"https://store.example/store/apps/details?id=com.example.bus"},
         false},
        {"Help", {"Help"}, bus::scenes::kMainMenu, {}, false},
        {"Setting", {"Settings"}, bus::scenes::kMainMenu, {}, false},
        {"Exit", {"Exit"}, bus::scenes::kMainMenu, {}, false},
        {"Quit", {}, bus::scenes::kMainMenu, {}, true},
        {"Cancel", {}, bus::scenes::kMainMenu, {}, false},
        {"play", {}, bus::scenes::kMainMenu, {}, false},
        {"Nothing", {}, bus::scenes::kMainMenu, {}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Starts over for each case, so that opened links, a quit request or an open dialog cannot
        // carry over into the next one.
        relaunchGame();
        MainMenu& menu = openMenu();
        const std::size_t mark = playCount();
        menu.ControlsHandling(c.name);
        EXPECT_THAT(clipsPlayedSince(mark), ElementsAre("click"));
        EXPECT_EQ(engine->quitRequested(), c.quits);
        EXPECT_EQ(engine->system<engine::LinkOpener>().opened(), c.links);
        // Links and the quit request are checked before this frame, but the scene only after it,
        // as a load takes effect at the frame's end.
        frame();
        EXPECT_EQ(activeScene(), c.scene);
        std::vector<std::string> open;
        for (const char* dialog : {"Settings", "Exit", "Help"}) {
            // The scene is tested first because Play leaves the menu, and with it the Canvas that
            // dialogOpen() looks up.
            if (c.scene == bus::scenes::kMainMenu && dialogOpen(dialog)) open.emplace_back(dialog);
        }
        EXPECT_EQ(open, c.open);
    }
}

// Unlike Cancel, which closes every dialog, HelpCancel has to leave the settings open.
TEST_F(Menu, HelpCancelClosesOnlyTheHelpDialog) {
    MainMenu& menu = openMenu();
    menu.ControlsHandling("Setting");
    menu.ControlsHandling("Help");
    menu.ControlsHandling("HelpCancel");
    EXPECT_FALSE(dialogOpen("Help"));
    EXPECT_TRUE(dialogOpen("Settings"));
}

// The space becomes %20 and the ampersand %26. Left as it is, the ampersand would end the id value
// and begin another query parameter.
TEST_F(Menu, MoreAppsOpensTheMakersPageWithItsNameAsOneQueryValue) {
    openMenu();
    world().find("Menu")->getComponent<bus::MoreApps>()->OpenMoreAppsURL();
    EXPECT_THAT(engine->system<engine::LinkOpener>().opened(),
                ElementsAre("https://store.example/store/apps/developer?id=Example%20Games%20%26%20Co"));
}

TEST_F(Menu, AStoreSiteThatIsNotAWebLinkIsRefused) {
    MainMenu& menu = openMenu();
    // Changed after opening, so the link has to be built from the field's value at the moment of
    // the press. The refused address is expected in the log.
    menu.store_site = "file:///etc";
    menu.ControlsHandling("Rate");
    EXPECT_THAT(engine->system<engine::LinkOpener>().opened(), IsEmpty());
    EXPECT_TRUE(logLines.contains("file:///etc"));
}

}  // namespace
}  // namespace bustest
