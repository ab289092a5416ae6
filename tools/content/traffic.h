#pragma once

#include <string>

#include "model_files.h"
#include "node.h"

namespace content {

// Cars going round blocks in the kerbside lane, two to a block, each yielding to what is ahead of it.
Node traffic();
// A car parked at a kerb, of body type `type` (0 .. carTypes() - 1; a taxi keeps its yellow): a still
// solid, which the bus can hit as it hits street furniture, and untagged, so no traffic waits on it.
Node parkedCar(const std::string& name, int type, Rgb paint);
int carTypes();
// The cars' model file: for each body type (hatchback, saloon, van, taxi) its paint, tinted by the
// car's colour, and its trim (glass, wheels, lamps), as two nodes.
ModelFile carsModelFile();

}  // namespace content
