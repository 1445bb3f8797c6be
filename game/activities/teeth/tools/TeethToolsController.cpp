/*
 * Carries the tools through the phases of the visit. Bind hooks it to TeethController, whose state
 * events then drive everything: ToolSelection listens for clicks and shows the tools, and the next
 * two phases animate the chosen pair into place. The end of those tweens, not the phase change
 * itself, lets the finger lay paste or brush. The chosen brush and tube are read afresh from
 * TeethController at each step, so either may be null. A click leads to selecting, buying or an
 * ad, depending on the tool's lock.
 */
#include "game/activities/teeth/tools/TeethToolsController.h"

#include "engine/core/GameObject.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Tweens.h"
#include "game/activities/teeth/TeethCreature.h"
#include "game/activities/teeth/TeethTutorialController.h"
#include "game/activities/teeth/tools/TeethTools.h"
#include "game/framework/sound/SoundController.h"
#include "game/framework/view/SpriteTween.h"
#include "game/framework/view/ViewComponents.h"
#include "sdk/ads/AdServices.h"

namespace TeethCleaning {

namespace {

using States = TeethController::TeethCleaningStates;

void PlayPick() {
    if (SoundController* sounds = SoundController::Instance()) sounds->PlayMinigameSound(MinigameSounds::ToothpastePick);
}

// Lets a tool ignore or follow the finger again while it is moved into place.
void SetToolEnabled(TeethCleaningTool* tool, bool enabled) {
    if (tool != nullptr) tool->SetEnabled(enabled);
}

}  // namespace

// --- the overlay ----------------------------------------------------------------------

void PasteApplicationFade::Start() {
    if (engine::SpriteRenderer* sprite = spriteRenderer.Get()) sprite->SetColor(engine::Color(0, 0, 0, 0));
}

void PasteApplicationFade::StartFade(float seconds) { StartFade(fadedColor, seconds); }

void PasteApplicationFade::StartFade(const engine::Color& color, float seconds) {
    engine::SpriteRenderer* sprite = spriteRenderer.Get();
    if (sprite == nullptr) return;
    SpriteTween::TintTo(*sprite, color, seconds).SetTarget(this);
}

// The target is white with alpha 0, so the overlay ends invisible whatever colour it was faded to.
void PasteApplicationFade::UndoFade(float seconds) { StartFade(engine::Color(1, 1, 1, 0), seconds); }

// --- the tools controller -------------------------------------------------------------

void TeethToolsController::Bind(TeethController& controller) {
    // Call this once, before the first state change: earlier changes aren't seen, and a second
    // call would add another handler, so a phase would be set up twice. The handler tests its Ref
    // because OnDestroy removes just the click handlers.
    teethController = &controller;
    engine::Ref<TeethToolsController> self(this);
    stateChanged_ = controller.OnCleaningStateChanged += [self](States state) {
        if (self) self->OnStateChanged(state);
    };
}

void TeethToolsController::OnDestroy() { UnsubscribeFromToolSelection(); }

void TeethToolsController::OnStateChanged(States state) {
    TeethController* teeth = teethController.Get();
    ToothbrushTool* brush = teeth ? teeth->currentSelectedToothbrush.Get() : nullptr;
    ToothpasteTool* tube = teeth ? teeth->currentSelectedToothpaste.Get() : nullptr;
    switch (state) {
        case States::ToolSelection:
            SubscribeToToolSelection();
            ShowAllToothbrushes();
            ShowAllToothpaste();
            break;
        case States::ToothpasteApplication:
            // Hover ends before the moves into place, and the click handlers go now so that a
            // later tap can't change the selection.
            if (brush) brush->DisableHover();
            if (tube) tube->DisableHover();
            UnsubscribeFromToolSelection();
            if (brush) brush->DisableOutline();
            if (tube) tube->DisableOutline();
            TransformToolsToApplication();
            break;
        case States::TeethCleaning:
            // EndDrag comes first because it sends the tube out of view even if a finger still
            // holds it; the transform step then stops paste laying and clears the particles.
            if (tube) {
                tube->DisableHover();
                tube->EndDrag();
            }
            TransformToolsToTeethCleaning();
            break;
        case States::MonsterKilling:
            if (brush) {
                // Clears cleaningStarted before the brush is sent away, so a finger still down
                // can't drag it back into view.
                brush->DisableCleaning();
                brush->DisableHover();
            }
            StartMonsterKilling();
            break;
        case States::FinalizingAnimation:
            break;
        case States::End:
            if (OrthographicCameraController* zoom = orthographicCameraController.Get()) {
                engine::Tweens::Kill(zoom->GetGameObject());
            }
            break;
    }
}

void TeethToolsController::ToothbrushSelected(ToothbrushTool& tool) {
    TeethController* teeth = teethController.Get();
    if (teeth == nullptr) return;
    // A refusal is treated as giving up the choice: the brush is unselected, its outline goes and
    // all brushes return home. On acceptance the others are hidden before CheckForBothTools looks
    // at whether the pair is complete.
    const bool accepted = teeth->TrySelectToothbrush(tool);
    if (SoundController* sounds = SoundController::Instance()) sounds->PlayUISound(UISounds::ButtonClick);
    if (accepted) {
        tool.EnableOutline();
        HideOtherToothbrushes(tool);
        teeth->CheckForBothTools();
    } else {
        teeth->UnselectToothbrush();
        tool.DisableOutline();
        ShowAllToothbrushes();
    }
    PlayPick();
}

void TeethToolsController::ToothpasteSelected(ToothpasteTool& tool) {
    TeethController* teeth = teethController.Get();
    if (teeth == nullptr) return;
    if (teeth->TrySelectToothpaste(tool)) {
        tool.EnableOutline();
        HideOtherToothpaste(tool);
        teeth->CheckForBothTools();
    } else {
        teeth->UnselectToothPaste();
        tool.DisableOutline();
        ShowAllToothpaste();
    }
    PlayPick();
}

// A locked tool goes to the ad only if it is ad locked and rewarded ads are on. With ads off, an
// ad-locked brush is offered for coins, which matches the price its lock shows. The toothpaste
// handler below follows the same rule.
void TeethToolsController::OnToothbrushClickEvent(ToothbrushTool& tool) {
    TeethController* teeth = teethController.Get();
    if (teeth == nullptr) return;
    if (tool.isUnlocked) {
        ToothbrushSelected(tool);
    } else if (!tool.isAdLocked || !Wrenfield::AdServices::RewardedAdsEnabled()) {
        teeth->TryBuyToothbrush(tool);
    } else {
        teeth->TryShowAdForToothbrush(tool);
    }
}

void TeethToolsController::OnToothpasteClickEvent(ToothpasteTool& tool) {
    TeethController* teeth = teethController.Get();
    if (teeth == nullptr) return;
    if (tool.isUnlocked) {
        ToothpasteSelected(tool);
    } else if (!tool.isAdLocked || !Wrenfield::AdServices::RewardedAdsEnabled()) {
        teeth->TryBuyToothpaste(tool);
    } else {
        teeth->TryShowAdForToothpaste(tool);
    }
}

void TeethToolsController::SubscribeToToolSelection() {
    // Drops the old handlers first, since entering ToolSelection twice would otherwise run a click
    // twice. The ids are stored with their tools so that they can be removed from the right
    // events.
    UnsubscribeFromToolSelection();
    engine::Ref<TeethToolsController> self(this);
    for (const auto& ref : toothbrushes) {
        ToothbrushTool* tool = ref.Get();
        if (tool == nullptr) continue;
        brushClicks_.emplace_back(ref, tool->OnToothbrushClick += [self](ToothbrushTool& t) {
            if (self) self->OnToothbrushClickEvent(t);
        });
    }
    for (const auto& ref : toothpasteTools) {
        ToothpasteTool* tool = ref.Get();
        if (tool == nullptr) continue;
        pasteClicks_.emplace_back(ref, tool->OnToothpasteClick += [self](ToothpasteTool& t) {
            if (self) self->OnToothpasteClickEvent(t);
        });
    }
}

// Tools destroyed in the meantime are skipped. Clearing both lists makes a second call, such as
// the one from OnDestroy, do nothing.
void TeethToolsController::UnsubscribeFromToolSelection() {
    for (auto& [ref, id] : brushClicks_) {
        if (ToothbrushTool* tool = ref.Get()) tool->OnToothbrushClick -= id;
    }
    for (auto& [ref, id] : pasteClicks_) {
        if (ToothpasteTool* tool = ref.Get()) tool->OnToothpasteClick -= id;
    }
    brushClicks_.clear();
    pasteClicks_.clear();
}

void TeethToolsController::ShowAllToothbrushes() {
    for (const auto& ref : toothbrushes) {
        if (ToothbrushTool* tool = ref.Get()) tool->Show(true);
    }
}

void TeethToolsController::ShowAllToothpaste() {
    for (const auto& ref : toothpasteTools) {
        if (ToothpasteTool* tool = ref.Get()) tool->Show(true);
    }
}

void TeethToolsController::HideOtherToothbrushes(const ToothbrushTool& selected) {
    for (const auto& ref : toothbrushes) {
        ToothbrushTool* tool = ref.Get();
        // Compared by type, not by object, so two brushes of the same type would both stay in
        // view; types need to be distinct within the list.
        if (tool != nullptr && tool->toothbrushType != selected.toothbrushType) tool->Show(false);
    }
}

void TeethToolsController::HideOtherToothpaste(const ToothpasteTool& selected) {
    for (const auto& ref : toothpasteTools) {
        ToothpasteTool* tool = ref.Get();
        if (tool != nullptr && tool->toothpasteType != selected.toothpasteType) tool->Show(false);
    }
}

// Kills earlier moves, then runs position, rotation and scale side by side for the same time. The
// scale tween is returned, so a caller's OnComplete fires as the whole pose ends. Without a target
// transform the tool keeps its position and just turns and scales.
engine::Tween TeethToolsController::Pose(engine::Transform& tool, const engine::Transform* at, const engine::Vector3& rotation,
                                         const engine::Vector3& scale, float seconds) {
    engine::Tweens::Kill(tool);
    if (at != nullptr) engine::Tweens::Move(tool, at->Position(), seconds).SetEase(engine::Ease::OutQuad);
    engine::Tweens::Rotate(tool, rotation, seconds).SetEase(engine::Ease::OutQuad);
    return engine::Tweens::Scale(tool, scale, seconds).SetEase(engine::Ease::OutQuad);
}

void TeethToolsController::TransformToolsToApplication() {
    TeethController* teeth = teethController.Get();
    ToothbrushTool* brush = teeth ? teeth->currentSelectedToothbrush.Get() : nullptr;
    ToothpasteTool* tube = teeth ? teeth->currentSelectedToothpaste.Get() : nullptr;
    // Disabled during the pose, because a drag start could kill the tweens and with them the
    // callback that opens paste laying. StartPasteApplication enables both again.
    SetToolEnabled(brush, false);
    SetToolEnabled(tube, false);
    if (brush) {
        Pose(brush->GetTransform(), toothbrushApplicationLocation.Get(), toothbrushApplicationRotation,
             toothbrushApplicationScale, animationTime);
    }
    if (PasteApplicationFade* overlay = pasteApplicationFade.Get()) overlay->StartFade(animationTime);
    // The next step hangs on the tube's animation, so without a selected tube paste laying doesn't
    // start.
    if (tube) {
        engine::Ref<TeethToolsController> self(this);
        Pose(tube->GetTransform(), toothpasteApplicationLocation.Get(), toothpasteApplicationRotation,
             toothpasteApplicationScale, animationTime)
            .OnComplete([self] {
                if (self) self->StartPasteApplication();
            });
    }
}

void TeethToolsController::StartPasteApplication() {
    TeethController* teeth = teethController.Get();
    ToothbrushTool* brush = teeth ? teeth->currentSelectedToothbrush.Get() : nullptr;
    ToothpasteTool* tube = teeth ? teeth->currentSelectedToothpaste.Get() : nullptr;
    if (brush == nullptr || tube == nullptr) return;
    if (TeethTutorialController* hints = TeethTutorialController::Instance()) {
        // The brush head's position is read only now, since the pose has moved it.
        hints->StartToothPasteApplicationTutorial(brush->GetPaintColliderLocation());
    }
    tube->EnableHover();
    SetToolEnabled(brush, true);
    SetToolEnabled(tube, true);
    brush->EnableToothpasteDrawing(tube->toothpasteType);
    // Set last, once the brush's paste component is on and has the tube's type, so contacts act on
    // prepared paste.
    tube->canPaintPaste = true;
}

void TeethToolsController::ToothpasteApplied() {
    if (TeethController* teeth = teethController.Get()) teeth->ChangeState(States::TeethCleaning);
}

void TeethToolsController::TransformToolsToTeethCleaning() {
    TeethController* teeth = teethController.Get();
    ToothbrushTool* brush = teeth ? teeth->currentSelectedToothbrush.Get() : nullptr;
    ToothpasteTool* tube = teeth ? teeth->currentSelectedToothpaste.Get() : nullptr;
    if (PasteApplicationFade* overlay = pasteApplicationFade.Get()) overlay->UndoFade(animationTime);
    if (tube) {
        tube->canPaintPaste = false;
        tube->DisableToothpasteParticles();
    }
    if (TeethAnimalAnimationController* creature = teethAnimalAnimationController.Get()) creature->OpenMouth();
    if (brush) {
        engine::Tweens::Kill(brush->GetTransform());
        const engine::Transform* at = teethCleaningToothbrushLocation.Get();
        // Without a target the brush moves to where it already is, so the tween still runs and its
        // end still starts the cleaning. Rotation isn't touched here: the brush keeps the angle of
        // the paste pose.
        const engine::Vector3 target = at ? at->Position() : brush->GetTransform().Position();
        engine::Ref<TeethToolsController> self(this);
        engine::Tweens::Move(brush->GetTransform(), target, animationTime).SetEase(engine::Ease::OutQuad).OnComplete([self] {
            if (self) self->StartCleaning();
        });
        engine::Tweens::Scale(brush->GetTransform(), teethCleaningToothbrushScale, animationTime).SetEase(engine::Ease::Linear);
    }
    if (OrthographicCameraController* zoom = orthographicCameraController.Get()) zoom->CameraZoom(true, animationTime);
}

void TeethToolsController::StartCleaning() {
    TeethController* teeth = teethController.Get();
    if (ToothbrushTool* brush = teeth ? teeth->currentSelectedToothbrush.Get() : nullptr) brush->EnableCleaning();
}

void TeethToolsController::StartMonsterKilling() {
    TeethController* teeth = teethController.Get();
    if (ToothbrushTool* brush = teeth ? teeth->currentSelectedToothbrush.Get() : nullptr) brush->Show(false);
}

// The flag matters only in ToothpasteApplication, where the tools rest in different places. Other
// phases, or a missing transform, give a default vector, so ask just in the two phases handled
// here, as the tools' drag ends do.
engine::Vector3 TeethToolsController::GetRequiredEndDragPosition(bool isToothbrush) const {
    const States phase = teethController ? teethController->CurrentCleaningState() : States::ToolSelection;
    const engine::Transform* at = nullptr;
    if (phase == States::TeethCleaning) {
        at = teethCleaningToothbrushLocation.Get();
    } else if (phase == States::ToothpasteApplication) {
        at = isToothbrush ? toothbrushApplicationLocation.Get() : toothpasteApplicationLocation.Get();
    }
    return at ? at->Position() : engine::Vector3{};
}

// The first entry for the phase wins, so later duplicates have no effect. An empty result makes
// EnableHover keep the component's present values.
std::optional<ToolHoverData> TeethToolsController::CheckForHoverData() const {
    const States phase = teethController ? teethController->CurrentCleaningState() : States::ToolSelection;
    for (const ToolHoverData& data : toolHoverData) {
        if (data.teethCleaningState == phase) return data;
    }
    return std::nullopt;
}

}  // namespace TeethCleaning
