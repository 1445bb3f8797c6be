/*
 * Loads the activity's mask and sticker lists from layout files and turns an item's sprite path
 * into a look to draw and an outline for a collider. Looks stay in a map for the rest of the run,
 * so a reference handed out remains valid as more are added.
 */
#include "game/activities/postcards/PostcardItems.h"

#include <map>
#include <string>

#include "engine/render/ShapeGeometry.h"
#include "game/framework/backgrounds/SpritePictures.h"
#include "game/framework/prefabs/PrefabLayout.h"

namespace PostcardItems {

std::shared_ptr<MasksData> LoadMasks(std::string_view path) {
    return std::make_shared<MasksData>(MasksData::FromJson(PrefabLayout::Load(path), path));
}

std::shared_ptr<StickersData> LoadStickers(std::string_view path) {
    return std::make_shared<StickersData>(StickersData::FromJson(PrefabLayout::Load(path), path));
}

bool IsFree(const MaskItemData& item) { return !item.IsLockedWithAd() && item.Price() <= 0; }

const engine::PlaceholderLook& Picture(const MaskItemData& item) {
    // Looked up once per path: the lists refill their cells on every scroll step.
    static std::map<std::string, engine::PlaceholderLook> pictures;
    auto found = pictures.find(item.ObjectSprite());
    if (found == pictures.end()) {
        // A path that fails to load stores the empty look, so later calls find it and do not try
        // the load again.
        found = pictures.emplace(item.ObjectSprite(), SpritePictures::Load(item.ObjectSprite()).value_or(SpritePictures::Empty())).first;
    }
    return found->second;
}

std::vector<engine::Vector2> LookOutline(const engine::PlaceholderLook& look) {
    engine::ShapeGeometry geometry;
    const engine::Rect local(-look.pivot.x * look.size.x, -look.pivot.y * look.size.y, look.size.x, look.size.y);
    geometry.Build(look.shape, local, look.cornerRadius, engine::Affine2{});
    std::vector<engine::Vector2> points = geometry.OutlinePoints();
    // Fewer than three points cannot form a polygon, so the look's rectangle stands in. A 2 by 1
    // look with its pivot at 0.5, 0.5 gives corners from (-1, -0.5) to (1, 0.5).
    if (points.size() < 3) {
        points = {{local.x, local.y}, {local.x + local.width, local.y}, {local.x + local.width, local.y + local.height},
                  {local.x, local.y + local.height}};
    }
    return points;
}

}  // namespace PostcardItems
