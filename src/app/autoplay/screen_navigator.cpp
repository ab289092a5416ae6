#include "app/autoplay/screen_navigator.h"

#include <string>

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
    if (act(scene)) nextTapAt_ = now + kTapGap;
}

bool ScreenNavigator::act(int scene) {
    switch (scene) {
        case bus::scenes::kSplash:
            return consent();
        case bus::scenes::kMainMenu:
            return mainMenu();
        case bus::scenes::kVehicleStore:
            return store();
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
bool ScreenNavigator::store() {
    if (finger_.tap("NoRewardedNotifierPanel/Ok")) return true;
    const bool owned = engine_.preferences().getInt(bus::keys::unlockedPlayer(kBusToBuy)) == 1;
    auto* store = bus::SelectionStoreHandler::instance.get();
    if (!store) return false;
    if (store->currentSelected < kBusToBuy) return finger_.tap("Canvas/Right");
    if (!owned) return earnOrBuy();
    return finger_.tap("Canvas/Select");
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
