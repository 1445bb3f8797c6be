// TilemapExtensions: questions about a tile map's tiles.
//
//   for (Vector3Int cell : TilemapExtensions::GetTiles(*map)) spots.push_back(map->GetCellCenterWorld(cell));
#pragma once

#include <vector>

#include "engine/tilemap/TileMap.h"

namespace TilemapExtensions {

// Every cell inside the map's bounds that holds a tile, rows from the lowest y up and
// within a row from the lowest x, at z 0. (Our maps hold one kind of tile: positions.)
inline std::vector<engine::Vector3Int> GetTiles(const engine::TileMap& map) {
    std::vector<engine::Vector3Int> tiles;
    for (const engine::Vector3Int& cell : map.CellBounds().AllCells()) {
        if (map.HasTile(cell)) tiles.push_back({cell.x, cell.y, 0});
    }
    return tiles;
}

}  // namespace TilemapExtensions
