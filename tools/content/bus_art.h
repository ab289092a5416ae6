#pragma once

#include <string>
#include <vector>

#include "bus_models.h"
#include "json_value.h"
#include "platform/engine/render/model_data.h"

namespace content {

// The buses as model files: one per bus holding its two bodies ("Front Body", "Back Body"), and one of
// the parts every bus shares and the game moves alone ("Door", "Wheel", "Lamp", "Seated Passenger").
// Bodies are drawn in the body's own space: centred on it, the ground at y 0, the front along +z.
engine::ModelData busBodiesModel(int index);
engine::ModelData busPartsModel();

inline constexpr double kBusHullBase = 0.7;  // Clear of the road with the springs at rest.
inline constexpr double kBusHullHeight = 2.4;
inline constexpr double kBusGap = 0.6;  // Between the two bodies, room for the bellows.

// Along each body, where its axles are.
std::vector<double> frontAxles(double length);
std::vector<double> backAxles(double length);

std::string busSignFile(int index);

// The tail lamps' lenses on the back of the back body, whose end is at z `back`: centre and size.
struct LampSpot {
    Vec at, size;
};
std::vector<LampSpot> tailLampSpots(double back);

}  // namespace content
