// A paint area on its own: the mask's coverage count, the completion thresholds, the filled
// mask, the FadeIn tint and the flip flag; and the face-paint camera's depths.
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/GameObject.h"
#include "engine/render/Material.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Texture2D.h"
#include "engine/tween/Tweens.h"
#include "game/activities/facepaint/MakeUpCamera.h"
#include "game/appearance/makeup/MakeUpPaintArea.h"
#include "tests/support/EngineFixture.h"

namespace {

using engine::Color32;

class MakeUpPaintAreaTest : public testing_support::EngineTest {
protected:
    // An area with an empty 8 x 6 mask.
    std::shared_ptr<MakeUpPaintArea> MaskArea(int threshold, bool flip = false) {
        // The calls are kept in this order so that the threshold and a fresh material are in place
        // when the area receives its mask. The apply mode is Paint, the mode in which completion
        // is judged by counting mask pixels.
        auto area = std::make_shared<MakeUpPaintArea>();
        area->completionThreshold = threshold;
        material = std::make_shared<engine::Material>("Skeleton/MakeUpMask");
        area->SetRenderTexture(std::make_shared<engine::Texture2D>(8, 6), material, MakeUpApplyMode::Paint, flip);
        return area;
    }
    // Sets the alpha of the first `count` mask pixels.
    static void Paint(MakeUpPaintArea& area, int count, std::uint8_t alpha) {
        // BeginDrawing hands out the mask's own pixels, so these writes change the mask directly.
        // Pixels from `count` on keep their earlier alpha, and `count` must not exceed the 48
        // pixels of the mask.
        auto& pixels = area.RenderTex()->BeginDrawing();
        for (int i = 0; i < count; ++i) pixels[static_cast<std::size_t>(i)] = Color32(255, 255, 255, alpha);
    }

    // MaskArea replaces this on each call, so after several areas it belongs to the latest one.
    std::shared_ptr<engine::Material> material;
};

TEST_F(MakeUpPaintAreaTest, AFreshMaskIsAllUncoveredAndThatIsTheActivationCount) {
    auto area = MaskArea(10);
    // The mask is bound as `_MaskTex` while the main texture stays empty, and an unflipped area
    // leaves `_IsFlipped` unset instead of writing 0.
    EXPECT_EQ(material->GetTexture("_MaskTex"), area->RenderTex());
    EXPECT_FALSE(material->IsSet(engine::Material::PropertyToID("_IsFlipped")));
    EXPECT_FALSE(material->MainTexture());
    area->Initialize();
    // 8 x 6 gives 48 pixels, and a new mask has them all uncovered.
    EXPECT_EQ(area->pixels, 48);
    EXPECT_EQ(area->transparentPixels, 48);
    EXPECT_EQ(area->initTransparentPixels, 48);
    EXPECT_TRUE(area->IsInitiated());
    EXPECT_FALSE(area->IsDrawn());

    Paint(*area, 5, 244);  // just below the threshold: still uncovered
    area->UpdateCounter();
    EXPECT_EQ(area->transparentPixels, 48);
    // The same five pixels are raised by one step of alpha, which is enough to count as covered:
    // 48 - 5 = 43.
    Paint(*area, 5, 245);
    area->UpdateCounter();
    EXPECT_EQ(area->transparentPixels, 43);
    EXPECT_TRUE(area->IsDrawn());
    EXPECT_EQ(area->initTransparentPixels, 48);  // kept from the activation
}

TEST_F(MakeUpPaintAreaTest, CompletionNeedsFewerUncoveredPixelsThanTheThresholdAndFillsTheMask) {
    auto never = MaskArea(0);
    never->Initialize();
    // No UpdateCounter call stands between Paint and the completion check in this test, so the
    // check has to recount the mask itself.
    Paint(*never, 48, 255);
    EXPECT_FALSE(never->CheckIfAreaIsCompleted());  // 0 uncovered is not below 0

    auto at = MaskArea(5);
    at->Initialize();
    Paint(*at, 43, 255);  // 5 left: not below 5
    EXPECT_FALSE(at->CheckIfAreaIsCompleted());
    // 48 - 44 leaves 4 uncovered pixels, the first count below the threshold of 5.
    Paint(*at, 44, 255);
    EXPECT_TRUE(at->CheckIfAreaIsCompleted());

    auto easy = MaskArea(49);  // above the pixel count: complete at the first check
    easy->Initialize();
    EXPECT_TRUE(easy->CheckIfAreaIsCompleted());
    EXPECT_TRUE(easy->IsCompleted());
    // Nothing was painted on this mask, so the opaque white found here was written when the area
    // completed.
    for (const Color32& c : easy->RenderTex()->BeginDrawing()) {
        ASSERT_EQ(c.a, 255);
        ASSERT_EQ(c.r, 255);
    }
}

TEST_F(MakeUpPaintAreaTest, AFlippedAreaMarksItsMaterial) {
    // The returned area is dropped at once; the fixture's own reference keeps the material alive
    // for the check.
    MaskArea(1, true);
    EXPECT_EQ(material->GetInt("_IsFlipped"), 1);
}

TEST_F(MakeUpPaintAreaTest, AFadeInAreaHasNoMaskAndCompletesWhenTheTintIsOpaqueWhite) {
    MakeUpPaintArea area;
    auto tint = std::make_shared<engine::Material>("Skeleton/Tint");
    area.SetSpineTintMaterial(tint, MakeUpApplyMode::FadeIn);
    // Handing over the material in FadeIn mode already sets the starting alpha of 0.35, before
    // Initialize.
    EXPECT_FLOAT_EQ(tint->GetColor("_Color").a, 0.35f);
    area.Initialize();
    EXPECT_EQ(area.transparentPixels, 0);
    EXPECT_FALSE(area.RenderTex());
    EXPECT_FALSE(area.IsDrawn());
    // The colour is already white here, so the alpha of 0.9 alone holds completion back.
    area.SetMaterialColor({1.0f, 1.0f, 1.0f, 0.9f});
    EXPECT_FALSE(area.CheckIfAreaIsCompleted());
    area.SetMaterialColor({1.0f, 1.0f, 1.0f, 1.0f});
    EXPECT_TRUE(area.CheckIfAreaIsCompleted());
}

TEST_F(MakeUpPaintAreaTest, ProgressIsJudgedAgainstNinetyPercentOfTheLastRecord) {
    auto area = MaskArea(1);
    area->Initialize();
    area->UpdateCounter();
    // 48 * 0.9 = 43.2, which is stored as 43.
    area->TryShowHint(1.0f);  // records 90 % of 48
    EXPECT_EQ(area->lastFramePixels, 43);
    Paint(*area, 5, 255);  // 43 left: no better than the record
    area->UpdateCounter();
    EXPECT_TRUE(area->CheckLastFrameProgress());
    // Six covered pixels leave 42, one below the record. The check answers true while there is no
    // progress, so it turns false here.
    Paint(*area, 6, 255);
    area->UpdateCounter();
    EXPECT_FALSE(area->CheckLastFrameProgress());
}

class MakeUpCameraTest : public testing_support::EngineTest {
protected:
    MakeUpCamera& Rig() {
        engine::GameObject* go = engine::GameObject::Create("Main Camera");
        // This z equals the depth for wide screens, so a wide adaptation straight after creation
        // finds the camera already in place.
        go->GetTransform().SetPosition({0.0f, 0.0f, -0.6f});
        auto* camera = go->AddComponent<MakeUpCamera>();
        return *camera;
    }
};

TEST_F(MakeUpCameraTest, TheDepthFollowsTheScreenShapeAndAPaintingZoomStaysOutOnNarrowScreens) {
    struct Case {
        float aspect, depth, zoom;
    };
    // Both 4:3 (1.33) and 9:16 (0.56) go back to -2.5, 1.6 stops at -1.2, and 16:9 (1.78) and
    // wider stay at -0.6. The last column is zPos after a zoom to 0.7: the wide shapes take the
    // requested value, the others get 0.
    for (const Case& c : {Case{4.0f / 3.0f, -2.5f, 0.0f}, Case{1.6f, -1.2f, 0.0f}, Case{9.0f / 16.0f, -2.5f, 0.0f},
                          Case{16.0f / 9.0f, -0.6f, 0.7f}, Case{2.1f, -0.6f, 0.7f}}) {
        SCOPED_TRACE(c.aspect);
        MakeUpCamera& camera = Rig();
        camera.zPos = 5.0f;  // so that every adaptation moves
        camera.AdaptToAspectRatio(c.aspect);
        // zPos holds the target as soon as the adaptation is asked for; the transform reaches it
        // over the following frames.
        EXPECT_FLOAT_EQ(camera.zPos, c.depth);
        Frames(40);
        EXPECT_NEAR(camera.GetTransform().Position().z, c.depth, 1e-4f);
        // zPos is read without stepping a frame, because the zoom's target is also set by the call
        // itself.
        camera.CameraZoom(0.7f, true, 0.5f, 0.0f);
        EXPECT_FLOAT_EQ(camera.zPos, c.zoom);
    }
}

TEST_F(MakeUpCameraTest, ARepeatedWideAdaptationStartsNoMovementWhileANarrowOneAlwaysDoes) {
    MakeUpCamera& camera = Rig();
    camera.AdaptToAspectRatio(16.0f / 9.0f);
    EXPECT_FALSE(engine::Tweens::IsTweening(camera.GetTransform()));
    camera.AdaptToAspectRatio(9.0f / 16.0f);
    // These frames let the first narrow movement finish, so the tween found below was started by
    // the second call although the camera is already at -2.5.
    Frames(40);
    camera.AdaptToAspectRatio(9.0f / 16.0f);
    EXPECT_TRUE(engine::Tweens::IsTweening(camera.GetTransform()));
}

}  // namespace
