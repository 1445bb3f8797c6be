/*
 * Plays the hint animations by tweening a hand, a circle and a fade sprite, all of which may be
 * null. Both show methods bring up the fade, place the hand at scale zero and start a scale-in
 * whose completion callback begins an endless loop. Those loops do not end by themselves, so the
 * tweens of the hand and circle are killed before either is reused or hidden. Hiding switches hand
 * and circle off at once, while the fade stays active until its alpha tween is done.
 */
#include "game/minigames/merge/screen/MergeTutorialHints.h"

#include "engine/core/GameObject.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Tweens.h"
#include "game/framework/view/SpriteFade.h"

using engine::Ease;
using engine::LoopType;
using engine::Tweens;
using engine::Vector3;

engine::GameObject* MergeTutorialHints::Finger() const {
    if (hand == nullptr) return nullptr;
    // Returns on the first pass, so only the first child counts; a hand without children serves as
    // its own finger.
    for (engine::Transform* child : hand->GetTransform().Children()) return &child->GetGameObject();
    return hand;
}

void MergeTutorialHints::SetActive(bool active) {
    if (active) {
        GetGameObject().SetActive(true);
        return;
    }
    if (hand != nullptr) {
        Tweens::Kill(*hand);
        if (engine::GameObject* finger = Finger()) Tweens::Kill(*finger);
        hand->SetActive(false);
    }
    if (circle != nullptr) {
        Tweens::Kill(*circle);
        circle->SetActive(false);
    }
    // The callback runs up to FADE_DURATION later, so it holds a Ref it can test instead of a bare
    // this.
    engine::Ref<MergeTutorialHints> self = this;
    if (fade == nullptr || !fade->GetGameObject().ActiveSelf()) return;
    Tweens::Kill(*fade);
    FadeSprite(*fade, 0.0f, FADE_DURATION).OnComplete([self] {
        if (self && self->fade) self->fade->GetGameObject().SetActive(false);
    });
}

void MergeTutorialHints::FadeIn() {
    if (fade == nullptr || fade->GetGameObject().ActiveSelf()) return;
    engine::Color c = fade->GetColor();
    c.a = 0.0f;
    fade->SetColor(c);
    fade->GetGameObject().SetActive(true);
    FadeSprite(*fade, FADE_ALPHA, FADE_DURATION);
}

void MergeTutorialHints::PlaceHand(Vector3 at) {
    if (hand == nullptr) return;
    Tweens::Kill(*hand);
    engine::GameObject* finger = Finger();
    // Finger() may give back the hand itself, whose position is set below and must not be zeroed
    // here.
    if (finger != nullptr && finger != hand) {
        Tweens::Kill(*finger);
        // A killed pulse can leave the finger part way along its nudge; the next pulse has to
        // start from rest.
        finger->GetTransform().SetLocalPosition({});
    }
    hand->SetActive(true);
    engine::Transform& t = hand->GetTransform();
    t.SetPosition({at.x + TAP_HINT_INITIAL_POS_X_OFFSET, at.y + TAP_HINT_INITIAL_POS_Y_OFFSET, HINT_Z});
    t.SetEulerAngles({0.0f, 0.0f, HINT_ROTATION_Z});
    t.SetLocalScale({0.0f, 0.0f, 0.0f});
}

void MergeTutorialHints::ShowTapHint(Vector3 at) {
    FadeIn();
    PlaceHand(at);
    if (circle != nullptr) {
        Tweens::Kill(*circle);
        circle->SetActive(true);
        // The circle gets z -4.9 against the hand's -5, so the hand stays in front of it.
        circle->GetTransform().SetPosition(
            {at.x + CIRCLE_HINT_INITIAL_POS_OFFSET_X, at.y + CIRCLE_HINT_INITIAL_POS_OFFSET_Y, HINT_Z + 0.1f});
        circle->GetTransform().SetLocalScale({0.0f, 0.0f, 0.0f});
        Tweens::Scale(circle->GetTransform(), 1.0f, SCALE_IN_ANIM_DURATION).SetDelay(CIRCLE_HINT_SCALE_IN_DELAY).SetEase(Ease::OutBounce);
    }
    if (hand == nullptr) return;
    engine::Ref<engine::GameObject> finger = Finger();
    const Vector3 pulse = tapHintMovePos;
    // The pulse waits for the scale-in to end. Yoyo then takes 0.7 s out and 0.7 s back, so one
    // tap lasts 1.4 s.
    Tweens::Scale(hand->GetTransform(), 1.0f, SCALE_IN_ANIM_DURATION).SetEase(Ease::OutBounce).OnComplete([finger, pulse] {
        if (!finger) return;
        Tweens::LocalMove(finger->GetTransform(), pulse, SCALE_IN_ANIM_DURATION).SetEase(Ease::InQuad).SetLoops(-1, LoopType::Yoyo);
    });
}

void MergeTutorialHints::ShowDragHint(Vector3 from, Vector3 to) {
    FadeIn();
    PlaceHand(from);
    if (circle != nullptr) {
        Tweens::Kill(*circle);
        circle->SetActive(false);
    }
    if (hand == nullptr) return;
    engine::Ref<engine::GameObject> self = hand;
    // Uses the same offsets as PlaceHand, so the hand travels exactly from one point to the other:
    // x 1 to 3 becomes 1.1 to 3.1.
    const Vector3 end{to.x + TAP_HINT_INITIAL_POS_X_OFFSET, to.y + TAP_HINT_INITIAL_POS_Y_OFFSET, HINT_Z};
    Tweens::Scale(hand->GetTransform(), 1.0f, SCALE_IN_ANIM_DURATION).SetEase(Ease::OutBounce).OnComplete([self, end] {
        if (!self) return;
        // Restart jumps back to the start after each slide, so the hand shows one direction only.
        Tweens::Move(self->GetTransform(), end, DRAG_HINT_DURATION).SetEase(Ease::OutQuad).SetLoops(-1, LoopType::Restart);
    });
}
