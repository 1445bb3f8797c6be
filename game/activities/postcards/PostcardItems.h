// Helpers around the postcard activity's masks and stickers (MaskData and StickerData of
// ContentData.h): loading their lists, their pictures, whether an item is free, and the
// outline a collider fitted to a picture takes.
//
//   auto masks = PostcardItems::LoadMasks("activities/postcards/MasksData");
//   engine::PlaceholderLook look = PostcardItems::Picture(masks->masks[0]);
//
// Each item is free, priced in coins, or locked behind a rewarded ad (which, while rewarded
// ads are unavailable, sells it for its coin price when it has one). A mask's unlock lives
// only for the visit; a sticker's is saved as "StickerLocks<id>".
#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "engine/math/Vector2.h"
#include "engine/render/PlaceholderLook.h"
#include "game/framework/data/ContentData.h"

namespace PostcardItems {

std::shared_ptr<MasksData> LoadMasks(std::string_view path);
std::shared_ptr<StickersData> LoadStickers(std::string_view path);
// Neither ad-locked nor priced: always unlocked.
bool IsFree(const MaskItemData& item);
// The item's picture; the empty look (logged once per path) when its asset is missing.
const engine::PlaceholderLook& Picture(const MaskItemData& item);
// The outline of a look's shape in its own units, for a collider that fits it.
std::vector<engine::Vector2> LookOutline(const engine::PlaceholderLook& look);

}  // namespace PostcardItems
