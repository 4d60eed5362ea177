/*
 * Checks the transform and rectangle arithmetic directly, without an engine.
 */
#include <gtest/gtest.h>

#include "engine/Geometry.h"

using namespace eng;

TEST(GeometryTest, AffineInverseUndoesTheTransform) {
    Affine m{0.5f, -1.2f, 2.0f, 0.3f, 17, -4};
    Vec2 p{3.5f, -8};
    Vec2 back = m.inverse().apply(m.apply(p));
    EXPECT_NEAR(back.x, p.x, 1e-4);
    EXPECT_NEAR(back.y, p.y, 1e-4);
    // (1, 1) is doubled to (2, 2) and then moved to (7, 8); the other order would give (12, 14).
    Affine t = Affine::translation(5, 6) * Affine{2, 0, 0, 2, 0, 0};  // scale first
    EXPECT_EQ(t.apply({1, 1}), Vec2(7, 8));
}

TEST(GeometryTest, RectContainsItsEdges) {
    // The far corner is origin plus size, (40, 60), and still counts as inside.
    Rect r(10, 20, 30, 40);
    EXPECT_TRUE(r.containsPoint({10, 20}));
    EXPECT_TRUE(r.containsPoint({40, 60}));
    EXPECT_FALSE(r.containsPoint({40.01f, 30}));
    EXPECT_FALSE(r.containsPoint({20, 19.99f}));
}
