#pragma once

#include "node.h"

namespace content {

// The level's canvas: generic and driving controls of both schemes, door buttons, message picture,
// fly-through skip button and the dialogue panels, all sending their names to the GameManager (id
// "game") unless they drive something of their own.
Node levelCanvas();

}  // namespace content
