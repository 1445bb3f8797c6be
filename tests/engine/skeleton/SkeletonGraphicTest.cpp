// UI skeletons: drawn by their canvas (placed and scaled with it, in its drawing order,
// clipped by its masks, faded by its groups), hit where they draw, followed by bones in
// canvas units, and drawn with custom materials where a scene sets them.
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Texture.h"
#include "engine/skeleton/BoneFollower.h"
#include "engine/skeleton/SkeletonComponent.h"
#include "engine/skeleton/SkeletonGraphicCustomMaterials.h"
#include "engine/skeleton/SkeletonGraphicRenderer.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasRendering.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectMask2D.h"
#include "tests/engine/ui/UiFixture.h"

using namespace engine;

namespace {

const Color32 BODY(0xF2, 0xC1, 0x4E, 0xFF);  // the test creature's body
constexpr std::size_t BODY_ITEM = 3;          // tail, legs, then the body
constexpr std::size_t HEAD_ITEM = 6;

class SkeletonGraphicTest : public ui_test::UiTest {
protected:
    // The test creature standing with its feet at `feet` (canvas units) under `parent`.
    SkeletonGraphic* MakeCritter(GameObject* parent, Vector2 feet, float pixelsPerUnit, const char* animation = "") {
        GameObject* go = ui::CreateUiObject("critter", &parent->GetTransform());
        ui::RectTransform& rect = ui::RectOf(*go);
        rect.SetAnchors({0, 0}, {0, 0});
        rect.SetSizeDelta({40, 40});
        rect.SetAnchoredPosition(feet);
        auto* critter = go->AddComponent<SkeletonGraphic>();
        critter->SetSkeletonDataAsset("skeletons/test_critter");
        critter->SetInitialSkinName("base");
        critter->SetAnimationName(animation);
        critter->SetPixelsPerUnit(pixelsPerUnit);
        return critter;
    }

    // What the canvases hand the screen this frame.
    std::vector<DrawItem> Submitted() {
        RenderSystem::ScreenQueue().Clear();
        ui::CanvasRendering::DrawAll();
        std::vector<DrawItem> items = RenderSystem::ScreenQueue().Items();
        RenderSystem::ScreenQueue().Clear();
        return items;
    }

    static Color32 PixelAt(int x, int y) {
        const Texture* frame = RenderSystem::LastFrame();
        return frame->DrawnPixels()[static_cast<std::size_t>(y) * static_cast<std::size_t>(frame->Width()) +
                                    static_cast<std::size_t>(x)];
    }
};

// On a half-size screen the canvas scaler halves everything: a skeleton unit of 200 canvas
// units is 100 pixels. The creature draws over the backdrop before it, under the badge after
// it, and only inside the mask above it.
TEST_F(SkeletonGraphicTest, DrawnInItsCanvasScaledClippedAndInOrder) {
    Screen::SetHeadlessSize(540, 960);
    canvasObject->AddComponent<ui::CanvasScaler>()->SetReferenceResolution({1080, 1920});
    GameObject* cameraObject = GameObject::Create("Camera");
    cameraObject->AddComponent<Camera>()->SetBackgroundColor(Color::Black());
    RenderSystem::SetAlwaysDraw(true);

    MakeImage("Backdrop", nullptr, {540, 960}, {1080, 1920}, Color(0.5f, 0.5f, 0.5f, 1.0f));
    // The view's right edge is the creature's middle line.
    GameObject* view = MakeImage("View", nullptr, {270, 960}, {540, 1920}, Color::Clear());
    view->AddComponent<ui::RectMask2D>();
    MakeCritter(view, {540, 400}, 200.0f);
    MakeImage("Badge", nullptr, {540, 840}, {40, 40}, Color::Red());
    Frame();

    // Skeleton (−0.1, 1.2) is the body: canvas (520, 640), the pixel (260, 320).
    EXPECT_EQ(PixelAt(260, 320), BODY);
    // Right of the view's edge the backdrop shows: the creature is clipped.
    EXPECT_EQ(PixelAt(280, 320), Color32(0x80, 0x80, 0x80, 0xFF));
    // The head (skeleton y 2.2) under the badge.
    EXPECT_EQ(PixelAt(265, 420), Color32(0xFF, 0x00, 0x00, 0xFF));
    // The feet stand where the rectangle is: nothing below them.
    EXPECT_EQ(PixelAt(260, 195), Color32(0x80, 0x80, 0x80, 0xFF));
    RenderSystem::SetAlwaysDraw(false);
}

// Every attachment's colour is its own times the graphic's colour times the groups' alpha;
// a UI skeleton steps its animations as a world one does.
TEST_F(SkeletonGraphicTest, ColourAlphaAndAnimation) {
    GameObject* group = MakeImage("Group", nullptr, {540, 960}, {1080, 1920}, Color::Clear());
    group->AddComponent<ui::CanvasGroup>()->SetAlpha(0.5f);
    SkeletonGraphic* critter = MakeCritter(group, {540, 400}, 100.0f, "idle");
    critter->SetColor(Color(1.0f, 0.5f, 1.0f, 0.5f));
    Frames(6);
    EXPECT_NEAR(critter->GetAnimationState()->GetCurrent(0)->TrackTime(), 0.1f, 1e-4f);

    const std::vector<DrawItem> items = Submitted();
    ASSERT_EQ(items.size(), 8u);  // every slot but the empty hat (the clear group draws nothing)
    const Color body = items[BODY_ITEM].color;
    EXPECT_NEAR(body.r, 0xF2 / 255.0f, 1e-3f);
    EXPECT_NEAR(body.g, 0.5f * 0xC1 / 255.0f, 1e-3f);
    EXPECT_NEAR(body.a, 0.25f, 1e-4f);

    critter->SetAlpha(0.0f);
    EXPECT_TRUE(Submitted().empty());  // nothing left to see
}

// Touches land inside the box around what the creature draws, not its rectangle: its head
// far above the 40-unit rectangle is hit, the rectangle's bottom below the feet is not.
TEST_F(SkeletonGraphicTest, HitWhereItDraws) {
    SkeletonGraphic* critter = MakeCritter(canvasObject, {540, 400}, 100.0f);
    Frame();
    auto hit = [](Vector2 at) {
        const auto hits = ui::EventSystem::Current()->RaycastAt(at);
        return !hits.empty() && hits.front().gameObject->Name() == "critter";
    };
    EXPECT_TRUE(hit({540, 620}));   // the head
    EXPECT_FALSE(hit({540, 390}));  // inside the rectangle, below the feet
    EXPECT_FALSE(hit({900, 620}));
    critter->SetRaycastTarget(false);
    EXPECT_FALSE(hit({540, 620}));
    critter->SetRaycastTarget(true);
    critter->SetVisible(false);
    EXPECT_FALSE(hit({540, 620}));
}

TEST_F(SkeletonGraphicTest, BonesAreFollowedInCanvasUnits) {
    SkeletonGraphic* critter = MakeCritter(canvasObject, {540, 400}, 100.0f, "wave");
    GameObject* sparkle = GameObject::Create("sparkle", &canvasObject->GetTransform());
    auto* follower = sparkle->AddComponent<BoneFollower>();
    follower->SetSkeletonComponent(critter);
    follower->SetBoneName("arm_r");
    Frames(3);
    const Bone& arm = *critter->GetSkeleton()->FindBone("arm_r");
    EXPECT_NEAR(sparkle->GetTransform().Position().x, 540.0f + 100.0f * arm.WorldX(), 1e-2f);
    EXPECT_NEAR(sparkle->GetTransform().Position().y, 400.0f + 100.0f * arm.WorldY(), 1e-2f);
}

// A part draws with its slot's material, else its page's, else its own.
TEST_F(SkeletonGraphicTest, CustomMaterialsBySlotThenPage) {
    SkeletonGraphic* critter = MakeCritter(canvasObject, {540, 400}, 100.0f);
    auto* custom = critter->GetGameObject().AddComponent<SkeletonGraphicCustomMaterials>();
    auto tinted = [](Color color) {
        auto material = std::make_shared<Material>();
        material->SetMainColor(color);
        return material;
    };
    Frame();
    const Color ownHead = Submitted()[HEAD_ITEM].color;
    custom->SetPageMaterial("critter_body", tinted(Color(0.0f, 1.0f, 0.0f, 1.0f)));
    custom->SetSlotMaterial("head", tinted(Color(1.0f, 0.0f, 0.0f, 1.0f)));
    std::vector<DrawItem> items = Submitted();
    EXPECT_EQ(items[BODY_ITEM].color.r, 0.0f);
    EXPECT_GT(items[BODY_ITEM].color.g, 0.5f);
    EXPECT_GT(items[HEAD_ITEM].color.r, 0.5f);
    EXPECT_EQ(items[HEAD_ITEM].color.g, 0.0f);
    custom->SetSlotMaterial("head", nullptr);
    EXPECT_EQ(Submitted()[HEAD_ITEM].color.r, 0.0f);  // the page's again
    custom->ClearOverrides();
    EXPECT_EQ(Submitted()[HEAD_ITEM].color, ownHead);
}

TEST_F(SkeletonGraphicTest, AnObjectWithAnotherGraphicCannotDrawASkeleton) {
    LogCapture capture(LogCapture::Quiet);
    GameObject* go = MakeImage("Picture", nullptr, {540, 400}, {40, 40});
    go->AddComponent<SkeletonGraphic>()->SetSkeletonDataAsset("skeletons/test_critter");
    Frame();
    EXPECT_EQ(capture.Count(LogType::Error), 1u);
    EXPECT_EQ(go->GetComponent<SkeletonGraphicRenderer>(), nullptr);
}

}  // namespace
