#include "app/autoplay/screen_navigator.h"

#include <string>

#include "ads/ads_manager_wrapper.h"
#include "frontend/selection_store_handler.h"
#include "platform/engine/core/engine.h"
#include "platform/engine/prefs/preferences.h"
#include "progress/data_storage.h"
#include "progress/preference_keys.h"
#include "progress/scene_contract.h"

namespace app {

namespace {

// The bus the run buys: the cheapest one not owned from the start.
constexpr int kBusToBuy = 1;
constexpr int kBusOwnedFromStart = 0;

int number(const std::string& text) {
    try {
        return std::stoi(text);
    } catch (const std::exception&) {
        return 0;
    }
}

}  // namespace

ScreenNavigator::ScreenNavigator(engine::Engine& engine) : engine_(engine), finger_(engine.world()) {}

void ScreenNavigator::step(int scene, double now) {
    if (scene != lastScene_) {
        lastScene_ = scene;
        modeChosen_ = levelChosen_ = false;
        nextTapAt_ = now + kTapGap;  // A new screen is looked at before it is touched.
    }
    if (now < nextTapAt_) return;
    if (act(scene, now)) nextTapAt_ = now + kTapGap;
}

bool ScreenNavigator::act(int scene, double now) {
    switch (scene) {
        case bus::scenes::kSplash:
            return consent();
        case bus::scenes::kMainMenu:
            return mainMenu();
        case bus::scenes::kVehicleStore:
            return store(now);
        case bus::scenes::kModeSelection:
            return mode();
        case bus::scenes::kLevelSelection:
            return levelSelection();
        case bus::scenes::kControlSelection:
            return controlSelection();
        default:
            return false;
    }
}

bool ScreenNavigator::consent() {
    return finger_.tap("Canvas/UserConsent/ConsentPanel/Ok");
}

bool ScreenNavigator::mainMenu() {
    return finger_.tap("Canvas/Play");
}

// A video's reward shows on the coin label a frame later, so the label is read afresh each time.
bool ScreenNavigator::store(double now) {
    if (finger_.tap("NoRewardedNotifierPanel/Ok")) return true;
    auto* store = bus::SelectionStoreHandler::instance.get();
    if (!store) return false;
    const int wanted = owned(kBusToBuy) || videoToBeHad(now) ? kBusToBuy : kBusOwnedFromStart;
    if (store->currentSelected < wanted) return finger_.tap("Canvas/Right");
    if (store->currentSelected > wanted) return finger_.tap("Canvas/Left");
    if (!owned(wanted)) return earnOrBuy();
    return finger_.tap("Canvas/Select");
}

bool ScreenNavigator::owned(int bus) const {
    return bus == kBusOwnedFromStart || engine_.preferences().getInt(bus::keys::unlockedPlayer(bus)) == 1;
}

// The rewarded unit reloads only after one of its own videos was shown: once every unit id has failed,
// no video comes until the next start, and the run drives on with the bus it has. A unit between a
// shown video and the next one's arrival holds none for a moment, which is no reason to give up.
bool ScreenNavigator::videoToBeHad(double now) {
    const bus::AdsManagerWrapper* ads = bus::AdsManagerWrapper::Instance.get();
    if (ads && ads->IsRewardedVideoAvailable()) videoSeenAt_ = now;
    return now - videoSeenAt_ < kVideoPatience;
}

bool ScreenNavigator::earnOrBuy() {
    const int price = number(finger_.label("Canvas/Price/Amount"));
    if (price > 0 && coins() >= price) return finger_.tap("Canvas/Buy");
    return finger_.tap("Canvas/WatchVideo");
}

int ScreenNavigator::coins() const {
    return engine_.preferences().getInt(bus::keys::kTotalCoinsEarned);
}

// Free drive starts locked: its button plays a video that unlocks it, and the next tap chooses it.
bool ScreenNavigator::mode() {
    if (!modeChosen_) {
        modeChosen_ = true;
        return finger_.tap(freeDrive_ ? "Canvas/Free" : "Canvas/Career");
    }
    const bus::DataStorage* storage = bus::DataStorage::instance.get();
    if (freeDrive_ && storage && storage->current_mode != 1) return finger_.tap("Canvas/Free");
    return finger_.tap("Canvas/Next");
}

bool ScreenNavigator::levelSelection() {
    if (!levelChosen_) {
        levelChosen_ = true;
        const int level = chosenLevel_ >= 0 ? chosenLevel_ : furthestLevel();
        return finger_.tap("Canvas/Panel/Levels/Level " + std::to_string(level + 1));
    }
    return finger_.tap("Canvas/Select");
}

int ScreenNavigator::furthestLevel() const {
    return engine_.preferences().getInt(bus::keys::kLevel);
}

// The gear scheme opens from level index 2 on, and from then on the run drives with it.
bool ScreenNavigator::controlSelection() {
    const bus::DataStorage* storage = bus::DataStorage::instance.get();
    const bool dual = !freeDrive_ && storage && storage->current_level >= kFirstDualLevel;
    return finger_.tap(dual ? "Canvas/Dual" : "Canvas/Single");
}

}  // namespace app
