// The toy base: the way in (refusals, instant and forced entries, the trigger), the jump
// (parabola timing, sounds, squats), the stay, the way out and the cool-down after it.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "engine/physics3d/Physics.h"
#include "game/world/hub/ShopController.h"
#include "game/framework/PlayerDataManager.h"
#include "tests/game/world/ToyRoomFixture.h"

namespace {

// Ties height to depth on the room's floor: a point at depth z stands at y = z / 2.7475, so z =
// 1.5 gives y of about 0.546.
constexpr float DEPTH_PER_HEIGHT = 2.7475f;

// One empty toy at the origin, with the hover and shop controllers it works with. Frames last 1/24
// s in these tests. The pointers are borrowed from objects that the engine holds.
class ToyBaseTest : public toy_room::ToyRoomTest {
protected:
    void SetUp() override {
        ToyRoomTest::SetUp();
        hover = engine::GameObject::Create("HoverFeedbackController")->AddComponent<HoverFeedbackController>();
        engine::GameObject::Create("Shop")->AddComponent<ShopController>();
        toy = AddToy({0.0f, 0.0f, 0.0f});
    }

    // Frames until `done` holds (at most `limit`); how many ran.
    int FramesUntil(const std::function<bool()>& done, int limit = 2000) {
        // The condition is tested before each frame, so 0 comes back if it holds already. Reaching
        // the limit is not reported as a failure; callers have to check the state they waited for.
        int frames = 0;
        while (!done() && frames < limit) {
            Frame();
            ++frames;
        }
        return frames;
    }
    // Matches part of a clip's name, so any clip whose name contains the fragment counts.
    bool Playing(const std::string& fragment) const {
        const auto clips = PlayingClips();
        return std::any_of(clips.begin(), clips.end(),
                           [&](const std::string& clip) { return clip.find(fragment) != std::string::npos; });
    }

    toy_room::RecordingToy* toy = nullptr;
    HoverFeedbackController* hover = nullptr;
};

TEST_F(ToyBaseTest, ACreatureJumpsInStaysAndJumpsOutBesideTheToy) {
    struct Case {
        float fromZ, exitZ;
    };
    // The way out keeps the creature's x and clamps its depth to -4 .. 1.5: from 3 it leaves at
    // 1.5, from -6 at -4, and 0.5 is within range and stays.
    for (const Case c : {Case{3.0f, 1.5f}, Case{-6.0f, -4.0f}, Case{0.5f, 0.5f}}) {
        SCOPED_TRACE(c.fromZ);
        AnimalBehaviour* creature = AddCreature({-2.0f, c.fromZ / DEPTH_PER_HEIGHT, c.fromZ});
        // Out of the toy it walks on (no walk or pacifier change, Walking again at each stop).
        creature->drawValue = [] { return 0.5f; };
        // Fixed draws replace the random ones, so the creature behaves the same in every run.
        creature->drawIndex = [](int, int) { return 0; };
        ASSERT_TRUE(toy->EquipToy(creature, false, false));
        EXPECT_EQ(toy->state, ToyState::Equipping);
        EXPECT_EQ(creature->State(), AnimalState::InToy);
        EXPECT_EQ(creature->toy, toy);
        EXPECT_TRUE(creature->rb->IsKinematic());

        FramesUntil([&] { return toy->state == ToyState::Equipped; });
        // Exact equality: the creature must sit on the snap point itself, not where the last step
        // of the flight happened to end.
        EXPECT_EQ(creature->GetTransform().Position(), toy->toySnapPosition->Position());
        FramesUntil([&] { return toy->state == ToyState::Removed; });
        const engine::Vector3 out = creature->GetTransform().Position();
        EXPECT_FLOAT_EQ(out.x, -2.0f);
        EXPECT_FLOAT_EQ(out.z, c.exitZ);
        EXPECT_FLOAT_EQ(out.y, c.exitZ / DEPTH_PER_HEIGHT);
        EXPECT_EQ(creature->toy, nullptr);
        EXPECT_EQ(toy->animal, nullptr);
        EXPECT_NE(creature->State(), AnimalState::InToy);
        EXPECT_FALSE(creature->rb->IsKinematic());
        EXPECT_TRUE(creature->rb->UseGravity());
        // Removed lasts a single frame, then the toy is free again.
        Frame();
        EXPECT_EQ(toy->state, ToyState::Empty);
        engine::Object::Destroy(&creature->GetGameObject());
        // 70 frames are about 2.9 s.
        Frames(70);  // past the toy's cool-down for the next creature's object
    }
    // Four hooks for each of the three creatures, in this order. JumpEnded comes once per visit,
    // for the jump in and not for the jump out.
    EXPECT_EQ(toy->calls, (std::vector<std::string>{"JumpEnded", "EndEquip", "BeginRemove", "EndRemove", "JumpEnded",
                                                    "EndEquip", "BeginRemove", "EndRemove", "JumpEnded", "EndEquip",
                                                    "BeginRemove", "EndRemove"}));
    EXPECT_NE(std::find(RoomCallLog::Calls().begin(), RoomCallLog::Calls().end(),
                        "ShopController.UpdateTeleportStatus strawberry"),
              RoomCallLog::Calls().end());
}

TEST_F(ToyBaseTest, AFlightTakesTwoThirdsOfASecondWithItsSoundsAndLandingSquat) {
    AnimalBehaviour* creature = AddCreature({-2.0f, 0.0f, 0.0f});
    ASSERT_TRUE(toy->EquipToy(creature, false, false));
    EXPECT_FALSE(Playing("AnimalJump"));
    Frame();  // no wind-up: the flight begins
    EXPECT_EQ(toy->jumpState, AnimalJumpState::InAir);
    Frame();
    EXPECT_TRUE(Playing("AnimalJump"));
    // The flight's progress runs from 0 to 1 and gains 1/16 a frame, which makes 16 frames or 2/3
    // s.
    EXPECT_FLOAT_EQ(toy->jumpTime, 1.0f / 16.0f);

    // Starts at 1 because the frame just checked was already part of the flight.
    int flightFrames = 1;
    float squatAt = -1.0f;
    while (toy->jumpState == AnimalJumpState::InAir && flightFrames < 100) {
        const float before = toy->jumpTime;
        EXPECT_FALSE(Playing("AnimalDrop"));
        Frame();
        ++flightFrames;
        // Keeps the progress at the start of the frame in which the squat track first appears.
        if (squatAt < 0.0f && toy->animationTrack) squatAt = before;
    }
    EXPECT_EQ(flightFrames, 16);  // 16 x 1/24 s
    EXPECT_TRUE(Playing("AnimalDrop"));
    // Of the multiples of 1/16 only 14/16 = 0.875 lies in this range, so the squat starts in the
    // 15th flight frame, just ahead of the landing.
    EXPECT_GE(squatAt, 0.85f);
    EXPECT_LT(squatAt, 0.85f + 1.0f / 16.0f);
    EXPECT_EQ(toy->animationTrack->GetAnimation()->Name(), "squat");
}

TEST_F(ToyBaseTest, TheArcRisesJumpHeightAboveTheLineHalfway) {
    toy->playEquipLand = false;
    AnimalBehaviour* creature = AddCreature({-2.0f, 0.0f, 0.0f});
    ASSERT_TRUE(toy->EquipToy(creature, false, false));
    // Taken after EquipToy, so it is the point the flight really leaves from.
    const engine::Vector3 start = creature->GetTransform().Position();
    const engine::Vector3 end = toy->toySnapPosition->Position();
    // 0.5 is 8/16, so a frame falls right on the middle of the flight and the peak can be compared
    // directly.
    FramesUntil([&] { return toy->jumpTime >= 0.5f; });
    ASSERT_FLOAT_EQ(toy->jumpTime, 0.5f);
    const engine::Vector3 halfway = creature->GetTransform().Position();
    EXPECT_FLOAT_EQ(halfway.x, (start.x + end.x) / 2.0f);
    // The arc is added to y alone: at the middle it contributes the whole jumpHeight, while x
    // stays on the straight line.
    EXPECT_FLOAT_EQ(halfway.y, (start.y + end.y) / 2.0f + toy->jumpHeight);
}

TEST_F(ToyBaseTest, TheWindUpSquatHoldsTheJumpForItsDuration) {
    AnimalBehaviour* creature = AddCreature({-2.0f, 0.0f, 0.0f});
    // Has to be set before EquipToy, which already starts the squat track when it returns.
    toy->jump = true;
    ASSERT_TRUE(toy->EquipToy(creature, false, false));
    ASSERT_TRUE(toy->animationTrack);
    // 8 frames give 0.333 s, just short of 0.34 s, and 9 give 0.375 s.
    const int windUp = FramesUntil([&] { return toy->jumpState == AnimalJumpState::InAir; });
    // The timer reaches 0.34 s after nine frames of 1/24 s; the frame after leaves.
    EXPECT_EQ(windUp, 10);
    EXPECT_EQ(toy->animationTrack, nullptr);
}

TEST_F(ToyBaseTest, ACreatureMayComeBackOnlyAfterItsCoolDown) {
    AnimalBehaviour* creature = AddCreature({-2.0f, 0.0f, 0.0f});
    creature->drawValue = [] { return 0.5f; };        // it walks on, again and again
    creature->drawIndex = [](int, int) { return 0; };
    ASSERT_TRUE(toy->EquipToy(creature, false, true));
    // With no time left to stay, the way out begins at once and the wait below measures the
    // cool-down alone.
    toy->timeInToy = 0.0f;
    FramesUntil([&] { return toy->state == ToyState::Removed; });
    Frame();  // Empty again
    // Walking creatures are normally let in, so a refusal below can only come from the cool-down.
    creature->SetState(AnimalState::Walking);
    int frames = 1;
    // The integer part of 57.6 less one is 56 frames, or 2.33 s after the removal, still inside
    // the cool-down. The later step brings the count to 62 frames, or 2.58 s, when it is over.
    const int at2_4 = static_cast<int>(2.4 * 24) - 1;
    // The condition never holds, so this simply runs the remaining 55 frames and returns their
    // number.
    frames += FramesUntil([&] { return false; }, at2_4 - frames);
    EXPECT_FALSE(toy->EquipToy(creature, false, false));
    EXPECT_EQ(toy->state, ToyState::Empty);
    EXPECT_EQ(creature->State(), AnimalState::Walking);
    Frames(static_cast<int>(2.6 * 24) - at2_4);
    EXPECT_TRUE(toy->EquipToy(creature, false, false));
}

TEST_F(ToyBaseTest, WithNoTimeInTheToyTheWayOutStartsOnTheNextFrame) {
    toy->timeInToy = 0.0f;
    AnimalBehaviour* creature = AddCreature({-2.0f, 0.0f, 0.0f});
    ASSERT_TRUE(toy->EquipToy(creature, false, true));
    // An instant entry is Equipped when the call returns, with no frame needed.
    EXPECT_EQ(toy->state, ToyState::Equipped);
    Frame();
    EXPECT_EQ(toy->state, ToyState::Removing);
}

TEST_F(ToyBaseTest, AnInstantEntrySeatsTheCreatureSilently) {
    auto* high = AddToy({4.0f, 1.0f, 0.0f});  // its snap point lies deeper than the clamp
    AnimalBehaviour* creature = AddCreature({-2.0f, 0.0f, 0.0f}, AnimalState::MidAir);  // cannot interact
    hover->activeHoverFeedback = high->hoverFeedback;
    high->hoverFeedback->SetHovering(true);
    // A creature in MidAir is refused on a normal entry; the instant one overrides that and also
    // skips the flight, so jumpState goes straight to End.
    ASSERT_TRUE(high->EquipToy(creature, false, true));
    EXPECT_EQ(high->state, ToyState::Equipped);
    EXPECT_EQ(high->jumpState, AnimalJumpState::End);
    EXPECT_EQ(creature->GetTransform().Position(), high->toySnapPosition->Position());
    // The creature did not walk up to the toy, so its exit point is worked out from the toy: the
    // toy's x instead of the creature's -2, the depth clamped to 1.5 and the height following from
    // the depth.
    EXPECT_FLOAT_EQ(high->beginPos.x, 4.0f);
    EXPECT_FLOAT_EQ(high->beginPos.z, 1.5f);
    EXPECT_FLOAT_EQ(high->beginPos.y, 1.5f / DEPTH_PER_HEIGHT);
    EXPECT_TRUE(creature->usingWholeSortingGroup);
    // An occupied toy must not react to hovering, so its feedback collider goes off.
    EXPECT_FALSE(high->hoverFeedback->FeedbackCollider()->Enabled());
    EXPECT_EQ(hover->ActiveHoverFeedback(), nullptr);  // the hover ends as the creature enters
    EXPECT_FALSE(high->hoverFeedback->Hovering());
    Frame();
    EXPECT_FALSE(Playing("AnimalJump"));
    EXPECT_FALSE(Playing("AnimalDrop"));
}

TEST_F(ToyBaseTest, EquipToyRefusesAndChangesNothing) {
    AnimalBehaviour* seated = AddCreature({-2.0f, 0.0f, 0.0f});
    EXPECT_FALSE(toy->EquipToy(nullptr, false, false));
    AnimalBehaviour* flying = AddCreature({-2.0f, 0.0f, 0.0f}, AnimalState::MidAir);
    EXPECT_FALSE(toy->EquipToy(flying, false, false));
    EXPECT_EQ(flying->State(), AnimalState::MidAir);

    ASSERT_TRUE(toy->EquipToy(seated, false, false));
    AnimalBehaviour* second = AddCreature({2.0f, 0.0f, 0.0f});
    // The toy counts as taken from the start of the jump, not from the landing: the first creature
    // is still on its way in. The trigger has to refuse on the same grounds.
    EXPECT_FALSE(toy->EquipToy(second, false, false));
    toy->OnTriggerEnter(*second->sphereCollider);
    EXPECT_EQ(second->State(), AnimalState::Walking);
    EXPECT_EQ(toy->animal, seated);
}

TEST_F(ToyBaseTest, TheTriggerTakesOnlyCreaturesThatMayEnterToys) {
    for (AnimalState busy : {AnimalState::Dragging, AnimalState::InToy, AnimalState::InBed, AnimalState::Talking,
                             AnimalState::ShowAffection, AnimalState::WaitingForFood, AnimalState::InPod}) {
        AnimalBehaviour* creature = AddCreature({0.0f, 0.0f, 0.0f}, busy);
        // Calls the handler directly, so the creature's state alone decides and physics plays no
        // part.
        toy->OnTriggerEnter(*creature->sphereCollider);
        EXPECT_EQ(toy->state, ToyState::Empty) << EnumName(busy);
        engine::Object::Destroy(&creature->GetGameObject());
    }
    AnimalBehaviour* newborn = AddCreature({0.0f, 0.0f, 0.0f});
    // A new creature is kept out of toys for its first 0.1 s. One frame is 0.042 s, and with three
    // more it is 0.167 s old and may enter.
    newborn->BeginStartupWait();
    Frame();  // 0.04 s old
    toy->OnTriggerEnter(*newborn->sphereCollider);
    EXPECT_EQ(toy->state, ToyState::Empty);
    Frames(3);  // past 0.1 s
    ASSERT_TRUE(newborn->CanEnterToys());
    toy->OnTriggerEnter(*newborn->sphereCollider);
    EXPECT_EQ(toy->state, ToyState::Equipping);
    EXPECT_EQ(toy->equipType, EquipType::Auto);
    EXPECT_TRUE(toy->animationTrack);  // a walking creature winds up first
}

TEST_F(ToyBaseTest, AFallingCreatureComesInByForceWithoutTheWindUp) {
    AnimalBehaviour* creature = AddCreature({0.5f, 0.0f, 0.0f}, AnimalState::GetBackUp);
    // A creature still getting up enters as Force. It skips the squat, so it is in the air after
    // one frame instead of ten.
    toy->OnTriggerEnter(*creature->sphereCollider);
    EXPECT_EQ(toy->state, ToyState::Equipping);
    EXPECT_EQ(toy->equipType, EquipType::Force);
    EXPECT_FALSE(toy->jump);
    EXPECT_EQ(toy->animationTrack, nullptr);
    Frame();
    EXPECT_EQ(toy->jumpState, AnimalJumpState::InAir);
}

TEST_F(ToyBaseTest, AWalkingCreatureEntersThroughThePhysicsTrigger) {
    AnimalBehaviour* creature = AddCreature({-3.0f, 0.55f, 0.0f});
    Frames(2);
    EXPECT_EQ(toy->state, ToyState::Empty);
    creature->GetTransform().SetPosition({0.0f, 0.55f, 0.0f});
    // Passes the moved position on to the physics world, so that the overlap is found by the next
    // steps.
    engine::Physics::SyncTransforms();
    // Ten frames at most, so a trigger that doesn't fire fails the checks below instead of running
    // on.
    FramesUntil([&] { return toy->state != ToyState::Empty; }, 10);
    EXPECT_EQ(toy->state, ToyState::Equipping);
    EXPECT_EQ(toy->animal, creature);
}

TEST_F(ToyBaseTest, TapsOnTheToy) {
    // An empty prefab is enough: finding an object of that name shows that the effect was spawned.
    engine::Prefabs::Register("Sparkle", [](engine::GameObject&) {});
    toy->toyInteractFX = "Sparkle";
    auto finger = std::make_shared<WrenTouch>(engine::Vector2{0.0f, 0.0f}, router->gameCamera);

    toy->OnTouch(finger);  // empty: the hover feedback takes the touch
    EXPECT_TRUE(toy->hoverFeedback->Hovering());
    EXPECT_TRUE(toy->hoverFeedback->hoveringTouch);
    EXPECT_EQ(toy->hoverFeedback->hoverTouch, finger);
    EXPECT_EQ(engine::GameObject::Find("Sparkle"), nullptr);

    AnimalBehaviour* creature = AddCreature({-2.0f, 0.0f, 0.0f});
    ASSERT_TRUE(toy->EquipToy(creature, false, true));
    Frames(10);
    // 10 frames are 0.417 s, so the timer has clearly moved and the reset to 0 by the touch can be
    // seen.
    EXPECT_GT(toy->inactivityTimer, 0.3f);
    toy->OnTouch(finger);
    EXPECT_EQ(toy->inactivityTimer, 0.0f);
    engine::GameObject* sparkle = engine::GameObject::Find("Sparkle");
    ASSERT_NE(sparkle, nullptr);
    // The effect appears 0.6 above the seated creature, not at the toy's own origin.
    EXPECT_EQ(sparkle->GetTransform().Position(), creature->GetTransform().Position() + engine::Vector3(0.0f, 0.6f, 0.0f));
    EXPECT_TRUE(toy->CameraMovementAllowed());
}

TEST_F(ToyBaseTest, ATouchOnTheSeatedCreatureGoesToTheToyWhenItTakesThem) {
    AnimalBehaviour* creature = AddCreature({-2.0f, 0.0f, 0.0f});
    ASSERT_TRUE(toy->EquipToy(creature, false, true));
    auto finger = std::make_shared<WrenTouch>(engine::Vector2{0.0f, 0.0f}, router->gameCamera);
    // Lets the inactivity timer leave 0, otherwise the check after the touch would prove nothing.
    Frames(5);
    creature->OnTouch(finger);
    // The creature passes its touch on: the toy restarts its timer and holds the finger, while the
    // creature stays seated.
    EXPECT_EQ(toy->inactivityTimer, 0.0f);
    EXPECT_EQ(toy->activeTouch, finger);
    EXPECT_EQ(creature->State(), AnimalState::InToy);  // not picked up

    toy->transferAnimalTouch = false;
    // Releases the first touch, so an empty activeTouch afterwards shows that the second one was
    // not taken over.
    toy->OnTouchEnd(false);
    Frames(5);
    creature->OnTouch(finger);
    EXPECT_GT(toy->inactivityTimer, 0.0f);
    EXPECT_EQ(toy->activeTouch, nullptr);
}

TEST_F(ToyBaseTest, HatsComeOffInsideAndBackOutside) {
    toy->shouldHideHatWhileInUse = true;
    // Set ahead of the entry, so the creature leaves again on its own and the hat's return can be
    // watched.
    toy->timeInToy = 0.0f;
    // strawberry wears the game's red cap, set up by the room's clothes component.
    engine::GameObject::Create("RoomClothes")->AddComponent<ClothSkinsManager>();
    PlayerDataManager::ClothesMap clothes;
    // The clothes manager must exist first; then the hat is stored, its skin prepared, and only
    // after that is the skin put on the creature. A later step depends on what the earlier ones
    // left.
    clothes[ClothType::Hat] = "cap_red";
    PlayerDataManager::Instance().SetAnimalClothing(BabyTypes::strawberry, clothes, false);
    engine::FindObjectOfType<ClothSkinsManager>()->InitializeAnimalItemSkins(BabyTypes::strawberry);
    AnimalBehaviour* creature = AddCreature({-2.0f, 0.0f, 0.0f});
    AnimalSkinsManager::instance().SetCustomizationSkin(BabyTypes::strawberry, *creature->skeletonAnimation);
    const int hatSlot = creature->skeletonAnimation->GetSkeletonData()->FindSlotIndex("hat");
    // Reads the slot afresh on each call, because entering and leaving the toy change its
    // attachment.
    auto hat = [&] { return creature->skeletonAnimation->GetSkeleton()->Slots()[hatSlot].GetAttachment(); };
    ASSERT_TRUE(hat());
    EXPECT_EQ(hat()->Look().label, "cap");

    ASSERT_TRUE(toy->EquipToy(creature, false, true));
    EXPECT_FALSE(hat());
    // The creature remembers what was taken off, so the same cap can be put back on the way out.
    EXPECT_EQ(creature->hiddenClothTypeItems, (std::vector<ClothingWearer::ClothItem>{{ClothType::Hat, "cap_red"}}));
    FramesUntil([&] { return toy->state == ToyState::Removed; });
    ASSERT_TRUE(hat());
    EXPECT_EQ(hat()->Look().label, "cap");
    EXPECT_TRUE(toy->hoverFeedback->FeedbackCollider()->Enabled());
    EXPECT_TRUE(toy->hoverFeedback->CanHover());
}

TEST_F(ToyBaseTest, TheExitOverrideAndADisabledToy) {
    toy->overrideOutOfToyPos = true;
    // Only x and z of the offset count. The 9 for y is dropped and the height follows from the
    // depth: -1 / 2.7475, about -0.364. With the toy at the origin, offset and position are equal.
    toy->outOfToyPosOffset = {1.5f, 9.0f, -1.0f};
    const engine::Vector3 exit = toy->OutOfToyPos();
    EXPECT_FLOAT_EQ(exit.x, 1.5f);
    EXPECT_FLOAT_EQ(exit.z, -1.0f);
    EXPECT_FLOAT_EQ(exit.y, -1.0f / DEPTH_PER_HEIGHT);

    AnimalBehaviour* creature = AddCreature({-2.0f, 0.0f, 0.0f});
    ASSERT_TRUE(toy->EquipToy(creature, false, true));
    // Switching the toy off puts a seated creature back at beginPos within the call, without a
    // jump or a frame.
    toy->GetGameObject().SetActive(false);
    EXPECT_EQ(creature->GetTransform().Position(), toy->beginPos);
}

TEST_F(ToyBaseTest, TheBaseAnimationHooksOnlyLog) {
    // The base versions do no animation; they log an error naming the hook, which shows when a toy
    // relies on one it has not overridden.
    toy->BeginToyAnimation();
    toy->StopToyAnimation();
    EXPECT_TRUE(log.ContainsFragment(engine::LogType::Error, "BeginToyAnimation is not implemented"));
    EXPECT_TRUE(log.ContainsFragment(engine::LogType::Error, "StopToyAnimation is not implemented"));
}

}  // namespace
