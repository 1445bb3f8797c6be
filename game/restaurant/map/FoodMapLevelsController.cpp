/*
 * Drives one recipe button, turning a saved counter and a state into visible objects and taps into
 * purchases, play requests or a refusal. LoadData stores the recipe and its counter and ends in
 * SetState, which swaps the state objects and starts their animations. A tap branches on state_: a
 * purchase raises unlocked_ before OnLevelsBought goes out, and playing puts the level into
 * TempDataManager before OnPlay. LoadData has to run first, since buying and playing do nothing
 * while data_ is null.
 */
#include "game/restaurant/map/FoodMapLevelsController.h"

#include <algorithm>

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Prefabs.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/framework/PlayerDataManager.h"
#include "game/framework/TempDataManager.h"
#include "game/framework/coins/CoinsBar.h"
#include "game/framework/sound/SoundController.h"
#include "sdk/ads/AdServices.h"

using engine::Ease;
using engine::LoopType;
using engine::Tweens;

namespace {

// The scale is reset because a pulse can be stopped halfway; the next one would otherwise swing
// around that leftover size.
void StopPulse(engine::ui::Image* image) {
    if (image == nullptr) return;
    Tweens::Kill(image->GetTransform());
    image->GetTransform().SetLocalScale({1.0f, 1.0f, 1.0f});
}

// Grows to `scale` and back for ever.
void Pulse(engine::ui::Image* image, float scale, float seconds, Ease ease) {
    if (image == nullptr) return;
    StopPulse(image);
    Tweens::Scale(image->GetTransform(), scale, seconds).SetEase(ease).SetLoops(-1, LoopType::Yoyo);
}

void Sound(UISounds sound) {
    if (SoundController* sounds = SoundController::Instance()) sounds->PlayUISound(sound);
}

}  // namespace

void FoodMapLevelsController::OnEnable() {
    if (foodLevelsButton != nullptr) {
        // The handler tests a Ref, so a click that comes after the controller is gone does
        // nothing.
        engine::Ref<FoodMapLevelsController> self(this);
        clickId_ = foodLevelsButton->onClick += [self] {
            if (self) self->OnRecipeClick();
        };
    }
}

void FoodMapLevelsController::OnDisable() {
    if (foodLevelsButton != nullptr && clickId_ != 0) foodLevelsButton->onClick -= clickId_;
    // 0 stands for no subscription, so a repeated disable removes nothing twice.
    clickId_ = 0;
}

engine::Vector3 FoodMapLevelsController::GetAnimalPlacePosition() const {
    return animalPlace != nullptr ? animalPlace->Position() : GetTransform().Position();
}

// The result points into stateObjects and is null for a state without an entry, so callers test it
// before use.
StateMapObject* FoodMapLevelsController::Entry(RecipeState state) {
    auto found = std::find_if(stateObjects.begin(), stateObjects.end(),
                              [state](const StateMapObject& entry) { return entry.state == state; });
    return found != stateObjects.end() ? &*found : nullptr;
}

void FoodMapLevelsController::LoadData(const FoodLevelsAndPrice& data, int unlocked, RecipeState state) {
    data_ = &data;
    // Has to be set before SetState below, which lights the level points from it.
    unlocked_ = unlocked;
    if (StateMapObject* active = Entry(RecipeState::Active); active && active->icon) active->icon->SetLook(data.image);
    for (RecipeState locked : {RecipeState::Buy, RecipeState::Locked}) {
        if (StateMapObject* entry = Entry(locked); entry && entry->icon) entry->icon->SetLook(data.lockedImage);
    }
    // An ad recipe falls back to its price when rewarded ads are off. TryBuy makes the same test,
    // so the badge shown matches what a tap does.
    if (data.lockedByAd && Wrenfield::AdServices::RewardedAdsEnabled()) {
        if (priceBtnImage != nullptr) priceBtnImage->GetGameObject().SetActive(false);
        if (adBtnImage != nullptr) {
            adBtnImage->GetGameObject().SetActive(true);
            Pulse(adBtnImage, 1.1f, 0.75f, Ease::InOutQuad);
        }
    } else {
        if (txtPrice != nullptr) txtPrice->SetText(std::to_string(data.price));
        StopPulse(adBtnImage);
        // A free recipe shows no price badge.
        if (priceBtnImage != nullptr) priceBtnImage->GetGameObject().SetActive(data.price > 0);
        if (adBtnImage != nullptr) adBtnImage->GetGameObject().SetActive(false);
    }
    SetState(state, false);
}

void FoodMapLevelsController::SetState(RecipeState state, bool animate) {
    StateMapObject* activeEntry = Entry(RecipeState::Active);
    if (activeEntry != nullptr) StopPulse(activeEntry->additionalIcon);
    StopPulse(playButton);
    // Kept because the Buy case treats a recipe that was just locked differently.
    const RecipeState previous = state_;
    state_ = state;
    for (StateMapObject& entry : stateObjects) {
        if (entry.obj != nullptr) entry.obj->SetActive(entry.state == state);
    }
    StateMapObject* shown = Entry(state);
    engine::Transform* object = shown != nullptr && shown->obj != nullptr ? &shown->obj->GetTransform() : nullptr;
    // Each Yoyo loop is one leg, so four loops go 1, 1.2, 1, 1.2, 1 and end at normal size, 2.4
    // seconds after the half-second delay.
    auto pulseObject = [object] {
        if (object == nullptr) return;
        Tweens::Kill(*object);
        object->SetLocalScale({1.0f, 1.0f, 1.0f});
        Tweens::Scale(*object, 1.2f, 0.6f).SetEase(Ease::OutQuad).SetLoops(4, LoopType::Yoyo).SetDelay(0.5f);
    };
    switch (state) {
    case RecipeState::Buy:
        Activate();
        // A recipe that has just come up for sale pops from 0.75 to 1.25 and settles at 1. This
        // depends on the previous state, not on animate, so it also plays when animate is false.
        if (previous == RecipeState::Locked && object != nullptr) {
            Tweens::Kill(*object);
            object->SetLocalScale({0.75f, 0.75f, 0.75f});
            engine::Ref<engine::Transform> ref(object);
            Tweens::Scale(*object, 1.25f, 0.35f).OnComplete([ref] {
                if (ref) Tweens::Scale(*ref, 1.0f, 0.25f);
            });
        } else if (animate) {
            pulseObject();
        }
        break;
    case RecipeState::Locked:
        if (animate) pulseObject();
        ShowLevelPoints(false);
        break;
    case RecipeState::Active:
        Activate();
        if (animate && object != nullptr) {
            Spawn(openBoxEffect, object->Position());
            Tweens::Kill(*object);
            object->SetLocalScale({1.0f, 1.0f, 1.0f});
            Tweens::Scale(*object, 1.2f, 0.6f).SetLoops(2, LoopType::Yoyo);
        }
        break;
    case RecipeState::Hidden:
        ShowLevelPoints(false);
        break;
    }
}

// Reads state_ to choose which image pulses, so SetState assigns the new state before calling it.
void FoodMapLevelsController::Activate() {
    if (state_ == RecipeState::Active) {
        Pulse(playButton, 1.1f, 0.8f, Ease::InOutQuad);
    } else if (StateMapObject* buy = Entry(RecipeState::Buy)) {
        Pulse(buy->additionalIcon, 1.15f, 0.8f, Ease::InOutQuad);
    }
    ShowLevelPoints(true);
}

void FoodMapLevelsController::ShowLevelPoints(bool shown) {
    for (std::size_t i = 0; i < levelPoints.size(); ++i) {
        if (levelPoints[i] == nullptr) continue;
        // A counter of 3 means two won levels and lights points 0 and 1; counters 0 and 1 light
        // none.
        levelPoints[i]->GetGameObject().SetActive(shown && static_cast<int>(i) + 1 < unlocked_);
    }
}

void FoodMapLevelsController::OnRecipeClick() {
    switch (state_) {
    case RecipeState::Buy:
        TryBuy();
        break;
    case RecipeState::Active:
        TryPlay();
        break;
    case RecipeState::Locked:
    case RecipeState::Hidden:
        Sound(UISounds::NotEnough);
        if (StateMapObject* entry = Entry(state_); entry && entry->additionalIcon) Wiggle(*entry->additionalIcon);
        break;
    }
}

void FoodMapLevelsController::Wiggle(engine::ui::Image& icon) {
    engine::Transform& t = icon.GetTransform();
    // Ignoring taps while the icon moves keeps tweens from stacking. The turns take 0.2 + 2 x 0.5
    // + 0.2 = 1.4 seconds and the scaling 4 x 0.4 = 1.6, so the icon is upright again before the
    // next wiggle can start.
    if (Tweens::IsTweening(t)) return;
    Tweens::Scale(t, 1.35f, 0.4f).SetEase(Ease::OutQuad).SetLoops(4, LoopType::Yoyo);
    engine::Ref<engine::Transform> ref(&t);
    Tweens::LocalRotate(t, {0.0f, 0.0f, 35.0f}, 0.2f).SetEase(Ease::OutCubic).OnComplete([ref] {
        if (!ref) return;
        Tweens::LocalRotate(*ref, {0.0f, 0.0f, -35.0f}, 0.5f)
            .SetEase(Ease::InOutBounce)
            .SetLoops(2, LoopType::Yoyo)
            .OnComplete([ref] {
                if (ref) Tweens::LocalRotate(*ref, {0.0f, 0.0f, 0.0f}, 0.2f).SetEase(Ease::OutCubic);
            });
    });
}

void FoodMapLevelsController::TryBuy() {
    if (data_ == nullptr) return;
    if (data_->levels.empty()) {
        // Nothing to play: the map logged the recipe when it loaded.
        Sound(UISounds::NotEnough);
        return;
    }
    if (!data_->lockedByAd || !Wrenfield::AdServices::RewardedAdsEnabled()) {
        PlayerDataManager& player = PlayerDataManager::Instance();
        if (player.Coins() < data_->price) {
            // Too few coins is reported as a failed purchase with the counter unchanged, leaving
            // the response to the listener.
            OnLevelsBought(data_->foodType, unlocked_, false);
            return;
        }
        // Tested before paying, so no coins are taken for a recipe whose counter has already
        // reached its level count.
        if (unlocked_ >= data_->LevelCount()) return;
        if (data_->price > 0) {
            Sound(UISounds::Buy);
            CoinsBar::TryPay(data_->price, nullptr);  // the map's bar follows in UpdateAfterPurchase
        }
        UnlockLevels();
        return;
    }
    // Nothing is unlocked on this path; the counter moves only once UnlockLevels is called.
    OnShowLevelsUnlockAd(data_->foodType);
}

void FoodMapLevelsController::UnlockLevels() {
    if (data_ == nullptr) return;
    if (SoundController* sounds = SoundController::Instance()) sounds->PlayAnimalSound(AnimalSounds::EggHatch);
    // A new recipe goes from 0 to 1: bought, with no level won. The counter rises before SetState
    // so the points match it, and the event comes last so listeners read the new counter and
    // state.
    ++unlocked_;
    SetState(RecipeState::Active, true);
    OnLevelsBought(data_->foodType, unlocked_, true);
}

void FoodMapLevelsController::UnlockAllLevels() {
    if (data_ == nullptr) return;
    unlocked_ = 4;
    SetState(RecipeState::Active, true);
    OnLevelsBought(data_->foodType, unlocked_, true);
}

bool FoodMapLevelsController::UnlockNextLevel() {
    // Taken before the increment: a counter of 1 lights point 0 and becomes 2, the same point
    // ShowLevelPoints shows for 2. The counter rises even when there is no point to light, and no
    // event is sent.
    const int point = unlocked_ - 1;
    ++unlocked_;
    if (point < 0 || point >= static_cast<int>(levelPoints.size()) || levelPoints[point] == nullptr) return false;
    engine::ui::Image& lit = *levelPoints[point];
    lit.GetGameObject().SetActive(true);
    lit.SetColor(engine::Color::White());
    if (SoundController* sounds = SoundController::Instance()) sounds->PlayInteractionSound(InteractionSounds::GiftAppear);
    Spawn(unlockParticles, lit.GetTransform().Position());
    Tweens::Kill(lit.GetTransform());
    Tweens::Scale(lit.GetTransform(), 2.4f, 0.85f).SetEase(Ease::InOutQuart).SetLoops(2, LoopType::Yoyo);
    return true;
}

void FoodMapLevelsController::TryPlay() {
    if (data_ == nullptr || unlocked_ <= 0) return;
    auto level = RecipeProgress::LevelToPlay(*data_, unlocked_);
    if (!level) {
        Sound(UISounds::NotEnough);
        return;
    }
    Sound(UISounds::ButtonClick);
    // Blocks a second tap from sending OnPlay again while the first is being handled.
    if (foodLevelsButton != nullptr) foodLevelsButton->SetInteractable(false);
    TempDataManager& temp = TempDataManager::instance();
    temp.SelectedFoodLevel = std::move(level);
    // With three levels, a counter of 3 still plays the last level at full reward; 4 means all are
    // won, so this is a replay.
    temp.IsFoodLevelRewardsReduced = data_->LevelCount() < unlocked_;
    OnPlay();
}

void FoodMapLevelsController::Spawn(const std::string& prefab, const engine::Vector3& at) {
    if (prefab.empty() || !engine::Prefabs::Has(prefab)) return;
    // Parented beside the button, not under it, so the effect does not take on the button's
    // scaling.
    engine::GameObject* effect = engine::Prefabs::Instantiate(prefab, GetTransform().Parent());
    if (effect != nullptr) effect->GetTransform().SetPosition(at);
}
