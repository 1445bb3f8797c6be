// The pop-it game's boards. A board (PopItObject) is divided into colour groups
// (BubbleColorGroup) of bubbles (PopitBubble); a touch pops the first bubble whose centre
// lies within its radius (the radius is compared with the squared distance), each pop in a
// group sounds a little higher, a group whose bubbles are all popped turns from grey to
// colour with a wave over the screen, and a board whose groups are all coloured is
// complete: it is saved, pays 6 coins the first time and 3 after, and goes back to the
// shelf. PopItManager is the scene's single manager; its touches pop only while canPop.
//
// Colours go from grey to full colour by one saturation value (0 grey, 1 colour) per
// sprite, as the pop-it look's "saturation completion".
#pragma once

#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "game/minigames/popit/PopItData.h"

namespace engine {
class Camera;
class GameObject;
class CircleCollider2D;
class SpriteRenderer;
}  // namespace engine
class BubbleColorGroup;
class PopItObject;

// The colour at a saturation between grey (0) and full colour (1).
engine::Color Saturated(const engine::Color& colour, float saturation);

class PopitBubble : public engine::Behaviour {
public:
    static constexpr float POP_SPEED = 3.0f;  // a pop takes a third of a second

    engine::Ref<engine::CircleCollider2D> m_circleCollider;
    engine::Ref<engine::SpriteRenderer> m_renderer;        // the pressed-in look
    engine::Ref<engine::SpriteRenderer> m_borderRenderer;  // the rim
    engine::Color colour = engine::Color::White();         // the group's colour
    BubbleColorGroup* bubbleColorGroupAssignedTo = nullptr;
    engine::Vector3 worldPos;
    bool bubbleIsPoped = false;

    void Init(BubbleColorGroup& group);
    void PopBubble();
    void ResetObject();
    void SetColorMaterialInstance();
    bool InColorTransition() const { return isInColorTransition_; }
    void Update() override;

    // The first bubble of the array within reach of (x, y) is popped (an already popped one
    // ends the walk too); nothing while popping is not allowed.
    static void TryPopBubbleByCoordinate(const std::vector<PopitBubble*>& bubbles, float x, float y);

private:
    void SetSaturation(float s);
    bool isInColorTransition_ = false;
    float deltaTimeColorTransition_ = 0.0f;
};

class BubbleColorGroup : public engine::Behaviour {
public:
    static constexpr float TRANSITION_SPEED_MULTIPLIER = 1.5f;

    engine::Ref<engine::SpriteRenderer> m_colorGroupSprite;
    engine::Ref<engine::SpriteRenderer> m_screenBackgroundFX;  // the wave
    engine::Color colour = engine::Color::White();
    std::vector<PopitBubble*> bubbles;  // the unpopped ones
    bool isGroupCleared = false;
    float bubblePitch = 1.0f;
    PopItObject* m_objectAssigned = nullptr;

    void Init();
    void InitBubbles();
    void AssignToPopitObject(PopItObject& board) { m_objectAssigned = &board; }
    void AddToGroup(PopitBubble& bubble) { bubbles.push_back(&bubble); }
    void RemoveFromGroup(PopitBubble& bubble);
    void Refresh();
    void StartBackgroundTransitionFX(float delay);
    void ResetObject();
    void Update() override;

    float TransitionCompleteness() const { return transitionCompleteness_; }
    bool WaveSpreading() const { return isBackgroundTransitionActive_; }
    bool WaveWaiting() const { return isBackgroundTransitionOnDelay_; }
    float WaveRadius() const { return backgroundTransitionDelta_; }

private:
    std::vector<PopitBubble*> allBubbles_;
    bool isInColorTransition_ = false;
    float transitionCompleteness_ = 0.0f;
    float backgroundTransitionDelta_ = 0.0f;
    float backgroundTransitionDelayDuration_ = 0.0f;
    bool isBackgroundTransitionActive_ = false;
    bool isBackgroundTransitionOnDelay_ = false;
};

class PopItObject : public engine::Behaviour {
public:
    static constexpr PopItData::POP_IT_OBJECT_TYPE STAR_POP_IT = PopItData::POP_IT_OBJECT_TYPE::POP_RAINBOW;
    static constexpr float COMPLETION_COUNTDOWN_TIMER = 1.5f;
    static constexpr float DELAY_REWARD_TIMER = 0.5f;

    PopItData::POP_IT_OBJECT_TYPE popObjectType = PopItData::POP_IT_OBJECT_TYPE::POP_CAT;
    std::vector<PopitBubble*> m_bubbles;
    std::vector<BubbleColorGroup*> m_colorGroups;
    bool isUnlocked = false;
    bool isCompleted = false;

    void SetActive();
    void ResetObject();
    void RefreshAllGroups();
    void GiveReward();
    bool ReturnIsUnlocked() const { return isUnlocked; }
    void SetUnlocked(bool unlocked) { isUnlocked = unlocked; }
    bool Rewarded() const { return rewarded_; }
    bool CountdownRunning() const { return countdownComplete_; }
    void Update() override;

private:
    bool countdownComplete_ = false;
    bool rewarded_ = false;
    bool firstTimeCompletion_ = false;
    float deltaTimeCountdownComplete_ = 0.0f;
};

class PopItManager : public engine::Behaviour {
public:
    static constexpr int FIRST_COIN_REWARD = 6;
    static constexpr int LATER_COIN_REWARD = 3;
    static constexpr const char* SCROLL_TO_TROPHIES_FLAG = "NEW_POP_IT";

    static inline bool canPop = false;
    static PopItManager* itself();

    engine::Ref<engine::Camera> m_mainCamera;
    engine::Ref<engine::GameObject> m_stageCompletionFXCont;  // its particle systems burst on completion
    PopItObject* m_currentSelectedObject = nullptr;
    std::vector<PopItObject*> m_allPopItObjects;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void Update() override;
    void SetCurrentObject(PopItObject* board) { m_currentSelectedObject = board; }
    void StageClearFX();
};
