#pragma once

#include "json_value.h"

namespace content {

// Every sprite, clip, mesh and template the scenes name: sprites are drawn shapes, clips are
// synthesised, meshes are primitives or parts of the generated model files.
Json assetCatalogue();

}  // namespace content
