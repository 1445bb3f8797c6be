// The kitchen in a small room: its camera target, a visit with its menu, paging, the
// foods' locks and servings, walk-ins, the special foods, missing food data, the area
// around the counter, and the ingredient pot on its own.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "engine/core/Prefabs.h"
#include "engine/resources/Resources.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/skeleton/Animation.h"
#include "engine/skeleton/AnimationState.h"
#include "engine/skeleton/SkeletonComponent.h"
#include "game/framework/pooling/ParticlesController.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/framework/PlayerDataManager.h"
#include "game/framework/SavedDataHelper.h"
#include "game/framework/TempDataManager.h"
#include "engine/physics2d/BoxCollider2D.h"
#include "game/toys/kitchen/KitchenAreaTrigger.h"
#include "game/toys/kitchen/KitchenPotManager.h"
#include "game/toys/kitchen/KitchenPrefabs.h"
#include "game/toys/kitchen/KitchenToyUiManager.h"
#include "game/toys/kitchen/ToyKitchen.h"
#include "sdk/ads/AdServices.h"
#include "sdk/core/SavedData.h"
#include "tests/game/world/SavedDataScope.h"
#include "tests/game/world/ToyRoomFixture.h"

namespace {

using Wrenfield::SavedData;

// Plays visits to the kitchen in a test room and checks the menu, the food locks, the doors and
// pot, and the area round the counter; a second fixture tests the ingredient pot without a
// kitchen. A visit seats a creature with EquipToy, runs frames until the menu shows, and ends with
// OnDoneClick and more frames, because leaving is animated too. Area tests either hand colliders
// straight to the trigger methods or let the physics world find them. Foods are built by hand
// where prices, tiers or page counts matter. Coins, saved servings and the special-food flag live
// outside the kitchen object, so tests set the ones they depend on.
KitchenFoodTypeData Food(std::string name, KitchenFoodType type, KitchenFoodTier tier, int price = 0, bool ad = false) {
    KitchenFoodTypeData food;
    food.name = std::move(name);
    food.type = type;
    food.tier = tier;
    food.price = price;
    food.lockedWithAd = ad;
    food.mindBubbleSprite = "bubble";
    return food;
}

class KitchenTest : public toy_room::ToyRoomTest {
protected:
    void SetUp() override {
        ToyRoomTest::SetUp();
        Wrenfield::AdServices::ResetForTests();
        // The flag sits in a singleton and one test clears it, so it is set again here; otherwise
        // the result of a test would depend on which ran before it.
        TempDataManager::instance().ShowSpecialKitchenItems = true;
    }
    ToyKitchen* AddKitchen() {
        engine::GameObject* object =
            engine::Prefabs::Instantiate(KITCHEN_PREFAB, engine::Vector3{4.0f, 0.0f, 0.0f}, engine::Quaternion::Identity());
        auto* kitchen = object->GetComponent<ToyKitchen>();
        kitchen->Init();
        return kitchen;
    }
    // A creature jumped in and landed, the menu shown.
    AnimalBehaviour* Visit(ToyKitchen& kitchen) {
        AnimalBehaviour* creature = AddCreature({1.0f, 0.0f, 0.0f});
        EXPECT_TRUE(kitchen.EquipToy(creature, false, true));
        // The jump and the menu's appearance take time, so a caller that looks straight after
        // EquipToy would find neither done. Tests that watch the menu slide in can't use Visit, as
        // these 1.5 seconds may run past it.
        Frames(static_cast<int>(1.5 / ROOM_FRAME));
        return creature;
    }
    KitchenFoodItem* MenuItem(KitchenToyUiManager& menu, const std::string& name) {
        // Both pages are searched because a food may be on the strip in view or on the spare one.
        // Inactive buttons are passed over, so a food counts as found when its button can be seen.
        // The result is null if no such button exists.
        for (KitchenFoodPage* page : {menu.mainPage.Get(), menu.aditionalPage.Get()}) {
            for (const auto& button : page->foodButtons) {
                if (button && button->FoodData.name == name && button->GetGameObject().ActiveSelf()) return button.Get();
            }
        }
        return nullptr;
    }

    testing_support::SavedDataScope saved;
};

TEST_F(KitchenTest, TheZoomedCameraIsRaisedOnNarrowScreensAndItsSizeStaysInBounds) {
    struct Case {
        float aspect, raise;
    };
    for (const Case c : {Case{1.33f, 0.6f}, Case{1.555f, 0.5f}, Case{1.78f, 0.0f}, Case{2.17f, 0.0f}}) {
        EXPECT_NEAR(ToyKitchen::CameraRaise(c.aspect), c.raise, 1e-3f) << c.aspect;
    }
    // The bounds are tested at aspects on both sides of 2.0; the single check below pins the exact
    // size, where 2.9 comes back unchanged at aspect 2.0.
    for (const float aspect : {1.0f, 1.33f, 2.0f, 3.0f}) {
        const float size = ToyKitchen::ZoomSize(2.9f, aspect);
        EXPECT_GE(size, 2.45f);
        EXPECT_LE(size, 3.3f);
    }
    EXPECT_NEAR(ToyKitchen::ZoomSize(2.9f, 2.0f), 2.9f, 1e-5f);
}

TEST_F(KitchenTest, AVisitShowsEightFoodsAPageAndBothSpecialFoodsTheFirstTimeInARun) {
    ToyKitchen* kitchen = AddKitchen();
    AnimalBehaviour* creature = Visit(*kitchen);
    EXPECT_EQ(kitchen->state, ToyState::Equipped);
    // The default passed is false, so a true result means the visit itself wrote the key.
    EXPECT_TRUE(SavedDataHelper::GetBool("KitchenClaimed", false));
    KitchenToyUiManager& menu = *kitchen->ui;
    ASSERT_TRUE(kitchen->foods);
    EXPECT_EQ(kitchen->foods->Foods().size(), 30u);
    // Thirty foods at eight a page make three full pages and one of six, so four.
    EXPECT_EQ(menu.maxPages, 4);
    EXPECT_EQ(menu.ShownFoods().size(), 8u);
    EXPECT_TRUE(menu.canvasObject->ActiveSelf());
    // Both flags can be relied on here because SetUp turned ShowSpecialKitchenItems on; without it
    // they would be left to chance.
    EXPECT_TRUE(kitchen->showOvenItem);
    EXPECT_TRUE(kitchen->showCabinetItem);
    EXPECT_NE(kitchen->wantedFood, nullptr);  // asked for a food on landing

    kitchen->OnDoneClick();
    Frames(static_cast<int>(2.0 / ROOM_FRAME));
    EXPECT_EQ(kitchen->state, ToyState::Empty);
    EXPECT_NEAR(creature->GetTransform().Position().z, ToyKitchen::DISEMBARK_Z, 1e-4f);

    // A later visit of the same run: each special food with its chance only.
    TempDataManager::instance().ShowSpecialKitchenItems = false;
    int both = 0;
    // The choice is drawn anew on each call. Both foods together must stay under 60 of 200 draws,
    // or 30 %; if the flag still forced them, the count would be 200.
    for (int i = 0; i < 200; ++i) {
        kitchen->SetSpecialItemVisibility();
        both += kitchen->showOvenItem && kitchen->showCabinetItem;
    }
    EXPECT_LT(both, 60);
}

TEST_F(KitchenTest, PagesWrapBothWaysAndEveryFoodIsOnSomePage) {
    ToyKitchen* kitchen = AddKitchen();
    Visit(*kitchen);
    KitchenToyUiManager& menu = *kitchen->ui;
    std::vector<KitchenFoodTypeData> sixteen;
    // Sixteen foods fill exactly two pages, and their names differ so that the set below can count
    // them.
    for (int i = 0; i < 16; ++i) sixteen.push_back(Food("F" + std::to_string(i), KitchenFoodType::Burger, KitchenFoodTier::Basic));
    menu.SetFoodTypesData(sixteen);
    EXPECT_EQ(menu.maxPages, 2);
    std::set<std::string> seen;
    for (const std::string& name : menu.ShownFoods()) seen.insert(name);
    menu.OnPreviousClick();  // from the first page to the last
    EXPECT_EQ(menu.currentPageIndex, 1);
    menu.OnNextClick();  // ignored while the strips move
    EXPECT_EQ(menu.currentPageIndex, 1);
    // Clicks count again once the strips have stopped, so the turn has to finish before the next
    // OnNextClick. The set reaches 16 only if the two pages of eight share no food.
    Frames(static_cast<int>(0.6 / ROOM_FRAME));
    for (const std::string& name : menu.ShownFoods()) seen.insert(name);
    EXPECT_EQ(seen.size(), 16u);
    menu.OnNextClick();  // from the last page to the first
    EXPECT_EQ(menu.currentPageIndex, 0);
}

// The strip slides in from the spare's place and the arrows pop in after it; while the
// strips turn a page the arrows take no touches; hiding the menu slides the strip back out
// and shrinks the arrows at once.
TEST_F(KitchenTest, TheMenusStripScrollsInAndOutAndItsArrowsPopAfterIt) {
    ToyKitchen* kitchen = AddKitchen();
    KitchenToyUiManager& menu = *kitchen->ui;
    AnimalBehaviour* creature = AddCreature({1.0f, 0.0f, 0.0f});
    ASSERT_TRUE(kitchen->EquipToy(creature, false, true));
    auto stripX = [&menu] { return engine::ui::RectOf(menu.MainPage()->GetGameObject()).AnchoredPosition().x; };
    auto arrow = [](const engine::Ref<engine::ui::Button>& button) { return button->GetTransform().LocalScale().x; };
    // If both places were the same, the position checks below would pass without the strip ever
    // moving.
    ASSERT_NE(menu.initialMainPos.x, menu.initialAditionalPos.x);
    // Stops at the very frame the canvas turns on, so that the slide can be seen from its start.
    // The limit of 3 seconds keeps a menu that never shows from hanging the test.
    for (int i = 0; i < static_cast<int>(3.0 / ROOM_FRAME) && !menu.canvasObject->ActiveSelf(); ++i) Frame();
    ASSERT_TRUE(menu.canvasObject->ActiveSelf());
    Frame();
    EXPECT_NE(stripX(), menu.initialMainPos.x);  // on its way in
    EXPECT_LT(arrow(menu.btnPrevFood), 0.01f);
    Frames(static_cast<int>(1.3 / ROOM_FRAME));
    EXPECT_FLOAT_EQ(stripX(), menu.initialMainPos.x);
    EXPECT_FLOAT_EQ(arrow(menu.btnPrevFood), 1.0f);
    EXPECT_FLOAT_EQ(arrow(menu.btnNextFood), 1.0f);

    menu.OnNextClick();
    // The arrows stay visible during a turn but stop taking touches, which keeps a second tap from
    // starting another turn on moving strips.
    EXPECT_FALSE(menu.nextButtonRaycastImage->RaycastTarget());
    EXPECT_FALSE(menu.prevButtonRaycasImage->RaycastTarget());
    Frames(static_cast<int>(0.6 / ROOM_FRAME));
    EXPECT_TRUE(menu.nextButtonRaycastImage->RaycastTarget());

    menu.Active(false);
    // The two waits split the way out: after 0.35 seconds the arrows are gone while the canvas is
    // still on, and after 0.75 in all the canvas is off as well. Switching it off earlier would
    // cut the strip's slide short.
    Frames(static_cast<int>(0.35 / ROOM_FRAME));
    EXPECT_LT(arrow(menu.btnNextFood), 0.01f);
    EXPECT_TRUE(menu.canvasObject->ActiveSelf());  // the strip still leaving
    Frames(static_cast<int>(0.4 / ROOM_FRAME));
    EXPECT_FALSE(menu.canvasObject->ActiveSelf());
    // The strip rests at the spare's place, which is where the next slide in begins.
    EXPECT_FLOAT_EQ(stripX(), menu.initialAditionalPos.x);
}

TEST_F(KitchenTest, ABoughtServingIsSavedUntilItIsFedAndFreeFoodsAreNeverWritten) {
    ToyKitchen* kitchen = AddKitchen();
    Visit(*kitchen);
    KitchenToyUiManager& menu = *kitchen->ui;
    menu.SetFoodTypesData({Food("Pizza", KitchenFoodType::Pizza, KitchenFoodTier::Special, 5),
                           Food("Corn", KitchenFoodType::Corn, KitchenFoodTier::Basic),
                           Food("Jello", KitchenFoodType::Jello, KitchenFoodTier::Average, 3, true)});
    KitchenFoodItem* pizza = MenuItem(menu, "Pizza");
    KitchenFoodItem* corn = MenuItem(menu, "Corn");
    KitchenFoodItem* jello = MenuItem(menu, "Jello");
    ASSERT_TRUE(pizza && corn && jello);
    // This is the key under which the bought serving appears in the saved JSON further down.
    EXPECT_EQ(pizza->saveKey, "Pizza2");
    EXPECT_FALSE(pizza->CanGiveToAnimal);
    EXPECT_TRUE(corn->CanGiveToAnimal);
    // Rewarded ads are unavailable: the ad-locked jello sells for its coins.
    EXPECT_FALSE(jello->IsLockedWithAd);
    EXPECT_FALSE(jello->CanGiveToAnimal);
    EXPECT_TRUE(jello->coinsLock->ActiveSelf());

    // Four coins are one short of the price of 5. A refused purchase must leave both the lock and
    // the coins as they were.
    PlayerDataManager::Instance().SetCoins(4);
    pizza->TryToBuyWithCoins();
    EXPECT_FALSE(pizza->CanGiveToAnimal);
    EXPECT_EQ(PlayerDataManager::Instance().Coins(), 4);
    PlayerDataManager::Instance().SetCoins(12);
    pizza->TryToBuyWithCoins();
    EXPECT_TRUE(pizza->CanGiveToAnimal);
    // 12 - 5 = 7: the price is taken once, together with the unlock.
    EXPECT_EQ(PlayerDataManager::Instance().Coins(), 7);
    EXPECT_EQ(SavedData::GetJSON("UnlockedKitchenFood"), "{\"Pizza2\":true}");

    // A new visit finds the unused serving; feeding it locks the food again.
    menu.SetFoodTypesData({Food("Pizza", KitchenFoodType::Pizza, KitchenFoodTier::Special, 5)});
    pizza = MenuItem(menu, "Pizza");
    EXPECT_TRUE(pizza->CanGiveToAnimal);
    pizza->UpdateLocks();
    // The entry is set to false and stays in the saved object; it isn't erased.
    EXPECT_EQ(SavedData::GetJSON("UnlockedKitchenFood"), "{\"Pizza2\":false}");
    corn->UpdateLocks();
    // Corn costs nothing and has no lock to remember, so its key must not turn up even after
    // UpdateLocks.
    EXPECT_EQ(SavedData::GetJSON("UnlockedKitchenFood").find("Corn"), std::string::npos);
}

TEST_F(KitchenTest, OnlyTheWantedFoodOfTheSameTierCountsAsWanted) {
    ToyKitchen* kitchen = AddKitchen();
    const KitchenFoodTypeData wanted = Food("Pizza", KitchenFoodType::Pizza, KitchenFoodTier::Average);
    // The kitchen keeps a bare pointer to this local. It is set back to null at the end of the
    // test, because the kitchen outlives the local and would be left pointing at a dead object.
    kitchen->wantedFood = &wanted;
    // The names differ, \"P\" against \"Pizza\", and the food still counts: type and tier decide,
    // not the name.
    EXPECT_TRUE(kitchen->CanQueueCorrectFoodReaction(Food("P", KitchenFoodType::Pizza, KitchenFoodTier::Average)));
    EXPECT_FALSE(kitchen->CanQueueCorrectFoodReaction(Food("P", KitchenFoodType::Pizza, KitchenFoodTier::Special)));
    EXPECT_FALSE(kitchen->CanQueueCorrectFoodReaction(Food("T", KitchenFoodType::Taco, KitchenFoodTier::Average)));
    kitchen->wantedFood = nullptr;
}

TEST_F(KitchenTest, ACreatureWalkingInTurnsHungryAndFurtherWalkInsAreIgnoredForTwelveSeconds) {
    ToyKitchen* kitchen = AddKitchen();
    AnimalBehaviour* walker = AddCreature({4.0f, 0.0f, 0.0f});
    kitchen->OnTriggerEnter(*walker->sphereCollider);
    EXPECT_EQ(walker->State(), AnimalState::Hungry);
    EXPECT_EQ(kitchen->state, ToyState::Empty);
    // Walk-ins are ignored by switching the toy's collider off, and the kitchen stays Empty
    // meanwhile: turning hungry isn't a visit.
    EXPECT_FALSE(kitchen->toyCollider->Enabled());
    // A creature still standing here when the collider comes back could set it off again, and the
    // check after 12.5 seconds would then fail.
    walker->GetTransform().SetPosition({-10.0f, 0.0f, 0.0f});  // walked on
    // The checks at 11.5 and 12.5 seconds enclose the twelve-second pause without relying on the
    // exact frame.
    Frames(static_cast<int>(11.5 / ROOM_FRAME));
    EXPECT_FALSE(kitchen->toyCollider->Enabled());
    Frames(static_cast<int>(1.0 / ROOM_FRAME));
    EXPECT_TRUE(kitchen->toyCollider->Enabled());
    AnimalBehaviour* eater = AddCreature({-12.0f, 0.0f, 0.0f}, AnimalState::Eating);
    kitchen->OnTriggerEnter(*eater->sphereCollider);
    // The collider is on again by now, so it is the creature's own state that spares it: one that
    // is eating isn't made hungry.
    EXPECT_EQ(eater->State(), AnimalState::Eating);
}

TEST_F(KitchenTest, WithoutFoodDataTheMenuIsEmptyNothingIsAskedAndDoneStillEndsTheVisit) {
    ToyKitchen* kitchen = AddKitchen();
    // Changed after Init and still in force, because the foods are loaded later than that. The
    // wrong path must be set before the visit.
    kitchen->foodPath = "Food/NoSuchFoods";
    Visit(*kitchen);
    EXPECT_TRUE(log.ContainsFragment(engine::LogType::Error, "no food data"));
    EXPECT_TRUE(kitchen->ui->ShownFoods().empty());
    EXPECT_EQ(kitchen->wantedFood, nullptr);
    kitchen->OnDoneClick();
    Frames(static_cast<int>(2.0 / ROOM_FRAME));
    EXPECT_EQ(kitchen->state, ToyState::Empty);
}

TEST_F(KitchenTest, WithOneSpecialFoodTheCabinetsStaysHidden) {
    ToyKitchen* kitchen = AddKitchen();
    KitchenToyUiManager& menu = *kitchen->ui;
    menu.SetSpecialFoodData({Food("Gold", KitchenFoodType::Pizza, KitchenFoodTier::Special)});
    // Special foods are handed out in order, the oven first. With one food the cabinet's item is
    // left with empty data, and its empty name marks that it has nothing to show.
    EXPECT_EQ(menu.specialItemOven->FoodData.name, "Gold");
    EXPECT_TRUE(menu.specialItemCabinet->FoodData.name.empty());
    // Asked to show with no delay, the item still stays off; the three frames give a wrongly
    // started one time to appear.
    menu.ShowCabinetItem(0.0f);
    Frames(3);
    EXPECT_FALSE(menu.specialItemCabinet->GetGameObject().ActiveSelf());
}

// --- the ingredient pot ----------------------------------------------------------------------

// An adult with the touch collider that the area switches off and on.
AnimalBehaviour* WithTouchCollider(AnimalBehaviour* creature) {
    // Kept apart from sphereCollider, which the tests pass to the area: the area can switch this
    // one off without losing the collider it knows the creature by.
    creature->collideableCollider = creature->GetGameObject().AddComponent<engine::BoxCollider2D>();
    return creature;
}

engine::Collider2D& BabyCollider(engine::Vector3 at) {
    auto* object = engine::GameObject::Create("Baby");
    // The object has no AnimalBehaviour, so the tag is all that tells the area it is a baby.
    object->SetTag(KitchenAreaTrigger::ANIMAL_BABY_OBJECT_TAG);
    object->GetTransform().SetPosition(at);
    return *object->AddComponent<engine::BoxCollider2D>();
}

TEST_F(KitchenTest, AnAdultInTheAreaLosesItsTouchColliderUntilItLeavesAndIsListedOnce) {
    ToyKitchen* kitchen = AddKitchen();
    KitchenAreaTrigger& area = *kitchen->kitchenArea;
    // Starts asleep so that being sent roaming shows as a change of state.
    AnimalBehaviour* walker = WithTouchCollider(AddCreature({-10.0f, 0.0f, 0.0f}, AnimalState::Sleeping));
    AnimalBehaviour* seated = WithTouchCollider(AddCreature({-12.0f, 0.0f, 0.0f}, AnimalState::InToy));
    area.OnTriggerEnter(*walker->sphereCollider);
    // The same creature enters twice, so three calls must leave two entries. A double entry would
    // also survive the single exit below.
    area.OnTriggerEnter(*walker->sphereCollider);
    area.OnTriggerEnter(*seated->sphereCollider);
    ASSERT_EQ(area.animalsInArea.size(), 2u);
    EXPECT_FALSE(walker->collideableCollider->Enabled());
    EXPECT_FALSE(seated->collideableCollider->Enabled());
    EXPECT_NE(walker->State(), AnimalState::Sleeping);  // sent roaming
    EXPECT_EQ(seated->State(), AnimalState::InToy);  // a creature in a toy is left where it is
    EXPECT_FALSE(area.hasBabyAnimalsInArea);

    area.OnTriggerExit(*walker->sphereCollider);
    EXPECT_TRUE(walker->collideableCollider->Enabled());
    ASSERT_EQ(area.animalsInArea.size(), 1u);
    EXPECT_EQ(area.animalsInArea[0].Get(), seated);
}

TEST_F(KitchenTest, TheAreaSeesAdultsAndBabiesThroughThePhysicsWorldOnlyWhileACreatureIsIn) {
    ToyKitchen* kitchen = AddKitchen();  // at x 4
    KitchenAreaTrigger& area = *kitchen->kitchenArea;
    AnimalBehaviour* near = WithTouchCollider(AddCreature({4.5f, 0.5f, 0.0f}, AnimalState::Sleeping));
    AnimalBehaviour* far = WithTouchCollider(AddCreature({-8.0f, 0.5f, 0.0f}, AnimalState::Sleeping));
    BabyCollider({3.0f, 0.5f, 0.0f});
    // Gives the physics world time to report the contacts, so an empty list means they were
    // ignored and not merely late.
    Frames(5);
    // Nobody in the kitchen: a creature standing at the counter can still be picked up.
    EXPECT_TRUE(area.animalsInArea.empty());
    EXPECT_TRUE(near->collideableCollider->Enabled());
    EXPECT_FALSE(area.hasBabyAnimalsInArea);

    Visit(*kitchen);  // the area has slid to the front of the counter
    // The visitor stands in the area as well, so the test looks for particular creatures and
    // doesn't count the list.
    const auto listed = [&](AnimalBehaviour* creature) {
        return std::find(area.animalsInArea.begin(), area.animalsInArea.end(), engine::Ref<AnimalBehaviour>(creature)) !=
               area.animalsInArea.end();
    };
    EXPECT_TRUE(listed(near));
    EXPECT_FALSE(listed(far));
    EXPECT_TRUE(far->collideableCollider->Enabled());
    EXPECT_TRUE(area.hasBabyAnimalsInArea);

    kitchen->OnDoneClick();
    Frames(static_cast<int>(3.0 / ROOM_FRAME));
    EXPECT_FLOAT_EQ(area.GetTransform().LocalPosition().z, kitchen->initialActivityColliderZ);
    // With the trigger off and the area back at its first depth, bystanders are left alone until
    // the next visit.
    EXPECT_FALSE(kitchen->activityTrigger->Enabled());
    EXPECT_TRUE(near->collideableCollider->Enabled());
}

// The animation on one of the kitchen's tracks.
std::string KitchenPlaying(ToyKitchen& kitchen, KitchenAnimationTracks track) {
    auto entry = kitchen.animationController->skeletonAnimation->GetAnimationState()->GetCurrent(static_cast<int>(track));
    return entry && !entry->IsEmptyAnimation() ? entry->GetAnimation()->Name() : "<none>";
}

TEST_F(KitchenTest, TheDoorsAndThePotMoveOnTheirOwnTracksAndThePotSteams) {
    ToyKitchen* kitchen = AddKitchen();
    Visit(*kitchen);
    EXPECT_EQ(KitchenPlaying(*kitchen, KitchenAnimationTracks::Base), "equip");
    kitchen->ToggleOven();
    kitchen->ToggleCabinetRight();
    EXPECT_EQ(KitchenPlaying(*kitchen, KitchenAnimationTracks::Oven), "openOven");
    EXPECT_EQ(KitchenPlaying(*kitchen, KitchenAnimationTracks::CabinetRight), "openRightCabinet");
    // The left cabinet wasn't touched, so its silent track shows that opening one door doesn't
    // start another.
    EXPECT_EQ(KitchenPlaying(*kitchen, KitchenAnimationTracks::CabinetLeft), "<none>");
    // With its collider off, the door can't be tapped again halfway through its movement.
    EXPECT_FALSE(kitchen->oven.partCollider->Enabled());  // while the door moves
    Frames(static_cast<int>(0.8 / ROOM_FRAME));
    EXPECT_TRUE(kitchen->oven.IsOpen);
    EXPECT_TRUE(kitchen->ui->SpecialItemOven()->GetGameObject().ActiveSelf());  // the first visit's special food

    // The first tap lifts the lid with a puff of steam; the next cooks, and the steam comes
    // again as the creature laughs at 90 % of the cooking.
    kitchen->StartPotCooking();
    EXPECT_EQ(KitchenPlaying(*kitchen, KitchenAnimationTracks::Pot), "lidOpen");
    EXPECT_TRUE(kitchen->steamParticles->IsPlaying());
    // Lets the first puff run out. If it were still playing, the later checks couldn't tell it
    // from the puff that comes with the laugh.
    Frames(static_cast<int>(3.0 / ROOM_FRAME));
    EXPECT_FALSE(kitchen->steamParticles->IsPlaying());
    kitchen->StartPotCooking();
    EXPECT_EQ(KitchenPlaying(*kitchen, KitchenAnimationTracks::Pot), "potCooking");
    // The cooking animation runs twice. If it lasted 2 seconds, cooking would take 4, the laugh
    // would come at 3.6, and the checks would fall at 3.2 and 3.8, that is at 80 % and 95 %.
    const float cooking = 2.0f * kitchen->animationController->Length(kitchen->animationController->potCookingAnim);
    Frames(static_cast<int>(0.8f * cooking / ROOM_FRAME));
    EXPECT_FALSE(kitchen->steamParticles->IsPlaying());
    Frames(static_cast<int>(0.15f * cooking / ROOM_FRAME));
    EXPECT_TRUE(kitchen->steamParticles->IsPlaying());

    // Leaving closes the open doors and puts the lid back.
    kitchen->OnDoneClick();
    Frames(static_cast<int>(0.7 / ROOM_FRAME));
    EXPECT_EQ(KitchenPlaying(*kitchen, KitchenAnimationTracks::Oven), "closeOven");
    EXPECT_EQ(KitchenPlaying(*kitchen, KitchenAnimationTracks::CabinetRight), "closeRightCabinet");
    EXPECT_FALSE(kitchen->oven.IsOpen);
    Frames(static_cast<int>(1.5 / ROOM_FRAME));  // after the cooking queued before it
    EXPECT_EQ(KitchenPlaying(*kitchen, KitchenAnimationTracks::Pot), "lidClose");
}

TEST_F(KitchenTest, EatingThrowsCrumbsInTheFoodsTwoColoursAndTheWantedFoodBringsHearts) {
    ToyKitchen* kitchen = AddKitchen();
    Visit(*kitchen);
    ASSERT_NE(kitchen->wantedFood, nullptr);
    // Copied, because EatSequence sets the kitchen's pointer to null and the food is needed again
    // for the second meal.
    const KitchenFoodTypeData wanted = *kitchen->wantedFood;
    const engine::Color main = engine::Color::FromHtml("#C98A4B").value();
    const engine::Color secondary = engine::Color::FromHtml("#2E7D32").value();
    kitchen->EatSequence(main, secondary, wanted);
    const auto& crumbs = kitchen->foodParticles->Particles();
    // One particle system for each colour, the main one first.
    ASSERT_EQ(crumbs.size(), 2u);
    EXPECT_EQ(crumbs[0]->Main().startColor.min, main);
    EXPECT_EQ(crumbs[1]->Main().startColor.min, secondary);
    EXPECT_TRUE(kitchen->foodParticles->IsAnyPlaying());
    EXPECT_EQ(kitchen->wantedFood, nullptr);
    EXPECT_FALSE(kitchen->heartParticles->IsPlaying());
    // The hearts come when the creature has licked its lips (the cleaning after eating).
    bool hearts = false;
    // Looks at every frame and stops at the first heart: the burst is short and could be over by a
    // fixed later time.
    for (int i = 0; i < static_cast<int>(8.0 / ROOM_FRAME) && !hearts; ++i) {
        Frames(1);
        hearts = kitchen->heartParticles->IsPlaying();
    }
    EXPECT_TRUE(hearts);
    // A food picked up next stops the crumbs.
    kitchen->EatSequence(main, secondary, wanted);
    // Crumbs are started anew by the second meal, so it is the pick-up that stops them and not
    // their running out.
    kitchen->OnFoodPickUp();
    EXPECT_FALSE(kitchen->foodParticles->IsAnyPlaying());
}

TEST_F(KitchenTest, LeavingWithABabyInTheAreaWalksTheAdultsOffToTheRightEnd) {
    struct Case {
        bool baby;
        engine::Vector3 first, second, third;
    };
    // No room runs: the right end without its extension is 7. The seated second keeps its
    // place, and the third is still spaced by its place in the list.
    const engine::Vector3 a{3.0f, 0.2f, 0.4f}, b{4.0f, 0.2f, 0.6f}, c{5.0f, 0.2f, 0.8f};
    // With a baby present an adult goes to x = 6.0 - 1.4 * place, keeping its own z: the first
    // stands at 6.0 and the third at 6.0 - 2.8 = 3.2. The spot at 4.6 stays free, since the seated
    // second is counted but not moved. Without a baby nobody moves.
    for (const Case& test : {Case{true, {6.0f, 3.0f, 0.4f}, b, {3.2f, 3.0f, 0.8f}}, Case{false, a, b, c}}) {
        SCOPED_TRACE(test.baby ? "with a baby" : "without a baby");
        ToyKitchen* kitchen = AddKitchen();
        KitchenAreaTrigger& area = *kitchen->kitchenArea;
        AnimalBehaviour* first = WithTouchCollider(AddCreature(a, AnimalState::Sleeping));
        AnimalBehaviour* second = WithTouchCollider(AddCreature(b, AnimalState::InToy));
        AnimalBehaviour* third = WithTouchCollider(AddCreature(c, AnimalState::Sleeping));
        // The order of entry is the order in the list, and so decides who gets which place.
        for (AnimalBehaviour* creature : {first, second, third}) area.OnTriggerEnter(*creature->sphereCollider);
        // The baby is far from the kitchen and is announced by hand, so the flag comes from this
        // call and not from a physics contact.
        if (test.baby) area.OnTriggerEnter2D(BabyCollider({-20.0f, 0.0f, 0.0f}));
        // Entering the area woke these two. Put back to sleep, they show by their state whether
        // TryMoveAnimalsOutOfArea sent them off. The second must stay InToy, or it would be moved
        // like the others.
        for (AnimalBehaviour* creature : {first, third}) creature->SetState(AnimalState::Sleeping);

        area.TryMoveAnimalsOutOfArea();
        EXPECT_EQ(first->GetTransform().Position(), test.first);
        EXPECT_EQ(second->GetTransform().Position(), test.second);
        EXPECT_EQ(third->GetTransform().Position(), test.third);
        EXPECT_EQ(first->State() != AnimalState::Sleeping, test.baby);  // walked off, or left asleep

        // Must come after the move: it empties the list and clears the baby flag, and with those
        // gone nobody would be walked off.
        area.TryEnableDisabledColliders();
        for (AnimalBehaviour* creature : {first, second, third}) EXPECT_TRUE(creature->collideableCollider->Enabled());
        EXPECT_TRUE(area.animalsInArea.empty());
        EXPECT_FALSE(area.hasBabyAnimalsInArea);
        // Destroyed at once and not at the end of the frame, so the second case starts without
        // creatures or a kitchen left over from the first.
        for (AnimalBehaviour* creature : {first, second, third}) engine::Object::DestroyImmediate(&creature->GetGameObject());
        engine::Object::DestroyImmediate(&kitchen->GetGameObject());
    }
}

TEST_F(KitchenTest, AVisitEndsByClearingTheArea) {
    ToyKitchen* kitchen = AddKitchen();
    KitchenAreaTrigger& area = *kitchen->kitchenArea;
    AnimalBehaviour* bystander = WithTouchCollider(AddCreature({-20.0f, 0.0f, 0.0f}, AnimalState::Sleeping));
    Visit(*kitchen);
    // Entered by hand once the visit is under way, as the bystander is too far off for the physics
    // world to report it.
    area.OnTriggerEnter(*bystander->sphereCollider);
    area.OnTriggerEnter2D(BabyCollider({-30.0f, 0.0f, 0.0f}));
    bystander->SetState(AnimalState::Sleeping);
    // The visitor itself stands in the area too, in its toy: it keeps its place and its spot.
    const auto listed = std::find(area.animalsInArea.begin(), area.animalsInArea.end(), engine::Ref<AnimalBehaviour>(bystander));
    ASSERT_NE(listed, area.animalsInArea.end());
    // The place isn't fixed, as it depends on who was listed before. Behind the visitor alone it
    // is 1, and the expected x is 6.0 - 1.4 = 4.6.
    const float place = static_cast<float>(listed - area.animalsInArea.begin());
    kitchen->OnDoneClick();
    // Read before any frame runs: the bystander roams from here on and its x would no longer be
    // exact.
    EXPECT_FLOAT_EQ(bystander->GetTransform().Position().x, 6.0f - 1.4f * place);
    EXPECT_NE(bystander->State(), AnimalState::Sleeping);
    Frames(static_cast<int>(3.0 / ROOM_FRAME));
    EXPECT_EQ(kitchen->state, ToyState::Empty);
    EXPECT_TRUE(area.animalsInArea.empty());
    EXPECT_TRUE(bystander->collideableCollider->Enabled());
}

// Builds a bare pot with just the parts it works with, so that dropping and stacking can be tested
// without a kitchen or a visit. The room supplies the frames in which ingredients fall.
class KitchenPotTest : public toy_room::ToyRoomTest {
protected:
    KitchenPotManager* MakePot() {
        auto* object = engine::GameObject::Create("Pot");
        object->GetTransform().SetPosition({2.0f, 1.0f, 0.0f});
        // Inactive while it is put together, so that the pot first becomes active with its splash,
        // container and amount already set.
        object->SetActive(false);
        auto* pot = object->AddComponent<KitchenPotManager>();
        auto* splash = engine::GameObject::Create("Splash", &object->GetTransform());
        splash->GetTransform().SetLocalPosition({0.0f, -0.5f, 0.0f});
        pot->splashParticles = splash->AddComponent<IngredientSplashParticlesController>();
        pot->ingredientsContainer = &engine::GameObject::Create("Food", &object->GetTransform())->GetTransform();
        pot->potIngredientsAmount = 3;
        object->SetActive(true);
        return pot;
    }
    static std::shared_ptr<IngredientData> Ingredient(FoodIngredientType type, float thickness) {
        auto ingredient = std::make_shared<IngredientData>();
        ingredient->type = type;
        ingredient->visualThickness = thickness;
        ingredient->name = std::string(EnumName(type));
        return ingredient;
    }
};

TEST_F(KitchenPotTest, IngredientsFallSplashAndTheThirdFillsThePot) {
    KitchenPotManager* pot = MakePot();
    // The splash sits at world y 1.0 - 0.5 = 0.5, and the fall ends 0.1 below it.
    EXPECT_NEAR(pot->fallEndY, 0.4f, 1e-5f);
    int filled = 0;
    pot->OnPotFilled += [&filled] { ++filled; };
    for (int i = 0; i < 3; ++i) pot->DropToPot(Ingredient(FoodIngredientType::Fill, 0.1f));
    // No frame has run since the drops, so the pot counts ingredients as they are dropped, not as
    // they land. A count of exactly 1 also means the event came neither early nor twice.
    EXPECT_EQ(filled, 1);
    EXPECT_EQ(pot->fallingIngredients.size(), 3u);
    // The cast cuts off a part of a frame; two more frames make up for it and let the last landing
    // be handled.
    Frames(static_cast<int>(pot->ingredientDropTime / ROOM_FRAME) + 2);
    EXPECT_EQ(pot->splashParticles->played, 3);
    EXPECT_TRUE(pot->fallingIngredients.empty());
    // Landed renderers move from the falling list to the pool, where later drops can use them
    // again. None may be lost or listed twice.
    EXPECT_EQ(pot->ingredientsPool.size(), 3u);
}

TEST_F(KitchenPotTest, TheDishStacksBottomFirstBaseSecondAndTopLast) {
    KitchenPotManager* pot = MakePot();
    // Given in the wrong order on purpose, so the heights come out right only if the pot sorts by
    // type.
    pot->usedIngredients = {Ingredient(FoodIngredientType::Top, 0.1f), Ingredient(FoodIngredientType::Fill, 0.2f),
                            Ingredient(FoodIngredientType::Base, 0.3f), Ingredient(FoodIngredientType::Bottom, 0.4f)};
    pot->MakeFoodFromIngredients();
    // The ingredients are used up once the dish is made, though their renderers stay in
    // fallingIngredients until Clear.
    EXPECT_TRUE(pot->IsEmpty());
    std::vector<float> heights;
    for (engine::SpriteRenderer* renderer : pot->fallingIngredients) heights.push_back(renderer->GetTransform().LocalPosition().y);
    // Bottom 0.4 at 0; Base 0.3 at 0.4 + 0.3; Fill 0.2 at 1.0 + 0.2; Top 0.1 at 1.4 + 0.1.
    ASSERT_EQ(heights.size(), 4u);
    // The bottom piece lies at 0 and raises the height by its thickness once. Every later piece
    // raises it before and again after it is placed: Base goes to 0.4 + 0.3 = 0.7 and leaves 1.0
    // for Fill.
    EXPECT_NEAR(heights[0], 0.0f, 1e-5f);
    EXPECT_NEAR(heights[1], 0.7f, 1e-5f);
    EXPECT_NEAR(heights[2], 1.2f, 1e-5f);
    EXPECT_NEAR(heights[3], 1.5f, 1e-5f);
    pot->Clear();
    // Without this reset the next dish would start on top of the old height.
    EXPECT_EQ(pot->currentHeight, 0.0f);
    EXPECT_TRUE(pot->fallingIngredients.empty());
}

}  // namespace
