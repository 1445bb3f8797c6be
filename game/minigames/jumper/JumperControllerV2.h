// JumperControllerV2: the one controller of the jumper scenes "Jumper" (the word game) and
// "JumperPortal" (the portal quest's climb); the two differ only by their preset
// (JumperPresetData) and the branches below that test the preset type.
//
// The creature stands on a platform and hops diagonally one row up, left or right, along a
// parabola; each jump generates one more row of the ring of gridHeight rows. A hidden
// correct path guarantees a way up; other columns may be empty, fake or break under the
// creature. Landing on nothing (or a fake platform) falls; the run then ends after a
// continue offer (rewarded ad or coins). The level's gift row ends a won run.
//
//   state: GAMEPLAY -> FAILED -> WIN / GAMEOVER (or GAMEPLAY after a continue); any -> EXIT
//
// Saved here: "JumperHighscoreV2" (both variants), "MinigameLevel", "PortalMinigameLevel",
// "Portal", "CollectedJumperPortalStar", "JumperPlatforms", the gifts; the words' two keys
// through JumperWordController. Coins are reported under "Jumper" or "PortalJumper".
// Leaving (back, retry) covers the screen, asks the interstitial "Jumper" -> "MainRoom" and
// loads the main room after a taken gift, else the room the player came from; retry
// reloads the jumper ("JumperPortal" for a portal run before any space flight).
//
// Power-ups: from level powerupSpawnLevel on, a trampoline or rocket stands on the
// correct-path platform of each row SetPowerupSpawnMap lists; on the endless climb (top
// 320) those rows get trampolines, and the rocket of the space transition stands on the
// path platform of row 324 - gridHeight, so that landing on it leaves gridTopIndex at 321.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/math/Vector2.h"
#include "engine/render/Camera.h"
#include "engine/skeleton/SkeletonComponent.h"
#include "game/framework/BabyTypes.h"
#include "game/framework/camera/CameraSizeAdjuster.h"
#include "game/framework/popups/RewardData.h"
#include "game/world/minigame/MinigameWayHome.h"
#include "game/minigames/jumper/JumperPresetData.h"

namespace engine {
class ParticleSystem;
class SpriteRenderer;
}  // namespace engine
class BackgroundChunk;
class BeanStalkController;
class JumperPlatformV2;
class JumperPowerUp;
class JumperUIController;
class JumperWordController;
class RewardsData;
struct PortalData;

class JumperControllerV2 : public engine::Behaviour, public JumperCameraFit {
public:
    static constexpr int FIRST_PLATFORM_TYPE_UNLOCK_HEIGHT = 20;
    static constexpr int SECOND_PLATFORM_TYPE_UNLOCK_HEIGHT = 45;
    static constexpr int THIRD_PLATFORM_TYPE_UNLOCK_HEIGHT = 70;
    static constexpr int SPACE_TRANSITION_PLATFORM = 320;
    static constexpr int EDGE_RULE_ROW = 50;
    static constexpr int PROGRESS_JUMP_LIMIT = 312;
    static constexpr int DEFAULT_POWERUP_ROW_INDEX = 50;
    static constexpr float POWERUP_SPAWN_THRESHOLD = 0.25f;
    static constexpr float DEFAULT_JUMP_DURATION = 1.0f;
    static constexpr float GRAVITY = -8.0f;
    static constexpr float BOTTOM_BOUND = -25.0f;
    static constexpr float GAME_OVER_TIME = 1.0f;
    static constexpr float SPACE_TRANSITION_DURATION = 4.0f;
    static constexpr float SPACE_TRANSITION_DISTANCE = 280.0f;
    static constexpr const char* JUMP_ANIMATION_LEFT = "minigame/jump left";
    static constexpr const char* JUMP_ANIMATION_RIGHT = "minigame/jump right";
    static constexpr const char* IDLE_ANIMATION = "body/idle front 01";
    static constexpr const char* SPECIAL_ANIMATION = "vfx/track 2 holograph";
    static constexpr const char* FALL_START_ANIMATION = "minigame/bubble appear";
    static constexpr const char* FALL_CONTINUE_ANIMATION = "minigame/bubble";
    static constexpr const char* MINIGAME_WIN = "minigame/you win 01";

    // --- set with the scene ---
    engine::Ref<JumperWordController> jumperWordController;
    engine::Ref<JumperUIController> uiController;
    JumperPresetController presetController;
    std::shared_ptr<const PortalData> portalData;
    std::shared_ptr<const RewardsData> rewardsData;
    engine::PlaceholderLook starGiftTemplate;
    engine::PlaceholderLook starGiftIcon;
    JumperPlatformTemplate portalGiftPlatformTemplate;
    JumperPowerUpTemplate spaceTransitionRocket;
    float gameOverPortalTime = 1.5f;
    engine::Ref<engine::Camera> gameCamera;
    engine::Ref<engine::SkeletonComponent> skelAnim;
    engine::Ref<engine::Transform> animal;
    engine::Ref<engine::Transform> gridPlatformParent;
    // The creature skeleton's animation for each of the names above; a name left out is
    // played as it is (and logged when the skeleton lacks it).
    std::map<std::string, std::string, std::less<>> animationNames;
    std::vector<engine::Ref<BackgroundChunk>> chunkList;
    std::vector<engine::Ref<BackgroundChunk>> regularStarChunks;  // hidden in space
    engine::Ref<BeanStalkController> beanStalk;
    int chunkOffsetForSpaceTransition = 0;
    // The sky: a quad the size of the camera's view behind everything, coloured from the
    // active gradient by height ("_TopColor" and "_BottomColor" of its material).
    engine::Ref<engine::Transform> transformSky;
    engine::Ref<engine::SpriteRenderer> skyRenderer;
    engine::Gradient spaceTransitionGradient;  // the sky while the rocket flies into space
    engine::Ref<engine::ParticleSystem> rocketParticles;  // the stars the rocket leaves behind
    std::optional<engine::Gradient> activeGradient;
    float activeGradientMultiplier = 0.0f;
    float skyGradientOffset = 0.0f;
    float transitionGradientOffset = 0.0f;
    int transitionGradientMult = 1;

    // --- grid ---
    std::vector<std::vector<engine::Ref<JumperPlatformV2>>> gridPlatforms;
    int gridTopIndex = 0;
    int gridIndex = 0;
    int correctPathX = 3;
    int levelTopRow = 0;
    int scoreModif = 0;
    int chunkIndex = 0;
    int jumperLevel = 0;
    std::vector<int> powerupSpawnDistances;

    // --- play ---
    JumperState jumperState = JumperState::GAMEPLAY;
    int animalX = 3;
    int animalY = 0;
    int totalCurrentHeightReached = 0;
    engine::Vector3 jumpStart;
    engine::Vector3 jumpEnd;
    float jumpTimer = 0.0f;
    float ActiveJumpDuration = DEFAULT_JUMP_DURATION;
    bool isJumping = false;
    int queuedInput = 0;
    bool fell = false;
    float velocityFall = 0.0f;
    float jumperY = 0.0f;
    float camVelocity = 0.0f;
    engine::Ref<JumperPlatformV2> currentPlatform;
    int CoinsCollected = 0;
    bool retry = false;
    bool isGiftCollected = false;
    bool TransitionedToSpace = false;
    bool loopedBackDuringJump = false;
    float camHeight = 0.0f;
    float camWidth = 0.0f;

    const JumperPresetData& Preset() const { return presetController.CurrentPreset(); }
    bool IsPortalPreset() const { return presetController.PresetType() == JumperPresetTypes::Portal; }
    int Score() const { return gridTopIndex - scoreModif; }
    bool CanDoSpaceTransition() const { return levelTopRow == SPACE_TRANSITION_PLATFORM && !IsPortalPreset(); }

    // --- the grid ---
    void BuildGrid();
    void GenerateRow();
    void TrySpawnPlatform(int indexInRow, int rowId);
    float GetXPosInGrid(int indexInRow) const;
    void SpawnLetter(JumperPlatformV2& platform, const engine::Vector3& position, int index);
    void SpawnCoin(JumperPlatformV2& platform, const engine::Vector3& position);
    void CheckForNewPlatformTypeUnlock();
    float CoinSpawnChance() const;
    void TryFixAdjustedIndex(int& index) const;
    bool TrySetCorrectPlatformInRow(int jumpOffset, engine::Vector3& position);
    void RepositionUpdate();
    void UpdateBackgroundChunkIndex();
    void InitBackgroundChunks(float offset);
    void AddProgress(int rows);
    JumperPlatformV2* PlatformAt(int row, int column) const;
    JumperPlatformV2* CreatePlatform(const JumperPlatformTemplate& kind, const engine::Vector3& position, int rowId, int column);

    // --- play ---
    void GoInADirection(int dir);
    void StartJump();
    void OnJumpEnd();
    void OnLeftButtonClick();
    void OnRightButtonClick();
    bool OnPlatformCollapse(engine::ObjectId id);
    void AddCoin();
    void AddLetter(JumperPlatformV2& platform);
    void ResetToPlatform(JumperPlatformV2& platform, int column, float jumpStartOffset);
    void PlayJumpAnimation(bool isLeft);
    void PlayAnimation(const std::string& name, bool loop, int track = 3);
    // Dresses every creature of the end popups as the playing kind (the goth loops its
    // hologram on them too).
    void SetPopupSkins(BabyTypes kind);
    void UpdateAssets(bool updateBackground);
    // The end popups' reward pictures and the continue offer's platform for the variant.
    void UpdatePopups(JumperPresetTypes type);
    void UpdateCamHeightAndWidth(float aspect) override;
    // The sky's colouring from the current preset's gradient (a run's start, space reached).
    void SetSkyFromPreset();
    // Plays the rocket's star trail: `customEmission` stars a second living `lifetime`,
    // their speed between the two slowing to minSpeedClamp of it over disableTime, then off.
    void EnableStarTrailParticles(float disableTime, float minSpeed, float maxSpeed, float customEmission,
                                  float minSpeedClamp, float lifetime);
    // The sky colours for the camera's height now (the late step sets them).
    std::pair<engine::Color, engine::Color> SkyColors() const;

    // --- power-ups ---
    void SetPowerupSpawnMap();
    void TryAddPowerUps(JumperPlatformV2& platform);
    void AddPowerUp(JumperPlatformV2& platform, const JumperPowerUpTemplate& kind);
    void ExecutePowerUp(JumperPowerUp& powerUp);
    void SkipTrampolineRows(int count, float skipDuration, bool recursiveCall);
    void DoRocketJump(JumperPowerUp& rocket, int distance, engine::Vector3 target);
    void OnRocketPowerupDone();
    void RepositionOnRocketEnd();
    void DoTransitionToSpace(JumperPowerUp& rocket);
    void SwitchToSpacePreset();
    void OnSpaceTransitionDone();
    void RepositionOnSpaceTransitionEnd();

    // --- the run's end ---
    void Failed(bool isFalling);
    float GameOverTime() const;
    bool TryShowWatchAdPopup();
    void OnAdFinished(bool isSuccess);
    void PartialRestart();
    void GameLost();
    void TakeGift();
    void AddGift();
    RewardData CreateRewardData();
    void OnLevelRestart();
    void OnLevelExit();
    bool OnDone();
    void UpdatePortalGameData();
    void UpdatePortalLevel();
    void DebugEndLevel();
    MinigameWayHome* WayHome() const { return wayHome_.get(); }
    // The state the run had reached before leaving (WIN after a taken gift).
    JumperState StateBeforeExit() const { return stateBeforeExit_; }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void Update() override;
    void LateUpdate() override;

private:
    engine::Routine ShowGameOverPopup(float delay);
    engine::Routine JumpOutOfRocket(std::function<void()> completion);
    void HandleInput();
    void PlaceCreatureOnStart();
    void MoveWorldDown(float distance);
    void DestroyGrid();

    std::unique_ptr<MinigameWayHome> wayHome_;
    std::vector<std::pair<engine::Event<>*, engine::SubscriptionId>> uiBindings_;
    JumperState stateBeforeExit_ = JumperState::GAMEPLAY;
    bool portalRunBeforeSpace_ = false;
    // The first popup gift picture's size before the portal's egg enlarges it.
    std::optional<engine::Vector2> firstPopupGiftSize_;
    std::vector<std::string> missingAnimations_;
};
