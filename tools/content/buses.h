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
// The seated figures of a bus proper, ids bus<index>.front.seat<n>.
int seatCount();

}  // namespace content
