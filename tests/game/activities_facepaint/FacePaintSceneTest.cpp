// The face-paint scene as the game builds it (assets/data/facepaint/, the tools of
// assets/MakeUp/), in a fresh store with a recording transition, stepped at 60 frames a
// second: passes side by side, cancelling, unlocks, the panel's rows and locks, strokes and
// swipes, the first-visit bonus, leaving, and the mirror's played flag.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/skeleton/AnimationState.h"
#include "engine/tween/Tweens.h"
#include "game/activities/facepaint/MakeUpController.h"
#include "game/activities/facepaint/MakeUpScene.h"
#include "game/activities/facepaint/ToyMirror.h"
#include "game/framework/coins/CoinsBar.h"
#include "game/framework/GiftsDataManager.h"
#include "game/framework/PlayerDataManager.h"
#include "game/framework/TempDataManager.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/MinigameFakes.h"
#include "tests/support/SceneFixture.h"

namespace {

using testing_support::MemoryStore;

class FacePaintSceneTest : public testing_support::SceneTest {
protected:

    MakeUpController& Open(BabyTypes kind = BabyTypes::ladybug, bool rewardedAds = false) {
        TempDataManager::instance().SelectedAnimalForActivity = kind;
        OpenScene(RegisterMakeUpScene, "MakeUp", rewardedAds);
        Frames(2);
        controller = engine::FindObjectOfType<MakeUpController>();
        EXPECT_NE(controller, nullptr);
        return *controller;
    }
    // The panel showing the type's tools; the tool in place `index`.
    MakeUpTool& Tool(MakeUpType type, int index) {
        MakeUpPanelController& panel = *controller->makeupPanelController;
        for (MakeUpTypeButton* button : panel.makeupTypeButtons) {
            if (button->Type() == type) panel.SelectMakeupType(button->ToolDataList(), type);
        }
        return *panel.makeupTools.at(static_cast<std::size_t>(index));
    }
    // A finger takes the tool, as a drag starting on it does.
    void Take(MakeUpTool& tool) { tool.BeginDragAt({270.0f, 100.0f}); }
    std::vector<FaceDirection> ActiveSides() const {
        std::vector<FaceDirection> sides;
        for (const auto& area : controller->activeAreas) sides.push_back(area->AreaSide());
        return sides;
    }
    // Every active area covered, then two of the once-a-second checks (a check that
    // completes an area passes over the one after it, which the next check takes).
    void CoverActiveAreasAndCheck() {
        for (const auto& area : controller->activeAreas) {
            if (area->Mode() == MakeUpApplyMode::FadeIn) area->SetMaterialColor({1, 1, 1, 1});
            else area->RenderTex()->Clear(engine::Color::White());
        }
        controller->CheckActiveAreas();
        controller->CheckActiveAreas();
    }
    std::string EmotionAnimation() const {
        auto entry = controller->animal->GetAnimationState()->GetCurrent(MakeUpAnimationController::EMOTION_TRACK);
        return entry && entry->GetAnimation() ? entry->GetAnimation()->Name() : std::string();
    }
    const std::string* Worn(MakeUpType type) const { return controller->animalMakeUpsManager->CurrentItems().get(type); }

    MakeUpController* controller = nullptr;
};

TEST_F(FacePaintSceneTest, ATwoPassToolPaintsTheLeftThenTurnsForTheRightThenWearsItsMakeUp) {
    Open();
    MakeUpTool& rose = Tool(MakeUpType::Blush, 0);
    ASSERT_EQ(rose.Data()->ToolName(), "blush_rose");
    ASSERT_EQ(rose.Data()->applyIterations, 2);
    Take(rose);
    EXPECT_EQ(controller->activeTool, &rose);
    EXPECT_EQ(controller->makeUpApplyIterations, 2);
    EXPECT_EQ(ActiveSides(), std::vector<FaceDirection>{FaceDirection::Left});
    EXPECT_FALSE(controller->homeButton->GetGameObject().ActiveSelf());
    EXPECT_TRUE(controller->AreaCheckRunning());

    CoverActiveAreasAndCheck();
    EXPECT_EQ(controller->makeUpApplyIterations, 1);
    EXPECT_EQ(ActiveSides(), std::vector<FaceDirection>{FaceDirection::Right});
    EXPECT_EQ(controller->currentDir, FaceDirection::Right);
    Frames(12);
    EXPECT_EQ(EmotionAnimation(), "idleDirectional_right");

    rose.EndDrag();
    CoverActiveAreasAndCheck();
    EXPECT_EQ(controller->makeUpApplyIterations, 0);
    EXPECT_TRUE(controller->activeAreas.empty());
    ASSERT_TRUE(Worn(MakeUpType::Blush));
    EXPECT_EQ(*Worn(MakeUpType::Blush), "blush_rose");
    auto inspect = controller->animal->GetAnimationState()->GetCurrent(MakeUpAnimationController::MOVEMENT_TRACK);
    ASSERT_TRUE(inspect);
    const std::string name = inspect->GetAnimation()->Name();
    EXPECT_TRUE(name == "happy" || name == "inLove" || name == "laugh") << name;
    EXPECT_TRUE(controller->homeButton->GetGameObject().ActiveSelf());
    EXPECT_TRUE(controller->cancelButton->GetGameObject().ActiveSelf());
}

TEST_F(FacePaintSceneTest, AFrontToolPaintsTheRightAfterTheLeftWithoutTurningAndAThirdPassTheRightAgain) {
    Open();
    MakeUpTool& brush = Tool(MakeUpType::Facepaint, 0);
    auto data = std::make_shared<MakeUpToolData>(*brush.Data());
    data->applyIterations = 3;
    data->makeUpAreaDirection = FaceDirection::Left;
    data->animationFaceDirection = FaceDirection::Front;
    brush.SetData(data, 0, true);
    Take(brush);
    EXPECT_EQ(ActiveSides(), (std::vector<FaceDirection>{FaceDirection::Left, FaceDirection::Left}));
    CoverActiveAreasAndCheck();
    EXPECT_EQ(ActiveSides(), (std::vector<FaceDirection>{FaceDirection::Right, FaceDirection::Right}));
    EXPECT_EQ(controller->currentDir, FaceDirection::Left);
    CoverActiveAreasAndCheck();
    // The third pass takes the right side again (its masks, filled in the second pass, may
    // complete at once).
    EXPECT_EQ(controller->makeUpApplyIterations, 1);
    for (FaceDirection side : ActiveSides()) EXPECT_EQ(side, FaceDirection::Right);
    Frames(12);
    EXPECT_EQ(EmotionAnimation(), "neutral");  // it faces front all along
    CoverActiveAreasAndCheck();
    EXPECT_EQ(controller->makeUpApplyIterations, 0);
}

TEST_F(FacePaintSceneTest, CancelWhileHeldDoesNothingAndAtRestRemovesAnUnpaintedTypeAtOnce) {
    Open();
    MakeUpTool& star = Tool(MakeUpType::Forehead, 0);
    Take(star);
    controller->cancelButton->onClick();
    EXPECT_EQ(controller->makeUpApplyIterations, 1);
    star.EndDrag();
    controller->cancelButton->onClick();
    EXPECT_EQ(controller->makeUpApplyIterations, 0);
    EXPECT_FALSE(Worn(MakeUpType::Forehead));
    EXPECT_FALSE(controller->RemovalRunning());
    EXPECT_FALSE(controller->cancelButton->GetGameObject().ActiveSelf());  // nothing worn
    EXPECT_TRUE(controller->homeButton->GetGameObject().ActiveSelf());
}

TEST_F(FacePaintSceneTest, CancelAfterSomePaintRemovesTheTypeAfterTheDelayAndThePanelComesBackAQuarterLater) {
    Open();
    MakeUpTool& star = Tool(MakeUpType::Forehead, 0);
    Take(star);
    auto area = controller->activeAreas.at(0);
    auto& pixels = area->RenderTex()->BeginDrawing();
    for (std::size_t i = 0; i < 10; ++i) pixels[i] = engine::Color32(255, 255, 255, 255);
    star.EndDrag();
    controller->cancelButton->onClick();
    EXPECT_TRUE(controller->RemovalRunning());
    ASSERT_TRUE(Worn(MakeUpType::Forehead));
    Frames(170);  // 2.83 s
    EXPECT_TRUE(Worn(MakeUpType::Forehead));
    Frames(20);  // past 3 s
    EXPECT_FALSE(Worn(MakeUpType::Forehead));
    EXPECT_FALSE(controller->makeupPanelController->GetGameObject().ActiveSelf());
    Frames(50);  // past the quarter of the delay
    EXPECT_FALSE(controller->RemovalRunning());
    EXPECT_TRUE(controller->makeupPanelController->GetGameObject().ActiveSelf());
    EXPECT_TRUE(controller->homeButton->GetGameObject().ActiveSelf());
}

TEST_F(FacePaintSceneTest, BuyingALockedToolSpendsItsPriceAndSavesTheUnlockWithoutPainting) {
    Open();
    PlayerDataManager& player = PlayerDataManager::Instance();
    MakeUpTool& coins = Tool(MakeUpType::Nose, 4);
    MakeUpTool& ad = Tool(MakeUpType::Nose, 6);
    ASSERT_EQ(coins.Data()->unlockType, MakeUpToolUnlockType::Coins);
    ASSERT_EQ(ad.Data()->unlockType, MakeUpToolUnlockType::Ad);
    EXPECT_TRUE(coins.CoinLockShown());
    EXPECT_TRUE(ad.CoinLockShown());  // no rewarded ads: sold for coins
    EXPECT_FALSE(ad.AdLockShown());

    player.SetCoins(5);
    controller->OnToolClickEvent(coins, false);
    EXPECT_EQ(player.Coins(), 5);
    EXPECT_FALSE(coins.IsUnlocked());
    EXPECT_TRUE(engine::Tweens::IsTweening(coins.coinsLock->GetTransform()));
    EXPECT_EQ(MemoryStore::Json("UnlockedMakeUpTools"), "<absent>");

    player.SetCoins(100);
    controller->OnToolClickEvent(coins, false);
    controller->OnToolClickEvent(ad, false);
    EXPECT_EQ(player.Coins(), 100 - coins.Data()->price - ad.Data()->price);
    EXPECT_EQ(MemoryStore::Text("Coins"), std::to_string(player.Coins()));
    EXPECT_EQ(MemoryStore::Json("UnlockedMakeUpTools"),
              R"({"Nose":[")" + coins.Data()->ToolName() + R"(",")" + ad.Data()->ToolName() + R"("]})");
    EXPECT_TRUE(coins.IsUnlocked());
    EXPECT_FALSE(coins.CoinLockShown());
    EXPECT_EQ(controller->makeUpApplyIterations, 0);
    EXPECT_EQ(controller->activeTool, nullptr);
}

TEST_F(FacePaintSceneTest, EightToolsFillTwoColumnsOfFourAndOnlyLockedOnesShowALock) {
    Open();
    Tool(MakeUpType::Blush, 0);
    const auto& tools = controller->makeupPanelController->makeupTools;
    ASSERT_EQ(tools.size(), 8u);
    for (std::size_t i = 0; i < tools.size(); ++i) {
        const MakeUpTool& tool = *tools[i];
        const float row = static_cast<float>(i % 4);
        float expected = tool.Data()->initialZRotation - tool.rotationZOffset * row;
        if (tool.clockwise) expected = -expected;
        EXPECT_FLOAT_EQ(tool.rotationZ, expected) << i;
        // The free tools are in no saved unlock list and show no lock.
        const bool free = tool.Data()->unlockType == MakeUpToolUnlockType::Unlocked;
        EXPECT_EQ(tool.IsUnlocked(), free) << i;
        EXPECT_EQ(tool.CoinLockShown() || tool.AdLockShown(), !free) << i;
        // The touch box and the paint tip take their places and sizes from the tool's data.
        const MakeUpToolData& data = *tool.Data();
        EXPECT_EQ(tool.touchable->Offset(), data.colliderOffset) << i;
        if (data.colliderSize.x > 0.0f) EXPECT_EQ(tool.touchable->Size(), data.colliderSize) << i;
        EXPECT_EQ(tool.paintCollider->GetTransform().LocalPosition(),
                  (engine::Vector3{data.localPosition.x, data.localPosition.y, 0.0f}))
            << i;
        if (data.radius > 0.0f) EXPECT_FLOAT_EQ(tool.paintCollider->radius, data.radius) << i;
    }
}

TEST_F(FacePaintSceneTest, AStrokeStartsWithADiscAndATipThatBarelyMovedStampsNothing) {
    Open();
    MakeUpTool& star = Tool(MakeUpType::Forehead, 0);
    Take(star);
    star.currentPaintArea = controller->activeAreas.at(0);
    const int before = star.stampsMade;
    star.GetTransform().SetPosition({0.0f, 0.4f, 4.4f});
    star.PaintUpdate(0.35f);
    EXPECT_EQ(star.stampsMade, before + 1);  // a disc only
    star.GetTransform().SetPosition({0.008f, 0.4f, 4.4f});
    star.PaintUpdate(0.35f);
    EXPECT_EQ(star.stampsMade, before + 1);  // 0.008 units: nothing
    star.GetTransform().SetPosition({0.1f, 0.4f, 4.4f});
    star.PaintUpdate(0.35f);
    EXPECT_EQ(star.stampsMade, before + 3);  // a disc and the bar from the last one
    star.wasDrawing = false;                 // the tip left the area: a new stroke
    star.GetTransform().SetPosition({0.2f, 0.4f, 4.4f});
    star.PaintUpdate(0.35f);
    EXPECT_EQ(star.stampsMade, before + 4);
}

TEST_F(FacePaintSceneTest, QuickSwipesNearTheCentreRaiseTheTintInFourSteps) {
    Open();
    MakeUpTool& rose = Tool(MakeUpType::Blush, 0);
    Take(rose);
    auto area = controller->activeAreas.at(0);
    rose.currentPaintArea = area;
    const engine::Vector3 centre = area->Position();
    rose.GetTransform().SetPosition(centre);
    auto swipe = [&](engine::Vector2 move, float sinceLast) {
        rose.swipeTimer = sinceLast;
        rose.applyStartPosition = {100.0f, 100.0f};
        rose.DrawMakeUp({100.0f + move.x, 100.0f + move.y});
        return area->TintAlpha();
    };
    EXPECT_FLOAT_EQ(area->TintAlpha(), 0.35f);
    EXPECT_FLOAT_EQ(swipe({4.0f, 2.0f}, 1.0f), 0.35f);    // exactly sqrt(20) pixels: too short
    EXPECT_FLOAT_EQ(swipe({10.0f, 0.0f}, 0.25f), 0.35f);  // too soon after the last
    rose.GetTransform().SetPosition(centre + engine::Vector3{0.38f, 0.0f, 0.0f});
    EXPECT_FLOAT_EQ(swipe({10.0f, 0.0f}, 1.0f), 0.35f);   // too far from the centre
    rose.GetTransform().SetPosition(centre);
    for (float expected : {0.5666667f, 0.7333333f, 0.9f, 1.0f}) EXPECT_NEAR(swipe({10.0f, 0.0f}, 0.3f), expected, 1e-4f);
    EXPECT_TRUE(area->CheckIfAreaIsCompleted());
}

TEST_F(FacePaintSceneTest, TheFirstVisitWithoutRewardedAdsSavesItsCoinsGiftAtOnceAndOnlyOnce) {
    GiftsDataManager::instance().AddOrIncreaseCoinsGift(30, true);
    GiftsDataManager::instance().SaveGifts();
    Open();
    EXPECT_EQ(MemoryStore::Text("FirstTimeMakeUp"), "0");
    const std::string gifts = MemoryStore::Json("GiftList");
    EXPECT_NE(gifts.find(R"("coinAmount":60)"), std::string::npos) << gifts;
    store_->Quit();  // leaving the game in the scene keeps the bonus
    EXPECT_NE(MemoryStore::Json("GiftList").find(R"("coinAmount":60)"), std::string::npos);

    engine::SceneManager::LoadScene("MakeUp");
    Frames(2);
    EXPECT_NE(MemoryStore::Json("GiftList").find(R"("coinAmount":60)"), std::string::npos);
}

TEST_F(FacePaintSceneTest, WithRewardedAdsTheFirstVisitGivesNothingAndTheFlagStays) {
    Open(BabyTypes::ladybug, true);
    EXPECT_EQ(MemoryStore::Text("FirstTimeMakeUp"), "<absent>");
    EXPECT_EQ(MemoryStore::Text("CollectedRewardCoins"), "<absent>");
}

TEST_F(FacePaintSceneTest, TheCancelButtonShowsOnEntryOnlyForACreatureThatWearsMakeUp) {
    Open();
    EXPECT_FALSE(controller->cancelButton->GetGameObject().ActiveSelf());
    engine::Engine::Instance().Initialize({});
    Reset(1.0 / 60.0, 0.02f);
    PlayerDataManager::Instance().SetAnimalFacePaint(BabyTypes::ladybug, [] {
        PlayerDataManager::FacePaintMap paint;
        paint.insert_or_assign(MakeUpType::Nose, "nose_dot");
        return paint;
    }());
    Open();
    EXPECT_TRUE(controller->cancelButton->GetGameObject().ActiveSelf());
}

TEST_F(FacePaintSceneTest, HomeSavesTheMakeUpByKindAndTypeAndLeavesOnceForTheMainRoom) {
    Open();
    MakeUpTool& rose = Tool(MakeUpType::Blush, 0);
    Take(rose);
    rose.EndDrag();
    CoverActiveAreasAndCheck();
    CoverActiveAreasAndCheck();
    ASSERT_TRUE(Worn(MakeUpType::Blush));
    controller->OnHomeClick();
    controller->OnHomeClick();  // a second tap in the same frame
    EXPECT_EQ(MemoryStore::Json("AnimalMakeUp"), R"({"ladybug":{"Blush":"blush_rose"}})");
    transition_->Cover();
    EXPECT_EQ(transition_->loads, std::vector<Scenes>{Scenes::MainRoom});
}

TEST_F(FacePaintSceneTest, EnteredWithoutACreatureItGoesHomeAndSavesNothing) {
    Open(BabyTypes::None);
    transition_->Cover();
    EXPECT_EQ(transition_->loads, std::vector<Scenes>{Scenes::MainRoom});
    EXPECT_EQ(MemoryStore::Json("AnimalMakeUp"), "<absent>");
    EXPECT_EQ(MemoryStore::Text("FirstTimeMakeUp"), "<absent>");
}

// A scene torn down may take the buttons, the coins bar and the panel before the controller:
// it then stops listening to what is left and touches nothing that is gone (a sanitizer
// build sees any such touch).
TEST_F(FacePaintSceneTest, TheControllerStopsListeningEvenWhenWhatItListensToWentFirst) {
    Open();
    engine::Object::DestroyImmediate(&controller->homeButton->GetGameObject());
    engine::Object::DestroyImmediate(&controller->coinsBar->GetGameObject());
    engine::Object::DestroyImmediate(&controller->makeupPanelController->GetGameObject());
    engine::Object::DestroyImmediate(&controller->GetGameObject());
    Frames(2);
}

// Walking up to the mirror by itself does not sit a creature down, nor count as played.
TEST_F(FacePaintSceneTest, TheMirrorRefusesACreatureThatWalksInByItself) {
    auto* mirror = engine::GameObject::Create("Mirror")->AddComponent<ToyMirror>();
    EXPECT_FALSE(mirror->EquipToy(nullptr, true, false));
    EXPECT_EQ(MemoryStore::Text("MakeUp_isPlayed"), "<absent>");
}

TEST_F(FacePaintSceneTest, TheMirrorMarksTheActivityPlayedEvenWhenItRefuses) {
    engine::GameObject* go = engine::GameObject::Create("Mirror");
    auto* mirror = go->AddComponent<ToyMirror>();
    EXPECT_FALSE(mirror->EquipToy(nullptr, false, true));
    EXPECT_EQ(MemoryStore::Text("MakeUp_isPlayed"), "1");
}

// The moving hint picture shows (its look is opaque, the renderer's tint fades it in) and
// travels; showing it again and again keeps one swing of the picture and one path of the
// hint, and a cancelled pass puts the hint away at once.
TEST_F(FacePaintSceneTest, TheMovingHintShowsAndTravelsKeepsOneSwingOverReShowsAndLeavesWithTheCancelledPass) {
    Open();
    MakeUpTool& star = Tool(MakeUpType::Forehead, 0);
    Take(star);
    auto area = controller->activeAreas.at(0);
    engine::GameObject& hint = *area->toolHintObject.Get();
    engine::SpriteRenderer& picture = *area->toolHintSprite.Get();
    Frames(60);
    EXPECT_TRUE(hint.ActiveInHierarchy());
    EXPECT_GT(picture.Look().color.a * picture.GetColor().a, 0.9f);
    const engine::Vector3 before = hint.GetTransform().Position();
    Frames(30);
    EXPECT_GT((hint.GetTransform().Position() - before).Magnitude(), 0.01f);

    for (int i = 0; i < 5; ++i) {
        area->ShowHint(false, 0.0f);
        Frames(i % 2 == 0 ? 30 : 5);  // put away, or still fading out
        area->ShowHint(true, 0.0f);
        Frames(3);
    }
    const auto running = [](engine::Object& target) {
        const int count = engine::Tweens::Pause(target);
        engine::Tweens::Play(target);
        return count;
    };
    EXPECT_EQ(running(picture.GetTransform()), 1);
    EXPECT_EQ(running(hint.GetTransform()), 1);

    star.EndDrag();
    controller->cancelButton->onClick();
    EXPECT_FALSE(hint.ActiveSelf());
    EXPECT_FALSE(area->IsHintShown());
    EXPECT_EQ(running(picture.GetTransform()), 0);
}

// A tool put down in the middle of a pass waits in its bottom corner, off the creature.
TEST_F(FacePaintSceneTest, AToolPutDownMidPassWaitsInItsBottomCornerOffTheCreature) {
    Open();
    for (const int index : {0, 4}) {  // a clockwise tool of the left column, one of the right
        SCOPED_TRACE(index);
        MakeUpTool& tool = Tool(MakeUpType::Blush, index);
        if (!tool.IsUnlocked()) continue;
        Take(tool);
        tool.GetTransform().SetPosition({0.0f, 0.3f, MakeUpCamera::ANIMAL_POS_Z});
        tool.EndDrag();
        Frames(60);
        const engine::Vector3 screen = tool.mainCamera->WorldToScreenPoint(tool.GetTransform().Position());
        EXPECT_LT(screen.y, 960.0f * 0.2f);
        EXPECT_GT(screen.y, 0.0f);
        if (index == 0) EXPECT_LT(screen.x, 540.0f * 0.3f);
        else EXPECT_GT(screen.x, 540.0f * 0.7f);
        EXPECT_LT(screen.x, 540.0f);
        EXPECT_GT(screen.x, 0.0f);
        controller->cancelButton->onClick();
        Frames(30);
    }
}

}  // namespace
