#pragma once

#include <string>
#include <vector>

#include "json_value.h"

namespace content {

// One bus of the store, in store order: its look, its price and how it drives.
struct BusModel {
    std::string name;
    int price;
    Rgb paint;
    double frontLength, backLength;  // Metres of body.
    double frontMass, backMass;      // Kilograms.
    double enginePower;              // Newtons at full throttle.
    double maxForwardSpeed;          // Metres per second.
    double followHeight, followDistance;
};

const std::vector<BusModel>& busModels();

}  // namespace content
