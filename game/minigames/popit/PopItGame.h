// The pop-it game's boards. A board (PopItObject) is divided into colour groups
// (BubbleColorGroup) of bubbles (PopitBubble); a touch pops the first bubble whose centre
// lies within its radius (the radius is compared with the squared distance), each pop in a
// group sounds a little higher, a group whose bubbles are all popped turns from grey to
// colour with a wave over the screen, and a board whose groups are all coloured is
// complete: it is saved, pays 6 coins the first time and 3 after, and goes back to the
// shelf. PopItManager is the scene's single manager; its touches pop only while canPop.
//
// Colours go from grey to full colour by one material value, "_SaturationCompletion" (0
// grey, 1 colour), of each sprite's copy of the pop-it material; a cleared group's wave is
// a screen-wide sprite of its colour drawn only within "_Radius" screen diagonals of the
// group's place ("_Offset", the normalised screen point), and its travelling particles
// (MovingParticleFX) run along a path over it.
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
class Material;
class ParticleSystem;
class SpriteRenderer;
class Transform;
}  // namespace engine
class BubbleColorGroup;
class PopItObject;

// The colour at a saturation between grey (0) and full colour (1).
engine::Color Saturated(const engine::Color& colour, float saturation);

// The pop-it material's grey-to-colour value: 0 grey, 1 full colour.
inline constexpr const char* SATURATION_COMPLETION = "_SaturationCompletion";

class PopitBubble : public engine::Behaviour {
public:
    static constexpr float POP_SPEED = 3.0f;  // a pop takes a third of a second

    engine::Ref<engine::CircleCollider2D> m_circleCollider;
    engine::Ref<engine::SpriteRenderer> m_renderer;        // the pressed-in look
    engine::Ref<engine::SpriteRenderer> m_borderRenderer;  // the rim
    std::shared_ptr<engine::Material> m_bubbleBorderMaterial;  // the rim's copy of the pop-it material
    std::shared_ptr<engine::Material> m_clickBtnMaterial;      // the pressed look's copy
    engine::Color colour = engine::Color::White();         // the group's colour
    BubbleColorGroup* bubbleColorGroupAssignedTo = nullptr;
    engine::Vector3 worldPos;
    bool bubbleIsPoped = false;
    bool isInColorTransition = false;
    float deltaTimeColorTransition = 0.0f;

    void Init(BubbleColorGroup& group);
    void PopBubble();
    void ResetObject();
    // Both sprites take the pop-it material (their own copies), grey.
    void SetColorMaterialInstance();
    bool InColorTransition() const { return isInColorTransition; }
    void Update() override;

    // The first bubble of the array within reach of (x, y) is popped (an already popped one
    // ends the walk too); nothing while popping is not allowed.
    static void TryPopBubbleByCoordinate(const std::vector<PopitBubble*>& bubbles, float x, float y);

private:
    void SetSaturation(float s);
};

// Particles that travel along a path of points at `speed` units a second, from the
// first point to the last, then stop.
class MovingParticleFX : public engine::Behaviour {
public:
    std::vector<engine::Vector3> m_movingPoints;  // at least two
    float speed = 5.0f;
    engine::Ref<engine::ParticleSystem> m_particleBinded;
    engine::Ref<engine::Transform> m_particleTransform;
    bool isMoving = false;
    int currentPointIndex = 0;
    engine::Vector3 currentPos;
    engine::Vector3 currentTargetPos;

    void StartMoving();
    // Back at the first point, heading for the second.
    void ResetObject();
    void Start() override;
    void Update() override;
};

class BubbleColorGroup : public engine::Behaviour {
public:
    static constexpr float TRANSITION_SPEED_MULTIPLIER = 1.5f;
    static constexpr float BACKGROUND_FX_SIZE_X = 55.0f;  // the wave's sprite covers the screen
    static constexpr float BACKGROUND_FX_SIZE_Y = 20.0f;

    engine::Ref<engine::SpriteRenderer> m_colorGroupSprite;
    engine::Ref<engine::SpriteRenderer> m_screenBackgroundFX;  // the wave
    std::shared_ptr<engine::Material> m_screenBackgroundMaterial;
    std::vector<engine::Ref<MovingParticleFX>> m_movingParticlesFX;  // entries may be gone
    float transitionCompleteness = 0.0f;
    bool isInColorTransition = false;
    float backgroundTransitionDelta = 0.0f;
    float backgroundTransitionDelayDuration = 0.0f;
    bool isBackgroundTransitionActive = false;
    bool isBackgroundTransitionOnDelay = false;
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
    void ResetOrMoveMovingObjects(bool reset, bool move);
    void Update() override;

    float TransitionCompleteness() const { return transitionCompleteness; }
    bool WaveSpreading() const { return isBackgroundTransitionActive; }
    bool WaveWaiting() const { return isBackgroundTransitionOnDelay; }
    float WaveRadius() const { return backgroundTransitionDelta; }

private:
    void SetGroupSaturation(float s);
    std::vector<PopitBubble*> allBubbles_;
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
    bool CountdownRunning() const { return countdownComplete; }
    void Update() override;

    bool countdownComplete = false;      // the completion countdown runs
    bool firstTimeCompletion = false;    // this completion is the board's first
    float deltaTimeCountdownComplete = 0.0f;

private:
    bool rewarded_ = false;
};

class PopItManager : public engine::Behaviour {
public:
    static constexpr int FIRST_COIN_REWARD = 6;
    static constexpr int LATER_COIN_REWARD = 3;
    static constexpr const char* SCROLL_TO_TROPHIES_FLAG = "NEW_POP_IT";

    static inline bool canPop = false;
    static PopItManager* itself();

    engine::Ref<engine::Camera> m_mainCamera;
    std::shared_ptr<engine::Material> m_popItMaterial;          // grey to colour by "_SaturationCompletion"
    std::shared_ptr<engine::Material> m_defaultSpriteMaterial;  // plain sprites
    engine::Ref<engine::GameObject> m_stageCompletionFXCont;  // its particle systems burst on completion
    PopItObject* m_currentSelectedObject = nullptr;
    std::vector<PopItObject*> m_allPopItObjects;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void Update() override;
    void SetCurrentObject(PopItObject* board) { m_currentSelectedObject = board; }
    void StageClearFX();
    // The pop-it material (made on first use when the scene gave none) and the plain one.
    std::shared_ptr<engine::Material> ReturnTransitionMaterial();
    std::shared_ptr<engine::Material> ReturnDefaultSpriteMaterial();
};
