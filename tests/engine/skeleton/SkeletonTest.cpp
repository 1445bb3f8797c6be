#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "engine/skeleton/Attachment.h"
#include "engine/skeleton/Skeleton.h"
#include "tests/engine/skeleton/SkeletonFixtures.h"

using namespace engine;

namespace {

// root at (1, 0) turned 90 degrees and scaled 2 along x; child 1 unit along its parent's x.
const char* const CHAIN = R"({
  "bones": [{"name": "root", "x": 1, "rotation": 90, "scaleX": 2},
            {"name": "child", "parent": "root", "x": 1}],
  "slots": [{"name": "box", "bone": "child", "attachment": "box", "color": "#FFFFFF80"}],
  "skins": {"default": {"box": {"box": {"width": 2, "height": 1, "x": 1, "color": "#FF0000"}}}},
  "animations": {
    "ease": {"bones": {"child": {"rotate": [{"time": 0, "angle": 0, "curve": [0.5, 0, 0.5, 1]}, {"time": 1, "angle": 100}]}}},
    "hold": {"bones": {"child": {"translate": [{"time": 0, "x": 0, "curve": "stepped"}, {"time": 1, "x": 5}]}}}
  }
})";

void ExpectNear(const Vector2& actual, const Vector2& expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f);
    EXPECT_NEAR(actual.y, expected.y, 1e-4f);
}

TEST(SkeletonTest, WorldTransformsComposeDownTheChain) {
    Skeleton skeleton(skeleton_test::Read(CHAIN));
    skeleton.SetPosition(10, 0);
    skeleton.UpdateWorldTransform();
    Bone& child = *skeleton.FindBone("child");
    ExpectNear(skeleton.RootBone()->WorldPosition(), {11, 0});
    ExpectNear(child.WorldPosition(), {11, 2});  // 1 unit of x scaled by 2, turned up
    EXPECT_NEAR(child.WorldRotationX(), 90.0f, 1e-4f);
    ExpectNear(child.WorldToLocal(child.LocalToWorld({0.5f, 0.25f})), {0.5f, 0.25f});

    skeleton.SetFlipX(true);
    skeleton.UpdateWorldTransform();
    ExpectNear(child.WorldPosition(), {9, 2});
    EXPECT_TRUE(skeleton.FlipX());
    skeleton.SetFlipX(true);  // idempotent
    EXPECT_FLOAT_EQ(skeleton.ScaleX(), -1.0f);
}

TEST(SkeletonTest, DrawItemsPlaceLooksOnBonesInSlotOrder) {
    Skeleton skeleton(skeleton_test::Read(CHAIN));
    skeleton.SetColor({1, 1, 1, 0.5f});
    skeleton.UpdateWorldTransform();
    std::vector<SkeletonDrawItem> items;
    skeleton.CollectDrawItems(items);
    ASSERT_EQ(items.size(), 1u);
    const SkeletonDrawItem& box = items[0];
    EXPECT_EQ(box.slotName, "box");
    // The look's centre sits 1 unit along the child's x: world (1, 4) from the root at (1, 0).
    const Vector3 centre = (box.corners[0] + box.corners[2]) * 0.5f;
    EXPECT_NEAR(centre.x, 1.0f, 1e-4f);
    EXPECT_NEAR(centre.y, 4.0f, 1e-4f);
    EXPECT_NEAR(box.color.r, 1.0f, 1e-4f);
    EXPECT_NEAR(box.color.g, 0.0f, 1e-4f);
    EXPECT_NEAR(box.color.a, 0.5f * (128.0f / 255.0f), 1e-3f);  // skeleton * slot * look
    EXPECT_FALSE(box.textureLoaded);  // the page was never loaded

    skeleton.Slots()[0].SetColor(Color::Clear());  // invisible slots are left out
    items.clear();
    skeleton.CollectDrawItems(items);
    EXPECT_TRUE(items.empty());
}

// The box around a skeleton's quads, found without placing their corners: it holds every
// corner whatever the bone's and the look's turn, meets a thin look square to its bone
// exactly (no slack there), and is refused for a pose that is not finite.
TEST(SkeletonTest, BoxAroundDrawnHoldsEveryCorner) {
    Skeleton skeleton(skeleton_test::Read(CHAIN));
    Attachment& attachment = *skeleton.Slots()[0].GetAttachment();
    for (const float thickness : {1.0f, 0.0f}) {
        for (const float boneTurn : {0.0f, 30.0f, 45.0f, 135.0f}) {
            for (const float lookTurn : {0.0f, 20.0f, 45.0f, 90.0f}) {
                SCOPED_TRACE(testing::Message() << thickness << " " << boneTurn << " " << lookTurn);
                AttachmentLook look = attachment.Look();
                look.size = {2.0f, thickness};
                look.rotation = lookTurn;
                attachment.SetLook(look);
                skeleton.FindBone("child")->SetRotation(boneTurn);
                skeleton.UpdateWorldTransform();
                std::vector<SkeletonDrawItem> items;
                skeleton.CollectDrawItems(items);
                ASSERT_EQ(items.size(), 1u);
                Vector2 low, high;
                float magnitude = 0.0f;
                ASSERT_TRUE(skeleton.BoxAroundDrawn(low, high, magnitude));
                float top = -1e9f;
                for (const Vector3& c : items[0].corners) {
                    EXPECT_GE(c.x, low.x);
                    EXPECT_LE(c.x, high.x);
                    EXPECT_GE(c.y, low.y);
                    EXPECT_LE(c.y, high.y);
                    EXPECT_LE(std::fabs(c.x) + std::fabs(c.y), 2.0f * magnitude);
                    top = std::max(top, c.y);
                }
                // The root turns the child's x axis up, twice as long: a thin upright look
                // reaches exactly as far as the box.
                if (thickness == 0.0f && boneTurn == 0.0f && lookTurn == 0.0f) EXPECT_NEAR(high.y, top, 1e-5f);
            }
        }
    }
    Vector2 low, high;
    float magnitude = 0.0f;
    // The box follows a slot given another attachment, and one hidden.
    AttachmentLook wide = attachment.Look();
    wide.size = {9.0f, 1.0f};
    skeleton.Slots()[0].SetAttachment(Attachment::Create("wide", AttachmentType::Region, wide));
    std::vector<SkeletonDrawItem> items;
    skeleton.CollectDrawItems(items);
    ASSERT_TRUE(skeleton.BoxAroundDrawn(low, high, magnitude));
    ASSERT_EQ(items.size(), 1u);
    for (const Vector3& c : items[0].corners) EXPECT_TRUE(c.x >= low.x && c.x <= high.x && c.y >= low.y && c.y <= high.y);
    ASSERT_TRUE(skeleton.SetAttachment("box", ""));
    EXPECT_FALSE(skeleton.BoxAroundDrawn(low, high, magnitude));
    ASSERT_TRUE(skeleton.SetAttachment("box", "box"));
    skeleton.FindBone("child")->SetScaleY(std::numeric_limits<float>::infinity());
    skeleton.UpdateWorldTransform();
    EXPECT_FALSE(skeleton.BoxAroundDrawn(low, high, magnitude));
    skeleton.FindBone("child")->SetScaleY(std::numeric_limits<float>::quiet_NaN());
    skeleton.UpdateWorldTransform();
    EXPECT_FALSE(skeleton.BoxAroundDrawn(low, high, magnitude));
}

TEST(SkeletonTest, CurvesShapeTheWayBetweenKeys) {
    auto data = skeleton_test::Read(CHAIN);
    Skeleton skeleton(data);
    Bone& child = *skeleton.FindBone("child");
    auto ease = data->FindAnimation("ease");
    EXPECT_FLOAT_EQ(ease->Duration(), 1.0f);  // from the last key
    ease->Apply(skeleton, 0.5f);
    EXPECT_NEAR(child.Rotation(), 50.0f, 0.5f);  // symmetric ease: half way at half time
    ease->Apply(skeleton, 0.2f);
    EXPECT_LT(child.Rotation(), 20.0f);  // slow start
    ease->Apply(skeleton, 2.0f);
    EXPECT_FLOAT_EQ(child.Rotation(), 100.0f);

    auto hold = data->FindAnimation("hold");
    hold->Apply(skeleton, 0.99f);
    EXPECT_FLOAT_EQ(child.X(), 1.0f);  // stepped: setup x + 0
    hold->Apply(skeleton, 1.0f);
    EXPECT_FLOAT_EQ(child.X(), 6.0f);

    skeleton.SetToSetupPose();
    EXPECT_FLOAT_EQ(child.X(), 1.0f);
    EXPECT_FLOAT_EQ(child.Rotation(), 0.0f);
}

}  // namespace
