/*
 * Runs the face-paint activity from entry to exit. A tap on an unlocked tool starts an event that
 * activates the paint areas of one side; a timed routine polls them, and each finished side lowers
 * makeUpApplyIterations until the make-up is kept, unless cancelling takes it off again. A locked
 * tool may lead to a coin purchase or a rewarded ad instead. The event and removal code share
 * activeTool, activeAreas and makeUpApplyIterations. Start dresses the creature for painting, and
 * leaving saves the make-up before the room loads.
 */
#include "game/activities/facepaint/MakeUpController.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/skeleton/Skeleton.h"
#include "engine/skeleton/SkeletonData.h"
#include "engine/tween/Tweens.h"
#include "game/appearance/AnimalSkinsManager.h"
#include "game/appearance/clothes/ClothSkinsCacheManager.h"
#include "game/framework/GiftsDataManager.h"
#include "game/framework/PlayerDataManager.h"
#include "game/framework/SavedDataHelper.h"
#include "game/framework/TempDataManager.h"
#include "game/framework/ui/SceneCreature.h"
#include "game/framework/ads/AdViewer.h"
#include "game/framework/analytics/AnalyticsTracker.h"
#include "game/framework/coins/CoinsBar.h"
#include "game/framework/popups/CoinPopups.h"
#include "game/framework/sound/MusicController.h"
#include "game/framework/sound/SoundController.h"
#include "game/framework/ui/GraphicFade.h"
#include "game/framework/view/GlitterParticleController.h"
#include "game/framework/loading/SceneTransitionController.h"
#include "sdk/ads/AdLocation.h"
#include "sdk/ads/AdServices.h"

namespace {

MakeUpController* instance_ = nullptr;

void PlayUi(UISounds sound) {
    if (SoundController* sounds = SoundController::Instance()) sounds->PlayUISound(sound);
}

FaceDirection OtherSide(FaceDirection side) { return side == FaceDirection::Left ? FaceDirection::Right : FaceDirection::Left; }

}  // namespace

MakeUpController* MakeUpController::Instance() { return instance_; }

void MakeUpController::Awake() {
    instance_ = this;
    if (!rewards) rewards = RewardsData::Instance();
    wayHome_ = std::make_unique<MinigameWayHome>(MinigameWayHome::Settings{
        .originScene = Scenes::MakeUp,
        .destinationLabel = "MainRoom",
        .target = [] { return Scenes::MainRoom; },
        .releaseSkins = {},
        .onScreenCovered =
            [this] {
                if (animalMakeUpsManager) animalMakeUpsManager->TryRemoveNonMainSceneMakeUpAssets();
            },
    });
}

void MakeUpController::OnDestroy() {
    *alive_ = false;
    // A newer controller may have taken over instance_ in its Awake; clearing it unchecked would
    // drop that one.
    if (instance_ == this) instance_ = nullptr;
}

void MakeUpController::OnEnable() {
    auto wire = [this](engine::Component* holder, engine::Event<>& event, std::function<void()> handler) {
        wiring_.push_back({holder, &event, event += std::move(handler)});
    };
    if (coinsBar) wire(coinsBar, coinsBar->OnCoinsBarClick(), [this] { OnCoinsBarClick(); });
    if (homeButton) wire(homeButton, homeButton->onClick, [this] { OnHomeClick(); });
    if (cancelButton) {
        // The flag is read at the click, so one subscription serves both meanings: end the running
        // event, or remove all make-up between events.
        wire(cancelButton, cancelButton->onClick, [this] {
            if (cancelEndsEvent_) TryEndFacePaintEvent();
            else RemoveAllMakeup();
        });
    }
    if (makeupPanelController) {
        // The panel subscribed to is remembered, so OnDisable unsubscribes from that one even if
        // makeupPanelController has been reassigned.
        listenedPanel_ = makeupPanelController;
        panelSubscription_ = makeupPanelController->OnItemClick += [this](MakeUpTool& tool, bool unlocked) {
            OnToolClickEvent(tool, unlocked);
        };
    }
}

void MakeUpController::OnDisable() {
    for (const Wire& wire : wiring_) {
        if (wire.holder) *wire.event -= wire.id;
    }
    wiring_.clear();
    if (MakeUpPanelController* panel = listenedPanel_.Get(); panel && panelSubscription_) panel->OnItemClick -= panelSubscription_;
    listenedPanel_ = nullptr;
    panelSubscription_ = 0;
}

bool MakeUpController::EnteredWithoutCreature() const { return kind_ == BabyTypes::None; }

// The creature's kind is settled first because the item data and skins are looked up by it; the
// clothes and make-up data are loaded before the make-up skin is built from them.
void MakeUpController::Start() {
    if (SceneTransitionController* transition = SceneTransitionController::Instance()) {
        transition->HideLoadingScreen(0.5f, true);
    }
    // A launch link opens the scene without a creature: the first grown one is painted; with
    // none there is nobody to paint and nothing may be saved under "None".
    TempDataManager& temp = TempDataManager::instance();
    if (temp.SelectedAnimalForActivity == BabyTypes::None) temp.SelectedAnimalForActivity = SceneCreature::PickAdult();
    kind_ = temp.SelectedAnimalForActivity;
    if (EnteredWithoutCreature()) {
        SceneCreature::TellWhyGoingHome("MakeUp");
        if (makeupPanelController) makeupPanelController->GetGameObject().SetActive(false);
        wayHome_->LoadHome();
        return;
    }
    // The first-visit coins are given only where rewarded ads are off. The key reads as true until
    // it is set, so a new player gets them once.
    if (!Wrenfield::AdServices::RewardedAdsEnabled() && SavedDataHelper::GetBool(FIRST_TIME_MAKE_UP_KEY, true)) {
        GiftsDataManager& gifts = GiftsDataManager::instance();
        gifts.AddOrIncreaseCoinsGift(rewards ? rewards->firstMakeUpCoins() : 0, false);
        // Saved with the flag, so that quitting before the room keeps the bonus.
        gifts.SaveGifts();
        SavedDataHelper::SetBool(FIRST_TIME_MAKE_UP_KEY, false);
    }
    // A kind no room has dressed yet (a fresh run opened here) gets its customization skin
    // first: the make-up items go on and come off through it.
    AnimalSkinsManager::SkinPtr customization;
    if (animal && !AnimalSkinsManager::instance().TryGetCustomizationSkin(kind_, customization)) {
        AnimalSkinsManager::instance().SetCustomizationSkin(kind_, *animal);
    }
    if (animalClothesManager) animalClothesManager->LoadItemsData(kind_);
    // The opaque cover hides the creature while its clothes come off and the make-up skin is
    // built; the FadeTo below clears it over 0.8 seconds.
    if (fade) {
        fade->GetGameObject().SetActive(true);
        SetAlpha(*fade, 1.0f);
    }
    if (animalMakeUpsManager) animalMakeUpsManager->LoadItemsData(kind_);
    if (animalClothesManager) animalClothesManager->RemoveAllItems(true);
    if (animal) {
        AnimalSkinsManager::instance().SetMakeUpCustomizationSkin(kind_, *animal);
        SetSkin(kind_, *animal);
        // SetSkin leaves the slots in their setup pose, so the current animation is applied over
        // them again.
        if (engine::AnimationState* state = animal->GetAnimationState()) {
            if (engine::Skeleton* skeleton = animal->GetSkeleton()) state->Apply(*skeleton);
        }
    }
    if (animController) animController->PlayIdleAnimation(false);
    if (makeupPanelController) makeupPanelController->Init();
    FadeTo(0.0f, 0.8f, true);
    if (coinsBar) coinsBar->UpdateCoins(PlayerDataManager::Instance().Coins());
    ToggleCancelButton(true, animalMakeUpsManager ? &animalMakeUpsManager->CurrentItems() : nullptr);
    ToggleHomeButton(true);
    AdaptCamera();
    UpdateGlitter();
    if (MusicController* music = MusicController::Instance()) music->PlayMusic(Track::Facepaint);
}

// --- face-paint events ----------------------------------------------------------------------

const std::vector<std::shared_ptr<MakeUpPaintArea>>* MakeUpController::AreasOf(MakeUpType type) const {
    if (!animalMakeUpsManager) return nullptr;
    const auto& areas = animalMakeUpsManager->MakeUpAreas();
    const auto it = areas.find(type);
    return it == areas.end() ? nullptr : &it->second;
}

// Opens a painting event. The make-up goes onto the skin before the first stroke, and
// EndFacePaintEvent later decides whether it becomes an item or comes off.
void MakeUpController::StartFacePaintEvent(MakeUpTool& tool) {
    const auto& data = tool.Data();
    if (!data) return;
    engine::Log::Info("MakeUp: painting " + EnumName(data->Type()) + " with " + data->ToolName());
    if (coinsBar) coinsBar->GetGameObject().SetActive(false);
    activeTool = &tool;
    makeUpApplyIterations = data->applyIterations;
    currentDir = data->makeUpAreaDirection;
    const MakeUpType type = data->Type();
    // The event opens all the same, but with no active area nothing can complete, and the cancel
    // button is the way out.
    if (!AreasOf(type) || AreasOf(type)->empty()) {
        engine::Log::Warning("MakeUp: the type " + EnumName(type) + " has no paint areas");
    }
    if (animalMakeUpsManager) animalMakeUpsManager->ApplyMakeUpSkin(*data);
    RefreshAnimalSkeleton();
    // Areas completed in an earlier event of this type would otherwise count as finished at the
    // first check.
    ClearCompletedPaintAreas(type);
    ActivatePaintAreas(type, true, {currentDir});
    if (animController) {
        animController->CancelAnimDelayedSounds();
        animController->PlayMakeUpAnimation(type, data->animationFaceDirection);
    }
    tool.EnableEyeTarget(true);
    ToggleCancelButton(true, nullptr);
    ToggleHomeButton(false);
    SetCancelAction(true);
    // On a screen narrower than 16:9 CameraZoom replaces 0.7 with 0, so at 4:3 the camera goes
    // from -2.5 to 0; AdaptCamera brings it back when the event ends.
    if (makeUpCamera) makeUpCamera->CameraZoom(0.7f, true, 0.5f, 0.0f);
    if (soundsController) soundsController->PlayMakeUpSound(MakeUpSounds::ToolSelection, 1.0f, 0.0f);
    StartUpdateAreasRoutine();
}

void MakeUpController::StartUpdateAreasRoutine() {
    // The previous event's routine may still be in its last wait. Left running, it would see the
    // new iteration count and poll alongside the new routine.
    if (updateAreasRoutine_) StopCoroutine(updateAreasRoutine_);
    updateAreasRoutine_ = {};
    updateAreasRoutine_ = StartCoroutine(UpdateActivePaintingAreas());
}

engine::Routine MakeUpController::UpdateActivePaintingAreas() {
    while (true) {
        // EndFacePaintEvent sets the count to 0, so the routine stops by itself at the next check,
        // whether the event was finished or cancelled.
        if (makeUpApplyIterations < 1) {
            co_await engine::NextFrame();
            updateAreasRoutine_ = {};
            co_return;
        }
        CheckActiveAreas();
        co_await engine::WaitForSeconds(UPDATE_AREAS_INVOKE_TIME);
    }
}

void MakeUpController::CheckActiveAreas() {
    // Goes by index because OnAreaComplete changes activeAreas during the loop: it erases the
    // area, and may append those of the other side or clear the list. Iterators would not survive
    // that.
    for (std::size_t i = 0; i < activeAreas.size(); ++i) {
        // Must be a copy: the area is handed down to std::erase on this same vector, where a
        // reference to the element would no longer name the same area.
        const std::shared_ptr<MakeUpPaintArea> area = activeAreas[i];
        if (area->CheckIfAreaIsCompleted()) {
            OnAreaComplete(area);
        } else {
            area->TryShowHint(1.0f);
        }
    }
}

// An iteration is done when the last active area is. With applyIterations 2 and currentDir Left,
// finishing the Left areas lowers the count to 1 and opens the Right ones; finishing those gives 0
// and ends the event with the make-up kept.
void MakeUpController::OnAreaComplete(const std::shared_ptr<MakeUpPaintArea>& area) {
    engine::Log::Info("MakeUp: the " + EnumName(area->AreaSide()) + " " + EnumName(area->Slot()) + " area is painted");
    ActivatePaintArea(area, false);
    if (!activeAreas.empty()) return;
    makeUpApplyIterations -= 1;
    if (makeUpApplyIterations < 1) {
        EndFacePaintEvent();
        return;
    }
    if (!activeTool || !activeTool->Data()) return;
    const auto& data = activeTool->Data();
    activeTool->ResetSwipeCounter();
    activeTool->InvertApplyZPosition(true);
    const FaceDirection other = OtherSide(currentDir);
    ActivatePaintAreas(data->Type(), true, {other});
    if (data->animationFaceDirection != FaceDirection::Front) {
        if (animController) animController->PlayMakeUpAnimation(data->Type(), other);
        currentDir = other;
    }
}

void MakeUpController::TryEndFacePaintEvent() {
    // Cancel is ignored during a drag, so the event does not end in the middle of a stroke.
    if (activeTool && activeTool->IsCurrentlyDragging()) return;
    EndFacePaintEvent();
}

// Closes the event for both outcomes: a count below 1 means that all iterations were painted and
// the item is kept, anything else is a cancel. The count may be reset only after that test.
void MakeUpController::EndFacePaintEvent() {
    if (coinsBar) coinsBar->GetGameObject().SetActive(true);
    if (animController) animController->ClearTrack(MakeUpAnimationController::EMOTION_TRACK);
    const auto data = activeTool ? activeTool->Data() : nullptr;
    if (activeTool) {
        activeTool->MoveToInitialPosition();
        activeTool->EnableEyeTarget(false);
    }
    // Covers all three directions because the event may have changed sides. It also empties
    // activeAreas, which ends the loop in CheckActiveAreas when the call came from there.
    if (data) ActivatePaintAreas(data->Type(), false, {FaceDirection::Left, FaceDirection::Right, FaceDirection::Front});
    if (makeUpApplyIterations < 1 && data) {
        engine::Log::Info("MakeUp: " + EnumName(data->Type()) + " " + data->ToolName() + " is on");
        if (animalMakeUpsManager) animalMakeUpsManager->AddItem(*data);
        RefreshAnimalSkeleton();
        if (animController) {
            animController->PlayInspectAnimation(data->Type());
            animController->PlayIdleAnimation(false);
        }
        ShowToolsAndPanel();
        ToggleHomeButton(true);
    } else {
        // activeTool stays set after the event, because the delayed removal started from here
        // still takes the make-up type from it.
        RemoveUnfinishedMakeUp();
    }
    makeUpApplyIterations = 0;
    SetCancelAction(false);
    AdaptCamera();
    UpdateGlitter();
}

// Areas already in the wanted state are skipped, so switching on does not add one to activeAreas
// twice. Switching off clears the whole list, whichever directions were passed.
void MakeUpController::ActivatePaintAreas(MakeUpType type, bool isEnabled, const std::vector<FaceDirection>& faceDirection) {
    if (const auto* areas = AreasOf(type)) {
        for (const auto& area : *areas) {
            if (area && area->IsAreaSideEqualTo(faceDirection) && area->IsActive() != isEnabled) {
                ActivatePaintArea(area, isEnabled);
            }
        }
    }
    if (!isEnabled) activeAreas.clear();
}

void MakeUpController::ActivatePaintArea(const std::shared_ptr<MakeUpPaintArea>& area, bool isEnabled) {
    area->SetActive(isEnabled);
    if (!isEnabled) {
        std::erase(activeAreas, area);
        return;
    }
    area->Initialize();
    area->ShowHint(true, 0.0f);
    activeAreas.push_back(area);
}

void MakeUpController::ClearCompletedPaintAreas(MakeUpType type) {
    if (const auto* areas = AreasOf(type)) {
        for (const auto& area : *areas) area->ClearIsCompleted();
    }
}

// Decides how a cancel takes the make-up off: one drawn area is enough for the delayed removal.
// FadeIn areas do not count, so a type made only of those comes off at once.
bool MakeUpController::IsMakeUpBeingApplied(MakeUpType type) {
    const auto* areas = AreasOf(type);
    if (!areas) return false;
    for (const auto& area : *areas) {
        if (area->Mode() == MakeUpApplyMode::FadeIn) continue;
        if (area->IsDrawn()) return true;
    }
    return false;
}

// --- removal -----------------------------------------------------------------------------------

void MakeUpController::RemoveAllMakeup() {
    // The panel and both buttons stay hidden until WaitAndRemoveMakeup brings them back, so they
    // cannot start anything while the removal waits.
    HideToolsAndPanel();
    StartRemoval(makeUpRemoveDelay, true);
    ToggleButton(cancelButton, false);
    ToggleButton(homeButton, false);
    if (animController) animController->CancelAnimDelayedSounds();
    PlayUi(UISounds::ButtonClick);
    UpdateGlitter();
}

// When something is drawn, the tool is hidden and the removal routine later restores tool, panel
// and buttons. Otherwise the make-up comes off immediately and the panel and buttons are restored
// here.
void MakeUpController::RemoveUnfinishedMakeUp() {
    const auto data = activeTool ? activeTool->Data() : nullptr;
    if (data && IsMakeUpBeingApplied(data->Type())) {
        RemoveCurrentMakeUp();
        if (activeTool) activeTool->Show(false);
    } else {
        if (data && animalMakeUpsManager) animalMakeUpsManager->TryRemoveItem(data->Type(), false);
        RefreshAnimalSkeleton();
        ShowToolsAndPanel();
        ToggleCancelButton(true, animalMakeUpsManager ? &animalMakeUpsManager->CurrentItems() : nullptr);
        ToggleHomeButton(true);
    }
    PlayUi(UISounds::ButtonClick);
}

void MakeUpController::RemoveCurrentMakeUp() {
    StartRemoval(makeUpRemoveDelay, false);
    ToggleButton(cancelButton, false);
    UpdateGlitter();
}

void MakeUpController::StartRemoval(float delay, bool removeAllMakeUp) {
    // A newer request replaces a removal still under way and starts its delay anew, so two never
    // run side by side.
    if (removeRoutine_) StopCoroutine(removeRoutine_);
    removeRoutine_ = {};
    removeRoutine_ = StartCoroutine(WaitAndRemoveMakeup(delay, removeAllMakeUp));
}

// Removes after the delay, then waits a quarter of it before the tools return: with a delay of 2
// seconds the make-up goes at 2 and the panel comes at 2.5. A delay of 0 skips the first wait.
engine::Routine MakeUpController::WaitAndRemoveMakeup(float delay, bool removeAllMakeUp) {
    if (delay > 0.0f) co_await engine::WaitForSeconds(delay);
    if (animalMakeUpsManager) {
        if (removeAllMakeUp) {
            animalMakeUpsManager->RemoveAllItems(false);
        } else if (activeTool && activeTool->Data()) {
            animalMakeUpsManager->TryRemoveItem(activeTool->Data()->Type(), false);
        }
    }
    RefreshAnimalSkeleton();
    RefreshFakeSkin();
    if (animController) animController->PlayIdleAnimation(false);
    co_await engine::WaitForSeconds(delay / 4.0f);
    if (makeupPanelController) makeupPanelController->ShowMakeupSelectionPanel(true);
    if (makeupPanelController) makeupPanelController->ShowTools(true);
    // Undoes the Show(false) of RemoveUnfinishedMakeUp; a tool that is still active is left alone.
    if (activeTool && !activeTool->GetGameObject().ActiveSelf()) activeTool->Show(true);
    // The items are read after the removal: an empty map keeps the cancel button hidden, while
    // other make-up still on the creature brings it back.
    ToggleCancelButton(true, animalMakeUpsManager ? &animalMakeUpsManager->CurrentItems() : nullptr);
    ToggleHomeButton(true);
    removeRoutine_ = {};
    UpdateGlitter();
}

// --- unlocks -------------------------------------------------------------------------------------

void MakeUpController::OnToolClickEvent(MakeUpTool& tool, bool isUnlocked) {
    const auto& data = tool.Data();
    if (!data) return;
    if (isUnlocked) {
        StartFacePaintEvent(tool);
        if (makeupPanelController) {
            makeupPanelController->SetCurrentTool(&tool);
            makeupPanelController->ShowTools(false);
            makeupPanelController->ShowMakeupSelectionPanel(false);
        }
        return;
    }
    // An Ad tool falls back to a coin purchase when rewarded ads are off, so it can still be
    // unlocked. Other unlock types do nothing here.
    switch (data->unlockType) {
        case MakeUpToolUnlockType::Ad:
            if (Wrenfield::AdServices::RewardedAdsEnabled()) TryShowAd(tool);
            else TryBuyMakeUpTool(tool);
            return;
        case MakeUpToolUnlockType::Coins:
            TryBuyMakeUpTool(tool);
            return;
        default:
            return;
    }
}

void MakeUpController::TryBuyMakeUpTool(MakeUpTool& tool) {
    const auto& data = tool.Data();
    if (!data) return;
    // Payment comes first: when it fails, nothing is tracked or unlocked. After it, the unlock
    // goes into the player data before the tool itself changes.
    if (!CoinsBar::TryPay(data->price, coinsBar)) {
        PlayUi(UISounds::NotEnough);
        tool.PlayCoinLockAnimation();
        return;
    }
    AnalyticsTracker::TrackMakeUpToolBuyWithCoins(data->ToolName());
    PlayerDataManager::Instance().UnlockMakeUpTool(data->Type(), data->ToolName());
    PlayUi(UISounds::Buy);
    tool.UnlockTool();
}

void MakeUpController::TryShowAd(MakeUpTool& tool) {
    // isShowingAd stays set until the callback has run, so further taps do not request a second
    // ad.
    if (isShowingAd || !tool.Data()) return;
    isShowingAd = true;
    FadeTo(1.0f, 0.35f, false);
    // Captured by value because the callback needs the type and name even if the tool is gone by
    // then; the tool is held through a Ref and checked before use.
    const auto data = tool.Data();
    engine::Ref<MakeUpTool> toolRef(&tool);
    std::weak_ptr<bool> alive = alive_;
    Utility::AdViewer::PlayAdRewarded(
        Wrenfield::AdLocation::KEYWORD_TOOL_UNLOCK,
        [this, alive, toolRef, data](bool completed) {
            if (alive.expired()) return;
            if (completed) {
                AnalyticsTracker::TrackMakeUpToolUnlockWithAd(data->ToolName());
                PlayerDataManager::Instance().UnlockMakeUpTool(data->Type(), data->ToolName());
                if (MakeUpTool* t = toolRef.Get()) t->UnlockTool();
            }
            // Reached for an ad that was not completed too, or the cover would stay up and
            // isShowingAd would block later ads.
            FadeTo(0.0f, 0.35f, true);
            isShowingAd = false;
        },
        "MakeUpType_" + EnumName(data->Type()), data->ToolName());
}

void MakeUpController::OnCoinsBarClick() {
    if (getCoinsPopup) getCoinsPopup->TryShow();
    PlayUi(UISounds::ButtonClick);
}

// --- leaving ------------------------------------------------------------------------------------

void MakeUpController::OnHomeClick() {
    // A second tap on the way out would save the make-up and clear the caches again.
    if (wayHome_->Requested()) return;
    if (animalMakeUpsManager) animalMakeUpsManager->SaveSkinData();
    AnimalSkinsManager& skins = AnimalSkinsManager::instance();
    skins.RemoveCustomSkinFromCache(kind_);
    if (animalClothesManager && animal && animal->GetSkeleton() && animal->GetSkeleton()->GetSkin()) {
        animalClothesManager->RefreshSkinsFromCache(*animal->GetSkeleton()->GetSkin());
    }
    if (animController) animController->CancelAnimDelayedSounds();
    ClothSkinsCacheManager::instance().CleanUnusedItemSkinsCache();
    // The way home plays the exit click, covers the screen, stops the music, asks for the
    // interstitial "MakeUp" -> "MainRoom" and loads the room.
    wayHome_->LoadHome();
}

// --- the creature --------------------------------------------------------------------------------

void MakeUpController::SetSkin(BabyTypes kind, engine::SkeletonComponent& skeleton) {
    // The old custom skin leaves the cache first, so it cannot be reused for the new one. The
    // default clothes are then taken off and the headband added directly in the skeleton's current
    // skin, which is why both steps are repeated at each rebuild.
    AnimalSkinsManager& skins = AnimalSkinsManager::instance();
    skins.RemoveCustomSkinFromCache(kind);
    skins.SetCustomSkin(kind, skeleton, "makeUpSkin", true);
    engine::Skeleton* body = skeleton.GetSkeleton();
    if (!body || !body->GetSkin()) {
        engine::Log::Warning("MakeUp: the creature " + EnumName(kind) + " has no skin");
        return;
    }
    engine::Skin& current = *body->GetSkin();
    if (auto costume = skins.CreateDefaultClothesSkin(kind)) AnimalMakeUpsManager::RemoveSkin(current, *costume);
    if (!headbandSkin.empty()) {
        if (auto headband = body->Data().FindSkin(headbandSkin)) current.AddSkin(*headband);
        else engine::Log::Warning("MakeUp: no skin '" + headbandSkin + "' for the headband");
    }
    UpdateSkeletonSkinSlots(skeleton);
}

void MakeUpController::RefreshFakeSkin() {
    if (animal) SetSkin(TempDataManager::instance().SelectedAnimalForActivity, *animal);
}

void MakeUpController::UpdateAssets(BabyTypes kind) {
    if (animal) SetSkin(kind, *animal);
}

void MakeUpController::RefreshAnimalSkeleton() {
    if (!animal || !animal->GetSkeleton()) return;
    // Called after make-up is applied, added or removed, so that the slots show the skin as it is
    // now.
    animal->GetSkeleton()->SetSlotsToSetupPose();
}

void MakeUpController::UpdateSkeletonSkinSlots(engine::SkeletonComponent& skeleton) {
    engine::Skeleton* body = skeleton.GetSkeleton();
    if (!body) return;
    if (engine::AnimationState* state = skeleton.GetAnimationState()) state->Apply(*body);
    body->SetSlotsToSetupPose();
}

// --- buttons and looks -----------------------------------------------------------------------

void MakeUpController::ToggleButton(engine::ui::Button* button, bool isEnabled) {
    // Showing restarts the pop-in from scale 0, even for a button already visible, while hiding is
    // immediate. A running tween is killed first, or it would keep changing the scale.
    if (!button) return;
    engine::Transform& t = button->GetTransform();
    engine::Tweens::Kill(t);
    if (isEnabled) {
        button->GetGameObject().SetActive(true);
        t.SetLocalScale({0.0f, 0.0f, 0.0f});
        engine::Tweens::Scale(t, 1.0f, 0.55f).SetEase(engine::Ease::OutBounce);
    } else {
        button->GetGameObject().SetActive(false);
    }
}

// A null map means that the items do not matter and isEnabled decides. An empty map hides the
// button whatever isEnabled says, as there is nothing to remove.
void MakeUpController::ToggleCancelButton(bool isEnabled, const AnimalMakeUpsManager::ItemMap* animalMakeUpData) {
    if (animalMakeUpData && animalMakeUpData->empty()) {
        if (cancelButton) {
            engine::Tweens::Kill(cancelButton->GetTransform());
            cancelButton->GetGameObject().SetActive(false);
        }
        return;
    }
    ToggleButton(cancelButton, isEnabled);
}

void MakeUpController::ToggleHomeButton(bool isEnabled) { ToggleButton(homeButton, isEnabled); }

void MakeUpController::SetCancelAction(bool endsEvent) { cancelEndsEvent_ = endsEvent; }

void MakeUpController::ShowToolsAndPanel() {
    if (!makeupPanelController) return;
    makeupPanelController->ShowMakeupSelectionPanel(true);
    makeupPanelController->ShowTools(true);
}

void MakeUpController::HideToolsAndPanel() {
    if (!makeupPanelController) return;
    makeupPanelController->ShowTools(false);
    makeupPanelController->ShowMakeupSelectionPanel(false);
}

void MakeUpController::FadeTo(float alpha, float seconds, bool deactivateAfter) {
    if (!fade) return;
    // A fade still running would pull the alpha towards its own target at the same time.
    engine::Tweens::Kill(*fade);
    fade->GetGameObject().SetActive(true);
    auto tween = FadeAlpha(*fade, alpha, seconds);
    if (!deactivateAfter) return;
    // The image may be destroyed before the tween completes, so the handler holds a Ref and checks
    // it.
    engine::Ref<engine::GameObject> image(&fade->GetGameObject());
    tween.OnComplete([image] {
        if (engine::GameObject* go = image.Get()) go->SetActive(false);
    });
}

void MakeUpController::UpdateGlitter() {
    if (glitterParticleController) glitterParticleController->UpdateParticleStatus();
}

void MakeUpController::AdaptCamera() {
    // On a wide screen this moves the camera only after a zoom: AdaptToAspectRatio returns early
    // while zPos is still -0.6.
    if (makeUpCamera && makeUpCamera->MainCamera()) makeUpCamera->AdaptToAspectRatio(makeUpCamera->MainCamera()->Aspect());
}
