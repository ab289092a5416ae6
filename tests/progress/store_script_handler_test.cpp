/*
 * Checks the wallet, price and reward tables of StoreScriptHandler. The wallet lives in the
 * preferences under "TotalCoinsEarned", so tests set and read it there directly as well as through
 * the handler, while prices and rewards are plain lists indexed by bus and level. Like the data
 * storage, the handler is a single persistent instance whose later copies remove themselves.
 */
#include <gtest/gtest.h>

#include "progress/game_fixture.h"
#include "progress/store_script_handler.h"

namespace bustest {
namespace {

using bus::StoreScriptHandler;

class StoreScriptHandlerTest : public GameFixture {
  protected:
    // Bus 0 is free, bus 1 costs 100 and bus 2 costs 2500; a price past index 2 or a reward past
    // index 1 has no entry.
    StoreScriptHandler& store() {
        auto& s = spawn<StoreScriptHandler>("Store");
        s.costOfProduct = {0, 100, 2500};
        s.rewardPerLevels = {10, 20};
        return s;
    }
};

TEST_F(StoreScriptHandlerTest, AffordabilityComparesTheStoredWalletWithThePriceAndTakesNothing) {
    struct Case {
        int wallet;
        int bus;
        bool affordable;
    };
    auto& s = store();
    // The wallets sit just below, at and just above a price: 99 fails for bus 1, while 100 and 101
    // pass. Bus 0 is affordable even with an empty wallet.
    for (const Case c : {Case{0, 1, false}, Case{99, 1, false}, Case{100, 1, true}, Case{101, 1, true},
                         Case{0, 0, true}, Case{2499, 2, false}, Case{2500, 2, true}}) {
        SCOPED_TRACE(testing::Message() << "wallet " << c.wallet << ", bus " << c.bus);
        prefs().setInt("TotalCoinsEarned", c.wallet);
        EXPECT_EQ(s.buyCurrentProduct(c.bus), c.affordable);
        EXPECT_EQ(prefs().getInt("TotalCoinsEarned"), c.wallet);
    }
}

TEST_F(StoreScriptHandlerTest, EmptyStoreHoldsNoCoins) {
    auto& s = store();
    EXPECT_EQ(s.getTotalEarnedCoins(), 0);
    EXPECT_FALSE(s.buyCurrentProduct(1));
}

TEST_F(StoreScriptHandlerTest, StartingGrantReplacesTheWalletOncePerInstallation) {
    auto& s = store();
    prefs().setInt("TotalCoinsEarned", 700);
    s.firstTimeComing(300);
    EXPECT_EQ(s.getTotalEarnedCoins(), 300) << "coins earned before the grant are replaced";
    EXPECT_EQ(prefs().getInt("FirstTimeComing_1"), 1);

    // 50 differs from both grants, so a second grant would show as 9000.
    s.setTotalEarnedCoins(50);
    s.firstTimeComing(9000);
    EXPECT_EQ(s.getTotalEarnedCoins(), 50);

    frame();
    relaunch();
    // The handler is new but the "FirstTimeComing_1" mark was stored, so the grant is refused
    // again.
    auto& again = store();
    again.firstTimeComing(9000);
    EXPECT_EQ(again.getTotalEarnedCoins(), 50) << "also in a later run";
}

TEST_F(StoreScriptHandlerTest, TablesAreReadByIndex) {
    auto& s = store();
    EXPECT_EQ(s.returnCostOfProduct(2), 2500);
    EXPECT_EQ(s.getRewardOfLevel(1), 20);
}

TEST_F(StoreScriptHandlerTest, AnIndexOutsideATableIsReportedAndNeverAffordable) {
    auto& s = store();
    // Far above the highest price, so a refusal can only come from the index.
    prefs().setInt("TotalCoinsEarned", 1'000'000);
    EXPECT_FALSE(s.buyCurrentProduct(3));
    EXPECT_FALSE(s.buyCurrentProduct(-1));
    // A missing price reads as 0, which this wallet would cover. buyCurrentProduct therefore has
    // to refuse on the missing entry itself and not on the returned price.
    EXPECT_EQ(s.returnCostOfProduct(3), 0);
    EXPECT_EQ(s.getRewardOfLevel(2), 0);
    EXPECT_TRUE(logLines.contains("Store: StoreScriptHandler.costOfProduct has no entry 3"));
    EXPECT_TRUE(logLines.contains("Store: StoreScriptHandler.rewardPerLevels has no entry 2"));
}

TEST_F(StoreScriptHandlerTest, ASecondHandlerRemovesItselfAndTheFirstKeepsItsTables) {
    auto& first = store();
    EXPECT_TRUE(first.object().persistent());
    auto& second = spawn<StoreScriptHandler>("Store (copy)");
    // If the copy took over, bus 1 would cost 1 instead of 100 below.
    second.costOfProduct = {1, 1, 1};
    // Taken before the frame that removes the copy; second must not be used after it.
    engine::Ref<engine::SceneObject> copy = second.object();
    frame();
    EXPECT_FALSE(copy);
    ASSERT_EQ(StoreScriptHandler::storeScript.get(), &first);
    EXPECT_EQ(first.returnCostOfProduct(1), 100);
    world().unloadScene();
    EXPECT_TRUE(StoreScriptHandler::storeScript) << "run-wide";
}

}  // namespace
}  // namespace bustest
