#pragma once

#include <array>
#include <vector>

namespace content {

// One career level: the junctions its route passes, the legs of the route on which it stops (each a
// northbound leg whose start junction has a shelter), and whether it ends at the depot.
struct LevelPlan {
    std::vector<std::array<int, 2>> path;
    std::vector<int> stopLegs;
    bool finish = false;
};

const std::vector<LevelPlan>& levelPlans();

}  // namespace content
