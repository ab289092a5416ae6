/*
 * Describes the scenes outside the drive itself as trees of nodes: splash, loading, main menu, bus
 * store, and the choices of mode, level and controls. The helpers each build one part of a screen,
 * and the scene functions gather those parts with a camera into the list of roots. Nodes are tied
 * together by id strings: an id set on one node is spelled again in the references and button
 * calls that use it, so both ends must change together. Those strings also let a component refer
 * to a node that is built later. The buses appear in the order of busModels(), which links the
 * displays, their ids and the prices.
 */
#include "front_end_screens.h"

#include <string>
#include <vector>

#include "bus_models.h"
#include "buses.h"
#include "links.h"
#include "parts.h"
#include "screen_kit.h"

namespace content {

namespace {

// Shared by the splash and loading scenes; cameraAndLight() repeats the same place for the menu
// screens.
const Vec kBackdropCamera{0, 3, -12};
constexpr int kStartingCoins = 1000;

// The type names the component, and the unit is the stem of its two ids, the main one listed
// before the backup: "banner" gives "banner-main" and "banner-backup".
Node adUnit(const std::string& name, const std::string& id, const std::string& type,
            const std::string& unit) {
    return Node(name).id(id).add(type, {{"AdUnitID", Json::array({unit + "-main", unit + "-backup"})}});
}

// A button of a countdown panel, sending its own name to the panel's component.
struct PanelButton {
    // The name serves as the node's name and as the method called on the panel's component, so it
    // must match that method's spelling. The x is measured from the panel's middle.
    std::string name, sprite;
    double x;
};

// The panel's component type is its name.
Node countdownPanel(const std::string& type, const std::vector<PanelButton>& buttons) {
    // The id is derived from the type, as in "ads.RewardedInterPanel", and adsManagerFields()
    // spells out the same ids by hand. Renaming a panel type therefore means changing it there
    // too.
    const std::string id = "ads." + type;
    // The qualifier is needed because the local variable hides the function panel() within its own
    // initializer. The message starts empty, and the component receives it as msg below.
    Node panel = content::panel(type, 900, 500).id(id).child(label("Message", "", 56).id(id + ".msg"));
    for (const PanelButton& b : buttons)
        panel.child(button(b.name, b.sprite, {b.x, -150, 0}, Json::array({callOn(id, type, b.name)})));
    return panel.add(type, {{"msg", refTo(id + ".msg", "Text")}});
}

Node adsCanvas() {
    Node ads = canvas("AdsCanvas");
    // Only the ad pays the panel's reward, so the panel offers no button but the one that declines.
    ads.child(countdownPanel("RewardedInterPanel", {{"Nothanks", "cancel", 0}}));
    ads.child(countdownPanel("UnlockCharacterPanel", {{"Nothanks", "cancel", 0}}));
    // Ok passes the panel's own name to HidePanel on the manager, so the node name, this argument
    // and the manager's field name are kept the same.
    ads.child(panel("NoRewardedNotifierPanel", 800, 300)
                  .id("ads.noRewarded")
                  .child(label("Message", "No video is available now", 48))
                  .child(button("Ok", "ok", {0, -90, 0},
                                Json::array({callOn("ads", "AdsManagerWrapper", "HidePanel",
                                                    "NoRewardedNotifierPanel")}))));
    // This notice has no button, so the player cannot dismiss it from the panel; the manager holds
    // it as AdsNotifierPanel.
    ads.child(
        panel("AdsNotifierPanel", 800, 300).id("ads.notifier").child(label("Message", "Loading ad...", 48)));
    return ads;
}

Json adsManagerFields() {
    // Each row gives the field, the id of the node and the component type wanted on it. The two
    // banners share the type BannerAd and differ by id alone, so swapping their ids would swap the
    // banners without any mismatch of type.
    Json fields = componentFields({{"_inter", "ads.inter", "Interstitial"},
                                   {"_rewarded", "ads.rewarded", "Rewarded"},
                                   {"_banner", "ads.banner", "BannerAd"},
                                   {"_rectBanner", "ads.rectBanner", "BannerAd"},
                                   {"_appOpen", "ads.appOpen", "AppOpen"},
                                   {"_rewardInter", "ads.rewardInter", "RewardedInterstitial"},
                                   {"RewardPanel", "ads.RewardedInterPanel", "RewardedInterPanel"},
                                   {"UnlockPanel", "ads.UnlockCharacterPanel", "UnlockCharacterPanel"}});
    fields["testDeviceIds"] = Json::array();
    // These two panels carry no component of their own, so the references name the node and no
    // type, unlike the rows above.
    fields["NoRewardedNotifierPanel"] = refTo("ads.noRewarded");
    fields["AdsNotifierPanel"] = refTo("ads.notifier");
    return fields;
}

Node adsManager() {
    // The node ids here are the ones listed in adsManagerFields(), and each unit's component type
    // must match the type asked for there. The canvas with the ad panels hangs below the manager,
    // so both belong to one root of the splash scene.
    return Node("AdsManager")
        .id("ads")
        .add("AdsManagerWrapper", adsManagerFields())
        .children(
            {adUnit("Interstitial", "ads.inter", "Interstitial", "interstitial"),
             adUnit("Rewarded", "ads.rewarded", "Rewarded", "rewarded"),
             adUnit("Banner", "ads.banner", "BannerAd", "banner"),
             adUnit("RectBanner", "ads.rectBanner", "BannerAd", "rect-banner"),
             adUnit("AppOpen", "ads.appOpen", "AppOpen", "app-open"),
             adUnit("RewardedInterstitial", "ads.rewardInter", "RewardedInterstitial", "rewarded-inter"),
             adsCanvas()});
}

Node startUpServices() {
    return Node("Services")
        .add("AnalyticsInitialization")
        .add("PluginsInitialization")
        .add("PreemptANRs")
        .add("LowMemory");
}

Node consentScreen() {
    Node consent =
        Node("UserConsent").id("consent").add("UserConsent", {{"privacy_policy_site", kPrivacySite}});
    // The wait before the menu (8 s, then 3 s for the opening ad) shown as a bar; it starts again when the
    // player accepts, since on a first launch the wait only begins then.
    const double wait = 11;
    // The bar is a grandchild of the splash picture, so it goes wherever the picture goes and is
    // hidden with it. Its height on the canvas is 150 - 400 = -250. The fill does not loop: it
    // runs through once in 11 seconds, and Play on the id consent.bar starts it again.
    consent.child(
        picture("Splash", "splash_logo", 900, 400, {0, 150, 0})
            .child(Node("Progress")
                       .at({0, -400, 0})
                       .children({picture("Track", "panel_background", 820, 56),
                                  picture("Bar", "loading_bar", 800, 40)
                                      .id("consent.bar")
                                      .add("SimpleAnimation",
                                           {{"kind", "Fill"}, {"duration", num(wait)}, {"loop", false}})})));
    // Ok makes two calls, the consent first and then the bar's restart, whereas PrivacyPolicy
    // makes one and leaves the bar alone. The panel comes after the splash among the children,
    // which puts it in front.
    consent.child(panel("ConsentPanel", 1200, 600)
                      .child(label("Message", "We use your data to show ads and count visits.", 44,
                                   {0, 120, 0}, 1100, 80))
                      .child(button("PrivacyPolicy", "privacy", {-250, -150, 0},
                                    Json::array({callOn("consent", "UserConsent", "PrivacyPolicy")})))
                      .child(button("Ok", "ok", {250, -150, 0},
                                    Json::array({callOn("consent", "UserConsent", "Ok"),
                                                 callOn("consent.bar", "SimpleAnimation", "Play")}))));
    return canvas("Canvas").child(consent);
}

Node storeHandler() {
    // One reward for each of ten levels, rising by 50: 100 for level index 0, 300 for index 4 and
    // 550 for index 9. The count has to keep step with kLevelButtons, which sets how many levels
    // can be chosen.
    Json rewards = Json::array();
    for (int level = 0; level < 10; ++level)
        rewards.push_back(100 + 50 * level);
    // Prices follow store order, so a bus index is also an index into this list: 0 gives the free
    // City Runner and 2 gives 3000. Taking them from busModels() keeps the wallet in line when a
    // bus is added.
    Json prices = Json::array();
    for (const BusModel& bus : busModels())
        prices.push_back(bus.price);
    // The id "wallet" is what the Play button calls for the starting grant, so this node must be
    // in the same scene as that button.
    return Node("StoreScriptHandler")
        .id("wallet")
        .add("StoreScriptHandler", {{"rewardPerLevels", rewards}, {"costOfProduct", prices}});
}

}  // namespace

std::vector<Node> splashScene() {
    return {screenCamera(kBackdropCamera, {10, 0, 0}), sun(), adsManager(), startUpServices(),
            consentScreen()};
}

std::vector<Node> loadingScene() {
    // As with panel() above, the local name hides the function, so the call is qualified. The
    // background comes first among the children and thus lies behind the title and the bar, and
    // Filler reaches the bar through its id.
    Node canvas = content::canvas("Canvas")
                      .child(picture("Background", "panel_background", 1920, 1080))
                      .child(label("Title", "Loading...", 72, {0, 100, 0}))
                      .child(picture("Bar", "loading_bar", 800, 40, {0, -200, 0}).id("loading.bar"))
                      .add("Filler", {{"FillBar", refTo("loading.bar")}});
    return {screenCamera(kBackdropCamera, {10, 0, 0}), Node("LoadingScene").add("LoadingScene"), canvas};
}

}  // namespace content

namespace content {

namespace {

// Three icons on show are drawn from a list of five games. The component gets the five
// descriptions once, and for the three places it gets parallel lists of images, animations and
// game numbers, in which entry i always belongs to place i.
Node iconRow() {
    Node row = Node("IconRow").id("menu.icons").at({0, -400, 0});
    Json info = Json::array(), positions = Json::array(), anims = Json::array(), order = Json::array();
    // The loop's bound and icons_count below are both 5 and must change together, with a sprite
    // icon_game_<i> for each entry.
    for (int i = 0; i < 5; ++i)
        info.push_back({{"icon", "icon_game_" + std::to_string(i)},
                        {"link", std::string(kStoreSite) + "/store/apps/details?id=org.example.game" +
                                     std::to_string(i)}});
    // The places stand 180 apart round the middle, at x -180, 0 and 180. A button sends the number
    // of its place, not of a game; link_index starts as 0, 1, 2, which agrees with the sprites
    // first shown.
    for (int i = 0; i < 3; ++i) {
        std::string id = "menu.icon" + std::to_string(i);
        row.child(
            picture("Icon " + std::to_string(i), "icon_game_" + std::to_string(i), 140, 140,
                    {(i - 1) * 180.0, 0, 0})
                .id(id)
                .add("SimpleAnimation", {{"kind", "Pulse"}, {"duration", num(0.6)}, {"amount", num(1.1)}})
                .add("Button", {{"width", 140},
                                {"height", 140},
                                {"onClick", Json::array({callOn("menu.icons", "RandomIconsHandling",
                                                                "GameLinks", i)})}}));
        positions.push_back(refTo(id, "Image"));
        anims.push_back(refTo(id, "SimpleAnimation"));
        order.push_back(i);
    }
    return row.add("RandomIconsHandling", {{"button_parent", refTo("menu.icons")},
                                           {"icon_info", info},
                                           {"icon_positions", positions},
                                           {"anim", anims},
                                           {"link_index", order},
                                           {"icons_count", 5}});
}

// For buttons that go to the MainMenu component on the canvas with id "menu". Play is built
// separately because it has to call the wallet as well.
Node menuButton(const std::string& name, const std::string& sprite, Vec at, double width = 260,
                double height = 90) {
    return commandButton(name, "menu", "MainMenu", sprite, at, width, height);
}

// The first press of Play pays the starting grant; the wallet pays it once per installation.
Node playButton() {
    // The grant is listed ahead of the menu's own command, so the wallet is called before the menu
    // acts on Play.
    return button("Play", "play", {0, 40, 0},
                  Json::array({callOn("wallet", "StoreScriptHandler", "firstTimeComing", kStartingCoins),
                               callOn("menu", "MainMenu", "ControlsHandling", "Play")}));
}

Node menuDialogs() {
    // The slider calls carry no value. MainMenu is given both sliders by reference, under the ids
    // menu.music and menu.sound set below.
    Json music = Json::array({callOn("menu", "MainMenu", "MusicVolume")});
    Json sound = Json::array({callOn("menu", "MainMenu", "Soundvolume")});
    Node settings = panel("Settings", 1000, 600)
                        .child(label("Music", "Music", 48, {-350, 100, 0}))
                        .child(slider("MusicSlider", {100, 100, 0}, music).id("menu.music"))
                        .child(label("Sound", "Sound", 48, {-350, -20, 0}))
                        .child(slider("SoundSlider", {100, -20, 0}, sound).id("menu.sound"))
                        .child(button("Close", "ok", {0, -200, 0},
                                      Json::array({callOn("menu", "MainMenu", "DeactivePanel")})));
    // It shows the rectangle banner over the menu's corner, so it shades the whole menu and takes every
    // finger: nothing of the menu is pressed under the banner.
    const double x = kBesideRectX;
    // Built by hand rather than with panel(), since the box stands aside at x while the shade
    // stays centred. At 2600 by 1600 the shade is larger than the 1920 by 1080 canvas, so it
    // reaches past the edges on each side. AdShower sits on the dialog's own node, and so is
    // switched on and off along with it.
    Node exit =
        Node("ExitDialog")
            .inactive()
            .add("Image", {{"sprite", "shade"}, {"width", 2600}, {"height", 1600}, {"raycastTarget", true}})
            .add("AdShower", {{"ShowRectBanner", true}})
            .child(picture("Box", "panel_background", 900, 450, {x, 0, 0}))
            .child(label("Question", "Leave the depot?", 56, {x, 100, 0}))
            .child(menuButton("Quit", "quit", {x - 200, -100, 0}))
            .child(menuButton("Cancel", "cancel", {x + 200, -100, 0}));
    Node help = panel("HelpDialog", 1200, 700)
                    .child(label("Text", "Drive through the checkpoints, park in the bay, open the doors.",
                                 40, {}, 1100, 120))
                    .child(menuButton("HelpCancel", "ok", {0, -250, 0}));
    // The ids are given here, and the MainMenu component lists the three dialogs in this same
    // order: settings, exit, help. Keep the two orders alike, as a position in that list is all
    // that tells one dialog from another there.
    return Node("Dialogues")
        .children({settings.id("menu.settings"), exit.id("menu.exit"), help.id("menu.help")});
}

// The menu's backdrop: the buses turn up one at a time, browsed with two arrows.
Node showroom() {
    // Standing at z 4 with the camera at z -12, the buses are 16 away, the same distance as in the
    // store.
    Node room = Node("Showroom").id("menu.showroom").at({0, 0, 4});
    for (int i = 0; i < static_cast<int>(busModels().size()); ++i)
        room.child(busDisplayModel(i));
    // The component receives the two arrow buttons but no list of buses: the buses are simply the
    // children of its node, in store order. Another kind of child added here would upset that
    // match between child number and bus index.
    return room.add("VehicleSelection", {{"previousButton", refTo("menu.previous", "Button")},
                                         {"nextButton", refTo("menu.next", "Button")}});
}

Node showroomArrows() {
    // The step is passed to ChangeCar, -1 for the bus before and 1 for the one after. The arrows
    // belong to the canvas while the buses stand in the world, so the two are joined by ids alone.
    auto arrow = [](const std::string& name, const std::string& id, const std::string& sprite, int step,
                    double x) {
        return button(name, sprite, {x, -20, 0},
                      Json::array({callOn("menu.showroom", "VehicleSelection", "ChangeCar", step)}), 100, 100)
            .id(id);
    };
    return Node("ShowroomArrows")
        .children({arrow("PreviousBus", "menu.previous", "arrow_left", -1, -700),
                   arrow("NextBus", "menu.next", "arrow_right", 1, 700)});
}

// Gives the beginning of a root list; the scene functions append their own roots to it.
std::vector<Node> cameraAndLight() {
    return {screenCamera({0, 3, -12}, {10, 0, 0}), sun()};
}

}  // namespace

// The menu scene does not contain this node: its MainMenu component is given the plain string
// "data_storage" and not a reference to an id.
Node dataStorageTemplate() {
    return Node("DataStorage").add("DataStorage");
}

std::vector<Node> mainMenuScene() {
    // The dialogs are the last child, so an open one lies over the buttons and the exit shade can
    // cover them. MoreApp and MoreApps are two different buttons: the first goes to MainMenu,
    // while the second carries a MoreApps component and calls it on its own id.
    Node ui =
        canvas("Canvas")
            .id("menu")
            .add("MainMenu", {{"data_storage", "data_storage"},
                              {"random_icons", refTo("menu.icons", "RandomIconsHandling")},
                              {"dialogues",
                               Json::array({refTo("menu.settings"), refTo("menu.exit"), refTo("menu.help")})},
                              {"audio_source", screenAudioRefs("menu")},
                              {"button_clip", "click"},
                              {"music_slider", refTo("menu.music", "Slider")},
                              {"sound_slider", refTo("menu.sound", "Slider")},
                              {"store_site", kStoreSite},
                              {"developer_id", kDeveloperId},
                              {"package_id", kPackageId}})
            .children({picture("Logo", "splash_logo", 800, 300, {0, 300, 0}), playButton(),
                       menuButton("Setting", "settings", {-800, kTopRowY, 0}, 120, 120),
                       menuButton("Exit", "exit", {800, kTopRowY, 0}, 120, 120),
                       menuButton("Help", "help", {-800, -420, 0}, 120, 120),
                       menuButton("MoreApp", "more_games", {-400, -220, 0}),
                       menuButton("Rate", "rate", {400, -220, 0}),
                       button("MoreApps", "developer_page", {0, -220, 0},
                              Json::array({callOn("menu.more", "MoreApps", "OpenMoreAppsURL")}))
                           .id("menu.more")
                           .add("MoreApps", {{"store_site", kStoreSite}, {"developer_name", kDeveloperName}}),
                       iconRow(), showroomArrows(), menuDialogs()});
    std::vector<Node> scene = cameraAndLight();
    // The prefix "menu" must be the one given to screenAudioRefs() above, since the component
    // finds its audio sources through it.
    scene.push_back(screenAudio("menu", "music_menu"));
    scene.push_back(storeHandler());
    scene.push_back(showroom());
    scene.push_back(ui);
    return scene;
}

}  // namespace content

namespace content {

namespace {

// For methods without an argument: the call is made without one, rather than with a null in its
// place. The overload below adds the argument. Both return an array of one call, the form a button
// takes.
Json storeCall(const std::string& method) {
    return Json::array({callOn("store", "SelectionStoreHandler", method)});
}

Json storeCall(const std::string& method, Json arg) {
    return Json::array({callOn("store", "SelectionStoreHandler", method, std::move(arg))});
}

// A purchase or a video clears the notice first: a refused purchase puts it back, a done one leaves the bus
// in view.
Json closingNotice(Json calls) {
    // The order matters: were Close to come last, it would hide the notice that a refused purchase
    // had just opened. The calls are copied one by one so that the result stays a flat list, for
    // example Close followed by buyProduct.
    Json all = Json::array({callOn("store.poor", "PanelSwitch", "Close")});
    for (auto& call : calls)
        all.push_back(call);
    return all;
}

// Each bus gets an id store.bus<i>, which vehicleStoreScene() lists for the component. Bus 0 alone
// starts visible, in step with currentSelected 0 there. The longest bus reaches 5 + 0.6 + 4.5 =
// 10.1 from the table's middle, well short of the camera's 16, so it can turn without touching the
// camera.
Node turntable() {
    Node table = Node("Turntable").at({0, 0, 0});
    for (int i = 0; i < static_cast<int>(busModels().size()); ++i)
        table.child(busDisplayModel(i).id("store.bus" + std::to_string(i)));
    return table;
}

Node storeCanvas() {
    // The amount is a child of the badge, so hiding the badge hides the number too; it has its own
    // id because the component writes to the text separately.
    Node price = picture("Price", "price_badge", 300, 90, {0, -300, 0}).id("store.price");
    price.child(label("Amount", "0", 48).id("store.priceText"));
    // As large as the canvas and placed last among its children, so that it covers the rest of the
    // store when shown.
    Node loading = panel("Loading", 1920, 1080)
                       .id("store.loading")
                       .child(picture("Bar", "loading_bar", 800, 40, {0, -200, 0}).id("store.bar"))
                       .child(label("Percent", "0%", 48, {0, -120, 0}).id("store.percent"));
    // Select and Buy stand in the same place, so no more than one of them should be active at a
    // time. Buy and the price start hidden and Select starts visible, which suits bus 0 with its
    // price of 0. The arrows call one method and differ by its argument, false for left and true
    // for right.
    return canvas("Canvas").children(
        {button("Left", "arrow_left", {-800, 0, 0}, storeCall("leftRightState", false), 140, 140)
             .id("store.left"),
         button("Right", "arrow_right", {800, 0, 0}, storeCall("leftRightState", true), 140, 140)
             .id("store.right"),
         button("Select", "select", {0, -420, 0}, storeCall("selectedPlayer")).id("store.select"),
         button("Buy", "buy", {0, -420, 0}, closingNotice(storeCall("buyProduct")))
             .id("store.buy")
             .inactive(),
         price.inactive(),
         button("WatchVideo", "watch_video", {650, -420, 0}, closingNotice(storeCall("Watchvideo"))),
         button("Back", "back", {-800, kTopRowY, 0}, storeCall("BackBtn"), 120, 120),
         picture("Coins", "coin", 80, 80, {600, kTopRowY, 0}),
         label("CoinsText", "0", 48, {770, kTopRowY, 0}, 280, 80).id("store.coins"),
         panel("NotEnoughCoins", 900, 400)
             .id("store.poor")
             .add("PanelSwitch")
             .child(label("Message", "Not enough coins: watch a video for more", 44, {0, 60, 0}, 820, 130))
             .child(button("Ok", "ok", {0, -110, 0},
                           Json::array({callOn("store.poor", "PanelSwitch", "Close")}))),
         loading});
}

}  // namespace

std::vector<Node> vehicleStoreScene() {
    // The references follow bus index order, like the price list of the wallet, so one number
    // picks both the bus on show and its price.
    Json models = Json::array();
    for (int i = 0; i < static_cast<int>(busModels().size()); ++i)
        models.push_back(refTo("store.bus" + std::to_string(i)));
    // References with a type, such as Text or Image, hand over that component to be filled in;
    // those without one hand over the whole node, to be shown or hidden.
    Node handler = Node("Store").id("store").add("SelectionStoreHandler",
                                                 {{"objectSelected", models},
                                                  {"currentSelected", 0},
                                                  {"leftButton", refTo("store.left")},
                                                  {"rightButton", refTo("store.right")},
                                                  {"selectPlayer", refTo("store.select")},
                                                  {"buyPlayer", refTo("store.buy")},
                                                  {"costOfPlayer", refTo("store.price")},
                                                  {"costOfPlayerText", refTo("store.priceText", "Text")},
                                                  {"notEnoughCoins", refTo("store.poor")},
                                                  {"UserCoinsText", refTo("store.coins", "Text")},
                                                  {"loadingPanel", refTo("store.loading")},
                                                  {"LoadingBar", refTo("store.bar", "Image")},
                                                  {"loading_Text", refTo("store.percent", "Text")}});
    // Far enough back that the longest bus fits the window at any turn of the table.
    std::vector<Node> scene = {screenCamera({0, 3.5, -16}, {10, 0, 0}), sun()};
    // The disc is 0.2 thick and centred at -0.1, which brings its top to y 0, where the wheels
    // stand.
    scene.push_back(solid("Floor", "cylinder", {14, 0.2, 14}, {0.3, 0.3, 0.35}).at({0, -0.1, 0}));
    scene.push_back(turntable());
    scene.push_back(handler);
    scene.push_back(storeCanvas());
    return scene;
}

std::vector<Node> modeSelectionScene() {
    auto mode = [](const std::string& name, const std::string& sprite, Vec at) {
        return commandButton(name, "mode", "ModeSelection", sprite, at, 500, 300);
    };
    // The badge is a child placed near the button's upper right corner, so it moves with the
    // button.
    Node free = mode("Free", "free", {350, 0, 0}).id("mode.free");
    free.child(picture("VideoBadge", "video_badge", 90, 90, {200, 110, 0}));
    // The sprites come in pairs in the order of btns, plain and then chosen: button i has its
    // plain picture at 2 * i and its chosen one at 2 * i + 1, so Free uses entries 2 and 3. A new
    // mode needs an entry in btns and a pair at the same position here.
    Node ui = canvas("Canvas")
                  .id("mode")
                  .add("ModeSelection",
                       {{"btns", Json::array({refTo("mode.career"), refTo("mode.free")})},
                        {"btn_sprites", Json::array({"career", "career_chosen", "free", "free_chosen"})},
                        {"audio_source", screenAudioRefs("mode")},
                        {"button_clip", "click"}})
                  .children({mode("Career", "career", {-350, 0, 0}).id("mode.career"), free,
                             commandButton("Next", "mode", "ModeSelection", "next", {750, -420, 0}),
                             commandButton("Back", "mode", "ModeSelection", "back", {-800, kTopRowY, 0}, 120,
                                           120)});
    std::vector<Node> scene = cameraAndLight();
    scene.push_back(screenAudio("mode", "music_menu"));
    scene.push_back(ui);
    return scene;
}

namespace {

constexpr int kLevelButtons = 10;
// The level screen puts its strip at kStripStart − kSpacing × (selected level); the buttons sit that far
// to the left inside it, so the selected one comes out in the middle with its neighbours beside it.
constexpr double kStripStart = 930;
// For level 3 the strip goes to 930 - 825 = 105 and the button lies at -930 + 825 = -105 inside
// it, which adds up to 0, the middle of the screen.
constexpr double kSpacing = 275;
constexpr double kStripY = 60;

// A lock or a video badge only where the level rules put one: all start hidden.
Node levelButton(int level) {
    std::string n = std::to_string(level);
    // Three stars, 45 apart and centred under the number. They all start empty; LevelSelection is
    // given star_yellow as the sprite for earned ones.
    Node stars = Node("Stars").at({0, -70, 0});
    for (int s = 0; s < 3; ++s)
        stars.child(picture("Star " + std::to_string(s), "star_empty", 40, 40, {(s - 1) * 45.0, 0, 0}));
    // Levels count from 0 in the call and the sprite names but from 1 in the node name and the
    // number shown, so the button marked 1 sends 0.
    return button("Level " + std::to_string(level + 1), "level_unpressed_" + n, {level * kSpacing, 0, 0},
                  Json::array({callOn("levels", "LevelSelection", "LevelSelect", level)}), 220, 220)
        .add("Image", {{"sprite", "level_unpressed_" + n}, {"width", 220}, {"height", 220}})
        .children({label("Number", std::to_string(level + 1), 72, {0, 20, 0}, 200, 100), stars,
                   picture("VideoBadge", "video_badge", 70, 70, {80, 80, 0}).inactive(),
                   picture("Lock", "lock", 80, 60, {-70, 80, 0}).inactive()});
}

// Behind the buttons and as wide as the canvas: a drag anywhere along it, or off a button, scrolls.
Node levelStrip() {
    // The left end of the scroll, with the last level in the middle: 930 - 275 * 9 = -1545. It
    // follows from the number of buttons, so adding levels widens the range by itself.
    const double last = kStripStart - kSpacing * (kLevelButtons - 1);
    return Node("LevelStrip")
        .at({0, kStripY, 0})
        .add("ScrollStrip", {{"content", refTo("levels.panel")},
                             {"minX", num(last)},
                             {"maxX", num(kStripStart)},
                             {"width", 1920},
                             {"height", 320}});
}

}  // namespace

std::vector<Node> levelSelectionScene() {
    // The offsets of the panel and of the buttons inside it cancel out: 930 - 930 = 0 puts level 0
    // in the middle at the start, and -20 + 80 = 60 brings the row to kStripY, the height of the
    // drag area. Changing one offset without the other would part the buttons from that area.
    Node strip = Node("Panel").id("levels.panel").at({kStripStart, kStripY - 80, 0});
    Node buttons = Node("Levels").id("levels.buttons").at({-kStripStart, 80, 0});
    // The row is centred by starting at half its width to the left: with ten dots 60 apart it runs
    // from -270 to 270. The dots are not part of the panel, so they stay put while the levels
    // scroll.
    Node dots = Node("Dots").id("levels.dots").at({-(kLevelButtons - 1) * 30.0, -200, 0});
    Json pressed = Json::array(), unpressed = Json::array();
    // One pass fills the buttons, the dots and both sprite lists, so that the same level number
    // finds its entry in each of them.
    for (int level = 0; level < kLevelButtons; ++level) {
        buttons.child(levelButton(level));
        dots.child(picture("Dot " + std::to_string(level + 1), "dot_black", 30, 30, {level * 60.0, 0, 0}));
        pressed.push_back("level_pressed_" + std::to_string(level));
        unpressed.push_back("level_unpressed_" + std::to_string(level));
    }
    strip.child(buttons);
    // The drag area comes first among the children and so lies behind the buttons, which still get
    // their presses. The panel with the question comes last, in front of the rest.
    Node ui =
        canvas("Canvas")
            .id("levels")
            .add("LevelSelection", {{"levels", refTo("levels.buttons")},
                                    {"dotes", refTo("levels.dots")},
                                    {"pressed_level", pressed},
                                    {"unpressed_level", unpressed},
                                    {"green_dote", "dot_green"},
                                    {"black_dote", "dot_black"},
                                    {"panel", refTo("levels.panel")},
                                    {"yellow_star", "star_yellow"},
                                    {"audio_source", screenAudioRefs("levels")},
                                    {"button_press_clip", "click"}})
            .children(
                {levelStrip(), strip, dots,
                 commandButton("Select", "levels", "LevelSelection", "select", {750, -420, 0}),
                 commandButton("Back", "levels", "LevelSelection", "back", {-800, kTopRowY, 0}, 120, 120),
                 panel("NoLevelChosen", 900, 400)
                     .child(label("Message", "Play on from where you stopped?", 48))
                     .child(commandButton("Ok", "levels", "LevelSelection", "ok", {0, -120, 0}))});
    std::vector<Node> scene = cameraAndLight();
    scene.push_back(screenAudio("levels", "music_menu"));
    scene.push_back(ui);
    return scene;
}

std::vector<Node> controlSelectionScene() {
    // The lock starts visible. Its reason is a child of it, so the two disappear together once the
    // lock is hidden. In the button's space the text is at (200 - 200, 100 - 290) = (0, -190),
    // centred and below the button's lower edge at -150.
    Node dual = commandButton("Dual", "controls", "ControlSelection", "dual", {350, 0, 0}, 500, 300);
    // In the corner, so the scheme's name stays readable, and with the reason under the button.
    dual.child(picture("Lock", "lock", 90, 90, {200, 100, 0})
                   .id("controls.lock")
                   .child(label("Reason", "Opens from level 3", 40, {-200, -290, 0}, 500, 60)));
    // The field btn takes the lock picture, not the Dual button itself. No audio references are
    // passed to this component, which is why the scene has no screenAudio() root as the mode and
    // level screens do.
    Node ui = canvas("Canvas")
                  .id("controls")
                  .add("ControlSelection", {{"btn", refTo("controls.lock")}})
                  .children({commandButton("Single", "controls", "ControlSelection", "single", {-350, 0, 0},
                                           500, 300),
                             dual,
                             commandButton("Back", "controls", "ControlSelection", "back",
                                           {-800, kTopRowY, 0}, 120, 120)});
    std::vector<Node> scene = cameraAndLight();
    scene.push_back(ui);
    return scene;
}

}  // namespace content
