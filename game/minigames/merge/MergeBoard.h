// MergeBoard: the merge game's platforms and what stands on them, as plain values. The
// scene's view draws it and feeds it taps and drops; the controller listens to its events.
//
//   MergeBoard board;
//   board.Init({platforms...}, colours, obstacleTaps, order, goal, endless, loops, maxCameraHeight);
//   board.SpawnFirstPlatform(0);                 // an egg of the first kind, level 0
//   board.TapEgg(0);  ...                        // the fifth tap hatches it
//   board.DropCreature(from, to);                // a merge or a move
//   board.Advance(dt);                           // fly-ins, sinking, shaking and falls
//
// Heights: a platform rests at `restingY` and is drawn at `y`; new platforms fly in from
// below, every fly-in sinks the field one step, and a platform that would sink below the
// collapse line shakes and falls, taking what stands on it.
#pragma once

#include <functional>
#include <optional>
#include <random>
#include <vector>

#include "engine/math/Vector3.h"
#include "game/framework/BabyTypes.h"
#include "game/minigames/merge/MergeRules.h"

// What the board tells its pictures and sounds, with the platform it happened on.
enum class MergeHappening {
    EggCracked,        // taps one to four
    EggHatched,        // the fifth tap
    ObstacleCracked,   // a tap drops a piece
    CoinTapped,        // a coin paid by a tap
    PlatformFlewIn,
    PowerUpAppeared,
    CreatureInDanger,  // the platform under a creature starts to collapse
    PlatformBreaking,  // a collapsing platform's parts start to fall
    CreatureFell,      // a creature falls with its platform
    Merged,            // two creatures merged: the platform's creature took the next kind
    PowerUpUsed,       // the power-up cloud plays its use animation
    AdPowerUpStarted,
    PowerUpJumped,     // a creature jumps from its platform onto a tapped power-up
    SparkleFlew,       // a sparkle of the ad power-up leaves the platform it cleared
    MergeParticles,    // the platform's merge particles burst (a cleared or levelled platform)
    LevelledUp,        // a power-up raised the platform's creature: it cheers in its new kind
    CreatureEntered,   // a creature came back after a continue, with an entrance animation
};

// A sparkle of the ad power-up: it flies from a cleared platform to the raised creature
// along a curve, shrinking on the way. Pooled: a hidden one is reused.
struct MergeSparkle {
    static constexpr float MOVE_SECONDS = 0.6f;
    static constexpr float SCALE = 0.6f;
    static constexpr float SHRINK_DELAY = 0.2f;
    static constexpr float SHRINK_SECONDS = 0.4f;
    bool shown = false;
    bool completes = false;  // its arrival finishes the ad power-up
    engine::Vector3 from;
    engine::Vector3 to;
    engine::Vector3 position;
    float scale = 0.0f;
    float time = 0.0f;
};

struct PlatformColor {
    PlatformColors platformColor = PlatformColors::Pink;
    std::vector<std::pair<float, float>> heightRanges;  // (from, to) camera heights
    int startIndex = 0;

    bool HasReachedHeightLimit(float height) const;
    bool IsCameraHeightInRange(float height) const;
};

struct MergePlatformSlot {
    // Set with the scene.
    float x = 0.0f;
    float initialYPosition = -3.5f;

    // Run time.
    bool shown = false;
    bool collapsing = false;
    bool flyingIn = false;
    PlatformState state = PlatformState::Empty;
    BabyTypes kind = BabyTypes::None;  // the egg's or creature's kind
    int mergeLevel = 0;
    int tapHatchCount = 1;                   // the next crack stage of the egg
    int currentTapCount = 0;
    int maxTapCount = 1;
    bool hasGift = false;
    bool colliderOn = false;  // takes dropped creatures
    bool isColliderEnabled = true;  // whether the collider may come on (the tutorial turns it off)
    bool draggable = true;        // the creature here may be dragged
    bool updateAfterFall = false;
    PlatformColors color = PlatformColors::Pink;
    float restingY = -3.5f;
    float y = -14.0f;
    int spawnHeight = 0;
    float flight = 0.0f;        // seconds of the fly-in or sinking tween
    float flightFrom = 0.0f;
    float flightLength = 0.0f;
    float collapseTime = 0.0f;  // seconds since the collapse began
    int shakeLoops = 1;         // -1: until stopped
    bool falling = false;
    // A creature jumping onto this power-up cloud: from where, how long, and its level to come.
    float jumpTime = -1.0f;     // seconds into the jump; -1 when none
    float jumpLength = 0.0f;
    engine::Vector3 jumpFrom;
    int jumpLevel = 0;
    float powerUpUseTime = -1.0f;  // seconds into the cloud's use animation; -1 when none
    std::vector<int> neighbours;

    bool HasEgg() const { return state == PlatformState::EggSpawned; }
    bool IsAnimalSpawned() const { return state == PlatformState::EggSpawned || state == PlatformState::AnimalSpawned; }
    bool HasAdultAnimal() const { return state == PlatformState::AnimalSpawned; }
    bool IsAboutToCollapse() const { return y <= -3.0f; }
    bool HasEmptySpot() const { return state == PlatformState::Empty && !collapsing && !IsAboutToCollapse(); }
    bool IsPoweredUpOrBlocked() const {
        return !collapsing && !IsAboutToCollapse() &&
               (state == PlatformState::Blocked || state == PlatformState::CoinSpawned || state == PlatformState::PoweredUp);
    }
};

class MergeBoard {
public:
    static constexpr float PLATFORM_HEIGHT_REDUCTION = 1.0f;
    static constexpr float PLATFORM_SPAWN_Y_POS_OFFSET = 2.5f;
    static constexpr float PLATFORM_SPAWN_X_POS_MIN = -7.6f;
    static constexpr float PLATFORM_SPAWN_X_POS_MAX = 8.8f;
    static constexpr float PLATFORM_COLLAPSE_THRESHOLD = -5.0f;
    static constexpr float MAX_DISTANCE_BETWEEN_NEIGHBOURS = 1.5f;
    static constexpr float RANDOM_SPAWN_OBSTACLE = 0.45f;
    static constexpr float MIN_PLATFORM_POSITION = -3.5f;
    static constexpr float PLATFORM_SPAWN_Y_POS_BOUNDS = 1.5f;
    static constexpr float PLATFORM_COLLAPSE_POSITION = -9.0f;
    static constexpr float FLY_IN_START_Y = -14.0f;
    static constexpr float CREATURE_OFFSET_Y = 0.9f;  // a creature stands this far above its platform's spot
    static constexpr float SHAKE_LOOP_SECONDS = 0.5f;
    static constexpr float FALL_SECONDS = 1.3f;
    static constexpr int TAP_TO_HATCH_COUNT = 4;
    static constexpr int OBSTACLE_COINS = 2;
    static constexpr int COIN_COINS = 1;
    // A jump onto a power-up: a squat, then a parabola 2.3 high over dist / 35 + 1 s.
    static constexpr float JUMP_SQUAT_SECONDS = 0.3f;
    static constexpr float JUMP_ANIMATION_DURATION = 1.0f;
    static constexpr float JUMP_HEIGHT = 2.3f;
    // The power-up cloud's use: the light bounces in, pulses and fades.
    static constexpr float POWER_UP_USE_SECONDS = 0.5f + 0.45f * 2.0f + 0.5f;
    // How far inside the view's side edges a platform's middle stays (half a cloud).
    static constexpr float PLATFORM_HALF_WIDTH = 1.3f;

    using Predicate = std::function<bool(const MergePlatformSlot&)>;

    // Events for the controller.
    std::function<void()> OnGameStateUpdate;
    std::function<void(int coins, engine::Vector3 position)> OnCoinsCollect;
    std::function<void(int level, PowerUpTypes type, bool countsForBonus, engine::Vector3 position)> OnMergeLevelIncrease;
    std::function<void(int collapsingOccupied)> OnCameraHeightIncrease;
    // A platform received a gift box; the view shows it.
    std::function<void(int platform)> OnGiftSpawned;
    std::function<void(MergeHappening what, int platform)> OnHappening;

    struct Settings {
        std::vector<MergePlatformSlot> platforms;  // the pre-placed ones; the first is shown
        MergePlatformSlot platformTemplate;
        std::vector<PlatformColor> colors;         // the first is the colour at start
        std::vector<std::pair<PlatformColors, int>> obstacleTaps;
        std::vector<BabyTypes> order;
        BabyTypes neededToWin = BabyTypes::None;
        bool endless = false;
        int collapsingPlatformLoops = 0;
        int maxCameraHeight = 0;
        int obstaclePieces = 4;  // a tap beyond them drops nothing
        unsigned seed = 1;
    };
    void Init(Settings settings);
    // The view's half width in world units: new platforms are placed, and the pre-placed
    // ones squeezed, so that a whole cloud stays inside it (a narrow portrait view shows
    // less than the widest spawn range). 0 lifts the limit.
    void SetViewHalfWidth(float halfWidth);
    std::pair<float, float> SpawnXRange() const { return {spawnXMin_, spawnXMax_}; }

    // --- layout -------------------------------------------------------------------------
    // Puts an egg of `kind` on the first platform without a fly-in; returns its resting spot.
    engine::Vector3 SpawnFirstPlatform(BabyTypes kind);
    // The first platform with free space around that matches, else the first that matches,
    // else a new one; a hidden one flies in (sinking the field when `increaseCamHeight`).
    int FindOrSpawnNewPlatform(const Predicate& predicate, bool increaseCamHeight, PlatformState state);
    void SpawnEggOnEmptyPlatform(int platform, BabyTypes kind, int mergeLevel);
    void SpawnAnimalOnEmptyPlatform(int platform, BabyTypes kind, int mergeLevel);
    void SpawnAnimalWithEntranceAnimation(int platform, BabyTypes kind, int mergeLevel);
    // Moves every shown platform down one step; returns how many occupied ones began to collapse.
    int ReducePlatformsHeight();
    // The height a platform comes to rest at, from its active neighbours.
    float GetPlatformYPosition(int platform) const;
    // Every collapsing platform holding an egg or a creature stops collapsing; with
    // `disableColliders` every platform's collider goes off too.
    void StopCollapsingPlatforms(bool disableColliders = true);
    // The empty platforms in play take dropped creatures again (or stop taking them).
    void SetEmptyPlatformsColliderEnabled(bool on);
    // A hidden platform flies in with an obstacle, without sinking the field; its index.
    int SpawnPlatformWithObstacle();
    // Every collapsing platform falls now; returns the merge levels of those still occupied
    // (in board order), which leave the occupied list.
    std::vector<int> DestroyCollapsingPlatforms();
    void ClearBlockedPlatforms();
    void StartCollapse(int platform);
    // Fly-ins, sinking, shaking and falls.
    void Advance(float dt);

    // --- rules --------------------------------------------------------------------------
    // A tap on the platform's egg, coin or obstacle.
    void Tap(int platform);
    // A creature dragged from `from` and let go over `onto` (another creature's or a free
    // platform). Returns false when nothing happened (the creature goes back).
    bool DropCreature(int from, int onto);
    // A tapped power-up: the first creature on the board jumps onto it a level higher.
    void MoveAnimalToPowerUp(int powerPlatform);
    // The rewarded power-up: the highest creature rises a level, every other occupied
    // platform is cleared into it by a sparkle; the first sparkle's arrival finishes it.
    void ActivateAdLockedPowerUp();
    // A sparkle from `from` to `to`; `completes`: its arrival finishes the ad power-up.
    void PlaySparklesEffect(engine::Vector3 from, engine::Vector3 to, bool completes);
    const std::vector<MergeSparkle>& Sparkles() const { return sparkles_; }
    bool IsPowerUpAnimInProgress() const { return isPowerUpAnimInProgress_; }
    bool IsAdPowerUpInProgress() const { return adPowerUpPlatform_ >= 0; }
    // Where the creature of `platform` stands now: its spot, or on its way there in a jump.
    engine::Vector3 CreaturePosition(int platform) const;
    static float JumpDuration(engine::Vector3 from, engine::Vector3 to);
    // Shows the first mergeable pair; false when none.
    bool TryShowMergeHints();
    void DisableMergeHints() { animalsWithHint_.clear(); }
    int SpawnGiftBox();

    // --- queries ------------------------------------------------------------------------
    std::vector<MergePlatformSlot>& Platforms() { return platforms_; }
    const std::vector<MergePlatformSlot>& Platforms() const { return platforms_; }
    std::vector<int>& PlatformsWithAnimal() { return platformsWithAnimals_; }
    const std::vector<int>& PlatformsWithAnimal() const { return platformsWithAnimals_; }
    const std::vector<int>& SpawnedPlatforms() const { return spawnedPlatforms_; }
    const std::vector<int>& AnimalsWithHint() const { return animalsWithHint_; }
    bool IsEggSpawnedOrAnimalCollapsing() const;
    bool IsPowerUpSpawned() const;
    bool IsGiftBoxSpawned() const;
    bool IsObstacleSpawned() const;
    int GetEmptyPlatformsCount() const;
    int StaticBackgroundCounter() const { return staticBackgroundCounter_; }
    bool IsAbleToAppearOnActivePlatform() const { return staticBackgroundCounter_ < 2; }
    bool HasFreeSpaceAround(int platform) const;
    int IncreaseMaxLevel(int level) const;
    BabyTypes KindAt(int level) const;
    int CameraHeight() const { return cameraHeight_; }
    // The platform's resting spot.
    engine::Vector3 Spot(int platform) const { return {platforms_[platform].x, platforms_[platform].restingY, 0.0f}; }

private:
    void SpawnEmptyPlatform(int platform, PlatformState state);
    int InstantiateNewPlatform();
    void RebuildNeighbours();
    void SpawnPlatformWithCoinOrRock();
    const PlatformColor* GetPlatformColor(float y);
    void DestroyPlatform(int platform);
    void ResetPlatform(int platform);
    void Despawn(int platform);
    void RemoveOccupied(int platform);
    bool IsActive(int platform) const;
    void StateChanged();
    void OnMoveAnimalToPowerUpComplete(int platform);
    void CompleteAdLockedPowerUp();
    void AdvanceSparkles(float dt);
    void Tell(MergeHappening what, int platform) const {
        if (OnHappening) OnHappening(what, platform);
    }

    Settings settings_;
    std::vector<MergePlatformSlot> platforms_;
    std::vector<int> platformsWithAnimals_;
    std::vector<int> spawnedPlatforms_;
    std::vector<int> animalsWithHint_;
    int staticBackgroundCounter_ = 0;
    int cameraHeight_ = 0;  // stays 0: nobody passes the camera's height down
    int highestPlatform_ = -1;
    float currentColorOffsetY_ = 0.0f;
    int currentColor_ = 0;
    int prevColor_ = 0;
    std::mt19937 random_;
    float spawnXMin_ = PLATFORM_SPAWN_X_POS_MIN;
    float spawnXMax_ = PLATFORM_SPAWN_X_POS_MAX;
    bool isPowerUpAnimInProgress_ = false;
    std::vector<MergeSparkle> sparkles_;
    int adPowerUpPlatform_ = -1;  // the raised creature's platform while sparkles fly to it
    int adPowerUpLevel_ = 0;
};
