/*
 * Connects the saved sticker counts with the collectables bar, the clickable stickers and the egg
 * hint bubbles. Init picks the current kind, and LockedAnimal then decides what the bar counts and
 * what a click on it explains. Collected stickers are saved first and announced through
 * OnBarUpdate, while ChangeBarCount brings the bar up to the saved count. Flags guard the event
 * subscriptions and the hints, because their set-up methods can run repeatedly. The locked and
 * unlocked egg hints exclude each other: showing the unlocked one hides the locked one, and the
 * locked one doesn't open while the other is up.
 */
#include "game/world/eggrewards/EggRewardsCollectablesController.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/world/creatures/UiCreatureFigure.h"
#include "game/framework/PlayerDataManager.h"
#include "game/framework/TempDataManager.h"
#include "game/framework/popups/PopupsManager.h"
#include "game/framework/sound/SoundController.h"
#include "game/world/eggrewards/CollectableSticker.h"
#include "game/world/eggrewards/EggRewardsHintsController.h"
#include "game/world/hub/GamesManager.h"
#include "game/world/rooms/RoomBase.h"
#include "game/world/stars/LockedEggController.h"
#include "game/world/stars/StarsBar.h"
#include "sdk/core/WrenLogger.h"

using engine::Ease;
using engine::Tweens;
using engine::Vector3;

namespace {

void PlayClick() {
    if (SoundController* sounds = SoundController::Instance()) sounds->PlayUISound(UISounds::ButtonClick);
}

}  // namespace

void EggRewardsCollectablesController::Awake() {
    // With empty lists the build is left to SpawnClickableStickers, which asks for it again.
    if (!clickableStickers.empty()) BuildStickerDictionary();
}

// Built once, when the controller wakes with its lists or at their first use.
void EggRewardsCollectablesController::BuildStickerDictionary() {
    // A first build that found nothing may be repeated once lists exist. After a build with
    // entries, later additions to clickableStickers are not picked up.
    if (dictionaryBuilt_ && !(eggRewardsClickableStickers_.empty() && !clickableStickers.empty())) return;
    dictionaryBuilt_ = true;
    for (const EggRewardsClickableSticker& entry : clickableStickers) {
        // The first list wins; a second one for the same kind is logged and dropped, not merged.
        if (eggRewardsClickableStickers_.contains(entry.animal)) {
            Wrenfield::Logging::WrenLogger::LogError("EggRewardsCollectablesController: the stickers of " +
                                                     EnumName(entry.animal) + " are listed twice; the first list is kept");
            continue;
        }
        eggRewardsClickableStickers_.emplace(entry.animal, entry.stickers);
        for (const auto& sticker : entry.stickers) {
            if (sticker) sticker->SetStickerObject();
        }
    }
}

void EggRewardsCollectablesController::OnEnable() {
    // Init and OnEggTouch call this directly as well, so the flag keeps one click from being
    // handled several times.
    if (EggRewardsHintsController* popup = hintsPopup.Get(); popup && !popupSubscribed_) {
        if (engine::Event<>* click = popup->OnFoodMiniGameButtonClick()) {
            // The += runs first and yields the handle that is stored here and that OnDisable needs
            // to unsubscribe.
            popupButton_ = *click += [this] { ShowFoodGameHint(); };
            popupSubscribed_ = true;
        }
    }
}

void EggRewardsCollectablesController::OnDisable() {
    if (!popupSubscribed_) return;
    // Cleared even if the popup is gone by now, so that a later OnEnable can subscribe afresh.
    popupSubscribed_ = false;
    if (EggRewardsHintsController* popup = hintsPopup.Get()) {
        if (engine::Event<>* click = popup->OnFoodMiniGameButtonClick()) *click -= popupButton_;
    }
}

// --- the bar --------------------------------------------------------------------------------

void EggRewardsCollectablesController::Init(const LockedEggRewardAnimal& lockedAnimal) {
    // Looked up on first need and kept. If the manager returns no popup of this type, the
    // reference stays empty and the next call tries again.
    if (!hintsPopup && popupsManager) {
        hintsPopup = dynamic_cast<EggRewardsHintsController*>(popupsManager->GetPopup(Popups::EggRewardsHints));
    }
    GetGameObject().SetActive(true);
    // Called by hand because the popup may have been found only just now, after an earlier
    // OnEnable had nothing to subscribe to.
    OnEnable();
    DoesLockedEggExists = true;
    if (engine::ui::Image* icon = foodGameStickerIcon.Get()) {
        icon->GetGameObject().SetActive(true);
        icon->SetLook(lockedAnimal.sticker);
    }
    LockedAnimal = lockedAnimal.animalType;
    lockedAnimalIcon = lockedAnimal.collectableBarIcon;
    lockedAnimalLabel = lockedAnimal.popupLabel;
    lockedAnimalSticker = lockedAnimal.lockIcon;
    // No count of stickers equals -1, so if UpdateBar is skipped below, the next ChangeBarCount
    // sees a difference even when zero are saved.
    stickerCount_ = -1;
    engine::GameObject* stars = collectableStarsObject.Get();
    // While the stars object is visible the bar is left alone, and the count stays at -1.
    if (stars == nullptr || !stars->ActiveInHierarchy()) UpdateBar();
}

void EggRewardsCollectablesController::SubscribeBar() {
    StarsBar* bar = starsBar.Get();
    // UpdateBar comes through here on each refresh; the flag keeps a single subscription.
    if (bar == nullptr || barSubscribed_) return;
    barClick_ = bar->OnBarClick += [this] { OnCollectablesBarClick(); };
    barSubscribed_ = true;
}

void EggRewardsCollectablesController::UnsubscribeBar() {
    if (!barSubscribed_) return;
    barSubscribed_ = false;
    if (StarsBar* bar = starsBar.Get()) bar->OnBarClick -= barClick_;
}

void EggRewardsCollectablesController::UpdateBar() {
    // The count is taken over even without a bar, so ChangeBarCount later compares against what
    // was last read.
    stickerCount_ = PlayerDataManager::Instance().GetUnlockedStickersCount(LockedAnimal);
    StarsBar* bar = starsBar.Get();
    if (bar == nullptr) return;
    bar->Show(stickerCount_, LockedAnimal);
    bar->SetIcon(lockedAnimalIcon);
    SubscribeBar();
}

// Brings the bar from the last known count to the saved one, for example from 1 to 2 after a
// collected sticker. The callback runs when the bar's tween ends, or at once if there is no bar.
// With no current kind or an unchanged count it is not called.
void EggRewardsCollectablesController::ChangeBarCount(std::function<void()> onComplete) {
    if (LockedAnimal == BabyTypes::None) return;
    const int saved = PlayerDataManager::Instance().GetUnlockedStickersCount(LockedAnimal);
    if (stickerCount_ == saved) return;
    stickerCount_ = saved;
    StarsBar* bar = starsBar.Get();
    if (bar == nullptr) {
        if (onComplete) onComplete();
        return;
    }
    engine::Tween pulse = bar->ChangeStars(saved);
    if (onComplete) pulse.OnComplete(std::move(onComplete));
}

void EggRewardsCollectablesController::HideStickerBar() {
    // The callback captures this copy instead of the controller, and checks that the bar still
    // exists when the tween ends.
    engine::Ref<StarsBar> bar = starsBar;
    ChangeBarCount([bar] {
        if (bar) bar->Hide();
    });
    UnsubscribeBar();
    // An egg hint that is still showing keeps the object active.
    if (!isNewEggHintShown_ && !isUnlockedEggHintShown_) GetGameObject().SetActive(false);
}

void EggRewardsCollectablesController::OnCollectablesBarClick() {
    // During the food game a handler is set and takes the click, with no popup. Otherwise the
    // popup is filled before it is shown, and the kind is remembered for ShowFoodGameHint.
    if (!OnBarClickInFoodGame) {
        if (EggRewardsHintsController* popup = hintsPopup.Get()) popup->SetPopup(lockedAnimalLabel, lockedAnimalSticker);
        PlayClick();
        selectedEggRewardAnimal_ = LockedAnimal;
        if (PopupsManager* popups = popupsManager.Get()) popups->ShowPopup(Popups::EggRewardsHints);
        return;
    }
    OnBarClickInFoodGame(LockedAnimal, true);
    PlayClick();
}

void EggRewardsCollectablesController::OnEggTouch(BabyTypes kind, const engine::PlaceholderLook& label,
                                                  const engine::PlaceholderLook& stickerIcon) {
    if (!hintsPopup && popupsManager) {
        hintsPopup = dynamic_cast<EggRewardsHintsController*>(popupsManager->GetPopup(Popups::EggRewardsHints));
        OnEnable();
    }
    if (EggRewardsHintsController* popup = hintsPopup.Get()) popup->SetPopup(label, stickerIcon);
    // The touched egg may be of another kind than LockedAnimal, so the popup's button must use
    // this one. The bar flashes only if it is counting the same kind.
    selectedEggRewardAnimal_ = kind;
    if (StarsBar* bar = starsBar.Get(); bar && kind == bar->LockedAnimal) bar->Flash();
    PlayClick();
    if (PopupsManager* popups = popupsManager.Get()) popups->ShowPopup(Popups::EggRewardsHints);
}

void EggRewardsCollectablesController::ShowFoodGameHint() {
    // Stored before the game is started, so the choice is already in place when PlayGame runs.
    // Without a room the choice is stored but no game starts.
    TempDataManager::instance().SelectedLockedAnimalForHint = selectedEggRewardAnimal_;
    RoomBase* room = RoomBase::instance();
    if (GamesManager* games = room ? room->gamesManager.Get() : nullptr) games->PlayGame(GamesList::Food);
}

// --- stickers -------------------------------------------------------------------------------

void EggRewardsCollectablesController::SpawnClickableStickers(const EggRewardsData& data, BabyTypes lockedAnimal,
                                                              engine::Vector2 stickerPosition,
                                                              engine::Vector2 exitPosition, bool applyMoveAnimation) {
    // Makes sure the lists are in the dictionary, for the case that Awake found none.
    BuildStickerDictionary();
    const LockedEggRewardAnimal* entry = data.LockedAnimals().get(lockedAnimal);
    if (entry == nullptr) return;
    auto list = eggRewardsClickableStickers_.find(lockedAnimal);
    // A kind without a list counts as zero placed, which also makes the loop's limit zero, so list
    // is never dereferenced at the end iterator.
    const int placed = list == eggRewardsClickableStickers_.end() ? 0 : static_cast<int>(list->second.size());
    const int required = entry->requiredStickersCount;
    // A kind with fewer stickers in the scene than it needs spawns those it has.
    if (placed < required) {
        Wrenfield::Logging::WrenLogger::LogError("EggRewardsCollectablesController: " + EnumName(lockedAnimal) + " needs " +
                                                 std::to_string(required) + " stickers but the scene places " +
                                                 std::to_string(placed));
    }
    const PlayerDataManager& player = PlayerDataManager::Instance();
    // With 3 required and 2 placed, indices 0 and 1 are set up, and each sticker still reports a
    // maximum of 3.
    for (int i = 0; i < std::min(required, placed); ++i) {
        // The position in the scene's list is the index under which a sticker is saved. Reordering
        // the list would change which stickers count as collected.
        if (player.IsEggRewardsStickerUnlocked(lockedAnimal, i)) continue;
        CollectableSticker* sticker = list->second[static_cast<std::size_t>(i)].Get();
        if (sticker == nullptr) continue;
        SetUpSticker(*sticker, *entry, stickerPosition, exitPosition, applyMoveAnimation, i, required);
        // Assigned, not added, so spawning the same sticker again leaves just one report per
        // landing.
        sticker->OnStickerClick = [this](const LockedEggRewardAnimal& kind, int index, int count) {
            OnStickerUnlock(kind, index, count);
        };
    }
}

void EggRewardsCollectablesController::SetUpSticker(CollectableSticker& sticker, const LockedEggRewardAnimal& entry,
                                                    engine::Vector2 stickerPosition, engine::Vector2 exitPosition,
                                                    bool animate, int index, int count) {
    engine::Transform& t = sticker.GetTransform();
    // Read before the sticker is moved to stickerPosition, because this is the place it glides
    // back to.
    const Vector3 local = t.LocalPosition();
    t.SetLocalScale({0.0f, 0.0f, 0.0f});
    sticker.SetStickerIcon(entry.collectableBarIcon);
    sticker.GetGameObject().SetActive(true);
    if (animate) {
        t.SetPosition({stickerPosition.x, stickerPosition.y, 0.0f});
        Tweens::LocalMove(t, {local.x, local.y, 0.0f}, 0.9f).SetEase(Ease::OutSine);
    }
    engine::Ref<CollectableSticker> ref = &sticker;
    // Init waits for the pop to finish, so a new sticker ignores clicks until then. The entry is
    // captured by value, which frees the callback from the lifetime of the rewards data.
    Tweens::Scale(t, 1.0f, 0.75f).SetEase(Ease::OutElastic).OnComplete([ref, entry, exitPosition, index, count] {
        if (ref) ref->Init(entry, exitPosition, index, count);
    });
}

void EggRewardsCollectablesController::OnStickerUnlock(const LockedEggRewardAnimal& lockedAnimal, int stickerIndex,
                                                       int maxStickersCount) {
    PlayerDataManager& player = PlayerDataManager::Instance();
    // A sticker that is already saved is ignored, so OnBarUpdate is not raised twice for it.
    if (player.IsEggRewardsStickerUnlocked(lockedAnimal.animalType, stickerIndex)) return;
    player.SetEggRewardsStickerUnlocked(lockedAnimal.animalType, stickerIndex, maxStickersCount);
    ClickedStickerAnimal = lockedAnimal;
    // Raised last, so listeners find the new sticker saved and ClickedStickerAnimal set.
    if (OnBarUpdate) OnBarUpdate();
}

// --- egg hints ------------------------------------------------------------------------------

void EggRewardsCollectablesController::ShowEggHint(engine::ui::Image& bubble, engine::ui::Image* icon,
                                                   const engine::PlaceholderLook& egg, BabyTypes kind, float scale) {
    if (icon != nullptr) {
        icon->SetLook(egg);
        UiCreatureFigure::ShowEggIn(*icon, kind);
    }
    bubble.GetGameObject().SetActive(true);
    engine::Transform& t = bubble.GetTransform();
    // Ends a pulse left from an earlier showing, which would otherwise fight the new scale tween.
    Tweens::Kill(t);
    t.SetLocalScale({0.0f, 0.0f, 0.0f});
    engine::Ref<engine::Transform> ref = &t;
    // Grows from 0 to 1 in 0.4 seconds, then swings between 1 and the given scale without end: 1.1
    // for a locked egg, 1.2 for an unlocked one.
    Tweens::Scale(t, 1.0f, 0.4f).OnComplete([ref, scale] {
        if (ref) Tweens::Scale(*ref, scale, 1.0f).SetLoops(-1, engine::LoopType::Yoyo);
    });
}

void EggRewardsCollectablesController::ShowLockedEggHint(const LockedEggRewardAnimal& lockedAnimal, float distanceFromEgg,
                                                         float eggPositionY) {
    engine::ui::Button* button = newEggHintButton.Get();
    if (button != nullptr) {
        engine::Transform& t = button->GetTransform();
        const Vector3 at = t.Position();
        // The height is the product of the two arguments, but never below MIN_HINT_Y_POSITION: 0.5
        // and 4 give 2, unless the minimum is higher. The button's x is kept.
        t.SetPosition({at.x, std::max(distanceFromEgg * eggPositionY, MIN_HINT_Y_POSITION), 0.0f});
    }
    // Positioning comes before this check on purpose of order: repeated calls still move the
    // button, but don't restart the bubble or subscribe again.
    if (isNewEggHintShown_ || isUnlockedEggHintShown_) return;
    // The hint shares the bar's click handler, which reads LockedAnimal, so the kind has to be set
    // here.
    LockedAnimal = lockedAnimal.animalType;
    if (engine::GameObject* canvas = eggHintCanvas.Get()) canvas->SetActive(true);
    if (button != nullptr) {
        if (auto* image = button->GetGameObject().GetComponent<engine::ui::Image>()) {
            ShowEggHint(*image, newEggHintIcon.Get(), lockedAnimal.animalEgg, lockedAnimal.animalType, 1.1f);
        }
        hintClick_ = button->onClick += [this] { OnCollectablesBarClick(); };
        hintSubscribed_ = true;
    }
    isNewEggHintShown_ = true;
}

void EggRewardsCollectablesController::HideLockedEggHint() {
    if (!isNewEggHintShown_) return;
    // With no current kind, ChangeBarCount does nothing until a kind is set again.
    LockedAnimal = BabyTypes::None;
    if (engine::ui::Button* button = newEggHintButton.Get()) {
        // The pulse loops forever, so it has to be stopped explicitly.
        Tweens::Kill(button->GetTransform());
        if (hintSubscribed_) button->onClick -= hintClick_;
    }
    hintSubscribed_ = false;
    if (engine::GameObject* canvas = eggHintCanvas.Get()) canvas->SetActive(false);
    isNewEggHintShown_ = false;
}

void EggRewardsCollectablesController::ShowUnlockedEggHint(const engine::PlaceholderLook& unlockedAnimalEgg, BabyTypes kind) {
    // Also removes the locked hint's click handler and clears LockedAnimal before the new bubble
    // appears.
    HideLockedEggHint();
    if (engine::ui::Image* icon = unlockedEggHintIcon.Get()) {
        icon->SetLook(unlockedAnimalEgg);
        UiCreatureFigure::ShowEggIn(*icon, kind);
    }
    // The icon above is refreshed on each call, but the bubble's animation is not restarted while
    // the hint is up.
    if (isUnlockedEggHintShown_) return;
    if (engine::ui::Image* bubble = unlockedEggHint.Get()) {
        ShowEggHint(*bubble, unlockedEggHintIcon.Get(), unlockedAnimalEgg, kind, 1.2f);
    }
    isUnlockedEggHintShown_ = true;
}
