// PestsMap: where pests may be. It picks one of its tile maps by the screen's aspect ratio
// (the list is in ascending ratio: the first whose ratio + 0.05 exceeds the screen's wins,
// else the last), hides them all (they only carry positions), and keeps the centres of the
// chosen map's tiles as free places for the pests that stand still. Moving pests go to
// random whole-number points of the chosen map's cell bounds, used directly as world
// coordinates.
//
//   map->InitializeTiles();
//   if (map->TryOccupyRandomTile(pest, at)) ...       // freed again when the pest leaves
//   PestsMap::TryGetRandomPositionWithinBounds(target);
//
// Before InitializeTiles (or with no tile map at all) every query fails and logs
// "PestsMap is not initialized!".
#pragma once

#include <map>
#include <vector>

#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "game/framework/singletons/PrivateSingleton.h"

namespace engine {
class TileMap;
}

namespace Gardening::Pests {

class PestBase;

struct AspectRatioTileMaps {
    engine::Vector2 aspectRatio;  // width, height
    engine::TileMap* tileMap = nullptr;
};

class PestsMap : public PrivateSingleton<PestsMap> {
public:
    std::vector<AspectRatioTileMaps> aspectRatioTileMaps;

    void InitializeTiles();
    bool IsInitialized() const { return isInitialized; }
    bool IsThereEmptyTiles() const;
    bool TryOccupyRandomTile(PestBase& pest, engine::Vector3& position);
    bool TryOccupySpecificTile(PestBase& pest, const engine::Vector3& position);
    void FreeTile(PestBase& pest);
    bool TryGenerateRandomPositionWithinBounds(engine::Vector3& position) const;
    static bool TryGetRandomPositionWithinBounds(engine::Vector3& position);
    engine::Vector3 WorldToCellPosition(const engine::Vector3& world) const;
    engine::Vector3 WorldToCellCenter(const engine::Vector3& world) const;

    const engine::TileMap* ChosenTileMap() const { return chosenTileMap; }
    const std::vector<engine::Vector3>& EmptyTilePositions() const { return emptyTilePositions; }

    void OnDestroy() override;

private:
    void Occupy(PestBase& pest, std::size_t freeIndex);

    bool isInitialized = false;
    engine::TileMap* chosenTileMap = nullptr;
    std::map<PestBase*, engine::Vector3> mappedPestOnTiles;
    std::vector<engine::Vector3> emptyTilePositions;
};

}  // namespace Gardening::Pests
