#pragma once

#include <string>

#include "bus_models.h"
#include "node.h"

namespace content {

// The drivable bus `index` of the level scene: an inactive root "Bus <index>" (id bus<index>) whose
// child 0 is the bus proper (id bus<index>.front) and child 1 the back part (id bus<index>.back).
Node busRoot(int index);
// The same bus as drawn shapes only, for the store's turntable.
Node busDisplayModel(int index);
std::string busId(int index);
// The door targets (ids rig.door<d>, each with its drop group) and the seated figures (ids rig.seat<n>)
// of the bus in use: one set that rides on whichever bus is active.
Node busRig();
int seatCount();

}  // namespace content
