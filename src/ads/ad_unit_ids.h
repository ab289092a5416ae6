#pragma once

#include <string>
#include <vector>

namespace engine {
class Component;
}

// The ordered unit-id lists every ad unit loads from.
namespace bus {

// False, with an error line naming the unit, when the scene gave no id at `index`.
bool hasUnitIdAt(const engine::Component& unit, const std::vector<std::string>& ids, int index);

// Moves `count` to the next id and says true; after the last id it starts over at 0 and says false.
bool advanceToNextUnitId(const std::vector<std::string>& ids, int& count);

}  // namespace bus
