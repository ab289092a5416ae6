/*
 * Clears the game's static state by plain assignment, so that a second launch in one process finds
 * no trace of the first.
 */
#include "app/host/run_statics.h"

#include "ads/ads_manager_wrapper.h"
#include "ads/app_open.h"
#include "frontend/analytics_initialization.h"
#include "frontend/plugins_initialization.h"
#include "frontend/selection_store_handler.h"
#include "level/arrow.h"
#include "level/game_play_info.h"
#include "progress/data_storage.h"
#include "progress/store_script_handler.h"
#include "vehicle/vehicle_control.h"

namespace app {

void resetRunWideStatics() {
    // The pointers are just set to null; nothing they pointed at is destroyed here, so those
    // objects' lifetimes have to be ended by whoever owns them.
    bus::DataStorage::instance = nullptr;
    bus::StoreScriptHandler::storeScript = nullptr;
    bus::AdsManagerWrapper::Instance = nullptr;
    bus::AppOpen::Time1ForAds = 0;
    bus::AnalyticsInitialization::instance = nullptr;
    bus::AnalyticsInitialization::analyticsInitialized = false;
    bus::PluginsInitialization::isRewarded = false;
    bus::SelectionStoreHandler::instance = nullptr;
    bus::SelectionStoreHandler::currentSelectedbus = 0;
    bus::GamePlayInfo::instance = nullptr;
    bus::Arrow::Instance = nullptr;
    bus::VehicleControl::instance = nullptr;
}

}  // namespace app
