#include "bus_models.h"

namespace content {

const std::vector<BusModel>& busModels() {
    static const std::vector<BusModel> models = {
        {"City Runner", 0, {0.85, 0.2, 0.15}, 9, 8, 8000, 5000, 36000, 16, 7.5, 24},
        {"Green Line", 1500, {0.2, 0.65, 0.3}, 9, 8, 8200, 5200, 38000, 17, 7.5, 24.5},
        {"Sky Shuttle", 3000, {0.2, 0.45, 0.85}, 9.5, 8.5, 8500, 5400, 40000, 18, 8, 25.5},
        {"Sunset Express", 5000, {0.95, 0.6, 0.1}, 10, 9, 8800, 5600, 43000, 19, 8, 26.5},
        {"Night Owl", 8000, {0.25, 0.25, 0.3}, 10, 9, 9000, 5800, 46000, 20, 8.5, 27},
    };
    return models;
}

}  // namespace content
