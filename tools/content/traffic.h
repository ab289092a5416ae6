#pragma once

#include "model_files.h"
#include "node.h"

namespace content {

// Cars going round blocks in the kerbside lane, two to a block, each yielding to what is ahead of it.
Node traffic();
// The cars' model file: for each body type (hatchback, saloon, van, taxi) its paint, tinted by the
// car's colour, and its trim (glass, wheels, lamps), as two nodes.
ModelFile carsModelFile();

}  // namespace content
