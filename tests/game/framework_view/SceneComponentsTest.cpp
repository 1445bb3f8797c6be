#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/physics3d/BoxCollider.h"
#include "engine/physics3d/Rigidbody.h"
#include "engine/physics3d/SpringJoint.h"
#include "engine/render/Camera.h"
#include "engine/render/Mesh.h"
#include "engine/skeleton/AnimationState.h"
#include "engine/skeleton/Skeleton.h"
#include "engine/skeleton/SkeletonComponent.h"
#include "engine/skeleton/SkeletonDataAsset.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "game/framework/view/CustomMeshFilter.h"
#include "game/framework/view/FakeAnimal.h"
#include "game/framework/view/GoToTarget.h"
#include "game/framework/view/PlatformBehaviours.h"
#include "game/framework/view/SceneUtilities.h"
#include "tests/support/EngineFixture.h"

namespace {

using engine::GameObject;
using engine::Vector3;

class SceneComponentsTest : public testing_support::EngineTest {
protected:
    // The camera stands 10 units in front of the plane z = 0 and looks at the origin. An
    // orthographic size of 5 is half the view's height, so the view is 10 units high.
    static engine::Camera* MakeCamera() {
        GameObject* go = GameObject::Create("Main Camera");
        go->SetTag("MainCamera");
        go->GetTransform().SetPosition({0, 0, -10});
        auto* camera = go->AddComponent<engine::Camera>();
        camera->SetOrthographicSize(5);
        return camera;
    }
};

TEST_F(SceneComponentsTest, GoToTargetWaitsItsDelayThenArrivesOnceAndSnaps) {
    auto* target = GameObject::Create("Basket");
    target->GetTransform().SetPosition({4, 0, 0});
    auto* mover = GameObject::Create("Coin")->AddComponent<GoToTarget>();
    mover->goToType = GoToType::LERP;
    mover->smoothTime = 0.5f;  // half the remaining way each frame
    mover->distanceThreshold = 0.01f;
    int arrivals = 0;
    mover->action += [&arrivals] { ++arrivals; };
    // Init stores the target and the delay but leaves the component disabled. The delay does not
    // begin to run until Enable(), which is why three frames before it change nothing.
    mover->Init(&target->GetTransform(), 0.5f, false);
    EXPECT_FALSE(mover->Enabled());
    Frames(3);
    EXPECT_EQ(mover->GetTransform().Position().x, 0.0f);  // not enabled yet
    mover->Enable();
    Frames(5);  // 0.5 s of delay
    EXPECT_EQ(mover->GetTransform().Position().x, 0.0f);
    // The sixth frame after Enable() is the first that moves: half of the 4 units, so x = 2. The
    // next ones would give 3, 3.5 and so on.
    Frame();
    EXPECT_NEAR(mover->GetTransform().Position().x, 2.0f, 1e-5f);
    Frames(10);
    EXPECT_EQ(arrivals, 1);
    EXPECT_TRUE(mover->completed);
    // Eleven halvings alone would leave a gap of about 0.002 (4 / 2048), so exact equality holds
    // because the last step puts the mover on the target.
    EXPECT_EQ(mover->GetTransform().Position(), Vector3(4, 0, 0));  // snapped
    // Moving the target away again must not start a second trip or run the action twice.
    target->GetTransform().SetPosition({8, 0, 0});
    Frames(3);
    EXPECT_EQ(arrivals, 1);  // done until initialised again
    mover->Clear();
    EXPECT_FALSE(mover->target);
    EXPECT_FALSE(mover->Enabled());
}

TEST_F(SceneComponentsTest, GoToTargetCanSmoothDampOntoTheTargetsScreenPoint) {
    engine::Camera* camera = MakeCamera();
    auto* target = GameObject::Create("Star");
    target->GetTransform().SetPosition({2, 1, 0});
    auto* mover = GameObject::Create("Icon")->AddComponent<GoToTarget>();
    bool arrived = false;
    mover->action += [&arrived] { arrived = true; };
    // With true as the last argument the mover heads for the target's point on the screen, so its
    // own position is then in pixels, not in world units.
    mover->Init(&target->GetTransform(), 0.0f, true);
    mover->distanceThreshold = 1.0f;  // pixels squared
    mover->Enable();
    Frames(60);
    ASSERT_TRUE(arrived);
    const Vector3 screen = camera->WorldToScreenPoint({2, 1, 0});
    // The arrival threshold allows up to one pixel of distance. The much finer tolerance here
    // shows that the mover is set onto the point when it arrives.
    EXPECT_TRUE(Vector3::Approximately(mover->GetTransform().Position(), screen, 1e-3f));
}

TEST_F(SceneComponentsTest, TheShadowStandsOnTheGroundAndGrowsWithItsRootsHeight) {
    auto* caster = GameObject::Create("Toy");
    caster->GetTransform().SetPosition({0, 1.5f, 0});
    auto* box = caster->AddComponent<engine::BoxCollider>();
    box->SetSize({2, 4, 1});
    box->SetCenter({0, 0, 0.5f});
    auto* shadowObject = GameObject::Create("Shadow", &caster->GetTransform());
    auto* shadow = shadowObject->AddComponent<ObjectColliderShadow>();
    shadow->boxColl = box;
    shadow->rootObject = &caster->GetTransform();
    shadow->groundLevel = 0.0f;
    shadow->Offset = {0.1f, 0.0f, 0.0f};

    // 1.5 above the ground: every axis grows by 2.5 before the clamps.
    const Vector3 grown = shadow->GroundScale({1, 1, 1});
    EXPECT_NEAR(grown.x, 2.5f, 1e-5f);
    // The factor is 1 plus the height above the ground, here 1 + 1.5. The y axis would also be 2.5
    // but is cut to MAX_Y, while 0.01 * 2.5 = 0.025 in the check further down is raised to
    // MIN_SCALE_FACTOR.
    EXPECT_NEAR(grown.y, ObjectColliderShadow::MAX_Y, 1e-5f);
    EXPECT_NEAR(grown.z, 2.5f, 1e-5f);
    EXPECT_NEAR(shadow->GroundScale({0.01f, 0.01f, 0.01f}).y, ObjectColliderShadow::MIN_SCALE_FACTOR, 1e-6f);

    shadow->SetInitialValues();
    // The local position is the box's centre plus Offset: (0, 0, 0.5) + (0.1, 0, 0).
    EXPECT_TRUE(Vector3::Approximately(shadowObject->GetTransform().LocalPosition(), {0.1f, 0.0f, 0.5f}));
    EXPECT_TRUE(Vector3::Approximately(shadow->initShadowSize, {0.36f, 2.0f, 1.0f}));

    caster->GetTransform().SetPosition({0, 0.5f, 0});
    // The toy is now 0.5 above the ground, so the factor is 1.5. The shadow is its child and would
    // sink with it, so its world height has to be set again in the frame.
    Frame();
    EXPECT_NEAR(shadowObject->GetTransform().Position().y, 0.0f, 1e-5f);  // kept on the ground
    EXPECT_NEAR(shadowObject->GetTransform().LocalScale().x, 0.36f * 1.5f, 1e-5f);
    shadow->SetIsUpdating(false);
    caster->GetTransform().SetPosition({0, 3.0f, 0});
    // At height 3 the factor would be 4. The scale keeps its earlier value because updating is
    // off.
    Frame();
    EXPECT_NEAR(shadowObject->GetTransform().LocalScale().x, 0.36f * 1.5f, 1e-5f);
}

TEST_F(SceneComponentsTest, TheShadowFindsTheGroundByABoxCastDownward) {
    auto* ground = GameObject::Create("Ground");
    ground->SetLayer(9);
    ground->GetTransform().SetPosition({0, -2.5f, 0});
    // The box is 1 high around y = -2.5, so its top, the level the cast must find, is at -2.
    ground->AddComponent<engine::BoxCollider>()->SetSize({20, 1, 20});
    auto* caster = GameObject::Create("Toy");
    caster->GetTransform().SetPosition({0, 1.0f, 0});
    auto* box = caster->AddComponent<engine::BoxCollider>();
    auto* shadow = GameObject::Create("Shadow")->AddComponent<ObjectColliderShadow>();
    shadow->boxColl = box;
    shadow->rootObject = &caster->GetTransform();
    shadow->useBoxcast = true;
    shadow->mask = 1u << 9;  // the toy's own box is not ground
    // The starting size is given by hand, as this test does not call SetInitialValues().
    shadow->initShadowSize = {1, 1, 1};
    Frame();
    EXPECT_NEAR(shadow->groundLevel, -2.0f, 1e-3f);
    EXPECT_NEAR(shadow->GetTransform().Position().y, -2.0f, 1e-3f);
}

TEST_F(SceneComponentsTest, DraggingPutsItsObjectWhereTheFingersRayMeetsItsPlane) {
    engine::Camera* camera = MakeCamera();
    const Vector3 centre = camera->WorldToScreenPoint({0, 0, 0});
    // The last argument is the plane's z. The middle of the view looks straight along z, so it
    // meets the plane z = 3 at (0, 0, 3).
    EXPECT_TRUE(Vector3::Approximately(Dragging::PointOnPlane(*camera, centre, 3.0f), {0, 0, 3.0f}, 1e-4f));
    // A camera tilted 30 degrees down reaches the plane farther along its view ray.
    camera->GetTransform().SetEulerAngles({30, 0, 0});
    // The origin lies on the plane z = 0 itself, so going to the screen and back must return to
    // that depth despite the tilt.
    const Vector3 onPlane = Dragging::PointOnPlane(*camera, camera->WorldToScreenPoint({0, 0, 0}), 0.0f);
    EXPECT_NEAR(onPlane.z, 0.0f, 1e-3f);

    auto* hand = GameObject::Create("Hand");
    auto* joint = hand->AddComponent<engine::SpringJoint>();
    // The joint has to be on the object first: Dragging picks it up while being added, with no
    // frame in between.
    auto* dragging = hand->AddComponent<Dragging>();
    EXPECT_EQ(dragging->joint, joint);
    auto* body = GameObject::Create("Ball")->AddComponent<engine::Rigidbody>();
    // The body is held through the joint's connectedBody, and stopDragging() empties that link
    // again.
    dragging->dragObject(body, nullptr);
    EXPECT_TRUE(dragging->isDragging);
    EXPECT_EQ(joint->connectedBody.Get(), body);
    Frame();  // no finger: it stays put
    dragging->stopDragging();
    EXPECT_FALSE(joint->connectedBody);
    EXPECT_FALSE(dragging->isDragging);
}

TEST_F(SceneComponentsTest, EditingAidsGoAndThePlatformPiecesDoTheirOneJob) {
    auto* aid = GameObject::Create("Box")->AddComponent<VisibleCollider>();
    // A Ref turns false once its object is destroyed, where the plain pointer would be left
    // dangling.
    engine::Ref<VisibleCollider> aidRef(aid);
    Frame();
    EXPECT_FALSE(aidRef);

    auto* canvas = engine::ui::CreateUiObject("Canvas");
    canvas->AddComponent<engine::ui::Canvas>();
    auto* badge = engine::ui::CreateUiObject("StoreBadge", &canvas->GetTransform());
    // The badge is inactive while its image and both looks are filled in. Switching it on then
    // applies the look at once, before a frame has run.
    badge->SetActive(false);
    auto* swap = badge->AddComponent<IosAndroidGraphicsSwap>();
    swap->image = badge->AddComponent<engine::ui::Image>();
    swap->ios.color = engine::Color::Blue();
    swap->android.color = engine::Color::Green();
    badge->SetActive(true);
    EXPECT_EQ(swap->image->GetColor(), engine::Color::Green());

    auto* intro = GameObject::Create("Intro")->AddComponent<IntroSoundController>();
    intro->PlayIntroSound();  // nothing set: nothing happens
    intro->audioPlayer = intro->GetGameObject().AddComponent<engine::AudioSource>();
    intro->intro = engine::AudioClip::Create("Intro", 0.5f);
    intro->PlayIntroSound();
    EXPECT_TRUE(intro->audioPlayer->IsPlaying());
    EXPECT_EQ(intro->audioPlayer->Clip(), intro->intro);
}

TEST_F(SceneComponentsTest, CustomMeshFilterBuildsItsQuadWhenItStarts) {
    auto* go = GameObject::Create("Ribbon");
    auto* shape = go->AddComponent<CustomMeshFilter>();
    shape->meshFilter = go->AddComponent<engine::MeshFilter>();
    // The third corner reaches out to x = 3 and the others stay within 1, so the bounds checked
    // below are 3 by 1 and flat in z.
    shape->verts = {{{0, 0, 0}, {0, 1, 0}, {3, 1, 0}, {1, 0, 0}}};
    shape->uvs = {{{0, 0}, {0, 1}, {1, 1}, {1, 0}}};
    // Two triangles, 0-1-2 and 2-3-0, share the edge between corners 0 and 2.
    shape->tris = {0, 1, 2, 2, 3, 0};
    EXPECT_EQ(shape->meshFilter->mesh, nullptr);
    // The mesh is built in the first frame, so the corners, uvs and triangles must be set before
    // it.
    Frame();
    const auto& mesh = shape->meshFilter->mesh;
    ASSERT_NE(mesh, nullptr);
    EXPECT_EQ(mesh->vertices[2], Vector3(3, 1, 0));
    EXPECT_EQ(mesh->ValidTriangleCount(), 2);
    EXPECT_EQ(mesh->GetBounds().Size(), Vector3(3, 1, 0));
    EXPECT_EQ(mesh->normals.size(), 4u);
    EXPECT_EQ(mesh->tangents.size(), 4u);
}

// One bone and slot, two skins, three direction animations and an idle.
const char* const FAKE_SKELETON = R"({
  "name": "fake",
  "bones": [{"name": "root"}],
  "slots": [{"name": "body", "bone": "root", "attachment": "body"}],
  "skins": {"default": {"body": {"body": {"width": 1, "height": 1}}},
            "spots": {"body": {"body": {"width": 1, "height": 1}}}},
  "animations": {"left": {"duration": 1}, "centre": {"duration": 1}, "right": {"duration": 1}, "idle": {"duration": 1}}
})";

TEST_F(SceneComponentsTest, AFakeAnimalWearsTheCreaturesSkinAndPlaysItsDirectionLooping) {
    // Each call parses the data anew, so the two skeletons do not share an asset. The skin
    // therefore has to carry over by its name, which is what the test compares.
    auto makeSkeleton = [](const char* name) {
        auto* skeleton = GameObject::Create(name)->AddComponent<engine::SkeletonAnimation>();
        skeleton->SetSkeletonDataAsset(engine::SkeletonDataAsset::FromJson(nlohmann::json::parse(FAKE_SKELETON), "fake"));
        skeleton->Initialize(false);
        return skeleton;
    };
    engine::SkeletonAnimation* creature = makeSkeleton("Creature");
    ASSERT_TRUE(creature->GetSkeleton()->SetSkin("spots"));
    auto* fake = GameObject::Create("Fake")->AddComponent<FakeAnimal>();
    fake->spineObj = makeSkeleton("FakeSkeleton");
    // The list is filled in the order left, centre, right, and each direction below must find its
    // own entry.
    for (const char* name : {"left", "centre", "right"}) fake->animsRef.push_back(AnimationReferenceAsset::Named(name));
    fake->idleAnimsRef = {AnimationReferenceAsset::Named("idle")};

    // Takes over the creature's skin, turns both reference lists into animations and starts one of
    // them, with no frame needed.
    fake->ActivateWithData(*creature);
    EXPECT_FALSE(fake->isInteracting);
    ASSERT_NE(fake->spineObj->GetSkeleton()->GetSkin(), nullptr);
    EXPECT_EQ(fake->spineObj->GetSkeleton()->GetSkin()->Name(), "spots");
    ASSERT_EQ(fake->anims.size(), 3u);
    ASSERT_EQ(fake->idleAnims.size(), 1u);
    auto playing = [&] {
        // Track 0 may be empty, and then the result is an empty string. The suffix makes one
        // comparison cover both the name and the looping.
        auto entry = fake->spineObj->GetAnimationState()->GetCurrent(0);
        return entry ? entry->GetAnimation()->Name() + (entry->Loop() ? " looping" : "") : std::string();
    };
    EXPECT_NE(playing(), "");  // a random one of the three
    const std::vector<std::pair<AnimationDirection, std::string>> cases = {
        {AnimationDirection::Right, "right looping"}, {AnimationDirection::Left, "left looping"},
        {AnimationDirection::Center, "centre looping"}};
    for (const auto& [direction, expected] : cases) {
        fake->PlayAnimation(direction);
        EXPECT_EQ(playing(), expected);
    }
    // 7 is none of the three directions tried above. The last of those was Center, so its
    // animation must still be playing.
    fake->PlayAnimation(static_cast<AnimationDirection>(7));
    EXPECT_EQ(playing(), "centre looping");  // other values do nothing
}

}  // namespace
