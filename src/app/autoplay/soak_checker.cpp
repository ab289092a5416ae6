/*
 * Runs two checks after each host frame, the wallet first and the level follower second, and hands
 * back the first failure line. The level follower watches the GamePlayInfo instance. A new one
 * opens a level and starts the check of live objects; a replaced or vanished one closes it and
 * adds to the tallies.
 */
#include "app/autoplay/soak_checker.h"

#include "app/autoplay/finger.h"
#include "app/host/headless_host.h"
#include "frontend/selection_store_handler.h"
#include "level/game_play_info.h"
#include "progress/data_storage.h"
#include "progress/store_script_handler.h"

namespace app {

std::optional<std::string> SoakChecker::afterFrame(HeadlessHost& host) {
    engine::Engine& engine = host.engine();
    // A wallet failure returns at once, so followLevel does not see that frame.
    if (auto failure =
            wallet_.afterFrame(host.frameCount(), host.hostSeconds(), engine.preferences(), prices()))
        return failure;
    return followLevel(host);
}

// The wallet's prices stay known while the store's table is gone between scenes.
const std::vector<int>& SoakChecker::prices() {
    if (const bus::StoreScriptHandler* store = bus::StoreScriptHandler::storeScript.get())
        prices_ = store->costOfProduct;
    return prices_;
}

std::optional<std::string> SoakChecker::followLevel(HeadlessHost& host) {
    bus::GamePlayInfo* current = bus::GamePlayInfo::instance.get();
    // One instance can replace another with no empty frame between them. The old level is closed
    // here and the new one opened below, in the same call.
    if (inLevel_ && level_.get() != current) levelEnded();
    if (!current) return std::nullopt;
    if (!inLevel_) {
        inLevel_ = true;
        level_ = current;
        return starts_.levelStarted(levelKind(), LiveCounts::of(host.engine()));
    }
    Finger finger(host.engine().world());
    // The flag stays set until levelEnded, since the dialogue need not be on screen when the scene
    // goes.
    if (finger.shown("Canvas/Dialogues/Complete") || finger.shown("Canvas/Dialogues/LastLevel"))
        levelCompleted_ = true;
    return std::nullopt;
}

void SoakChecker::levelEnded() {
    ++played_;
    if (levelCompleted_) ++completed_;
    inLevel_ = levelCompleted_ = false;
}

std::string SoakChecker::levelKind() {
    const bus::DataStorage* storage = bus::DataStorage::instance.get();
    if (!storage) return "a level without its storage";
    const bool dual = storage->driving_control == bus::DrivingControl::DualControl;
    return std::string(storage->current_mode == 0 ? "level " + std::to_string(storage->current_level)
                                                  : "free drive") +
           " with bus " + std::to_string(bus::SelectionStoreHandler::currentSelectedbus) +
           (dual ? " and the gear scheme" : " and the single scheme");
}

}  // namespace app
