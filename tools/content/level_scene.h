#pragma once

#include <vector>

#include "node.h"

namespace content {

// Scene 7: the town with its traffic, every bus, every career level, the camera and the game's
// level components with their canvas.
std::vector<Node> levelScene();

}  // namespace content
