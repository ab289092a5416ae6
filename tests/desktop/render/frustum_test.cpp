/*
 * Checks which spheres, given by centre and radius, may touch the volume of a perspective or an
 * orthographic view.
 */
#include "desktop/render/frustum.h"

#include <gtest/gtest.h>

namespace {

using desktop::Frustum;
using desktop::Mat4;
using engine::Quat;
using engine::Vec3;

TEST(Frustum, LeavesOutOnlyWhatIsWhollyOutsideTheView) {
    // Looking along +x from the origin, 90 degrees up and down, 1 to 100 m.
    Mat4 viewProjection = Mat4::perspective(90, 1, 1, 100) * Mat4::view({0, 0, 0}, Quat::euler(0, 90, 0));
    Frustum view(viewProjection);
    EXPECT_TRUE(view.mayContain({50, 0, 0}, 1));
    EXPECT_FALSE(view.mayContain({-5, 0, 0}, 1)) << "behind";
    EXPECT_FALSE(view.mayContain({150, 0, 0}, 1)) << "beyond the far plane";
    // At x = 10 the top plane is at y = 10, sloping at 45 degrees. A centre at y = 13 is 3/√2 =
    // 2.12 from it, beyond the radius of 2; one at 11 is only 0.71 away.
    EXPECT_FALSE(view.mayContain({10, 13, 0}, 2)) << "above the top plane, clear of it";
    EXPECT_TRUE(view.mayContain({10, 11, 0}, 2)) << "straddling the top plane";
    EXPECT_TRUE(view.mayContain({-1, 0, 0}, 2.5f)) << "a big thing behind reaching into the view";

    Frustum box(Mat4::orthographic(-10, 10, -10, 10, 0, 50) * Mat4::view({0, 20, 0}, Quat::euler(90, 0, 0)));
    EXPECT_TRUE(box.mayContain({9, 0, -9}, 0.5f));
    EXPECT_FALSE(box.mayContain({12, 0, 0}, 1)) << "outside the sun's box";
}

}  // namespace
