/*
 * Carries a toy piece from hidden to shown, dragged and placed, and books pieces into the slots of
 * a target. OnTouch stores the touch, Update then follows it frame by frame and looks for a target
 * under the piece, and Release asks the last target found for a slot or sends the piece back.
 * Movement runs through activeTween, which the target also writes when it accepts a piece, so
 * whoever starts a new motion has to end the old one first. The collider and inTargetArea_
 * together decide whether a piece can be picked up.
 */
#include "game/toys/base/DraggableToyPart.h"

#include "engine/physics2d/Physics2D.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tweens.h"
#include "game/toys/base/ToyBase.h"

using engine::Ease;
using engine::Tweens;

namespace {

// Fades through the sprite's whole color, so red, green and blue move towards the given color
// along with alpha.
engine::Tween FadeTo(engine::SpriteRenderer& sprite, const engine::Color& to, float duration) {
    return Tweens::Property(
        sprite, [](engine::SpriteRenderer& s) { return s.GetColor(); },
        [](engine::SpriteRenderer& s, const engine::Color& c) { s.SetColor(c); }, to, duration);
}

}  // namespace

// --- the piece ------------------------------------------------------------------------------

void DraggableToyPart::Start() {
    // Show and Hide call Start themselves, so the home position is known even if they run before
    // the engine's own Start. The guard keeps a later Start from shrinking a shown piece to zero
    // and recording a wrong home.
    if (started_) return;
    started_ = true;
    originalParent = GetTransform().Parent();
    SetColliderEnabled(false);
    GetTransform().SetLocalScale(engine::Vector3::Zero());
    initialPos = GetTransform().Position();
}

void DraggableToyPart::SetColliderEnabled(bool enabled) {
    if (col) col->SetEnabled(enabled);
}

void DraggableToyPart::Show(float delay, float alpha) {
    Start();
    if (spriteRenderer) {
        engine::Color color = spriteRenderer->GetColor();
        color.a = alpha;
        spriteRenderer->SetColor(color);
    }
    // A hide or move still running would work against the pop-up. The collider comes on only when
    // scaling completes, so with a delay of 0.15 the piece takes touches after about 0.75 seconds.
    activeTween.Kill();
    activeTween = Tweens::Scale(GetTransform(), SHOWN_SCALE, SCALING_DURATION)
                      .SetDelay(delay)
                      .SetEase(Ease::OutElastic)
                      .OnComplete([self = engine::Ref<DraggableToyPart>(this)] {
                          if (self) self->SetColliderEnabled(true);
                      });
}

void DraggableToyPart::Hide(float delay, bool fadeOut, float customDuration) {
    Start();
    SetColliderEnabled(false);
    Tweens::Kill(GetGameObject());
    // A customDuration of zero selects the default of 0.6 seconds; it does not mean an instant
    // hide.
    const float duration = customDuration != 0.0f ? customDuration : SCALING_DURATION;
    auto goHome = [self = engine::Ref<DraggableToyPart>(this)] {
        if (!self) return;
        // The parent is restored before the position, so the position written last is the one that
        // holds, whatever the change of parent did to it. The Ref covers a piece destroyed before
        // the tween completes.
        self->GetTransform().SetParent(self->originalParent);
        self->GetTransform().SetPosition(self->initialPos);
        self->inTargetArea_ = false;
    };
    if (fadeOut && spriteRenderer) {
        activeTween = FadeTo(*spriteRenderer, {1.0f, 1.0f, 1.0f, 0.0f}, duration)
                          .SetDelay(delay)
                          .SetEase(Ease::OutCubic)
                          .OnComplete(goHome);
    } else {
        activeTween = Tweens::Scale(GetTransform(), 0.0f, duration).SetDelay(delay).SetEase(Ease::OutCubic).OnComplete(goHome);
    }
}

// With forceTargetImmediately the piece counts as placed during the delay and flight; otherwise it
// does so on arrival. A delay of 0.2 makes that difference 0.7 seconds. The collider stays off
// afterwards, until a later Show turns it on.
void DraggableToyPart::AutoMoveToTarget(const engine::Vector3& position, float delay, bool forceTargetImmediately) {
    if (forceTargetImmediately) inTargetArea_ = true;
    SetColliderEnabled(false);
    activeTween.Kill();
    activeTween = Tweens::Move(GetTransform(), position, MOVE_DURATION)
                      .SetDelay(delay)
                      .SetEase(Ease::InOutSine)
                      .OnComplete([self = engine::Ref<DraggableToyPart>(this)] {
                          if (!self) return;
                          self->inTargetArea_ = true;
                          self->PlayPartPlacementSound();
                      });
}

void DraggableToyPart::OnTouch(const std::shared_ptr<WrenTouch>& newTouch) {
    if (!newTouch || !toy || !toy->CanInteractWithParts() || inTargetArea_) return;
    if (col == nullptr || !col->Enabled()) return;
    toy->inactivityTimer = 0.0f;
    // A piece can be caught while it glides home; the running tween would otherwise keep moving it
    // against the finger.
    activeTween.Kill();
    toy->equipedTimer = 0.0f;
    touch = newTouch;
    // The offset keeps the piece from jumping to the finger. A piece at x 3 touched at x 2.5
    // stores 0.5, so a finger at x 4 puts it at x 4.5.
    touchOffset = GetTransform().Position() - newTouch->pos;
}

void DraggableToyPart::Update() {
    if (!touch) return;
    if (toy) toy->inactivityTimer = 0.0f;
    // The search comes before the check for a lifted finger, so Release works with the target
    // under the piece's latest position, not with one from the frame before.
    CheckTargetAreas();
    if (touch->active) {
        if (toy) toy->equipedTimer = 0.0f;
        const engine::Vector3 finger = touch->pos;
        // Depth comes from draggingZPos instead of the finger, which holds the piece at one fixed
        // z while dragged.
        GetTransform().SetPosition({finger.x + touchOffset.x, finger.y + touchOffset.y, draggingZPos});
        return;
    }
    touch.reset();
    Release();
}

// Searches a box of the collider's size centered on the piece's own position, and accepts hits
// that have both the tag and the target component. If several match, the light passes along them
// and the last one in the query's order is remembered for Release.
void DraggableToyPart::CheckTargetAreas() {
    if (col == nullptr) return;
    const engine::Bounds bounds = col->GetBounds();
    const engine::Vector3 at = GetTransform().Position();
    DraggableToyPartTarget* found = nullptr;
    for (engine::Collider2D* hit : engine::Physics2D::OverlapBoxAll({at.x, at.y}, {bounds.Size().x, bounds.Size().y}, 0.0f)) {
        if (hit == nullptr || !hit->GetGameObject().CompareTag(targetTag)) continue;
        auto* target = hit->GetGameObject().GetComponent<DraggableToyPartTarget>();
        if (target == nullptr) continue;
        found = target;
        if (lastTouchedTargetArea.Get() != target) {
            if (lastTouchedTargetArea) lastTouchedTargetArea->SetHover(false);
            lastTouchedTargetArea = engine::Ref<DraggableToyPartTarget>(target);
        }
        target->SetHover(true);
    }
    // Forgetting the target once the piece has left it keeps Release from placing the piece there.
    if (found == nullptr && lastTouchedTargetArea) {
        lastTouchedTargetArea->SetHover(false);
        lastTouchedTargetArea = nullptr;
    }
}

void DraggableToyPart::Release() {
    // TryAddPart has already started the move to the slot when it returns true, so only the sound,
    // the light and the placed flag are left to do here.
    if (DraggableToyPartTarget* target = lastTouchedTargetArea.Get(); target && target->TryAddPart(*this)) {
        PlayPartPlacementSound();
        target->SetHover(false);
        inTargetArea_ = true;
        return;
    }
    activeTween = Tweens::Move(GetTransform(), initialPos, MOVE_DURATION).SetEase(Ease::InOutSine);
}

// --- the target -----------------------------------------------------------------------------

bool DraggableToyPartTarget::IsFull() const {
    // A target without slots counts as full, as the loop finds nothing free.
    for (const ToyPartTargetData& slot : data) {
        if (!slot.toyPart) return false;
    }
    return true;
}

bool DraggableToyPartTarget::HasParts() const {
    for (const ToyPartTargetData& slot : data) {
        if (slot.toyPart) return true;
    }
    return false;
}

ToyPartTargetData* DraggableToyPartTarget::FirstFree() {
    for (ToyPartTargetData& slot : data) {
        if (!slot.toyPart) return &slot;
    }
    return nullptr;
}

// The event is raised inside the booking, before the caller has read the slot's position.
// Listeners must not add or remove entries of data, because slot refers into that vector. With
// three slots, the third booking raises it.
void DraggableToyPartTarget::Book(ToyPartTargetData& slot, DraggableToyPart& part) {
    slot.toyPart = engine::Ref<DraggableToyPart>(&part);
    if (IsFull()) onAllTargetsFilled();
}

bool DraggableToyPartTarget::TryAddPart(DraggableToyPart& part) {
    ToyPartTargetData* slot = FirstFree();
    if (slot == nullptr) return false;
    Book(*slot, part);
    const engine::Vector3 at = slot->pos ? slot->pos->Position() : GetTransform().Position();
    part.activeTween.Kill();
    part.activeTween = Tweens::Move(part.GetTransform(), at, DraggableToyPart::MOVE_DURATION).SetEase(Ease::InOutSine);
    return true;
}

// Unlike TryAddPart this starts no movement; the caller passes the position on, for example to
// AutoMoveToTarget.
engine::Vector3 DraggableToyPartTarget::AddPartAndGetPos(DraggableToyPart& part) {
    if (ToyPartTargetData* slot = FirstFree()) {
        Book(*slot, part);
        return slot->pos ? slot->pos->Position() : GetTransform().Position();
    }
    if (!data.empty() && data.back().pos) return data.back().pos->Position();
    return GetTransform().Position();
}

// Frees the slots without touching the pieces: they stay where they are and keep their placed flag
// until a Hide completes.
void DraggableToyPartTarget::Clear() {
    for (ToyPartTargetData& slot : data) slot.toyPart = nullptr;
}

void DraggableToyPartTarget::SetHover(bool hovering) {
    if (scalingFeedback == nullptr) return;
    if (hovering) scalingFeedback->SetCanHover(true);
    scalingFeedback->SetHovering(hovering);
}
