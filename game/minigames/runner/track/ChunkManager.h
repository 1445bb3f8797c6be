// ChunkManager: builds the runner's world out of chunks and scrolls it. Two rows, the
// background and the ground, are kept placed end to end up to SPAWN_DESPAWN_PADDING beyond
// the right edge of the view; everything moves left by the distance the controller hands
// over each frame; what has left the view on the left goes, one object a frame. At a stage
// change it closes the old stage's scenery, lays plain ground up to it, places the stage
// mask and opens the new stage.
//
// Track coordinates: a chunk whose track position is p stands at world x = p -
// currentPosition; the counters are shifted back by POSITION_RESET_THRESHOLD whenever
// currentPosition passes it, so they stay small.
//
//   chunks->Init(stage);                        // the first fill
//   chunks->MoveBackground(step, difficulty);   // every moving frame
//   chunks->TransitionToNewStage(next);  chunks->SpawnFinishChunk();
#pragma once

#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/math/Vector3.h"
#include "engine/render/PlaceholderLook.h"
#include "game/minigames/runner/data/RunnerAssets.h"
#include "game/minigames/runner/track/ChunkObjects.h"

class GameObjectPool;
namespace engine {
class Camera;
}

class ChunkManager : public engine::Behaviour {
public:
    static constexpr float Z_BACKGROUND_POS = 5.0f;
    static constexpr float Z_OBSTACLE_POS = 0.5f;
    static constexpr float SPAWN_DESPAWN_PADDING = 15.0f;
    static constexpr float POSITION_RESET_THRESHOLD = 50.0f;
    static constexpr float POWERUP_SPAWN_THRESHOLD = 0.75f;
    static constexpr float GROUND_HEIGHT_OFFSET = 0.855f;
    static constexpr float MASK_DESPAWN_OFFSET = 12.0f;
    static constexpr float START_OVERLAP = 6.75f;

    // --- set with the scene ---
    int initialStartGroundCount = 3;
    float powerupSpawnCooldown = 3.0f;
    engine::PlaceholderLook transitionMaskLook;
    std::shared_ptr<const ChunkBase> finishChunkTemplate;
    std::vector<std::shared_ptr<const BasePowerupData>> powerups;
    engine::Ref<GameObjectPool> coinPool;
    engine::Ref<GameObjectPool> powerupPool;
    engine::Ref<engine::Transform> referenceTransform;
    engine::Ref<engine::Camera> mainCamera;

    // --- run time ---
    float cameraXSize = 0.0f;
    float currentPosition = 0.0f;
    float currentBackgroundLength = 0.0f;
    float currentGroundLength = 0.0f;
    float ySpawnPos = 0.0f;
    const RunnerStage* currentStage = nullptr;
    std::vector<engine::Ref<BaseMovableObject>> activeBackgroundChunks;
    engine::Ref<BaseMovableObject> firstChunk;
    engine::Ref<BackgroundChunkObject> lastBgChunk;
    const ChunkBase* lastBgChunkData = nullptr;
    bool finishWasSpawned = false;
    bool startChunksPlaced = false;
    float powerupSpawnCooldownTimer = 0.0f;

    const RunnerStage* CurrentStage() const { return currentStage; }
    engine::Transform* GetReferenceTransform() const { return referenceTransform.Get(); }

    void Init(const RunnerStage& stage);
    void MoveBackground(float distance, float currentDifficulty);
    void SpawnFinishChunk();
    void TransitionToNewStage(const RunnerStage& newStage);

    // --- collectibles ---
    bool CanSpawnCollectibles() const { return startChunksPlaced && !finishWasSpawned; }
    bool CanSpawnPowerup();
    void SpawnCollectibles(const std::vector<CollectibleSpawnPoint>& points, engine::Transform& parent);
    void SpawnCoin(const engine::Vector3& position, engine::Transform& parent);
    void SpawnPowerup(float x, float y, engine::Transform& parent);

    void Awake() override;
    void OnDestroy() override;

    // --- placing (public for tests) ---
    GroundChunkObject* PlaceGroundChunk(const ChunkBase& chunk, float worldX);
    BaseMovableObject* PlaceBackgroundChunk(const ChunkBase& chunk, float worldX);
    void TryPlaceBackgroundChunk();
    void TryRemoveFirstChunk();
    void RecomputeCameraSize();

private:

    void PlaceMiddleGround(float difficulty);
    void OnAspectRatioChanged(float aspect);

    std::uint64_t aspectSubscription_ = 0;
    bool warnedNoPowerups_ = false;
};
