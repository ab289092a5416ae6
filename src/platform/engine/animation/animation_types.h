#pragma once

namespace engine {

// Registers the animator, the simple animation and pose matching by name, so scene files can name them
// before any code has touched them.
void registerAnimationTypes();

}  // namespace engine
