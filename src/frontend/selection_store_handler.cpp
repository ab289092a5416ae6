/*
 * Runs the bus store screen: browsing, buying, earning coins and setting off with the chosen bus.
 * currentSelected is the state the rest hangs on, as it picks the model, the preference key that
 * marks ownership and the price asked of the wallet. start brings the arrows, ownership buttons
 * and balance up to date, and later moves and purchases refresh what they changed. selectedPlayer
 * stores the choice before it starts the routine that loads the mode selection scene.
 */
#include "frontend/selection_store_handler.h"

#include <string>

#include "ads/ads_manager_wrapper.h"
#include "frontend/screen_support.h"
#include "platform/engine/core/engine.h"
#include "platform/engine/core/log.h"
#include "platform/engine/prefs/preferences.h"
#include "platform/engine/scene/scene_manager.h"
#include "progress/preference_keys.h"
#include "progress/saturating.h"
#include "progress/scene_contract.h"
#include "progress/store_script_handler.h"

namespace bus {

void SelectionStoreHandler::describe(engine::TypeBuilder<SelectionStoreHandler>& t) {
    // Scene data and button actions refer to these strings, so renaming a member must leave its
    // string alone.
    t.name("SelectionStoreHandler")
        .field("objectSelected", &SelectionStoreHandler::objectSelected)
        .field("currentSelected", &SelectionStoreHandler::currentSelected)
        .field("leftButton", &SelectionStoreHandler::leftButton)
        .field("rightButton", &SelectionStoreHandler::rightButton)
        .field("selectPlayer", &SelectionStoreHandler::selectPlayer)
        .field("buyPlayer", &SelectionStoreHandler::buyPlayer)
        .field("costOfPlayer", &SelectionStoreHandler::costOfPlayer)
        .field("costOfPlayerText", &SelectionStoreHandler::costOfPlayerText)
        .field("notEnoughCoins", &SelectionStoreHandler::notEnoughCoins)
        .field("UserCoinsText", &SelectionStoreHandler::UserCoinsText)
        .field("loadingPanel", &SelectionStoreHandler::loadingPanel)
        .field("LoadingBar", &SelectionStoreHandler::LoadingBar)
        .field("loading_Text", &SelectionStoreHandler::loading_Text)
        .op("leftRightState", &SelectionStoreHandler::leftRightState)
        .op("buyProduct", &SelectionStoreHandler::buyProduct)
        .op("Watchvideo", &SelectionStoreHandler::Watchvideo)
        .op("Givecash", &SelectionStoreHandler::Givecash)
        .op("selectedPlayer", &SelectionStoreHandler::selectedPlayer)
        .op("BackBtn", &SelectionStoreHandler::BackBtn)
        .op("updateCoins", &SelectionStoreHandler::updateCoins);
}

void SelectionStoreHandler::awake() {
    instance = *this;
}

// Bus 0 is everybody's from the first visit on.
void SelectionStoreHandler::start() {
    engine::Preferences& prefs = engine().preferences();
    if (prefs.getInt(keys::unlockedPlayer(0)) == 0) prefs.setInt(keys::unlockedPlayer(0), 1);
    // No model is switched on here, so the scene must already show the one that currentSelected
    // names.
    refreshArrows();
    refreshOwnership();
    updateCoins();
}

// The arrows are hidden at the ends, so a move past them comes only from a call that got it wrong.
void SelectionStoreHandler::leftRightState(bool temp) {
    const int next = currentSelected + (temp ? 1 : -1);
    if (next < 0 || next >= busCount()) {
        log().error(scene_data::where(*this, "objectSelected") + " has no bus " + std::to_string(next));
        return;
    }
    // showModel works on currentSelected, so the old model has to be hidden before the index
    // moves. Going right from bus 2 hides 2, sets the index to 3 and then shows 3.
    showModel(false);
    currentSelected = next;
    refreshArrows();
    refreshOwnership();
    showModel(true);
}

void SelectionStoreHandler::showModel(bool shown) {
    screen::setActive(scene_data::liveAt(*this, objectSelected, currentSelected, "objectSelected"), shown);
}

void SelectionStoreHandler::refreshArrows() {
    const int last = busCount() - 1;
    if (currentSelected < last) {
        screen::setActive(leftButton.get(), true);
        screen::setActive(rightButton.get(), true);
    }
    if (currentSelected == 0) screen::setActive(leftButton.get(), false);
    if (currentSelected == last) screen::setActive(rightButton.get(), false);
}

void SelectionStoreHandler::refreshOwnership() {
    const bool isOwned = owned(currentSelected);
    showOwned(isOwned);
    // An owned bus needs no price. For one still to be bought, a missing wallet leaves the old
    // text in the price label.
    if (isOwned) return;
    StoreScriptHandler* coins = wallet();
    if (!coins) return;
    if (auto* price = scene_data::assigned(*this, costOfPlayerText, "costOfPlayerText")) {
        price->text = std::to_string(coins->returnCostOfProduct(currentSelected));
    }
}

void SelectionStoreHandler::showOwned(bool isOwned) {
    screen::setActive(costOfPlayer.get(), !isOwned);
    screen::setActive(buyPlayer.get(), !isOwned);
    screen::setActive(selectPlayer.get(), isOwned);
}

bool SelectionStoreHandler::owned(int bus) const {
    // Only a stored 1 counts as owned; another value leaves the bus for sale.
    return engine().preferences().getInt(keys::unlockedPlayer(bus)) == 1;
}

// A bus without a price in the table is never sold, rather than given away.
void SelectionStoreHandler::buyProduct() {
    StoreScriptHandler* coins = wallet();
    if (!coins) return;
    // A refusal shows the notEnoughCoins object and changes neither the balance nor the ownership.
    if (!coins->buyCurrentProduct(currentSelected)) {
        screen::setActive(scene_data::assigned(*this, notEnoughCoins, "notEnoughCoins"), true);
        return;
    }
    // The price is taken off here, after the wallet has agreed: with 1200 coins and a price of
    // 500, the new total passed on is 700.
    coins->setTotalEarnedCoins(coins->getTotalEarnedCoins() - coins->returnCostOfProduct(currentSelected));
    // The buttons are switched directly because the preference is written only on the next line;
    // refreshOwnership would still read the bus as unowned at this point.
    showOwned(true);
    engine().preferences().setInt(keys::unlockedPlayer(currentSelected), 1);
    updateCoins();
}

void SelectionStoreHandler::Watchvideo() {
    AdsManagerWrapper* ads = AdsManagerWrapper::Instance.get();
    if (!ads) return;
    // The callback holds a Ref and tests it, since the video may end after this screen has gone.
    // In that case no coins are paid.
    ads->ShowRewardedVideo([self = engine::Ref<SelectionStoreHandler>(this)] {
        if (self) self->Givecash();
    });
}

void SelectionStoreHandler::Givecash() {
    engine::Preferences& prefs = engine().preferences();
    // The reward goes straight into the stored total without asking for the wallet, so it is paid
    // even when the wallet is missing and only the label stays old. A total of 200 becomes 700,
    // and the saturating sum keeps a huge total from wrapping round.
    prefs.setInt(keys::kTotalCoinsEarned,
                 saturatingAdd(prefs.getInt(keys::kTotalCoinsEarned), kCoinsPerVideo));
    updateCoins();
}

void SelectionStoreHandler::updateCoins() {
    StoreScriptHandler* coins = wallet();
    if (!coins) return;
    const int balance = coins->getTotalEarnedCoins();
    if (auto* label = scene_data::assigned(*this, UserCoinsText, "UserCoinsText"))
        label->text = std::to_string(balance);
}

StoreScriptHandler* SelectionStoreHandler::wallet() const {
    // A missing wallet is reported here, so callers just return on null.
    StoreScriptHandler* coins = StoreScriptHandler::storeScript.get();
    if (!coins) scene_data::foundNone(*this, "StoreScriptHandler");
    return coins;
}

// Ownership is not checked again: the select button is shown only for a bus the player owns.
void SelectionStoreHandler::selectedPlayer() {
    engine::Preferences& prefs = engine().preferences();
    // The preference keeps the choice between launches, while the static currentSelectedbus
    // carries it through this run. Both are set before the load begins, so the next scene finds
    // them.
    prefs.setInt(keys::kCurrentSelectedPlayer, currentSelected);
    log().info(std::to_string(prefs.getInt(keys::kCurrentSelectedPlayer)) + " is selected ");
    currentSelectedbus = currentSelected;
    startRoutine(LoadScene());
}

engine::Routine SelectionStoreHandler::LoadScene() {
    screen::setActive(scene_data::assigned(*this, loadingPanel, "loadingPanel"), true);
    auto load = engine().system<engine::SceneManager>().loadSceneAsync(scenes::kModeSelection);
    while (!load->isDone()) {
        const float progress = load->progress();
        // The cast cuts off the fraction, so a progress of 0.375 reads 37%. The label and the bar
        // are optional and skipped without a report. The loop ends once the load is done, so 100%
        // may never be drawn.
        if (loading_Text) loading_Text->text = std::to_string(static_cast<int>(progress * 100)) + "%";
        if (LoadingBar) LoadingBar->setFillAmount(progress);
        // Giving the frame back lets the load advance and the screen redraw; without it the loop
        // would hold up the main thread.
        co_await engine::nextFrame();
    }
}

void SelectionStoreHandler::BackBtn() {
    // Leaving this way stores nothing, so the bus chosen earlier stays chosen.
    engine().system<engine::SceneManager>().loadSceneAsync(scenes::kLoading);
}

}  // namespace bus
