#pragma once

#include "node.h"

namespace content {

// Cars going round blocks in the kerbside lane, two to a block, each yielding to what is ahead of it.
Node traffic();

}  // namespace content
