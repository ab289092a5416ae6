/*
 * Keeps the coin wallet in the preference store and answers questions about rewards and prices
 * from two tables filled by scene data. Wallet writes go through setTotalEarnedCoins, which
 * updates the field and the store together. Table reads go through tableEntry, which logs an index
 * outside the table.
 */
#include "progress/store_script_handler.h"

#include <optional>
#include <string>

#include "platform/engine/core/engine.h"
#include "platform/engine/core/log.h"
#include "platform/engine/prefs/preferences.h"
#include "progress/preference_keys.h"
#include "progress/run_wide_singleton.h"
#include "progress/scene_data.h"

namespace bus {

void StoreScriptHandler::describe(engine::TypeBuilder<StoreScriptHandler>& t) {
    t.name("StoreScriptHandler")
        .order(-200)
        .field("totalEarnedCoins", &StoreScriptHandler::totalEarnedCoins)
        .field("rewardPerLevels", &StoreScriptHandler::rewardPerLevels)
        .field("costOfProduct", &StoreScriptHandler::costOfProduct)
        .op("firstTimeComing", &StoreScriptHandler::firstTimeComing)
        .op("setTotalEarnedCoins", &StoreScriptHandler::setTotalEarnedCoins);
}

// The result can be ignored because nothing follows: a later copy has no more setup to leave out.
void StoreScriptHandler::awake() {
    registerRunWide(storeScript, *this);
}

// The grant replaces the wallet once per installation, whatever was earned before it.
void StoreScriptHandler::firstTimeComing(int temp) {
    engine::Preferences& prefs = engine().preferences();
    // With a grant of 500, the first call stores the flag and a wallet of 500; later calls return
    // here and leave the wallet alone.
    if (prefs.getInt(keys::kFirstTimeComing) != 0) return;
    prefs.setInt(keys::kFirstTimeComing, 1);
    setTotalEarnedCoins(temp);
}

void StoreScriptHandler::setTotalEarnedCoins(int temp) {
    totalEarnedCoins = temp;
    engine().preferences().setInt(keys::kTotalCoinsEarned, temp);
}

// Refreshes the field from the store before returning it, which is why this getter is not const.
int StoreScriptHandler::getTotalEarnedCoins() {
    totalEarnedCoins = engine().preferences().getInt(keys::kTotalCoinsEarned);
    return totalEarnedCoins;
}

int StoreScriptHandler::getRewardOfLevel(int temp) const {
    return tableEntry(rewardPerLevels, "rewardPerLevels", temp).value_or(0);
}

// Only tells whether the wallet covers the price; the store takes the coins itself. A bus without a
// price is never affordable.
bool StoreScriptHandler::buyCurrentProduct(int temp) {
    int wallet = getTotalEarnedCoins();
    std::optional<int> price = tableEntry(costOfProduct, "costOfProduct", temp);
    // A wallet of 300 covers a price of 300. The missing price is tested first, since reading an
    // empty optional is undefined.
    return price && wallet >= *price;
}

// Gives 0 both for a free product and for one without a price; buyCurrentProduct tells the two
// apart.
int StoreScriptHandler::returnCostOfProduct(int temp) const {
    return tableEntry(costOfProduct, "costOfProduct", temp).value_or(0);
}

// The empty optional keeps "no such entry" distinct from a stored 0, and each caller decides what
// it means.
std::optional<int> StoreScriptHandler::tableEntry(const std::vector<int>& table, const char* tableName,
                                                  int index) const {
    const int* entry = scene_data::at(*this, table, index, tableName);
    return entry ? std::optional<int>(*entry) : std::nullopt;
}

}  // namespace bus
