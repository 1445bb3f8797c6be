/*
 * Lays chunks ahead of a view that never moves and takes them away behind it. The two length
 * counters mark the right end of each row in track coordinates, and each placing method advances
 * its own counter as it adds an object. Background pieces, ground pieces and masks share one list
 * in placing order, which MoveBackground scrolls and TryRemoveFirstChunk empties from the front.
 * Init must supply a stage before anything is placed, and the current stage must be set before a
 * ground chunk is, because the chunk reads its pictures from it.
 */
#include "game/minigames/runner/track/ChunkManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "game/framework/camera/AspectRatioListener.h"
#include "game/framework/pooling/GameObjectPool.h"
#include "game/minigames/runner/data/RunnerRandom.h"
#include "game/minigames/runner/track/Collectibles.h"

using engine::Vector3;

namespace {

// Takes the listener's ratio when it has a positive one, then the camera's, then portrait 9:16.
float AspectOf(const engine::Camera* camera) {
    const float listened = AspectRatio::AspectRatioListener::CurrentAspectRatio();
    if (listened > 0.0f) return listened;
    return camera ? camera->Aspect() : 9.0f / 16.0f;
}

}  // namespace

void ChunkManager::Awake() {
    RecomputeCameraSize();
    // The handler goes through a reference it can test, so a notification that comes after this
    // object is gone does nothing.
    engine::Ref<ChunkManager> self = this;
    aspectSubscription_ = AspectRatio::AspectRatioListener::OnAspectRatioChanged() += [self](float aspect) {
        if (self) self->OnAspectRatioChanged(aspect);
    };
}

void ChunkManager::OnDestroy() { AspectRatio::AspectRatioListener::OnAspectRatioChanged() -= aspectSubscription_; }

void ChunkManager::RecomputeCameraSize() {
    const engine::Camera* camera = mainCamera.Get();
    const float size = camera ? camera->OrthographicSize() : 5.0f;
    // The orthographic size is half the view's height, so this is the bottom edge, and cameraXSize
    // is half the width: size 5 at 9:16 gives -5 and 2.8125.
    ySpawnPos = -size;
    cameraXSize = AspectOf(camera) * size;
}

void ChunkManager::OnAspectRatioChanged(float aspect) {
    const engine::Camera* camera = mainCamera.Get();
    cameraXSize = aspect * (camera ? camera->OrthographicSize() : 5.0f);
    // Each helper handles at most one chunk; after a large change in width the following frames do
    // the rest.
    TryPlaceBackgroundChunk();
    TryRemoveFirstChunk();
}

void ChunkManager::Init(const RunnerStage& stage) {
    RecomputeCameraSize();
    // Both rows start left of the view, at -17.8125 for a half width of 2.8125. This needs the
    // fresh camera size, and with currentPosition at 0 track and world coordinates agree during
    // the fill.
    currentBackgroundLength = currentGroundLength = -SPAWN_DESPAWN_PADDING - cameraXSize;
    currentPosition = 0.0f;
    if (GameObjectPool* pool = coinPool.Get()) pool->Init(20);
    if (GameObjectPool* pool = powerupPool.Get()) pool->Init(3);
    for (auto& placed : activeBackgroundChunks) {
        if (placed) placed->Despawn();
    }
    activeBackgroundChunks.clear();
    firstChunk = nullptr;
    lastBgChunk = nullptr;
    lastBgChunkData = nullptr;
    // While this is false CanSpawnCollectibles refuses, so the ground laid below carries no coins
    // or power-ups.
    startChunksPlaced = false;
    finishWasSpawned = false;
    currentStage = &stage;

    while (currentBackgroundLength < cameraXSize + SPAWN_DESPAWN_PADDING) {
        const ChunkBase* chunk = stage.GetRandomBackgroundChunk(ChunkType::Middle, lastBgChunkData);
        // Leaving the loop matters: when the stage offers no chunk the counter doesn't advance,
        // and the loop would never end.
        if (chunk == nullptr || !PlaceBackgroundChunk(*chunk, currentBackgroundLength)) break;
    }
    for (int i = 0; i < initialStartGroundCount; ++i) {
        const GameplayChunk* chunk = stage.GetRandomGroundChunk(ChunkType::Start, 0.0f);
        if (chunk == nullptr || !PlaceGroundChunk(*chunk, currentGroundLength)) break;
    }
    while (currentGroundLength < cameraXSize + SPAWN_DESPAWN_PADDING) {
        const GameplayChunk* chunk = stage.GetRandomGroundChunk(ChunkType::Middle, 0.0f);
        if (chunk == nullptr || !PlaceGroundChunk(*chunk, currentGroundLength)) break;
    }
    startChunksPlaced = true;
}

void ChunkManager::MoveBackground(float distance, float currentDifficulty) {
    for (auto& placed : activeBackgroundChunks) {
        if (placed) placed->Move(-distance);
    }
    // The reference point scrolls with the world, so things measured against it keep their
    // distance to the chunks.
    if (engine::Transform* reference = referenceTransform.Get()) {
        Vector3 at = reference->Position();
        at.x -= distance;
        reference->SetPosition(at);
    }
    currentPosition += distance;
    // The cooldown runs down only here, so time in which the world stands still doesn't count
    // towards it.
    powerupSpawnCooldownTimer -= engine::Time::DeltaTime();

    TryPlaceBackgroundChunk();
    if (currentStage && currentGroundLength <= currentPosition + cameraXSize + SPAWN_DESPAWN_PADDING) {
        PlaceMiddleGround(currentDifficulty);
    }
    TryRemoveFirstChunk();

    // All three values drop by the same amount, so their differences and the world positions stay
    // the same: position 50.4 with ground end 68 becomes 0.4 and 18, still 17.6 apart.
    if (currentPosition > POSITION_RESET_THRESHOLD) {
        currentPosition -= POSITION_RESET_THRESHOLD;
        currentBackgroundLength -= POSITION_RESET_THRESHOLD;
        currentGroundLength -= POSITION_RESET_THRESHOLD;
    }
}

void ChunkManager::PlaceMiddleGround(float difficulty) {
    if (const GameplayChunk* chunk = currentStage->GetRandomGroundChunk(ChunkType::Middle, difficulty)) {
        // Subtracting currentPosition turns the track position of the row's end into a world x. If
        // the stage has no chunk to give, the counter stays and the next frame tries again.
        PlaceGroundChunk(*chunk, currentGroundLength - currentPosition);
    }
}

void ChunkManager::TryPlaceBackgroundChunk() {
    // At position 30 and half width 2.8125 the limit is 47.8125, so a row ending at 45 gets a
    // chunk whose left end is at world 15, before any layer offset.
    if (currentStage == nullptr || currentBackgroundLength > currentPosition + cameraXSize + SPAWN_DESPAWN_PADDING) return;
    if (const ChunkBase* chunk = currentStage->GetRandomBackgroundChunk(ChunkType::Middle, lastBgChunkData)) {
        PlaceBackgroundChunk(*chunk, currentBackgroundLength - currentPosition);
    }
}

void ChunkManager::TryRemoveFirstChunk() {
    // Objects go in placing order: one that has left the view waits for those before it.
    if (!firstChunk) {
        // Entries whose object has been destroyed elsewhere are dropped, so the next live one can
        // become first.
        while (!activeBackgroundChunks.empty() && !activeBackgroundChunks.front()) {
            activeBackgroundChunks.erase(activeBackgroundChunks.begin());
        }
        if (activeBackgroundChunks.empty()) return;
        firstChunk = activeBackgroundChunks.front();
    }
    if (firstChunk->HasMovedPastPositionX(-SPAWN_DESPAWN_PADDING - cameraXSize)) {
        // Placements append at the back, so firstChunk is still the front entry and this erases
        // the right one.
        activeBackgroundChunks.erase(activeBackgroundChunks.begin());
        firstChunk->Despawn();
        firstChunk = nullptr;
    }
}

GroundChunkObject* ChunkManager::PlaceGroundChunk(const ChunkBase& chunk, float worldX) {
    const ChunkTemplate* description = chunk.LoadTemplate();
    // The counter moves on even when the template can't be loaded: that leaves a hole in the row
    // instead of trying the same spot again.
    currentGroundLength += chunk.Length();
    if (description == nullptr) return nullptr;
    // worldX is the chunk's left end, while the object stands at its centre: left end 18 with 5
    // units before the centre gives x 23.
    const Vector3 at{worldX + chunk.negativeDistanceFromCenter, ySpawnPos + GROUND_HEIGHT_OFFSET, Z_OBSTACLE_POS};
    GroundChunkObject* object = ChunkObjects::CreateGround(*description, at, &GetTransform());
    object->Init(*this, true, true);
    object->SetDespawnOffset(chunk.positiveDistanceFromCenter);
    activeBackgroundChunks.emplace_back(object);
    return object;
}

BaseMovableObject* ChunkManager::PlaceBackgroundChunk(const ChunkBase& chunk, float worldX) {
    const ChunkTemplate* description = chunk.LoadTemplate();
    // Parallax lets the last chunk's layers drift right, past its own end. The new chunk is pushed
    // on by that drift so they don't overlap; a drift of 1.5 and a length of 20 move the counter
    // by 21.5. Read it before lastBgChunk is replaced.
    const float offset = lastBgChunk ? lastBgChunk->GetBiggestLayerOffset() : 0.0f;
    currentBackgroundLength += offset + chunk.Length();
    lastBgChunkData = &chunk;
    if (description == nullptr) return nullptr;
    const Vector3 at{worldX + chunk.negativeDistanceFromCenter + offset, 0.0f, Z_BACKGROUND_POS};
    BackgroundChunkObject* object = ChunkObjects::CreateBackground(*description, at, &GetTransform());
    object->SetDespawnOffset(chunk.positiveDistanceFromCenter);
    activeBackgroundChunks.emplace_back(object);
    lastBgChunk = object;
    return object;
}

void ChunkManager::SpawnFinishChunk() {
    if (finishChunkTemplate) {
        PlaceGroundChunk(*finishChunkTemplate, currentGroundLength - currentPosition);
    } else {
        engine::Log::Error("Runner: the level has no finish chunk");
    }
    // Set after placing, so the finish chunk may still carry collectibles while later ground
    // doesn't.
    finishWasSpawned = true;
}

void ChunkManager::TransitionToNewStage(const RunnerStage& newStage) {
    if (currentStage == nullptr) {
        Init(newStage);
        return;
    }
    const ChunkBase* end = currentStage->GetRandomBackgroundChunk(ChunkType::End, nullptr);
    // When the ground reaches beyond the place where the end piece would stop, one more middle
    // piece goes in first: ground 60, scenery 35 and an end of 20 make 60 > 55.
    if (end != nullptr && currentGroundLength > currentBackgroundLength + end->Length()) {
        if (const ChunkBase* fill = currentStage->GetRandomBackgroundChunk(ChunkType::Middle, lastBgChunkData)) {
            PlaceBackgroundChunk(*fill, currentBackgroundLength - currentPosition);
        }
    }
    if (end != nullptr) PlaceBackgroundChunk(*end, currentBackgroundLength - currentPosition);

    // Plain ground up to the end of the old scenery; when the ground has run ahead of it
    // the stretch is empty rather than negative.
    const float oldGround = currentGroundLength;
    // Scenery ending at 60 and ground at 52 give 8 units of plain ground; at position 40 its
    // centre stands at world 16.
    const float w = std::max(0.0f, currentBackgroundLength - currentGroundLength);
    currentGroundLength += w;
    DynamicGroundChunkObject* plain =
        ChunkObjects::CreateDynamicGround({w * 0.5f + (oldGround - currentPosition), ySpawnPos + GROUND_HEIGHT_OFFSET, Z_OBSTACLE_POS},
                                          &GetTransform());
    // Takes the old stage's ground picture, so currentStage must not change before this.
    plain->Init(*this, true, true);
    // The extra 0.1 overlaps each neighbour by 0.05, so no seam shows.
    plain->SetSize(w + 0.1f);
    plain->SetDespawnOffset(w * 0.5f);
    activeBackgroundChunks.emplace_back(plain);

    BaseMovableObject* mask = ChunkObjects::CreateMask(transitionMaskLook, {currentGroundLength - currentPosition, 0.0f, -5.0f}, &GetTransform());
    mask->SetDespawnOffset(MASK_DESPAWN_OFFSET);
    activeBackgroundChunks.emplace_back(mask);

    currentStage = &newStage;
    const float overlap = cameraXSize + START_OVERLAP;
    if (const ChunkBase* start = newStage.GetRandomBackgroundChunk(ChunkType::Start, nullptr)) {
        // The new scenery starts behind the old one's end, by half the view plus 6.75, and the
        // counter is taken back equally. From 60, with half width 2.8125, no drift and a length of
        // 20, it starts at 50.4375 and ends at 70.4375.
        PlaceBackgroundChunk(*start, currentBackgroundLength - currentPosition - overlap);
        currentBackgroundLength -= overlap;
    }
    if (const GameplayChunk* start = newStage.GetRandomGroundChunk(ChunkType::Start, 0.0f)) {
        PlaceGroundChunk(*start, currentGroundLength - currentPosition);
    }
}

// --- collectibles -------------------------------------------------------------------------------

bool ChunkManager::CanSpawnPowerup() {
    // The random draw comes first, so it is used up even during the cooldown; swapping the two
    // tests would change what later draws from the shared stream return.
    return RunnerRandom::Stream().Value() > POWERUP_SPAWN_THRESHOLD && powerupSpawnCooldownTimer < 0.0f;
}

void ChunkManager::SpawnCollectibles(const std::vector<CollectibleSpawnPoint>& points, engine::Transform& parent) {
    if (!CanSpawnCollectibles()) return;
    for (const CollectibleSpawnPoint& point : points) {
        const Vector3& at = point.SpawnPoint();
        if (point.CanSpawnPowerups() && !powerups.empty() && CanSpawnPowerup()) {
            SpawnPowerup(at.x, at.y, parent);
            // Restarting the timer inside the loop makes the remaining points of the same chunk
            // fall back to coins when the cooldown is positive.
            powerupSpawnCooldownTimer = powerupSpawnCooldown;
        } else {
            if (point.CanSpawnPowerups() && powerups.empty() && !warnedNoPowerups_) {
                warnedNoPowerups_ = true;
                engine::Log::Error("Runner: the scene lists no power-ups; only coins are placed");
            }
            SpawnCoin(at, parent);
        }
    }
}

void ChunkManager::SpawnCoin(const Vector3& position, engine::Transform& parent) {
    GameObjectPool* pool = coinPool.Get();
    PooledObject* coin = pool ? pool->GetPooledObject() : nullptr;
    // When the pool has nothing to give, the point simply stays empty.
    if (coin == nullptr) return;
    coin->Init(position, &parent);
}

void ChunkManager::SpawnPowerup(float x, float y, engine::Transform& parent) {
    GameObjectPool* pool = powerupPool.Get();
    PooledObject* pooled = pool ? pool->GetPooledObject() : nullptr;
    auto* powerup = pooled ? pooled->GetGameObject().GetComponent<PowerupCollectible>() : nullptr;
    if (powerup == nullptr) return;
    powerup->Init({x, y, 0.0f}, &parent);
    if (const BasePowerupData* data = PowerupDataListExtensions::GetWeightedRandom(powerups)) powerup->SetPower(*data);
}
