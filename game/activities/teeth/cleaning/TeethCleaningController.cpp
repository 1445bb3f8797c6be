/*
 * Runs the brushing stage by fading dirt patches as they are cleaned and moving on to the germ
 * stage when they are done or time runs out. Entering the TeethCleaning state activates and counts
 * the patches, and CleanTeeth then wears one down until it reports itself through CompleteArea.
 * The last report and the timeout both lead to FinishCleaning, which hides the patches, updates
 * the mouth and changes the state. Bind has to run first, since it supplies both the state
 * notifications and the controller that Update reads.
 */
#include "game/activities/teeth/cleaning/TeethCleaningController.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Tweens.h"
#include "game/activities/teeth/TeethCreature.h"
#include "game/activities/teeth/TeethTutorialController.h"
#include "game/framework/view/SpriteTween.h"

namespace TeethCleaning {

namespace {

using States = TeethController::TeethCleaningStates;

void StopIfEmitting(const engine::Ref<engine::ParticleSystem>& particles) {
    if (engine::ParticleSystem* p = particles.Get(); p && p->IsEmitting()) p->Stop();
}

}  // namespace

// --- one dirt patch -------------------------------------------------------------------

void ToothCleanArea::Initialize(TeethCleaningController& controller) {
    // Saves the dirt's authored colour before making it transparent, because RevealSprites fades
    // back to that saved colour.
    teethCleaningController = &controller;
    if (engine::SpriteRenderer* dirt = spriteRenderer.Get()) {
        initialColor = dirt->GetColor();
        dirt->SetColor(engine::Color(1.0f, 1.0f, 1.0f, 0.0f));
    }
}

void ToothCleanArea::RevealSprites(float seconds) {
    engine::SpriteRenderer* dirt = spriteRenderer.Get();
    if (dirt == nullptr) return;
    SpriteTween::TintTo(*dirt, initialColor, seconds);
}

void ToothCleanArea::StopParticles() { StopIfEmitting(cleanParticleSystem); }

// Takes one brushing step off the patch: the remaining fill drops by amount, stops at 0 and
// becomes the dirt's opacity. The step also plays the loose dirt and foam effects and cancels the
// current hint.
void ToothCleanArea::CleanTeeth(float amount) {
    engine::SpriteRenderer* dirt = spriteRenderer.Get();
    if (engine::ParticleSystem* loose = dirtParticleSystem.Get()) {
        loose->Main().startColor = initialColor;
        if (dirt != nullptr) loose->GetTransform().SetPosition(dirt->GetTransform().Position());
        loose->Play();
    }
    if (TeethTutorialController* hints = TeethTutorialController::Instance()) hints->CancelHint();
    currentFillAmount = std::max(currentFillAmount - amount, 0.0f);
    currentDirtyColorAmount = std::max(currentFillAmount - amount, 0.0f);
    if (engine::SpriteRenderer* tooth = associatedToothRenderer.Get()) {
        const float t = std::clamp(currentDirtyColorAmount, 0.0f, 1.0f);
        const engine::Color c = tooth->GetColor();
        // Moves each channel toward 1, keeping the fraction t of its distance from white. A
        // channel at 0.6 with t = 0.5 becomes 0.8, and t = 0 gives full white. The result is
        // written back, so the next step starts from the lighter colour.
        tooth->SetColor(engine::Color(1 + (c.r - 1) * t, 1 + (c.g - 1) * t, 1 + (c.b - 1) * t, 1 + (c.a - 1) * t));
    }
    if (dirt != nullptr) {
        engine::Color c = dirt->GetColor();
        c.a = currentFillAmount;
        dirt->SetColor(c);
    }
    if (engine::ParticleSystem* foam = cleanParticleSystem.Get()) {
        // Brushing calls this repeatedly, so foam that is already emitting is left running.
        if (!foam->IsEmitting()) foam->Play();
        if (const engine::SpriteRenderer* tooth = associatedToothRenderer.Get()) {
            foam->GetTransform().SetPosition(tooth->GetTransform().Position());
        }
    }
    // A patch is finished at the threshold, without having to reach zero. With a threshold of
    // 0.25, a fill of 0.5 and an amount of 0.25, this step completes it and the remaining dirt is
    // cleared at once.
    if (currentFillAmount <= completedThresholdAmount) {
        currentFillAmount = 0.0f;
        if (dirt != nullptr) {
            engine::Color c = dirt->GetColor();
            c.a = 0.0f;
            dirt->SetColor(c);
        }
        if (engine::ParticleSystem* foam = cleanParticleSystem.Get()) foam->Stop();
        if (engine::ParticleSystem* loose = dirtParticleSystem.Get()) loose->Stop();
        // Kept as the last step because CompleteArea deactivates this patch and may end the whole
        // stage.
        if (TeethCleaningController* controller = teethCleaningController.Get()) controller->CompleteArea(*this);
    }
}

// --- the controller -------------------------------------------------------------------

void TeethCleaningController::Bind(TeethController& controller) {
    teethController = &controller;
    engine::Ref<TeethCleaningController> self(this);
    // Keeps the subscription's token so OnDestroy can remove the handler; a token of 0 there means
    // nothing was subscribed.
    stateChanged_ = controller.OnCleaningStateChanged += [self](States state) {
        if (self) self->OnStateChanged(state);
    };
}

void TeethCleaningController::OnDestroy() {
    if (TeethController* teeth = teethController.Get(); teeth && stateChanged_ != 0) {
        teeth->OnCleaningStateChanged -= stateChanged_;
    }
}

void TeethCleaningController::Start() { HideAreas(); }

void TeethCleaningController::OnStateChanged(States state) {
    if (state != States::TeethCleaning) return;
    for (const auto& ref : toothCleanAreas) {
        ToothCleanArea* area = ref.Get();
        if (area == nullptr) continue;
        // Counts just the patches that resolve, matching the one decrement each makes when
        // completed. With no patches nothing calls CompleteArea, and the stage ends through the
        // timer in Update.
        ++uncompletedAreas;
        area->GetGameObject().SetActive(true);
        // Has to come before RevealSprites, which needs the saved colour and a transparent
        // starting point.
        area->Initialize(*this);
        area->RevealSprites(dirtRevealTime);
    }
}

void TeethCleaningController::Update() {
    TeethController* teeth = teethController.Get();
    if (teeth == nullptr || teeth->CurrentCleaningState() != States::TeethCleaning) return;
    // Time adds up only during the brushing state, so waiting in other stages doesn't use up the
    // limit.
    forceFinishTimer += engine::Time::DeltaTime();
    if (forceFinishTimer > FORCE_FINISH_CLEAN_TIME) FinishCleaning();
}

void TeethCleaningController::CompleteArea(ToothCleanArea& area) {
    area.GetGameObject().SetActive(false);
    --uncompletedAreas;
    if (uncompletedAreas <= 0) FinishCleaning();
}

void TeethCleaningController::FinishCleaning() {
    // On a timeout the player may not have brushed at all, leaving the hint still showing. After a
    // normal finish CleanTeeth has already begun the cancel, and this call returns early.
    if (TeethTutorialController* hints = TeethTutorialController::Instance()) hints->CancelHint();
    HideAreas();
    if (MouthSpriteController* mouth = mouthSpriteController.Get()) mouth->FinishCleaningTeeth();
    if (TeethController* teeth = teethController.Get()) teeth->ChangeState(States::MonsterKilling);
}

// Used at start-up and again at the end of the stage, where a timeout can leave unfinished patches
// visible with their foam still running.
void TeethCleaningController::HideAreas() {
    for (const auto& ref : toothCleanAreas) {
        ToothCleanArea* area = ref.Get();
        if (area == nullptr) continue;
        area->StopParticles();
        area->GetGameObject().SetActive(false);
    }
}

}  // namespace TeethCleaning
