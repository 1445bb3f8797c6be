/*
 * Presses an ItemSpeaker by hand, without a router or posted input, and checks its click count,
 * its pressed look and the moment it lets go. The tests own the touch record and play the finger
 * through its `active` flag, which the speaker picks up on a later frame.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/GameObject.h"
#include "game/framework/input/ItemSpeaker.h"
#include "game/framework/ui/UIAnimatedButton.h"
#include "tests/game/framework_input/InputStandIns.h"
#include "tests/support/EngineFixture.h"

namespace {

class ItemSpeakerTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        auto* go = engine::GameObject::Create("Speaker");
        speaker = go->AddComponent<ItemSpeaker>();
        // Button, slot and speaker share one object, and the references are filled in before the
        // first touch.
        speaker->btn = go->AddComponent<UIAnimatedButton>();
        speaker->slot = &go->GetTransform();
        speaker->onClick += [this] { ++clicks; };
    }
    std::shared_ptr<WrenTouch> Finger() {
        return std::make_shared<WrenTouch>(engine::Vector2{10.0f, 10.0f}, std::make_shared<input_test::ScaleCamera>());
    }
    ItemSpeaker* speaker = nullptr;
    int clicks = 0;
};

TEST_F(ItemSpeakerTest, APressClicksOnceAndHoldsThePressedLookUntilTheFingerIsLifted) {
    auto finger = Finger();
    speaker->OnTouch(finger);
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(speaker->IsPressed());
    EXPECT_EQ(speaker->state, ItemState::Dragging);
    // Ten more frames with the finger held show that the click belongs to the press and does not
    // repeat.
    Frames(10);
    EXPECT_TRUE(speaker->IsPressed());
    EXPECT_EQ(clicks, 1);
    // This is how a lift looks to the speaker; the frame after it is needed for the change to be
    // noticed.
    finger->active = false;
    Frame();
    EXPECT_FALSE(speaker->IsPressed());
    EXPECT_EQ(speaker->activeTouch, nullptr);
}

TEST_F(ItemSpeakerTest, APauseLetsThePressedSpeakerGo) {
    speaker->OnTouch(Finger());
    // Called directly and checked without a frame: the release happens inside the call, although
    // the record is still active.
    speaker->OnApplicationPause(true);
    EXPECT_FALSE(speaker->IsPressed());
    EXPECT_EQ(speaker->activeTouch, nullptr);
}

}  // namespace
