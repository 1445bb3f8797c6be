/*
 * Plays through the real garden scene: panels and their overlay, the seed and tool bubbles,
 * dragging, background effects and the baby that walks past. The first fixture loads the scene and
 * finds the UI objects; the second builds on it by planting a carrot through the same taps a
 * player would make, and leaves the plant ready for tools. Tests send pointer events directly to
 * components, step 0.1 s frames for animations, and then compare on-screen state with the saved
 * data. The last test needs no scene and reads the tool data alone.
 */
#include <gtest/gtest.h>

#include "engine/core/SceneManager.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/skeleton/AnimationState.h"
#include "engine/skeleton/SkeletonComponent.h"
#include "engine/ui/Text.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerEventData.h"
#include "game/framework/gardening/BackgroundOverlay.h"
#include "game/framework/hints/HintManager.h"
#include "game/framework/prefabs/FrameworkPrefabs.h"
#include "game/framework/AnimalDataManager.h"
#include "game/gardening/background/BackgroundInputHandler.h"
#include "game/gardening/background/GardeningBackgroundBaby.h"
#include "game/gardening/scene/GardeningManager.h"
#include "game/gardening/scene/GardeningScene.h"
#include "game/gardening/seeds/GardeningSeedItem.h"
#include "game/gardening/seeds/SeedShopBubble.h"
#include "game/gardening/tools/ToolShopBubble.h"
#include "game/framework/PlayerDataManager.h"
#include "game/gardening/ui/GardeningUIManager.h"
#include "game/gardening/ui/InventoryPanel.h"
#include "tests/game/gardening/GardenFixture.h"

namespace {

using namespace garden_test;
using Gardening::Seeds::GardeningSeedItem;
namespace Seeds = Gardening::Seeds;
using Gardening::UI::GardeningUIPanelType;

// The whole garden scene as the game builds it.
class GardenSceneTest : public GardenTest {
protected:
    void SetUp() override {
        GardenTest::SetUp();
        // Prefabs and the scene builder are registered before LoadScene, which needs both. The
        // frame after it lets the new objects start before they are looked up.
        RegisterFrameworkPrefabs();
        engine::SceneManager::RegisterScene("Gardening", BuildGardening);
        engine::SceneManager::LoadScene("Gardening");
        Frame();
        ui = engine::FindObjectOfType<Gardening::UI::GardeningUIManager>();
        // The bubble starts hidden, so the search has to include inactive objects.
        bubble = engine::FindObjectOfType<Gardening::Seeds::SeedShopBubble>(true);
        ASSERT_NE(ui, nullptr);
        ASSERT_NE(bubble, nullptr);
    }
    template <class T>
    T* Named(const char* name) {
        engine::GameObject* go = engine::GameObject::Find(name);
        return go != nullptr ? go->GetComponent<T>() : nullptr;
    }
    float OverlayAlpha() { return Named<engine::ui::Image>("Overlay")->GetColor().a; }

    Gardening::UI::GardeningUIManager* ui = nullptr;
    Gardening::Seeds::SeedShopBubble* bubble = nullptr;
};

TEST_F(GardenSceneTest, OpeningTheSeedBubbleOverTheShelfKeepsTheOverlayUntilTheBubbleCloses) {
    ui->ShowPanel(GardeningUIPanelType::InventoryPanel);
    Frames(5);
    EXPECT_EQ(ui->CurrentShowingPanelType(), GardeningUIPanelType::InventoryPanel);
    // The dimmed value is remembered instead of a fixed number, so the test compares the overlay
    // with itself and doesn't depend on how dark the design makes it.
    const float dimmed = OverlayAlpha();
    EXPECT_GT(dimmed, 0.0f);

    auto* hole = Named<Gardening::Plants::GardeningHole>("GardeningHole_1");
    ASSERT_NE(hole, nullptr);
    Tap(*hole);
    // No frame runs between the tap and these checks: the shelf closes and the bubble opens within
    // the tap itself.
    EXPECT_TRUE(ui->Inventory()->IsHidden());
    EXPECT_FALSE(bubble->IsHidden());
    EXPECT_EQ(ui->CurrentShowingPanelType(), GardeningUIPanelType::SeedShopPanel);
    Frames(5);
    // Had the shelf's closing started a fade-out, 0.5 s would have been enough to finish it, as
    // the fade takes 0.45 s. An unchanged alpha shows that the overlay was handed over to the
    // bubble.
    EXPECT_FLOAT_EQ(OverlayAlpha(), dimmed);

    ui->CloseActiveUI();
    EXPECT_TRUE(bubble->IsHidden());
    EXPECT_FALSE(ui->IsPanelOpened());
    Frames(2);
    EXPECT_GT(OverlayAlpha(), 0.0f);  // fading over 0.45 s
    Frames(3);
    EXPECT_FLOAT_EQ(OverlayAlpha(), 0.0f);
    EXPECT_TRUE(hole->IsInteractive());  // nothing was planted: the hole takes taps again
}

TEST_F(GardenSceneTest, AShelfFruitAboveTheTierIsLockedAndStillOpensTheRecipeBook) {
    // The amount is changed before the shelf opens, so this covers what the shelf shows on
    // opening, not a live update.
    GardeningDataManager::ChangePlantAmount(GardeningPlantType::carrot, 4);
    ui->ShowPanel(GardeningUIPanelType::InventoryPanel);
    auto* carrot = Named<Gardening::UI::GardeningPlantPanelItem>("ShelfItem_carrot");
    auto* grapes = Named<Gardening::UI::GardeningPlantPanelItem>("ShelfItem_grapes");
    ASSERT_NE(carrot, nullptr);
    ASSERT_NE(grapes, nullptr);
    EXPECT_TRUE(carrot->IsUnlocked());
    EXPECT_EQ(carrot->amountText->GetText(), "x4");
    EXPECT_FALSE(grapes->IsUnlocked());
    EXPECT_TRUE(grapes->disableImage->ActiveSelf());
    EXPECT_FALSE(grapes->amountText->GetGameObject().ActiveSelf());
    // The lock changes the look of the item but not its button, so the tap still leads to the
    // recipes and closes the shelf.
    Tap(*grapes->button);
    EXPECT_EQ(ui->CurrentShowingPanelType(), GardeningUIPanelType::RecipePanel);
    EXPECT_TRUE(ui->Inventory()->IsHidden());
}

TEST_F(GardenSceneTest, ABubbleOverAHoleAtTheScreensEdgeStaysOnScreen) {
    engine::GameObject* edge = engine::GameObject::Create("EdgeTarget");
    // Chosen so close to the right edge that a bubble centred on x = 5.5 would stick out.
    edge->GetTransform().SetPosition({5.5f, -2.0f, 0.0f});
    bubble->ShowPanelOnTransform(&edge->GetTransform());
    Frames(5);
    const float halfWidth = bubble->bubbleWidth * 0.5f;
    const float rightEdge = engine::Camera::Main()->ScreenToWorldPoint({static_cast<float>(engine::Screen::Width()), 0, 0}).x;
    // The bubble is pushed left until its right side meets the screen edge, so its centre lies
    // half a width inside. Vertically it isn't clamped here: it sits 1.5 above the target, -2.0 +
    // 1.5 = -0.5.
    EXPECT_NEAR(bubble->GetTransform().Position().x, rightEdge - halfWidth, 0.01f);
    EXPECT_NEAR(bubble->GetTransform().Position().y, -0.5f, 0.01f);
    // The bubble no longer sits over its target, so the pin shifts towards it, but not past its
    // own limit. The y of pinBoundariesLocal is the upper bound for the pin's local x.
    EXPECT_LE(bubble->pin->LocalPosition().x, bubble->pinBoundariesLocal.y + 0.001f);
}

TEST_F(GardenSceneTest, AnOpenBubbleHintsAtTheFirstBagNeverPlantedAfterItsCooldown) {
    Tap(*Named<Gardening::Plants::GardeningHole>("GardeningHole_0"));
    Frames(5);
    ASSERT_EQ(bubble->HintTarget(), &engine::GameObject::Find("Seed_carrot")->GetTransform());
    EXPECT_FALSE(bubble->IsHintActive());
    // Seconds times 10 gives frames of 0.1 s. The cast drops a fraction and the extra frame makes
    // up for it: 3.25 s would become 32 + 1 frames, or 3.3 s.
    Frames(static_cast<int>(bubble->hintCooldownSeconds * 10) + 1);
    EXPECT_TRUE(bubble->IsHintActive());
    // The bubble's own flag and the shared hint manager are checked together, both on showing and
    // on hiding, so that neither can be left behind by the other.
    EXPECT_TRUE(HintManager::Instance()->IsShowingHint());
    Frames(static_cast<int>(bubble->hintShowingDurationSeconds * 10) + 1);
    EXPECT_FALSE(bubble->IsHintActive());
    EXPECT_FALSE(HintManager::Instance()->IsShowingHint());

    // Once the carrot was planted the other bags on show are out of stock: no hint target.
    Tap(*Named<Seeds::GardeningSeedItemObject>("Seed_carrot"));
    Tap(*Named<Gardening::Plants::GardeningHole>("GardeningHole_1"));
    Frames(5);
    EXPECT_EQ(bubble->HintTarget(), nullptr);
}

TEST_F(GardenSceneTest, ADroppedSeedPlantsInTheFirstFreeHoleItOverlapsOrGoesBack) {
    Tap(*Named<Gardening::Plants::GardeningHole>("GardeningHole_0"));
    Frames(5);
    auto* carrot = Named<GardeningSeedItem>("Seed_carrot");
    ASSERT_NE(carrot, nullptr);

    // A finger over a world point.
    auto finger = [](const engine::Vector3& world) {
        engine::ui::PointerEventData e;
        const engine::Vector3 screen = engine::Camera::Main()->WorldToScreenPoint(world);
        e.position = {screen.x, screen.y};
        return e;
    };
    // Released over the sky: back to its place in the tray.
    engine::ui::PointerEventData sky = finger({0.0f, 7.0f, 0.0f});
    carrot->OnDragStart(&sky);
    ASSERT_TRUE(carrot->IsBeingDragged());
    carrot->OnDrag(&sky);
    carrot->OnDragEnd(&sky);
    // The seed glides back, so its place is compared after 0.5 s and with a small tolerance.
    Frames(5);
    EXPECT_LT(engine::Vector3::Distance(carrot->GetTransform().LocalPosition(), carrot->StartPosition()), 1e-4f);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(GardeningDataManager::LoadGardeningSpot(i).type, GardeningPlantType::none);
    }

    // Released over the second hole: planted there, not in the hole the bubble points at.
    const engine::Vector3 second = engine::GameObject::Find("GardeningHole_1")->GetTransform().Position();
    engine::ui::PointerEventData overHole = finger(second);
    carrot->OnDragStart(&overHole);
    carrot->OnDrag(&overHole);
    carrot->OnDragEnd(&overHole);
    // The save is checked without stepping a frame, so planting has to be recorded by the time
    // OnDragEnd returns. Spot 0 stays empty although the bubble was opened from it.
    EXPECT_EQ(GardeningDataManager::LoadGardeningSpot(1).type, GardeningPlantType::carrot);
    EXPECT_EQ(GardeningDataManager::LoadGardeningSpot(0).type, GardeningPlantType::none);
    EXPECT_EQ(Stored("SeedPlanted_carrot"), "1");
}

TEST_F(GardenSceneTest, TheEleventhPressWithinOneEffectReusesTheOldest) {
    auto* ground = Named<Gardening::Background::BackgroundInputHandler>("GardenGround");
    ASSERT_NE(ground, nullptr);
    engine::ui::PointerEventData press;
    // All ten presses fall in one frame, so no effect can run out in between and the limit is
    // really reached.
    for (int i = 0; i < 10; ++i) ground->OnPointerDown(press);
    EXPECT_EQ(ground->ActiveEffects(), 10);
    engine::ParticleSystem* oldest = ground->Active().front();
    ground->OnPointerDown(press);
    EXPECT_EQ(ground->ActiveEffects(), 10);
    // The pool counts 10 while 10 are active, so it includes the effects in use. The eleventh
    // press creates nothing: the front effect moves to the back and the order 0 to 9 becomes 1 to
    // 9, then 0.
    EXPECT_EQ(ground->PooledEffects(), 10);
    EXPECT_EQ(ground->Active().back(), oldest);

    // One effect is released per effect duration.
    Frames(7);
    EXPECT_EQ(ground->ActiveEffects(), 9);
}

TEST_F(GardenSceneTest, TheWalkerShowsAnyKindWithoutAdultsAndOnlyTheAdultsKindsWithThem) {
    using Gardening::Background::GardeningBackgroundBaby;
    auto* walker = engine::FindObjectOfType<GardeningBackgroundBaby>();
    ASSERT_NE(walker, nullptr);
    // With no animals saved yet, the walker falls back to the complete list.
    EXPECT_EQ(walker->AvailableBabyTypes().size(), EnumValues<BabyTypes>().size() - 1);  // every kind but None
    EXPECT_TRUE(walker->IsWalking());

    AnimalData farmer;
    farmer.Type = BabyTypes::farmer;
    farmer.LifeType = BabyLifeTypes::Adult;
    AnimalDataManager::Instance().AddNewAnimalData(BabyTypes::farmer, farmer);
    AnimalData egg;
    egg.Type = BabyTypes::pirate;
    egg.LifeType = BabyLifeTypes::Egg;
    // The egg is the counterexample: a saved pirate that isn't an adult must not add its kind.
    AnimalDataManager::Instance().AddNewAnimalData(BabyTypes::pirate, egg);
    // Asked of the static function, which works from the animal data as it is now, so the walker
    // already on screen doesn't have to be rebuilt.
    EXPECT_EQ(GardeningBackgroundBaby::KindsToShow(), std::vector<BabyTypes>{BabyTypes::farmer});
}

TEST_F(GardenSceneTest, AWindowTapAtTheWalkerStopsItForOneIdle) {
    using Gardening::Background::GardeningBackgroundBaby;
    auto* walker = engine::FindObjectOfType<GardeningBackgroundBaby>();
    auto* window = Named<Gardening::Background::BackgroundInputHandler>("GardenWindow");
    ASSERT_NE(walker, nullptr);
    ASSERT_NE(window, nullptr);
    Frames(20);
    ASSERT_TRUE(walker->IsWalking());
    engine::ui::PointerEventData e;
    // The tap lands half a unit beside the walker, so being near is enough. The event is sent by
    // hand because Tap would use one without a world position.
    e.pointerCurrentRaycast.worldPosition = walker->GetTransform().Position() + engine::Vector3(0.5f, 0.0f, 0.0f);
    window->OnPointerDown(e);
    window->OnPointerUp(e);
    window->OnPointerClick(e);
    EXPECT_TRUE(walker->IsIdling());
    const engine::Vector3 stoppedAt = walker->GetTransform().Position();
    // A few frames must pass without movement, as a walker that was only flagged as idle would
    // drift away from the stored point.
    Frames(3);
    EXPECT_EQ(walker->GetTransform().Position(), stoppedAt);
    Frames(60);  // the idle ends and it walks on
    EXPECT_FALSE(walker->IsIdling());
    EXPECT_NE(walker->GetTransform().Position(), stoppedAt);
}

}  // namespace

namespace {

using Gardening::Tools::GardeningToolItem;
using Gardening::Tools::GardeningToolItemObject;
using Gardening::Tools::ToolShopBubble;

// The garden with a carrot growing in the first spot and the tool bubble at hand.
class GardenToolsTest : public GardenSceneTest {
protected:
    // Planting goes through the real taps so that the plant, the saved spot and the UI agree. The
    // 5 frames let the seed bubble open and the 30 frames let it close and the planting finish
    // before the plant is looked up.
    void SetUp() override {
        GardenSceneTest::SetUp();
        tools = engine::FindObjectOfType<ToolShopBubble>(true);
        ASSERT_NE(tools, nullptr);
        Tap(*Named<Gardening::Plants::GardeningHole>("GardeningHole_0"));
        Frames(5);
        Tap(*Named<Seeds::GardeningSeedItemObject>("Seed_carrot"));
        Frames(30);
        plant = Named<Gardening::Plants::GardeningPlant>("GardeningPlant_0");
        ASSERT_NE(plant, nullptr);
    }
    void TapPlant() {
        Tap(*plant);
        // Half a second for the tool bubble to open, if this plant opens one.
        Frames(5);
    }
    // Taps the touch object of the tool and waits 1 s, long enough for its use and for the
    // bubble's reaction to show.
    void TapTool(const char* name) {
        auto* touch = Tool(name)->GetGameObject().GetComponent<GardeningToolItemObject>();
        ASSERT_NE(touch, nullptr);
        Tap(*touch);
        Frames(10);
    }
    // The bubble's tool of that name, found while the bubble is closed too.
    GardeningToolItem* Tool(const std::string& name) {
        for (auto& [type, item] : tools->ToolsDictionary()) {
            if (item->GetGameObject().Name() == name) return item;
        }
        ADD_FAILURE() << "no tool " << name;
        return nullptr;
    }
    // A missing object counts as not shown. Expecting false therefore also passes when the field
    // was never set, so a test should expect true for it somewhere as well.
    static bool Shown(engine::GameObject* go) { return go != nullptr && go->ActiveSelf(); }

    ToolShopBubble* tools = nullptr;
    Gardening::Plants::GardeningPlant* plant = nullptr;
};

TEST_F(GardenToolsTest, TheFirstVisitGivesThreeOfEachToolOnceAndToolsAreUsedOncePerPlant) {
    // The gift is already in the saved data before any tool has been touched: it comes with the
    // visit itself. The counts below go from 3 to 2 for each tool.
    EXPECT_EQ(Stored("Bee_gardeningTool"), "3");
    EXPECT_EQ(Stored("WateringCan_gardeningTool"), "3");

    TapPlant();
    ASSERT_FALSE(tools->IsHidden());
    EXPECT_EQ(tools->TargetPlant, plant);
    EXPECT_EQ(ui->CurrentShowingPanelType(), GardeningUIPanelType::ToolShopPanel);
    // An untouched plant: the hint points at the watering can first.
    EXPECT_EQ(tools->TryGetToolTransform(), &Tool("Tool_WateringCan")->GetTransform());

    TapTool("Tool_WateringCan");
    EXPECT_TRUE(plant->Data().isDouble);
    EXPECT_EQ(Stored("WateringCan_gardeningTool"), "2");
    EXPECT_TRUE(tools->IsHidden());  // used from the bubble: the bubble closes

    // Watered: the can shows its check mark and a tap on it uses nothing; the bee still works.
    TapPlant();
    // The bubble opens again after one tool because the plant can still take the other one.
    ASSERT_FALSE(tools->IsHidden());
    EXPECT_FALSE(Tool("Tool_WateringCan")->CanUse());
    EXPECT_TRUE(Shown(Tool("Tool_WateringCan")->checkMark));
    EXPECT_FALSE(Shown(Tool("Tool_Bee")->checkMark));
    EXPECT_EQ(tools->TryGetToolTransform(), &Tool("Tool_Bee")->GetTransform());
    TapTool("Tool_WateringCan");
    EXPECT_EQ(Stored("WateringCan_gardeningTool"), "2");
    // A refused tap leaves the bubble open, unlike a successful use, which closes it.
    EXPECT_FALSE(tools->IsHidden());
    TapTool("Tool_Bee");
    EXPECT_TRUE(plant->Data().isSpedUp);
    EXPECT_EQ(Stored("Bee_gardeningTool"), "2");
    // The saved spot must carry both effects, otherwise they would be lost when the garden is
    // loaded again.
    EXPECT_EQ(GardeningDataManager::LoadGardeningSpot(0).isDouble, true);
    EXPECT_EQ(GardeningDataManager::LoadGardeningSpot(0).isSpedUp, true);

    // Closing the bubble clears the check marks for the next plant.
    EXPECT_TRUE(Tool("Tool_WateringCan")->CanUse());

    // Both tools received: a tap on the still growing plant opens no bubble.
    ASSERT_LT(plant->Progress(), Gardening::GardeningManager::PLANT_GROWTH_TOOLS_SHOW_THRESHOLD);
    TapPlant();
    EXPECT_TRUE(tools->IsHidden());

    // A second visit gives nothing more.
    engine::SceneManager::LoadScene("Gardening");
    Frame();
    // After the reload only stored values are read, since the fixture's pointers were taken from
    // the first load. Counts of 2 rather than 3 show that used tools aren't topped up.
    EXPECT_EQ(Stored("Bee_gardeningTool"), "2");
    EXPECT_EQ(Stored("WateringCan_gardeningTool"), "2");
}

TEST_F(GardenToolsTest, AToolOutOfStockIsBoughtWithCoinsAndNeverGoesNegative) {
    GardeningToolItem* bee = Tool("Tool_Bee");
    ASSERT_NE(bee, nullptr);
    // Taking away exactly the current amount brings the stock to 0 whatever the gift was, and the
    // locked state follows from that.
    bee->AddAmountSilent(-bee->Amount());
    ASSERT_TRUE(bee->IsLocked());
    int bought = 0;
    bee->OnToolBought.Subscribe([&](GardeningToolItem&) { ++bought; });
    TapPlant();
    EXPECT_TRUE(Shown(bee->coinsBuyButton));
    EXPECT_FALSE(Shown(bee->checkMark));

    // One coin short: the tap must leave stock and purchase count alone, with no partial or
    // negative result.
    PlayerDataManager::Instance().SetCoins(bee->Data()->Price() - 1);
    TapTool("Tool_Bee");
    EXPECT_EQ(bee->Amount(), 0);
    EXPECT_EQ(bought, 0);
    // Without the coins the locked bee is not hinted; the can is.
    EXPECT_EQ(tools->TryGetAvailableToolByType(Gardening::Tools::ToolType::Bee), nullptr);

    // Five coins over the price, so the remainder of 5 proves that the price was taken exactly
    // once.
    PlayerDataManager::Instance().SetCoins(bee->Data()->Price() + 5);
    TapTool("Tool_Bee");
    EXPECT_EQ(bee->Amount(), bee->Data()->AmountGiven());
    // The saved amount is compared with the one in memory, so a purchase that was not stored would
    // show up here.
    EXPECT_EQ(Stored("Bee_gardeningTool"), std::to_string(bee->Data()->AmountGiven()));
    EXPECT_EQ(PlayerDataManager::Instance().Coins(), 5);
    EXPECT_EQ(bought, 1);
    EXPECT_FALSE(plant->Data().isSpedUp);  // buying does not use it
    EXPECT_FALSE(Shown(bee->coinsBuyButton));
}

TEST_F(GardenToolsTest, ADroppedToolGoesToTheFirstPlantInSpotOrderThatTakesItOrBack) {
    // A second carrot, moved under the first one, so one drop point covers both plants.
    Tap(*Named<Gardening::Plants::GardeningHole>("GardeningHole_1"));
    Frames(5);
    Tap(*Named<Seeds::GardeningSeedItemObject>("Seed_carrot"));
    Frames(30);
    auto* second = Named<Gardening::Plants::GardeningPlant>("GardeningPlant_1");
    ASSERT_NE(second, nullptr);
    TapPlant();
    TapTool("Tool_WateringCan");  // the first carrot is watered from the bubble
    ASSERT_EQ(Stored("WateringCan_gardeningTool"), "2");
    // The saved spots keep their indices; just the second plant's object moves. Spot order is then
    // the one thing that decides which of the two is asked first.
    second->GetTransform().SetPosition(plant->GetTransform().Position());

    // The bubble is opened from the second plant, although the drop point is what picks the
    // receiver.
    Tap(*second);
    Frames(5);
    GardeningToolItem* can = Tool("Tool_WateringCan");
    // Performs a full drag of the can from start to release at one world point, then waits 1 s for
    // it to be used or to return to the tray.
    auto drop = [&](const engine::Vector3& at) {
        engine::ui::PointerEventData finger;
        const engine::Vector3 screen = engine::Camera::Main()->WorldToScreenPoint(at);
        finger.position = {screen.x, screen.y};
        can->OnDragStart(&finger);
        ASSERT_TRUE(can->IsBeingDragged());
        EXPECT_FALSE(Shown(can->glowSprite));  // the glow stays in the tray
        can->OnDrag(&finger);
        can->OnDragEnd(&finger);
        Frames(10);
    };

    // In the tray each tool rests on its glow and its skeleton loops its own animation.
    for (const auto& [name, animation] : {std::pair{"Tool_WateringCan", "rock looping"}, std::pair{"Tool_Bee", "hover looping"}}) {
        GardeningToolItem* tool = Tool(name);
        EXPECT_TRUE(Shown(tool->glowSprite)) << name;
        ASSERT_TRUE(tool->spineObj != nullptr && tool->spineObj->IsValid()) << name;
        auto entry = tool->spineObj->GetAnimationState()->GetCurrent(0);
        // Name and loop flag are joined into one string so that a mismatch prints both. If no
        // animation is playing, the string is empty and the check fails without touching a null
        // entry.
        EXPECT_EQ(entry ? entry->GetAnimation()->Name() + (entry->Loop() ? " looping" : "") : std::string(), animation);
    }
    drop({0.0f, 7.0f, 0.0f});  // the sky: back to the tray, nothing used
    EXPECT_TRUE(Shown(can->glowSprite));
    EXPECT_EQ(Stored("WateringCan_gardeningTool"), "2");
    EXPECT_FALSE(second->Data().isDouble);
    // Back in the tray means attached to its manager again, not merely drawn in the right place.
    EXPECT_EQ(can->GetTransform().Parent(), &can->Manager()->GetTransform());

    // The first plant refuses (already watered); the second one under the tool takes it.
    const engine::Vector3 overBoth = plant->collider->GetBounds().center;
    // Without this overlap a drop that reaches no second plant would look the same as a refusal.
    ASSERT_TRUE(second->Overlaps(overBoth));
    drop(overBoth);
    EXPECT_TRUE(second->Data().isDouble);
    // Spot 0 is asked first and refuses because it is doubled, then spot 1 accepts. One drop costs
    // one can, 2 - 1 = 1, and the refusal costs nothing.
    EXPECT_EQ(Stored("WateringCan_gardeningTool"), "1");
    EXPECT_TRUE(GardeningDataManager::LoadGardeningSpot(1).isDouble);

    // Both refuse now: the tool is not consumed.
    tools->EnableTools();
    drop(overBoth);
    EXPECT_EQ(Stored("WateringCan_gardeningTool"), "1");
}

// A plain test without the garden fixture, as reading the tool list needs no scene. The sizes are
// asserted before any element is indexed.
TEST(GardeningToolDataTest, TheGamesToolsReadAndABadEntryIsSkipped) {
    const auto& tools = Gardening::Tools::GardeningToolData::Default();
    ASSERT_EQ(tools.size(), 2u);
    EXPECT_EQ(tools[0].toolType, Gardening::Tools::ToolType::Bee);
    EXPECT_EQ(tools[1].toolType, Gardening::Tools::ToolType::WateringCan);
    // Each tool is its own picture and leaves a trail while dragged.
    ASSERT_NE(tools[0].toolSprite.drawing, nullptr);
    EXPECT_NE(tools[0].toolSprite.drawing, tools[1].toolSprite.drawing);
    for (const auto& tool : tools) {
        ASSERT_TRUE(tool.moveParticlesTemplate.has_value());
        EXPECT_NE(tool.moveParticlesTemplate->look.drawing, nullptr);
    }

    // The unknown name "Scythe" and the bare number 7 are both dropped without spoiling the rest
    // of the list. The third entry gives its type as the number 1, which is accepted as
    // WateringCan, so one tool with a price of 12 remains.
    const auto list = Gardening::Tools::GardeningToolData::ListFromJson(nlohmann::json::parse(
        R"({"tools": [{"toolType": "Scythe"}, 7, {"toolType": 1, "lockType": "Coins", "price": 12}]})"));
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0].toolType, Gardening::Tools::ToolType::WateringCan);
    EXPECT_EQ(list[0].Price(), 12);
}

}  // namespace
