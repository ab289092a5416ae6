#pragma once

#include <string>

#include "node.h"

namespace content {

// A walking passenger whose trigger volume (child "Trigger") carries `tag`: "Pick" for one waiting at
// a stop, "Drop" for one that leaves the bus.
Node walkingFigure(const std::string& name, const std::string& tag, int look);

}  // namespace content
