#pragma once

#include <gtest/gtest.h>

#include "platform/engine/core/vec3.h"

namespace testsupport {

// Each axis within `tolerance`, reported per axis when one is not.
inline void expectNear(engine::Vec3 a, engine::Vec3 b, float tolerance = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, tolerance);
    EXPECT_NEAR(a.y, b.y, tolerance);
    EXPECT_NEAR(a.z, b.z, tolerance);
}

}  // namespace testsupport
