/*
 * Follows egg rewards from the JSON list of kinds, through saved sticker progress, to locked eggs
 * in the room, the stars bar, collectable stickers and the gift boxes. Tests write progress for a
 * kind first and then call Init on the rewards controller, which turns the save into locked or
 * real eggs and picks the kind that the bar shows. Later steps change the save or touch an egg and
 * read the effect on the bar. The gift box tests reuse the same room and add a small canvas of
 * their own.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerEventData.h"
#include "game/framework/PlayerDataManager.h"
#include "game/framework/camera/CameraMovement.h"
#include "game/world/eggrewards/CollectableSticker.h"
#include "game/world/eggrewards/EggGiftBox.h"
#include "game/world/eggrewards/EggRewardsCollectablesController.h"
#include "game/world/eggrewards/EggRewardsController.h"
#include "game/framework/data/EggRewardsData.h"
#include "game/world/stars/LockedEggController.h"
#include "game/world/stars/StarsBar.h"
#include "tests/game/world_creatures/CreatureRoomFixture.h"

namespace {

using creature_room::CreatureRoomTest;

// The third row repeats pexa with another count and the fourth names an unknown kind. Both must be
// dropped, which leaves pexa and alien with 3 stickers each. The room fixture loads the same text
// as its asset.
const char* REWARDS = R"({"lockedAnimals":[
    {"animalType":"pexa","requiredStickersCount":3},
    {"animalType":"alien","requiredStickersCount":3},
    {"animalType":"pexa","requiredStickersCount":9},
    {"animalType":"nobody","requiredStickersCount":1}]})";

TEST(EggRewardsDataTest, KeepsListOrderTheFirstEntryOfAKindAndSkipsUnknownKinds) {
    engine::LogCapture log(engine::LogCapture::Quiet);
    const EggRewardsData data = EggRewardsData::FromJson(nlohmann::json::parse(REWARDS));
    EXPECT_EQ(data.Kinds(), (std::vector<BabyTypes>{BabyTypes::pexa, BabyTypes::alien}));
    ASSERT_NE(data.LockedAnimals().get(BabyTypes::pexa), nullptr);
    EXPECT_EQ(data.LockedAnimals().get(BabyTypes::pexa)->requiredStickersCount, 3);
    // A document without the lockedAnimals list gives empty data, not an error.
    EXPECT_TRUE(EggRewardsData::FromJson(nlohmann::json::parse(R"({"other":1})")).Kinds().empty());
}

class EggRewardsRoomTest : public CreatureRoomTest {
protected:
    // Order matters here: the asset must be written before Load reads it, and the bar and
    // collectables must be connected before a test calls Init on the rewards.
    void SetUp() override {
        CreatureRoomTest::SetUp();
        WriteAsset("EggRewardsData/EggRewardsData.json", REWARDS);
        PlayerDataManager::ResetForTests();
        room->camMovement = camera->GetGameObject().AddComponent<CameraMovement>();
        room->camMovement->cameraToMove = camera;
        // Places for new eggs, handed out in order: the first locked egg stands at x = 4 and the
        // second at x = 8.
        animals->eggPositions.positions = {4.0f, 8.0f, 12.0f};
        auto* managers = engine::GameObject::Create("Rewards");
        rewards = managers->AddComponent<EggRewardsController>();
        rewards->rewardsData = EggRewardsData::Load(EggRewardsData::RESOURCE_PATH);
        engine::GameObject* canvas = engine::ui::CreateUiObject("Canvas");
        canvas->AddComponent<engine::ui::Canvas>();
        engine::GameObject* barObject = engine::ui::CreateUiObject("StarsBar", &canvas->GetTransform());
        bar = barObject->AddComponent<StarsBar>();
        collectables = engine::GameObject::Create("Collectables")->AddComponent<EggRewardsCollectablesController>();
        collectables->starsBar = bar;
        rewards->collectablesController = collectables;
        Frame();
    }

    // Writes the saved record directly, as an egg that is unlocked but not yet spawned, so the
    // next Init treats it as new. An empty sticker list counts as nothing collected.
    static void Unlock(BabyTypes kind, std::vector<bool> stickers = {}) {
        Wrenfield::SavedData::SetJSON("EggRewardAnimalData" + EnumName(kind),
                                      nlohmann::json{{"IsEggUnlocked", true}, {"IsEggSpawned", false}, {"CollectedStickers", stickers}}.dump());
    }
    std::vector<LockedEggController*> LockedEggs() const {
        std::vector<LockedEggController*> eggs;
        for (const auto& locked : animals->LockedNewborns) {
            // The list holds newborns through a base type; the cast keeps the locked eggs, in list
            // order, and a null reference yields null and is skipped.
            if (auto* egg = dynamic_cast<LockedEggController*>(locked.Get())) eggs.push_back(egg);
        }
        return eggs;
    }

    EggRewardsController* rewards = nullptr;
    EggRewardsCollectablesController* collectables = nullptr;
    StarsBar* bar = nullptr;
};

TEST_F(EggRewardsRoomTest, UnlockedKindsGetLockedEggsTheFirstOwnsTheBarAndTheCameraMovesOnce) {
    Unlock(BabyTypes::pexa);
    // Alien already has one sticker, so a bar showing the wrong kind would read 1 instead of the 0
    // expected below.
    Unlock(BabyTypes::alien, {true, false, false});
    rewards->Init();
    const auto eggs = LockedEggs();
    ASSERT_EQ(eggs.size(), 2u);
    EXPECT_EQ(eggs[0]->AnimalType(), BabyTypes::pexa);
    EXPECT_EQ(eggs[0]->Stars(), 3);
    EXPECT_FLOAT_EQ(eggs[0]->GetTransform().Position().x, 4.0f);
    EXPECT_FLOAT_EQ(eggs[1]->GetTransform().Position().x, 8.0f);
    EXPECT_TRUE(eggs[0]->AppearEffectsShown());
    // Init marks the egg as spawned and saves it, which is why the second Init shows it without
    // effects. The comparison is on the exact text, so key order counts too.
    EXPECT_EQ(Wrenfield::SavedData::GetJSON("EggRewardAnimalDatapexa"),
              R"({"IsEggUnlocked":true,"IsEggSpawned":true,"CollectedStickers":[]})");
    EXPECT_EQ(collectables->LockedAnimal, BabyTypes::pexa);
    EXPECT_EQ(bar->Count(), 0);
    // One move, to the first new egg: after its 1.25 s the camera stands there.
    Frames(90);
    EXPECT_NEAR(camera->GetTransform().Position().x, 4.0f, 0.01f);

    // The next room start shows both again without effects.
    rewards->Init();
    // Init adds eggs to those already standing in this test's room: two old and two new. Index 2
    // is therefore the first egg of the second call.
    EXPECT_EQ(LockedEggs().size(), 4u);
    EXPECT_FALSE(LockedEggs()[2]->AppearEffectsShown());
}

TEST_F(EggRewardsRoomTest, WalkersByTheEggPlaceStepAsideSleepersStay) {
    AnimalBehaviour* walker = AddAdult(BabyTypes::fox, {1.0f, 0.0f, -1.0f});
    AnimalBehaviour* sleeper = AddAdult(BabyTypes::panda, {3.0f, 0.0f, -1.0f});
    ASSERT_TRUE(walker && sleeper);
    walker->SetState(AnimalState::Walking);
    sleeper->SetState(AnimalState::InToy);
    // The walker is put back to x = 1 in each round, so twenty separate moves are held to the
    // range from 4 + 3 = 7 up to 2 short of the room's right edge.
    for (int i = 0; i < 20; ++i) {
        walker->GetTransform().SetPosition({1.0f, 0.0f, -1.0f});
        EggRewardsController::MoveAnimalsFromEggPlace(4.0f);
        const float x = walker->GetTransform().Position().x;
        EXPECT_GE(x, 7.0f);
        EXPECT_LE(x, room->RoomWidthRight() - 2.0f);
    }
    // The animal in a toy is nearer to the egg place than the walker, yet its state keeps it at x
    // = 3.
    EXPECT_FLOAT_EQ(sleeper->GetTransform().Position().x, 3.0f);
}

TEST_F(EggRewardsRoomTest, ACompleteKindSpawnsItsRealEggAndNoLockedEgg) {
    // All 3 required stickers are collected, so Init makes the real animal's data and no locked
    // egg.
    Unlock(BabyTypes::pexa, {true, true, true});
    rewards->Init();
    EXPECT_TRUE(LockedEggs().empty());
    ASSERT_TRUE(AnimalDataManager::AnimalExists(BabyTypes::pexa));
    // The spawn id is one less than the kind's enum value.
    EXPECT_EQ(AnimalDataManager::Instance().GetAnimalData(BabyTypes::pexa)->SpawnId, static_cast<int>(BabyTypes::pexa) - 1);
    EXPECT_EQ(creature_room::EffectsMade()["StarParticles"], 1);
    // From now on the kind is skipped.
    rewards->Init();
    EXPECT_TRUE(LockedEggs().empty());
}

TEST_F(EggRewardsRoomTest, BarCountChangesOnlyWhenTheSavedCountDoes) {
    Unlock(BabyTypes::pexa);
    rewards->Init();
    int calls = 0;
    // The saved count is still 0, as the bar already shows, so the callback must not run even
    // after the frames have passed.
    collectables->ChangeBarCount([&] { ++calls; });
    Frames(60);
    EXPECT_EQ(calls, 0);
    // Raises pexa's saved count from 0 to 1; the bar follows only when ChangeBarCount is called
    // again.
    PlayerDataManager::Instance().SetEggRewardsStickerUnlocked(BabyTypes::pexa, 1, 3);
    collectables->ChangeBarCount([&] { ++calls; });
    Frames(60);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(bar->Count(), 1);
}

TEST_F(EggRewardsRoomTest, TouchingTheSecondKindsEggSelectsItWithoutFlashingTheBar) {
    Unlock(BabyTypes::pexa);
    Unlock(BabyTypes::alien);
    rewards->Init();
    Frames(60);
    // The bar belongs to the first kind, so touching the alien egg changes the selection without a
    // flash, while touching the pexa egg afterwards flashes it once.
    LockedEggs()[1]->OnTouch(nullptr);
    EXPECT_EQ(collectables->SelectedEggRewardAnimal(), BabyTypes::alien);
    EXPECT_EQ(bar->FlashCount(), 0);
    LockedEggs()[0]->OnTouch(nullptr);
    EXPECT_EQ(bar->FlashCount(), 1);
}

TEST_F(EggRewardsRoomTest, AStickerCountsOnceAndAShortKindSpawnsTheStickersItHas) {
    Unlock(BabyTypes::pexa);
    EggRewardsCollectablesController::EggRewardsClickableSticker list{BabyTypes::pexa, {}};
    // Pexa requires 3 stickers but the list has just 2, so spawning must stop at the end of the
    // list.
    for (int i = 0; i < 2; ++i) {
        engine::GameObject* go = engine::ui::CreateUiObject("Sticker" + std::to_string(i));
        // Created inactive, so that a sticker becomes interactable through SpawnClickableStickers.
        go->SetActive(false);
        list.stickers.emplace_back(go->AddComponent<CollectableSticker>());
    }
    auto* map = engine::GameObject::Create("MapCollectables")->AddComponent<EggRewardsCollectablesController>();
    map->clickableStickers = {list};
    int updates = 0;
    map->OnBarUpdate = [&] { ++updates; };
    map->SpawnClickableStickers(rewards->rewardsData, BabyTypes::pexa, {}, {0.0f, 0.0f}, false);
    Frames(60);
    CollectableSticker* first = list.stickers[0].Get();
    ASSERT_TRUE(first->IsInteractable());
    EXPECT_TRUE(list.stickers[1]->IsInteractable());
    // Collected twice on purpose: the bar update must fire once and the saved count stay at 1.
    first->Collect();
    first->Collect();
    Frames(60);
    EXPECT_EQ(updates, 1);
    EXPECT_TRUE(PlayerDataManager::Instance().IsEggRewardsStickerUnlocked(BabyTypes::pexa, 0));
    EXPECT_EQ(PlayerDataManager::Instance().GetUnlockedStickersCount(BabyTypes::pexa), 1);
}

class EggGiftBoxTest : public EggRewardsRoomTest {
protected:
    // Builds a box at its own place with a separate marker for the locked position. When the two
    // differ, Unlock makes the box travel; when they are equal there is no way to go. The click
    // handler counts into this fixture's member.
    EggGiftBox* MakeBox(const engine::Vector3& place, const engine::Vector3& locked) {
        engine::GameObject* canvas = engine::ui::CreateUiObject("MapCanvas");
        engine::GameObject* lockedAt = engine::ui::CreateUiObject("Locked", &canvas->GetTransform());
        lockedAt->GetTransform().SetLocalPosition(locked);
        engine::GameObject* go = engine::ui::CreateUiObject("Box", &canvas->GetTransform());
        go->GetTransform().SetLocalPosition(place);
        auto* box = go->AddComponent<EggGiftBox>();
        box->lockedPosition = &lockedAt->GetTransform();
        box->OnGiftBoxClick = [this](BabyTypes, EggGiftBox&) { ++clicks; };
        return box;
    }
    void Tap(EggGiftBox& box) {
        engine::ui::PointerEventData data;
        box.OnPointerClick(data);
    }
    int clicks = 0;
};

TEST_F(EggGiftBoxTest, TapsWhileTravellingAreRefusedAReadyBoxReportsOnce) {
    EggGiftBox* box = MakeBox({200.0f, 0.0f, 0.0f}, {-200.0f, 0.0f, 0.0f});
    // The box has 400 units to travel, from x = -200 to x = 200. It must ignore taps both in the
    // delay before the move and during it.
    box->Init(*rewards->rewardsData.Find(BabyTypes::pexa), false, {});
    box->Unlock();
    Tap(*box);  // during the delay
    Frames(15);
    Tap(*box);  // on the way
    EXPECT_EQ(clicks, 0);
    Frames(30);
    // State 1 is the ready state, in which a tap is accepted; 0 is the closed one.
    ASSERT_EQ(box->CurrentState(), 1);
    EXPECT_NEAR(box->GetTransform().LocalPosition().x, 200.0f, 0.01f);
    // The second of these taps must not be reported again.
    Tap(*box);
    Tap(*box);
    EXPECT_EQ(clicks, 1);
}

TEST_F(EggGiftBoxTest, UnlockAtItsPlaceIsReadyAtOnce) {
    EggGiftBox* box = MakeBox({50.0f, 0.0f, 0.0f}, {50.0f, 0.0f, 0.0f});
    box->Init(*rewards->rewardsData.Find(BabyTypes::pexa), false, {});
    // No frame runs between Unlock and the state check, so the change has to happen inside the
    // call.
    box->Unlock();
    EXPECT_EQ(box->CurrentState(), 1);
    Tap(*box);
    EXPECT_EQ(clicks, 1);
    // An egg already unlocked leaves a closed box closed.
    EggGiftBox* other = MakeBox({50.0f, 0.0f, 0.0f}, {50.0f, 0.0f, 0.0f});
    other->Init(*rewards->rewardsData.Find(BabyTypes::alien), false, {});
    // Saved after Init and before Unlock, so Unlock must look at the current record and not at
    // what Init was given.
    PlayerDataManager::Instance().SetEggRewardAnimalUnlocked(BabyTypes::alien);
    other->Unlock();
    EXPECT_EQ(other->CurrentState(), 0);
}

}  // namespace
