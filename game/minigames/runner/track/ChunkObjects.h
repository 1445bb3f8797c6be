// The objects the runner's ChunkManager places and scrolls, and the chunk descriptions
// they are built from (a chunk asset's chunkTemplateLoadPath):
//
//   {"layers": [{"parallax": 0.4, "x": 0, "pictures": [{"position": [0, 2], "look": {...}}]}],
//    "ground": [{"x": 0, "width": 6}], "edges": [{"x": -3, "direction": 1, "isConnection": true}],
//    "obstacles": [{"x": 1, "size": [0.7, 0.7]}], "gaps": [{"x": -1, "width": 1.4}],
//    "duckBars": [{"x": 2, "y": 1.6, "size": [0.5, 1.6]}], "finish": {"x": 0, "size": [0.5, 8]},
//    "spawnPoints": [{"position": [0, 1.4], "powerups": true}], "pictures": [...]}
//
// Heights of ground parts count from the middle of the ground strip (EDGE_SIZE_Y high):
// obstacles stand on its top unless they give "y". Tags: "Ground" on walkable parts,
// "RunnerObstacle" on obstacles and on the hole of a gap (named "Gap"), "Duck" on bars,
// "Finish" on the finish line; the stage mask is a plain movable object tagged
// "RunnerTransitionMask".
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/render/PlaceholderLook.h"
#include "engine/render/SpriteRenderer.h"

class ChunkManager;
struct RunnerStage;

struct ChunkPicture {
    engine::Vector3 position;
    engine::PlaceholderLook look;
};

struct ChunkTemplate {
    struct Layer {
        float parallax = 0.0f;
        float x = 0.0f;
        std::vector<ChunkPicture> pictures;
    };
    struct Span {
        float x = 0.0f;
        float width = 1.0f;
    };
    struct Edge {
        float x = 0.0f;
        int direction = 1;  // 1: the chunk's left end, 0: its right end
        bool isConnection = true;
    };
    struct Box {
        engine::Vector2 position;
        engine::Vector2 size{1.0f, 1.0f};
    };
    struct SpawnPoint {
        engine::Vector3 position;
        bool powerups = false;
    };

    std::string path;
    std::vector<Layer> layers;
    std::vector<Span> ground;
    std::vector<Edge> edges;
    std::vector<Box> obstacles;
    std::vector<Span> gaps;
    std::vector<Box> duckBars;
    std::vector<Box> finish;
    std::vector<SpawnPoint> spawnPoints;
    std::vector<ChunkPicture> pictures;
    engine::PlaceholderLook duckBarLook;
    engine::PlaceholderLook finishLook;

    static std::shared_ptr<const ChunkTemplate> FromJson(const nlohmann::json& json, std::string_view path, std::string* error);
    static std::shared_ptr<const ChunkTemplate> Load(std::string_view path, std::string* error);
};

// --- placed objects ----------------------------------------------------------------------------

class BaseMovableObject : public engine::Behaviour {
public:
    float despawnOffset = 0.0f;

    virtual void Move(float amount);
    virtual bool HasMovedPastPositionX(float x) const;
    virtual void Despawn();
    virtual void SetDespawnOffset(float offset) { despawnOffset = offset; }
};

struct ChunkLayer {
    engine::Ref<engine::Transform> layerParent;
    float paralaxAmount = 0.0f;

    engine::Transform* LayerParent() const { return layerParent.Get(); }
    float ParalaxAmount() const { return paralaxAmount; }
    void MoveLayer(float amount) const;
};

class BackgroundChunkObject : public BaseMovableObject {
public:
    std::vector<ChunkLayer> chunkLayers;

    void Move(float amount) override;
    void Despawn() override;
    float GetBiggestLayerOffset() const;
    float GetBiggestParalax() const;
};

struct EdgeRenderer {
    engine::Ref<engine::SpriteRenderer> spriteRenderer;
    bool isConnection = true;
    int direction = 1;
};

struct CollectibleSpawnPoint {
    engine::Vector3 spawnPoint;
    bool canSpawnPowerups = false;
    const engine::Vector3& SpawnPoint() const { return spawnPoint; }
    bool CanSpawnPowerups() const { return canSpawnPowerups; }
};

class GroundChunkObject : public BaseMovableObject {
public:
    static constexpr float EDGE_SIZE_X = 0.4f;
    static constexpr float EDGE_SIZE_Y = 1.71f;

    std::vector<engine::Ref<engine::SpriteRenderer>> groundRenderers;
    std::vector<engine::Ref<engine::SpriteRenderer>> obstacleRenderers;
    std::vector<engine::Ref<engine::SpriteRenderer>> gapRenderers;
    std::vector<EdgeRenderer> edgeRenderers;
    std::vector<CollectibleSpawnPoint> spawnPoints;

    // Dresses the chunk with the manager's current stage, then asks it for collectibles.
    void Init(ChunkManager& manager, bool connectsWithPrevious, bool connectsWithNext);
    void InitRenderers(bool connectsWithPrevious, bool connectsWithNext, const RunnerStage& stage);
};

class DynamicGroundChunkObject : public GroundChunkObject {
public:
    engine::Ref<engine::Collider2D> boxCollider;
    void SetSize(float width);
};

// Builders: the object of a chunk description at a world position, not yet initialised.
namespace ChunkObjects {
BackgroundChunkObject* CreateBackground(const ChunkTemplate& chunk, const engine::Vector3& position, engine::Transform* parent);
GroundChunkObject* CreateGround(const ChunkTemplate& chunk, const engine::Vector3& position, engine::Transform* parent);
// Plain ground of adjustable width (SetSize), dressed like a ground chunk.
DynamicGroundChunkObject* CreateDynamicGround(const engine::Vector3& position, engine::Transform* parent);
// The stage mask: a tall trigger between two stages, with its curtain picture.
BaseMovableObject* CreateMask(const engine::PlaceholderLook& look, const engine::Vector3& position, engine::Transform* parent);
}  // namespace ChunkObjects
