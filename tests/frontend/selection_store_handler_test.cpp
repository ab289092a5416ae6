/*
 * Drives the bus store through a fixture that builds its screen by hand, wires the objects into a
 * SelectionStoreHandler and reads back what is visible. The tests call the handler's methods
 * directly, where the game would have a button press, and then compare controls, texts and stored
 * preferences. Coins and owned buses live in the preferences under TotalCoinsEarned and
 * UnlockedPlayer plus the bus number, while the chosen bus is also held in a static field.
 * Preferences that decide how the store starts have to be written before openStore.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frontend/selection_screens_fixture.h"
#include "frontend/selection_store_handler.h"
#include "platform/engine/ui/text.h"
#include "progress/scene_contract.h"
#include "progress/store_script_handler.h"

namespace bustest {
namespace {

using bus::SelectionStoreHandler;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// The store with four buses, the first shown, and the wallet's price table (bus 3 has no price).
class Store : public SelectionScreen {
  protected:
    // A wallet is spawned just when storeScript is unset, so one that is already there keeps its
    // prices.
    SelectionStoreHandler& openStore(int startingBus = 0) {
        openScene(bus::scenes::kVehicleStore);
        if (!bus::StoreScriptHandler::storeScript) {
            auto& wallet = spawn<bus::StoreScriptHandler>("Wallet");
            // Indexed by bus: bus 1 costs 300 and bus 2 costs 1200, while index 3 lies past the
            // end.
            wallet.costOfProduct = {0, 300, 1200};
        }
        // The references are filled in within the build callback, so they are set before the
        // handler's first frame below.
        world().build([&] {
            auto& ui = object("Store");
            for (int i = 0; i < 4; ++i) {
                models.emplace_back(object("Bus" + std::to_string(i)));
                models.back()->setActive(i == startingBus);
            }
            store = ui.addComponent<SelectionStoreHandler>();
            store->objectSelected = models;
            store->currentSelected = startingBus;
            store->leftButton = &object("Left", &ui);
            store->rightButton = &object("Right", &ui);
            store->selectPlayer = &object("Select", &ui);
            store->buyPlayer = &object("Buy", &ui);
            store->costOfPlayer = &object("Price", &ui);
            store->costOfPlayerText = object("PriceText", &ui).addComponent<engine::Text>();
            store->notEnoughCoins = &object("NotEnough", &ui);
            // Hidden from the start, so a visible NotEnough later means that the handler turned it
            // on.
            store->notEnoughCoins->setActive(false);
            store->UserCoinsText = object("Coins", &ui).addComponent<engine::Text>();
            store->loadingPanel = &object("Loading", &ui);
            store->loadingPanel->setActive(false);
            store->LoadingBar = object("Bar", &ui).addComponent<engine::Image>();
            store->loading_Text = object("Percent", &ui).addComponent<engine::Text>();
        });
        frame();
        return *store;
    }
    // The result of findChild is used unchecked, so the name must be one of the objects openStore
    // puts under Store.
    bool shown(const char* name) { return world().find("Store")->findChild(name)->activeSelf(); }
    // Arrows and buttons as the player sees them.
    std::vector<std::string> controls() {
        std::vector<std::string> seen;
        // ElementsAre compares in order, so the lists expected by the tests follow the order of
        // these names.
        for (const char* name : {"Left", "Right", "Select", "Buy", "Price"}) {
            if (shown(name)) seen.emplace_back(name);
        }
        return seen;
    }
    // Returns a list rather than one index so that a move that forgets to hide the old bus is
    // caught: {0, 1} instead of {1}.
    std::vector<int> shownModels() const {
        std::vector<int> shownIndices;
        for (int i = 0; i < static_cast<int>(models.size()); ++i) {
            if (models[std::size_t(i)]->activeSelf()) shownIndices.push_back(i);
        }
        return shownIndices;
    }
    std::string coinsText() const { return store->UserCoinsText->text; }

    // Null until openStore has run, so coinsText must not be called before it.
    SelectionStoreHandler* store = nullptr;
    std::vector<engine::Ref<engine::SceneObject>> models;
};

// True moves right and false moves left. The first three moves reach buses 1, 2 and 3, the fourth
// leaves the index at 3, and the step back lands on bus 2 with its price of 1200.
TEST_F(Store, AFreshInstallationOwnsBusZeroAndShowsThePriceOfTheOthers) {
    SelectionStoreHandler& shop = openStore();
    EXPECT_EQ(SelectionStoreHandler::instance.get(), &shop);
    EXPECT_EQ(prefs().getInt("UnlockedPlayer0"), 1);
    EXPECT_THAT(controls(), ElementsAre("Right", "Select"));
    EXPECT_EQ(coinsText(), "0");

    shop.leftRightState(true);
    EXPECT_THAT(shownModels(), ElementsAre(1));
    EXPECT_THAT(controls(), ElementsAre("Left", "Right", "Buy", "Price"));
    EXPECT_EQ(shop.costOfPlayerText->text, "300");
    shop.leftRightState(true);
    shop.leftRightState(true);
    EXPECT_THAT(controls(), ElementsAre("Left", "Buy", "Price")) << "no right arrow on the last bus";
    shop.leftRightState(true);
    EXPECT_EQ(shop.currentSelected, 3) << "a move past the end is refused";
    EXPECT_THAT(shownModels(), ElementsAre(3));
    shop.leftRightState(false);
    EXPECT_THAT(shownModels(), ElementsAre(2));
    EXPECT_EQ(shop.costOfPlayerText->text, "1200");
}

// The stored bus (1) and the scene's bus (2) differ on purpose, so the result tells which one was
// used.
TEST_F(Store, TheStartingBusComesFromTheSceneNotFromWhatWasStored) {
    prefs().setInt("currentSelectedPlayer", 1);
    SelectionStoreHandler& shop = openStore(2);
    EXPECT_EQ(shop.currentSelected, 2);
    EXPECT_THAT(controls(), ElementsAre("Left", "Right", "Buy", "Price"));
}

// The cases sit on both sides of the limit: 300 coins buy bus 1 and leave 0, 299 are one short and
// stay untouched. 5000 - 1200 = 3800 checks the subtraction, and bus 3 is refused however full the
// wallet.
TEST_F(Store, APurchaseNeedsTheWholePrice) {
    struct Case {
        int bus;
        int wallet;
        bool bought;
        int walletAfter;
    };
    for (const Case c : {Case{1, 300, true, 0}, Case{1, 299, false, 299}, Case{2, 5000, true, 3800},
                         Case{3, 5000, false, 5000}}) {
        SCOPED_TRACE(testing::Message() << "bus " << c.bus << ", wallet " << c.wallet);
        relaunchGame();
        // Wiped for each case, so a key unlocked by an earlier one cannot decide this one; the
        // wallet is written after the wipe.
        prefs().deleteAll();
        prefs().setInt("TotalCoinsEarned", c.wallet);
        SelectionStoreHandler& shop = openStore(c.bus);
        shop.buyProduct();
        EXPECT_EQ(prefs().getInt("TotalCoinsEarned"), c.walletAfter);
        EXPECT_EQ(coinsText(), std::to_string(c.walletAfter));
        EXPECT_EQ(shown("NotEnough"), !c.bought);
        // Tests for the key, not its value: a refused purchase must not write it at all.
        EXPECT_EQ(prefs().hasKey("UnlockedPlayer" + std::to_string(c.bus)), c.bought);
        EXPECT_EQ(shown("Select"), c.bought);
        EXPECT_EQ(shown("Buy"), !c.bought);
        EXPECT_EQ(SelectionStoreHandler::currentSelectedbus, 0) << "buying does not select";
    }
}

// 1000 coins for two videos means 500 each. The second round also shows that another ad can be
// played once the first is used up.
TEST_F(Store, TwoVideosPayAThousandCoins) {
    startAds();
    SelectionStoreHandler& shop = openStore();
    for (int video = 1; video <= 2; ++video) {
        shop.Watchvideo();
        runFor(0.5);
        watchAd();
        runFor(1);  // the rewarded unit loads its next ad
    }
    EXPECT_EQ(prefs().getInt("TotalCoinsEarned"), 1000);
    EXPECT_EQ(coinsText(), "1000");
}

TEST_F(Store, AVideoThatIsNotWatchedPaysNothing) {
    startAds();
    SelectionStoreHandler& shop = openStore();
    shop.Watchvideo();
    runFor(0.5);
    // Asserted, because without an ad on screen the unchanged wallet would prove nothing.
    ASSERT_TRUE(network().closeEarly());
    runFor(1);
    EXPECT_EQ(prefs().getInt("TotalCoinsEarned"), 0);
}

TEST_F(Store, SelectRecordsTheBusAndOpensTheModeScreenBehindTheLoadingPanel) {
    std::string big = R"({"objects": [)";
    // 700 objects keep the load going over several frames, which gives the loop below progress
    // values to sample.
    for (int i = 0; i < 700; ++i)
        big += std::string(i ? "," : "") + R"({"name": "Prop)" + std::to_string(i) + R"("})";
    writeScene(bus::scenes::kModeSelection, big + "]}");
    prefs().setInt("UnlockedPlayer2", 1);
    SelectionStoreHandler& shop = openStore(2);
    shop.selectedPlayer();
    EXPECT_EQ(prefs().getInt("currentSelectedPlayer"), 2);
    EXPECT_EQ(SelectionStoreHandler::currentSelectedbus, 2);
    EXPECT_TRUE(logLines.contains("2 is selected "));
    EXPECT_TRUE(shown("Loading"));

    std::vector<std::string> texts;
    std::vector<float> fills;
    const engine::Ref<engine::Text> percent = shop.loading_Text;
    const engine::Ref<engine::Image> bar = shop.LoadingBar;
    // Samples before each frame and stops after 20, so a load that never ends fails the scene
    // check instead of hanging. A text is kept only when it changes, a fill on each pass.
    for (int i = 0; i < 20 && activeScene() != bus::scenes::kModeSelection; ++i) {
        if (texts.empty() || texts.back() != percent->text) texts.push_back(percent->text);
        fills.push_back(bar->fillAmount());
        frame();
    }
    EXPECT_EQ(activeScene(), bus::scenes::kModeSelection);
    ASSERT_GE(texts.size(), 3u) << "a scene this size is built over several frames";
    EXPECT_EQ(texts.front(), "0%");
    for (std::size_t i = 1; i < texts.size(); ++i)
        EXPECT_LT(std::stoi(texts[i - 1]), std::stoi(texts[i])) << "counts up";
    EXPECT_LT(std::stoi(texts.back()), 100) << "the last progress before the switch";
    EXPECT_TRUE(std::is_sorted(fills.begin(), fills.end()));
    // The text is the fill cut to a whole percent, not rounded: 0.379 goes with 37%.
    EXPECT_EQ(static_cast<int>(fills.back() * 100), std::stoi(texts.back())) << "bar and text agree";
    EXPECT_EQ(SelectionStoreHandler::currentSelectedbus, 2) << "kept for the level scene";
}

TEST_F(Store, BackGoesThroughTheLoadingScene) {
    SelectionStoreHandler& shop = openStore();
    shop.BackBtn();
    // runUntilScene gives a negative number when the scene is not reached, so a positive one means
    // it opened in time.
    EXPECT_GT(runUntilScene(bus::scenes::kLoading, 1), 0);
}

}  // namespace
}  // namespace bustest
