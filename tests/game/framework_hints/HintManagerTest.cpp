/*
 * Checks how the hint manager queues hints, shows one at a time on a shared anchor and hands over
 * to the next. StartHint returns an index that StopHint later takes, and the static calls reach
 * the one live manager to hide or resume the current hint around popups. UI hints borrow the UI
 * anchor and world hints the world anchor, so the tests read the result from the anchors' active
 * state, parent, position and scale.
 */
#include "game/framework/hints/HintManager.h"

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "tests/support/EngineFixture.h"

namespace {

using engine::GameObject;

// Builds a canvas root that carries the manager, with the UI anchor as its child, the world anchor
// outside it and a button inside a panel. The button has a different parent from the UI anchor, so
// a move of the anchor to the button's level shows up in Parent().
class HintManagerTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        auto* root = GameObject::Create("HintManager");
        canvas = root->AddComponent<engine::ui::Canvas>();
        uiAnchor = GameObject::Create("UiHint", &root->GetTransform());
        worldAnchor = GameObject::Create("WorldHint");
        // Both anchors start hidden, so an active anchor in a test can only mean that a hint was
        // shown.
        uiAnchor->SetActive(false);
        worldAnchor->SetActive(false);
        manager = root->AddComponent<HintManager>();
        manager->canvas = canvas;
        manager->uiHintRectTransform = &uiAnchor->GetTransform();
        manager->worldHintTransform = &worldAnchor->GetTransform();
        auto* panel = GameObject::Create("Panel", &root->GetTransform());
        button = GameObject::Create("Button", &panel->GetTransform());
        button->GetTransform().SetPosition({120.0f, 40.0f, 0.0f});
    }

    // Makes a new hint on each call, so several queued hints can point at the same button and
    // still be separate entries.
    std::shared_ptr<PulsatingHint> Pulse() { return std::make_shared<PulsatingHint>(&button->GetTransform(), 0.3f, 0.3f); }

    HintManager* manager = nullptr;
    engine::ui::Canvas* canvas = nullptr;
    GameObject* uiAnchor = nullptr;
    GameObject* worldAnchor = nullptr;
    GameObject* button = nullptr;
};

TEST_F(HintManagerTest, OneHintShowsAtATimeAndTheOthersWaitInOrder) {
    // -1 stands for no current hint; the first StartHint is shown at once and the next two join
    // the queue.
    EXPECT_EQ(manager->CurrentHintIndex(), -1);
    EXPECT_EQ(manager->StartHint(Pulse()), 0);
    EXPECT_EQ(manager->StartHint(Pulse()), 1);
    EXPECT_EQ(manager->StartHint(Pulse()), 2);
    EXPECT_EQ(manager->CurrentHintIndex(), 0);
    EXPECT_TRUE(uiAnchor->ActiveSelf());
    // The UI anchor sits on the button, drawn over its siblings, and pulses.
    EXPECT_EQ(uiAnchor->GetTransform().Parent(), button->GetTransform().Parent());
    EXPECT_EQ(uiAnchor->GetTransform().Position(), button->GetTransform().Position());
    EXPECT_EQ(canvas->SortingOrder(), HintManager::SORT_ORDER_ON_TOP);
    // 0.2 s into a pulse of 0.3 s legs, so the anchor is caught while enlarged.
    Frames(2);
    EXPECT_GT(uiAnchor->GetTransform().LocalScale().x, 1.0f);

    manager->StopHint(0, true);
    EXPECT_EQ(manager->CurrentHintIndex(), 1);
    manager->StopHint(2, true);  // still queued: only taken out
    EXPECT_EQ(manager->CurrentHintIndex(), 1);
    EXPECT_EQ(manager->QueuedHints(), 0u);
    // Nothing is queued by now, so even a stop that asks for the next hint leaves the manager
    // idle, and the anchor goes back under the manager, hidden.
    manager->StopHint(1, true);
    EXPECT_FALSE(manager->IsShowingHint());
    EXPECT_FALSE(uiAnchor->ActiveSelf());
    EXPECT_EQ(uiAnchor->GetTransform().Parent(), &manager->GetTransform());
    EXPECT_EQ(manager->StartHint(Pulse()), 3);  // indexes are never reused
}

TEST_F(HintManagerTest, AStopWithoutShowNextWaitsForAPopupToClose) {
    manager->StartHint(Pulse());
    manager->StartHint(std::make_shared<PulsatingWorldHint>(&button->GetTransform(), 0.3f, 0.3f, engine::Vector3{0, 1, 0}));
    // With false the second hint stays queued, and only the static call below brings it up.
    manager->StopHint(0, false);
    EXPECT_FALSE(manager->IsShowingHint());
    HintManager::TryShowCurrentHintOrShowEnqueued();
    EXPECT_EQ(manager->CurrentHintIndex(), 1);
    EXPECT_TRUE(worldAnchor->ActiveSelf());
    EXPECT_EQ(worldAnchor->GetTransform().Position(), button->GetTransform().Position() + engine::Vector3(0, 1, 0));

    // A popup hides the anchor without stopping the hint, and shows it again when it closes.
    HintManager::HideCurrentHint();
    EXPECT_FALSE(worldAnchor->ActiveSelf());
    EXPECT_EQ(manager->CurrentHintIndex(), 1);
    HintManager::TryShowCurrentHintOrShowEnqueued();
    EXPECT_TRUE(worldAnchor->ActiveSelf());
}

TEST_F(HintManagerTest, ASecondManagerRemovesItselfAndStaticsDoNothingWithoutOne) {
    auto* second = GameObject::Create("Second");
    second->AddComponent<HintManager>();
    EXPECT_EQ(HintManager::Instance(), manager);
    // The anchor, panel and button are children of this object and go with it; nothing below may
    // touch them.
    engine::Object::DestroyImmediate(&manager->GetGameObject());
    EXPECT_EQ(HintManager::Instance(), nullptr);
    HintManager::HideCurrentHint();
    HintManager::TryShowCurrentHintOrShowEnqueued();
}

TEST_F(HintManagerTest, TheDragHintTravelsFromItsSlotToTheWorldTargetAndStartsAgain) {
    auto* cameraObject = GameObject::Create("Main Camera");
    // Camera::Main() finds the camera by this tag, both for the expected point below and for a
    // hint that has to turn a world target into a screen position.
    cameraObject->SetTag("MainCamera");
    cameraObject->GetTransform().SetPosition({0.0f, 0.0f, -10.0f});
    cameraObject->AddComponent<engine::Camera>()->SetOrthographicSize(5.0f);
    auto* bottle = GameObject::Create("Bottle");
    bottle->GetTransform().SetPosition({2.0f, -1.0f, 0.0f});
    const engine::Vector3 onScreen = engine::Camera::Main()->WorldToScreenPoint({2.0f, -1.0f, 0.0f});

    // 0.1 s frames: pulses of 0.2 s (3 legs = 0.6 s), a move of 0.4 s.
    manager->StartHint(std::make_shared<DragFromScreenToWorldHint>(&button->GetTransform(), &bottle->GetTransform(),
                                                                   engine::Vector3{}, 0.4f, 0.2f));
    // 0.3 s is half of the 0.6 s of pulsing on the slot, so the move has not begun.
    Frames(3);
    EXPECT_EQ(uiAnchor->GetTransform().Position(), button->GetTransform().Position());
    // 1.3 s in all: the pulses end at 0.6 s and the move at 1.0 s, leaving the anchor in its
    // second set of pulses, which lasts until about 1.6 s.
    Frames(10);  // past the move: pulsing on the target
    EXPECT_NEAR(uiAnchor->GetTransform().Position().x, onScreen.x, 0.5f);
    EXPECT_NEAR(uiAnchor->GetTransform().Position().y, onScreen.y, 0.5f);
    Frames(7);  // shrunk away and pulsing on the slot again
    EXPECT_EQ(uiAnchor->GetTransform().Position(), button->GetTransform().Position());
    manager->StopHint(0, true);
    // Half a second after the stop the anchor must still be where the slot is, with no leftover
    // movement carrying it off.
    Frames(5);
    EXPECT_EQ(uiAnchor->GetTransform().Position(), button->GetTransform().Position());
}

}  // namespace
