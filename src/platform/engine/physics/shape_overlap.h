#pragma once

#include <optional>

class btCollisionShape;
class btTransform;

namespace engine {

// Whether two shapes placed in the world overlap or touch, for the shapes a trigger test can answer
// exactly without contact points: boxes and spheres. Nullopt for any other pair of shapes.
bool canTestOverlap(const btCollisionShape& shape);
std::optional<bool> shapesOverlap(const btCollisionShape& a, const btTransform& placeA,
                                  const btCollisionShape& b, const btTransform& placeB);

}  // namespace engine
