/*
 * Turns the scene's tile maps into a pool of free tile centres and lends them to pests.
 * InitializeTiles has to run first: it fills the pool and sets the flag that the occupying and
 * random-point queries test. Occupying moves a centre from the free list to the pest's entry in
 * the map, and the pest's own destroyed event brings it back through FreeTile, so a centre is held
 * in one place at a time. Random points for moving pests come from the chosen map's bounds and
 * reserve nothing.
 */
#include "game/gardening/pests/PestsMap.h"

#include <cmath>
#include <sstream>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/render/Screen.h"
#include "engine/tilemap/TileMap.h"
#include "game/framework/TilemapExtensions.h"
#include "game/gardening/pests/PestBase.h"

namespace Gardening::Pests {

namespace {
constexpr const char* NOT_INITIALIZED = "PestsMap is not initialized!";

std::string VectorText(engine::Vector2 v) {
    std::ostringstream out;
    out << "(" << v.x << ", " << v.y << ")";
    return out.str();
}
}  // namespace

void PestsMap::InitializeTiles() {
    // An empty list leaves the map uninitialised: every later query says so and fails.
    if (aspectRatioTileMaps.empty()) {
        engine::Log::Error("PestsMap: no tile maps are listed; the pests map stays uninitialised");
        return;
    }
    // The height is raised to at least 1 so that a zero-height screen can't divide by zero.
    const float screen = static_cast<float>(engine::Screen::Width()) / static_cast<float>(std::max(1, engine::Screen::Height()));
    const AspectRatioTileMaps* chosen = nullptr;
    for (const AspectRatioTileMaps& entry : aspectRatioTileMaps) {
        if (entry.aspectRatio.y == 0.0f) continue;
        // On a 1920x1080 screen (1.778) a 4:3 entry gives 1.383 and is passed over, while a 16:9
        // entry gives 1.828 and wins. The 0.05 lets a screen of exactly the listed ratio match its
        // own entry.
        if (std::fabs(entry.aspectRatio.x / entry.aspectRatio.y) + 0.05f > screen) {
            chosen = &entry;
            engine::Log::Info("Choosing the tilemap with the aspect ratio: " + VectorText(entry.aspectRatio));
            break;
        }
    }
    if (chosen == nullptr) {
        engine::Log::Info("No match found! Choosing the last tilemap.");
        chosen = &aspectRatioTileMaps.back();
    }
    chosenTileMap = chosen->tileMap;
    if (chosenTileMap == nullptr) {
        engine::Log::Error("PestsMap: the chosen entry has no tile map; the pests map stays uninitialised");
        return;
    }
    // Centres from an earlier call are dropped, or they would stay in the list beside the newly
    // chosen map's.
    emptyTilePositions.clear();
    for (const engine::Vector3Int& cell : TilemapExtensions::GetTiles(*chosenTileMap)) {
        emptyTilePositions.push_back(chosenTileMap->GetCellCenterWorld(cell));
    }
    for (const AspectRatioTileMaps& entry : aspectRatioTileMaps) {
        if (entry.tileMap != nullptr) entry.tileMap->GetGameObject().SetActive(false);
    }
    isInitialized = true;
}

bool PestsMap::IsThereEmptyTiles() const {
    if (!isInitialized) {
        engine::Log::Info(NOT_INITIALIZED);
        return false;
    }
    return !emptyTilePositions.empty();
}

// freeIndex must be a valid index into the free list. The centre is copied into the map before the
// erase, which shifts the later entries down. Subscribing with this as the owner lets FreeTile
// remove the handler again.
void PestsMap::Occupy(PestBase& pest, std::size_t freeIndex) {
    mappedPestOnTiles[&pest] = emptyTilePositions[freeIndex];
    emptyTilePositions.erase(emptyTilePositions.begin() + static_cast<std::ptrdiff_t>(freeIndex));
    pest.OnPestDestroyed.Subscribe(this, [this](PestBase& p) { FreeTile(p); });
}

bool PestsMap::TryOccupyRandomTile(PestBase& pest, engine::Vector3& position) {
    position = {};
    if (!isInitialized) {
        engine::Log::Info(NOT_INITIALIZED);
        return false;
    }
    if (emptyTilePositions.empty()) return false;
    // The upper bound is the list's size, so the draw has to leave it out for the index to stay
    // valid. The empty check above also keeps the range from being empty.
    const auto index = static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(emptyTilePositions.size())));
    position = emptyTilePositions[index];
    Occupy(pest, index);
    return true;
}

bool PestsMap::TryOccupySpecificTile(PestBase& pest, const engine::Vector3& position) {
    if (!isInitialized) {
        engine::Log::Info(NOT_INITIALIZED);
        return false;
    }
    if (emptyTilePositions.empty()) {
        engine::Log::Info("No free tiles available at the moment!");
        return false;
    }
    // The height is dropped before comparing, so a pest saved at another z still finds its tile.
    // The match on x and y is exact, with no tolerance: the position has to be a tile centre, not
    // merely a point inside the tile.
    const engine::Vector3 flat{position.x, position.y, 0.0f};
    for (std::size_t i = 0; i < emptyTilePositions.size(); ++i) {
        const engine::Vector3& free = emptyTilePositions[i];
        if (free.x == flat.x && free.y == flat.y && free.z == flat.z) {
            Occupy(pest, i);
            return true;
        }
    }
    return false;
}

// Works both as the event's handler and as a direct call. A pest that holds no tile changes
// nothing, so a second call can't put the same centre into the free list twice.
void PestsMap::FreeTile(PestBase& pest) {
    pest.OnPestDestroyed.UnsubscribeAll(this);
    auto it = mappedPestOnTiles.find(&pest);
    if (it == mappedPestOnTiles.end()) return;
    emptyTilePositions.push_back(it->second);
    mappedPestOnTiles.erase(it);
}

bool PestsMap::TryGenerateRandomPositionWithinBounds(engine::Vector3& position) const {
    position = {};
    if (!isInitialized || chosenTileMap == nullptr) return false;
    const engine::BoundsInt bounds = chosenTileMap->CellBounds();
    // Bounds without width or height leave nothing to draw from, so the caller gets false and a
    // zero position.
    if (bounds.max.x <= bounds.min.x || bounds.max.y <= bounds.min.y) return false;
    position = {static_cast<float>(engine::Random::Range(bounds.min.x, bounds.max.x)),
                static_cast<float>(engine::Random::Range(bounds.min.y, bounds.max.y)), 0.0f};
    return true;
}

bool PestsMap::TryGetRandomPositionWithinBounds(engine::Vector3& position) {
    PestsMap* map = Instance();
    if (map == nullptr || !map->isInitialized) {
        position = {};
        engine::Log::Info(NOT_INITIALIZED);
        return false;
    }
    return map->TryGenerateRandomPositionWithinBounds(position);
}

// Gives the cell's whole-number coordinates as floats, not a place in the world; WorldToCellCenter
// gives the world position. Both return zeros until a tile map is chosen.
engine::Vector3 PestsMap::WorldToCellPosition(const engine::Vector3& world) const {
    if (chosenTileMap == nullptr) return {};
    const engine::Vector3Int cell = chosenTileMap->WorldToCell(world);
    return {static_cast<float>(cell.x), static_cast<float>(cell.y), 0.0f};
}

engine::Vector3 PestsMap::WorldToCellCenter(const engine::Vector3& world) const {
    if (chosenTileMap == nullptr) return {};
    return chosenTileMap->GetCellCenterWorld(chosenTileMap->WorldToCell(world));
}

void PestsMap::OnDestroy() {
    // The pests go with the same scene; none of them raises its event after this.
    mappedPestOnTiles.clear();
    PrivateSingleton<PestsMap>::OnDestroy();
}

}  // namespace Gardening::Pests
