// Zoom-in items: the pose a zoom ends in, the single selection and the one-time hint.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "game/framework/SavedDataHelper.h"
#include "game/framework/camera/CameraMovement.h"
#include "game/framework/hints/HintBase.h"
#include "game/framework/hints/HintManager.h"
#include "game/minigames/popit/PopItMainRoom.h"
#include "game/world/activities/ActivityManager.h"
#include "game/minigames/popit/Trophies.h"
#include "game/framework/input/InputManager.h"
#include "tests/game/world/SavedDataScope.h"
#include "tests/support/EngineFixture.h"

namespace {

// SetUp gives each test its own camera at height 0.5 and depth -10 with an orthographic size of 5,
// its mover, a hint manager and an input manager. The expected zoom poses are measured against
// these numbers, so changing them changes the results below.
class ZoomInItemTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        auto* cameraObject = engine::GameObject::Create("Camera");
        cameraObject->GetTransform().SetPosition({0.0f, 0.5f, -10.0f});
        camera = cameraObject->AddComponent<engine::Camera>();
        camera->SetOrthographic(true);
        camera->SetOrthographicSize(5.0f);
        // The mover wakes once it knows its camera.
        auto* moverObject = engine::GameObject::Create("CameraMover", &cameraObject->GetTransform());
        moverObject->SetActive(false);
        movement = moverObject->AddComponent<CameraMovement>();
        movement->cameraToMove = camera;
        moverObject->SetActive(true);
        hints = engine::GameObject::Create("Hints")->AddComponent<HintManager>();
        hints->worldHintTransform = &engine::GameObject::Create("WorldHint")->GetTransform();
        engine::GameObject::Create("Router")->AddComponent<InputManager>();
        Frame();
    }
    // Position, scale and the 20 degree tilt are set before the component is added and Init runs,
    // so the trophy takes them as its resting pose. The tilt is there to tell an upright zoomed
    // item from a resting one.
    PopItMainRoom* AddTrophy(engine::Vector3 at, float scale = 0.08f) {
        auto* object = engine::GameObject::Create("Trophy");
        object->GetTransform().SetPosition(at);
        object->GetTransform().SetLocalScale({scale, scale, scale});
        object->GetTransform().SetLocalEulerAngles({0.0f, 0.0f, 20.0f});
        auto* trophy = object->AddComponent<PopItMainRoom>();
        trophy->Init();
        return trophy;
    }
    // The cast cuts off the fraction, so 0.5 is added to round to the nearest frame: a quotient of
    // 10.9999 gives 11 frames, not 10.
    void Seconds(double seconds) { Frames(static_cast<long long>(seconds / FRAME + 0.5)); }

    // As a member it is built before SetUp runs and destroyed after TearDown, so it spans the
    // whole life of the scene.
    testing_support::SavedDataScope saved;
    engine::Camera* camera = nullptr;
    CameraMovement* movement = nullptr;
    HintManager* hints = nullptr;
};

TEST_F(ZoomInItemTest, AZoomedItemStandsUprightInFrontOfTheRaisedCameraAtItsZoomSize) {
    PopItMainRoom* trophy = AddTrophy({3.0f, 3.0f, 1.5f});
    trophy->OnClick();
    EXPECT_TRUE(trophy->isZoomedIn);
    // Input is blocked within the tap itself; no frame has run yet.
    EXPECT_FALSE(InputManager::CanInteract());
    Seconds(1.1);
    const engine::Transform& t = trophy->GetTransform();
    EXPECT_NEAR(t.Position().x, 3.0f, 1e-4f);
    EXPECT_NEAR(t.Position().y, 2.25f, 1e-4f);
    // One unit in front of the camera, which stands at -10. The item keeps its own x of 3.
    EXPECT_NEAR(t.Position().z, -9.0f, 1e-4f);
    EXPECT_NEAR(t.LocalScale().x, 0.4f, 1e-5f);
    EXPECT_NEAR(t.LocalScale().z, 0.4f, 1e-5f);
    EXPECT_NEAR(t.LocalEulerAngles().z, 0.0f, 1e-3f);
    EXPECT_NEAR(camera->OrthographicSize(), 2.0f, 1e-4f);

    trophy->OnClick();  // the zoomed item's tap sends it back
    Seconds(1.1);
    // The selection is given up at the end of the way back, and the item has its old height, scale
    // and tilt again.
    EXPECT_EQ(ZoomInItemBase::CurrentSelectedItem(), nullptr);
    EXPECT_NEAR(t.Position().y, 3.0f, 1e-4f);
    EXPECT_NEAR(t.LocalScale().y, 0.08f, 1e-5f);
    EXPECT_NEAR(t.LocalEulerAngles().z, 20.0f, 1e-2f);
}

TEST_F(ZoomInItemTest, WhileOneItemIsSelectedAlsoOnItsWayBackNoOtherZooms) {
    PopItMainRoom* first = AddTrophy({1.0f, 3.0f, 1.5f});
    PopItMainRoom* second = AddTrophy({2.0f, 3.0f, 1.5f});
    first->OnClick();
    second->OnClick();
    EXPECT_FALSE(second->isZoomedIn);
    Seconds(0.3);
    first->ZoomOutAndGoBack();
    Seconds(0.5);
    // Half a second into the way back the first item still holds the selection, so this tap is
    // dropped, not kept for later: the second item has to be tapped again once 1.1 s have passed.
    second->OnClick();
    EXPECT_FALSE(second->isZoomedIn);
    Seconds(0.6);
    second->OnClick();
    EXPECT_TRUE(second->isZoomedIn);
    EXPECT_EQ(ZoomInItemBase::CurrentSelectedItem(), second);
}

TEST_F(ZoomInItemTest, TheFirstZoomInWhileItsHintIsCurrentRemembersTheHint) {
    PopItMainRoom* trophy = AddTrophy({1.0f, 3.0f, 1.5f});
    PopItMainRoom* other = AddTrophy({2.0f, 3.0f, 1.5f});
    other->ShowHint();   // current
    trophy->ShowHint();  // queued behind it
    trophy->OnClick();
    // The trophy zoomed, but its hint was waiting behind the other one, so nothing is remembered
    // yet.
    EXPECT_FALSE(SavedDataHelper::GetBool("PopItHintShowed", false));
    trophy->ZoomOutAndGoBack();
    // The way back has to finish first, or the trophy would still be selected and the next tap
    // would be ignored.
    Seconds(1.1);

    other->OnClick();
    EXPECT_TRUE(SavedDataHelper::GetBool("PopItHintShowed", false));
    EXPECT_EQ(hints->CurrentHintIndex(), trophy->hintIndex);  // the next hint shows
}

TEST_F(ZoomInItemTest, ATrophyZoomsToItsSizeFromItsRestingScale) {
    // The zoom size falls as the resting scale grows; their product stays 0.032: 0.5 x 0.064 and
    // 0.08 x 0.4.
    EXPECT_NEAR(AddTrophy({0, 0, 0}, 0.5f)->GetItemZoomSize(), 0.064f, 1e-6f);
    EXPECT_NEAR(AddTrophy({0, 0, 0}, 0.08f)->GetItemZoomSize(), 0.4f, 1e-6f);
}

TEST_F(ZoomInItemTest, TheShelfPutsOneTrophyOfEachListedTypeAndSkipsUnknownTypes) {
    auto* shelf = engine::GameObject::Create("Trophies")->AddComponent<Trophies>();
    shelf->GetTransform().SetPosition({-2.0f, 4.0f, 1.0f});
    shelf->layout = nlohmann::json::parse(R"({"spacing": 0.5, "scale": 0.08,
        "trophies": [{"type": 0}, {"type": 3}, {"type": 12}]})");
    engine::LogCapture capture{engine::LogCapture::Quiet};
    shelf->InitPopits();
    EXPECT_TRUE(capture.ContainsFragment(engine::LogType::Warning, "unknown pop-it type 12"));
    ASSERT_NE(shelf->GetPopit(3), nullptr);
    EXPECT_EQ(shelf->GetPopit(1), nullptr);
    EXPECT_NEAR(shelf->GetMinMax().first, -2.0f, 1e-5f);
    // Two trophies 0.5 apart starting at the shelf's x of -2.0 end at -1.5. The unknown type 12
    // takes no place, else the end would be -1.0.
    EXPECT_NEAR(shelf->GetMinMax().second, -1.5f, 1e-5f);
    EXPECT_NEAR(shelf->GetPopit(3)->initialScale.y, 0.08f, 1e-6f);
}

TEST(PopItDataTest, TheRecordKeepsItsMemberOrderAndTheLaterEntryOfATypeCounts) {
    // Both entries are kept, but the second one, not completed, overrides the first. Members the
    // record does not know, "extra" and "other", do no harm.
    PopItData data = PopItData::FromJson(
        R"({"m_popItObjectsData":[{"popItObjectType":2,"isUnlocked":true,"isCompleted":true,"extra":1},)"
        R"({"popItObjectType":2,"isUnlocked":true,"isCompleted":false}],"other":0})");
    ASSERT_EQ(data.m_popItObjectsData.size(), 2u);
    EXPECT_FALSE(data.IsCompleted(PopItData::POP_IT_OBJECT_TYPE::POP_DOLPHIN));
    PopItData heart;
    heart.m_popItObjectsData.push_back({PopItData::POP_IT_OBJECT_TYPE::POP_HEART, true, false});
    // The text is compared whole, so member order and the absence of spaces both count.
    EXPECT_EQ(heart.ToJson(),
              R"({"m_popItObjectsData":[{"popItObjectType":1,"isUnlocked":true,"isCompleted":false}]})");
    engine::LogCapture capture{engine::LogCapture::Quiet};
    // Text that cannot be parsed gives an empty record instead of an exception.
    EXPECT_TRUE(PopItData::FromJson("not json").m_popItObjectsData.empty());
}

}  // namespace
