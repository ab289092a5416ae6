/*
 * Pins down the matrix conventions by sending known points through: the view looks along -z, and
 * projection maps the visible volume to -1..1 on each axis, with the near plane at -1.
 */
#include "desktop/render/mat4.h"

#include <gtest/gtest.h>

#include "vec3_expect.h"

namespace {

using desktop::Mat4;
using engine::Quat;
using engine::Vec3;

using testsupport::expectNear;

TEST(Mat4View, WhatTheCameraFacesLiesInFrontAndItsRightStaysRight) {
    Vec3 eye{3, 2, -5};
    Quat turn = Quat::euler(10, 70, 0);
    Mat4 view = Mat4::view(eye, turn);
    Vec3 ahead = view.transformPoint(eye + turn * Vec3::forward() * 4);
    expectNear(ahead, {0, 0, -4});  // GL looks down its -z.
    expectNear(view.transformPoint(eye + turn * Vec3::right()), {1, 0, 0});
    expectNear(view.transformPoint(eye + turn * Vec3::up()), {0, 1, 0});
}

TEST(Mat4Projection, PutsTheViewsCentreMidScreenAndTheClipPlanesAtTheDepthEnds) {
    Mat4 p = Mat4::perspective(60, 16.0f / 9.0f, 0.5f, 100);
    expectNear(p.transformPoint({0, 0, -0.5f}), {0, 0, -1});
    expectNear(p.transformPoint({0, 0, -100}), {0, 0, 1}, 1e-3f);
    // Half of the 60 degree view is 30, so at a depth of 10 this height is exactly the upper edge.
    Vec3 top = p.transformPoint({0, std::tan(30 * Quat::kDegToRad) * 10, -10});
    EXPECT_NEAR(top.y, 1, 1e-4);
    Mat4 o = Mat4::orthographic(-960, 960, -540, 540, -1, 1);
    expectNear(o.transformPoint({960, -540, 0}), {1, -1, 0});
}

TEST(Mat4Inverse, UndoesAPoseAndItsNormalMatrixKeepsNormalsUpright) {
    Mat4 m = Mat4::pose({1, 2, 3}, Quat::euler(20, 40, 60), {2, 0.5f, 3});
    Vec3 p{0.3f, -0.7f, 1.1f};
    expectNear(m.inverse().transformPoint(m.transformPoint(p)), p);
    // A squashed sphere's side: the tangent and the normal stay at right angles after the transform.
    Mat4 squash = Mat4::scaling({4, 1, 1});
    // Subtracting two transformed points leaves a pure direction.
    Vec3 tangent = squash.transformPoint({-1, 1, 0}) - squash.transformPoint({0, 0, 0});
    auto n = squash.normalMatrix();
    // Multiplies the normal (1, 1, 0) by a 3x3 matrix stored column by column. The tangent becomes
    // (-4, 1, 0) and the normal (0.25, 1, 0), so the dot product is -1 + 1 = 0; scaling the normal
    // like a point would give -15.
    Vec3 normal{n[0] * 1 + n[3] * 1, n[1] * 1 + n[4] * 1, n[2] + n[5]};
    EXPECT_NEAR(tangent.dot(normal), 0, 1e-5);
}

}  // namespace
