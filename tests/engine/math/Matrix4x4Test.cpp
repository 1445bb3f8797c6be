/*
 * Checks a 4x4 matrix type against results worked out separately with the vector and quaternion
 * types. The fixture holds one translation, rotation and scale plus the matrix built from them,
 * and gtest makes a fresh fixture for each test. The tests go from storage layout through
 * composing and decomposing to inversion, transposing and projection. Exact comparison is kept for
 * values that must come out unrounded, and the two helpers compare the rest within a tolerance.
 */
#include "engine/math/Matrix4x4.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

void ExpectNear(const Vector3& actual, const Vector3& expected, float tolerance = 1e-4f) {
    EXPECT_TRUE(Vector3::Approximately(actual, expected, tolerance)) << actual << " vs " << expected;
}

// Walks the raw storage, so the index in a failure message is flat: element 13 is column 3, row 1.
void ExpectNear(const Matrix4x4& actual, const Matrix4x4& expected, float tolerance = 1e-5f) {
    for (int i = 0; i < 16; ++i) EXPECT_NEAR(actual.m[i], expected.m[i], tolerance) << "element " << i;
}

struct Matrix4x4Test : ::testing::Test {
    const Vector3 t{1, -2, 3};
    const Quaternion r = Quaternion::Euler(20, 50, -30);
    const Vector3 s{2, 0.5f, 3};
    // Must stay below t, r and s, because members are initialized in declaration order and this
    // one reads them.
    const Matrix4x4 trs = Matrix4x4::TRS(t, r, s);
};

TEST_F(Matrix4x4Test, IsColumnMajorWithTheTranslationLast) {
    const Matrix4x4 m = Matrix4x4::Translate({7, 8, 9});
    EXPECT_EQ(m.m[12], 7.0f);
    EXPECT_EQ(m.m[13], 8.0f);
    EXPECT_EQ(m.m[14], 9.0f);
    // The call operator takes row, then column: (1, 3) is m[3 * 4 + 1] = m[13].
    EXPECT_EQ(m(1, 3), 8.0f);
    EXPECT_EQ(m.GetColumn(3), (Vector4{7, 8, 9, 1}));
    EXPECT_EQ(m.GetRow(0), (Vector4{1, 0, 0, 7}));
    EXPECT_EQ(Matrix4x4{}, Matrix4x4::Zero());
}

TEST_F(Matrix4x4Test, TrsScalesThenRotatesThenMoves) {
    const Vector3 p{1, 1, 1};
    ExpectNear(trs.MultiplyPoint3x4(p), t + r * Vector3::Scale(s, p));
    ExpectNear(trs.MultiplyPoint(p), t + r * Vector3::Scale(s, p));
    ExpectNear(trs.MultiplyVector(p), r * Vector3::Scale(s, p));
    // In a product the rightmost factor acts on the point first, so scale stands last.
    ExpectNear(Matrix4x4::Translate(t) * Matrix4x4::Rotate(r) * Matrix4x4::Scale(s), trs);
}

TEST_F(Matrix4x4Test, DecomposesTrs) {
    EXPECT_EQ(trs.GetPosition(), t);
    ExpectNear(trs.LossyScale(), s);
    EXPECT_TRUE(Quaternion::Approximately(trs.Rotation(), r, 0.01f));
}

TEST_F(Matrix4x4Test, InverseUndoes) {
    ExpectNear(trs * trs.Inverse(), Matrix4x4::Identity());
    ExpectNear(trs.Inverse().MultiplyPoint3x4(trs.MultiplyPoint3x4({4, 5, 6})), {4, 5, 6});

    Matrix4x4 general;
    // The values fill columns, so the bottom row is 3, 2, 1, 6 rather than 0, 0, 0, 1. An inverse
    // that assumed an affine matrix would fail here.
    const float values[16] = {2, 0, 1, 3, 1, 4, 0, 2, 0, 1, 3, 1, 5, 2, 1, 6};
    for (int i = 0; i < 16; ++i) general.m[i] = values[i];
    ExpectNear(general.Inverse() * general, Matrix4x4::Identity());
    ExpectNear(general.Inverse().Inverse(), general, 1e-4f);
    EXPECT_NEAR(general.Determinant() * general.Inverse().Determinant(), 1.0f, 1e-5f);
}

TEST_F(Matrix4x4Test, SingularInverseIsZero) {
    // A zero scale on y flattens space and makes the determinant 0, so no inverse exists and the
    // zero matrix is the agreed answer.
    EXPECT_EQ(Matrix4x4::Scale({1, 0, 1}).Inverse(), Matrix4x4::Zero());
    EXPECT_EQ(Matrix4x4::Zero().Inverse(), Matrix4x4::Zero());
}

TEST_F(Matrix4x4Test, TransposeAndColumns) {
    Matrix4x4 m = Matrix4x4::Identity();
    m.SetColumn(2, {1, 2, 3, 4});
    EXPECT_EQ(m(3, 2), 4.0f);
    EXPECT_EQ(m.Transpose()(2, 3), 4.0f);
    EXPECT_EQ(m.Transpose().Transpose(), m);
    m.SetRow(0, {9, 9, 9, 9});
    // Writing row 0 also changes the first component of the other columns: column 1 had x = 0 from
    // the identity.
    EXPECT_EQ(m.GetColumn(1).x, 9.0f);
    EXPECT_FALSE(m.IsIdentity());
    EXPECT_TRUE(Matrix4x4::Identity().IsIdentity());
}

TEST_F(Matrix4x4Test, ProjectionsMapTheViewVolumeToClipSpace) {
    const Matrix4x4 ortho = Matrix4x4::Ortho(-4, 4, -2, 2, 0.5f, 10);
    // The view looks along negative z, so the near plane at 0.5 is z = -0.5 and maps to depth -1,
    // and the far plane maps to 1.
    ExpectNear(ortho.MultiplyPoint({4, 2, -0.5f}), {1, 1, -1});
    ExpectNear(ortho.MultiplyPoint({-4, -2, -10}), {-1, -1, 1});

    // With a vertical angle of 90 degrees and an aspect of 2, the half height at distance 5 is 5
    // and the half width is 10, which makes (10, 5, -5) a corner of the view.
    const Matrix4x4 perspective = Matrix4x4::Perspective(90, 2, 1, 100);
    ExpectNear(perspective.MultiplyPoint({0, 0, -1}), {0, 0, -1});
    ExpectNear(perspective.MultiplyPoint({0, 0, -100}), {0, 0, 1});
    // At 90 degrees the frustum's top edge at distance d is at height d.
    ExpectNear(perspective.MultiplyPoint({10, 5, -5}), {1, 1, perspective.MultiplyPoint({0, 0, -5}).z});
}

}  // namespace
}  // namespace engine
