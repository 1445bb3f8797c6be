#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/skeleton/Attachment.h"
#include "engine/skeleton/BoneFollower.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Screen.h"
#include "engine/render/Texture.h"
#include "engine/skeleton/SkeletonComponent.h"
#include "engine/skeleton/SkeletonRenderer.h"
#include "tests/support/EngineFixture.h"

using namespace engine;

namespace {

class SkeletonComponentTest : public testing_support::EngineTest {
protected:
    template <typename T = SkeletonAnimation>
    T* MakeCritter(const char* name = "critter", const char* animation = "idle") {
        GameObject* go = GameObject::Create(name);
        auto* component = go->AddComponent<T>();
        component->SetSkeletonDataAsset("skeletons/test_critter");
        component->SetInitialSkinName("base");
        component->SetAnimationName(animation);
        component->Initialize(false);
        return component;
    }
};

TEST_F(SkeletonComponentTest, StepsEveryFrameAndCompletesEachLoop) {
    SkeletonAnimation* critter = MakeCritter();
    ASSERT_TRUE(critter->IsValid());
    std::vector<long long> completedAt;
    critter->GetAnimationState()->GetCurrent(0)->OnComplete() += [&](TrackEntry&) {
        completedAt.push_back(Time::FrameCount());
    };
    Frames(30);
    EXPECT_EQ(completedAt, (std::vector<long long>{10, 20, 30}));
    EXPECT_NEAR(critter->GetAnimationState()->GetCurrent(0)->TrackTime(), 3.0f, 1e-4f);
}

TEST_F(SkeletonComponentTest, TimeScaleUnscaledTimeAndFreeze) {
    struct Case {
        const char* name;
        float ownScale;
        bool unscaled;
        bool freeze;
        float expected;  // track time after 1 s of frames at a game time scale of 0.5
    };
    for (const Case& c : {Case{"scaled", 1.0f, false, false, 0.5f}, Case{"own scale", 2.0f, false, false, 1.0f},
                          Case{"unscaled", 1.0f, true, false, 1.0f}, Case{"frozen", 1.0f, false, true, 0.0f}}) {
        SCOPED_TRACE(c.name);
        Reset(FRAME);
        Time::SetTimeScale(0.5f);
        SkeletonAnimation* critter = MakeCritter();
        critter->SetTimeScale(c.ownScale);
        critter->SetUnscaledTime(c.unscaled);
        critter->SetFreeze(c.freeze);
        Frames(10);
        EXPECT_NEAR(critter->GetAnimationState()->GetCurrent(0)->TrackTime(), c.expected, 1e-4f);
    }
}

TEST_F(SkeletonComponentTest, DrawItemsAreInWorldSpaceAndFollowVisibility) {
    SkeletonAnimation* critter = MakeCritter("critter", "");
    std::vector<SkeletonDrawItem> local;
    critter->GetSkeleton()->CollectDrawItems(local);
    critter->GetTransform().SetPosition({5, 0, 2});
    const auto& items = critter->DrawItems();
    ASSERT_EQ(items.size(), local.size());
    ASSERT_EQ(items.size(), 8u);  // every slot but the empty hat
    EXPECT_EQ(items.front().slotName, "tail");
    EXPECT_EQ(items.back().slotName, "eyes");  // from the default skin
    for (std::size_t i = 0; i < items.size(); ++i) {
        EXPECT_NEAR(items[i].corners[0].x, local[i].corners[0].x + 5.0f, 1e-4f);
        EXPECT_NEAR(items[i].corners[0].z, 2.0f, 1e-4f);
        EXPECT_TRUE(items[i].textureLoaded);  // the initial skin's pages were loaded
    }
    EXPECT_FALSE(critter->InUi());

    critter->SetVisible(false);
    EXPECT_TRUE(critter->DrawItems().empty());

    SkeletonGraphic* graphic = MakeCritter<SkeletonGraphic>("ui critter");
    EXPECT_TRUE(graphic->InUi());
    EXPECT_EQ(graphic->DrawItems().size(), 8u);
}

// The renderer's bounds are grown from the corners without making the draw items: the box
// must be the one encapsulating the items' corners in their order gives, to the bit, for a
// posed, turned and scaled creature with a see-through slot, and the object's position
// (no size) once nothing is drawn.
TEST_F(SkeletonComponentTest, RendererBoundsAreTheBoxOfTheDrawnCorners) {
    SkeletonAnimation* critter = MakeCritter("critter", "wave");
    auto* renderer = critter->GetGameObject().GetComponent<SkeletonRenderer>();
    ASSERT_NE(renderer, nullptr);
    Transform& t = critter->GetTransform();
    t.SetPosition({2.5f, -1.25f, 3.0f});
    t.SetRotation(Quaternion::Euler(0.0f, 0.0f, 33.0f));
    t.SetLocalScale({-1.3f, 0.7f, 1.0f});
    critter->GetSkeleton()->FindSlot("tail")->SetColor(Color(1.0f, 1.0f, 1.0f, 0.0f));
    Frames(7);
    const auto encapsulated = [&] {
        const auto& items = critter->DrawItems();
        Bounds box{t.Position(), Vector3{}};
        for (std::size_t i = 0; i < items.size(); ++i) {
            for (std::size_t c = 0; c < 4; ++c) {
                if (i == 0 && c == 0) box = Bounds{items[i].corners[c], Vector3{}};
                else box.Encapsulate(items[i].corners[c]);
            }
        }
        return box;
    };
    EXPECT_EQ(critter->DrawItems().size(), 7u);  // the hat is empty and the tail unseen
    for (int frame = 0; frame < 3; ++frame) {
        const Bounds expected = encapsulated();
        const Bounds bounds = renderer->GetBounds();
        EXPECT_EQ(bounds, expected) << bounds << " vs " << expected;
        Frames(4);
    }
    critter->SetVisible(false);
    EXPECT_EQ(renderer->GetBounds(), (Bounds{t.Position(), Vector3{}}));
}

// The visibility pass settles most skeletons from a box around their attachments and one
// drawn corner; every answer must still be the one the renderer's bounds give. The
// creature is swept across each edge of the view in steps finer than the pass's margins,
// posed, turned, mirrored, with a see-through slot and a turned look sticking out.
TEST_F(SkeletonComponentTest, VisibilityIsWhatTheBoundsSayAtEveryEdge) {
    GameObject* cameraObject = GameObject::Create("Camera");
    cameraObject->GetTransform().SetPosition({0.5f, 1.0f, -10.0f});
    auto* camera = cameraObject->AddComponent<Camera>();
    camera->SetOrthographicSize(1.5f);
    Screen::SetHeadlessSize(100, 100);

    SkeletonAnimation* critter = MakeCritter("critter", "wave");
    auto* renderer = critter->GetGameObject().GetComponent<SkeletonRenderer>();
    ASSERT_NE(renderer, nullptr);
    Transform& t = critter->GetTransform();
    t.SetRotation(Quaternion::Euler(0.0f, 0.0f, 33.0f));
    t.SetLocalScale({-1.3f, 0.7f, 1.0f});
    Skeleton& skeleton = *critter->GetSkeleton();
    skeleton.FindSlot("tail")->SetColor(Color(1.0f, 1.0f, 1.0f, 0.0f));
    AttachmentLook tilted;
    tilted.size = {0.9f, 0.2f};
    tilted.offset = {0.3f, 0.5f};
    tilted.rotation = 37.0f;
    skeleton.FindSlot("hat")->SetAttachment(Attachment::Create("tilted", AttachmentType::Region, tilted));
    Frames(3);
    critter->SetFreeze(true);

    const Vector3 start{0.5f, 1.0f, 0.0f};
    int seen = 0, unseen = 0;
    const auto check = [&](const Vector3& at) {
        t.SetPosition(at);
        Frame();
        const bool expected = camera->Sees(renderer->GetBounds());
        EXPECT_EQ(renderer->IsVisible(), expected) << "at " << at;
        (expected ? seen : unseen)++;
    };
    for (const Vector3 direction : {Vector3{1, 0, 0}, Vector3{-1, 0, 0}, Vector3{0, 1, 0}, Vector3{0, -1, 0}}) {
        // How far the box must travel from the middle of the view to leave it.
        t.SetPosition(start);
        const Bounds box = renderer->GetBounds();
        const float travel = 1.5f + std::fabs(Vector3::Dot(box.center - Vector3{0.5f, 1.0f, box.center.z}, direction)) +
                             Vector3::Dot(box.extents, Vector3{std::fabs(direction.x), std::fabs(direction.y), 0.0f});
        for (int step = -60; step <= 60; ++step) check(start + direction * (travel + 0.004f * static_cast<float>(step)));
    }
    EXPECT_GT(seen, 100);
    EXPECT_GT(unseen, 100);

    // A pose that is not finite gives no hints: the answer is still the bounds'.
    skeleton.FindBone("arm_r")->SetScaleX(std::numeric_limits<float>::quiet_NaN());
    skeleton.UpdateWorldTransform();
    check(start);
    check(start + Vector3{1, 0, 0} * 2.5f);
}

TEST_F(SkeletonComponentTest, BoneFollowerKeepsAnObjectOnABone) {
    SkeletonAnimation* critter = MakeCritter("critter", "wave");
    critter->GetTransform().SetPosition({3, 1, 0});
    GameObject* sparkle = GameObject::Create("sparkle");
    auto* follower = sparkle->AddComponent<BoneFollower>();
    follower->SetSkeletonComponent(critter);
    follower->SetBoneName("arm_r");
    follower->SetFollowBoneRotation(true);
    Frames(3);
    const Bone& arm = *critter->GetSkeleton()->FindBone("arm_r");
    const Vector3 at = sparkle->GetTransform().Position();
    EXPECT_NEAR(at.x, 3.0f + arm.WorldX(), 1e-4f);
    EXPECT_NEAR(at.y, 1.0f + arm.WorldY(), 1e-4f);
    EXPECT_NEAR(Mathf::DeltaAngle(sparkle->GetTransform().EulerAngles().z, arm.WorldRotationX()), 0.0f, 1e-2f);

    LogCapture capture(LogCapture::Quiet);
    follower->SetBoneName("wing");
    Frames(3);
    EXPECT_EQ(capture.Count(LogType::Error), 1u);
    EXPECT_EQ(sparkle->GetTransform().Position(), at);  // stays where it was
}

TEST_F(SkeletonComponentTest, HandlersMayDestroyTheirSkeletonMidStep) {
    SkeletonAnimation* critter = MakeCritter("critter", "wave");
    SkeletonAnimation* other = MakeCritter("other", "wave");
    Ref<GameObject> doomed(&critter->GetGameObject());
    critter->GetAnimationState()->OnComplete() += [&](TrackEntry&) { Object::DestroyImmediate(doomed.Get()); };
    Frames(11);
    EXPECT_FALSE(doomed);
    EXPECT_NEAR(other->GetAnimationState()->GetCurrent(0)->TrackTime(), 1.1f, 1e-4f);  // others keep stepping
}

TEST_F(SkeletonComponentTest, InitialisationFromAssets) {
    LogCapture capture(LogCapture::Quiet);
    GameObject* go = GameObject::Create("broken");
    auto* broken = go->AddComponent<SkeletonAnimation>();
    broken->SetSkeletonDataAsset("skeletons/missing");
    Frames(3);  // initialises lazily, once, and steps nothing
    EXPECT_FALSE(broken->IsValid());
    EXPECT_EQ(capture.Count(LogType::Error), 1u);

    SkeletonAnimation* critter = MakeCritter();
    critter->GetSkeleton()->SetSkin("party");
    critter->Initialize(false);  // kept as it is
    EXPECT_EQ(critter->GetSkeleton()->GetSkin()->Name(), "party");
    critter->Initialize(true);  // rebuilt from the set-up
    EXPECT_EQ(critter->GetSkeleton()->GetSkin()->Name(), "base");
    EXPECT_FALSE(critter->GetSkeletonData()->FindSkin("party")->TexturesLoaded());
    critter->SetInitialSkinName("party");
    critter->Initialize(true);
    EXPECT_EQ(critter->GetSkeleton()->GetSkin()->Name(), "party");
    EXPECT_TRUE(critter->GetSkeleton()->GetSkin()->TexturesLoaded());

    critter->ClearState();
    EXPECT_EQ(critter->GetAnimationState()->GetCurrent(0), nullptr);
}

}  // namespace

// A world skeleton brings its own renderer: its attachments are drawn with the other
// renderers, and its bounds cover them.
TEST_F(SkeletonComponentTest, AWorldSkeletonIsDrawnByItsRenderer) {
    GameObject* cameraObject = GameObject::Create("Camera");
    cameraObject->GetTransform().SetPosition({0.0f, 1.0f, -10.0f});
    auto* camera = cameraObject->AddComponent<Camera>();
    camera->SetOrthographicSize(1.5f);
    camera->SetBackgroundColor(Color::Black());
    Screen::SetHeadlessSize(100, 100);
    RenderSystem::SetAlwaysDraw(true);

    SkeletonAnimation* critter = MakeCritter();
    auto* renderer = critter->GetGameObject().GetComponent<SkeletonRenderer>();
    ASSERT_NE(renderer, nullptr);
    Frame();
    const Bounds bounds = renderer->GetBounds();
    EXPECT_LT(bounds.Min().y, 0.7f);  // the legs
    EXPECT_GT(bounds.Max().y, 2.0f);  // the head
    EXPECT_TRUE(renderer->IsVisible());
    // The body's colour (#F2C14E) a little above the middle of the picture.
    const Texture* frame = RenderSystem::LastFrame();
    ASSERT_NE(frame, nullptr);
    const Color32 body = frame->DrawnPixels()[55 * 100 + 50];
    EXPECT_EQ(body, Color32(0xF2, 0xC1, 0x4E, 0xFF));
    RenderSystem::SetAlwaysDraw(false);

    // A UI skeleton gets no world renderer.
    auto* ui = GameObject::Create("ui")->AddComponent<SkeletonGraphic>();
    EXPECT_EQ(ui->GetGameObject().GetComponent<SkeletonRenderer>(), nullptr);
}
