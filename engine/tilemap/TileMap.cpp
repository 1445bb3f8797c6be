/*
 * Stores the occupied cells as a set of (x, y) pairs and converts between cells and world
 * positions. ReadJson fills the map through the same setters that game code uses. Both conversions
 * read the object's current position on each call, so a moved object moves its grid.
 */
#include "engine/tilemap/TileMap.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"

namespace engine {

// Max is exclusive: min (0, 0) and max (2, 1) give (0, 0) and (1, 0). A box whose max does not
// exceed its min on x or y gives no cells.
std::vector<Vector3Int> BoundsInt::AllCells() const {
    std::vector<Vector3Int> cells;
    for (int y = min.y; y < max.y; ++y) {
        for (int x = min.x; x < max.x; ++x) cells.push_back({x, y, 0});
    }
    return cells;
}

void TileMap::SetTile(const Vector3Int& cell, bool hasTile) {
    if (hasTile) {
        tiles_.insert({cell.x, cell.y});
    } else {
        tiles_.erase({cell.x, cell.y});
    }
}

// Bounds that were set win, even if tiles lie outside them. Otherwise the box is recomputed from
// all tiles on each call; with no tiles it is the default empty box.
BoundsInt TileMap::CellBounds() const {
    if (hasBounds_ || tiles_.empty()) return bounds_;
    // The 1 is added because max is exclusive: a lone tile at (0, -6) gives min (0, -6) and max
    // (1, -5).
    BoundsInt box{{tiles_.begin()->first, tiles_.begin()->second, 0}, {tiles_.begin()->first + 1, tiles_.begin()->second + 1, 1}};
    for (const auto& [x, y] : tiles_) {
        box.min.x = std::min(box.min.x, x);
        box.min.y = std::min(box.min.y, y);
        box.max.x = std::max(box.max.x, x + 1);
        box.max.y = std::max(box.max.y, y + 1);
    }
    return box;
}

Vector3 TileMap::GetCellCenterWorld(const Vector3Int& cell) const {
    const Vector3 origin = GetGameObject().GetTransform().Position();
    return {origin.x + (static_cast<float>(cell.x) + 0.5f) * cellSize_,
            origin.y + (static_cast<float>(cell.y) + 0.5f) * cellSize_, origin.z};
}

Vector3Int TileMap::WorldToCell(const Vector3& world) const {
    const Vector3 origin = GetGameObject().GetTransform().Position();
    // Floor is needed left of or below the origin: -0.25 belongs to cell -1, while a plain cast
    // would give 0. SetCellSize keeps the divisor above zero.
    return {static_cast<int>(std::floor((world.x - origin.x) / cellSize_)),
            static_cast<int>(std::floor((world.y - origin.y) / cellSize_)), 0};
}

// Adds to the tiles already present and does not clear them. A value that is not an object changes
// nothing and returns 0.
int TileMap::ReadJson(const nlohmann::json& json) {
    if (!json.is_object()) return 0;
    if (auto it = json.find("cellSize"); it != json.end() && it->is_number()) SetCellSize(it->get<float>());
    auto pair = [](const nlohmann::json& p, Vector3Int& out) {
        if (!p.is_array() || p.size() < 2 || !p[0].is_number_integer() || !p[1].is_number_integer()) return false;
        out = {p[0].get<int>(), p[1].get<int>(), 0};
        return true;
    };
    if (auto it = json.find("bounds"); it != json.end() && it->is_object()) {
        BoundsInt box;
        // Both corners must be readable; otherwise the bounds stay as they were.
        if (pair(it->value("min", nlohmann::json()), box.min) && pair(it->value("max", nlohmann::json()), box.max)) {
            box.max.z = 1;
            SetCellBounds(box);
        }
    }
    int skipped = 0;
    if (auto it = json.find("tiles"); it != json.end() && it->is_array()) {
        for (const nlohmann::json& entry : *it) {
            Vector3Int cell;
            if (pair(entry, cell)) {
                SetTile(cell, true);
            } else {
                ++skipped;
            }
        }
    }
    return skipped;
}

}  // namespace engine
