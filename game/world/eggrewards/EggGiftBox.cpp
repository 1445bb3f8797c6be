/*
 * Moves a gift box through its life: waiting locked, travelling to its place, ready for a tap,
 * opened. currentState_ is 1 only while a tap is accepted; 0 covers the locked, travelling and
 * already tapped box alike. Init chooses the starting place, Unlock starts the journey whose last
 * callback sets the state to 1, and a tap sets it back to 0 and reports. PlayUnlockAnimation then
 * chains the lid, the egg's flight and the report at the home button. Each tween callback holds a
 * Ref and checks it, since the box can vanish in between.
 */
#include "game/world/eggrewards/EggGiftBox.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Prefabs.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "game/world/creatures/UiCreatureFigure.h"
#include "game/framework/PlayerDataManager.h"
#include "game/framework/sound/SoundController.h"
#include "game/framework/ui/HoldButton.h"

using engine::Ease;
using engine::LoopType;
using engine::Tweens;
using engine::Vector3;

namespace {

// Tweens the alpha through a getter and setter pair, starting from the image's current value.
engine::Tween FadeImage(engine::ui::Image& image, float alpha, float duration) {
    return Tweens::Property(image, [](engine::ui::Image& i) { return i.Alpha(); },
                            [](engine::ui::Image& i, float a) { i.SetAlpha(a); }, alpha, duration);
}

// A kind without saved data counts as not unlocked.
bool EggUnlocked(BabyTypes kind) {
    const EggRewardsPlayerData* saved = PlayerDataManager::Instance().EggRewardAnimalsData().get(kind);
    return saved != nullptr && saved->IsEggUnlocked;
}

}  // namespace

void EggGiftBox::Awake() {
    // Init calls this directly and the engine may call it too. Only the first call may record the
    // position: a later one could store the locked place as the box's own.
    if (awoken_) return;
    awoken_ = true;
    initialPosition_ = GetTransform().LocalPosition();
}

engine::Transform& EggGiftBox::BoxTransform() { return GetTransform(); }

void EggGiftBox::SpawnFx(const Vector3& at, engine::Transform* parent) {
    if (fxTemplate.empty() || !engine::Prefabs::Has(fxTemplate)) return;
    // A null parent means the box's own parent, so such an effect stays visible when the box
    // itself is deactivated.
    if (engine::GameObject* fx = engine::Prefabs::Instantiate(fxTemplate, parent ? parent : GetTransform().Parent())) {
        fx->GetTransform().SetPosition(at);
    }
}

void EggGiftBox::Init(const LockedEggRewardAnimal& lockedAnimal, bool isUnlocked, const Vector3& homeBtnPosition) {
    // Must precede the move to the locked place below, because it records where the box belongs.
    Awake();
    LockedEggAnimal = lockedAnimal;
    eggLook_ = lockedAnimal.animalEgg;
    if (engine::ui::Image* egg = eggImage.Get()) {
        egg->SetLook(eggLook_);
        UiCreatureFigure::ShowEggIn(*egg, lockedAnimal.animalType);
    }
    homeBtnPosition_ = homeBtnPosition;
    if (engine::ui::Image* lock = lockImage.Get()) lock->GetGameObject().SetActive(!isUnlocked);
    // An unlocked box accepts taps at once and stays where the scene put it; a locked one refuses
    // them and moves to lockedPosition if that is set.
    currentState_ = isUnlocked ? 1 : 0;
    if (isUnlocked) {
        PlayIdleAnimation();
    } else if (engine::Transform* locked = lockedPosition.Get()) {
        GetTransform().SetPosition(locked->Position());
    }
}

void EggGiftBox::PlayIdleAnimation() {
    if (engine::ui::Image* egg = eggImage.Get()) {
        Tweens::LocalMove(egg->GetTransform(), eggImageMovePos, 1.0f).SetEase(Ease::InBounce).SetLoops(-1, LoopType::Yoyo);
        Tweens::Scale(egg->GetTransform(), eggImageScalePos, 1.0f).SetEase(Ease::InBounce).SetLoops(-1, LoopType::Yoyo);
    }
    if (engine::ui::Image* top = giftBoxTop.Get()) {
        Tweens::LocalMove(top->GetTransform(), giftBoxTopMovePos, 1.0f)
            .SetEase(Ease::InBounce)
            .SetDelay(0.07f)
            .SetLoops(-1, LoopType::Yoyo);
    }
}

void EggGiftBox::Unlock() {
    // State 0 alone can't tell a locked box from one already tapped, so the saved data is asked as
    // well: a box whose egg is already unlocked must not travel again.
    if (!GetGameObject().ActiveInHierarchy() || EggUnlocked(LockedEggAnimal.animalType) || currentState_ != 0) return;
    if (HoldButton* hold = giftHoldButton.Get()) hold->SetEnabled(false);
    // Returns while the journey is still pending, so currentState_ stays 0 and taps are refused
    // until the box has landed and hopped.
    MoveToInitialPosition();
    PlayIdleAnimation();
    if (engine::ui::Image* lock = lockImage.Get()) lock->GetGameObject().SetActive(false);
}

void EggGiftBox::MoveToInitialPosition() {
    engine::Transform& t = GetTransform();
    const Vector3 d = t.LocalPosition() - initialPosition_;
    // Compares squared length, so 1e-10 means within 0.00001 units. A box already in place becomes
    // ready at once, with no path, effect or sound.
    if (d.x * d.x + d.y * d.y + d.z * d.z < 1e-10f) {
        currentState_ = 1;
        return;
    }
    const Vector3 from = lockedPosition ? lockedPosition->LocalPosition() : t.LocalPosition();
    // The curve leaves towards (800, 400) and comes in from (100, 250).
    moveToInitPosPath = {from, {800.0f, 400.0f, 0.0f}, {100.0f, 250.0f, 0.0f}, initialPosition_};
    engine::Ref<EggGiftBox> self = this;
    // The four points are start, two control points and end of one cubic curve. The delay of 1.25
    // seconds, the path of 1 second and the hop of 0.56 make about 2.8 seconds until the box is
    // ready.
    Tweens::LocalPath(t, moveToInitPosPath, 1.0f, engine::PathType::CubicBezier)
        .SetDelay(MOVE_DELAY)
        .OnStart([self] {
            if (!self) return;
            if (engine::Transform* locked = self->lockedPosition.Get()) {
                Vector3 at = locked->Position();
                at.z -= 0.5f;
                self->SpawnFx(at, locked);
            }
            if (SoundController* sounds = SoundController::Instance()) sounds->PlayInteractionSound(InteractionSounds::BoxOpen);
        })
        .OnComplete([self] {
            if (!self) return;
            engine::Transform& box = self->GetTransform();
            const Vector3 place = box.LocalPosition();
            if (SoundController* sounds = SoundController::Instance()) sounds->PlayInteractionSound(InteractionSounds::BoxDrop);
            // Two yoyo loops are one hop up and back: from y 100 to 135 and down to 100 again,
            // 0.28 seconds each way.
            Tweens::LocalMove(box, {place.x, place.y + 35.0f, 0.0f}, 0.28f)
                .SetEase(Ease::OutSine)
                .SetLoops(2, LoopType::Yoyo)
                .OnComplete([self] {
                    if (self) self->currentState_ = 1;
                });
        });
}

void EggGiftBox::OnPointerClick(engine::ui::PointerEventData&) {
    SoundController* sounds = SoundController::Instance();
    if (currentState_ != 1) {
        if (sounds) sounds->PlayUISound(UISounds::NotEnough);
        return;
    }
    // Cleared before the callback, so a second tap gets the refusal sound and OnGiftBoxClick is
    // not reported twice.
    currentState_ = 0;
    if (OnGiftBoxClick) OnGiftBoxClick(LockedEggAnimal.animalType, *this);
    if (sounds) sounds->PlayUISound(UISounds::ButtonClick);
}

void EggGiftBox::PlayUnlockAnimation() {
    SpawnFx(GetTransform().Position(), nullptr);
    engine::ui::Image* egg = eggImage.Get();
    engine::ui::Image* top = giftBoxTop.Get();
    // The idle loops on the egg and lid run forever and would pull against the exit tweens on the
    // same transforms, so they are killed first.
    if (egg) Tweens::Kill(egg->GetTransform());
    if (top) Tweens::Kill(top->GetTransform());
    if (egg) Tweens::Scale(egg->GetTransform(), 1.0f, 0.5f);
    for (engine::ui::Image* side : {giftBoxBack.Get(), giftBoxFront.Get()}) {
        if (side) Tweens::Scale(side->GetTransform(), giftBoxFrontScale, 1.0f);
    }
    engine::Ref<EggGiftBox> self = this;
    // The box parts fade only after the lid has finished its move, so without a lid image the back
    // and front stay visible.
    if (top) {
        Tweens::LocalMove(top->GetTransform(), giftBoxTopExitPos, 0.8f).SetEase(Ease::OutElastic).OnComplete([self] {
            if (!self) return;
            for (engine::ui::Image* part : {self->giftBoxTop.Get(), self->giftBoxBack.Get(), self->giftBoxFront.Get()}) {
                if (part) FadeImage(*part, 0.0f, HIDE_ANIM_DURATION);
            }
        });
        Tweens::LocalRotate(top->GetTransform(), {0.0f, 0.0f, 45.0f}, 0.8f);
    }
    // The flight and OnHomeButtonReach hang on the egg image; with none set, the animation ends
    // here.
    if (egg == nullptr) return;
    Tweens::LocalMove(egg->GetTransform(), eggImageExitPos, 1.0f).SetEase(Ease::OutSine).OnComplete([self] {
        engine::ui::Image* flying = self ? self->eggImage.Get() : nullptr;
        if (flying == nullptr) return;
        if (engine::GameObject* tr = self->trail.Get()) tr->SetActive(true);
        engine::Transform& t = flying->GetTransform();
        const Vector3 dir = self->homeBtnPosition_ - t.Position();
        const float length = std::sqrt(dir.x * dir.x + dir.y * dir.y + dir.z * dir.z);
        // Converts radians to degrees and subtracts 90, so the egg's upper end leads. A target
        // straight above gives 90 - 90 = 0, one to the right gives 0 - 90 = -90. When the egg is
        // already at the target there is no direction, and -90 is used.
        const float angle = length <= 1e-5f ? -90.0f : std::atan2(dir.y, dir.x) * 57.29578f - 90.0f;
        Tweens::Rotate(t, {0.0f, 0.0f, angle}, 0.5f).SetEase(Ease::InExpo);
        // Starts together with the turn but lasts twice as long, so the egg has its final angle
        // halfway through the flight.
        Tweens::Move(t, self->homeBtnPosition_, 1.0f).SetEase(Ease::InExpo).OnComplete([self] {
            if (!self) return;
            self->SpawnFx(self->homeBtnPosition_, nullptr);
            if (engine::ui::Image* arrived = self->eggImage.Get()) {
                // The fade runs on after the report below: OnHomeButtonReach is called on arrival,
                // and the box is deactivated 0.4 seconds later.
                FadeImage(*arrived, 0.0f, HIDE_ANIM_DURATION).OnComplete([self] {
                    if (self) self->GetGameObject().SetActive(false);
                });
            }
            if (self->OnHomeButtonReach) self->OnHomeButtonReach();
        });
    });
}
