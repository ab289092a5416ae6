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
    // The livery and the shape: a stripe along the skirt, the roof's colour, an air-conditioning pod
    // on the roof or not, one glass band or windows between pillars, and the destination sign.
    Rgb stripe{1, 1, 1};
    Rgb roof{0.9, 0.9, 0.9};
    bool roofPod = false;
    bool glassBand = false;
    double frontRake = 0;  // How far the windscreen leans back, in metres over its height.
    std::string sign = "";
};

const std::vector<BusModel>& busModels();

}  // namespace content
