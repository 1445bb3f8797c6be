/*
 * Runs the pop-it scene from touch to payout. PopItManager turns a press into a world point and
 * tests it against the selected board's bubbles; a popped bubble leaves its group, the last one
 * out clears the group, and the last cleared group completes the board. That whole chain runs
 * inside the one call, while colours, waves, reward and return to the shelf follow from counters
 * advanced in the Update methods. Boards, groups and bubbles reach the shared materials through
 * the manager pointer set in Awake. A board is prepared with SetActive, which sets up each group
 * before its bubbles, since these copy the group's colour.
 */
#include "game/minigames/popit/PopItGame.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "engine/render/ParticleSystem.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/physics2d/CircleCollider2D.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Screen.h"
#include "engine/render/SpriteRenderer.h"
#include "game/framework/PlayerDataManager.h"
#include "game/framework/sound/MusicController.h"
#include "game/framework/sound/SoundController.h"
#include "game/minigames/popit/PopItUI.h"
#include "game/framework/loading/SceneTransitionController.h"
#include "sdk/core/SavedData.h"

namespace {

// Returns a reference to the pointer so that Awake and OnDestroy can assign it; itself() hands out
// only a copy.
PopItManager*& Itself() {
    static PopItManager* manager = nullptr;
    return manager;
}

constexpr float FIRST_BUTTONS_DELAY = 0.1f;
constexpr float GROUP_WAVE_DELAY = 0.25f;
constexpr float COMPLETION_WAVE_STEP = 0.1f;
constexpr float WAVE_ALPHA = 0.45f;  // the wave's colour at its start

void PlayMinigame(MinigameSounds sound, float pitch = 0.0f) {
    SoundController* sounds = SoundController::Instance();
    if (!sounds) return;
    SoundParams params;
    // Zero, the default, leaves the params untouched; a positive pitch is passed on as a custom
    // one, as the bubble pops do.
    if (pitch > 0.0f) {
        params.isSpatial = true;
        params.customPitch = pitch;
    }
    sounds->PlayMinigameSound(sound, params);
}

// A moment after the start the record is read again and the shelf's buttons set up.
engine::Routine FirstButtons(PopItManager* manager) {
    co_await engine::WaitForSeconds(FIRST_BUTTONS_DELAY);
    // This replaces the record made in Awake and copies the saved flags onto the boards again,
    // before the buttons are set up from them.
    PopItData::Init(manager->m_allPopItObjects);
    PopItUIManager::SetPopitsBtnsActive();
}

}  // namespace

engine::Color Saturated(const engine::Color& colour, float saturation) {
    const float s = std::clamp(saturation, 0.0f, 1.0f);
    // The weights add up to 1, so a grey stays as it is. Pure red (1, 0, 0) has grey 0.3:
    // saturation 0 gives 0.3 in all channels, 0.5 gives (0.65, 0.15, 0.15).
    const float grey = 0.3f * colour.r + 0.59f * colour.g + 0.11f * colour.b;
    return {grey + (colour.r - grey) * s, grey + (colour.g - grey) * s, grey + (colour.b - grey) * s, colour.a};
}

// --- bubbles ------------------------------------------------------------------------------

void PopitBubble::Init(BubbleColorGroup& group) {
    bubbleColorGroupAssignedTo = &group;
    bubbleIsPoped = false;
    // Touches are tested against this stored position, so a board moved afterwards needs its
    // bubbles set up again.
    worldPos = GetTransform().Position();
    colour = group.colour;
    SetColorMaterialInstance();  // grey until popped
}

void PopitBubble::TryPopBubbleByCoordinate(const std::vector<PopitBubble*>& bubbles, float x, float y) {
    // The flag is static and outlives the manager, which is why Awake and OnDestroy both clear it.
    if (!PopItManager::canPop) return;
    for (PopitBubble* bubble : bubbles) {
        if (!bubble || !bubble->m_circleCollider) continue;
        const float dx = bubble->worldPos.x - x;
        const float dy = bubble->worldPos.y - y;
        // The radius is compared with the squared distance itself.
        if (dx * dx + dy * dy < bubble->m_circleCollider->Radius()) {
            bubble->PopBubble();
            return;
        }
    }
}

void PopitBubble::PopBubble() {
    // A second touch must not raise the pitch or restart the transition.
    if (bubbleIsPoped) return;
    bubbleIsPoped = true;
    BubbleColorGroup* group = bubbleColorGroupAssignedTo;
    PlayMinigame(MinigameSounds::PopItPop, group ? group->bubblePitch : 1.0f);
    // Raised after the sound, so the pops of a group play at 1.0, 1.08, 1.16 and so on until the
    // group's Init sets it back to 1.
    if (group) group->bubblePitch += 0.08f;
    if (m_renderer) m_renderer->GetGameObject().SetActive(true);
    // For the last bubble of a group this call also clears the group and, if it was the last
    // group, completes and saves the board before returning here.
    if (group) group->RemoveFromGroup(*this);
    // Puts both sprites back to grey, the starting point of the transition that Update now runs.
    SetColorMaterialInstance();
    isInColorTransition = true;
    deltaTimeColorTransition = 0.0f;
}

void PopitBubble::SetSaturation(float s) {
    if (m_bubbleBorderMaterial) m_bubbleBorderMaterial->SetFloat(SATURATION_COMPLETION, s);
    if (m_clickBtnMaterial) m_clickBtnMaterial->SetFloat(SATURATION_COMPLETION, s);
}

void PopitBubble::SetColorMaterialInstance() {
    // The rim is the sprite of the bubble's own object (the parent of the pressed look).
    PopItManager* manager = PopItManager::itself();
    const std::shared_ptr<engine::Material> popIt = manager ? manager->ReturnTransitionMaterial() : nullptr;
    if (engine::SpriteRenderer* rim = m_borderRenderer.Get()) {
        rim->SetColor(colour);
        if (popIt) rim->SetSharedMaterial(popIt);
        // Taken after the shared material is set, so the copy comes from the pop-it material and a
        // saturation written to it changes this sprite alone.
        m_bubbleBorderMaterial = rim->GetMaterial();
    }
    if (engine::SpriteRenderer* pressed = m_renderer.Get()) {
        engine::Color c = colour * 0.8f;
        // Only the tint is darkened to 80 percent; the sprite keeps the alpha it had, so a fade is
        // not undone here.
        c.a = pressed->GetColor().a;
        pressed->SetColor(c);
        if (popIt) pressed->SetSharedMaterial(popIt);
        m_clickBtnMaterial = pressed->GetMaterial();
    }
    SetSaturation(0.0f);
}

void PopitBubble::Update() {
    if (!isInColorTransition) return;
    // Progress runs from 0 to 1 and serves as saturation too. At 60 frames a second each frame
    // adds 0.05, so a pop takes about 20 frames.
    const float d = deltaTimeColorTransition + engine::Time::DeltaTime() * POP_SPEED;
    deltaTimeColorTransition = d;
    SetSaturation(d);
    if (m_renderer) {
        // The last step can pass 1; without the lower bound the scale would turn negative and
        // mirror the sprite.
        m_renderer->GetTransform().SetLocalScale(engine::Vector3{1.0f, 1.0f, 1.0f} * std::max(0.0f, 1.0f - d));
        engine::Color c = m_renderer->GetColor();
        // The alpha is cut down to whole steps of 1/255: at d = 0.3 the value 178.5 becomes 178,
        // about 0.698.
        c.a = static_cast<float>(static_cast<int>(255.0f - 255.0f * std::min(d, 1.0f))) / 255.0f;
        m_renderer->SetColor(c);
    }
    if (d >= 1.0f) {
        deltaTimeColorTransition = 0.0f;
        isInColorTransition = false;
        if (m_renderer) m_renderer->GetGameObject().SetActive(false);
        // In colour for good: the rim goes back to the plain sprite material.
        PopItManager* manager = PopItManager::itself();
        if (m_borderRenderer && manager) {
            m_borderRenderer->SetSharedMaterial(manager->ReturnDefaultSpriteMaterial());
            // The stored handle has to follow the rim's new material, or later writes would go to
            // a copy the rim no longer uses.
            m_bubbleBorderMaterial = m_borderRenderer->GetMaterial();
        }
    }
}

void PopitBubble::ResetObject() {
    bubbleIsPoped = false;
    isInColorTransition = false;
    deltaTimeColorTransition = 0.0f;
    if (m_renderer) {
        // Undoes what the pop left behind: the pressed look switched off, shrunk to nothing and
        // transparent.
        m_renderer->GetGameObject().SetActive(true);
        m_renderer->GetTransform().SetLocalScale({1.0f, 1.0f, 1.0f});
        engine::Color c = m_renderer->GetColor();
        // Has to come before SetColorMaterialInstance, which keeps whatever alpha it finds.
        c.a = 1.0f;
        m_renderer->SetColor(c);
    }
    SetColorMaterialInstance();
}

// --- travelling particles ------------------------------------------------------------------

void MovingParticleFX::ResetObject() {
    isMoving = false;
    currentPointIndex = 0;
    engine::ParticleSystem* particles = m_particleBinded.Get();
    // A path needs a start and a target. If the transform has not been set before, Update then
    // does nothing.
    if (particles == nullptr || m_movingPoints.size() < 2) return;
    m_particleTransform = &particles->GetTransform();
    // The path gives only x and y; the particles keep their own depth throughout.
    const float z = m_particleTransform->Position().z;
    currentTargetPos = {m_movingPoints[1].x, m_movingPoints[1].y, z};
    currentPos = {m_movingPoints[0].x, m_movingPoints[0].y, z};
    m_particleTransform->SetPosition(currentPos);
}

void MovingParticleFX::Start() {
    // Movement may have been started before this runs, and rewinding it would throw the particles
    // back to the first point.
    if (!isMoving) ResetObject();
}

void MovingParticleFX::StartMoving() {
    if (engine::ParticleSystem* particles = m_particleBinded.Get()) particles->Play();
    isMoving = true;
}

void MovingParticleFX::Update() {
    engine::Transform* at = m_particleTransform.Get();
    if (!isMoving || at == nullptr) return;
    currentPos = at->Position();
    const float dx = currentTargetPos.x - currentPos.x, dy = currentTargetPos.y - currentPos.y;
    // The limit applies to the squared distance, so a point counts as reached from about 0.32
    // units away.
    if (dx * dx + dy * dy < 0.1f) {
        // The index starts at 0 while the target is already point 1. With two points the first
        // arrival gives index 1 and keeps that target, and the arrival on the next frame gives 2
        // and stops.
        ++currentPointIndex;
        if (currentPointIndex >= static_cast<int>(m_movingPoints.size())) {
            isMoving = false;
            if (engine::ParticleSystem* particles = m_particleBinded.Get()) particles->Stop();
            return;
        }
        const engine::Vector3& next = m_movingPoints[static_cast<std::size_t>(currentPointIndex)];
        currentTargetPos = {next.x, next.y, currentPos.z};
    }
    // Scaling the step by the frame time keeps the pace independent of the frame rate.
    currentPos = engine::Vector3::MoveTowards(currentPos, currentTargetPos, speed * engine::Time::DeltaTime());
    at->SetPosition(currentPos);
}

// --- colour groups ------------------------------------------------------------------------

void BubbleColorGroup::SetGroupSaturation(float s) {
    engine::SpriteRenderer* sprite = m_colorGroupSprite.Get();
    if (sprite == nullptr) return;
    sprite->GetMaterial()->SetFloat(SATURATION_COMPLETION, s);
}

void BubbleColorGroup::Init() {
    bubblePitch = 1.0f;
    isGroupCleared = false;
    isInColorTransition = false;
    transitionCompleteness = 0.0f;
    // Popping takes bubbles out of this list, so it is rebuilt from the children each time the
    // group is set up.
    bubbles.clear();
    allBubbles_.clear();
    for (PopitBubble* bubble : GetGameObject().GetComponentsInChildren<PopitBubble>(false)) {
        bubbles.push_back(bubble);
        allBubbles_.push_back(bubble);
    }
    if (engine::SpriteRenderer* sprite = m_colorGroupSprite.Get()) {
        sprite->SetColor(colour);
        // The material is set before the saturation, so that the zero is written to the material
        // the sprite now uses.
        if (PopItManager* manager = PopItManager::itself()) sprite->SetSharedMaterial(manager->ReturnTransitionMaterial());
        SetGroupSaturation(0.0f);
    }
    if (engine::SpriteRenderer* wave = m_screenBackgroundFX.Get()) {
        // The wave covers the whole screen from behind the board; its material draws a
        // circle of it around the group's place on the screen.
        engine::Transform& t = wave->GetTransform();
        // Without a parent the position and scale below are world values, independent of the
        // board. On a repeated Init the wave is already detached.
        if (t.Parent() != nullptr) t.SetParent(nullptr, true);
        t.SetPosition({0.0f, 0.0f, 0.1f});
        t.SetLocalScale({BACKGROUND_FX_SIZE_X, BACKGROUND_FX_SIZE_Y, 1.0f});
        m_screenBackgroundMaterial = wave->GetMaterial();
        m_screenBackgroundMaterial->SetFloat("_Radius", 0.0f);
        // Stays zero when there is no manager or camera to project the group's position.
        engine::Vector4 offset{};
        PopItManager* manager = PopItManager::itself();
        if (engine::Camera* camera = manager ? manager->m_mainCamera.Get() : nullptr) {
            const engine::Vector3 screen = camera->WorldToScreenPoint(GetTransform().Position());
            // The lower bound of 1 avoids a division by zero. On a 1080 by 1920 screen the point
            // (540, 960) becomes (0.5, 0.5).
            const float w = static_cast<float>(std::max(1, engine::Screen::Width()));
            const float h = static_cast<float>(std::max(1, engine::Screen::Height()));
            offset = {screen.x / w, screen.y / h, 0.0f, 0.0f};
        }
        m_screenBackgroundMaterial->SetVector("_Offset", offset);
    }
}

void BubbleColorGroup::InitBubbles() {
    // Works on the list Init has just filled; without that call there would be no bubbles to set
    // up.
    for (PopitBubble* bubble : bubbles) bubble->Init(*this);
}

void BubbleColorGroup::RemoveFromGroup(PopitBubble& bubble) {
    const auto it = std::find(bubbles.begin(), bubbles.end(), &bubble);
    // A bubble that has already left the group must not trigger Refresh again, since the empty
    // list would clear the group a second time.
    if (it == bubbles.end()) return;
    bubbles.erase(it);
    Refresh();
}

void BubbleColorGroup::Refresh() {
    if (!bubbles.empty()) return;
    PlayMinigame(MinigameSounds::PopItColorPart);
    // Must be set before RefreshAllGroups below, which completes the board only if all groups,
    // this one included, are marked cleared.
    isGroupCleared = true;
    if (engine::SpriteRenderer* sprite = m_colorGroupSprite.Get()) {
        if (PopItManager* manager = PopItManager::itself()) sprite->SetSharedMaterial(manager->ReturnTransitionMaterial());
        SetGroupSaturation(0.0f);
    }
    isInColorTransition = true;
    StartBackgroundTransitionFX(GROUP_WAVE_DELAY);
    ResetOrMoveMovingObjects(false, true);
    // Comes last because completing the board schedules the waves anew: this group's delay of 0.25
    // s is then replaced by one that depends on its place in the list.
    if (m_objectAssigned) m_objectAssigned->RefreshAllGroups();
}

void BubbleColorGroup::ResetOrMoveMovingObjects(bool reset, bool move) {
    for (const auto& entry : m_movingParticlesFX) {
        MovingParticleFX* fx = entry.Get();
        if (fx == nullptr) continue;
        if (reset) fx->ResetObject();
        if (move) fx->StartMoving();
    }
}

void BubbleColorGroup::StartBackgroundTransitionFX(float delay) {
    // A wave already spreading runs to its end; one still waiting starts its wait again with the
    // new delay.
    if (isBackgroundTransitionActive) return;
    isBackgroundTransitionOnDelay = true;
    isBackgroundTransitionActive = false;
    backgroundTransitionDelayDuration = delay;
    backgroundTransitionDelta = 0.0f;
    if (m_screenBackgroundFX) m_screenBackgroundFX->GetGameObject().SetActive(false);
}

void BubbleColorGroup::Update() {
    const float dt = engine::Time::DeltaTime();
    if (isInColorTransition) {
        // Adds 1.5 a second up to 1.5, so the transition runs for one second and passes full
        // colour, 1, after about 0.67 s.
        transitionCompleteness += dt * TRANSITION_SPEED_MULTIPLIER;
        SetGroupSaturation(transitionCompleteness);
        if (transitionCompleteness >= TRANSITION_SPEED_MULTIPLIER) isInColorTransition = false;
    }
    if (isBackgroundTransitionOnDelay) {
        backgroundTransitionDelta += dt;
        if (backgroundTransitionDelta > backgroundTransitionDelayDuration) {
            isBackgroundTransitionOnDelay = false;
            isBackgroundTransitionActive = true;
            // The same counter first measures the wait and then serves as the radius, so it has to
            // return to zero between the two.
            backgroundTransitionDelta = 0.0f;
            if (m_screenBackgroundFX) m_screenBackgroundFX->GetGameObject().SetActive(true);
        }
    } else if (isBackgroundTransitionActive) {
        // The radius grows by 1 a second. The clamp makes the final value exactly 1.0, which the
        // equality test below depends on.
        backgroundTransitionDelta = std::clamp(backgroundTransitionDelta + dt, 0.0f, 1.0f);
        if (m_screenBackgroundMaterial) m_screenBackgroundMaterial->SetFloat("_Radius", backgroundTransitionDelta);
        if (engine::SpriteRenderer* wave = m_screenBackgroundFX.Get()) {
            // The wave's edge fades as it spreads.
            engine::Color c = colour;
            // Halfway, at radius 0.5, the alpha is 0.225; at radius 1 it is zero, so switching the
            // wave off makes no visible jump.
            c.a = WAVE_ALPHA * (1.0f - backgroundTransitionDelta);
            wave->SetColor(c);
        }
        if (backgroundTransitionDelta == 1.0f) {
            isBackgroundTransitionActive = false;
            if (m_screenBackgroundFX) m_screenBackgroundFX->GetGameObject().SetActive(false);
        }
    }
}

void BubbleColorGroup::ResetObject() {
    // Init comes first because it refills the list with the popped bubbles; otherwise the loop at
    // the end would reset only those still unpopped.
    Init();
    ResetOrMoveMovingObjects(true, false);
    // Init leaves the wave's flags alone, so a waiting or spreading wave is cancelled here.
    isBackgroundTransitionOnDelay = false;
    isBackgroundTransitionActive = false;
    if (m_screenBackgroundFX) m_screenBackgroundFX->GetGameObject().SetActive(false);
    SetGroupSaturation(0.0f);
    for (PopitBubble* bubble : bubbles) bubble->ResetObject();
}

// --- boards -------------------------------------------------------------------------------

void PopItObject::SetActive() {
    countdownComplete = false;
    rewarded_ = false;
    m_colorGroups = GetGameObject().GetComponentsInChildren<BubbleColorGroup>(true);
    for (BubbleColorGroup* group : m_colorGroups) {
        // The order matters: Init collects the bubbles and resets the pitch, then InitBubbles
        // hands them the group's colour.
        group->Init();
        group->AssignToPopitObject(*this);
        group->InitBubbles();
    }
    // A list that is already filled is kept. These are the bubbles the manager tests touches
    // against, in this order.
    if (m_bubbles.empty()) m_bubbles = GetGameObject().GetComponentsInChildren<PopitBubble>(false);
}

void PopItObject::ResetObject() {
    // Clears the countdown and reward flags and collects the groups anew for the loop below, so a
    // finished board can be played again.
    SetActive();
    for (BubbleColorGroup* group : m_colorGroups) group->ResetObject();
}

void PopItObject::RefreshAllGroups() {
    if (std::any_of(m_colorGroups.begin(), m_colorGroups.end(), [](BubbleColorGroup* g) { return !g->isGroupCleared; })) {
        return;
    }
    // Read before isCompleted is set, or the first completion would look like a repeat and pay the
    // smaller reward. The save below in turn needs isCompleted already set.
    firstTimeCompletion = !isCompleted;
    isCompleted = true;
    countdownComplete = true;
    deltaTimeCountdownComplete = 0.0f;
    // Both buttons go off for the countdown, at the end of which Update itself calls BackButton.
    PopItUIManager::SetBackButtonActive(false);
    PopItUIManager::SetExitButtonActive(false);
    PopItData::UpdatePopItObject(*this);
    if (PopItManager* manager = PopItManager::itself()) manager->StageClearFX();
    PlayMinigame(MinigameSounds::PopItColorAll);
    for (std::size_t i = 0; i < m_colorGroups.size(); ++i) {
        // The waves start one after another in list order: 0 s, 0.1 s, 0.2 s and so on.
        m_colorGroups[i]->StartBackgroundTransitionFX(static_cast<float>(i) * COMPLETION_WAVE_STEP);
    }
}

void PopItObject::GiveReward() {
    PopItUIManager::AddCoins(firstTimeCompletion ? PopItManager::FIRST_COIN_REWARD : PopItManager::LATER_COIN_REWARD);
    Wrenfield::SavedData::SetInt(PopItManager::SCROLL_TO_TROPHIES_FLAG, static_cast<int>(popObjectType));
    PlayerDataManager& player = PlayerDataManager::Instance();
    // The star belongs to one board type and is set only while the player does not have it yet.
    if (popObjectType == STAR_POP_IT && !player.CollectedPopItStar()) player.SetCollectedPopItStar(true);
    rewarded_ = true;
}

void PopItObject::Update() {
    if (!countdownComplete) return;
    deltaTimeCountdownComplete += engine::Time::DeltaTime();
    // This holds on each frame from 0.5 s until the countdown ends at 1.5 s; rewarded_ limits the
    // payout to one.
    if (deltaTimeCountdownComplete >= DELAY_REWARD_TIMER && !rewarded_) GiveReward();
    if (deltaTimeCountdownComplete >= COMPLETION_COUNTDOWN_TIMER) {
        deltaTimeCountdownComplete = 0.0f;
        // Ends the countdown, so BackButton is called once for each completion.
        countdownComplete = false;
        PopItUIManager::BackButton();
    }
}

// --- the manager --------------------------------------------------------------------------

PopItManager* PopItManager::itself() { return Itself(); }

void PopItManager::Awake() {
    // Set before the boards are prepared, as their sprites get the shared materials through this
    // pointer.
    Itself() = this;
    canPop = false;
    PopItData::Init(m_allPopItObjects);
}

void PopItManager::Start() {
    StartCoroutine(FirstButtons(this));
    if (SceneTransitionController* transition = SceneTransitionController::Instance()) {
        transition->HideLoadingScreen(0.5f, true);
    }
    if (MusicController* music = MusicController::Instance()) music->PlayMusic(Track::Popit);
}

void PopItManager::OnDestroy() {
    // Another manager may have registered itself before this one is destroyed; its pointer must
    // stay.
    if (Itself() == this) Itself() = nullptr;
    canPop = false;
}

void PopItManager::Update() {
    if (!m_currentSelectedObject || !m_mainCamera || !engine::Input::GetMouseButtonDown(0)) return;
    const engine::Vector3 pointer = engine::Input::MousePosition();
    // Only x and y are used afterwards, in the same world space as the bubbles' stored positions.
    const engine::Vector3 world = m_mainCamera->ScreenToWorldPoint({pointer.x, pointer.y, 10.0f});
    PopitBubble::TryPopBubbleByCoordinate(m_currentSelectedObject->m_bubbles, world.x, world.y);
}

std::shared_ptr<engine::Material> PopItManager::ReturnTransitionMaterial() {
    // A material given by the scene is used as it is; otherwise one is made here and shared by all
    // callers.
    if (!m_popItMaterial) {
        m_popItMaterial = std::make_shared<engine::Material>("PopIt/Saturation");
        m_popItMaterial->SetFloat(SATURATION_COMPLETION, 0.0f);
    }
    return m_popItMaterial;
}

std::shared_ptr<engine::Material> PopItManager::ReturnDefaultSpriteMaterial() {
    // Made on first use as well; a bubble's rim changes to this material once its colour is
    // complete.
    if (!m_defaultSpriteMaterial) m_defaultSpriteMaterial = std::make_shared<engine::Material>("Sprites/Default");
    return m_defaultSpriteMaterial;
}

void PopItManager::StageClearFX() {
    // The container is optional: without it a board completes with no burst of particles.
    if (!m_stageCompletionFXCont) return;
    for (engine::ParticleSystem* fx : m_stageCompletionFXCont->GetComponentsInChildren<engine::ParticleSystem>(true)) {
        fx->Play();
    }
}
