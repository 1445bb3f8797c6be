#include "game/minigames/popit/PopItGame.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "engine/render/ParticleSystem.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/physics2d/CircleCollider2D.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "game/framework/PlayerDataManager.h"
#include "game/framework/sound/MusicController.h"
#include "game/framework/sound/SoundController.h"
#include "game/minigames/popit/PopItUI.h"
#include "game/framework/loading/SceneTransitionController.h"
#include "sdk/core/SavedData.h"

namespace {

PopItManager*& Itself() {
    static PopItManager* manager = nullptr;
    return manager;
}

constexpr float FIRST_BUTTONS_DELAY = 0.1f;
constexpr float GROUP_WAVE_DELAY = 0.25f;
constexpr float COMPLETION_WAVE_STEP = 0.1f;
constexpr float WAVE_FULL_SCALE = 30.0f;  // world units across at radius 1

void PlayMinigame(MinigameSounds sound, float pitch = 0.0f) {
    SoundController* sounds = SoundController::Instance();
    if (!sounds) return;
    SoundParams params;
    if (pitch > 0.0f) {
        params.isSpatial = true;
        params.customPitch = pitch;
    }
    sounds->PlayMinigameSound(sound, params);
}

// A moment after the start the record is read again and the shelf's buttons set up.
engine::Routine FirstButtons(PopItManager* manager) {
    co_await engine::WaitForSeconds(FIRST_BUTTONS_DELAY);
    PopItData::Init(manager->m_allPopItObjects);
    PopItUIManager::SetPopitsBtnsActive();
}

}  // namespace

engine::Color Saturated(const engine::Color& colour, float saturation) {
    const float s = std::clamp(saturation, 0.0f, 1.0f);
    const float grey = 0.3f * colour.r + 0.59f * colour.g + 0.11f * colour.b;
    return {grey + (colour.r - grey) * s, grey + (colour.g - grey) * s, grey + (colour.b - grey) * s, colour.a};
}

// --- bubbles ------------------------------------------------------------------------------

void PopitBubble::Init(BubbleColorGroup& group) {
    bubbleColorGroupAssignedTo = &group;
    bubbleIsPoped = false;
    worldPos = GetTransform().Position();
    colour = group.colour;
    SetColorMaterialInstance();  // grey until popped
}

void PopitBubble::TryPopBubbleByCoordinate(const std::vector<PopitBubble*>& bubbles, float x, float y) {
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
    if (bubbleIsPoped) return;
    bubbleIsPoped = true;
    BubbleColorGroup* group = bubbleColorGroupAssignedTo;
    PlayMinigame(MinigameSounds::PopItPop, group ? group->bubblePitch : 1.0f);
    if (group) group->bubblePitch += 0.08f;
    if (m_renderer) m_renderer->GetGameObject().SetActive(true);
    if (group) group->RemoveFromGroup(*this);
    SetColorMaterialInstance();
    isInColorTransition_ = true;
    deltaTimeColorTransition_ = 0.0f;
}

void PopitBubble::SetSaturation(float s) {
    if (m_borderRenderer) m_borderRenderer->SetColor(Saturated(colour, s));
    if (m_renderer) {
        engine::Color pressed = Saturated(colour * 0.8f, s);
        pressed.a = m_renderer->GetColor().a;
        m_renderer->SetColor(pressed);
    }
}

void PopitBubble::SetColorMaterialInstance() { SetSaturation(0.0f); }

void PopitBubble::Update() {
    if (!isInColorTransition_) return;
    const float d = deltaTimeColorTransition_ + engine::Time::DeltaTime() * POP_SPEED;
    deltaTimeColorTransition_ = d;
    SetSaturation(d);
    if (m_renderer) {
        m_renderer->GetTransform().SetLocalScale(engine::Vector3{1.0f, 1.0f, 1.0f} * std::max(0.0f, 1.0f - d));
        engine::Color c = m_renderer->GetColor();
        c.a = static_cast<float>(static_cast<int>(255.0f - 255.0f * std::min(d, 1.0f))) / 255.0f;
        m_renderer->SetColor(c);
    }
    if (d >= 1.0f) {
        deltaTimeColorTransition_ = 0.0f;
        isInColorTransition_ = false;
        if (m_renderer) m_renderer->GetGameObject().SetActive(false);
        if (m_borderRenderer) m_borderRenderer->SetColor(colour);
    }
}

void PopitBubble::ResetObject() {
    bubbleIsPoped = false;
    isInColorTransition_ = false;
    deltaTimeColorTransition_ = 0.0f;
    if (m_renderer) {
        m_renderer->GetGameObject().SetActive(true);
        m_renderer->GetTransform().SetLocalScale({1.0f, 1.0f, 1.0f});
        engine::Color c = m_renderer->GetColor();
        c.a = 1.0f;
        m_renderer->SetColor(c);
    }
    SetColorMaterialInstance();
}

// --- colour groups ------------------------------------------------------------------------

void BubbleColorGroup::Init() {
    bubblePitch = 1.0f;
    isGroupCleared = false;
    isInColorTransition_ = false;
    transitionCompleteness_ = 0.0f;
    bubbles.clear();
    allBubbles_.clear();
    for (PopitBubble* bubble : GetGameObject().GetComponentsInChildren<PopitBubble>(false)) {
        bubbles.push_back(bubble);
        allBubbles_.push_back(bubble);
    }
    if (m_colorGroupSprite) m_colorGroupSprite->SetColor(Saturated(colour, 0.0f));
    if (m_screenBackgroundFX) {
        m_screenBackgroundFX->GetTransform().SetPosition(GetTransform().Position() + engine::Vector3{0, 0, 0.1f});
        m_screenBackgroundFX->GetTransform().SetLocalScale({0.0f, 0.0f, 1.0f});
    }
}

void BubbleColorGroup::InitBubbles() {
    for (PopitBubble* bubble : bubbles) bubble->Init(*this);
}

void BubbleColorGroup::RemoveFromGroup(PopitBubble& bubble) {
    const auto it = std::find(bubbles.begin(), bubbles.end(), &bubble);
    if (it == bubbles.end()) return;
    bubbles.erase(it);
    Refresh();
}

void BubbleColorGroup::Refresh() {
    if (!bubbles.empty()) return;
    PlayMinigame(MinigameSounds::PopItColorPart);
    isGroupCleared = true;
    isInColorTransition_ = true;
    StartBackgroundTransitionFX(GROUP_WAVE_DELAY);
    if (m_objectAssigned) m_objectAssigned->RefreshAllGroups();
}

void BubbleColorGroup::StartBackgroundTransitionFX(float delay) {
    if (isBackgroundTransitionActive_) return;
    isBackgroundTransitionOnDelay_ = true;
    backgroundTransitionDelayDuration_ = delay;
    backgroundTransitionDelta_ = 0.0f;
    if (m_screenBackgroundFX) m_screenBackgroundFX->GetGameObject().SetActive(false);
}

void BubbleColorGroup::Update() {
    const float dt = engine::Time::DeltaTime();
    if (isInColorTransition_) {
        transitionCompleteness_ += dt * TRANSITION_SPEED_MULTIPLIER;
        if (m_colorGroupSprite) m_colorGroupSprite->SetColor(Saturated(colour, transitionCompleteness_));
        if (transitionCompleteness_ >= TRANSITION_SPEED_MULTIPLIER) isInColorTransition_ = false;
    }
    if (isBackgroundTransitionOnDelay_) {
        backgroundTransitionDelta_ += dt;
        if (backgroundTransitionDelta_ > backgroundTransitionDelayDuration_) {
            isBackgroundTransitionOnDelay_ = false;
            isBackgroundTransitionActive_ = true;
            backgroundTransitionDelta_ = 0.0f;
            if (m_screenBackgroundFX) m_screenBackgroundFX->GetGameObject().SetActive(true);
        }
    } else if (isBackgroundTransitionActive_) {
        backgroundTransitionDelta_ = std::clamp(backgroundTransitionDelta_ + dt, 0.0f, 1.0f);
        if (m_screenBackgroundFX) {
            const float size = WAVE_FULL_SCALE * backgroundTransitionDelta_;
            m_screenBackgroundFX->GetTransform().SetLocalScale({size, size, 1.0f});
            engine::Color c = colour;
            c.a = 0.35f * (1.0f - backgroundTransitionDelta_);
            m_screenBackgroundFX->SetColor(c);
        }
        if (backgroundTransitionDelta_ == 1.0f) {
            isBackgroundTransitionActive_ = false;
            if (m_screenBackgroundFX) m_screenBackgroundFX->GetGameObject().SetActive(false);
        }
    }
}

void BubbleColorGroup::ResetObject() {
    Init();
    isBackgroundTransitionOnDelay_ = false;
    isBackgroundTransitionActive_ = false;
    if (m_screenBackgroundFX) m_screenBackgroundFX->GetGameObject().SetActive(false);
    if (m_colorGroupSprite) m_colorGroupSprite->SetColor(Saturated(colour, 0.0f));
    for (PopitBubble* bubble : bubbles) bubble->ResetObject();
}

// --- boards -------------------------------------------------------------------------------

void PopItObject::SetActive() {
    countdownComplete_ = false;
    rewarded_ = false;
    m_colorGroups = GetGameObject().GetComponentsInChildren<BubbleColorGroup>(true);
    for (BubbleColorGroup* group : m_colorGroups) {
        group->Init();
        group->AssignToPopitObject(*this);
        group->InitBubbles();
    }
    if (m_bubbles.empty()) m_bubbles = GetGameObject().GetComponentsInChildren<PopitBubble>(false);
}

void PopItObject::ResetObject() {
    SetActive();
    for (BubbleColorGroup* group : m_colorGroups) group->ResetObject();
}

void PopItObject::RefreshAllGroups() {
    if (std::any_of(m_colorGroups.begin(), m_colorGroups.end(), [](BubbleColorGroup* g) { return !g->isGroupCleared; })) {
        return;
    }
    firstTimeCompletion_ = !isCompleted;
    isCompleted = true;
    countdownComplete_ = true;
    deltaTimeCountdownComplete_ = 0.0f;
    PopItUIManager::SetBackButtonActive(false);
    PopItUIManager::SetExitButtonActive(false);
    PopItData::UpdatePopItObject(*this);
    if (PopItManager* manager = PopItManager::itself()) manager->StageClearFX();
    PlayMinigame(MinigameSounds::PopItColorAll);
    for (std::size_t i = 0; i < m_colorGroups.size(); ++i) {
        m_colorGroups[i]->StartBackgroundTransitionFX(static_cast<float>(i) * COMPLETION_WAVE_STEP);
    }
}

void PopItObject::GiveReward() {
    PopItUIManager::AddCoins(firstTimeCompletion_ ? PopItManager::FIRST_COIN_REWARD : PopItManager::LATER_COIN_REWARD);
    Wrenfield::SavedData::SetInt(PopItManager::SCROLL_TO_TROPHIES_FLAG, static_cast<int>(popObjectType));
    PlayerDataManager& player = PlayerDataManager::Instance();
    if (popObjectType == STAR_POP_IT && !player.CollectedPopItStar()) player.SetCollectedPopItStar(true);
    rewarded_ = true;
}

void PopItObject::Update() {
    if (!countdownComplete_) return;
    deltaTimeCountdownComplete_ += engine::Time::DeltaTime();
    if (deltaTimeCountdownComplete_ >= DELAY_REWARD_TIMER && !rewarded_) GiveReward();
    if (deltaTimeCountdownComplete_ >= COMPLETION_COUNTDOWN_TIMER) {
        deltaTimeCountdownComplete_ = 0.0f;
        countdownComplete_ = false;
        PopItUIManager::BackButton();
    }
}

// --- the manager --------------------------------------------------------------------------

PopItManager* PopItManager::itself() { return Itself(); }

void PopItManager::Awake() {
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
    if (Itself() == this) Itself() = nullptr;
    canPop = false;
}

void PopItManager::Update() {
    if (!m_currentSelectedObject || !m_mainCamera || !engine::Input::GetMouseButtonDown(0)) return;
    const engine::Vector3 pointer = engine::Input::MousePosition();
    const engine::Vector3 world = m_mainCamera->ScreenToWorldPoint({pointer.x, pointer.y, 10.0f});
    PopitBubble::TryPopBubbleByCoordinate(m_currentSelectedObject->m_bubbles, world.x, world.y);
}

void PopItManager::StageClearFX() {
    if (!m_stageCompletionFXCont) return;
    for (engine::ParticleSystem* fx : m_stageCompletionFXCont->GetComponentsInChildren<engine::ParticleSystem>(true)) {
        fx->Play();
    }
}
