// TileMap: a grid of square cells on its object, some of which hold a tile. It carries
// positions, not pictures: game code asks which cells hold a tile and where their centres
// are in the world.
//
//   auto* map = go->AddComponent<TileMap>();
//   map->ReadJson(json);                              // {"cellSize": 1, "bounds": ..., "tiles": [[0, -6], ...]}
//   for (Vector3Int cell : map->CellBounds().AllCells())
//       if (map->HasTile(cell)) spots.push_back(map->GetCellCenterWorld(cell));
//   Vector3Int under = map->WorldToCell(touchPoint);
//
// Cell (x, y) spans [origin + x * size, origin + (x + 1) * size) on each axis, where the
// origin is the object's world position; z is not used. The cell bounds are given in the
// data ("bounds": {"min": [x, y], "max": [x, y]}, max exclusive) or, without them, are the
// smallest box around the tiles.
#pragma once

#include <set>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Component.h"
#include "engine/math/Vector3.h"

namespace engine {

struct Vector3Int {
    int x = 0;
    int y = 0;
    int z = 0;
    bool operator==(const Vector3Int&) const = default;
};

// A box of cells: min inclusive, max exclusive.
struct BoundsInt {
    Vector3Int min;
    Vector3Int max;
    bool Contains(const Vector3Int& cell) const {
        return cell.x >= min.x && cell.x < max.x && cell.y >= min.y && cell.y < max.y;
    }
    // Every cell of the box, row by row from the bottom.
    std::vector<Vector3Int> AllCells() const;
};

class TileMap : public Component {
public:
    float CellSize() const { return cellSize_; }
    void SetCellSize(float size) { cellSize_ = size > 0.0f ? size : 1.0f; }

    void SetTile(const Vector3Int& cell, bool hasTile);
    bool HasTile(const Vector3Int& cell) const { return tiles_.count({cell.x, cell.y}) > 0; }
    int TileCount() const { return static_cast<int>(tiles_.size()); }

    BoundsInt CellBounds() const;
    void SetCellBounds(const BoundsInt& bounds) { bounds_ = bounds, hasBounds_ = true; }

    Vector3 GetCellCenterWorld(const Vector3Int& cell) const;
    Vector3Int WorldToCell(const Vector3& world) const;

    // "cellSize" (default 1), optional "bounds", "tiles" as [x, y] pairs. Malformed tiles
    // are skipped; returns how many were skipped.
    int ReadJson(const nlohmann::json& json);

private:
    float cellSize_ = 1.0f;
    std::set<std::pair<int, int>> tiles_;
    BoundsInt bounds_;
    bool hasBounds_ = false;
};

}  // namespace engine
