#pragma once

#include <string>
#include <vector>

#include "node.h"

namespace content {

int levelCount();
// Inactive root "Level <n + 1>" (id level<n>) with the level's tasks, checkpoint route and
// fly-through markers.
Node levelRoot(int level);
std::string levelId(int level);
// Seconds a careful driver needs for the level, with room to spare.
double allottedTime(int level);
// The level's fly-through, in the form the camera animator takes.
Json flyThrough(int level);

}  // namespace content
