// AnimalBabyBehaviour: one creature while it is an egg or a newborn. The egg waits out its
// hatch timer, then cracks under taps; the newborn is hungry, eats from the bottle,
// sleeps, and after enough feeds is ready: tapped then, it grows into an adult that
// replaces this object. Every step is written into the creature's record at once, so a
// room entered again resumes where the creature was.
//
//   baby->SetAnimalData(*record);    // the creature manager, before the object starts
//   baby->ChangeStatus(AnimalBabyStatus::Eat);   // the milk bottle, on a hungry newborn
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "game/framework/BabyTypes.h"
#include "game/framework/animation/SpineAni.h"
#include "game/framework/input/Touchable.h"

namespace engine {
class CircleCollider2D;
class ParticleSystem;
class SkeletonAnimation;
class SkeletonRenderer;
class TrackEntry;
}  // namespace engine

struct AnimalData;
class MindBubble;
class SpineAnimationsController;
class Timer;

enum class AnimalBabyEatState : int { Hungry = 0, Eating = 1, EatingEnd = 2, Sleep = 3, None = 4 };

class AnimalBabyBehaviour : public Touchable {
public:
    static constexpr const char* TAG_FILTER = "AnimalBaby";

    // --- scene values -----------------------------------------------------------------
    engine::Ref<Timer> timer;
    int tapToHatchCount = 4;
    int feedToGrowCount = 2;
    float minSleepTime = 4.0f;
    float maxSleepTime = 6.0f;
    float affectionTime = 3.0f;
    engine::Ref<engine::SkeletonAnimation> eggSpine;
    engine::Ref<engine::SkeletonAnimation> newbornSpine;
    engine::Ref<MindBubble> mindBubble;
    engine::Ref<engine::CircleCollider2D> circleCollider;
    std::string eggEffectPrefab = "EggTapEffect";
    engine::Ref<engine::ParticleSystem> FXStarExplosion;  // the burst of stars at hatching

    SpineAni eggWait;
    std::vector<SpineAni> eggIdle;   // one per crack stage
    std::vector<SpineAni> eggClick;  // one per tap
    SpineAni newbornEatStart, newbornEat, newbornEatEnd;
    SpineAni newbornSleepStart, newbornSleep, newbornSleepEnd, newbornReady;
    std::vector<SpineAni> newbornIdle;

    engine::Event<> OnAnimalDestroy;

    AnimalBabyBehaviour();
    ~AnimalBabyBehaviour() override;

    // --- interface ----------------------------------------------------------------------
    void SetAnimalData(const AnimalData& record);
    void SetScale(float initialScale);
    void SkipEggTimer();
    void Hide();
    void Show();
    void ChangeStatus(AnimalBabyStatus status);
    void ChangeState(AnimalBabyState state);
    void ChangeType(BabyLifeTypes type, bool reset);
    void NewbornCanGrow();
    float GetHatchTime() const;

    bool CameraMovementAllowed() const override { return false; }
    void OnTouch(const std::shared_ptr<WrenTouch>& touch) override;

    BabyTypes AnimalType() const { return animalType_; }
    int SpawnId() const { return spawnId_; }
    BabyLifeTypes LifeType() const { return lifeType_; }
    AnimalBabyState State() const { return state_; }
    AnimalBabyStatus Status() const { return status_; }
    AnimalBabyEatState EatState() const { return eatState_; }
    int TapToHatchCounter() const { return tapToHatchCounter_; }
    int FeedToGrowCounter() const { return feedToGrowCounter_; }

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void OnDestroy() override;

private:
    AnimalData* Record() const;
    void Init(AnimalData& record);
    void BecomeAdult();
    void CheckForHatch();
    void Hatch(AnimalData& record);
    void OnEatStateEnd();
    std::shared_ptr<engine::TrackEntry> PlayEggIdleAnim();
    void SpawnDisappearEffect();
    void PlayClickAnim();
    void PlayNewbornIdle(bool waking);
    void PlayStarEffect();
    void SpawnEggEffect();
    SpineAnimationsController* Shown() const;
    void Save();

    BabyTypes animalType_ = BabyTypes::None;
    int spawnId_ = 0;
    BabyLifeTypes lifeType_ = BabyLifeTypes::Egg;
    AnimalBabyState state_ = AnimalBabyState::CanInteract;
    AnimalBabyStatus status_ = AnimalBabyStatus::Idle;
    AnimalBabyEatState eatState_ = AnimalBabyEatState::None;
    int tapToHatchCounter_ = 0;
    float tapToHatchCooldown = 0.0f;
    int feedToGrowCounter_ = 0;
    float eatStateTimer = 0.0f;
    float affectionTimer_ = 0.0f;
    float scale_ = 1.0f;
    std::string skinName_ = "default";
    bool hasData_ = false;
    std::unique_ptr<SpineAnimationsController> eggAnimator;
    std::unique_ptr<SpineAnimationsController> newbornAnimator;
    std::shared_ptr<engine::TrackEntry> eggJump;    // the egg's last idle
    std::shared_ptr<engine::TrackEntry> clickAnim;  // its last click
    // The shown skeleton, and the two renderers whose bounds place the mind bubble.
    engine::Ref<engine::SkeletonAnimation> currentSpineObj;
    engine::Ref<engine::SkeletonRenderer> eggSpineMesh;
    engine::Ref<engine::SkeletonRenderer> newbornSpineMesh;
};
