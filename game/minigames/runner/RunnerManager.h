// RunnerManager: the one controller of the runner scene "Runner". One adult creature kind,
// chosen before the scene loads (TempDataManager::SelectedAnimalForRunner), rides a vehicle
// that stays put while the world scrolls from right to left; the player jumps and ducks
// past obstacles and gaps and picks up coins and power-ups. The world is cut into stages,
// each with its own vehicle, met in a shuffled order. A timed level ends at the finish
// line; an endless one only at a crash.
//
// The level: without the kind's shaker the easier level; with it, the endless level once
// every adult kind owns its shaker, else the harder one. The first win with a kind gives
// its shaker ("HasShaker_<kind>", "ShowRunnerShaker"); the result pays a coin for every
// five picked up; the best score is "RunnerScore".
//
//   Running -> (finish placed) Finishing -> finish entered -> slowing down -> Won -> Quit
//   Running -> obstacle -> slowing down, falling -> Lost: continue (back to Running) or
//   quit; without an offer the lose popup: restart (the scene reloaded) or quit.
//
// Stage data that breaks the chunk rules is refused at load with an error naming it; with
// no stage left the run logs and leaves at once through Quit.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/math/AnimationCurve.h"
#include "engine/math/Vector3.h"
#include "game/framework/BabyTypes.h"
#include "game/framework/popups/RewardData.h"
#include "game/world/minigame/MinigameWayHome.h"
#include "game/minigames/runner/data/RunnerAssets.h"

namespace engine {
class Camera;
namespace ui {
class Text;
}
}  // namespace engine
class ChunkManager;
class CoinCollectible;
class RunnerBaby;
class RunnerParticleManager;
class RunnerUIController;
class UIRunnerInputProvider;
class VehicleBase;

class RunnerManager : public engine::Behaviour {
public:
    static constexpr float OFFSCREEN_Y_POS = -7.0f;
    static constexpr float CONTINUE_SPEED_UP = 0.5f;
    static constexpr float CONTINUE_GRACE = 1.5f;
    static constexpr int COINS_PER_REWARD_COIN = 5;

    // --- set with the scene ---
    std::vector<std::shared_ptr<const RunnerStage>> stages;
    engine::Ref<RunnerBaby> baby;
    engine::Ref<ChunkManager> chunkManager;
    engine::Ref<RunnerParticleManager> particleManager;
    float initialMoveSpeed = 4.0f;
    float spawnOffsetFromWall = 1.2f;
    std::shared_ptr<const RunnerData> easierLevel, harderLevel, endlessLevel;
    int continueCost = 20;
    engine::Ref<engine::ui::Text> coinText;
    engine::Ref<UIRunnerInputProvider> inputProvider;
    engine::Ref<RunnerUIController> uiController;
    engine::AnimationCurve slowdownCurve;
    float slowDownTime = 1.0f;
    engine::Ref<engine::Camera> mainCam;

    // --- run time ---
    float moveSpeed = 0.0f;
    engine::Ref<VehicleBase> currentVehicle;
    const RunnerStage* currentStage = nullptr;
    bool isMoving = false;
    int stageIndex = 0;
    float currentDistance = 0.0f;
    int coinsCollected = 0;
    bool isInNextStage = false;
    bool isFinishing = false;
    float score = 0.0f;
    float levelTimer = 0.0f;
    const RunnerData* selectedLevel = nullptr;
    float currentDifficulty = 0.0f;
    float initialVehicleXPos = 0.0f;
    BabyTypes kind = BabyTypes::None;

    static RunnerManager* instance() { return instance_.Get(); }
    float InitialMoveSpeed() const { return initialMoveSpeed; }

    void Init();
    void SwitchToStage(bool firstTime = false);
    void SwitchToNextStage();
    void AddCoin(CoinCollectible& coin);
    void ChangeMovementSpeed(float duration, float target, std::function<void()> onEnd = nullptr);
    engine::Vector3 GetDefaultVehiclePos() const;
    void ChangeCameraPositionAccordingToAspectRatio(float aspect);
    void EnableMovement(bool on);

    void StartFinishSequence();
    void StartDieSequence();
    void GameLost();
    void GameWon();
    RewardData GetRewardData(bool win);
    void PartialRestart();
    void FullRestart();
    void Quit();
    MinigameWayHome* WayHome() const { return wayHome_.get(); }
    bool Won() const { return won_; }
    bool Lost() const { return lost_; }

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void SwitchVehicle();
    void TrySwitchAmbient();
    float CameraHalfWidth() const;
    engine::Routine SpeedChange(float duration, float target, std::function<void()> onEnd);
    engine::Routine DieSequence();
    void DropBrokenStages();

    static inline engine::Ref<RunnerManager> instance_;
    std::unique_ptr<MinigameWayHome> wayHome_;
    std::uint64_t aspectSubscription_ = 0;
    bool won_ = false;
    bool lost_ = false;
    bool leaving_ = false;
};
