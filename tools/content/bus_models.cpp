/*
 * Holds the table of buses, built on the first call and handed out by reference after that. A
 * row's position is the bus index used for ids, store prices and displays alike, so moving a row
 * renumbers the buses after it.
 */
#include "bus_models.h"

namespace content {

const std::vector<BusModel>& busModels() {
    // Values follow the field order of BusModel. Green Line reads 8200 kg front, 5200 kg back,
    // 38000 N, 17 m/s.
    static const std::vector<BusModel> models = {
        // clang-format off
        {"City Runner", 0, {0.85, 0.2, 0.15}, 9, 8, 8000, 5000, 36000, 16, 7.5, 24,
         {0.95, 0.95, 0.95}, {0.92, 0.92, 0.92}, false, false, 0, "1 CENTRE"},
        {"Green Line", 1500, {0.2, 0.65, 0.3}, 9, 8, 8200, 5200, 38000, 17, 7.5, 24.5,
         {0.95, 0.85, 0.2}, {0.2, 0.5, 0.25}, true, false, 0.15, "7 PARK"},
        {"Sky Shuttle", 3000, {0.2, 0.45, 0.85}, 9.5, 8.5, 8500, 5400, 40000, 18, 8, 25.5,
         {0.9, 0.95, 1}, {0.95, 0.95, 0.95}, true, true, 0.35, "12 AIRPORT"},
        {"Sunset Express", 5000, {0.95, 0.6, 0.1}, 10, 9, 8800, 5600, 43000, 19, 8, 26.5,
         {0.75, 0.15, 0.1}, {0.95, 0.85, 0.6}, false, true, 0.25, "24 STATION"},
        {"Night Owl", 8000, {0.25, 0.25, 0.3}, 10, 9, 9000, 5800, 46000, 20, 8.5, 27,
         {0.55, 0.3, 0.85}, {0.15, 0.15, 0.18}, true, true, 0.45, "N3 NIGHT"},
        // clang-format on
    };
    return models;
}

}  // namespace content
