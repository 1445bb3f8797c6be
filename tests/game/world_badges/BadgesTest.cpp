/*
 * Follows the badges that mark new things, from being queued to being shown and cleared.
 * `NotificationInitializer` decides which keys to add, `NotificationDataManager` keeps them in one
 * saved set for each type, and the views look a key up to show its mark and remove it on a click.
 * The key strings are the link between the two ends, so the tests compare the saved JSON in full.
 * The saved data lives in a memory store, which lets a test also play a restart.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "game/framework/AnimalDataManager.h"
#include "game/framework/PlayerDataManager.h"
#include "game/world/badges/BadgeViews.h"
#include "game/world/badges/NewItemNotification.h"
#include "game/world/badges/NotificationController.h"
#include "game/world/badges/NotificationDataManager.h"
#include "game/world/badges/NotificationInitializer.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/LogLines.h"
#include "tests/support/MinigameFakes.h"

namespace {

class BadgesTest : public testing_support::EngineTest {
protected:
    static NotificationDataManager& Badges() { return NotificationDataManager::Instance(); }
    // The ids start from 1 on every call, so an adult added by a second call repeats an id. It
    // still counts as one more adult, because its kind is new.
    static void AddAdults(std::vector<BabyTypes> kinds) {
        int id = 1;
        for (BabyTypes kind : kinds) AnimalDataManager::Instance().AddNewAnimalData(kind, AnimalData(id++, kind, BabyLifeTypes::Adult));
    }
    // Sets up two clothing categories: Hats with number 4, which also holds tiaras, and Tops with
    // number 7. The number, not the name, ends up in the keys of the runtime badges. The release
    // is taken by value, so the caller's copy can be queued again.
    NotificationInitializer* MakeInitializer(NotificationData release) {
        auto* initializer = engine::GameObject::Create("NotificationInitializer")->AddComponent<NotificationInitializer>();
        initializer->activeNotifications = std::move(release);
        initializer->clothTypeDataHolder = {{"Hats", 4, {ClothType::Hat, ClothType::Tiara}, ""},
                                            {"Tops", 7, {ClothType::Shirt}, ""}};
        return initializer;
    }

    // A new fixture is built for each test, so no saved badge passes from one test to the next.
    testing_support::MemoryStore store;
};

TEST_F(BadgesTest, ThePendingSetsAreSavedAsObjectsOfZerosAndSurviveARestart) {
    Badges().AddPendingNotification("ShopAnimal_dragon", NotificationType::Misc);
    // Adding a key twice leaves one entry, as the saved text below shows.
    Badges().AddPendingNotification("ShopAnimal_dragon", NotificationType::Misc);
    Badges().AddPendingNotification("Mask_3", NotificationType::Masks);
    EXPECT_EQ(store.Json("Notifications_Misc"), R"({"ShopAnimal_dragon":0})");
    EXPECT_EQ(store.Json("Notifications_Masks"), R"({"Mask_3":0})");
    EXPECT_TRUE(Badges().PendingNotificationExists("ShopAnimal_dragon", NotificationType::Misc));
    // The same key under another type is not found: the sets are separate.
    EXPECT_FALSE(Badges().PendingNotificationExists("ShopAnimal_dragon", NotificationType::Clothes));
    EXPECT_FALSE(Badges().PendingNotificationExists("", NotificationType::Misc));

    store.Quit();
    EXPECT_TRUE(Badges().PendingNotificationExists("ShopAnimal_dragon", NotificationType::Misc));
    Badges().ClearNotification("ShopAnimal_dragon", NotificationType::Misc);
    // Clearing a key that was not added is harmless. The emptied set is saved as {}, which differs
    // from the "<absent>" of a set that was not written at all.
    Badges().ClearNotification("never_added", NotificationType::Misc);
    EXPECT_EQ(store.Json("Notifications_Misc"), "{}");
}

TEST_F(BadgesTest, AStoredNegativeValueIsSetBackToZeroAndATypeOutsideTheThreeChangesNothing) {
    Wrenfield::SavedData::SetJSON("Notifications_Clothes", R"({"Wardrobe":-4})");
    // The text is stored first and the manager reset after it, so that the next use loads the -4.
    // Adding the key again then writes 0 over it.
    NotificationDataManager::ResetForTests();
    Badges().AddPendingNotification("Wardrobe", NotificationType::Clothes);
    EXPECT_EQ(store.Json("Notifications_Clothes"), R"({"Wardrobe":0})");

    testing_support::LogLines log;
    const auto outside = static_cast<NotificationType>(7);
    Badges().AddPendingNotification("Wardrobe", outside);
    Badges().ClearNotification("Wardrobe", outside);
    EXPECT_FALSE(Badges().PendingNotificationExists("Wardrobe", outside));
    // One error for each of the three calls above: add, clear and exists. The collection lookup
    // comes after this count and is not part of it.
    EXPECT_EQ(log.errors.size(), 3u);
    EXPECT_EQ(Badges().GetCollectionFromType(outside), nullptr);
    EXPECT_EQ(store.Json("Notifications_Clothes"), R"({"Wardrobe":0})");
}

TEST_F(BadgesTest, AFreshInstallQueuesNothingAndStoresTheFlag) {
    NotificationData release;
    release.newBibblesAdded = true;
    release.shopAnimalNotifications = {BabyTypes::dragon};
    // With 1 as its argument the run counts as a fresh install: the release has badges, but none
    // is queued. The flag is stored all the same.
    MakeInitializer(release)->RunAtStart(1);
    EXPECT_EQ(store.Text("Notifications_initialized_0"), "1");
    EXPECT_EQ(store.Json("Notifications_Misc"), "<absent>");
}

TEST_F(BadgesTest, AnUpdateQueuesTheReleasesBadgesOnce) {
    NotificationData release;
    release.shopAnimalNotifications = {BabyTypes::dragon, BabyTypes::fox};
    // The fox is already owned, if only as an egg, so it gets no shop badge and the dragon alone
    // is queued.
    AnimalDataManager::Instance().AddNewAnimalData(BabyTypes::fox, AnimalData(1, BabyTypes::fox, BabyLifeTypes::Egg));
    NotificationInitializer* initializer = MakeInitializer(release);
    initializer->RunAtStart(5);
    EXPECT_EQ(store.Json("Notifications_Misc"), R"({"ShopAnimal_dragon":0})");
    EXPECT_EQ(store.Text("Notifications_initialized_0"), "1");

    Badges().ClearNotification("ShopAnimal_dragon", NotificationType::Misc);
    // The badge was cleared just before, so it would show up again if the release were queued a
    // second time. The stored flag prevents that.
    initializer->RunAtStart(6);
    EXPECT_EQ(store.Json("Notifications_Misc"), "{}");
}

TEST_F(BadgesTest, EachSectionOfTheQueueHasItsCondition) {
    NotificationData release;
    release.newBibblesAdded = true;
    release.gamesPanelNotifications = {GamesList::Runner, GamesList::Merge};
    release.maskNotifications = {3};
    release.maskStickerNotifications = {12};
    release.dressupCategoryNotifications = {"Hats"};
    release.dressupNotifications = {"cap_red"};
    release.dressupSetNotifications = {"pirate_set"};
    // A game gets its own badge if it has been played: Merge has one below, while Runner, which
    // has not been played, adds none.
    PlayerDataManager::Instance().SetIsMinigamePlayed(GamesList::Merge);

    // Two adults, no postcard played: games and the shop button only.
    AddAdults({BabyTypes::strawberry, BabyTypes::scientist});
    NotificationInitializer* initializer = MakeInitializer(release);
    initializer->QueueNotifications(release);
    EXPECT_EQ(store.Json("Notifications_Misc"), R"({"AnimalShopButton":0,"GamesPanelButton":0,"GamesPanel_Merge":0})");
    EXPECT_EQ(store.Json("Notifications_Clothes"), "<absent>");
    EXPECT_EQ(store.Json("Notifications_Masks"), "<absent>");

    // The third adult and the played postcard arrive together, and the same release now queues its
    // clothes and masks too.
    AddAdults({BabyTypes::pirate});
    PlayerDataManager::Instance().SetIsMinigamePlayed(GamesList::Postcard);
    initializer->QueueNotifications(release);
    // A category key joins the name directly, as in ClothesTypesHats, while item and set keys have
    // an underscore before the name. Wardrobe is added along with them.
    EXPECT_EQ(store.Json("Notifications_Clothes"),
              R"({"ClothesItems_cap_red":0,"ClothesSets_pirate_set":0,"ClothesTypesHats":0,"Wardrobe":0})");
    EXPECT_EQ(store.Json("Notifications_Masks"), R"({"MaskSticker_12":0,"Mask_3":0})");
}

TEST_F(BadgesTest, RuntimeClothesBadgesNeedThreeAdultsAndNameTheirCategoryButton) {
    NotificationInitializer* initializer = MakeInitializer({});
    AddAdults({BabyTypes::strawberry, BabyTypes::scientist});
    initializer->QueueRuntimeClothesNotification("tiara_gold", ClothType::Tiara);
    EXPECT_EQ(store.Json("Notifications_Clothes"), "<absent>");

    AddAdults({BabyTypes::pirate});
    initializer->QueueRuntimeClothesNotification("tiara_gold", ClothType::Tiara);
    // A tiara belongs to the Hats category, whose number is 4, hence the ending _4.
    EXPECT_EQ(store.Json("Notifications_Clothes"),
              R"({"ClothesItems_tiara_gold":0,"ClothesTypesRegularDressup_4":0,"Wardrobe":0})");
    // A type no button shows counts as button 0.
    initializer->QueueRuntimeClothesNotification("shoe_blue", ClothType::Shoes);
    EXPECT_TRUE(Badges().PendingNotificationExists("ClothesTypesRegularDressup_0", NotificationType::Clothes));
}

TEST_F(BadgesTest, AButtonShowsItsPendingBadgeUntilItIsClicked) {
    Badges().AddPendingNotification("AnimalShopButton", NotificationType::Misc);
    engine::GameObject* go = engine::ui::CreateUiObject("ShopButton");
    auto* button = go->AddComponent<engine::ui::Button>();
    NotificationButton* view = BadgeViews::AddButtonBadge(*button, "AnimalShopButton", NotificationType::Misc);
    // Without animation the badge shows and hides at once, so this test needs no frames.
    view->notification->animate = false;
    view->OnEnable();
    EXPECT_TRUE(view->notification->IsShown());
    // The click does two things: it hides the mark and takes the key out of the saved set, so the
    // badge does not return on the next look.
    button->onClick();
    EXPECT_FALSE(view->notification->IsShown());
    EXPECT_EQ(store.Json("Notifications_Misc"), "{}");
    // A badge whose key is not pending stays hidden; an extra condition can hold it back too.
    Badges().AddPendingNotification("Wardrobe", NotificationType::Clothes);
    view->notification->InitNotification("Wardrobe", NotificationType::Clothes, false);
    EXPECT_FALSE(view->notification->IsShown());
    // The key was pending all along and the false passed above held the badge back. A refresh goes
    // by the pending key, so the badge now appears.
    view->notification->RefreshNotification();
    EXPECT_TRUE(view->notification->IsShown());
}

TEST_F(BadgesTest, AnAnimatedBadgePopsInThenPulsesAndShrinksAwayBeforeItHides) {
    Badges().AddPendingNotification("GamesPanelButton", NotificationType::Misc);
    engine::GameObject* go = engine::ui::CreateUiObject("GamesButton");
    NotificationController* badge = BadgeViews::AddBadge(*go);
    badge->animate = true;
    badge->InitNotification("GamesPanelButton", NotificationType::Misc);
    engine::Transform& mark = badge->contentParent->GetTransform();
    EXPECT_TRUE(badge->IsShown());
    // The badge counts as shown from the start, though its mark still has to grow from nothing.
    EXPECT_FLOAT_EQ(mark.LocalScale().x, 0.0f);
    Frames(5);  // 0.5 s
    EXPECT_NEAR(mark.LocalScale().x, 1.0f, 1e-3f);
    Frames(5);
    // The pop-in ended at scale 1 after 0.5 s. Half a second later the pulse has the mark above
    // that size, with 1.2 as its upper limit.
    EXPECT_GT(mark.LocalScale().x, 1.05f);
    EXPECT_LE(mark.LocalScale().x, 1.2f + 1e-4f);
    badge->TryRemoveNotification();
    // Removal starts with the shrinking, so the badge still counts as shown here and is hidden
    // once the animation is over, within 0.6 s.
    EXPECT_TRUE(badge->IsShown());
    Frames(6);
    EXPECT_FALSE(badge->IsShown());
}

TEST_F(BadgesTest, HidingTheNewItemPopupForGoodRemembersThePicture) {
    engine::GameObject* go = engine::ui::CreateUiObject("NewItem");
    auto* popup = go->AddComponent<NewItemNotification>();
    popup->HidePermanent();  // no picture yet: nothing stored
    popup->Show({"dragon", {}}, 180.0f, 0.0f, 40.0f, true);
    popup->HidePermanent();
    // The picture's name does double duty: it forms the saved key and also names the baby type
    // whose notification then counts as shown.
    EXPECT_EQ(store.Text("notif_dragon"), "1");
    EXPECT_TRUE(PlayerDataManager::Instance().GetBabyNotificationShown(BabyTypes::dragon));
}

}  // namespace
