/*
 * Turns taps, drags and trigger contacts into tool selection, paste laying and tooth cleaning. A
 * tap raises a click event, and so does a drag started during ToolSelection; drags in later phases
 * move the tool under the finger. Contacts then push the paste mask or clean a tooth area by a
 * small amount per call. Moves run as transform tweens, so the old one is killed before a new one
 * starts, and the end of a move back to rest calls CheckForHover to suit the phase reached by
 * then.
 */
#include "game/activities/teeth/tools/TeethTools.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/text/WorldText.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/PointerEventData.h"
#include "game/activities/teeth/TeethController.h"
#include "game/activities/teeth/TeethTutorialController.h"
#include "game/activities/teeth/cleaning/TeethCleaningController.h"
#include "game/activities/teeth/tools/TeethToolsController.h"
#include "game/activities/teeth/tools/ToothpasteApplication.h"
#include "game/framework/PlayerDataManager.h"
#include "game/framework/sound/SoundController.h"
#include "game/framework/view/ItemHover.h"
#include "game/framework/view/SpriteTween.h"
#include "sdk/ads/AdServices.h"

namespace TeethCleaning {

namespace {

using States = TeethController::TeethCleaningStates;
constexpr float DRAG_PLANE_Z = 4.4f;

States Phase(const engine::Ref<TeethController>& controller) {
    return controller ? controller->CurrentCleaningState() : States::ToolSelection;
}

void SetActive(const engine::Ref<engine::GameObject>& object, bool active) {
    if (engine::GameObject* go = object.Get()) go->SetActive(active);
}

}  // namespace

// --- the common base ------------------------------------------------------------------

void TeethCleaningTool::Awake() { initialPos = GetTransform().Position(); }

void TeethCleaningTool::EnableHover(float intensity, float speed, float noiseScale) {
    ItemHover* hover = itemHover.Get();
    if (hover == nullptr) return;
    hover->hoverIntensity = intensity;
    hover->hoverSpeed = speed;
    hover->hoverNoiseScale = noiseScale;
    hover->SetEnabled(true);
}

// Takes the hover settings for the current phase. If the tools controller is missing or has no
// entry for that phase, hover still comes on, with the values the component last had.
void TeethCleaningTool::EnableHover() {
    TeethToolsController* tools = toolsController.Get();
    if (const auto data = tools ? tools->CheckForHoverData() : std::nullopt) {
        EnableHover(data->hoverIntensity, data->hoverSpeed, data->hoverNoiseScale);
    } else if (ItemHover* hover = itemHover.Get()) {
        hover->SetEnabled(true);
    }
}

void TeethCleaningTool::DisableHover() {
    if (ItemHover* hover = itemHover.Get()) hover->SetEnabled(false);
}

void TeethCleaningTool::EnableOutline() {
    if (engine::SpriteRenderer* sprite = spriteRenderer.Get()) sprite->GetMaterial()->SetFloat("_IsOutlineEnabled", 1.0f);
    if (engine::SpriteRenderer* bg = selectedBGRenderer.Get()) SpriteTween::TintTo(*bg, engine::Color(1, 1, 1, 1), bgAlphaLerpTime);
}

void TeethCleaningTool::DisableOutline() {
    if (engine::SpriteRenderer* sprite = spriteRenderer.Get()) sprite->GetMaterial()->SetFloat("_IsOutlineEnabled", 0.0f);
    if (engine::SpriteRenderer* bg = selectedBGRenderer.Get()) SpriteTween::TintTo(*bg, engine::Color(1, 1, 1, 0), bgAlphaLerpTime);
}

void TeethCleaningTool::HideSelectionBackground() {
    if (engine::SpriteRenderer* bg = selectedBGRenderer.Get()) bg->SetColor(engine::Color(1, 1, 1, 0));
}

// Doesn't kill a running move; callers do that first. The callback holds a Ref because the tool
// can be destroyed during the tween. CheckForHover is virtual and reads the phase on arrival, so a
// phase change on the way counts.
void TeethCleaningTool::MoveTo(const engine::Vector3& position, float seconds, bool sine) {
    engine::Ref<TeethCleaningTool> self(this);
    engine::Tweens::Move(GetTransform(), position, seconds)
        .SetEase(sine ? engine::Ease::OutSine : engine::Ease::OutQuad)
        .OnComplete([self] {
            if (self) self->CheckForHover();
        });
}

// Clearing isCurrentlyActive makes OnDrag ignore a finger that is still down until a new drag
// start sets the flag again. The trip takes 0.73 * 0.8 = 0.584 s, a little less than the way out.
void TeethCleaningTool::MoveToInitialPosition() {
    isCurrentlyActive = false;
    engine::Tweens::Kill(GetTransform());
    MoveTo(initialPos, MOVE_ANIM_DURATION * 0.8f, true);
}

void TeethCleaningTool::Show(bool) { engine::Log::Error("Wrong Show"); }

void TeethCleaningTool::CheckForHover() { engine::Log::Error("Wrong hover check place"); }

// The saved lists can only turn the flag on: a tool already marked unlocked isn't looked up and
// stays unlocked.
void TeethCleaningTool::SettleLocks() {
    if (!isUnlocked) isUnlocked = IsSavedUnlocked();
    SetCoinsAndAdLocks();
}

// Shows at most one lock. With isAdLocked true, a price of 50 and rewarded ads off, the second
// branch runs and the tool shows 50 instead of the ad lock. TeethToolsController tests the same
// condition on a click, so change both together or the lock shown won't match what a tap does.
void TeethCleaningTool::SetCoinsAndAdLocks() {
    if (isUnlocked) {
        SetActive(coinsLock, false);
        SetActive(adLock, false);
        return;
    }
    if (!isAdLocked || !Wrenfield::AdServices::RewardedAdsEnabled()) {
        if (engine::WorldText* text = coinPrice.Get()) text->SetText(std::to_string(price));
        SetActive(coinsLock, true);
        SetActive(adLock, false);
        return;
    }
    SetActive(coinsLock, false);
    SetActive(adLock, true);
}

// Two yoyo loops of 0.25 s shrink the lock to 0.75 and bring it back, 0.5 s in all. Without a
// visible coin lock nothing plays.
void TeethCleaningTool::PlayCoinLockAnimation() {
    engine::GameObject* lock = coinsLock.Get();
    if (lock == nullptr || !lock->ActiveSelf()) return;
    engine::Tweens::Kill(lock->GetTransform());
    engine::Tweens::Scale(lock->GetTransform(), engine::Vector3{0.75f, 0.75f, 1.0f}, 0.25f).SetLoops(2, engine::LoopType::Yoyo);
}

void TeethCleaningTool::UnlockTool() {
    isUnlocked = true;
    SetActive(coinsLock, false);
    SetActive(adLock, false);
    if (engine::ParticleSystem* particles = buyParticles.Get()) {
        particles->GetGameObject().SetActive(true);
        particles->Play();
    }
}

void TeethCleaningTool::FollowPointer(const engine::Vector2& screen) {
    engine::Camera* camera = mainCamera ? mainCamera.Get() : engine::Camera::Main();
    if (camera == nullptr) return;
    // ScreenToWorldPoint takes z as a distance from the camera, so the plane's world z is made
    // relative to it: with the camera at z = -10 the depth is 4.4 + 10 = 14.4. This relies on a
    // camera looking along +z.
    camOffsetZ = DRAG_PLANE_Z - camera->GetTransform().Position().z;
    GetTransform().SetPosition(camera->ScreenToWorldPoint({screen.x, screen.y, camOffsetZ}));
}

// --- the toothbrush -------------------------------------------------------------------

bool ToothbrushTool::IsSavedUnlocked() const {
    return PlayerDataManager::Instance().IsToothbrushToolUnlocked(toothbrushType, toolName);
}

void ToothbrushTool::Start() {
    SettleLocks();
    DisableToothpasteDrawing();
    DisableCleaning();
    HideSelectionBackground();
}

// The handle doubles as the sign that a loop is playing: TriggerEnter starts one only while it is
// empty. It is cleared even without a SoundController, so a later contact can start the sound
// again.
void ToothbrushTool::StopBrushingSound() {
    if (!brushingAudio) return;
    if (SoundController* sounds = SoundController::Instance()) sounds->StopAudioSource(brushingAudio);
    brushingAudio.Reset();
}

void ToothbrushTool::Show(bool show) {
    // A hide still under way ends by deactivating the object, so it is killed before the tool is
    // shown again; otherwise the tool could vanish on its way home.
    engine::Tweens::Kill(GetTransform());
    if (show) {
        GetGameObject().SetActive(true);
        MoveToInitialPosition();
        return;
    }
    StopBrushingSound();
    DisableHover();
    engine::Ref<ToothbrushTool> self(this);
    engine::Tweens::Move(GetTransform(), hidePosition, MOVE_ANIM_DURATION).SetEase(engine::Ease::OutQuad).OnComplete([self] {
        if (self) self->GetGameObject().SetActive(false);
    });
}

void ToothbrushTool::CheckForHover() {
    const States phase = Phase(teethController);
    if (phase == States::ToolSelection || phase == States::TeethCleaning) {
        EnableHover();
    } else {
        DisableHover();
    }
}

void ToothbrushTool::EnableCleaning() {
    if (TeethTutorialController* hints = TeethTutorialController::Instance()) hints->StartTeethCleaningTutorial();
    EnableHover();
    SetActive(paintCollider, true);
    cleaningStarted = true;
}

void ToothbrushTool::DisableCleaning() {
    SetActive(paintCollider, false);
    cleaningStarted = false;
}

void ToothbrushTool::EnableToothpasteDrawing(ToothpasteType type) {
    ToothpasteApplicationController* paste = toothpasteApplicationController.Get();
    if (paste == nullptr) return;
    paste->SetEnabled(true);
    paste->Initialize(type);
}

void ToothbrushTool::DisableToothpasteDrawing() {
    if (ToothpasteApplicationController* paste = toothpasteApplicationController.Get()) paste->SetEnabled(false);
}

engine::Vector3 ToothbrushTool::GetPaintColliderLocation() const {
    const engine::GameObject* head = paintCollider.Get();
    return head ? head->GetTransform().Position() : GetTransform().Position();
}

// Dragging is required so that a brush gliding back to rest after release cleans nothing, even if
// its head passes over teeth.
bool ToothbrushTool::Counts() const {
    return Phase(teethController) == States::TeethCleaning && cleaningStarted && isCurrentlyDragging;
}

// The area found first is kept until TriggerExit clears it, so a contact with a second area in the
// meantime also counts for the first. At the default 0.02 per call, 50 calls pass 1.0 in total. If
// the object has no ToothCleanArea, nothing is cleaned and the next call looks again.
void ToothbrushTool::CleanStep(engine::Collider2D& other) {
    if (!currentToothCleanArea) currentToothCleanArea = other.GetGameObject().GetComponent<ToothCleanArea>();
    if (ToothCleanArea* area = currentToothCleanArea.Get()) area->CleanTeeth(teethCleanAmount);
}

void ToothbrushTool::TriggerEnter(engine::Collider2D& other) {
    if (!Counts()) return;
    if (other.CompareTag(TOOTH_AREA_TAG)) {
        CleanStep(other);
    } else if (other.CompareTag(TOOTH_AUDIO_AREA_TAG) && !brushingAudio) {
        if (SoundController* sounds = SoundController::Instance()) {
            brushingAudio = sounds->PlayMinigameSound(
                MinigameSounds::TeethBrushingLoop,
                {.volume = 2.0f, .isSpatial = true, .positionX = GetTransform().Position().x, .isLooping = true});
        }
    }
}

void ToothbrushTool::TriggerStay(engine::Collider2D& other) {
    if (Counts() && other.CompareTag(TOOTH_AREA_TAG)) CleanStep(other);
}

void ToothbrushTool::TriggerExit(engine::Collider2D& other) {
    if (!Counts()) return;
    if (other.CompareTag(TOOTH_AREA_TAG)) {
        if (ToothCleanArea* area = currentToothCleanArea.Get()) area->StopParticles();
    }
    if (other.CompareTag(TOOTH_AUDIO_AREA_TAG)) StopBrushingSound();
    currentToothCleanArea.Reset();
}

void ToothbrushTool::OnPointerClick(engine::ui::PointerEventData&) { OnToothbrushClick(*this); }

void ToothbrushTool::OnBeginDrag(engine::ui::PointerEventData&) {
    if (Phase(teethController) == States::ToolSelection) {
        OnToothbrushClick(*this);
        return;
    }
    if (!cleaningStarted) return;
    ToothbrushTool* selected = teethController ? teethController->currentSelectedToothbrush.Get() : nullptr;
    if (selected != nullptr && selected->isCurrentlyDragging) return;
    DisableHover();
    isCurrentlyDragging = true;
    isCurrentlyActive = true;
    engine::Tweens::Kill(GetTransform());
}

void ToothbrushTool::OnDrag(engine::ui::PointerEventData& e) {
    // The phase isn't read here: DisableCleaning clears cleaningStarted, and that stops the brush
    // following a finger that is still down.
    if (isCurrentlyActive && cleaningStarted) FollowPointer(e.position);
}

void ToothbrushTool::OnEndDrag(engine::ui::PointerEventData&) {
    // Cleared before the early returns, because a flag left true would block later drags of the
    // brush and the tube.
    isCurrentlyDragging = false;
    // After DisableCleaning this returns before the Kill below, so lifting the finger doesn't
    // cancel the hide move that Show(false) starts in MonsterKilling.
    if (!isCurrentlyActive || !cleaningStarted) return;
    engine::Tweens::Kill(GetTransform());
    const States phase = Phase(teethController);
    if (phase == States::ToolSelection) return;
    if (phase == States::TeethCleaning) {
        const engine::Vector3 rest = toolsController ? toolsController->GetRequiredEndDragPosition(true) : initialPos;
        MoveTo(rest, MOVE_ANIM_DURATION, true);
    }
    if (phase != States::End) StopBrushingSound();
}

// --- the toothpaste tube --------------------------------------------------------------

bool ToothpasteTool::IsSavedUnlocked() const {
    return PlayerDataManager::Instance().IsToothpasteToolUnlocked(toothpasteType, toolName);
}

void ToothpasteTool::Start() {
    SettleLocks();
    if (engine::ParticleSystem* particles = applicationParticleSystem.Get()) particles->Stop();
    HideSelectionBackground();
}

void ToothpasteTool::DisableToothpasteParticles() {
    if (engine::ParticleSystem* particles = applicationParticleSystem.Get()) {
        particles->Stop();
        particles->Clear();
    }
}

void ToothpasteTool::Show(bool show) {
    engine::Tweens::Kill(GetTransform());
    if (show) {
        GetGameObject().SetActive(true);
        MoveToInitialPosition();
        return;
    }
    if (engine::ParticleSystem* particles = applicationParticleSystem.Get()) particles->Stop();
    DisableHover();
    engine::Ref<ToothpasteTool> self(this);
    engine::Tweens::Move(GetTransform(), hidePosition, MOVE_ANIM_DURATION).SetEase(engine::Ease::OutQuad).OnComplete([self] {
        if (self) self->GetGameObject().SetActive(false);
    });
}

void ToothpasteTool::CheckForHover() {
    const States phase = Phase(teethController);
    if (phase == States::ToolSelection || phase == States::ToothpasteApplication) {
        EnableHover();
    } else {
        DisableHover();
    }
}

// canPaintPaste is true from StartPasteApplication until the change to brushing, so contacts
// during the move into place lay nothing. Dragging isn't tested: a contact passes maskMoveAmount
// whether or not a finger holds the tube, and at 0.02 ten calls pass 0.2.
void ToothpasteTool::PasteContact(engine::Collider2D& other) {
    if (!canPaintPaste || !other.CompareTag(TOOTHPASTE_AREA_TAG)) return;
    if (auto* paste = other.GetGameObject().GetComponentInParent<ToothpasteApplicationController>()) {
        paste->MoveMask(maskMoveAmount);
    }
}

void ToothpasteTool::OnPointerClick(engine::ui::PointerEventData&) { OnToothpasteClick(*this); }

void ToothpasteTool::OnBeginDrag(engine::ui::PointerEventData&) {
    const States phase = Phase(teethController);
    if (phase == States::ToolSelection) {
        OnToothpasteClick(*this);
        return;
    }
    ToothbrushTool* brush = teethController ? teethController->currentSelectedToothbrush.Get() : nullptr;
    if ((brush != nullptr && brush->isCurrentlyDragging) || phase != States::ToothpasteApplication) return;
    DisableHover();
    if (engine::ParticleSystem* particles = applicationParticleSystem.Get()) particles->Play();
    isCurrentlyActive = true;
    engine::Tweens::Kill(GetTransform());
}

// The phase test stops the tube following a finger still down when brushing begins, which would
// work against its move out of view.
void ToothpasteTool::OnDrag(engine::ui::PointerEventData& e) {
    if (isCurrentlyActive && Phase(teethController) == States::ToothpasteApplication) FollowPointer(e.position);
}

void ToothpasteTool::OnEndDrag(engine::ui::PointerEventData&) { EndDrag(); }

// Reached when the finger lifts and on the change to TeethCleaning. It leaves isCurrentlyActive
// true, so a tube already released and back at rest is still hidden when brushing begins. A finger
// lifted later in that phase starts the hide move again from where the tube is.
void ToothpasteTool::EndDrag() {
    if (!isCurrentlyActive) return;
    engine::Tweens::Kill(GetTransform());
    // The hide branch needs CurrentCleaningState to give TeethCleaning already when the state
    // event is raised; with the old phase the tube would go back to its rest place instead.
    const States phase = Phase(teethController);
    if (phase == States::ToothpasteApplication) {
        const engine::Vector3 rest = toolsController ? toolsController->GetRequiredEndDragPosition(false) : initialPos;
        MoveTo(rest, MOVE_ANIM_DURATION, true);
        if (engine::ParticleSystem* particles = applicationParticleSystem.Get()) particles->Stop();
    } else if (phase == States::TeethCleaning) {
        if (engine::GameObject* tip = paintCollider.Get()) tip->SetActive(false);
        Show(false);
    }
}

// --- the brush head -------------------------------------------------------------------

void ToothbrushCollider::OnTriggerEnter2D(engine::Collider2D& other) {
    if (ToothbrushTool* brush = tool.Get()) brush->TriggerEnter(other);
}

// Arrives repeatedly while the head stays on a tooth, so cleaning goes on without new enter
// contacts, and its speed depends on how often these calls come.
void ToothbrushCollider::OnTriggerStay2D(engine::Collider2D& other) {
    if (ToothbrushTool* brush = tool.Get()) brush->TriggerStay(other);
}

void ToothbrushCollider::OnTriggerExit2D(engine::Collider2D& other) {
    if (ToothbrushTool* brush = tool.Get()) brush->TriggerExit(other);
}

}  // namespace TeethCleaning
