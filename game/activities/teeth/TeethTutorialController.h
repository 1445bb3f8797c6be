// TeethTutorialController: the first-time hints of the teeth scene. Until a germ has been
// popped once (saved as "FirstTimeTeethCleaning"), a pointing hand shows each step: from
// the tube to the brush head while the paste goes on, from the brush to the teeth while
// brushing, and pulsing over the first germ. The player's first action in a step cancels
// its hint.
#pragma once

#include "game/framework/hints/HintHand.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {
class SpriteRenderer;
class Transform;
}  // namespace engine

namespace TeethCleaning {

class TeethController;
class TeethMonsterKillingController;

class TeethTutorialController : public engine::Behaviour {
public:
    static constexpr float DELAY = 0.5f;
    static constexpr float MOVE_TIME = 2.0f;
    static constexpr float SCALE_TIME = 1.0f;
    static constexpr const char* FIRST_TIME_TEETH_KEY = "FirstTimeTeethCleaning";

    // The scene's hint controller, or null.
    static TeethTutorialController* Instance();

    engine::Ref<TeethController> teethController;
    engine::Ref<TeethMonsterKillingController> teethMonsterKillingController;
    engine::Ref<HintHand> hintSpriteRenderer;  // the hint: the framework's hint hand
    engine::Vector3 monsterHintOffset{-0.5f, 0.5f, 0.0f};
    engine::Ref<engine::Transform> toothLocation;
    engine::Vector2 applicationScale{0.5f, 0.5f};
    engine::Vector2 cleaningScale{0.03f, 0.03f};
    engine::Vector2 monsterClickScale{0.04f, 0.04f};
    bool isCancelling = false;
    bool followingEnemy = false;
    bool tutorialActive = false;
    engine::Ref<engine::Transform> enemyTransform;

    void Awake() override;
    void OnDestroy() override;
    void Start() override;
    void Update() override;

    void FinishTutorial();
    void CancelHint();
    void EnableHint(const engine::Vector2& scale);
    void StartToothPasteApplicationTutorial(const engine::Vector3& brushHead);
    void StartTeethCleaningTutorial();
    void StartMonsterClickTutorial();

private:
    bool NeedsEnabling() const;
    // One round of a travelling hint from `from` to `to`, repeated until cancelled.
    void TravelLoop(engine::Vector3 from, engine::Vector3 to, engine::Vector2 scale);
    engine::Transform* HintTransform() const;
};

}  // namespace TeethCleaning
