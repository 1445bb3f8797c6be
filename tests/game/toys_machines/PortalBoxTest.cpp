// The portal box: the key a tap asks for and when the box hops, the coins of a full box
// without rewarded ads, and the way a lock's creature clears to the box.
#include <gtest/gtest.h>

#include "engine/core/Prefabs.h"
#include "game/framework/GiftsDataManager.h"
#include "game/world/portal/PortalBox.h"
#include "game/world/portal/PortalBoxPrefab.h"
#include "game/world/creatures/AnimalsManager.h"
#include "game/world/hub/GiftsManager.h"
#include "game/world/rooms/RoomBase.h"
#include "sdk/core/SavedData.h"
#include "tests/game/world/SavedDataScope.h"
#include "tests/game/world/ToyRoomFixture.h"
#include "tests/support/MinigameFakes.h"

namespace {

class PortalBoxTest : public toy_room::ToyRoomTest {
protected:
    PortalBox* AddBox(bool pirate, bool princess) {
        PortalBox* box = BuildPortalBoxObject();
        box->Init(pirate, princess, 30);
        rest = box->GetTransform().Position().y;
        return box;
    }
    void Tap(PortalBox& box) { box.OnTouch(nullptr); }
    // Coins waiting in gift boxes, shown or held back.
    static int GiftCoins() {
        int coins = Wrenfield::SavedData::GetInt(GiftsDataManager::AccumulatedRewardsKey, 0);
        for (const GiftData& gift : GiftsDataManager::instance().gifts()) {
            if (gift.type == static_cast<std::uint8_t>(GiftboxType::Coins)) coins += gift.coinAmount;
        }
        return coins;
    }
    float Height(const PortalBox& box) const { return box.GetTransform().Position().y - rest; }

    testing_support::SavedDataScope saved;
    float rest = 0.0f;
};

TEST_F(PortalBoxTest, ATapAsksForTheMissingKeyAndHopsOnlyAfterTheIdleAndOncePerSecond) {
    PortalBox* box = AddBox(/*pirate*/ true, /*princess*/ false);
    // The keys are told apart by their pictures (the red pirate key, the green princess key).
    std::vector<const engine::VectorDrawing*> asked;
    box->OnBoxClicked += [&asked](const engine::PlaceholderLook& key) { asked.push_back(key.drawing); };

    // The first idle plays from Init: the key is asked for, the box stays put.
    ASSERT_TRUE(box->isPlayingIdle);
    Tap(*box);
    Frame();
    EXPECT_EQ(Height(*box), 0.0f);
    Seconds(box->idleLength + 0.1);
    ASSERT_FALSE(box->isPlayingIdle);

    Tap(*box);
    Seconds(0.2);
    EXPECT_GT(Height(*box), 0.1f);
    Seconds(0.7);  // landed, but within a second of the hop
    EXPECT_NEAR(Height(*box), 0.0f, 1e-3f);
    Tap(*box);
    Seconds(0.1);
    EXPECT_NEAR(Height(*box), 0.0f, 1e-3f);

    ASSERT_EQ(asked.size(), 3u);
    for (const engine::VectorDrawing* key : asked) EXPECT_EQ(key, box->secondKeySprite.drawing);
    ASSERT_NE(box->secondKeySprite.drawing, nullptr);
    EXPECT_NE(box->firstKeySprite.drawing, box->secondKeySprite.drawing);
}

TEST_F(PortalBoxTest, AnOpenBoxFliesUpAndPaysItsCoinsOnlyWithoutRewardedAds) {
    engine::GameObject::Create("Room")->AddComponent<toy_room::PlainRoom>()->giftsManager =
        engine::GameObject::Create("Gifts")->AddComponent<GiftsManager>();
    for (bool adsOn : {true, false}) {
        SCOPED_TRACE(adsOn);
        testing_support::RewardedAdsSwitch ads(adsOn);
        const int before = GiftCoins();
        PortalBox* box = AddBox(true, true);
        int opened = 0;
        box->OnBoxOpen += [&opened] { ++opened; };
        Tap(*box);
        Tap(*box);  // ignored while it flies
        Seconds(0.7);
        EXPECT_EQ(opened, 1);
        EXPECT_NEAR(Height(*box), PortalBox::FLY_HEIGHT, 1e-3f);
        EXPECT_EQ(GiftCoins() - before, adsOn ? 0 : 30);
        engine::Object::DestroyImmediate(&box->GetGameObject());
    }
}

TEST_F(PortalBoxTest, TheLocksCreatureWalksUpOpensItAndIdleAdultsInTheWayAreMovedAside) {
    auto* animals = engine::GameObject::Create("Animals")->AddComponent<AnimalsManager>();
    PortalBox* box = AddBox(false, false);
    const engine::Vector3 lock = box->redLockParticles->GetTransform().Position();
    const float targetX = lock.x - 2.5f;
    const float targetZ = lock.z - 3.0f;
    // Six units from where it will stand: 1.5 s of walking.
    AnimalBehaviour* pirate =
        AddCreature({targetX - 6.0f, RoomBase::GetYFromZ(targetZ), targetZ}, AnimalState::Walking, BabyTypes::pirate);
    AnimalBehaviour* idle = AddCreature({targetX, 0, 0}, AnimalState::Walking);
    AnimalBehaviour* sleeper = AddCreature({targetX + 1.0f, 0, 0}, AnimalState::Sleeping, BabyTypes::fox);
    AnimalBehaviour* behind = AddCreature({targetX - 4.0f, 0, 0}, AnimalState::Walking, BabyTypes::dragon);
    for (AnimalBehaviour* creature : {pirate, idle, sleeper, behind}) animals->Animals.emplace_back(creature);

    box->UnlockLock(true, pirate);
    EXPECT_TRUE(box->isPirateUnlocked);
    EXPECT_TRUE(box->unlockSequenceInProgress);
    EXPECT_FALSE(pirate->Enabled());
    EXPECT_LT(idle->GetTransform().Position().x, targetX - 3.0f + 1e-4f);
    EXPECT_EQ(idle->State(), AnimalState::Waiting);
    EXPECT_EQ(sleeper->GetTransform().Position().x, targetX + 1.0f);
    EXPECT_EQ(behind->GetTransform().Position().x, targetX - 4.0f);
    EXPECT_FALSE(InputManager::CanInteract());

    Tap(*box);  // dropped during the walk
    Seconds(1.5 + 1.0 + box->unlockLength + 0.2);
    EXPECT_NEAR(pirate->GetTransform().Position().x, targetX, 1e-3f);
    EXPECT_FALSE(box->unlockSequenceInProgress);
    EXPECT_TRUE(pirate->Enabled());
    EXPECT_TRUE(InputManager::CanInteract());
    EXPECT_FALSE(box->trackParts[static_cast<int>(PortalBox::BoxTrack::PirateLock)]->GetGameObject().ActiveInHierarchy());
    EXPECT_TRUE(box->trackParts[static_cast<int>(PortalBox::BoxTrack::PrincessLock)]->GetGameObject().ActiveInHierarchy());
}

}  // namespace
