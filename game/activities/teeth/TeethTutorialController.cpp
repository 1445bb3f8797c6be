/*
 * Moves a pointing hand through the hints for applying paste, brushing and tapping a germ, for as
 * long as the saved first-time key is unset. The two travelling hints share one loop built from
 * tween completion callbacks, while the germ hint combines a repeating pulse with a per-frame
 * position update. Cancelling shrinks the hand and then deactivates it, with isCancelling marking
 * that interval. Callbacks hold a Ref to the controller and test it, because a tween can finish
 * after the controller is gone.
 */
#include "game/activities/teeth/TeethTutorialController.h"

#include <functional>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Tweens.h"
#include "game/activities/teeth/TeethController.h"
#include "game/activities/teeth/cleaning/TeethMonsters.h"
#include "game/activities/teeth/tools/TeethTools.h"
#include "game/framework/SavedDataHelper.h"

namespace TeethCleaning {

namespace {

TeethTutorialController* current = nullptr;

engine::Vector3 Flat(const engine::Vector2& scale) { return {scale.x, scale.y, 0.0f}; }

}  // namespace

TeethTutorialController* TeethTutorialController::Instance() { return current; }

void TeethTutorialController::Awake() { current = this; }

// Clears the pointer only if it still refers to this object, so a controller that woke later stays
// registered when an older one is destroyed.
void TeethTutorialController::OnDestroy() {
    if (current == this) current = nullptr;
}

// A missing key reads as false, which turns the hints on for a first visit.
void TeethTutorialController::Start() { tutorialActive = !SavedDataHelper::GetBool(FIRST_TIME_TEETH_KEY, false); }

engine::Transform* TeethTutorialController::HintTransform() const {
    HintHand* hint = hintSpriteRenderer.Get();
    return hint ? &hint->GetTransform() : nullptr;
}

// CancelHint does nothing once tutorialActive is false, so a visible hand has to be cancelled
// before this is called.
void TeethTutorialController::FinishTutorial() {
    tutorialActive = false;
    SavedDataHelper::SetBool(FIRST_TIME_TEETH_KEY, true);
}

void TeethTutorialController::CancelHint() {
    if (!tutorialActive || isCancelling) return;
    // Forgetting the germ makes the next germ hint choose a new one.
    enemyTransform.Reset();
    followingEnemy = false;
    engine::Transform* hint = HintTransform();
    if (hint == nullptr) return;
    isCancelling = true;
    // Ends the running travel or pulse first, so it can't compete with the shrink over the hand's
    // scale.
    engine::Tweens::Kill(*hint);
    engine::Ref<TeethTutorialController> self(this);
    engine::Tweens::Scale(*hint, engine::Vector3::Zero(), SCALE_TIME).SetEase(engine::Ease::InOutQuad).OnComplete([self] {
        if (!self) return;
        self->isCancelling = false;
        if (engine::Transform* t = self->HintTransform()) t->GetGameObject().SetActive(false);
    });
}

void TeethTutorialController::EnableHint(const engine::Vector2& scale) {
    if (!tutorialActive) return;
    engine::Transform* hint = HintTransform();
    if (hint == nullptr) return;
    hint->GetGameObject().SetActive(true);
    engine::Tweens::Scale(*hint, Flat(scale), SCALE_TIME);
}

// A finished travel round leaves the hand active but at zero scale, so both conditions count as
// hidden.
bool TeethTutorialController::NeedsEnabling() const {
    const engine::Transform* hint = HintTransform();
    return hint != nullptr && (!hint->GetGameObject().ActiveSelf() || hint->LocalScale() == engine::Vector3::Zero());
}

void TeethTutorialController::TravelLoop(engine::Vector3 from, engine::Vector3 to, engine::Vector2 scale) {
    if (!tutorialActive) return;
    engine::Transform* hint = HintTransform();
    if (hint == nullptr) return;
    if (NeedsEnabling()) EnableHint(scale);
    hint->SetPosition(from);
    engine::Ref<TeethTutorialController> self(this);
    // The 0.5 s delay, 2 s move and 1 s shrink make a round of 3.5 s. The 1 s growth from
    // EnableHint overlaps the delay and the first half second of the move.
    engine::Tweens::Move(*hint, to, MOVE_TIME).SetDelay(DELAY).SetEase(engine::Ease::InOutQuad).OnComplete([self, from, to, scale] {
        engine::Transform* t = self ? self->HintTransform() : nullptr;
        if (t == nullptr) return;
        engine::Tweens::Scale(*t, engine::Vector3::Zero(), SCALE_TIME).SetEase(engine::Ease::InOutQuad).OnComplete([self, from, to, scale] {
            if (self) self->TravelLoop(from, to, scale);
        });
    });
}

void TeethTutorialController::StartToothPasteApplicationTutorial(const engine::Vector3& brushHead) {
    if (!tutorialActive) return;
    TeethController* teeth = teethController.Get();
    ToothpasteTool* tube = teeth ? teeth->currentSelectedToothpaste.Get() : nullptr;
    // Without a selected tube the hand starts and ends at the brush head, so it appears there
    // without travelling.
    const engine::Vector3 from = tube ? tube->GetTransform().Position() : brushHead;
    TravelLoop(from, brushHead, applicationScale);
}

void TeethTutorialController::StartTeethCleaningTutorial() {
    if (!tutorialActive) return;
    TeethController* teeth = teethController.Get();
    ToothbrushTool* brush = teeth ? teeth->currentSelectedToothbrush.Get() : nullptr;
    const engine::Transform* tooth = toothLocation.Get();
    const engine::Vector3 to = tooth ? tooth->Position() : engine::Vector3{};
    TravelLoop(brush ? brush->GetTransform().Position() : to, to, cleaningScale);
}

void TeethTutorialController::StartMonsterClickTutorial() {
    if (!tutorialActive) return;
    engine::Transform* hint = HintTransform();
    if (hint == nullptr) return;
    engine::Tweens::Kill(*hint);
    // The shrink killed above would have cleared this flag on completion; left set, it would keep
    // Update from following the germ.
    isCancelling = false;
    if (!enemyTransform) {
        TeethMonsterKillingController* germs = teethMonsterKillingController.Get();
        enemyTransform = germs ? germs->GetRandomEnemyTransform() : nullptr;
        if (!enemyTransform) {
            engine::Log::Error("No Enemies Found. Exiting");
            CancelHint();
            return;
        }
    }
    if (NeedsEnabling()) EnableHint(monsterClickScale);
    followingEnemy = true;
    // Pulses between 0.04 and 0.036 with the default scale. The 1 s delay equals SCALE_TIME,
    // letting the hand finish growing before the pulse takes over its scale.
    engine::Tweens::Scale(*hint, Flat(monsterClickScale * 0.9f), 0.5f)
        .SetEase(engine::Ease::InOutQuad)
        .SetLoops(-1, engine::LoopType::Yoyo)
        .SetDelay(1.0f);
}

void TeethTutorialController::Update() {
    if (!tutorialActive || !followingEnemy || isCancelling) return;
    engine::Transform* germ = enemyTransform.Get();
    engine::Transform* hint = HintTransform();
    if (germ == nullptr || hint == nullptr) return;
    // Recomputed each frame because the germ can move; with the default offset, a germ at (2, 1)
    // puts the hand at (1.5, 1.5).
    hint->SetPosition(germ->Position() + monsterHintOffset);
}

}  // namespace TeethCleaning
