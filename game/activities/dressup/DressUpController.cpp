/*
 * Runs the dress-up scene from its dark opening to the way home. Start picks the creature, loads
 * its clothes and make-up and fades into Intro, which shows the UI. Dressing calls then change the
 * items in animalClothesManager and refresh the creature's skin or pose, while the panel, hanger
 * and particles follow. An item that is bought or earned by an ad is recorded in the player data
 * before the panel hears of it. The opening, category loads and ads share one fade image and
 * fadeTween_. Home plays a farewell, and SaveAndExit saves the outfit once the screen is covered.
 */
#include "game/activities/dressup/DressUpController.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/skeleton/AnimationState.h"
#include "engine/skeleton/Skeleton.h"
#include "engine/skeleton/SkeletonComponent.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/activities/dressup/ClothesPanelController.h"
#include "game/activities/dressup/DefaultClothesDisplay.h"
#include "game/activities/dressup/DressUpReactions.h"
#include "game/appearance/AnimalSkinsManager.h"
#include "game/appearance/clothes/AnimalClothesManager.h"
#include "game/appearance/clothes/ClothSkinsCacheManager.h"
#include "game/appearance/clothes/ClothSkinsManager.h"
#include "game/appearance/makeup/AnimalMakeUpsManager.h"
#include "game/appearance/makeup/MakeUpSkinsManager.h"
#include "game/framework/GiftsDataManager.h"
#include "game/framework/PlayerDataManager.h"
#include "game/framework/SavedDataHelper.h"
#include "game/framework/TempDataManager.h"
#include "game/framework/ui/SceneCreature.h"
#include "game/framework/ads/AdViewer.h"
#include "game/framework/analytics/AnalyticsTracker.h"
#include "game/framework/animation/SpineAnimationsController.h"
#include "game/framework/coins/CoinsBar.h"
#include "game/framework/popups/CoinPopups.h"
#include "game/framework/sound/MusicController.h"
#include "game/framework/sound/SoundController.h"
#include "game/framework/ui/GlobalMessage.h"
#include "game/framework/view/GlitterParticleController.h"
#include "game/world/minigame/AdTrackingKeys.h"
#include "game/world/minigame/MinigameWayHome.h"
#include "game/framework/loading/SceneTransitionController.h"
#include "game/world/creatures/AnimalAnimationsList.h"
#include "sdk/ads/AdLocation.h"
#include "sdk/ads/AdServices.h"

namespace {

void PlayUi(UISounds sound) {
    if (SoundController* sounds = SoundController::Instance()) sounds->PlayUISound(sound);
}

// Tweens the alpha of an image.
engine::Tween FadeTo(engine::ui::Image& image, float alpha, float seconds) {
    // The image may be destroyed while the tween still runs; the getter then gives 0 and the
    // setter does nothing. Each step reads the colour again and changes only the alpha, so red,
    // green and blue set elsewhere meanwhile are kept.
    engine::Ref<engine::ui::Image> ref(&image);
    return engine::Tweens::To([ref] { return ref ? ref->GetColor().a : 0.0f; },
                              [ref](float a) {
                                  if (!ref) return;
                                  engine::Color c = ref->GetColor();
                                  c.a = a;
                                  ref->SetColor(c);
                              },
                              alpha, seconds)
        .SetTarget(&image);
}

}  // namespace

DressUpController::DressUpController() = default;
DressUpController::~DressUpController() = default;

void DressUpController::OnEnable() {
    engine::Ref<DressUpController> self(this);
    auto call = [self](void (DressUpController::*method)()) {
        return [self, method] {
            if (DressUpController* me = self.Get()) (me->*method)();
        };
    };
    // Remembers which objects were subscribed to, so that OnDisable unsubscribes from those same
    // ones even if the public fields have changed, and skips one that has been destroyed.
    coinsListened_ = coinsBar;
    homeListened_ = btnHome;
    removeAllListened_ = btnRemoveAllClothes;
    if (coinsBar) coinsClick_ = coinsBar->OnCoinsBarClick() += call(&DressUpController::OnCoinsBarClick);
    if (btnHome) homeClick_ = btnHome->onClick += call(&DressUpController::OnHomeClick);
    if (btnRemoveAllClothes) removeAllClick_ = btnRemoveAllClothes->onClick += call(&DressUpController::OnRemoveAllClothesClick);
    ToggleUI(false);
}

void DressUpController::OnDisable() {
    if (CoinsBar* bar = coinsListened_.Get()) bar->OnCoinsBarClick() -= coinsClick_;
    if (engine::ui::Button* home = homeListened_.Get()) home->onClick -= homeClick_;
    if (engine::ui::Button* removeAll = removeAllListened_.Get()) removeAll->onClick -= removeAllClick_;
    coinsClick_ = homeClick_ = removeAllClick_ = 0;
}

void DressUpController::ToggleUI(bool show) {
    for (engine::GameObject* object : uiObjects) {
        if (object) object->SetActive(show);
    }
}

engine::Skin* DressUpController::CurrentSkin() const {
    if (animal == nullptr || animal->GetSkeleton() == nullptr) return nullptr;
    return animal->GetSkeleton()->GetSkin().get();
}

void DressUpController::Start() {
    // Opened without a creature (a launch link): the first grown one plays.
    TempDataManager& temp = TempDataManager::instance();
    if (temp.SelectedAnimalForActivity == BabyTypes::None) temp.SelectedAnimalForActivity = SceneCreature::PickAdult();
    currentBaby_ = temp.SelectedAnimalForActivity;
    wayHome_ = std::make_unique<MinigameWayHome>(MinigameWayHome::Settings{
        .originScene = Scenes::DressUp,
        .destinationLabel = "MainRoom",
        .target = [] { return Scenes::MainRoom; },
        .onScreenCovered = [this] { SaveAndExit(); },
        .skipWhenLoadInProgress = false,
        .playClickSound = false,
        .coverDelay = 0.15f});
    if (MusicController* music = MusicController::Instance()) music->PlayMusic(Track::DressUp);
    if (SceneTransitionController* transition = SceneTransitionController::Instance()) transition->HideLoadingScreen(0.0f, true);
    if (currentBaby_ == BabyTypes::None) {
        LeaveWithoutCreature();
        return;
    }
    GiveFirstVisitBonus();
    if (clothesPanel) clothesPanel->SetFoodClothesData(ClothSkinsCacheManager::instance().AdditionalClothes);
    if (clothSkins) clothSkins->InitializeAnimalItemSkins(currentBaby_);
    if (makeUpSkins) makeUpSkins->InitializeAnimalItemSkins(currentBaby_);
    if (animalClothesManager) animalClothesManager->LoadItemsData(currentBaby_);
    // Black and opaque before the skin and first pose are applied, so the creature is not seen
    // half dressed.
    if (fade) {
        fade->SetColor(engine::Color(0.0f, 0.0f, 0.0f, 1.0f));
        fade->GetGameObject().SetActive(true);
    }
    if (makeUpSkinsManager) makeUpSkinsManager->LoadItemsData(currentBaby_);
    AnimalSkinsManager& skins = AnimalSkinsManager::instance();
    if (animal) {
        skins.SetCustomizationSkin(currentBaby_, *animal);
        if (animal->GetAnimationState() && animal->GetSkeleton()) animal->GetAnimationState()->Apply(*animal->GetSkeleton());
    }
    if (animalAnimations && animal) animalController_ = animalAnimations->Init(*animal);
    PlayDressUpBye(true);
    if (fade) {
        engine::Ref<DressUpController> self(this);
        fadeTween_ = FadeTo(*fade, 0.0f, FADE_IN_OUT_DURATION).OnComplete([self] {
            if (DressUpController* me = self.Get()) me->Intro();
        });
    } else {
        Intro();
    }
    if (coinsBar) coinsBar->UpdateCoins(PlayerDataManager::Instance().Coins());
    // ToggleAnimatedButton does nothing until both pointers are set, so this has to come before
    // the call below.
    if (btnRemoveAllClothes) {
        btnRemoveTransform_ = &btnRemoveAllClothes->GetTransform();
        btnRemoveObject_ = &btnRemoveAllClothes->GetGameObject();
    }
    const bool wearsDefault = skins.BabyContainsDefaultClothes(currentBaby_);
    const std::size_t worn = PlayerDataManager::Instance().GetBabyClothing(currentBaby_).size();
    // The hanger starts raised unless the creature wears its own costume and nothing else: 0 items
    // with the costume gives false, while 2 items, or 0 items without the costume, give true.
    if (defaultClothesDisplay) defaultClothesDisplay->Init(currentBaby_, worn > 0 || !wearsDefault, this);
    if (worn > 0 || wearsDefault) {
        ToggleAnimatedButton(true);
    } else if (btnRemoveObject_) {
        btnRemoveObject_->SetActive(false);
    }
    if (glitterParticleController) glitterParticleController->UpdateParticleStatus();
    if (clothesPanel) clothesPanel->ReloadCurrentTypes();
}

// Takes the place of the rest of Start, so Intro is not reached and the UI stays hidden. The new
// wayHome_ replaces the one whose callback is SaveAndExit.
void DressUpController::LeaveWithoutCreature() {
    SceneCreature::TellWhyGoingHome("DressUp");
    ToggleUI(false);
    if (fade) fade->GetGameObject().SetActive(true);
    if (btnHome) btnHome->SetInteractable(false);
    // Nothing to save: the covered screen only asks for the interstitial and loads the room.
    wayHome_ = std::make_unique<MinigameWayHome>(MinigameWayHome::Settings{
        .originScene = Scenes::DressUp, .target = [] { return Scenes::MainRoom; }, .playClickSound = false});
    wayHome_->LoadHome();
}

// Gives the coins once, and only where rewarded ads are off. A visit with ads on returns before
// the flag is touched, so the bonus stays available for a later visit without them.
void DressUpController::GiveFirstVisitBonus() {
    if (Wrenfield::AdServices::RewardedAdsEnabled()) return;
    if (!SavedDataHelper::GetBool(FIRST_TIME_DRESS_UP_KEY, true)) return;
    GiftsDataManager& gifts = GiftsDataManager::instance();
    gifts.AddOrIncreaseCoinsGift(firstDressUpBonusCoins, false);
    // Written with the flag, so quitting before the room keeps the bonus.
    gifts.SaveGifts();
    SavedDataHelper::SetBool(FIRST_TIME_DRESS_UP_KEY, false);
}

void DressUpController::Intro() {
    if (fade) fade->GetGameObject().SetActive(false);
    ToggleUI(true);
    if (animalController_ && animalAnimations && animalAnimations->animationsData) {
        animalController_->PlayAnimation(animalAnimations->animationsData->Idle0(), true);
    }
    if (SoundController* sounds = SoundController::Instance()) {
        sounds->PlayMainRoomToySound(MainRoomToysSounds::RockingCrocForth);
    }
    if (dressUpAnimationsController) dressUpAnimationsController->StartPlayIdles();
    if (SoundController* sounds = SoundController::Instance()) sounds->PlayAnimalSound(AnimalSounds::AnimalHappy);
}

// Returns the track entry so that OnHomeClick can wait for its duration, or null when there is no
// name, no animation state or no such animation. Start loops it; the way home plays it once.
std::shared_ptr<engine::TrackEntry> DressUpController::PlayDressUpBye(bool loop) {
    const std::string bye = dressUpAnimationsController ? dressUpAnimationsController->ByeAnimation() : std::string();
    engine::AnimationState* state = animal ? animal->GetAnimationState() : nullptr;
    if (bye.empty() || state == nullptr) return nullptr;
    auto entry = state->SetAnimation(DressUpAnimationsController::TrackIndex, bye, loop);
    if (!entry) engine::Log::Error("DressUp: the bye animation '" + bye + "' is missing");
    return entry;
}

// Makes a changed skin show at once. Resetting the slots lets them take attachments from the
// current skin, but also wipes what the animation had set, so the state is applied again;
// Update(0) moves no time forward. World transforms come last, since they are computed from the
// pose the earlier steps leave.
void DressUpController::ApplyChanges() {
    if (animal == nullptr || animal->GetSkeleton() == nullptr) return;
    engine::Skeleton& skeleton = *animal->GetSkeleton();
    engine::AnimationState* state = animal->GetAnimationState();
    if (state) state->Apply(skeleton);
    skeleton.SetSlotsToSetupPose();
    if (state) {
        state->Update(0.0f);
        state->Apply(skeleton);
    }
    skeleton.UpdateWorldTransform();
}

void DressUpController::ToggleAnimatedButton(bool show) {
    if (btnRemoveObject_ == nullptr || btnRemoveTransform_ == nullptr) return;
    engine::Tweens::Kill(*btnRemoveObject_);
    if (show) {
        // Scaled to zero before it is activated, so it does not flash at full size; showing a
        // button that is already visible replays the bounce from nothing.
        btnRemoveTransform_->SetLocalScale({0.0f, 0.0f, 0.0f});
        btnRemoveObject_->SetActive(true);
        engine::Tweens::Scale(*btnRemoveTransform_, 1.0f, 0.55f).SetEase(engine::Ease::OutBounce);
    } else {
        engine::Ref<engine::GameObject> object(btnRemoveObject_);
        engine::Tweens::Scale(*btnRemoveTransform_, 0.0f, 0.25f).OnComplete([object] {
            if (object) object->SetActive(false);
        });
    }
}

// The costume comes off and the item is added before the skin is refreshed, so the refresh works
// from the final state. CurrentSkin is asked only after that, as the cached item skins have to go
// into the skin now in use.
void DressUpController::ChangeCloth(const ClothData& item) {
    ToggleAnimatedButton(true);
    AnimalSkinsManager& skins = AnimalSkinsManager::instance();
    skins.TryRemoveDefaultClothes(currentBaby_, false);
    if (animalClothesManager) animalClothesManager->AddItem(item);
    skins.RefreshCustomizationSkin(currentBaby_);
    if (animalClothesManager && CurrentSkin()) animalClothesManager->RefreshSkinsFromCache(*CurrentSkin());
    ApplyChanges();
    PlayUi(UISounds::ClothPutOn);
    // Kept so that OnAnimalTap can replay the animation of the latest style.
    lastClothStyle_ = item.Style();
    if (dressUpAnimationsController) dressUpAnimationsController->PlayClothAnimation(lastClothStyle_);
    if (particlesController) particlesController->PlayClothParticles(item.Type());
    if (defaultClothesDisplay) defaultClothesDisplay->Activate(true);
}

// Undresses the creature first, so the set replaces the worn items instead of mixing with them.
// Passing false keeps the remove button from shrinking away, as it is shown again at the end. Null
// parts are skipped.
void DressUpController::ApplySet(const ClothSetData& set) {
    RemoveAllClothes(false);
    if (set.SetParts()) {
        for (const auto& part : *set.SetParts()) {
            if (!part) continue;
            if (particlesController) particlesController->PlayClothParticles(part->Type());
            if (animalClothesManager) animalClothesManager->AddItem(*part);
        }
    }
    if (animal && animal->GetSkeleton()) animal->GetSkeleton()->SetSlotsToSetupPose();
    lastClothStyle_ = set.Style();
    if (dressUpAnimationsController) dressUpAnimationsController->PlayClothAnimation(lastClothStyle_);
    ToggleAnimatedButton(true);
}

void DressUpController::RemoveCloth() {
    if (animalClothesManager == nullptr || clothesPanel == nullptr || !clothesPanel->CurrentTypes()) return;
    // A category may cover several types, and all of them are passed on. When nothing is removed,
    // the method ends without sound, particles or a skin refresh.
    const std::vector<ClothType> types = *clothesPanel->CurrentTypes();
    if (!animalClothesManager->TryRemoveItems(types, false)) return;
    for (ClothType type : types) {
        if (particlesController) particlesController->PlayClothParticles(type);
    }
    PlayUi(UISounds::ClothTakeOff);
    AnimalSkinsManager::instance().RefreshCustomizationSkin(currentBaby_);
    if (CurrentSkin()) animalClothesManager->RefreshSkinsFromCache(*CurrentSkin());
    ApplyChanges();
}

// Takes off the items held by animalClothesManager; the costume is left to the callers. Those that
// dress the creature again pass false, so the remove button stays.
void DressUpController::RemoveAllClothes(bool isRemoveBtnHidden) {
    if (animalClothesManager) animalClothesManager->RemoveAllItems(false);
    if (clothesPanel) {
        // The panel keeps the worn item non-interactable, so it has to learn that nothing is worn,
        // or the item just taken off could not be tapped again.
        if (clothesPanel->ClothesScroll()) clothesPanel->ClothesScroll()->SetItemName("_");
        clothesPanel->UpdateClothesInteraction({});
    }
    ApplyChanges();
    if (isRemoveBtnHidden) ToggleAnimatedButton(false);
}

// Goes further than RemoveAllClothes: the costume comes off too, so the skin is set and the pose
// applied once more. The hanger then rises to offer the costume again.
void DressUpController::OnRemoveAllClothesClick() {
    PlayUi(UISounds::ClothTakeOff);
    RemoveAllClothes(true);
    AnimalSkinsManager& skins = AnimalSkinsManager::instance();
    skins.TryRemoveDefaultClothes(currentBaby_, true);
    if (animal) skins.SetCustomizationSkin(currentBaby_, *animal);
    ApplyChanges();
    if (defaultClothesDisplay) defaultClothesDisplay->Activate(true);
}

// Reached by a tap on the raised hanger. The items come off and the skin is refreshed without them
// before the costume goes on, so the two are not worn together.
void DressUpController::AddDefaultClothes() {
    PlayUi(UISounds::ClothPutOn);
    RemoveAllClothes(false);
    AnimalSkinsManager& skins = AnimalSkinsManager::instance();
    skins.RefreshCustomizationSkin(currentBaby_);
    if (animalClothesManager && CurrentSkin()) animalClothesManager->RefreshSkinsFromCache(*CurrentSkin());
    skins.TryAddDefaultClothes(currentBaby_, true);
    if (animal) skins.SetCustomizationSkin(currentBaby_, *animal);
    ApplyChanges();
    if (particlesController) particlesController->PlayClothParticles(ClothType::Onesie);
    engine::Ref<DressUpController> self(this);
    if (defaultClothesDisplay) {
        // The button bounces in only after the hanger is down. Activate calls back only if the
        // hanger was raised, which Clicked makes sure of.
        defaultClothesDisplay->Activate(false, [self] {
            if (DressUpController* me = self.Get()) me->ToggleAnimatedButton(true);
        });
    }
}

void DressUpController::OnAnimalTap() {
    if (dressUpAnimationsController) dressUpAnimationsController->PlayClothAnimation(lastClothStyle_);
}

// Covers a change of list contents with a short dim: the fade goes to alpha 0.1 in 0.15 seconds,
// load runs at the darkest point, and 0.15 seconds more bring it back to 0. Killing the running
// tween first keeps two fades from writing the same alpha. Without a fade image, load runs at
// once.
void DressUpController::Dim(void (DressUpController::*load)()) {
    if (fade == nullptr) {
        (this->*load)();
        return;
    }
    fade->GetGameObject().SetActive(true);
    fadeTween_.Kill();
    engine::Ref<DressUpController> self(this);
    fadeTween_ = FadeTo(*fade, 0.1f, 0.15f).OnComplete([self, load] {
        DressUpController* me = self.Get();
        if (me == nullptr) return;
        (me->*load)();
        me->fadeTween_ = FadeTo(*me->fade, 0.0f, 0.15f).OnComplete([self] {
            if (DressUpController* again = self.Get()) again->fade->GetGameObject().SetActive(false);
        });
    });
}

void DressUpController::ChangeClothType() { Dim(&DressUpController::LoadSelectedType); }
void DressUpController::OnSetButtonClick() { Dim(&DressUpController::LoadSets); }

// Reads the panel's types when the load runs, not when the dim begins, so the panel must have set
// them by then, and the latest choice is the one loaded.
void DressUpController::LoadSelectedType() {
    if (clothesPanel == nullptr) return;
    const std::string worn =
        animalClothesManager ? clothesPanel->WornItemOfCurrentTypes(animalClothesManager->CurrentItems()) : std::string();
    clothesPanel->LoadClothType(worn);
}

void DressUpController::LoadSets() {
    if (clothesPanel) clothesPanel->LoadClothSets();
}

// Payment comes first: a failed TryPay plays a sound and returns with nothing unlocked. The
// panel's UnlockCloth equips the item, so the caller need not do it.
bool DressUpController::TryBuyCloth(const std::shared_ptr<const ClothData>& item) {
    if (!item) return false;
    if (!CoinsBar::TryPay(item->Price(), coinsBar)) {
        PlayUi(UISounds::NotEnough);
        return false;
    }
    PlayerDataManager::Instance().UnlockCloth(item->Type(), item->Name());
    if (clothesPanel) clothesPanel->UnlockCloth(item);
    PlayUi(UISounds::ClothBuy);
    return true;
}

// Charges the price given by the caller and unlocks the parts one by one, so each is then owned as
// a single item. Unlike TryBuyCloth it neither tells the panel nor dresses the creature; a true
// result leaves that to the caller.
bool DressUpController::TryBuyClothSet(const ClothSetData& set, int price) {
    if (!CoinsBar::TryPay(price, coinsBar)) {
        PlayUi(UISounds::NotEnough);
        return false;
    }
    if (set.SetParts()) {
        PlayerDataManager& player = PlayerDataManager::Instance();
        for (const auto& part : *set.SetParts()) {
            if (part) player.UnlockCloth(part->Type(), part->Name());
        }
    }
    PlayUi(UISounds::ClothBuy);
    return true;
}

// isShowingAd_ makes further calls do nothing until the ad reports back, completed or not.
void DressUpController::TryShowAd(const std::shared_ptr<const ClothData>& item) {
    if (isShowingAd_ || !item) return;
    isShowingAd_ = true;
    if (fade) {
        fadeTween_.Kill();
        fade->GetGameObject().SetActive(true);
        fadeTween_ = FadeTo(*fade, 1.0f, 0.35f);
    }
    engine::Ref<DressUpController> self(this);
    Utility::AdViewer::PlayAdRewarded(
        Wrenfield::AdLocation::KEYWORD_DRESS_UP_ITEM,
        [self, item](bool completed) {
            // The callback may come long after the tap, when the scene is already gone; the
            // captured shared_ptr keeps the item alive until then.
            DressUpController* me = self.Get();
            if (me == nullptr) return;
            // An ad that was not completed unlocks nothing, but the steps below still clear the
            // dark image and allow the next ad.
            if (completed) {
                PlayerDataManager::Instance().UnlockCloth(item->Type(), item->Name());
                if (me->clothesPanel) me->clothesPanel->UnlockCloth(item);
            }
            if (me->fade) {
                me->fadeTween_.Kill();
                me->fadeTween_ = FadeTo(*me->fade, 0.0f, 0.35f).OnComplete([self] {
                    if (DressUpController* again = self.Get()) again->fade->GetGameObject().SetActive(false);
                });
            }
            me->isShowingAd_ = false;
        },
        std::string(AdTrackingKeys::DRESSUP_TRACK_KEY) + "_" + EnumName(item->Type()), item->Name());
}

void DressUpController::OnCoinsBarClick() {
    if (Wrenfield::AdServices::RewardedAdsEnabled() && getCoinsPopup) getCoinsPopup->TryShow();
}

// Starts the farewell and leaves the loading to JumpToExit. LoadHome is called only after the
// farewell, so the hidden UI and the disabled button keep further taps away in the meantime.
void DressUpController::OnHomeClick() {
    if (wayHome_ && wayHome_->Requested()) return;
    ToggleUI(false);
    auto bye = PlayDressUpBye(false);
    PlayUi(UISounds::ClothApprove);
    if (fade) fade->GetGameObject().SetActive(true);
    if (dressUpAnimationsController) dressUpAnimationsController->CancelDelayedSound();
    if (GlobalMessage::IsActive()) {
        if (GlobalMessage* message = GlobalMessage::Instance()) message->HideMessage();
    }
    StartCoroutine(JumpToExit(bye ? bye->Duration() : 0.0f));
    if (btnHome) btnHome->SetInteractable(false);
}

engine::Routine DressUpController::JumpToExit(float byeDuration) {
    if (byeDuration > 0.0f) co_await engine::WaitForSeconds(byeDuration);
    float happyDuration = 0.0f;
    if (animalController_ && animalAnimations && animalAnimations->animationsData) {
        if (auto happy = animalController_->PlayAnimation(animalAnimations->animationsData->Happy(), false)) {
            happyDuration = happy->Duration();
        }
    }
    // Called as the happy animation starts, not when it ends, so the creature still moves while
    // the way home begins.
    if (wayHome_) wayHome_->LoadHome();
    if (happyDuration > 0.0f) co_await engine::WaitForSeconds(happyDuration);
}

// Called by wayHome_ when the screen is covered, so the player does not see assets being released.
// The panel lets go of its items and sets before the cache is cleaned, so that they can count as
// unused. SaveSkinData is called nowhere else in this class, so outfit changes are handed over for
// saving only on this path.
void DressUpController::SaveAndExit() {
    if (animalClothesManager) {
        for (const auto& [type, name] : animalClothesManager->CurrentItems()) {
            AnalyticsTracker::TrackDressUpItem(EnumName(type), name);
        }
    }
    if (clothesPanel) {
        clothesPanel->UnloadCurrentDataCache();
        clothesPanel->UnloadSets();
        clothesPanel->ClearButtonData();
    }
    ClothSkinsCacheManager::instance().CleanUnusedItemSkinsCache();
    if (makeUpSkinsManager) makeUpSkinsManager->TryRemoveNonMainSceneMakeUpAssets();
    if (animalClothesManager) animalClothesManager->SaveSkinData();
}
