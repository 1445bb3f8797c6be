/*
 * Drives two serving popups that share the same scale-in, fade-in and creature animation helpers.
 * Each Init hands the scene's animation data to the popup's own lists and keeps the controllers;
 * Show then loops clips on them, so it has to come after Init for the creatures to move. Missing
 * scene references are mostly skipped, and a missing button yields a shared event that nothing
 * here raises. The rewind offer also has a Hide that deactivates the popup only once it has
 * shrunk.
 */
#include <string>

#include "engine/core/GameObject.h"
#include "engine/skeleton/SkeletonComponent.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/appearance/AnimalSkinsManager.h"
#include "game/framework/animation/SpineAnimationsController.h"
#include "game/framework/sound/SoundController.h"
#include "game/framework/ui/GraphicFade.h"
#include "game/restaurant/popups/FoodEndGamePopup.h"
#include "game/restaurant/popups/FoodWatchAdPopup.h"
#include "game/world/creatures/AnimalAnimationsList.h"
#include "sdk/ads/AdServices.h"

namespace {

using engine::Ease;
using engine::Tweens;

// One static event stands in for a missing button, so callers can subscribe without a null check.
// Both popups share it.
engine::Event<>& NoClicks() {
    static engine::Event<> none;
    return none;
}

// The data is put into the list before its Init builds the controller. A missing list or skeleton
// gives null, which Loop accepts.
SpineAnimationsController* Controller(AnimalAnimationsList* list, engine::SkeletonComponent* skeleton,
                                      const AnimalAnimationsList& set) {
    if (list == nullptr || skeleton == nullptr) return nullptr;
    list->animationsData = set.animationsData;
    return list->Init(*skeleton);
}

// The clip is passed as a pointer to member, so it is read from the list's data only after the
// null checks.
void Loop(SpineAnimationsController* controller, const AnimalAnimationsList* list, SpineAni AnimalAnimationsData::*ani) {
    if (controller == nullptr || list == nullptr || !list->animationsData) return;
    controller->PlayAnimation((*list->animationsData).*ani, true);
}

// The old tween is killed first, or it would keep writing the scale. Zero scale is set before
// activation so the popup is not seen at its old size.
void ScaleIn(engine::Transform& transform, float duration) {
    Tweens::Kill(transform);
    transform.SetLocalScale({0.0f, 0.0f, 0.0f});
    transform.GetGameObject().SetActive(true);
    Tweens::Scale(transform, 1.0f, duration).SetEase(Ease::OutQuart);
}

void FadeIn(engine::ui::Image* fade, float alpha, float duration) {
    if (fade == nullptr) return;
    fade->GetGameObject().SetActive(true);
    SetAlpha(*fade, 0.0f);
    Tweens::Kill(*fade);
    FadeAlpha(*fade, alpha, duration).SetEase(Ease::OutQuart);
}

}  // namespace

// --- the end-of-level popup ---------------------------------------------------------------

engine::Event<>& FoodEndGamePopup::OnHomeClick() { return btnHome != nullptr ? btnHome->onClick : NoClicks(); }
engine::Event<>& FoodEndGamePopup::OnReplayClick() { return btnReplay != nullptr ? btnReplay->onClick : NoClicks(); }

void FoodEndGamePopup::Init(const AnimalAnimationsList& animationSet) {
    controller_ = Controller(animations, skeleton, animationSet);
}

void FoodEndGamePopup::Show(bool won, int coins) {
    engine::Transform& popup = thisRect != nullptr ? thisRect->GetTransform() : GetTransform();
    GetGameObject().SetActive(true);
    ScaleIn(popup, AnimationsSpeed);
    FadeIn(fade, 0.6f, AnimationsSpeed);
    // A won Show starts endless turning and pulsing on the rays; without this, another Show would
    // stack a second set on top.
    for (engine::ui::Image* ray : rays) Tweens::Kill(ray->GetTransform());
    if (skeletonCamera != nullptr) skeletonCamera->SetActive(true);
    if (won) {
        Loop(controller_, animations, &AnimalAnimationsData::airplane);
        if (btnReplay != nullptr) btnReplay->GetGameObject().SetActive(false);
        for (engine::ui::Image* ray : rays) {
            engine::Transform& t = ray->GetTransform();
            Tweens::RotateAround(t, {0, 0, -1}, 360.0f, 30.0f).SetLoops(-1).SetEase(Ease::Linear);
            // The pulse is relative to the ray's present scale: from 1 it swings to 0.9 and back,
            // one second each way.
            Tweens::Scale(t, t.LocalScale() * 0.9f, 1.0f).SetLoops(-1, engine::LoopType::Yoyo);
            FadeAlpha(*ray, ray->GetColor().a * 0.9f, 1.0f).SetLoops(-1, engine::LoopType::Yoyo);
        }
    } else {
        Loop(controller_, animations, &AnimalAnimationsData::whoops);
    }
    if (txtCoins != nullptr) txtCoins->SetText("<sprite=0> " + std::to_string(coins));
    for (engine::ui::Image* ray : rays) ray->GetGameObject().SetActive(won);
    if (winLabel != nullptr) winLabel->SetActive(won);
    if (loseLabel != nullptr) loseLabel->SetActive(!won);
    if (tipsBucket != nullptr) tipsBucket->SetActive(true);
}

// --- the rewind offer ---------------------------------------------------------------------

engine::Event<>& FoodWatchAdPopup::OnCloseClick() { return closeBtn != nullptr ? closeBtn->onClick : NoClicks(); }
engine::Event<>& FoodWatchAdPopup::OnWatchAdClick() { return watchAd != nullptr ? watchAd->onClick : NoClicks(); }

// Availability of rewarded ads is read once here and fixes the look of the offer: when it is
// false, the coin picture, price and price icon show and the button is 400 wide. Call Init again
// to pick up a change.
void FoodWatchAdPopup::Init(BabyTypes kind, const AnimalAnimationsList& animationSet, int rewindPrice) {
    first_ = Controller(animations, skeleton, animationSet);
    second_ = Controller(secondAnimations, secondSkeleton, animationSet);
    for (engine::SkeletonGraphic* s : {skeleton, secondSkeleton}) {
        if (s != nullptr) AnimalSkinsManager::instance().TrySetCustomSkin(kind, *s);
    }
    const bool rewarded = Wrenfield::AdServices::RewardedAdsEnabled();
    if (watchAdImage != nullptr) watchAdImage->SetActive(rewarded);
    if (useCoinsImage != nullptr) useCoinsImage->SetActive(!rewarded);
    if (txtRewindPrice != nullptr) {
        txtRewindPrice->GetGameObject().SetActive(!rewarded);
        txtRewindPrice->SetText(std::to_string(rewindPrice));
    }
    if (adIcon != nullptr) adIcon->SetActive(rewarded);
    if (priceIcon != nullptr) priceIcon->SetActive(!rewarded);
    if (watchAd != nullptr) {
        engine::ui::RectOf(watchAd->GetGameObject())
            .SetSizeDelta({rewarded ? REWIND_AD_BUTTON_WIDTH : REWIND_COINS_BUTTON_WIDTH, REWIND_BUTTON_HEIGHT});
    }
}

// The first creature loops whoops and the second airplane, both through controllers made in Init.
// The button swells to 1.15 and back endlessly, 0.85 s each way.
void FoodWatchAdPopup::Show() {
    GetGameObject().SetActive(true);
    if (skeletonCamera != nullptr) skeletonCamera->SetActive(true);
    if (watchAd != nullptr) {
        engine::Transform& button = watchAd->GetTransform();
        // Ends the endless pulse of an earlier Show before a new one starts.
        Tweens::Kill(button);
        watchAd->GetGameObject().SetActive(true);
        Tweens::Scale(button, 1.15f, 0.85f).SetLoops(-1, engine::LoopType::Yoyo).SetEase(Ease::InOutSine);
    }
    engine::Transform& popup = thisRect != nullptr ? thisRect->GetTransform() : GetTransform();
    ScaleIn(popup, AnimationsSpeed);
    FadeIn(fade, 0.6f, AnimationsSpeed);
    Loop(first_, animations, &AnimalAnimationsData::whoops);
    Loop(second_, secondAnimations, &AnimalAnimationsData::airplane);
}

// Fade and popup shrink side by side, each switching its own object off at the end. Killing their
// tweens first keeps an unfinished Show from pulling against the closing.
void FoodWatchAdPopup::Hide() {
    engine::Transform& popup = thisRect != nullptr ? thisRect->GetTransform() : GetTransform();
    Tweens::Kill(popup);
    if (fade != nullptr) {
        Tweens::Kill(*fade);
        FadeAlpha(*fade, 0.0f, AnimationsSpeed).SetEase(Ease::OutQuart).OnComplete([this] {
            fade->GetGameObject().SetActive(false);
        });
    }
    Tweens::Scale(popup, 0.0f, AnimationsSpeed).SetEase(Ease::OutQuart).OnComplete([this] {
        GetGameObject().SetActive(false);
    });
}

// Paired with OnDisable, so switching the popup off and on does not add a second click sound. The
// sound controller is looked up at each click and may be absent.
void FoodWatchAdPopup::OnEnable() {
    auto click = [] {
        if (SoundController* sounds = SoundController::Instance()) sounds->PlayUISound(UISounds::ButtonClick);
    };
    if (watchAd != nullptr) bindings_.Bind(watchAd, watchAd->onClick, this, click);
    if (closeBtn != nullptr) bindings_.Bind(closeBtn, closeBtn->onClick, this, click);
}

void FoodWatchAdPopup::OnDisable() { bindings_.UnbindAll(); }
